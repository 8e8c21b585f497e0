#include "Notes.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "MessageArea.h"
#include "Panel.h"
#include "Translation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace {

constexpr QSize OuterSize{265, 397};
// The client area the controls are laid out in: the outer size less a
// sizeable border of 4 pixels and a title bar of 19.
constexpr QSize DesignSize{257, 370};
constexpr QMargins DesignFrame{4, 23, 4, 4};
// The footer and the stamp keep their distance from the bottom edge.
constexpr int FooterTop = 319;
constexpr int MessageTop = 47;
const QColor InfoTip(0xFF, 0xFF, 0xE1);
// The letter groups control lies on the strip under the header, at its right end.
constexpr QRect GroupsPlace{172, 32, 80, 15};

// The choices of letter groups in the order a click steps through them, none
// first: the letters in a group, and the choice's name.
struct TGroupChoice {
    int Size;
    const char* Name;
};
constexpr TGroupChoice GroupChoices[] = {
    {0, QT_TRANSLATE_NOOP("TfrmNotes", "No letter groups")},
    {5, QT_TRANSLATE_NOOP("TfrmNotes", "Groups of five letters")},
    {4, QT_TRANSLATE_NOOP("TfrmNotes", "Groups of four letters")}};
// Messages were written on the forms ten groups to a line.
constexpr int GroupsPerLine = 10;

using enum TTextProperty;

const TControlText Texts[] = {
    {"", Caption, QT_TRANSLATE_NOOP("TfrmNotes", "Notebook")},
    {"imgHeader", Hint, QT_TRANSLATE_NOOP("TfrmNotes", "Automatic typist")},
    {"mmoMessage", Hint, QT_TRANSLATE_NOOP("TfrmNotes", "Message")},
    {"imgFooter", Hint, QT_TRANSLATE_NOOP("TfrmNotes", "Sound on or off")},
    {"imgStamp", Hint, QT_TRANSLATE_NOOP("TfrmNotes", "Language (Finnish, German or English)")},
    {"imgGroups", Hint, QT_TRANSLATE_NOOP("TfrmNotes", "Letter groups: none, 5 or 4")},
};

int BottomGap(int top) {
    return DesignSize.height() - top;
}

// A full line of groups of that size, with a blank between each two.
qsizetype FullLine(int size) {
    return GroupsPerLine * (size + 1) - 1;
}

// The groups on a line: its runs of characters between blanks.
int GroupsOn(QStringView line) {
    int groups = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!line[i].isSpace() && (i == 0 || line[i - 1].isSpace()))
            ++groups;
    }
    return groups;
}

// What goes before a letter added to a text that ends in tail, a full line of
// groups long or the whole text: nothing while the last group is short of
// size characters; else a blank, or a line break once the line holds its
// groups or is as long as they make it. The line is read as it stands, so the
// groups go on from whatever the user typed, pasted or chose before.
QString GroupBreak(QStringView tail, int size) {
    const QStringView line = tail.sliced(tail.lastIndexOf(u'\n') + 1);
    qsizetype group = 0;
    while (group < line.size() && !line[line.size() - 1 - group].isSpace())
        ++group;
    if (group < size)
        return {};
    if (line.size() >= FullLine(size) || GroupsOn(line) >= GroupsPerLine)
        return QStringLiteral("\n");
    return QStringLiteral(" ");
}

} // namespace

TfrmNotes::TfrmNotes(const QRect& machineFrame, const QMargins& frame) : QWidget(nullptr) {
    createWidgets();
    connectSignals();
    orderTabStops();
    FormCreate(machineFrame, frame);
}

TfrmNotes::~TfrmNotes() = default;

