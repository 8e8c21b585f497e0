#pragma once
// The texts of both interface languages: one table for the three windows.
// Each window applies the rows of its own controls, which it finds by name.

#include <QString>

#include <span>

class QWidget;

enum class TTextWindow { Machine, Notebook, Codebook };
enum class TTextProperty { Hint, Caption, Field };

struct TLanguageRow {
    TTextWindow Window;
    // The control's object name, "" for the window itself, or for a Field row
    // the name of the text field the window keeps.
    const char* Target;
    TTextProperty Property;
    const char* Finnish;
    const char* German;
};

std::span<const TLanguageRow> LanguageRows();

// The row's text in the language: 1 German, any other value Finnish.
QString LanguageText(const TLanguageRow& row, int language);

// The text of that window's row for the target, in the language. A Field row's
// target is the name of the text field the window keeps.
QString LanguageText(TTextWindow which, const char* target, int language);

// Sets the hints and captions of the rows of `which` in `window`. Field rows
// are the window's own business. A row whose control is missing is a fault of
// the window's set-up and is reported as a warning.
void ApplyLanguage(QWidget& window, TTextWindow which, int language);
