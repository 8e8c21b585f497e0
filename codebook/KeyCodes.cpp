#include "KeyCodes.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "IniFile.h"
#include "MachineModel.h"
#include "MachineSettings.h"
#include "Panel.h"
#include "StrUtil.h"
#include "Translation.h"
#include "Utf8.h"
#include "Wirings.h"
#include "WorkFiles.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

constexpr int OpenWidth = 257;
constexpr int ClosedWidth = 125;
constexpr int BookHeight = 165;
constexpr int ItemHeight = 14;

const QColor Grey(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Green(0x00, 0x80, 0x00);

using enum TTextProperty;

const TControlText Texts[] = {
    {"", Caption, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Codebook")},
    {"imgRotator", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Rotors")},
    {"imgRingsetting", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Rotor settings / ring settings")},
    {"imgNotch", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Rotor settings / notches")},
    {"ImgPositionen", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Rotor settings / start positions")},
    {"imgPlugboard", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Plugboard settings")},
    {"cmdSave", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Add/update")},
    {"cmdDelete", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Delete")},
    {"lbxKeyCodes", Hint, QT_TRANSLATE_NOOP("TfrmKeyCodes", "Contents")},
};

QColor InfoTip() {
    return QApplication::palette().color(QPalette::ToolTipBase);
}

QFont Typewriter(bool bold = false) {
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(bold);
    return font;
}

void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

// The sheet names are drawn 14 pixels apart, as on a ruled page.
class TRuledItems : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }
};

// The right page: a word picture beside the label that shows its value.
struct TWordRow {
    const char* Picture;
    QRect PictureAt;
    const char* Label;
    QRect LabelAt;
    QColor Ink;
    bool Bold;
};

// The plugs fill the page below their picture; on a historical sheet they
// leave its foot to the machine's two lines.
const QRect PlugsAt{0, 76, 106, 73};
const QRect HistoricPlugsAt{0, 76, 106, 47};
const QRect MachineAt{0, 123, 106, 26};

const TWordRow WordRows[] = {
    {"imgRotator", {0, 0, 40, 17}, "lblRotator", {41, 0, 49, 14}, Qt::black, false},
    {"ImgPositionen", {1, 14, 40, 12}, "lblPosition", {42, 12, 56, 14}, Qt::black, true},
    {"imgRingsetting", {2, 24, 30, 15}, "lblZahlenRing", {42, 25, 56, 14}, Silver, false},
    {"imgNotch", {1, 38, 50, 15}, "lblNotch", {52, 38, 56, 14}, Qt::red, false},
};

// A sheet name in a message: in quotes, a long one cut short, and a control
// character shown by its picture, so that a line break cannot split the message.
QString Quoted(const QString& name) {
    constexpr qsizetype Longest = 40;
    QString shown = QString::fromStdString(std::string(TrimName(name.toStdString())));
    if (shown.size() > Longest)
        shown = shown.left(Longest - 1) + QChar(0x2026);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A label grows with its text, as "I,II,III" needs more than its width.
void ShowText(QLabel* label, const std::string& text) {
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    label->setFont(font);
    label->setText(QString::fromStdString(text));
    label->adjustSize();
}

// The same for a text that must fit the page: three rotors VI-VIII are wider
// than the room beside their picture, so their letters close up, as a typist
// would have written them.
void ShowFitting(QLabel* label, const std::string& text) {
    ShowText(label, text);
    const int room = label->parentWidget()->width() - label->x();
    if (label->width() <= room)
        return;
    // Closer than a pixel less per letter would run them together; a text
    // that is longer still is cut at the page's edge.
    const qreal closer =
        static_cast<qreal>(room - label->width()) / static_cast<qreal>(label->text().size());
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, std::max<qreal>(closer, -1));
    label->setFont(font);
    label->adjustSize();
}

void ReportNotApplied(const QString& name, const QString& why) {
    ReportError(QCoreApplication::translate("TfrmKeyCodes", "Key sheet %1 was not applied: %2")
                    .arg(Quoted(name), why));
}

// The word before the last of several choices: "A, B or C".
const char* const ChoicesOr = QT_TRANSLATE_NOOP("TSheetFault", "or");

// "Reflector: expected B dünn or C dünn", in the interface's language; the
// key is the file's own name and stays as it stands.
QString FaultText(const TKeySheetError& error) {
    const auto inLanguage = [](const char* text) {
        return QCoreApplication::translate("TSheetFault", text).toStdString();
    };
    const auto why = FilledWording(inLanguage(SheetFaultWording(error.Fault)), error.Values,
                                   error.Choices, inLanguage(ChoicesOr));
    return QString::fromStdString(error.Key + ": " + why);
}

// What keeps a historical sheet from applying whole; none for a sheet that
// applies and for Divodo's own sheets.
std::optional<TKeySheetError> HistoricFault(const TKeySheet& sheet) {
    if (!IsHistoricSheet(sheet))
        return std::nullopt;
    try {
        TMachineSettings scratch;
        ApplyHistoricSheet(sheet, scratch);
    } catch (const TKeySheetError& error) {
        return error;
    }
    return std::nullopt;
}

// The items of a comma list, trimmed; one comma after the last is no item.
std::vector<std::string_view> Items(const std::string& stored) {
    std::string_view list = TrimView(stored);
    if (list.ends_with(','))
        list.remove_suffix(1);
    std::vector<std::string_view> items;
    for (std::size_t comma = 0; !list.empty() && comma != std::string_view::npos;) {
        comma = list.find(',');
        items.push_back(TrimView(list.substr(0, comma)));
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    return items;
}

// One or two decimal digits as a number 1..high; 0 for anything else.
int Number(std::string_view item, int high) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), digit))
        return 0;
    const int n = std::stoi(std::string(item));
    return n <= high ? n : 0;
}

template <typename TText>
std::string Joined(const std::vector<TText>& parts, std::string_view between) {
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += std::string(k == 0 ? "" : between) + std::string(parts[k]);
    return text;
}

// Ring or window settings as the machine was marked: letters on the naval
// machines, numbers on the others; the M4's Greek wheel first, "?" when its
// setting is missing. A value that is no setting shows as written.
std::string SettingsShown(const std::string& greek, const std::string& stored,
                          const std::optional<TMachineModel>& model) {
    const bool lettered = model && ModelInfo(*model).Lettered;
    auto items = Items(stored);
    if (model && ModelInfo(*model).Greek) {
        const auto greekItems = Items(greek);
        items.insert(items.begin(), greekItems.begin(), greekItems.end());
        if (greekItems.empty())
            items.insert(items.begin(), "?");
    }
    std::vector<std::string> shown;
    for (const auto item : items) {
        const int n = Number(item, 26);
        shown.push_back(lettered && n > 0 ? std::string(1, static_cast<char>('A' + n - 1))
                                          : std::string(item));
    }
    return Joined(shown, ",");
}

// The turnover letters of each rotor, "E,J,Q", "ZM" for VI-VIII; "?" for a
// rotor that does not read.
std::string TurnoversShown(const std::string& rotator) {
    std::vector<std::string> shown;
    for (const auto item : Items(rotator)) {
        const int n = Number(item, static_cast<int>(RotorNumerals.size()));
        shown.emplace_back(n > 0 ? RotorKinds[static_cast<std::size_t>(n - 1)].Turnovers : "?");
    }
    return Joined(shown, ",");
}

// The cables as letter pairs, "AT BL DF", as historical keys wrote them.
std::string PlugLetters(const std::string& stored) {
    std::string_view list = stored;
    std::vector<std::string> pairs;
    std::int32_t partner = 0;
    for (int n = 1; n <= SocketCount && NextListNumber(list, partner, 0); ++n) {
        if (partner > n && partner <= SocketCount)
            pairs.push_back({static_cast<char>('A' + n - 1), static_cast<char>('A' + partner - 1)});
    }
    return Joined(pairs, " ");
}

// The name as the tables spell it when the text is one of their names,
// letter case free; else the text as written.
std::string Spelled(const std::string& written, const std::vector<std::string_view>& names) {
    const auto wanted = UpperAscii(TrimView(written));
    for (const auto name : names) {
        if (wanted == UpperAscii(name))
            return std::string(name);
    }
    return std::string(TrimView(written));
}

// "M4 · Beta" over "UKW B dünn": the machine with the M4's Greek wheel, then
// the reflector as its plate names it ("Umkehrwalze").
std::string MachineShown(const TKeySheet& sheet) {
    std::vector<std::string_view> machines, greeks;
    for (int k = 1; k < ModelCount; ++k)
        machines.push_back(ModelInfo(static_cast<TMachineModel>(k)).Name);
    for (std::size_t k = 0; k < GreekKindCount; ++k)
        greeks.push_back(RotorKinds[FirstGreekKind + k].Name);
    std::string first = Spelled(sheet.Machine, machines);
    if (!TrimView(sheet.GreekWheel).empty())
        first += " \u00b7 " + Spelled(sheet.GreekWheel, greeks);
    const auto reflector = ReflectorNamed(sheet.Reflector);
    return first + "\nUKW " +
           (reflector ? ReflectorShown(*reflector) : std::string(TrimView(sheet.Reflector)));
}

int SelectedRow(const QListWidget& list) {
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

} // namespace

TSheetList::TSheetList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::clicked, this, &TSheetList::chosen);
}

void TSheetList::keyPressEvent(QKeyEvent* event) {
    // Only the moving keys choose a sheet: a letter typed for the machine
    // while the book has the focus must not apply another sheet by its name.
    static constexpr int Moves[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                    Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    if (std::find(std::begin(Moves), std::end(Moves), event->key()) == std::end(Moves)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int before = SelectedRow(*this);
    QListWidget::keyPressEvent(event);
    const int after = SelectedRow(*this);
    if (after >= 0 && after != before)
        emit chosen();
}

TfrmKeyCodes::TfrmKeyCodes(const std::string& workDir, const QRect& machineFrame, int left)
    : QWidget(nullptr) {
    createWidgets();
    connectSignals();
    FormCreate(workDir, machineFrame, left);
}

TfrmKeyCodes::~TfrmKeyCodes() = default;

void TfrmKeyCodes::createWidgets() {
    setObjectName(QStringLiteral("frmKeyCodes"));
    // Closing the machine window ends the program, whatever this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Hints show whether or not the window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    const auto book = [this](const QString& name, int width) {
        return MakePicture(this, name, {0, 0, width, BookHeight}, LoadAsset(name));
    };
    imgOpenPages = book(QStringLiteral("imgOpenPages"), OpenWidth);
    imgCover = book(QStringLiteral("imgCover"), ClosedWidth);
    imgOpenPages->SetAcceptsDoubleClick(true);
    createLeftPage();
    createRightPage();
    ShowTexts();
}

void TfrmKeyCodes::createLeftPage() {
    pnlLeftPage = new TPanel(this, InfoTip());
    pnlLeftPage->setObjectName(QStringLiteral("pnlLeftPage"));
    pnlLeftPage->setGeometry(16, 20, 85, 141);

    lbxKeyCodes = new TSheetList(pnlLeftPage);
    lbxKeyCodes->setObjectName(QStringLiteral("lbxKeyCodes"));
    lbxKeyCodes->setGeometry(0, 0, 85, 121);
    lbxKeyCodes->setFrameShape(QFrame::NoFrame);
    lbxKeyCodes->setFont(Typewriter());
    Colour(lbxKeyCodes, QPalette::Base, InfoTip());
    Colour(lbxKeyCodes, QPalette::Text, Grey);
    lbxKeyCodes->setItemDelegate(new TRuledItems(lbxKeyCodes));
    lbxKeyCodes->setUniformItemSizes(true);
    lbxKeyCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    lbxKeyCodes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const auto button = [this](const char* name, const QString& caption, int left,
                               const QColor& ink) {
        auto* b = new QPushButton(caption, pnlLeftPage);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 124, 15, 15);
        b->setFlat(true);
        b->setFont(Typewriter(true));
        b->setCursor(Qt::PointingHandCursor);
        // Reached by Tab and pressed by Space or Enter; a click leaves the
        // keys where they were.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(true);
        Colour(b, QPalette::ButtonText, ink);
        return b;
    };
    cmdSave = button("cmdSave", QStringLiteral("+"), 24, Green);
    cmdDelete = button("cmdDelete", QStringLiteral("X"), 48, Qt::red);
}

void TfrmKeyCodes::createRightPage() {
    pnlRightPage = new TPanel(this, InfoTip());
    pnlRightPage->setObjectName(QStringLiteral("pnlRightPage"));
    pnlRightPage->setGeometry(136, 8, 108, 150);
    QLabel** const labels[] = {&lblRotator, &lblPosition, &lblZahlenRing, &lblNotch};
    for (std::size_t i = 0; i < std::size(WordRows); ++i) {
        const TWordRow& row = WordRows[i];
        const QString picture = QString::fromLatin1(row.Picture);
        MakePicture(pnlRightPage, picture, row.PictureAt, LoadAsset(picture));
        auto* label = new QLabel(pnlRightPage);
        label->setObjectName(QString::fromLatin1(row.Label));
        label->setGeometry(row.LabelAt);
        label->setFont(Typewriter(row.Bold));
        // The values come from the file: shown as they are, never as rich text.
        label->setTextFormat(Qt::PlainText);
        Colour(label, QPalette::WindowText, row.Ink);
        *labels[i] = label;
    }
    MakePicture(pnlRightPage, QStringLiteral("imgPlugboard"), {0, 52, 100, 25},
                LoadAsset(QStringLiteral("imgPlugboard")));
    mmoPlugboard = new QPlainTextEdit(pnlRightPage);
    mmoPlugboard->setObjectName(QStringLiteral("mmoPlugboard"));
    mmoPlugboard->setGeometry(PlugsAt);
    mmoPlugboard->setFrameShape(QFrame::NoFrame);
    mmoPlugboard->setReadOnly(true);
    mmoPlugboard->setFont(Typewriter());
    mmoPlugboard->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mmoPlugboard->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Colour(mmoPlugboard, QPalette::Base, InfoTip());
    Colour(mmoPlugboard, QPalette::Text, Grey);
    lblMachine = new QLabel(pnlRightPage);
    lblMachine->setObjectName(QStringLiteral("lblMachine"));
    lblMachine->setGeometry(MachineAt);
    lblMachine->setFont(Typewriter());
    lblMachine->setTextFormat(Qt::PlainText);
    lblMachine->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblMachine->hide();
}

void TfrmKeyCodes::connectSignals() {
    ConnectGuarded(imgCover, &TImage::clicked, this, [this] { OpenPages(); });
    ConnectGuarded(imgOpenPages, &TImage::doubleClicked, this, [this] { ClosePages(); });
    ConnectGuarded(lbxKeyCodes, &TSheetList::chosen, this, [this] { lbxKeyCodesClick(); });
    ConnectGuarded(cmdSave, &QPushButton::clicked, this, [this](bool) { emit storeRequested(); });
    ConnectGuarded(cmdDelete, &QPushButton::clicked, this, [this](bool) { cmdDeleteClick(); });
    // A sheet written, changed or removed by hand or by another running copy
    // shows as soon as the file changes; the folder is watched too, because a
    // file that is replaced, or made, is a new file.
    ConnectGuarded(&FileWatch, &QFileSystemWatcher::fileChanged, this,
                   [this](const auto&...) { Refresh(); });
    ConnectGuarded(&FileWatch, &QFileSystemWatcher::directoryChanged, this,
                   [this](const auto&...) { Refresh(); });
}

void TfrmKeyCodes::WatchFile() {
    const auto file = QString::fromStdString(KeyFile->FileName());
    const auto folder = QFileInfo(file).absolutePath();
    if (!FileWatch.directories().contains(folder))
        FileWatch.addPath(folder);
    if (QFileInfo::exists(file) && !FileWatch.files().contains(file))
        FileWatch.addPath(file);
}

void TfrmKeyCodes::Refresh() {
    WatchFile();
    const int row = SelectedRow(*lbxKeyCodes);
    const auto selected = row < 0 ? QString() : lbxKeyCodes->item(row)->text();
    try {
        ListSheets(KeyFile->Load().SectionNames());
    } catch (const TIniReadError&) {
        return;
    }
    const auto found = lbxKeyCodes->findItems(selected, Qt::MatchExactly);
    if (selected.isEmpty() || found.isEmpty()) {
        ClearPage();
        return;
    }
    ShowKeySheet(lbxKeyCodes->row(found.first()));
}

void TfrmKeyCodes::FormCreate(const std::string& workDir, const QRect& machineFrame, int left) {
    move(left, machineFrame.y() + machineFrame.height() + 4);
    ClosePages();
    KeyFile = std::make_unique<TIniFile>(CodebookFilePath(Trim(workDir)));
    WatchFile();
    lbxKeyCodes->clear();
    ClearPage();
    // A missing or unreadable file leaves the book empty, without a message.
    try {
        ReloadList();
        ShowKeySheet(0);
    } catch (const std::exception&) {
        return;
    }
}

void TfrmKeyCodes::ClearPage() {
    for (QLabel* label : {lblRotator, lblZahlenRing, lblNotch, lblPosition})
        label->clear();
    mmoPlugboard->clear();
    ShowOwnFoot();
    ShownSheet = TKeySheet();
}

void TfrmKeyCodes::OpenPages() {
    Refresh();
    setFixedSize(OpenWidth, BookHeight);
    pnlLeftPage->show();
    pnlRightPage->show();
    imgOpenPages->show();
    imgCover->hide();
}

void TfrmKeyCodes::ClosePages() {
    setFixedSize(ClosedWidth, BookHeight);
    pnlLeftPage->hide();
    pnlRightPage->hide();
    imgOpenPages->hide();
    imgCover->show();
}

bool TfrmKeyCodes::PagesOpen() const {
    return imgOpenPages->isVisibleTo(this);
}

void TfrmKeyCodes::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Refresh();
}

void TfrmKeyCodes::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
    QWidget::changeEvent(event);
}

