#include "RotorPanel.h"

#include "Image.h"
#include "ImageList.h"
#include "KeySheet.h"
#include "MachineSettings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Slow, middle and fast: the rotor's sign, its position window and its edge.
struct TPlacePictureRow {
    const char* Name;
    QRect Geometry;
};

using TPlacePictureRows = std::array<TPlacePictureRow, PlaceCount>;

const TPlacePictureRows SignRows = {{
    {"imgRotatorSlowSign", {40, 2, 35, 35}},
    {"imgRotatorMiddleSign", {97, 2, 35, 35}},
    {"imgRotatorFastSign", {153, 2, 35, 35}},
}};

const TPlacePictureRows PositionRows = {{
    {"imgSlowPosition", {40, 35, 35, 39}},
    {"imgMiddlePosition", {97, 35, 35, 39}},
    {"imgFastPosition", {154, 35, 35, 39}},
}};

const TPlacePictureRows EdgeRows = {{
    {"imgRotatorSlow", {75, 17, 25, 80}},
    {"imgRotatorMiddle", {132, 17, 25, 80}},
    {"imgRotatorFast", {189, 17, 25, 80}},
}};

struct TListRow {
    const char* Name;
    int Left;
    int Top;
    QColor Colour;
    QColor TextColour;
};

using TListRows = std::array<TListRow, PlaceCount>;

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Grey(0x80, 0x80, 0x80);
const QColor Maroon(0x80, 0x00, 0x00);

const TListRows RotorListRows = {{
    {"cbRotatorSlow", 44, 15, Qt::black, Qt::white},
    {"cbRotatorMiddle", 101, 15, Qt::black, Qt::white},
    {"cbRotatorFast", 158, 15, Qt::black, Qt::white},
}};

const TListRows RingListRows = {{
    {"cbZRslow", 44, 38, Silver, Grey},
    {"cbZRmiddle", 101, 38, Silver, Grey},
    {"cbZRfast", 158, 38, Silver, Grey},
}};

const TListRows NotchListRows = {{
    {"cbNotchSlow", 44, 60, Grey, Maroon},
    {"cbNotchMiddle", 101, 60, Qt::black, Qt::red},
    {"cbNotchFast", 158, 60, Qt::black, Qt::red},
}};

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

std::array<TImage*, PlaceCount> MakePictures(QWidget* panel, const TPlacePictureRows& rows) {
    std::array<TImage*, PlaceCount> pictures{};
    for (int place = 0; place < PlaceCount; ++place)
        pictures[place] =
            MakePicture(panel, QString::fromUtf8(rows[place].Name), rows[place].Geometry);
    return pictures;
}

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

std::array<QComboBox*, PlaceCount> MakeLists(QWidget* panel, const TListRows& rows,
                                             const QStringList& items) {
    std::array<QComboBox*, PlaceCount> lists{};
    for (int place = 0; place < PlaceCount; ++place) {
        lists[place] = MakeList(panel, rows[place]);
        lists[place]->addItems(items);
        lists[place]->setMaxVisibleItems(static_cast<int>(items.size()));
    }
    return lists;
}

QStringList RomanNumerals() {
    QStringList items;
    for (const char* numeral : RotorNumerals)
        items << QString::fromUtf8(numeral);
    return items;
}

QStringList TwoDigitNumbers() {
    QStringList items;
    for (int n = 1; n <= 26; ++n)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items;
}

} // namespace

TRotorPanel::TRotorPanel(QWidget* closedChamber, QWidget* settingsPanel)
    : QObject(closedChamber), imlRotorPosition(std::make_unique<TImageList>(
                                  QStringLiteral("imlRotorPosition"), QSize(35, 39))),
      imlRotatorSign(
          std::make_unique<TImageList>(QStringLiteral("imlRotatorSign"), QSize(35, 35))) {
    createPictures(closedChamber);
    createCaptions(settingsPanel);
    createLists(settingsPanel);
}

TRotorPanel::~TRotorPanel() = default;

