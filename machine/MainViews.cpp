#include "main.h"

#include "ErrorReport.h"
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
    const auto on = [this](void (TMachineCase::*signal)(), void (TfrmMain::*handler)()) {
        ConnectGuarded(Case.get(), signal, this, [this, handler] { (this->*handler)(); });
    };
    on(&TMachineCase::lidClicked, &TfrmMain::OpenLid);
    on(&TMachineCase::lampboardDoubleClicked, &TfrmMain::CloseLid);
    on(&TMachineCase::boltClicked, &TfrmMain::LockBoltClick);
    on(&TMachineCase::flapClicked, &TfrmMain::ToggleFlap);
}

void TfrmMain::OpenLid() {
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

void TfrmMain::CloseLid() {
    if (Case->FlapOpen())
        ToggleFlap();
    Case->ShowLid(true);
    emit lidClosed();
    repaint();
    EnableKeyboard(false);
}

void TfrmMain::LockBoltClick() {
    if (Case->ChamberOpen())
        LockBoltClose();
    else
        LockBoltOpen();
}

void TfrmMain::LockBoltOpen() {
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
void TfrmMain::ToggleFlap() {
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