void TfrmKeyCodes::ShowTexts() {
    ::ShowTexts(*this, "TfrmKeyCodes", Texts);
    update();
}

void TfrmKeyCodes::ReloadList() {
    ListSheets(KeyFile->ReadSections());
}

void TfrmKeyCodes::ListSheets(std::vector<std::string> sections) {
    SortSheetNames(sections);
    QStringList names;
    names.reserve(static_cast<qsizetype>(sections.size()));
    for (const auto& section : sections)
        names << QString::fromStdString(section);
    // Sorted here once: a list that sorts itself sorts again at every insert.
    lbxKeyCodes->clear();
    lbxKeyCodes->addItems(names);
    lbxKeyCodes->update();
}

void TfrmKeyCodes::ShowKeySheet(int index) {
    try {
        ShowSheet(index);
    } catch (const TIniReadError&) {
        return;
    }
}

bool TfrmKeyCodes::ShowSheet(int index) {
    const QListWidgetItem* item = lbxKeyCodes->item(index);
    if (!item)
        return false;
    const auto name = item->text().toStdString();
    TIniText text;
    try {
        text = KeyFile->Load();
    } catch (const TIniReadError&) {
        // The page shows no other sheet's values under this one's name.
        ClearPage();
        throw;
    }
    if (!text.HasSection(name)) {
        ClearPage();
        return false;
    }
    const auto sheet = ReadKeySheet(text, name);
    ShownSheet = sheet;
    if (IsHistoricSheet(sheet))
        ShowHistoricPage(sheet);
    else
        ShowOwnPage(sheet);
    lbxKeyCodes->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    lbxKeyCodes->update();
    return true;
}

