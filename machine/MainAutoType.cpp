// Automatic typing: the typist of AutoTypist.cpp runs the text and presses
// the keys here, as a user would, through KeyClick.

#include "main.h"

#include "AutoTypist.h"
#include "EnigmaKernel.h"

#include <optional>

void TfrmMain::createAutoTypist() {
    const auto press = [this](int place) -> std::optional<QString> {
        if (!Kernel)
            return std::nullopt; // the window has closed and let its kernel go
        return TypeKey(place);
    };
    Typist = new TAutoTypist(pnlRotatorClosed, QString::fromStdString(TEnigmaKernel::GetKeyboard()),
                             press, [this](bool enable) { EnableKeyboard(enable); });
    connect(Typist, &TAutoTypist::started, this, &TfrmMain::typingStarted);
    connect(Typist, &TAutoTypist::letterTyped, this, &TfrmMain::letterTyped);
    connect(Typist, &TAutoTypist::ended, this, &TfrmMain::typingEnded);
}

void TfrmMain::AutoType(const QString& text) {
    Typist->Run(text);
}
