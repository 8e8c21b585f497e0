/*
 * Computes caret places from a text and a place in it, keeping no state between calls. Character
 * moves hand at most 64 characters beside the place to Qt's grapheme finder, while word and
 * paragraph moves walk the text one character at a time. Walks within a word or paragraph stop at
 * a line break, which itself counts as a blank.
 */
#include "TextMoves.h"

#include "GapText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Characters looked at around the caret for a character's marks.
constexpr qsizetype Reach = 64;

// The size is tested first, so the text's end is never read; the forward walks rely on this before
// they classify a character.
bool AtBreak(const TGapText& text, qsizetype place) {
    return place == text.Size() || text.At(place) == u'\n';
}

bool Blank(const TGapText& text, qsizetype place) {
    return text.At(place).isSpace();
}

bool Separator(const TGapText& text, qsizetype place) {
    // An underscore is not listed, so "a_b" is one word, while the apostrophe splits "don't" in
    // three.
    static const QString separators = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return separators.contains(text.At(place));
}

bool InWord(const TGapText& text, qsizetype place) {
    return !Blank(text, place) && !Separator(text, place);
}

} // namespace

namespace TextMoves {

qsizetype NextCharacter(const TGapText& text, qsizetype place) {
    if (place >= text.Size())
        return text.Size();
    const qsizetype end = std::min(text.Size(), place + Reach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.Mid(place, end - place));
    finder.setPosition(0);
    const qsizetype next = finder.toNextBoundary();
    // A cluster longer than the window is crossed in pieces.
    return next > 0 ? place + next : end;
}

qsizetype PreviousCharacter(const TGapText& text, qsizetype place) {
    if (place <= 0)
        return 0;
    const qsizetype start = std::max<qsizetype>(0, place - Reach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.Mid(start, place - start));
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous >= 0 ? start + previous : start;
}

qsizetype PreviousCodePoint(const TGapText& text, qsizetype place) {
    if (place <= 0)
        return 0;
    // Only a full surrogate pair counts as two; a lone half is taken by itself.
    if (place >= 2 && text.At(place - 1).isLowSurrogate() && text.At(place - 2).isHighSurrogate())
        return place - 2;
    return place - 1;
}

// Over the word or the run of punctuation, then over the blanks after it.
qsizetype NextWord(const TGapText& text, qsizetype place) {
    if (place >= text.Size())
        return text.Size();
    if (text.At(place) == u'\n')
        return place + 1;
    // In "ab, cd", place 0 leads to 2, and 2 leads past the comma and the blank to 4.
    if (Separator(text, place)) {
        ++place;
        while (!AtBreak(text, place) && Separator(text, place))
            ++place;
    } else {
        while (!AtBreak(text, place) && InWord(text, place))
            ++place;
    }
    while (!AtBreak(text, place) && Blank(text, place))
        ++place;
    return place;
}

qsizetype PreviousWord(const TGapText& text, qsizetype place) {
    if (place <= 0)
        return 0;
    if (text.At(place - 1) == u'\n')
        return place - 1;
    // Blanks are skipped before the run here, the reverse of NextWord: in "ab, cd", 6 leads to 4,
    // and 4 to 2.
    auto inside = [&text](qsizetype p) { return p > 0 && text.At(p - 1) != u'\n'; };
    while (inside(place) && Blank(text, place - 1))
        --place;
    if (inside(place) && Separator(text, place - 1)) {
        --place;
        while (inside(place) && Separator(text, place - 1))
            --place;
    } else {
        while (inside(place) && InWord(text, place - 1))
            --place;
    }
    return place;
}

// As the editor does it: one step past the place, then back to a word start;
// at a paragraph's end behind a blank or punctuation, nowhere.
qsizetype StartOfWord(const TGapText& text, qsizetype place) {
    if (place == 0 || text.At(place - 1) == u'\n')
        return place;
    if (AtBreak(text, place))
        return Blank(text, place - 1) || Separator(text, place - 1) ? place
                                                                    : PreviousWord(text, place);
    // The extra step makes the character at the place count: at a word's first letter the answer
    // is that letter, not the word before.
    return PreviousWord(text, place + 1);
}

qsizetype EndOfWord(const TGapText& text, qsizetype place) {
    if (AtBreak(text, place))
        return place;
    // Blanks after the run are left out, unlike in NextWord; on a blank the place itself comes
    // back.
    if (Separator(text, place)) {
        ++place;
        while (!AtBreak(text, place) && Separator(text, place))
            ++place;
        return place;
    }
    while (!AtBreak(text, place) && InWord(text, place))
        ++place;
    return place;
}

qsizetype StartOfParagraph(const TGapText& text, qsizetype place) {
    // In an empty paragraph this and EndOfParagraph both return the place unchanged.
    while (place > 0 && text.At(place - 1) != u'\n')
        --place;
    return place;
}

qsizetype EndOfParagraph(const TGapText& text, qsizetype place) {
    while (!AtBreak(text, place))
        ++place;
    return place;
}

} // namespace TextMoves