void TfrmKeyCodes::ShowOwnPage(const TKeySheet& sheet) {
    ShowText(lblRotator, RotorDisplayForm(sheet.Rotator));
    ShowText(lblZahlenRing, WithoutFinalComma(sheet.NumberRing));
    ShowText(lblNotch, WithoutFinalComma(sheet.Notch));
    ShowText(lblPosition, WithoutFinalComma(sheet.Position));
    mmoPlugboard->setPlainText(QString::fromStdString(PlugPairsDisplay(sheet.Plugboard)));
    ShowOwnFoot();
}

// The plugs down to the page's foot, with no machine under them.
void TfrmKeyCodes::ShowOwnFoot() {
    mmoPlugboard->setGeometry(PlugsAt);
    lblMachine->clear();
    lblMachine->hide();
}

// The notch row holds the rotors' turnovers, which a historical rotor brings
// with it, rather than the numbers stored for them.
void TfrmKeyCodes::ShowHistoricPage(const TKeySheet& sheet) {
    const auto model = HistoricModelNamed(sheet.Machine);
    // A historical sheet's lists may end without a comma.
    ShowFitting(lblRotator, RotorDisplayForm(Joined(Items(sheet.Rotator), ",") + ',', true));
    ShowFitting(lblZahlenRing, SettingsShown(sheet.GreekRing, sheet.NumberRing, model));
    ShowFitting(lblNotch, TurnoversShown(sheet.Rotator));
    ShowFitting(lblPosition, SettingsShown(sheet.GreekPosition, sheet.Position, model));
    mmoPlugboard->setGeometry(HistoricPlugsAt);
    mmoPlugboard->setPlainText(QString::fromStdString(PlugLetters(sheet.Plugboard)));
    lblMachine->setText(QString::fromStdString(MachineShown(sheet)));
    lblMachine->show();
}

