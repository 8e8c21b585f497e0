#pragma once
// The one way the windows report a failure to the user. The program installs
// a handler that shows a message box; tests install one that records.

#include <QString>

#include <functional>

using TErrorHandler = std::function<void(const QString& text)>;

// Hands the text to the installed handler (without one, to the Qt log).
void ReportError(const QString& text);

// Installs a handler and returns the one it replaces.
TErrorHandler SetErrorHandler(TErrorHandler handler);
