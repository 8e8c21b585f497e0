#pragma once
// The interface languages: 0 Finnish, 1 German, 2 English; any other number
// shows Finnish. The windows' texts are English in the source and go through
// Qt's translators; each window sets its own texts again when the language
// changes (QEvent::LanguageChange), from a table of its controls.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

class QWidget;

// The language the notebook's stamp switches to next: Finnish, German,
// English and Finnish again.
int NextLanguage(int language);

// The language of a command line's code "fi", "de" or "en".
std::optional<int> LanguageNamed(QStringView code);

// Installs that language's translator on the application, unless it is the
// one installed. Every window has set its texts again when this returns.
void InstallLanguage(int language);

enum class TTextProperty { Hint, Caption };

// A text of a control: the control's object name, "" for the window itself,
// and the English text, marked for translation in the window's context.
struct TControlText {
    const char* Control;
    TTextProperty Property;
    const char* Text;
};

// Sets the texts of the window's controls, translated in `context`. A hint
// is the control's accessible description too; a caption is a label's text
// or the window's title. A control missing from the window is a fault of
// its set-up and is reported as a warning.
void ShowTexts(QWidget& window, const char* context, std::span<const TControlText> texts);
