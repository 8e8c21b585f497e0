#include "Notes.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "Language.h"
#include "Panel.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr QSize OuterSize{265, 397};
const QColor InfoTip(0xFF, 0xFF, 0xE1);

} // namespace

TfrmNotes::TfrmNotes(const QRect& machineFrame) : QWidget(nullptr) {
    createWidgets();
    connectSignals();
    FormCreate(machineFrame);
}

TfrmNotes::~TfrmNotes() = default;

void TfrmNotes::createWidgets() {
    setObjectName(QStringLiteral("frmNotes"));
    // Closing the machine window ends the program, whatever this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(OuterSize);
    imlHeader = std::make_unique<TImageList>(QStringLiteral("imlHeader"), QSize(250, 30));
    imlFooter = std::make_unique<TImageList>(QStringLiteral("imlFooter"), QSize(250, 50));
    imgFooter = MakePicture(this, QStringLiteral("imgFooter"), {2, 319, 250, 50});
    imgHeader = MakePicture(this, QStringLiteral("imgHeader"), {2, 2, 250, 30});
    imgStamp = MakePicture(this, QStringLiteral("imgStamp"), {202, 319, 50, 50},
                           LoadAsset(QStringLiteral("imgStamp")));
    mmoMessage = new QPlainTextEdit(this);
    mmoMessage->setObjectName(QStringLiteral("mmoMessage"));
    mmoMessage->setGeometry(2, 47, 250, 272);
    mmoMessage->setFrameShape(QFrame::NoFrame);
    Panel1 = new TPanel(this, InfoTip);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 32, 250, 15);
    EnableAutoWriter(true);
    ShowSound(true);
    ApplyLanguage(*this, TTextWindow::Notebook, 0);
}

void TfrmNotes::connectSignals() {
    ConnectGuarded(imgHeader, &TImage::clicked, this, [this] { imgHeaderClick(); });
    ConnectGuarded(imgFooter, &TImage::clicked, this, [this] { emit soundToggled(); });
    ConnectGuarded(imgStamp, &TImage::clicked, this, [this] { emit languageToggled(); });
}

void TfrmNotes::FormCreate(const QRect& machineFrame) {
    setMaximumWidth(frameGeometry().width());
    move(machineFrame.x() + machineFrame.width() + 3, machineFrame.y());
}

QString TfrmNotes::Text() const {
    return mmoMessage->toPlainText();
}

void TfrmNotes::SetText(const QString& text) {
    mmoMessage->setPlainText(text);
}

void TfrmNotes::AppendLetter(const QString& letter) {
    QTextCursor end(mmoMessage->document());
    end.movePosition(QTextCursor::End);
    end.insertText(letter);
}

void TfrmNotes::imgHeaderClick() {
    const QString text = Text();
    EnableAutoWriter(false);
    // The header is ready again however the typing ended.
    Guarded([&] { emit typeRequested(text); });
    EnableAutoWriter(true);
}

void TfrmNotes::EnableAutoWriter(bool enable) {
    imgHeader->setEnabled(enable);
    imgHeader->SetPicture(imlHeader->Image(enable ? 0 : 1));
    imgHeader->setCursor(enable ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    imgHeader->repaint();
    repaint();
}

void TfrmNotes::ShowSound(bool on) {
    imgFooter->SetPicture(imlFooter->Image(on ? 0 : 1));
    imgFooter->repaint();
}

void TfrmNotes::SetLanguage(int language) {
    ApplyLanguage(*this, TTextWindow::Notebook, language);
    repaint();
}
