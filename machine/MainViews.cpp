#include "main.h"

#include "Image.h"
#include "ImageList.h"
#include "Panel.h"
#include "codebook/KeyCodes.h"
#include "notebook/Notes.h"

#include <QWindow>

namespace {

// The click that opens the lid is the whole of its double-click: the second
// click would reach whatever the lid uncovered (the lampboard's double-click
// closes the lid again, a key types, a rotor turns). Watches the window's
// mouse input until the next release, and swallows it if it ends a
// double-click.
class TSecondClickFilter : public QObject {
  public:
    explicit TSecondClickFilter(QWindow* window) : QObject(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            Swallowing = true;
            return true;
        }
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        window->removeEventFilter(this);
        deleteLater();
        return Swallowing;
    }

  private:
    bool Swallowing = false;
};

struct TPanelRow {
    TPanel* TfrmMain::*Field;
    const char* Name;
    QColor Colour;
    QRect Geometry;
    const char* Background;
    const char* Hint; // empty: none
};

const TPanelRow PanelRows[] = {
    {&TfrmMain::pnlRotatorClosed,
     "pnlRotatorClosed",
     Qt::gray,
     {12, 0, 310, 100},
     "bgRotatorClosed",
     ""},
    {&TfrmMain::pnlLampboard,
     "pnlLampboard",
     Qt::gray,
     {12, 100, 310, 100},
     "bgLampboard",
     "Lamppupaneeli"},
    {&TfrmMain::pnlKeyBoard,
     "pnlKeyBoard",
     Qt::gray,
     {12, 200, 310, 160},
     "bgKeyBoard",
     "Näppäimistö"},
    {&TfrmMain::pnlRotatorOpen,
     "pnlRotatorOpen",
     Qt::black,
     {12, 0, 310, 110},
     "bgRotatorOpen",
     "Sekoituskiekot"},
    {&TfrmMain::pnlRotatorSettings,
     "pnlRotatorSettings",
     Qt::gray,
     {12, 110, 310, 90},
     "bgRotatorSettings",
     ""},
    {&TfrmMain::pnlPlugboard,
     "pnlPlugboard",
     Qt::gray,
     {12, 374, 310, 180},
     "bgPlugboard",
     "Kytkentäpöytä"},
};

struct TPictureRow {
    TImage* TfrmMain::*Field;
    const char* Name;
    QRect Geometry;
};

// The laths and the hinge lie on the window beside and below the panels.
const TPictureRow FrameRows[] = {
    {&TfrmMain::imgLathLeft, "imgLathLeft", {0, 0, 12, 569}},
    {&TfrmMain::imgLathRight, "imgLathRight", {322, 0, 12, 569}},
    {&TfrmMain::imgLathBottom, "imgLathBottom", {12, 360, 310, 12}},
    {&TfrmMain::imgPlugHinge, "imgPlugHinge", {12, 361, 310, 12}},
    {&TfrmMain::imgDeck, "imgDeck", {0, 0, 335, 375}},
};

struct TStripRow {
    TImage* TfrmMain::*Field;
    const char* Name;
    const char* Asset;
    int Top;
};

const TStripRow StripRows[] = {
    {&TfrmMain::Image1, "Image1", "imgKeyStrip1", 0},
    {&TfrmMain::Image2, "Image2", "imgKeyStrip2", 50},
    {&TfrmMain::Image3, "Image3", "imgKeyStrip3", 100},
};

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

void TfrmMain::createPanels() {
    for (const auto& row : PanelRows) {
        auto* panel = new TPanel(this, row.Colour);
        panel->setObjectName(Utf8(row.Name));
        panel->setGeometry(row.Geometry);
        panel->SetBackground(LoadAsset(Utf8(row.Background)));
        panel->setToolTip(Utf8(row.Hint));
        panel->hide();
        this->*row.Field = panel;
    }
}

void TfrmMain::createFrame() {
    for (const auto& row : FrameRows)
        this->*row.Field =
            MakePicture(this, Utf8(row.Name), row.Geometry, LoadAsset(Utf8(row.Name)));
    imgLathBottom->setCursor(Qt::SplitVCursor);
    imgLathBottom->setToolTip(QStringLiteral("Avaa päätylauta"));
    imgPlugHinge->setCursor(Qt::SplitVCursor);
    imgPlugHinge->hide();
}

void TfrmMain::createKeyboardStrips() {
    for (const auto& row : StripRows) {
        this->*row.Field = MakePicture(pnlKeyBoard, Utf8(row.Name), {0, row.Top, 310, 15},
                                       LoadAsset(Utf8(row.Asset)));
    }
}

