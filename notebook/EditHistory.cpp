/*
 * Records text edits and turns them into changes that undo or redo them. Inserted, Removed and
 * Restyled cut what happened into edits for Add, which joins each to the last one or appends it.
 * Done divides the list: edits below it are made and can be undone, those from it on can be
 * redone. Undo and Redo only move Done and return the changes; applying them to the text is left
 * to the caller.
 */
#include "EditHistory.h"

void TEditHistory::Clear() {
    Steps.clear();
    Done = 0;
}

void TEditHistory::SetEnabled(bool enabled) {
    Enabled = enabled;
    Clear();
}

void TEditHistory::BeginStep() {
    ++Depth;
}

void TEditHistory::EndStep() {
    // Steps may nest, and only the outermost end closes one. The mark keeps a step that follows at
    // once from running into this one.
    if (--Depth == 0 && Done > 0 && Steps[Done - 1].InStep)
        Steps[Done - 1].StepEnd = true;
}

// Line breaks are edits of their own kind: they join nothing.
void TEditHistory::Inserted(qsizetype at, QStringView text, qsizetype origin) {
    qsizetype from = 0;
    // The round at i == size stands for a closing break and flushes the last piece: "ab\ncd" at 10
    // gives "ab" at 10, a break at 12 and "cd" at 13.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        if (i > from)
            Add({TKind::Insert, at + from, text.sliced(from, i - from).toString(), origin + from,
                 Depth > 0});
        if (i < text.size())
            Add({TKind::InsertBreak, at + i, QStringLiteral("\n"), origin + i, Depth > 0});
        from = i + 1;
    }
}

// Each piece is removed in turn at the same place.
void TEditHistory::Removed(qsizetype at, QStringView text, qsizetype origin) {
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        if (i > from)
            Add({TKind::Remove, at, text.sliced(from, i - from).toString(), origin + from,
                 Depth > 0});
        if (i < text.size())
            Add({TKind::RemoveBreak, at, QStringLiteral("\n"), origin + i, Depth > 0});
        from = i + 1;
    }
}

void TEditHistory::Restyled(qsizetype at) {
    Add({TKind::Format, at, QString(), 0, Depth > 0});
}

void TEditHistory::Add(TEdit edit) {
    if (!Enabled)
        return;
    // A new edit drops what could be redone, so the last edit made is also the last in the list.
    Steps.resize(static_cast<std::size_t>(Done));
    if (Done > 0) {
        TEdit& last = Steps.back();
        // Edits join within one open step or when both are outside steps; a typed insertion may
        // also go on from a step's insertion, even a closed one.
        const bool mayJoin = (last.InStep && edit.InStep && !last.StepEnd) ||
                             (!last.InStep && !edit.InStep) ||
                             (edit.Kind == TKind::Insert && last.Kind == TKind::Insert &&
                              last.InStep && !edit.InStep);
        if (mayJoin && Joins(last, edit))
            return;
    }
    Steps.push_back(std::move(edit));
    ++Done;
}

// Insertions join when the next goes on where the last ended, removals when
// the next is made with Delete at the same place or with Backspace right
// before; in both only when the characters were written one after another.
bool TEditHistory::Joins(TEdit& last, const TEdit& next) {
    if (last.Kind != next.Kind || last.Kind == TKind::Format)
        return false;
    const qsizetype size = last.Text.size();
    if (last.Kind == TKind::Insert && last.At + size == next.At &&
        last.Origin + size == next.Origin) {
        last.Text += next.Text;
        return true;
    }
    if (last.Kind != TKind::Remove)
        return false;
    if (last.At == next.At && last.Origin + size == next.Origin) {
        last.Text += next.Text;
        return true;
    }
    // Backspace: "c" removed at 6, then "b" at 5, become "bc" at 5. Place and origin move along so
    // that the next removal can be compared.
    if (next.At + next.Text.size() == last.At && next.Origin + next.Text.size() == last.Origin) {
        last.Text = next.Text + last.Text;
        last.At = next.At;
        last.Origin = next.Origin;
        return true;
    }
    return false;
}

// The caret ends behind what was put back last, or where something went.
void TEditHistory::Replay(const TEdit& edit, bool forward, TReplay& replay) {
    replay.Restyled.reset();
    if (edit.Kind == TKind::Format) {
        if (!forward)
            replay.Restyled = edit.At;
        return;
    }
    const bool inserts = (edit.Kind == TKind::Insert || edit.Kind == TKind::InsertBreak) == forward;
    const qsizetype size = edit.Text.size();
    if (inserts) {
        replay.Changes.push_back({edit.At, 0, edit.Text, edit.Origin});
        // Undoing a removal of "ab\ncd" at 10 puts three pieces back at 10, so their sizes add up
        // and the caret ends at 15.
        if (replay.EditAt != edit.At)
            replay.EditSize = 0;
        replay.EditSize += size;
    } else {
        replay.Changes.push_back({edit.At, size, QString(), 0});
        replay.EditSize = 0;
    }
    replay.EditAt = edit.At;
}

TEditHistory::TReplay TEditHistory::Undo() {
    TReplay replay;
    while (Done > 0) {
        const TEdit& edit = Steps[--Done];
        Replay(edit, false, replay);
        // Going backwards, a step ends where the edit before is outside any step or closes another
        // one.
        if (!edit.InStep || Done == 0 || !Steps[Done - 1].InStep || Steps[Done - 1].StepEnd)
            break;
    }
    return replay;
}

TEditHistory::TReplay TEditHistory::Redo() {
    TReplay replay;
    while (CanRedo()) {
        const TEdit& edit = Steps[Done++];
        Replay(edit, true, replay);
        if (!edit.InStep || edit.StepEnd)
            break;
    }
    return replay;
}
