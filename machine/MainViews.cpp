#include "main.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "Language.h"
#include "Panel.h"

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

// Their hints come from the language table.
struct TPanelRow {
    const char* Name;
    QColor Colour;
    QRect Geometry;
    const char* Background;
};

const TPanelRow PanelRows[] = {
    {"pnlRotatorClosed", Qt::gray, {12, 0, 310, 100}, "bgRotatorClosed"},
    {"pnlLampboard", Qt::gray, {12, 100, 310, 100}, "bgLampboard"},
    {"pnlKeyBoard", Qt::gray, {12, 200, 310, 160}, "bgKeyBoard"},
    {"pnlRotatorOpen", Qt::black, {12, 0, 310, 110}, "bgRotatorOpen"},
    {"pnlRotatorSettings", Qt::gray, {12, 110, 310, 90}, "bgRotatorSettings"},
    {"pnlPlugboard", Qt::gray, {12, 374, 310, 180}, "bgPlugboard"},
};

struct TPictureRow {
    const char* Name;
    QRect Geometry;
};

// The laths and the hinge lie on the window beside and below the panels.
const TPictureRow FrameRows[] = {
    {"imgLathLeft", {0, 0, 12, 569}},
    {"imgLathRight", {322, 0, 12, 569}},
    {"imgLathBottom", {12, 360, 310, 12}},
    {"imgPlugHinge", {12, 361, 310, 12}},
};

struct TStripRow {
    const char* Name;
    const char* Asset;
    int Top;
};

const TStripRow StripRows[] = {
    {"Image1", "imgKeyStrip1", 0},
    {"Image2", "imgKeyStrip2", 50},
    {"Image3", "imgKeyStrip3", 100},
};

} // namespace

void TfrmMain::createPanels() {
    TPanel** const fields[] = {&pnlRotatorClosed, &pnlLampboard,       &pnlKeyBoard,
                               &pnlRotatorOpen,   &pnlRotatorSettings, &pnlPlugboard};
    for (std::size_t i = 0; i < std::size(PanelRows); ++i) {
        const TPanelRow& row = PanelRows[i];
        auto* panel = new TPanel(this, row.Colour);
        panel->setObjectName(QString::fromLatin1(row.Name));
        panel->setGeometry(row.Geometry);
        panel->SetBackground(LoadAsset(QString::fromLatin1(row.Background)));
        panel->hide();
        *fields[i] = panel;
    }
}

void TfrmMain::createLid() {
    imgDeck = MakePicture(this, QStringLiteral("imgDeck"), {0, 0, 335, 375},
                          LoadAsset(QStringLiteral("imgDeck")));
}

void TfrmMain::createFrame() {
    TImage** const fields[] = {&imgLathLeft, &imgLathRight, &imgLathBottom, &imgPlugHinge};
    for (std::size_t i = 0; i < std::size(FrameRows); ++i) {
        const QString name = QString::fromLatin1(FrameRows[i].Name);
        *fields[i] = MakePicture(this, name, FrameRows[i].Geometry, LoadAsset(name));
        // The window may be on the screen already, and then a new child
        // shows only when told.
        (*fields[i])->show();
    }
    imgLathBottom->setCursor(Qt::SplitVCursor);
    imgLathBottom->setToolTip(LanguageText(TTextWindow::Machine, "FlapOpenHint", 0));
    imgPlugHinge->setCursor(Qt::SplitVCursor);
    imgPlugHinge->hide();
}

void TfrmMain::createKeyboardStrips() {
    TImage** const fields[] = {&Image1, &Image2, &Image3};
    for (std::size_t i = 0; i < std::size(StripRows); ++i) {
        const TStripRow& row = StripRows[i];
        *fields[i] = MakePicture(pnlKeyBoard, QString::fromLatin1(row.Name), {0, row.Top, 310, 15},
                                 LoadAsset(QString::fromLatin1(row.Asset)));
    }
}

void TfrmMain::createRotatorOpen() {
    const int lefts[] = {46, 103, 160};
    const char* const names[] = {"imgNackedRotatorSlow", "imgNackedRotatorMiddle",
                                 "imgNackedRotatorFast"};
    TImage** const fields[] = {&imgNackedRotatorSlow, &imgNackedRotatorMiddle,
                               &imgNackedRotatorFast};
    for (int place = 0; place < PlaceCount; ++place) {
        const QString name = QString::fromLatin1(names[place]);
        *fields[place] =
            MakePicture(pnlRotatorOpen, name, {lefts[place], 2, 42, 100}, LoadAsset(name));
    }
    imgLockBoltClose =
        MakePicture(pnlRotatorOpen, QStringLiteral("imgLockBoltClose"), {240, 50, 45, 45},
                    LoadAsset(QStringLiteral("imgLockBoltClose")));
}

void TfrmMain::connectViews() {
    const auto on = [this](TImage* picture, void (TfrmMain::*handler)()) {
        ConnectGuarded(picture, &TImage::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(imgDeck, &TfrmMain::imgDeckClick);
    on(imgLockBoltOpen, &TfrmMain::LockBoltOpenClick);
    on(imgLockBoltClose, &TfrmMain::LockBoltClose);
    on(imgLathBottom, &TfrmMain::imgLathBottomClick);
    on(imgPlugHinge, &TfrmMain::imgLathBottomClick);
    ConnectGuarded(pnlLampboard, &TPanel::doubleClicked, this, [this] { pnlLampboardDblClick(); });
}

void TfrmMain::imgDeckClick() {
    if (QWindow* window = windowHandle())
        new TSecondClickFilter(window);
    imgDeck->hide();
    pnlRotatorClosed->show();
    pnlLampboard->show();
    pnlKeyBoard->show();
    emit lidOpened();
    SetLanguage(FLanguage);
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
    emit lidClosed();
    repaint();
    EnableKeyboard(false);
}

void TfrmMain::LockBoltOpenClick() {
    pnlRotatorOpen->show();
    pnlRotatorSettings->show();
    pnlRotatorClosed->hide();
    pnlLampboard->hide();
    EnableKeyboard(false);
    emit chamberOpened();
}

void TfrmMain::LockBoltClose() {
    pnlRotatorOpen->hide();
    pnlRotatorSettings->hide();
    pnlRotatorClosed->show();
    pnlLampboard->show();
    // A list or the name field may have had the focus; the keys need it back.
    setFocus();
    EnableKeyboard(true);
    emit chamberClosed();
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
