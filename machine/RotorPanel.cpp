#include "RotorPanel.h"

#include "Image.h"
#include "ImageList.h"
#include "KeySheet.h"
#include "MachineSettings.h"
#include "Wirings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Slow, middle, fast and the M4's Greek wheel: the rotor's sign, its
// position window and its edge. The Greek wheel stands left of the three,
// which move right to make room for it.
struct TPlacePictureRow {
    const char* Name;
    QRect Geometry;
};

constexpr int WheelPlaces = 4;
constexpr int GreekRoom = 20;

using TPlacePictureRows = std::array<TPlacePictureRow, WheelPlaces>;

const TPlacePictureRows SignRows = {{
    {"imgRotatorSlowSign", {40, 2, 35, 35}},
    {"imgRotatorMiddleSign", {97, 2, 35, 35}},
    {"imgRotatorFastSign", {153, 2, 35, 35}},
    {"imgRotatorGreekSign", {3, 2, 35, 35}},
}};

const TPlacePictureRows PositionRows = {{
    {"imgSlowPosition", {40, 35, 35, 39}},
    {"imgMiddlePosition", {97, 35, 35, 39}},
    {"imgFastPosition", {154, 35, 35, 39}},
    {"imgGreekPosition", {3, 35, 35, 39}},
}};

const TPlacePictureRows EdgeRows = {{
    {"imgRotatorSlow", {75, 17, 25, 80}},
    {"imgRotatorMiddle", {132, 17, 25, 80}},
    {"imgRotatorFast", {189, 17, 25, 80}},
    {"imgRotatorGreek", {38, 17, 25, 80}},
}};

// The plate of a historical machine's reflector, below the leftmost window.
const QRect ReflectorPlate{3, 76, 35, 22};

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

// A historical rotor's turnover letters, where its notch list stands.
const std::array<const char*, PlaceCount> TurnoverNames = {"lblTurnoverSlow", "lblTurnoverMiddle",
                                                           "lblTurnoverFast"};

// Over the bare rotors of the open chamber: the model and the reflector at
// the right, above the bolt; the Greek wheel and its ring at the left, where
// it stands.
const TListRow ModelListRow{"cbMachine", 211, 4, Qt::black, Qt::white};
const TListRow ReflectorListRow{"cbReflector", 211, 27, Qt::black, Qt::white};
const TListRow GreekListRow{"cbRotatorGreek", 2, 30, Qt::black, Qt::white};
const TListRow GreekRingListRow{"cbZRgreek", 2, 53, Silver, Grey};
constexpr int ModelListWidth = 96;

const std::array<const char*, ModelCount> ModelItems = {"Divodo", "Enigma I", "M3", "M4"};
// A reflector by its name on the machines: "UKW" for Umkehrwalze.
QString ReflectorItemText(int reflector) {
    return QStringLiteral("UKW ") + QString::fromStdString(ReflectorShown(reflector));
}
const std::array<const char*, 2> GreekItems = {"\u03b2", "\u03b3"};
const std::array<const char*, 2> GreekNames = {"Beta", "Gamma"};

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

std::array<TImage*, WheelPlaces> MakePictures(QWidget* panel, const TPlacePictureRows& rows) {
    std::array<TImage*, WheelPlaces> pictures{};
    for (int place = 0; place < WheelPlaces; ++place)
        pictures[place] =
            MakePicture(panel, QString::fromUtf8(rows[place].Name), rows[place].Geometry);
    return pictures;
}

// Drawn in its own colours with a bold face, as the machine's paper labels.
QComboBox* MakeList(QWidget* parent, const TListRow& row, int width = 43) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromUtf8(row.Name));
    list->setGeometry(row.Left, row.Top, width, 19);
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

QStringList RomanNumerals(int count) {
    QStringList items;
    for (int k = 0; k < count; ++k)
        items << QString::fromUtf8(RotorNumerals[static_cast<std::size_t>(k)]);
    return items;
}

// "01".."26" as on the army's machines, or "A".."Z" as on the navy's.
QString FaceText(int position, bool lettered) {
    return lettered ? QString(QLatin1Char(static_cast<char>('A' + position - 1)))
                    : QStringLiteral("%1").arg(position, 2, 10, QLatin1Char('0'));
}