void TfrmKeyCodes::WriteKeySheet(const QString& name, const TKeySheet& lists) {
    const std::string given = name.toStdString();
    const auto stored = ::WriteKeySheet(*KeyFile, given, lists);
    ReloadList();
    for (int i = 0; i < lbxKeyCodes->count(); ++i) {
        if (SameSheetName(lbxKeyCodes->item(i)->text().toStdString(), stored.Name)) {
            ShowKeySheet(i);
            break;
        }
    }
    const auto shown = QString::fromStdString(stored.Name);
    emit keySheetStored(shown);
    // Two names the user told apart may land on one sheet: say so.
    if (stored.Name == TrimName(given))
        return;
    const QString notice =
        stored.Replaced ? tr("Key sheet %1 was stored as %2, replacing the sheet of that name.")
                        : tr("Key sheet %1 was stored as %2.");
    ReportNotice(notice.arg(Quoted(name), Quoted(shown)));
}

void TfrmKeyCodes::lbxKeyCodesClick() {
    const int row = SelectedRow(*lbxKeyCodes);
    if (row < 0)
        return; // a control-click took the selection away
    const QString name = lbxKeyCodes->item(row)->text();
    try {
        if (!ShowSheet(row)) {
            // Removed from the file since the list was read: nothing of it is
            // left to apply, and the list shows the file as it is now.
            ReportNotApplied(name, tr("the codebook file no longer holds it"));
            Refresh();
            return;
        }
    } catch (const TIniReadError& error) {
        ReportNotApplied(name, QString::fromStdString(error.what()));
        return;
    }
    if (const auto fault = HistoricFault(ShownSheet)) {
        ReportNotApplied(name, FaultText(*fault));
        return;
    }
    emit applyRequested(name, IsHistoricSheet(ShownSheet) ? ShownSheet : AsClicked(ShownSheet));
}

void TfrmKeyCodes::cmdDeleteClick() {
    const int row = SelectedRow(*lbxKeyCodes);
    if (row < 0)
        throw std::runtime_error(tr("No key sheet is selected.").toStdString());
    KeyFile->EraseSection(lbxKeyCodes->item(row)->text().toStdString());
    ReloadList();
}
