/*
 * Answers a screen reader's questions about the message and passes its edits on to the view. It
 * keeps no copy of the text: characters, caret and selection are read from the view at each call.
 * Bounds finds the piece around a place, and the text at, before and after an offset is worked out
 * from it. The calls that return text for offsets clamp them to the message; those that select,
 * scroll or edit hand them to the view as given.
 */
#include "MessageAccessible.h"

#include "MessageView.h"
#include "TextMoves.h"

#include <QTextBoundaryFinder>

#include <algorithm>

TMessageAccessible::TMessageAccessible(TMessageView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

TMessageView* TMessageAccessible::View() const {
    // The cast holds because the constructor accepts nothing but a TMessageView.
    return static_cast<TMessageView*>(widget());
}

// The caller gets an untyped pointer, so each interface must first be cast to its own base class:
// the bases lie at different addresses within the object.
void* TMessageAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TMessageAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return View()->Text();
    return QAccessibleWidget::text(type);
}

QAccessible::State TMessageAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Both flags come from the same question to the view, so they cannot contradict each other,
    // and a switch to read-only shows at the next call.
    state.editable = !View()->IsReadOnly();
    state.readOnly = View()->IsReadOnly();
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TMessageAccessible::text(int startOffset, int endOffset) const {
    const qsizetype size = View()->Chars().Size();
    // The offsets may come in either order and beyond the text: in a message of 8 characters, 12
    // and 4 give the range from 4 to 8.
    const qsizetype from = std::clamp<qsizetype>(std::min(startOffset, endOffset), 0, size);
    const qsizetype to = std::clamp<qsizetype>(std::max(startOffset, endOffset), 0, size);
    return View()->Chars().Mid(from, to - from);
}

int TMessageAccessible::characterCount() const {
    return static_cast<int>(View()->Chars().Size());
}

int TMessageAccessible::cursorPosition() const {
    return static_cast<int>(View()->Caret());
}

void TMessageAccessible::setCursorPosition(int position) {
    View()->Select(position, position);
}

int TMessageAccessible::selectionCount() const {
    return View()->HasSelection() ? 1 : 0;
}

void TMessageAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // An unknown index leaves the empty range 0 to 0 set above, so the caller never reads unset
    // numbers.
    if (selectionIndex != 0 || !View()->HasSelection())
        return;
    *startOffset = static_cast<int>(std::min(View()->Caret(), View()->Anchor()));
    *endOffset = static_cast<int>(std::max(View()->Caret(), View()->Anchor()));
}

void TMessageAccessible::addSelection(int startOffset, int endOffset) {
    // selectionCount reports one selection at most, so adding one sets that one instead of keeping
    // a second.
    View()->Select(startOffset, endOffset);
}

void TMessageAccessible::removeSelection(int selectionIndex) {
    // Selecting from the caret to itself drops the selection and leaves the caret where it is.
    if (selectionIndex == 0)
        View()->Select(View()->Caret(), View()->Caret());
}

void TMessageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        View()->Select(startOffset, endOffset);
}

std::pair<qsizetype, qsizetype>
TMessageAccessible::Bounds(qsizetype place, QAccessible::TextBoundaryType boundary) const {
    const TGapText& chars = View()->Chars();
    switch (boundary) {
    case QAccessible::CharBoundary:
        return {place, TextMoves::NextCharacter(chars, place)};
    case QAccessible::WordBoundary: {
        const qsizetype start = TextMoves::StartOfWord(chars, place);
        return {start, TextMoves::EndOfWord(chars, start)};
    }
    case QAccessible::LineBoundary:
        return {View()->LineStartOf(place), View()->LineEndOf(place)};
    case QAccessible::SentenceBoundary: {
        const qsizetype start = TextMoves::StartOfParagraph(chars, place);
        const qsizetype end = TextMoves::EndOfParagraph(chars, place);
        // The finder sees the paragraph alone, so its positions count from the paragraph's start:
        // in a paragraph that starts at 100, place 112 is its 12, and a boundary at 8 means 108 in
        // the message.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, chars.Mid(start, end - start));
        finder.setPosition(place - start);
        qsizetype from = place - start;
        // Stepping back from a place that already starts a sentence would give the sentence
        // before. Where the step is made, it also moves the finder, so the next boundary asked for
        // below is the end of this same sentence.
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            from = finder.toPreviousBoundary();
        const qsizetype to = finder.toNextBoundary();
        // The finder answers -1 when it has no boundary that way; the paragraph's own start or end
        // stands in.
        return {from >= 0 ? start + from : start, to >= 0 ? start + to : end};
    }
    case QAccessible::ParagraphBoundary:
        return {TextMoves::StartOfParagraph(chars, place), TextMoves::EndOfParagraph(chars, place)};
    case QAccessible::NoBoundary:
        break;
    }
    // Without a boundary kind the piece is the whole message.
    return {0, chars.Size()};
}

QString TMessageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const qsizetype place = std::clamp<qsizetype>(offset, 0, View()->Chars().Size());
    const auto [start, end] = Bounds(place, boundaryType);
    *startOffset = static_cast<int>(start);
    *endOffset = static_cast<int>(end);
    return text(*startOffset, *endOffset);
}

QString TMessageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    const auto [start, end] =
        Bounds(std::clamp<qsizetype>(offset, 0, View()->Chars().Size()), boundaryType);
    Q_UNUSED(end);
    // Nothing stands before a piece that starts the message; offsets of -1 with an empty text say
    // so.
    if (start == 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The place right before this piece lies in the one wanted: by character, offset 7 starts its
    // piece at 7 and asks for the one at 6.
    return textAtOffset(static_cast<int>(start - 1), boundaryType, startOffset, endOffset);
}

QString TMessageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const qsizetype size = View()->Chars().Size();
    const auto [start, end] = Bounds(std::clamp<qsizetype>(offset, 0, size), boundaryType);
    Q_UNUSED(start);
    if (end >= size) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(static_cast<int>(end + 1), boundaryType, startOffset, endOffset);
}

QRect TMessageAccessible::characterRect(int offset) const {
    const QRect caret = View()->CaretRect(offset);
    const QRect next = View()->CaretRect(offset + 1);
    // The width is the way to the next caret place: left edges at 10 and 18 make 8. Where the next
    // place is on another line there is no such distance, and 1 keeps the rectangle from being
    // empty.
    const int width = next.top() == caret.top() ? std::max(1, next.left() - caret.left()) : 1;
    const QPoint topLeft = View()->viewport()->mapToGlobal(caret.topLeft());
    return {topLeft, QSize(width, caret.height())};
}

int TMessageAccessible::offsetAtPoint(const QPoint& point) const {
    // The point comes in screen coordinates, while the view looks places up in those of its
    // viewport.
    return static_cast<int>(View()->PlaceAt(View()->viewport()->mapFromGlobal(point)));
}

void TMessageAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The start is shown last, so that it is the end that may scroll out again when both do not
    // fit.
    View()->ShowPlace(endIndex);
    View()->ShowPlace(startIndex);
}

QString TMessageAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

void TMessageAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting is replacing with nothing, as inserting is replacing an empty range, so all three
    // edits take the same way through the view.
    View()->ReplaceText(startOffset, endOffset, QString());
}

void TMessageAccessible::insertText(int offset, const QString& text) {
    View()->ReplaceText(offset, offset, text);
}

void TMessageAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    View()->ReplaceText(startOffset, endOffset, text);
}