QStringList RingItems(bool lettered) {
    QStringList items;
    for (int n = 1; n <= 26; ++n)
        items << FaceText(n, lettered);
    return items;
}

// Replaces a list's items, keeping it silent: only the user's choice raises
// activated.
void SetItems(QComboBox* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
    list->setMaxVisibleItems(static_cast<int>(items.size()));
}

// "Q", or "Z M" for the naval rotors that turn the next one over twice.
QString TurnoverText(std::string_view letters) {
    QString text;
    for (const char letter : letters) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char(letter);
    }
    return text;
}

// The picture's place, moved right by `shift`.
void Place(TImage* picture, const TPlacePictureRow& row, int shift) {
    picture->setGeometry(row.Geometry.translated(shift, 0));
}

} // namespace

TRotorPanel::TRotorPanel(QWidget* closedChamber, QWidget* openChamber, QWidget* settingsPanel)
    : QObject(closedChamber), imlRotorPosition(std::make_unique<TImageList>(
                                  QStringLiteral("imlRotorPosition"), QSize(35, 39))),
      imlRotorLetter(std::make_unique<TImageList>(QStringLiteral("imlRotorLetter"), QSize(35, 39))),
      imlRotatorSign(std::make_unique<TImageList>(QStringLiteral("imlRotatorSign"), QSize(35, 35))),
      imlReflector(std::make_unique<TImageList>(QStringLiteral("imlReflector"), QSize(35, 22))) {
    createPictures(closedChamber);
    createCaptions(settingsPanel);
    createLists(settingsPanel);
    createModelLists(openChamber);
}

TRotorPanel::~TRotorPanel() = default;

void TRotorPanel::createPictures(QWidget* closedChamber) {
    Signs = MakePictures(closedChamber, SignRows);
    PositionWindows = MakePictures(closedChamber, PositionRows);
    Edges = MakePictures(closedChamber, EdgeRows);
    for (int place = 0; place < WheelPlaces; ++place) {
        TImage* edge = Edges[place];
        edge->SetPicture(LoadAsset(place == PlaceGreek ? QStringLiteral("imgGreekEdge")
                                                       : QStringLiteral("imgRotatorEdge")));
        edge->setCursor(Qt::PointingHandCursor);
        // The window's guard is on its handler of rotorTurned.
        connect(edge, &TImage::mouseDown, this,
                [this, place](Qt::MouseButton button) { EdgeMouseDown(place, button); });
    }
    for (TImage* position : PositionWindows)
        position->setCursor(Qt::ForbiddenCursor);
    imgReflector = MakePicture(closedChamber, QStringLiteral("imgReflector"), ReflectorPlate,
                               imlReflector->Image(ReflectorB));
    // The Greek wheel and the plate show their first face until a model needs them.
    Signs[PlaceGreek]->SetPicture(imlRotatorSign->Image(static_cast<int>(FirstGreekKind)));
    PositionWindows[PlaceGreek]->SetPicture(imlRotorLetter->Image(0));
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
    NotchCaption = settingsPanel->findChild<QLabel*>(QStringLiteral("lblNotch"));
    edtCodeId = new QLineEdit(settingsPanel);
    edtCodeId->setObjectName(QStringLiteral("edtCodeId"));
    edtCodeId->setGeometry(208, 58, 97, 22);
    QPalette colours = edtCodeId->palette();
    colours.setColor(QPalette::Base, Silver);
    edtCodeId->setPalette(colours);
}

