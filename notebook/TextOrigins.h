#pragma once
// Where each character of the message was first written, counted over every
// character ever added: letters typed one after another are written one after
// another, text set or pasted at once is one run. Undo joins removals of
// neighbouring characters into one step only when they were written together.

#include <QtGlobal>

#include <vector>

class TTextOrigins {
  public:
    // A text of `size` characters written at once.
    void Reset(qsizetype size);
    // Characters added at `at`, written now; the origin of the first.
    qsizetype Insert(qsizetype at, qsizetype size);
    // Characters put back at `at` with the origin they had.
    void Restore(qsizetype at, qsizetype size, qsizetype origin);
    void Remove(qsizetype at, qsizetype size);
    qsizetype OriginOf(qsizetype place) const;

  private:
    struct TRun {
        qsizetype Size;
        qsizetype Origin;
    };
    // The run holding `place` split so that one starts there.
    std::size_t SplitAt(qsizetype place);
    void JoinAround(std::size_t run);
    // The run holding `place`, or the end; it becomes the run found last.
    std::size_t Locate(qsizetype place) const;
    void Retreat(std::size_t run) const;

    std::vector<TRun> Runs;
    qsizetype Written = 0;
    // The run found last and where it starts in the text.
    mutable std::size_t Finger = 0;
    mutable qsizetype FingerStart = 0;
};
