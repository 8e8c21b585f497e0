#include "MachineCase.h"

#include "Image.h"
#include "ImageList.h"
#include "Panel.h"

#include <QWidget>

namespace {

constexpr int ClientWidth = 334;
constexpr int LidHeight = 372;

// Their hints come from the language table.
struct TPanelRow {
    const char* Name;
    QColor Colour;
    QRect Geometry;
    const char* Background;
    TPanel* TMachineCase::*Field;
};

const TPanelRow PanelRows[] = {
    {"pnlRotatorClosed",
     Qt::gray,
     {12, 0, 310, 100},
     "bgRotatorClosed",
     &TMachineCase::pnlRotatorClosed},
    {"pnlLampboard", Qt::gray, {12, 100, 310, 100}, "bgLampboard", &TMachineCase::pnlLampboard},
    {"pnlKeyBoard", Qt::gray, {12, 200, 310, 160}, "bgKeyBoard", &TMachineCase::pnlKeyBoard},
    {"pnlRotatorOpen",
     Qt::black,
     {12, 0, 310, 110},
     "bgRotatorOpen",
     &TMachineCase::pnlRotatorOpen},
    {"pnlRotatorSettings",
     Qt::gray,
     {12, 110, 310, 90},
     "bgRotatorSettings",
     &TMachineCase::pnlRotatorSettings},
    {"pnlPlugboard", Qt::gray, {12, 374, 310, 180}, "bgPlugboard", &TMachineCase::pnlPlugboard},
};

// A picture the window joins is kept in its field; the others are only seen.
struct TPictureRow {
    const char* Name;
    QRect Geometry;
    TImage* TMachineCase::*Field;
};

// The laths and the hinge lie on the window beside and below the panels.
const TPictureRow FrameRows[] = {
    {"imgLathLeft", {0, 0, 12, 569}, nullptr},
    {"imgLathRight", {322, 0, 12, 569}, nullptr},
    {"imgLathBottom", {12, 360, 310, 12}, &TMachineCase::imgLathBottom},
    {"imgPlugHinge", {12, 361, 310, 12}, &TMachineCase::imgPlugHinge},
};

// The pictures on the panels: the strips under the key rows, the bare rotors
// of the open chamber and the bolts that open and close it.
struct TPanelPictureRow {
    TPanel* TMachineCase::*Panel;
    const char* Name;
    QRect Geometry;
    const char* Asset;
    TImage* TMachineCase::*Field;
};

const TPanelPictureRow PanelPictureRows[] = {
    {&TMachineCase::pnlKeyBoard, "Image1", {0, 0, 310, 15}, "imgKeyStrip1", nullptr},
    {&TMachineCase::pnlKeyBoard, "Image2", {0, 50, 310, 15}, "imgKeyStrip2", nullptr},
    {&TMachineCase::pnlKeyBoard, "Image3", {0, 100, 310, 15}, "imgKeyStrip3", nullptr},
    {&TMachineCase::pnlRotatorClosed,
     "imgLockBoltOpen",
     {240, 50, 45, 45},
     "imgLockBoltOpen",
     &TMachineCase::imgLockBoltOpen},
    {&TMachineCase::pnlRotatorOpen,
     "imgNackedRotatorSlow",
     {46, 2, 42, 100},
     "imgNackedRotatorSlow",
     nullptr},
    {&TMachineCase::pnlRotatorOpen,
     "imgNackedRotatorMiddle",
     {103, 2, 42, 100},
     "imgNackedRotatorMiddle",
     nullptr},
    {&TMachineCase::pnlRotatorOpen,
     "imgNackedRotatorFast",
     {160, 2, 42, 100},
     "imgNackedRotatorFast",
     nullptr},
    {&TMachineCase::pnlRotatorOpen,
     "imgLockBoltClose",
     {240, 50, 45, 45},
     "imgLockBoltClose",
     &TMachineCase::imgLockBoltClose},
};

} // namespace

