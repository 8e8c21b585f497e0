// The press: a key at a keyboard place becomes a lit lamp. The keyboard
// (Keyboard.cpp) tells who pressed which key and shows keys and lamps; the
// kernel steps and enciphers.

#include "main.h"

#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "Keyboard.h"
#include "Panel.h"
#include "WavePlay.h"

#include <QKeyEvent>

void TfrmMain::BuildMachine() {
    pnlRotatorClosed->move(pnlRotatorClosed->x(), 0);
    pnlLampboard->resize(pnlLampboard->width(), 100);
    pnlLampboard->move(pnlLampboard->x(), pnlRotatorClosed->y() + pnlRotatorClosed->height());
    Keyboard = new TKeyboard(pnlKeyBoard, pnlLampboard);
    ConnectGuarded(Keyboard, &TKeyboard::pressed, this,
                   [this](int place, TPress by) { KeyClick(place, by); });
    ConnectGuarded(Keyboard, &TKeyboard::held, this,
                   [this](bool holding) { EnableKeyboard(!holding); });
    BuildPlugboard();
}

int TfrmMain::KeyboardIndexOf(const QString& text) {
    return TKeyboard::PlaceOf(text);
}

void TfrmMain::KeyClick(int place, TPress by) {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    if (SettingsChanged)
        SyncKernel();
    const int lamp = Kernel->Encipher(Keyboard->LetterNumber(place));
    ShowKernelPositions();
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

QString TfrmMain::TypeKey(int place) {
    Keyboard->ShowKeyDown(place);
    KeyClick(place, TPress::Typist);
    Keyboard->ShowKeyUp(place);
    Keyboard->DarkenLamp();
    return Keyboard->LitLetter();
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