void TfrmNotes::createWidgets() {
    setObjectName(QStringLiteral("frmNotes"));
    // Closing the machine window ends the program, whatever this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Hints show whether or not the window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);
    resize(DesignSize);
    imlHeader = std::make_unique<TImageList>(QStringLiteral("imlHeader"), QSize(250, 30));
    imlFooter = std::make_unique<TImageList>(QStringLiteral("imlFooter"), QSize(250, 50));
    imgFooter = MakePicture(this, QStringLiteral("imgFooter"), {2, FooterTop, 250, 50});
    imgHeader = MakePicture(this, QStringLiteral("imgHeader"), {2, 2, 250, 30});
    imgStamp = MakePicture(this, QStringLiteral("imgStamp"), {202, FooterTop, 50, 50},
                           LoadAsset(QStringLiteral("imgStamp")));
    createMessage();
    Panel1 = new TPanel(this, InfoTip);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 32, 250, 15);
    imlGroups = std::make_unique<TImageList>(QStringLiteral("imlGroups"), GroupsPlace.size());
    imgGroups = MakePicture(this, QStringLiteral("imgGroups"), GroupsPlace);
    imgGroups->setCursor(Qt::PointingHandCursor);
    ShowGroups();
    EnableAutoWriter(true);
    ShowSound(true);
    ShowTexts();
}

// A plain-text editor: pasted rich text arrives as plain text.
void TfrmNotes::createMessage() {
    mmoMessage = new TMessageArea(this, QStringLiteral("mmoMessage"));
    mmoMessage->setGeometry(2, MessageTop, 250, FooterTop - MessageTop);
    QPalette colours = mmoMessage->palette();
    colours.setColor(QPalette::Base, InfoTip);
    colours.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    mmoMessage->setPalette(colours);
    // Courier's metrics in a free face.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                      QStringLiteral("Courier")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    mmoMessage->setFont(font);
    // The message has the keys when the window has them.
    setFocusProxy(mmoMessage);
}

// The Tab key goes round from the message as the eye reads on: the header,
// the letter groups, the footer and the stamp.
void TfrmNotes::orderTabStops() {
    QWidget* const order[] = {mmoMessage, imgHeader, imgGroups, imgFooter, imgStamp};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The message takes Tab as a character: Ctrl+Tab and Ctrl+Shift+Tab move on
// from it, as in the desktop's text editors.
void TfrmNotes::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (!(event->modifiers() & Qt::ControlModifier) ||
        (key != Qt::Key_Tab && key != Qt::Key_Backtab)) {
        QWidget::keyPressEvent(event);
        return;
    }
    focusNextPrevChild(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
}

void TfrmNotes::connectSignals() {
    ConnectGuarded(imgHeader, &TImage::clicked, this, [this] { imgHeaderClick(); });
    ConnectGuarded(imgFooter, &TImage::clicked, this, [this] { emit soundToggled(); });
    ConnectGuarded(imgStamp, &TImage::clicked, this, [this] { emit languageToggled(); });
    ConnectGuarded(imgGroups, &TImage::clicked, this, [this] { imgGroupsClick(); });
}

void TfrmNotes::FormCreate(const QRect& machineFrame, const QMargins& frame) {
    FitOuterSize(frame.isNull() ? DesignFrame : frame);
    move(machineFrame.x() + machineFrame.width() + 3, machineFrame.y());
}

void TfrmNotes::FitOuterSize(const QMargins& frame) {
    Frame = frame;
    setMaximumWidth(QWIDGETSIZE_MAX);
    resize(OuterSize.width() - frame.left() - frame.right(),
           OuterSize.height() - frame.top() - frame.bottom());
    setMaximumWidth(width());
}

// A window manager may frame this resizable window otherwise than the
// machine's fixed one (a thicker bottom edge to drag), and tells only once
// the window is on the screen.
void TfrmNotes::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window, once active, gives the keys to the message first.
    if (!focusWidget())
        mmoMessage->setFocus();
    if (!OwnFrame && windowHandle()) {
        windowHandle()->installEventFilter(this);
        TakeOwnFrame();
    }
}

bool TfrmNotes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Move))
        TakeOwnFrame();
    return false;
}