void TRotorPanel::createLists(QWidget* settingsPanel) {
    RotorLists = MakeLists(settingsPanel, RotorListRows, RomanNumerals(RotorCount));
    const auto rings = MakeLists(settingsPanel, RingListRows, RingItems(false));
    std::copy(rings.begin(), rings.end(), RingLists.begin());
    NotchLists = MakeLists(settingsPanel, NotchListRows, RingItems(false));
    // The slow rotor has no notch of its own to set.
    NotchLists[PlaceSlow]->setEnabled(false);
    for (int place = 0; place < PlaceCount; ++place) {
        const QComboBox* notch = NotchLists[place];
        auto* turnover = new QLabel(settingsPanel);
        turnover->setObjectName(QString::fromUtf8(TurnoverNames[place]));
        turnover->setGeometry(notch->geometry());
        turnover->setFont(notch->font());
        turnover->setPalette(notch->palette());
        turnover->setBackgroundRole(QPalette::Base);
        turnover->setForegroundRole(QPalette::Text);
        turnover->setAutoFillBackground(true);
        turnover->setAlignment(Qt::AlignCenter);
        turnover->setTextFormat(Qt::PlainText);
        turnover->hide();
        Turnovers[place] = turnover;
    }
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

void TRotorPanel::createModelLists(QWidget* openChamber) {
    cbMachine = MakeList(openChamber, ModelListRow, ModelListWidth);
    for (const char* item : ModelItems)
        cbMachine->addItem(QString::fromUtf8(item));
    cbReflector = MakeList(openChamber, ReflectorListRow, ModelListWidth);
    cbRotatorGreek = MakeList(openChamber, GreekListRow);
    for (std::size_t k = 0; k < GreekItems.size(); ++k) {
        cbRotatorGreek->addItem(QString::fromUtf8(GreekItems[k]));
        // A screen reader says the wheel's name, not the letter drawn for it.
        cbRotatorGreek->setItemData(static_cast<int>(k), QString::fromUtf8(GreekNames[k]),
                                    Qt::AccessibleTextRole);
    }
    RingLists[PlaceGreek] = MakeList(openChamber, GreekRingListRow);
    RingLists[PlaceGreek]->addItems(RingItems(true));
    RingLists[PlaceGreek]->setMaxVisibleItems(26);
    connect(cbMachine, &QComboBox::activated, this,
            [this](int index) { emit modelChosen(static_cast<TMachineModel>(index)); });
    connect(cbReflector, &QComboBox::activated, this, [this](int index) {
        emit reflectorChosen(ReflectorItems.at(static_cast<std::size_t>(index)));
    });
    connect(cbRotatorGreek, &QComboBox::activated, this,
            [this](int index) { emit rotorChosen(PlaceGreek, index); });
    QComboBox* ring = RingLists[PlaceGreek];
    connect(ring, &QComboBox::activated, this,
            [this, ring] { emit ringChosen(PlaceGreek, ring->currentIndex() + 1); });
}

void TRotorPanel::EdgeMouseDown(int place, Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        emit rotorTurned(place, 1);
    else if (button == Qt::RightButton)
        emit rotorTurned(place, -1);
}

void TRotorPanel::Show(const TMachineSettings& settings) {
    ShowModel(settings.Model());
    ShowRotors(settings);
    ShowGreek(settings);
    ShowPositions(settings);
}

void TRotorPanel::ShowModel(TMachineModel model) {
    if (ShownModel == model)
        return;
    const auto& info = ModelInfo(model);
    const bool historic = model != TMachineModel::Divodo;
    const bool lettered = !ShownModel || ModelInfo(*ShownModel).Lettered != info.Lettered;
    if (!ShownModel || ModelInfo(*ShownModel).RotorChoices != info.RotorChoices) {
        for (QComboBox* list : RotorLists)
            SetItems(list, RomanNumerals(info.RotorChoices));
    }
    if (lettered) {
        for (int place = 0; place < PlaceCount; ++place)
            SetItems(RingLists[place], RingItems(info.Lettered));
        // Every window takes the new face at the next ShowPositions.
        ShownPositions.fill(0);
    }
    ShownModel = model;
    cbMachine->setCurrentIndex(static_cast<int>(model));
    ReflectorItems.clear();
    cbReflector->clear();
    for (int k = 0; k < static_cast<int>(ReflectorKinds.size()); ++k) {
        if (!historic || !ModelHasReflector(model, k))
            continue;
        ReflectorItems.push_back(k);
        cbReflector->addItem(ReflectorItemText(k));
    }
    cbReflector->setVisible(historic);
    imgReflector->setVisible(historic);
    for (int place = 0; place < PlaceCount; ++place) {
        NotchLists[place]->setVisible(!historic);
        Turnovers[place]->setVisible(historic);
    }
    ShowNotchRowHint();
    const int shift = info.Greek ? GreekRoom : 0;
    for (int place = 0; place < PlaceCount; ++place) {
        Place(Signs[place], SignRows[place], shift);
        Place(PositionWindows[place], PositionRows[place], shift);
        Place(Edges[place], EdgeRows[place], shift);
    }
    for (QWidget* greek :
         {static_cast<QWidget*>(Signs[PlaceGreek]),
          static_cast<QWidget*>(PositionWindows[PlaceGreek]),
          static_cast<QWidget*>(Edges[PlaceGreek]), static_cast<QWidget*>(cbRotatorGreek),
          static_cast<QWidget*>(RingLists[PlaceGreek])})
        greek->setVisible(info.Greek);
}

void TRotorPanel::ShowRotors(const TMachineSettings& settings) {
    const bool historic = settings.Model() != TMachineModel::Divodo;
    for (int place = 0; place < PlaceCount; ++place) {
        const int rotor = settings.Rotors()[place];
        // Setting a list's item from code runs no change event.
        RotorLists[place]->setCurrentIndex(rotor - 1);
        RingLists[place]->setCurrentIndex(settings.Rings()[place] - 1);
        NotchLists[place]->setCurrentIndex(settings.Notches()[place] - 1);
        if (historic) {
            Turnovers[place]->setText(
                TurnoverText(RotorKinds[static_cast<std::size_t>(rotor - 1)].Turnovers));
        }
        ShowSign(place, rotor - 1,
                 QString::fromUtf8(RotorNumerals[static_cast<std::size_t>(rotor - 1)]));
    }
    if (historic) {
        const auto item =
            std::find(ReflectorItems.begin(), ReflectorItems.end(), settings.Reflector());
        cbReflector->setCurrentIndex(static_cast<int>(item - ReflectorItems.begin()));
        imgReflector->SetPicture(imlReflector->Image(settings.Reflector()));
        imgReflector->setAccessibleName(ReflectorItemText(settings.Reflector()));
        imgReflector->update();
    }
}

void TRotorPanel::ShowGreek(const TMachineSettings& settings) {
    if (!ModelInfo(settings.Model()).Greek)
        return;
    cbRotatorGreek->setCurrentIndex(settings.Greek());
    RingLists[PlaceGreek]->setCurrentIndex(settings.GreekRing() - 1);
    ShowSign(PlaceGreek, static_cast<int>(FirstGreekKind) + settings.Greek(),
             QString::fromUtf8(GreekNames[static_cast<std::size_t>(settings.Greek())]));
    ShowPosition(PlaceGreek, settings.GreekPosition());
}

void TRotorPanel::ShowPositions(const TMachineSettings& settings) {
    // Only the windows whose position changed are redrawn, the fast one first.
    for (int place = PlaceFast; place >= PlaceSlow; --place)
        ShowPosition(place, settings.Positions()[place]);
}

bool TRotorPanel::Lettered() const {
    return ShownModel && ModelInfo(*ShownModel).Lettered;
}

const TImageList& TRotorPanel::Faces() const {
    return Lettered() ? *imlRotorLetter : *imlRotorPosition;
}

void TRotorPanel::ShowSign(int place, int image, const QString& name) {
    if (ShownSigns[place] == image + 1)
        return;
    ShownSigns[place] = image + 1;
    TImage* sign = Signs[place];
    sign->SetPicture(imlRotatorSign->Image(image));
    sign->setAccessibleName(name);
    sign->update();
}

void TRotorPanel::ShowPosition(int place, int position) {
    if (ShownPositions[place] == position)
        return;
    ShownPositions[place] = position;
    TImage* window = PositionWindows[place];
    window->SetPicture(Faces().Image(position - 1));
    // A screen reader reads the window as the eye does.
    window->setAccessibleName(FaceText(position, Lettered()));
    window->repaint();
}

void TRotorPanel::NameEdges() {
    for (int place = 0; place < WheelPlaces; ++place)
        Edges[place]->setAccessibleName(Signs[place]->toolTip());
}

void TRotorPanel::ShowNotchRowHint() {
    const bool historic = ShownModel && *ShownModel != TMachineModel::Divodo;
    const QString hint = historic ? tr("Turnovers of the rotors") : tr("Notches");
    NotchCaption->setToolTip(hint);
    // Read aloud as the other hints are.
    NotchCaption->setAccessibleDescription(hint);
}

QString TRotorPanel::CodeText() const {
    return edtCodeId->text();
}

void TRotorPanel::SetCodeText(const QString& text) {
    edtCodeId->setText(text);
}
