#pragma once
// The steps undo takes back and redo makes again, joined as a plain-text
// editor joins them: letters typed one after another are one step, so are
// removals with Backspace or Delete of neighbouring characters written
// together; a paste, a cut, a line break or a typed letter that replaces a
// selection is a step of its own (letters typed right after it join it).
// A paragraph's format set anew changes no letter but is an edit too: a
// step of its own before a line break typed in an empty paragraph, and the
// first edit of text pasted at the start.

#include <QString>

#include <optional>
#include <vector>

class TEditHistory {
  public:
    // One change to make to the text: `removed` characters at `At` give way
    // to `Inserted`, whose first character was written at `Origin`.
    struct TChange {
        qsizetype At;
        qsizetype Removed;
        QString Inserted;
        qsizetype Origin;
    };
    // What undo or redo does: the changes in order, and the caret redo leaves.
    struct TReplay {
        std::vector<TChange> Changes;
        // Where the last change was made, and how much was put back there.
        qsizetype EditAt = -1;
        qsizetype EditSize = 0;
        qsizetype Caret() const { return EditAt + EditSize; }
        // Undo that ends on a paragraph's format: the paragraph at that place.
        std::optional<qsizetype> Restyled;
    };

    void Clear();
    // While disabled nothing is recorded, and what was is forgotten.
    void SetEnabled(bool enabled);
    // The edits between the two are one step.
    void BeginStep();
    void EndStep();
    void Inserted(qsizetype at, QStringView text, qsizetype origin);
    void Removed(qsizetype at, QStringView text, qsizetype origin);
    void Restyled(qsizetype at);

    bool CanUndo() const { return Done > 0; }
    bool CanRedo() const { return Done < static_cast<qsizetype>(Steps.size()); }
    TReplay Undo();
    TReplay Redo();

  private:
    enum class TKind { Insert, Remove, InsertBreak, RemoveBreak, Format };
    struct TEdit {
        TKind Kind;
        qsizetype At;
        QString Text;
        qsizetype Origin;
        bool InStep;
        bool StepEnd = false;
    };
    void Add(TEdit edit);
    static bool Joins(TEdit& last, const TEdit& next);
    static void Replay(const TEdit& edit, bool forward, TReplay& replay);

    std::vector<TEdit> Steps;
    qsizetype Done = 0;
    int Depth = 0;
    bool Enabled = true;
};
