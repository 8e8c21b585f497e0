// The press: a key at a keyboard place becomes a lit lamp. The keyboard
// part tells who pressed which key and shows keys and lamps; the
// kernel steps and enciphers.

#include "main.h"

#include "AutoTypist.h"
#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "HistoricMachine.h"
#include "Keyboard.h"
#include "PressPath.h"
#include "RotorPanel.h"
#include "WavePlay.h"

#include <QKeyEvent>

#include <utility>

void TfrmMain::KeyClick(int place, TPress by) {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    if (SettingsChanged)
        SyncKernel();
    const int lamp = Encipher(Keyboard->LetterNumber(place));
    Rotors->ShowPositions(Settings);
    Keyboard->LightLamp(lamp);
    if (FSoundOn)
        WavePlayer->Play();
    // The typist darkens the lamp and writes the letter itself; the key's
    // release darkens it for a physical key.
    if (by == TPress::Typist)
        return;
    if (by == TPress::Mouse)
        Keyboard->DarkenLamp();
    emit letterLit(Keyboard->LitLetter());
}

// Letters are numbered 1..26 here, as the keyboard and the kernel number
// them; the historical model presses the letter itself.
int TfrmMain::Encipher(int letter) {
    const char key = static_cast<char>('A' + letter - 1);
    if (Tracing) {
        const TPressPath path =
            Historic ? Historic->PressTraced(key) : Kernel->EncipherTraced(letter);
        TakeCipherPositions();
        emit pressTraced(path, Settings);
        return path.Lamp - 'A' + 1;
    }
    const int lamp = Historic ? Historic->Press(key) - 'A' + 1 : Kernel->Encipher(letter);
    TakeCipherPositions();
    return lamp;
}

void TfrmMain::TakeCipherPositions() {
    if (Historic)
        Settings.TakePositions(Historic->Positions());
    else
        Settings.TakePositions(*Kernel);
}

std::optional<QString> TfrmMain::TypeKey(int place) {
    // A run goes on in the event loop after the window has closed and let
    // its kernel go; its next letter ends it.
    if (!Kernel)
        return std::nullopt;
    Keyboard->ShowKeyDown(place);
    KeyClick(place, TPress::Typist);
    Keyboard->ShowKeyUp(place);
    Keyboard->DarkenLamp();
    return Keyboard->LitLetter();
}

void TfrmMain::AutoType(QString text) {
    Typist->Run(std::move(text));
}

// Rotor changes push at once, plugging only marks the settings as changed:
// the next press, or the flap's closing, pushes them.
void TfrmMain::SyncKernel() {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    if (Settings.Model() == TMachineModel::Divodo) {
        Historic.reset();
        Settings.PushInto(*Kernel);
    } else {
        Historic = std::make_unique<THistoricMachine>(Settings.HistoricKey());
    }
    SettingsChanged = false;
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    // The keys come with the machine under the lid.
    if (Keyboard)
        Guarded([&] { Keyboard->KeyDown(*event); });
}

void TfrmMain::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
    if (Keyboard)
        Guarded([&] { Keyboard->KeyUp(*event); });
}