void TRotorPanel::createPictures(QWidget* closedChamber) {
    Signs = MakePictures(closedChamber, SignRows);
    PositionWindows = MakePictures(closedChamber, PositionRows);
    Edges = MakePictures(closedChamber, EdgeRows);
    for (int place = 0; place < PlaceCount; ++place) {
        TImage* edge = Edges[place];
        edge->Tag = place + 1; // the place the edge turns
        edge->SetPicture(LoadAsset(QStringLiteral("imgRotatorEdge")));
        edge->setCursor(Qt::PointingHandCursor);
        // The window's guard is on its handler of rotorTurned.
        connect(edge, &TImage::mouseDown, this,
                [this, edge](Qt::MouseButton button) { imgRotatorMouseDown(edge, button); });
    }
    for (TImage* position : PositionWindows)
        position->setCursor(Qt::ForbiddenCursor);
}

void TRotorPanel::createCaptions(QWidget* settingsPanel) {
    for (const TLabelRow& row : LabelRows) {
        auto* label = new QLabel(settingsPanel);
        label->setObjectName(QString::fromUtf8(row.Name));
        label->move(row.Left, row.Top);
        QFont font = label->font();
        font.setBold(row.Bold);
        label->setFont(font);
    }
    edtCodeId = new QLineEdit(settingsPanel);
    edtCodeId->setObjectName(QStringLiteral("edtCodeId"));
    edtCodeId->setGeometry(208, 58, 97, 22);
    QPalette colours = edtCodeId->palette();
    colours.setColor(QPalette::Base, Silver);
    edtCodeId->setPalette(colours);
}

void TRotorPanel::createLists(QWidget* settingsPanel) {
    RotorLists = MakeLists(settingsPanel, RotorListRows, RomanNumerals());
    RingLists = MakeLists(settingsPanel, RingListRows, TwoDigitNumbers());
    NotchLists = MakeLists(settingsPanel, NotchListRows, TwoDigitNumbers());
    // The slow rotor has no notch of its own to set.
    NotchLists[PlaceSlow]->setEnabled(false);
    // Only the user's choice raises activated, never an item set from code.
    for (int place = 0; place < PlaceCount; ++place) {
        QComboBox* rotor = RotorLists[place];
        QComboBox* ring = RingLists[place];
        QComboBox* notch = NotchLists[place];
        connect(rotor, &QComboBox::activated, this,
                [this, place, rotor] { emit rotorChosen(place, rotor->currentIndex()); });
        connect(ring, &QComboBox::activated, this,
                [this, place, ring] { emit ringChosen(place, ring->currentIndex() + 1); });
        connect(notch, &QComboBox::activated, this,
                [this, place, notch] { emit notchChosen(place, notch->currentIndex() + 1); });
    }
}

void TRotorPanel::imgRotatorMouseDown(const TImage* edge, Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        emit rotorTurned(edge->Tag - 1, 1);
    else if (button == Qt::RightButton)
        emit rotorTurned(edge->Tag - 1, -1);
}

void TRotorPanel::Show(const TMachineSettings& settings) {
    for (int place = 0; place < PlaceCount; ++place) {
        const int rotor = settings.Rotors()[place];
        // Setting a list's item from code runs no change event.
        RotorLists[place]->setCurrentIndex(rotor - 1);
        RingLists[place]->setCurrentIndex(settings.Rings()[place] - 1);
        NotchLists[place]->setCurrentIndex(settings.Notches()[place] - 1);
        TImage* sign = Signs[place];
        if (sign->Tag == rotor)
            continue;
        sign->Tag = rotor;
        sign->SetPicture(imlRotatorSign->Image(rotor - 1));
        sign->repaint();
    }
    ShowPositions(settings);
}

void TRotorPanel::ShowPositions(const TMachineSettings& settings) {
    // Only the windows whose position changed are redrawn, the fast one first.
    for (int place = PlaceFast; place >= PlaceSlow; --place) {
        if (PositionWindows[place]->Tag != settings.Positions()[place])
            ShowPosition(PositionWindows[place], settings.Positions()[place]);
    }
}

void TRotorPanel::ShowPosition(TImage* window, int position) {
    window->Tag = position;
    window->SetPicture(imlRotorPosition->Image(position - 1));
    window->repaint();
}

void TRotorPanel::NameEdges() {
    for (int place = 0; place < PlaceCount; ++place)
        Edges[place]->setAccessibleName(Signs[place]->toolTip());
}

QString TRotorPanel::CodeText() const {
    return edtCodeId->text();
}

void TRotorPanel::SetCodeText(const QString& text) {
    edtCodeId->setText(text);
}
