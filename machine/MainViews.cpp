#include "main.h"

#include "ErrorReport.h"
#include "Image.h"
#include "MachineCase.h"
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

} // namespace

void TfrmMain::joinViews() {
    const auto onClick = [this](TImage* picture, void (TfrmMain::*handler)()) {
        ConnectGuarded(picture, &TImage::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(Case->imgDeck, &TfrmMain::imgDeckClick);
    onClick(Case->imgLockBoltOpen, &TfrmMain::LockBoltOpenClick);
    onClick(Case->imgLockBoltClose, &TfrmMain::LockBoltClose);
    onClick(Case->imgLathBottom, &TfrmMain::imgLathBottomClick);
    onClick(Case->imgPlugHinge, &TfrmMain::imgLathBottomClick);
    ConnectGuarded(Case->pnlLampboard, &TPanel::doubleClicked, this,
                   [this] { pnlLampboardDblClick(); });
}

void TfrmMain::imgDeckClick() {
    if (QWindow* window = windowHandle())
        new TSecondClickFilter(window);
    Case->ShowLid(false);
    emit lidOpened();
    SetLanguage(FLanguage);
    activateWindow();
    setFocus();
    repaint();
    EnableKeyboard(true);
}

void TfrmMain::pnlLampboardDblClick() {
    if (Case->FlapOpen())
        imgLathBottomClick();
    Case->ShowLid(true);
    emit lidClosed();
    repaint();
    EnableKeyboard(false);
}

void TfrmMain::LockBoltOpenClick() {
    Case->ShowChamber(true);
    EnableKeyboard(false);
    emit chamberOpened();
}

void TfrmMain::LockBoltClose() {
    Case->ShowChamber(false);
    // A list or the name field may have had the focus; the keys need it back.
    setFocus();
    EnableKeyboard(true);
    emit chamberClosed();
}

// Closing the flap hands the plugged pairs to the kernel.
void TfrmMain::imgLathBottomClick() {
    const bool open = !Case->FlapOpen();
    Case->ShowFlap(open);
    if (!open)
        SyncKernel();
    repaint();
}

void TfrmMain::EnableKeyboard(bool enable) {
    if (!enable) {
        Case->pnlKeyBoard->setEnabled(false);
        return;
    }
    if (!Case->LidClosed() && !Case->ChamberOpen())
        Case->pnlKeyBoard->setEnabled(true);
}
