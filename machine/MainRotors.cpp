#include "main.h"

#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "Panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

namespace {

// Slow, middle and fast: the rotor's sign, its position window and its edge.
struct TPlacePictureRow {
    const char* Name;
    QRect Geometry;
};

const TPlacePictureRow SignRows[] = {
    {"imgRotatorSlowSign", {40, 2, 35, 35}},
    {"imgRotatorMiddleSign", {97, 2, 35, 35}},
    {"imgRotatorFastSign", {153, 2, 35, 35}},
};

const TPlacePictureRow PositionRows[] = {
    {"imgSlowPosition", {40, 35, 35, 39}},
    {"imgMiddlePosition", {97, 35, 35, 39}},
    {"imgFastPosition", {154, 35, 35, 39}},
};

const TPlacePictureRow EdgeRows[] = {
    {"imgRotatorSlow", {75, 17, 25, 80}},
    {"imgRotatorMiddle", {132, 17, 25, 80}},
    {"imgRotatorFast", {189, 17, 25, 80}},
};

struct TListRow {
    const char* Name;
    int Left;
    int Top;
    QColor Colour;
    QColor TextColour;
};

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Grey(0x80, 0x80, 0x80);
const QColor Maroon(0x80, 0x00, 0x00);

const TListRow RotorListRows[] = {
    {"cbRotatorSlow", 44, 15, Qt::black, Qt::white},
    {"cbRotatorMiddle", 101, 15, Qt::black, Qt::white},
    {"cbRotatorFast", 158, 15, Qt::black, Qt::white},
};

const TListRow NumberListRows[] = {
    {"cbZRslow", 44, 38, Silver, Grey},
    {"cbZRmiddle", 101, 38, Silver, Grey},
    {"cbZRfast", 158, 38, Silver, Grey},
    {"cbNotchSlow", 44, 60, Grey, Maroon},
    {"cbNotchMiddle", 101, 60, Qt::black, Qt::red},
    {"cbNotchFast", 158, 60, Qt::black, Qt::red},
};

struct TLabelRow {
    const char* Name;
    int Left;
    int Top;
    bool Bold;
};

// Their captions come from the language table.
const TLabelRow LabelRows[] = {
    {"lblSlow", 44, 0, false},   {"lblMiddle", 101, 0, false},   {"lblFast", 158, 0, false},
    {"lblRotator", 4, 16, true}, {"lblZahlenRing", 4, 40, true}, {"lblNotch", 4, 64, true},
    {"lblCode", 208, 44, false},
};

constexpr int ListItemHeight = 13;

// The dropped-down items are drawn by the list itself: 13 pixels high in its
// bold face and its own colours, the chosen item in the two colours swapped,
// so that 26 items make a compact column.
class TListItemDrawer : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), ListItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool chosen = option.state.testFlag(QStyle::State_Selected);
        const QColor ground = option.palette.color(QPalette::Base);
        const QColor ink = option.palette.color(QPalette::Text);
        painter->save();
        painter->fillRect(option.rect, chosen ? ink : ground);
        painter->setPen(chosen ? ground : ink);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// Drawn in its own colours with a bold face, as the machine's paper labels.
QComboBox* MakeList(QWidget* parent, const TListRow& row) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromUtf8(row.Name));
    list->setGeometry(row.Left, row.Top, 43, 19);
    QFont font = list->font();
    font.setBold(true);
    list->setFont(font);
    QPalette colours = list->palette();
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        colours.setColor(role, row.Colour);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        colours.setColor(role, row.TextColour);
    list->setPalette(colours);
    list->setItemDelegate(new TListItemDrawer(list));
    list->view()->setPalette(colours);
    list->view()->setFont(font);
    list->setCursor(Qt::PointingHandCursor);
    return list;
}

QStringList TwoDigitNumbers() {
    QStringList items;
    for (int n = 1; n <= 26; ++n)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items;
}

} // namespace

void TfrmMain::createRotatorClosed() {
    std::array<TImage*, 3>* const fields[] = {&Signs, &PositionWindows, &Edges};
    const TPlacePictureRow* const rows[] = {SignRows, PositionRows, EdgeRows};
    for (std::size_t kind = 0; kind < std::size(fields); ++kind) {
        for (int place = 0; place < PlaceCount; ++place) {
            const TPlacePictureRow& row = rows[kind][place];
            (*fields[kind])[place] =
                MakePicture(pnlRotatorClosed, QString::fromUtf8(row.Name), row.Geometry);
        }
    }
    for (int place = 0; place < PlaceCount; ++place) {
        Edges[place]->Tag = place + 1; // the place the edge turns
        Edges[place]->SetPicture(LoadAsset(QStringLiteral("imgRotatorEdge")));
        Edges[place]->setCursor(Qt::PointingHandCursor);
    }
    for (TImage* position : PositionWindows)
        position->setCursor(Qt::ForbiddenCursor);
    imgLockBoltOpen = MakePicture(pnlRotatorClosed, QStringLiteral("imgLockBoltOpen"),
                                  {240, 50, 45, 45}, LoadAsset(QStringLiteral("imgLockBoltOpen")));
    createAutoTypist();
}