void TfrmNotes::TakeOwnFrame() {
    const QMargins own = windowHandle()->frameMargins();
    if (OwnFrame || own.isNull())
        return;
    OwnFrame = true;
    windowHandle()->removeEventFilter(this);
    if (own != Frame)
        FitOuterSize(own);
}

// Footer and stamp keep to the bottom edge; the message area takes the height between.
void TfrmNotes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int footerTop = height() - BottomGap(FooterTop);
    imgFooter->move(imgFooter->x(), footerTop);
    imgStamp->move(imgStamp->x(), footerTop);
    mmoMessage->resize(mmoMessage->width(), std::max(0, footerTop - MessageTop));
}

QString TfrmNotes::Text() const {
    return mmoMessage->Text();
}

void TfrmNotes::SetText(const QString& text) {
    mmoMessage->SetText(text);
}

// The letter shows within the press, as its lamp does: the presses queued
// behind it, each waiting for its click, keep the event loop from painting.
void TfrmNotes::AppendLetter(const QString& letter) {
    const int size = GroupChoices[Groups].Size;
    // Only the end of the last line decides: a letter costs the same in a
    // message of one long line.
    mmoMessage->Append(size == 0 ? letter
                                 : GroupBreak(mmoMessage->Tail(FullLine(size)), size) + letter);
    mmoMessage->RepaintNow();
}

void TfrmNotes::imgGroupsClick() {
    Groups = (Groups + 1) % static_cast<int>(std::size(GroupChoices));
    ShowGroups();
}

// The picture shows the choice; a screen reader says it as the control's name.
void TfrmNotes::ShowGroups() {
    imgGroups->SetPicture(imlGroups->Image(Groups));
    imgGroups->setAccessibleName(tr(GroupChoices[Groups].Name));
}

void TfrmNotes::imgHeaderClick() {
    // The run it starts keeps the header unavailable until it ends.
    Guarded([this] { emit typeRequested(); });
}

void TfrmNotes::EnableAutoWriter(bool enable) {
    // Closing the rotor chamber during a run does not make the header ready.
    enable = enable && !Typing;
    imgHeader->setEnabled(enable);
    imgHeader->SetPicture(imlHeader->Image(enable ? 0 : 1));
    imgHeader->setCursor(enable ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    imgHeader->update();
}

void TfrmNotes::ShowSound(bool on) {
    imgFooter->SetPicture(imlFooter->Image(on ? 0 : 1));
    imgFooter->update();
}

void TfrmNotes::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
    QWidget::changeEvent(event);
}

void TfrmNotes::ShowTexts() {
    ::ShowTexts(*this, "TfrmNotes", Texts);
    ShowGroups();
    update();
}

void TfrmNotes::BeginTyping(const QString& text, qsizetype lead) {
    Typing = true;
    EnableAutoWriter(false);
    mmoMessage->SetRunning(true);
    if (!mmoMessage->Holds(text))
        ReplaceAll(text, lead);
}

void TfrmNotes::ReplaceAll(const QString& text, qsizetype lead) {
    const qsizetype caret = mmoMessage->Caret() - lead;
    mmoMessage->SetText(text);
    mmoMessage->SetCaret(caret);
}

void TfrmNotes::TypeLetter(qsizetype index, const QString& letter, const QString& text) {
    if (mmoMessage->TextSize() != text.size())
        ReplaceAll(text, 0); // a letter was added at the end meanwhile; the run's text holds
    else
        mmoMessage->ReplaceLetter(index, letter.at(0));
    // A user who selects or has selected something reads it: the view stays.
    if (!mmoMessage->HasSelection() && QGuiApplication::mouseButtons() == Qt::NoButton)
        mmoMessage->ShowPlace(index + 1);
    mmoMessage->RepaintNow();
}

void TfrmNotes::EndTyping() {
    mmoMessage->SetRunning(false);
    Typing = false;
    // The header is ready again however the typing ended.
    EnableAutoWriter(true);
}
