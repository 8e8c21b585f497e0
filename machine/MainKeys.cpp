// The press: a key at a keyboard place becomes a lit lamp. The keyboard
// (Keyboard.cpp) tells who pressed which key and shows keys and lamps; the
// kernel steps and enciphers.

#include "main.h"

#include "AutoTypist.h"
#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "Keyboard.h"
#include "RotorPanel.h"
#include "WavePlay.h"

#include <QKeyEvent>

#include <utility>

void TfrmMain::KeyClick(int place, TPress by) {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    if (SettingsChanged)
        SyncKernel();
    const int lamp = Kernel->Encipher(Keyboard->LetterNumber(place));
    Settings.TakePositions(*Kernel);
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

std::optional<QString> TfrmMain::TypeKey(int place) {
    if (!Kernel)
        return std::nullopt; // the window has closed and let its kernel go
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
    Settings.PushInto(*Kernel);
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
