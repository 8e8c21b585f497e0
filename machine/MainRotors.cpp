#include "main.h"

#include "EnigmaKernel.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineSettings.h"
#include "Panel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

struct TPlacePictureRow {
    TImage* TfrmMain::*Field;
    const char* Name;
    QRect Geometry;
    int Tag;
    const char* Hint;
};

const TPlacePictureRow SignRows[] = {
    {&TfrmMain::imgRotatorSlowSign, "imgRotatorSlowSign", {40, 2, 35, 35}, 1, "Hidas kiekko"},
    {&TfrmMain::imgRotatorMiddleSign,
     "imgRotatorMiddleSign",
     {97, 2, 35, 35},
     2,
     "Keskimmäinen kiekko"},
    {&TfrmMain::imgRotatorFastSign, "imgRotatorFastSign", {153, 2, 35, 35}, 3, "Nopea kiekko"},
};

const TPlacePictureRow PositionRows[] = {
    {&TfrmMain::imgSlowPosition, "imgSlowPosition", {40, 35, 35, 39}, 1, "Hitaan kiekon asento"},
    {&TfrmMain::imgMiddlePosition, "imgMiddlePosition", {97, 35, 35, 39}, 1, "Keskikiekon asento"},
    {&TfrmMain::imgFastPosition, "imgFastPosition", {154, 35, 35, 39}, 1, "Nopean kiekon asento"},
};

const char* const EdgeHint = "HiiriVasen: +1,  HiiriOikea: -1";

const TPlacePictureRow EdgeRows[] = {
    {&TfrmMain::imgRotatorSlow, "imgRotatorSlow", {75, 17, 25, 80}, 1, EdgeHint},
    {&TfrmMain::imgRotatorMiddle, "imgRotatorMiddle", {132, 17, 25, 80}, 2, EdgeHint},
    {&TfrmMain::imgRotatorFast, "imgRotatorFast", {189, 17, 25, 80}, 3, EdgeHint},
};

struct TListRow {
    QComboBox* TfrmMain::*Field;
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
    {&TfrmMain::cbRotatorSlow, "cbRotatorSlow", 44, 15, Qt::black, Qt::white},
    {&TfrmMain::cbRotatorMiddle, "cbRotatorMiddle", 101, 15, Qt::black, Qt::white},
    {&TfrmMain::cbRotatorFast, "cbRotatorFast", 158, 15, Qt::black, Qt::white},
};

const TListRow NumberListRows[] = {
    {&TfrmMain::cbZRslow, "cbZRslow", 44, 38, Silver, Grey},
    {&TfrmMain::cbZRmiddle, "cbZRmiddle", 101, 38, Silver, Grey},
    {&TfrmMain::cbZRfast, "cbZRfast", 158, 38, Silver, Grey},
    {&TfrmMain::cbNotchSlow, "cbNotchSlow", 44, 60, Grey, Maroon},
    {&TfrmMain::cbNotchMiddle, "cbNotchMiddle", 101, 60, Qt::black, Qt::red},
    {&TfrmMain::cbNotchFast, "cbNotchFast", 158, 60, Qt::black, Qt::red},
};

struct TLabelRow {
    QLabel* TfrmMain::*Field;
    const char* Name;
    const char* Caption;
    int Left;
    int Top;
    bool Bold;
};

const TLabelRow LabelRows[] = {
    {&TfrmMain::lblSlow, "lblSlow", "Hidas", 44, 0, false},
    {&TfrmMain::lblMiddle, "lblMiddle", "Keski", 101, 0, false},
    {&TfrmMain::lblFast, "lblFast", "Nopea", 158, 0, false},
    {&TfrmMain::lblRotator, "lblRotator", "Nro:", 4, 16, true},
    {&TfrmMain::lblZahlenRing, "lblZahlenRing", "R:", 4, 40, true},
    {&TfrmMain::lblNotch, "lblNotch", "K:", 4, 64, true},
    {&TfrmMain::lblCode, "lblCode", "Koodi", 208, 44, false},
};

const char* const RomanNumerals[] = {"I", "II", "III", "IV", "V"};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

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
    list->setObjectName(Utf8(row.Name));
    list->setGeometry(row.Left, row.Top, 43, 19);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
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
    for (const auto* rows : {SignRows, PositionRows, EdgeRows}) {
        for (int place = 0; place < 3; ++place) {
            const TPlacePictureRow& row = rows[place];
            TImage* picture = MakePicture(pnlRotatorClosed, Utf8(row.Name), row.Geometry);
            picture->Tag = row.Tag;
            picture->setToolTip(Utf8(row.Hint));
            this->*row.Field = picture;
        }
    }
    for (int place = 0; place < 3; ++place) {
        ShowImage(SignPictures()[place], *imlRotatorSign, place);
        ShowImage(PositionPictures()[place], *imlRotorPosition, 0);
        PositionPictures()[place]->setCursor(Qt::ForbiddenCursor);
    }
    for (TImage* edge : {imgRotatorSlow, imgRotatorMiddle, imgRotatorFast}) {
        edge->SetPicture(LoadAsset(QStringLiteral("imgRotatorEdge")));
        edge->setCursor(Qt::PointingHandCursor);
    }
    imgLockBoltOpen = MakePicture(pnlRotatorClosed, QStringLiteral("imgLockBoltOpen"),
                                  {240, 50, 45, 45}, LoadAsset(QStringLiteral("imgLockBoltOpen")));
    imgLockBoltOpen->setToolTip(QStringLiteral("Avaa kiekkokammio"));
    imgHalt = MakePicture(pnlRotatorClosed, QStringLiteral("imgHalt"), {253, 16, 30, 30});
    ShowImage(imgHalt, *imlHalt, 0);
}

