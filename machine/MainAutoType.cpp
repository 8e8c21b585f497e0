// Automatic typing: the typist of AutoTypist.cpp runs the text and presses
// the keys here, as a user would, through KeyClick.

#include "main.h"

#include "AutoTypist.h"
#include "EnigmaBtn.h"
#include "Panel.h"

#include <optional>

void TfrmMain::createAutoTypist() {
    const auto press = [this](int place) -> std::optional<QString> {
        if (!Kernel)
            return std::nullopt; // the window has closed and let its kernel go
        TEnigmaBtn* key = Keys.at(place).Button;
        key->Press();
        key->repaint();
        KeyClick(key, TPress::Typist);
        key->Release();
        key->repaint();
        const TKeyRecord& lamp = Lamps.at(LitLamp);
        lamp.Button->Release();
        lamp.Button->repaint();
        return lamp.Letter;
    };
    Typist = new TAutoTypist(pnlRotatorClosed, KeyboardOrder, press,
                             [this](bool enable) { EnableKeyboard(enable); });
    connect(Typist, &TAutoTypist::started, this, &TfrmMain::typingStarted);
    connect(Typist, &TAutoTypist::letterTyped, this, &TfrmMain::letterTyped);
    connect(Typist, &TAutoTypist::ended, this, &TfrmMain::typingEnded);
}

void TfrmMain::AutoType(const QString& text) {
    Typist->Run(text);
}
