// The rotor controls: the rotor panel tells what the user asked, the settings
// core changes, the panel draws it again, and the kernel receives it at once.
// A key press moves the positions in the kernel, which the panel then shows.

#include "main.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "Panel.h"
#include "RotorPanel.h"

void TfrmMain::createRotatorClosed() {
    Rotors = new TRotorPanel(pnlRotatorClosed, pnlRotatorSettings);
    imgLockBoltOpen = MakePicture(pnlRotatorClosed, QStringLiteral("imgLockBoltOpen"),
                                  {240, 50, 45, 45}, LoadAsset(QStringLiteral("imgLockBoltOpen")));
    createAutoTypist();
}

void TfrmMain::connectRotorControls() {
    // Turning an edge and choosing from a list are one shape of change: a
    // place and a value for the settings core.
    const auto on = [this](auto signal, auto change) {
        ConnectGuarded(Rotors, signal, this, [this, change](int place, int value) {
            (Settings.*change)(place, value);
            Rotors->Show(Settings);
            SyncKernel();
        });
    };
    on(&TRotorPanel::rotorTurned, &TMachineSettings::TurnRotor);
    on(&TRotorPanel::rotorChosen, &TMachineSettings::ChooseRotor);
    on(&TRotorPanel::ringChosen, &TMachineSettings::SetRing);
    on(&TRotorPanel::notchChosen, &TMachineSettings::SetNotch);
}

void TfrmMain::SyncKernel() {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    Settings.PushInto(*Kernel);
    SettingsChanged = false;
}

void TfrmMain::ShowKernelPositions() {
    Settings.TakePositions(*Kernel);
    Rotors->ShowPositions(Settings);
}
