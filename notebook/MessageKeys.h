#pragma once
// Which key does what in the message, as a plain-text editor binds the keys
// on this platform: the clipboard and undo, the caret's moves with or without
// Shift, pages, the edits, and the typed text it takes.

class QKeyEvent;

namespace MessageKeys {

enum class TAction {
    None,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    SelectAll,
    Move,
    Page,
    Backspace,
    NewParagraph,
    LineBreak,
    Delete,
    DeleteWordBack,
    DeleteWordOn,
    Type
};
// Where a move takes the caret.
enum class TMove { Left, Right, WordLeft, WordRight, Up, Down, Home, End, Start, Finish };

struct TKey {
    TAction Action = TAction::None;
    TMove Move = TMove::Left;
    // With Shift: the selection goes along.
    bool Select = false;
    // A page down (1) or up (-1).
    int Direction = 0;
};

TKey Read(const QKeyEvent* event);
// Whether the editor takes the key before any shortcut of the window.
bool TakenFirst(const QKeyEvent* event);

} // namespace MessageKeys
