/*
 * Puts the machine window's words in the chosen language and changes them while it runs.
 * SetLanguage stores the number, installs the language and tells the listeners; a LanguageChange
 * event makes the window write its texts again, from the table and then from the few calls for
 * texts that depend on state. A tip already on the screen is refreshed separately, since it holds
 * a copy of its words.
 */
#include "main.h"

#include "AutoTypist.h"
#include "Image.h"
#include "MachineCase.h"
#include "RotorPanel.h"
#include "Translation.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>

namespace {

using enum TTextProperty;

// Shared by the rows of all four rotor edges. QT_TRANSLATE_NOOP only marks the literal for the
// translation tools and yields it unchanged, so the table holds source texts that stay valid
// through every change of language.
const char* const EdgeHint = QT_TRANSLATE_NOOP("TfrmMain", "Left click: +1,  right click: -1");

// One row for each control and property: lblRotator has two, a caption and a hint. The context in
// each row must equal the one ShowTexts passes along, or the lookup finds no translation.
const TControlText Texts[] = {
    {"pnlRotatorOpen", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Rotor chamber")},
    {"imgLockBoltClose", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Close the rotor chamber")},
    {"imgLockBoltOpen", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Open the rotor chamber")},
    {"lblRotator", Caption, QT_TRANSLATE_NOOP("TfrmMain", "No.:")},
    {"lblRotator", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Rotors")},
    {"lblSlow", Caption, QT_TRANSLATE_NOOP("TfrmMain", "Slow")},
    {"lblMiddle", Caption, QT_TRANSLATE_NOOP("TfrmMain", "Middle")},
    {"lblFast", Caption, QT_TRANSLATE_NOOP("TfrmMain", "Fast")},
    {"lblCode", Caption, QT_TRANSLATE_NOOP("TfrmMain", "Code")},
    {"lblZahlenRing", Caption, QT_TRANSLATE_NOOP("TfrmMain", "R:")},
    {"lblZahlenRing", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Ring setting against the wiring")},
    {"lblNotch", Caption, QT_TRANSLATE_NOOP("TfrmMain", "N:")},
    {"imgRotatorSlow", Hint, EdgeHint},
    {"imgRotatorMiddle", Hint, EdgeHint},
    {"imgRotatorFast", Hint, EdgeHint},
    {"imgSlowPosition", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Position of the slow rotor")},
    {"imgMiddlePosition", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Position of the middle rotor")},
    {"imgFastPosition", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Position of the fast rotor")},
    {"imgRotatorSlowSign", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Slow rotor")},
    {"imgRotatorMiddleSign", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Middle rotor")},
    {"imgRotatorFastSign", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Fast rotor")},
    {"imgRotatorGreek", Hint, EdgeHint},
    {"imgGreekPosition", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Position of the fourth rotor")},
    {"imgRotatorGreekSign", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Fourth rotor")},
    {"imgReflector", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Reflector")},
    {"cbMachine", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Machine model")},
    {"cbReflector", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Reflector")},
    {"cbRotatorGreek", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Fourth rotor: Beta or Gamma")},
    {"cbZRgreek", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Ring setting of the fourth rotor")},
    {"lblTurnoverSlow", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Turnover of the slow rotor")},
    {"lblTurnoverMiddle", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Turnover of the middle rotor")},
    {"lblTurnoverFast", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Turnover of the fast rotor")},
    {"pnlKeyBoard", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Keyboard")},
    {"pnlLampboard", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Lampboard")},
    {"pnlPlugboard", Hint, QT_TRANSLATE_NOOP("TfrmMain", "Plugboard")},
    {"imgPath", Hint, QT_TRANSLATE_NOOP("TfrmMain", "The current's path through the machine")},
};

// A tip on show keeps the words it was opened with. Asking the control under
// the mouse again, as the platform does when the mouse rests, shows its new
// words in place; with no hint there any more, the tip goes.
void RefreshShownTip() {
    if (!QToolTip::isVisible())
        return;
    const QPoint at = QCursor::pos();
    QWidget* under = QApplication::widgetAt(at);
    // Null when the mouse is over no widget of this program; nothing can then supply new words.
    if (!under) {
        QToolTip::hideText();
        return;
    }
    // The event wants the position twice, first in the widget's own coordinates, then on the
    // screen.
    QHelpEvent ask(QEvent::ToolTip, under->mapFromGlobal(at), at);
    // Sent, not posted: the handler has finished on return, so the event may live on the stack and
    // its accepted flag can be read next.
    QApplication::sendEvent(under, &ask);
    // A widget with an empty hint ignores the event, and Qt then offers it to the parents up to
    // the window. It stays unaccepted only if none of them has a hint.
    if (!ask.isAccepted())
        QToolTip::hideText();
}

} // namespace

void TfrmMain::SetLanguage(int language) {
    FLanguage = language;
    InstallLanguage(language);
    emit languageChanged(language);
    RefreshShownTip();
    update();
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
    QWidget::changeEvent(event);
}

// Under a closed lid the machine has no parts yet, and no texts.
void TfrmMain::ShowTexts() {
    // Rotors stands for all the parts here: Case's lath, which SetFlapHints writes to, is also
    // null until the machine is built.
    if (!Rotors)
        return;
    ::ShowTexts(*this, "TfrmMain", Texts);
    // The lath's hint depends on the flap, so the case gets both wordings and picks one each time
    // the flap moves.
    Case->SetFlapHints(tr("Open the flap"), tr("Close the flap"));
    Typist->SetHaltHint(tr("Halt the process!"));
    // The lid shows no hint; a screen reader still names it.
    Case->imgDeck->setAccessibleName(tr("Open the lid"));
    Rotors->NameEdges();
    Rotors->ShowNotchRowHint();
}
