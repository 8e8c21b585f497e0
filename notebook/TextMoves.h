#pragma once
// Where the caret goes in the message's text, as a plain-text editor moves
// it: by a character with its marks (a surrogate pair, a letter and its
// combining marks), by words split at blanks and punctuation, across a line
// break to the next or previous paragraph. Each looks only near the caret.

#include <QtGlobal>

class TGapText;

namespace TextMoves {

qsizetype NextCharacter(const TGapText& text, qsizetype place);
qsizetype PreviousCharacter(const TGapText& text, qsizetype place);
// Backspace takes one code point: a letter's marks one by one.
qsizetype PreviousCodePoint(const TGapText& text, qsizetype place);
qsizetype NextWord(const TGapText& text, qsizetype place);
qsizetype PreviousWord(const TGapText& text, qsizetype place);
// The word a double click selects: its start and end around the place.
qsizetype StartOfWord(const TGapText& text, qsizetype place);
qsizetype EndOfWord(const TGapText& text, qsizetype place);
qsizetype StartOfParagraph(const TGapText& text, qsizetype place);
qsizetype EndOfParagraph(const TGapText& text, qsizetype place);

} // namespace TextMoves