void TfrmMain::createRotatorSettings() {
    for (const TLabelRow& row : LabelRows) {
        auto* label = new QLabel(pnlRotatorSettings);
        label->setObjectName(QString::fromUtf8(row.Name));
        label->move(row.Left, row.Top);
        QFont font = label->font();
        font.setBold(row.Bold);
        label->setFont(font);
    }
    edtCodeId = new QLineEdit(pnlRotatorSettings);
    edtCodeId->setObjectName(QStringLiteral("edtCodeId"));
    edtCodeId->setGeometry(208, 58, 97, 22);
    QPalette colours = edtCodeId->palette();
    colours.setColor(QPalette::Base, Silver);
    edtCodeId->setPalette(colours);
    createRotorLists();
}

void TfrmMain::createRotorLists() {
    QStringList roman;
    for (const char* numeral : RotorNumerals)
        roman << QString::fromUtf8(numeral);
    for (std::size_t i = 0; i < std::size(RotorListRows); ++i) {
        QComboBox* list = MakeList(pnlRotatorSettings, RotorListRows[i]);
        list->addItems(roman);
        list->setMaxVisibleItems(5);
        RotorLists[i] = list;
    }
    std::array<QComboBox*, 3>* const numberFields[] = {&RingLists, &NotchLists};
    for (std::size_t i = 0; i < std::size(NumberListRows); ++i) {
        QComboBox* list = MakeList(pnlRotatorSettings, NumberListRows[i]);
        list->addItems(TwoDigitNumbers());
        list->setMaxVisibleItems(26);
        (*numberFields[i / PlaceCount])[i % PlaceCount] = list;
    }
    // The slow rotor has no notch of its own to set.
    NotchLists[PlaceSlow]->setEnabled(false);
}

void TfrmMain::connectRotorControls() {
    for (TImage* edge : Edges) {
        ConnectGuarded(edge, &TImage::mouseDown, this,
                       [this, edge](Qt::MouseButton button) { imgRotatorMouseDown(edge, button); });
    }
    for (QComboBox* list : RotorLists)
        ConnectGuarded(list, &QComboBox::activated, this,
                       [this, list](int) { cbRotatorChange(list); });
    for (const auto* lists : {&RingLists, &NotchLists}) {
        for (QComboBox* list : *lists)
            ConnectGuarded(list, &QComboBox::activated, this,
                           [this, list](int) { cbCommonChange(list); });
    }
}

void TfrmMain::imgRotatorMouseDown(TImage* sender, Qt::MouseButton button) {
    int step = 0;
    if (button == Qt::LeftButton)
        step = 1;
    else if (button == Qt::RightButton)
        step = -1;
    else
        return;
    const int place = sender->Tag - 1;
    Settings.TurnRotor(place, step);
    ShowPosition(PositionWindows[place], Settings.Positions()[place]);
    SyncKernel();
}

void TfrmMain::ShowPosition(TImage* picture, int position) {
    picture->Tag = position;
    picture->SetPicture(imlRotorPosition->Image(position - 1));
    picture->repaint();
}

void TfrmMain::cbRotatorChange(QComboBox* sender) {
    const auto& lists = RotorLists;
    const auto place = std::find(lists.begin(), lists.end(), sender) - lists.begin();
    Settings.ChooseRotor(static_cast<int>(place), sender->currentIndex());
    ShowRotorSettings();
    for (TImage* sign : Signs)
        sign->repaint();
    SyncKernel();
}

void TfrmMain::cbCommonChange(QComboBox* sender) {
    const auto& rings = RingLists;
    const auto& notches = NotchLists;
    const std::int32_t value = sender->currentIndex() + 1;
    if (const auto ring = std::find(rings.begin(), rings.end(), sender); ring != rings.end())
        Settings.SetRing(static_cast<int>(ring - rings.begin()), value);
    else
        Settings.SetNotch(
            static_cast<int>(std::find(notches.begin(), notches.end(), sender) - notches.begin()),
            value);
    SyncKernel();
}

void TfrmMain::ShowRotorSettings() {
    const auto& signs = Signs;
    const auto& rotors = RotorLists;
    const auto& rings = RingLists;
    const auto& notches = NotchLists;
    for (int place = 0; place < PlaceCount; ++place) {
        const int rotor = Settings.Rotors()[place];
        signs[place]->Tag = rotor;
        signs[place]->SetPicture(imlRotatorSign->Image(rotor - 1));
        // Setting a list's item from code runs no change event.
        rotors[place]->setCurrentIndex(rotor - 1);
        rings[place]->setCurrentIndex(Settings.Rings()[place] - 1);
        notches[place]->setCurrentIndex(Settings.Notches()[place] - 1);
    }
    ShowPositions();
}

void TfrmMain::SyncKernel() {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    Settings.PushInto(*Kernel);
    SettingsChanged = false;
}

void TfrmMain::ShowKernelPositions() {
    Settings.TakePositions(*Kernel);
    ShowPositions();
}

void TfrmMain::ShowPositions() {
    const auto& positions = PositionWindows;
    // Only the windows whose position changed are redrawn, the fast one first.
    for (int place = PlaceFast; place >= PlaceSlow; --place) {
        if (positions[place]->Tag != Settings.Positions()[place])
            ShowPosition(positions[place], Settings.Positions()[place]);
    }
}
