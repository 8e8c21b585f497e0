#include "main.h"

#include "AutoTypist.h"
#include "Language.h"
#include "MachineCase.h"
#include "RotorPanel.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QToolTip>

namespace {

// A tip on show keeps the words it was opened with. Asking the control under
// the mouse again, as the platform does when the mouse rests, shows its new
// words in place; with no hint there any more, the tip goes.
void RefreshShownTip() {
    if (!QToolTip::isVisible())
        return;
    const QPoint at = QCursor::pos();
    QWidget* under = QApplication::widgetAt(at);
    if (!under) {
        QToolTip::hideText();
        return;
    }
    QHelpEvent ask(QEvent::ToolTip, under->mapFromGlobal(at), at);
    QApplication::sendEvent(under, &ask);
    if (!ask.isAccepted())
        QToolTip::hideText();
}

} // namespace

void TfrmMain::SetLanguage(int language) {
    FLanguage = language;
    ShowTexts(language);
    const auto text = [language](const char* name) {
        return LanguageText(TTextWindow::Machine, name, language);
    };
    Case->SetFlapHints(text("FlapOpenHint"), text("FlapCloseHint"));
    Typist->SetHaltHint(text("HaltHint"));
    emit languageChanged(language);
    RefreshShownTip();
    repaint();
}

void TfrmMain::ShowTexts(int language) {
    ApplyLanguage(*this, TTextWindow::Machine, language);
    Rotors->NameEdges();
}