void TfrmMain::createRotatorSettings() {
    for (const auto& row : LabelRows) {
        auto* label = new QLabel(Utf8(row.Caption), pnlRotatorSettings);
        label->setObjectName(Utf8(row.Name));
        label->move(row.Left, row.Top);
        QFont font = label->font();
        font.setBold(row.Bold);
        label->setFont(font);
        this->*row.Field = label;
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
    for (const char* numeral : RomanNumerals)
        roman << Utf8(numeral);
    for (const auto& row : RotorListRows) {
        QComboBox* list = MakeList(pnlRotatorSettings, row);
        list->addItems(roman);
        list->setMaxVisibleItems(5);
        this->*row.Field = list;
    }
    for (const auto& row : NumberListRows) {
        QComboBox* list = MakeList(pnlRotatorSettings, row);
        list->addItems(TwoDigitNumbers());
        list->setMaxVisibleItems(26);
        this->*row.Field = list;
    }
    // The slow rotor has no notch of its own to set.
    cbNotchSlow->setEnabled(false);
}

void TfrmMain::connectRotorControls() {
    for (TImage* edge : {imgRotatorSlow, imgRotatorMiddle, imgRotatorFast}) {
        connect(edge, &TImage::mouseDown, this,
                [this, edge](Qt::MouseButton button) { imgRotatorMouseDown(edge, button); });
    }
    for (QComboBox* list : RotorLists())
        connect(list, &QComboBox::activated, this, [this, list] { cbRotatorChange(list); });
    for (const auto& lists : {RingLists(), NotchLists()}) {
        for (QComboBox* list : lists)
            connect(list, &QComboBox::activated, this, &TfrmMain::cbCommonChange);
    }
}

std::array<TImage*, 3> TfrmMain::SignPictures() const {
    return {imgRotatorSlowSign, imgRotatorMiddleSign, imgRotatorFastSign};
}

std::array<TImage*, 3> TfrmMain::PositionPictures() const {
    return {imgSlowPosition, imgMiddlePosition, imgFastPosition};
}

std::array<QComboBox*, 3> TfrmMain::RotorLists() const {
    return {cbRotatorSlow, cbRotatorMiddle, cbRotatorFast};
}

std::array<QComboBox*, 3> TfrmMain::RingLists() const {
    return {cbZRslow, cbZRmiddle, cbZRfast};
}

std::array<QComboBox*, 3> TfrmMain::NotchLists() const {
    return {cbNotchSlow, cbNotchMiddle, cbNotchFast};
}

void TfrmMain::imgRotatorMouseDown(TImage* sender, Qt::MouseButton button) {
    int step = 0;
    if (button == Qt::LeftButton)
        step = 1;
    else if (button == Qt::RightButton)
        step = -1;
    else
        return;
    TImage* position = PositionPictures().at(sender->Tag - 1);
    int next = position->Tag + step;
    if (next < 1)
        next = 26;
    else if (next > 26)
        next = 1;
    ShowPosition(position, next);
    SyncKernel();
}

void TfrmMain::ShowPosition(TImage* picture, int position) {
    picture->Tag = position;
    ShowImage(picture, *imlRotorPosition, position - 1);
    picture->repaint();
}

void TfrmMain::cbRotatorChange(QComboBox* sender) {
    const auto lists = RotorLists();
    const auto signs = SignPictures();
    const int place =
        static_cast<int>(std::find(lists.begin(), lists.end(), sender) - lists.begin());
    const int k = sender->currentIndex();
    ShowImage(signs.at(place), *imlRotatorSign, k);
    signs[place]->Tag = k + 1;
    for (const int other : RotorCheckOrder(place)) {
        if (signs[place]->Tag != signs[other]->Tag)
            continue;
        // The two places other than `other`: the one just chosen and the third.
        const int third = 3 - place - other;
        lists[other]->setCurrentIndex(SpareRotorIndex(signs[place]->Tag, signs[third]->Tag));
        cbRotatorChange(lists[other]);
    }
    RepaintSigns();
    SyncKernel();
}

void TfrmMain::RepaintSigns() {
    for (TImage* sign : SignPictures())
        sign->repaint();
}

void TfrmMain::cbCommonChange() {
    SyncKernel();
}

void TfrmMain::SyncKernel() {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    TMachineSettings settings;
    const auto signs = SignPictures();
    const auto positions = PositionPictures();
    const auto rings = RingLists();
    const auto notches = NotchLists();
    for (int place = 0; place < 3; ++place) {
        settings.Rotor[place] = signs[place]->Tag;
        settings.Position[place] = positions[place]->Tag;
        settings.Ring[place] = rings[place]->currentIndex() + 1;
        settings.Notch[place] = notches[place]->currentIndex() + 1;
    }
    settings.PushInto(*Kernel);
    for (const TSocketRecord& socket : Sockets)
        PushPlug(*Kernel, socket.Number, socket.Partner);
    SettingsChanged = false;
}

void TfrmMain::ShowKernelPositions() {
    const std::int32_t kernelPositions[] = {Kernel->PositionSlow, Kernel->PositionMiddle,
                                            Kernel->PositionFast};
    const auto positions = PositionPictures();
    for (int place = 2; place >= 0; --place) {
        if (kernelPositions[place] != positions[place]->Tag)
            ShowPosition(positions[place], kernelPositions[place]);
    }
}
