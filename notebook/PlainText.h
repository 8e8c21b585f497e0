#pragma once
// The message's text as it comes in and goes out, as a plain-text editor
// takes and hands out its text: paragraph breaks of every kind in, no-break
// spaces and breaks within a paragraph out as their plain forms.

#include <QString>

namespace PlainText {

// Paragraph breaks of every kind become the text's own; a line break within
// a paragraph stays one.
QString AsLines(QString text);
// No-break spaces as spaces, a break within a paragraph as a line break.
QChar AsPlain(QChar c);
QString AsPlain(QString text);

} // namespace PlainText