void TfrmMain::createRotatorOpen() {
    const int lefts[] = {46, 103, 160};
    const char* const names[] = {"imgNackedRotatorSlow", "imgNackedRotatorMiddle",
                                 "imgNackedRotatorFast"};
    TImage** fields[] = {&imgNackedRotatorSlow, &imgNackedRotatorMiddle, &imgNackedRotatorFast};
    for (int place = 0; place < 3; ++place) {
        *fields[place] = MakePicture(pnlRotatorOpen, Utf8(names[place]), {lefts[place], 2, 42, 100},
                                     LoadAsset(Utf8(names[place])));
    }
    imgLockBoltClose =
        MakePicture(pnlRotatorOpen, QStringLiteral("imgLockBoltClose"), {240, 50, 45, 45},
                    LoadAsset(QStringLiteral("imgLockBoltClose")));
    imgLockBoltClose->setToolTip(QStringLiteral("Sulje kiekkokammio"));
}

void TfrmMain::connectViews() {
    connect(imgDeck, &TImage::clicked, this, &TfrmMain::imgDeckClick);
    connect(pnlLampboard, &TPanel::doubleClicked, this, &TfrmMain::pnlLampboardDblClick);
    connect(imgLockBoltOpen, &TImage::clicked, this, &TfrmMain::LockBoltOpenClick);
    connect(imgLockBoltClose, &TImage::clicked, this, &TfrmMain::LockBoltClose);
    connect(imgLathBottom, &TImage::clicked, this, &TfrmMain::imgLathBottomClick);
    connect(imgPlugHinge, &TImage::clicked, this, &TfrmMain::imgLathBottomClick);
    connect(imgHalt, &TImage::clicked, this, [this] { HaltRequested = true; });
}

void TfrmMain::imgDeckClick() {
    if (QWindow* window = windowHandle())
        new TSecondClickFilter(window);
    imgDeck->hide();
    pnlRotatorClosed->show();
    pnlLampboard->show();
    pnlKeyBoard->show();
    if (frmNotes)
        frmNotes->show();
    if (frmKeyCodes)
        frmKeyCodes->show();
    SetLanguage(Language);
    activateWindow();
    setFocus();
    repaint();
    EnableKeyboard(true);
}

void TfrmMain::pnlLampboardDblClick() {
    if (Seen(pnlPlugboard))
        imgLathBottomClick();
    imgDeck->show();
    pnlRotatorClosed->hide();
    pnlLampboard->hide();
    pnlKeyBoard->hide();
    if (frmNotes)
        frmNotes->hide();
    if (frmKeyCodes)
        frmKeyCodes->hide();
    repaint();
    EnableKeyboard(false);
}

void TfrmMain::LockBoltOpenClick() {
    pnlRotatorOpen->show();
    pnlRotatorSettings->show();
    pnlRotatorClosed->hide();
    pnlLampboard->hide();
    EnableKeyboard(false);
    if (frmKeyCodes) {
        frmKeyCodes->show();
        frmKeyCodes->OpenPages();
    }
    if (frmNotes)
        frmNotes->EnableAutoWriter(false);
}

void TfrmMain::LockBoltClose() {
    pnlRotatorOpen->hide();
    pnlRotatorSettings->hide();
    pnlRotatorClosed->show();
    pnlLampboard->show();
    // A list or the name field may have had the focus; the keys need it back.
    setFocus();
    EnableKeyboard(true);
    if (frmNotes)
        frmNotes->EnableAutoWriter(true);
}

void TfrmMain::imgLathBottomClick() {
    if (Seen(pnlPlugboard))
        ClosePlugboard();
    else
        OpenPlugboard();
}

void TfrmMain::OpenPlugboard() {
    SetClientHeight(pnlPlugboard->geometry().bottom() + 1 + imgLathBottom->height());
    imgLathBottom->move(imgLathBottom->x(), pnlPlugboard->geometry().bottom() + 1);
    imgLathBottom->setToolTip(FlapCloseHint);
    imgLathBottom->Tag = 1;
    pnlPlugboard->show();
    imgPlugHinge->show();
    repaint();
}

void TfrmMain::ClosePlugboard() {
    SetClientHeight(pnlKeyBoard->geometry().bottom() + 1 + imgLathBottom->height());
    imgLathBottom->move(imgLathBottom->x(), pnlKeyBoard->geometry().bottom() + 1);
    imgLathBottom->setToolTip(FlapOpenHint);
    imgLathBottom->Tag = 0;
    pnlPlugboard->hide();
    imgPlugHinge->hide();
    SyncKernel();
    repaint();
}

void TfrmMain::EnableKeyboard(bool enable) {
    if (!enable) {
        pnlKeyBoard->setEnabled(false);
        return;
    }
    if (!Seen(imgDeck) && !Seen(pnlRotatorOpen))
        pnlKeyBoard->setEnabled(true);
}
