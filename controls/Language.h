#pragma once
// The texts of both interface languages: one table for the three windows.
// Each window applies the rows of its own controls, which it finds by name.

#include <QString>

class QWidget;

enum class TTextWindow { Machine, Notebook, Codebook };

// The text of that window's row for the target, in the language: 1 German,
// any other value Finnish. A Field row's target is the name of the text field
// the window keeps.
QString LanguageText(TTextWindow which, const char* target, int language);

// Sets the hints and captions of the rows of `which` in `window`. Field rows
// are the window's own business.
void ApplyLanguage(QWidget& window, TTextWindow which, int language);