TMachineCase::TMachineCase(QWidget* window) : Window(window) {
    SetClientHeight(LidHeight);
    imgDeck = MakePicture(window, QStringLiteral("imgDeck"), {0, 0, 335, 375},
                          LoadAsset(QStringLiteral("imgDeck")));
    connect(imgDeck, &TImage::clicked, this, &TMachineCase::lidClicked);
}

void TMachineCase::BuildUnderLid() {
    createPanels();
    createFrame();
    createPictures();
    // The lid lies above everything else.
    imgDeck->raise();
    ShowLid(true);
    ShowFlap(false);
    joinClicks();
}

// The window's guard is on its handlers of these signals.
void TMachineCase::joinClicks() {
    for (TImage* bolt : {imgLockBoltOpen, imgLockBoltClose})
        connect(bolt, &TImage::clicked, this, &TMachineCase::boltClicked);
    for (TImage* flap : {imgLathBottom, imgPlugHinge})
        connect(flap, &TImage::clicked, this, &TMachineCase::flapClicked);
    connect(pnlLampboard, &TPanel::doubleClicked, this, &TMachineCase::lampboardDoubleClicked);
}

void TMachineCase::createPanels() {
    for (const TPanelRow& row : PanelRows) {
        auto* panel = new TPanel(Window, row.Colour);
        panel->setObjectName(QString::fromLatin1(row.Name));
        panel->setGeometry(row.Geometry);
        panel->SetBackground(LoadAsset(QString::fromLatin1(row.Background)));
        panel->hide();
        this->*row.Field = panel;
    }
}

void TMachineCase::createFrame() {
    for (const TPictureRow& row : FrameRows) {
        const QString name = QString::fromLatin1(row.Name);
        TImage* picture = MakePicture(Window, name, row.Geometry, LoadAsset(name));
        // The window may be on the screen already, and then a new child
        // shows only when told.
        picture->show();
        if (row.Field)
            this->*row.Field = picture;
    }
    imgLathBottom->setCursor(Qt::SplitVCursor);
    imgPlugHinge->setCursor(Qt::SplitVCursor);
}

void TMachineCase::createPictures() {
    for (const TPanelPictureRow& row : PanelPictureRows) {
        TImage* picture = MakePicture(this->*row.Panel, QString::fromLatin1(row.Name), row.Geometry,
                                      LoadAsset(QString::fromLatin1(row.Asset)));
        if (row.Field)
            this->*row.Field = picture;
    }
}

void TMachineCase::ShowLid(bool closed) {
    Open.Lid = !closed;
    imgDeck->setVisible(closed);
    for (TPanel* panel : {pnlRotatorClosed, pnlLampboard, pnlKeyBoard})
        panel->setVisible(!closed);
    // The lid covers the lath: neither the mouse nor the keys reach it.
    imgLathBottom->setEnabled(!closed);
}

void TMachineCase::ShowChamber(bool open) {
    Open.Chamber = open;
    for (TPanel* panel : {pnlRotatorOpen, pnlRotatorSettings})
        panel->setVisible(open);
    for (TPanel* panel : {pnlRotatorClosed, pnlLampboard})
        panel->setVisible(!open);
}

void TMachineCase::ShowFlap(bool open) {
    Open.Flap = open;
    const QWidget* above = open ? static_cast<QWidget*>(pnlPlugboard) : pnlKeyBoard;
    SetClientHeight(above->geometry().bottom() + 1 + imgLathBottom->height());
    imgLathBottom->move(imgLathBottom->x(), above->geometry().bottom() + 1);
    imgLathBottom->setToolTip(open ? FlapCloseHint : FlapOpenHint);
    pnlPlugboard->setVisible(open);
    imgPlugHinge->setVisible(open);
}

void TMachineCase::SetFlapHints(const QString& open, const QString& close) {
    FlapOpenHint = open;
    FlapCloseHint = close;
    imgLathBottom->setToolTip(Open.Flap ? FlapCloseHint : FlapOpenHint);
}

void TMachineCase::SetClientHeight(int height) {
    // Fixed border: the user cannot resize the window by dragging.
    Window->setFixedSize(ClientWidth, height);
}
