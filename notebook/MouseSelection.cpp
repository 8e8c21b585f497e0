#include "MouseSelection.h"

#include "ScreenLines.h"
#include "TextMoves.h"

#include <QGuiApplication>
#include <QStyleHints>

TMouseSelection::TMouseSelection(const TGapText& text, const TScreenLines& lines,
                                 std::function<qreal(qsizetype)> xOf)
    : Text(text), Lines(lines), XOf(std::move(xOf)) {}

// Soon after a double click and near it; a press elsewhere leaves the next
// one its chance.
bool TMouseSelection::ThirdClick(QPointF point) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    if (!DoubleClicked.isValid() || DoubleClicked.hasExpired(hints->mouseDoubleClickInterval()) ||
        (point - DoubleClickPoint).manhattanLength() >= hints->startDragDistance())
        return false;
    DoubleClicked.invalidate();
    return true;
}

TMouseSelection::TRange TMouseSelection::SelectWord(qsizetype place, QPointF point) {
    DoubleClicked.start();
    DoubleClickPoint = point;
    Unit = TUnit::Word;
    const qsizetype line = Lines.LineOf(place);
    if (Lines.End(line) == Lines.Start(line)) {
        From = To = place;
    } else {
        From = TextMoves::StartOfWord(Text, place);
        To = TextMoves::EndOfWord(Text, From);
    }
    return {From, To};
}

TMouseSelection::TRange TMouseSelection::SelectParagraph(qsizetype place) {
    Unit = TUnit::Paragraph;
    From = TextMoves::StartOfParagraph(Text, place);
    To = TextMoves::NextCharacter(Text, TextMoves::EndOfParagraph(Text, place));
    return {From, To};
}

void TMouseSelection::Inserted(qsizetype at, qsizetype size) {
    for (qsizetype* place : {&From, &To})
        if (*place >= at)
            *place += size;
}

void TMouseSelection::Removed(qsizetype at, qsizetype size) {
    for (qsizetype* place : {&From, &To})
        if (*place > at)
            *place = *place < at + size ? at : *place - size;
}

// By letters the caret goes to the place; within the first unit that unit
// stays selected; beyond it whole paragraphs or words are added.
std::optional<TMouseSelection::TRange> TMouseSelection::Extend(qsizetype anchor, qsizetype place,
                                                               qreal x) const {
    if (Unit == TUnit::Letter || From == To)
        return TRange{anchor, place};
    if (place >= From && place <= To)
        return TRange{From, To};
    if (Unit == TUnit::Word)
        return ExtendByWords(place, x);
    if (place < From)
        return TRange{To, TextMoves::StartOfParagraph(Text, place)};
    return TRange{From, TextMoves::NextCharacter(Text, TextMoves::EndOfParagraph(Text, place))};
}

// The caret on the edge of the word under the pointer that is nearer it; no
// change off a word, over one that wraps, or beside one read right to left.
std::optional<TMouseSelection::TRange> TMouseSelection::ExtendByWords(qsizetype place,
                                                                      qreal x) const {
    const qsizetype start = TextMoves::StartOfWord(Text, place);
    const qsizetype end = TextMoves::EndOfWord(Text, start);
    if (end == start || Lines.LineOf(start) != Lines.LineOf(end))
        return std::nullopt;
    const qreal startX = XOf(start);
    const qreal endX = XOf(end);
    if (x < startX || x > endX)
        return std::nullopt;
    return TRange{place < From ? To : From, x - startX < endX - x ? start : end};
}
