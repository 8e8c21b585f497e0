/*
 * Turns a key event into the editor's action. Read asks Command, then Move, then Edit, and the
 * first answer other than None wins, so typing is considered only when no shortcut, movement or
 * editing key fits. Keys are compared with Qt's standard sequences, which differ between
 * platforms, so few keys are named here. TakenFirst gives a yes or no from the same tests, without
 * telling the action.
 */
#include "MessageKeys.h"

#include <QKeyEvent>

namespace MessageKeys {

namespace {

// Typed text the editor takes: printable, a format character or a tab, not
// a shortcut with Ctrl.
bool Typed(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    // Format characters, such as a zero-width joiner, pass before the modifiers are looked at, so
    // one typed with Ctrl and Shift is still text.
    if (c.category() == QChar::Other_Format)
        return true;
    const auto mods = event->modifiers();
    // The modifiers are compared whole, not bit by bit: Ctrl with Alt passes, which is how AltGr
    // arrives on Windows, and its letters must stay typeable.
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // A character beyond 16 bits comes as two surrogates, and neither half is printable alone, so
    // the pair is checked together. A tab is a control character and needs its own test.
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) || c == u'\t';
}

TAction Command(const QKeyEvent* event) {
    static const std::pair<QKeySequence::StandardKey, TAction> Commands[] = {
        {QKeySequence::Copy, TAction::Copy},   {QKeySequence::Cut, TAction::Cut},
        {QKeySequence::Paste, TAction::Paste}, {QKeySequence::Undo, TAction::Undo},
        {QKeySequence::Redo, TAction::Redo},   {QKeySequence::SelectAll, TAction::SelectAll},
    };
    for (const auto& [sequence, action] : Commands)
        if (event->matches(sequence))
            return action;
    return TAction::None;
}

TKey Move(const QKeyEvent* event) {
    struct TKeyMove {
        QKeySequence::StandardKey Move, Select;
        TMove Where;
    };
    static const TKeyMove Moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, TMove::Right},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, TMove::Left},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, TMove::WordRight},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, TMove::WordLeft},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, TMove::Down},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, TMove::Up},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, TMove::Home},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, TMove::End},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, TMove::Start},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, TMove::Finish},
    };
    for (const TKeyMove& move : Moves) {
        // The selecting sequence is tried along with the plain one, and its result tells whether
        // the move extends the selection.
        const bool select = event->matches(move.Select);
        if (select || event->matches(move.Move))
            return {TAction::Move, move.Where, select};
    }
    // Pages carry a direction besides the action: 1 for the next page, -1 for the previous one.
    for (const int direction : {1, -1}) {
        const bool select = event->matches(direction > 0 ? QKeySequence::SelectNextPage
                                                         : QKeySequence::SelectPreviousPage);
        if (select || event->matches(direction > 0 ? QKeySequence::MoveToNextPage
                                                   : QKeySequence::MoveToPreviousPage))
            return {TAction::Page, TMove::Left, select, direction};
    }
    // The empty answer has to hold TAction::None, since Read takes anything else for a movement
    // and never gets to Edit.
    return {};
}

// Backspace with Shift too; Shift+Return breaks the line within its
// paragraph.
TAction Edit(const QKeyEvent* event) {
    // Modifiers other than Shift fail this test, so Backspace with Ctrl goes on to the table,
    // where it can match the deletion of a word.
    const bool plainBackspace =
        event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier);
    if (plainBackspace || event->matches(QKeySequence::Backspace))
        return TAction::Backspace;
    static const std::pair<QKeySequence::StandardKey, TAction> Edits[] = {
        {QKeySequence::InsertParagraphSeparator, TAction::NewParagraph},
        {QKeySequence::InsertLineSeparator, TAction::LineBreak},
        {QKeySequence::Delete, TAction::Delete},
        {QKeySequence::DeleteStartOfWord, TAction::DeleteWordBack},
        {QKeySequence::DeleteEndOfWord, TAction::DeleteWordOn},
    };
    for (const auto& [sequence, action] : Edits)
        if (event->matches(sequence))
            return action;
    // Typing comes last, so a key that also carries text keeps its editing meaning.
    return Typed(event) ? TAction::Type : TAction::None;
}

} // namespace

TKey Read(const QKeyEvent* event) {
    if (const TAction command = Command(event); command != TAction::None)
        return {command};
    if (const TKey move = Move(event); move.Action != TAction::None)
        return move;
    return {Edit(event)};
}

bool TakenFirst(const QKeyEvent* event) {
    // Backspace and Delete count with whichever modifiers are held. Movements are not asked about:
    // an arrow key without text gives false here, though Read has an action for it.
    return Command(event) != TAction::None || Typed(event) || event->key() == Qt::Key_Backspace ||
           event->key() == Qt::Key_Delete;
}

} // namespace MessageKeys
