#pragma once
// Which way each paragraph of the message reads: right to left when the
// first of its letters that has a direction does, as a plain-text editor
// resolves it. The paragraph asked about last is kept with how far it is
// known to go on, and edits move it along: a question near the last one, or
// after a letter typed, looks at a few characters, not back through a line
// of ten million.

#include <QStringView>

class TGapText;

class TParagraphDirections {
  public:
    explicit TParagraphDirections(const TGapText& text) : Text(text) {}

    bool RightToLeft(qsizetype place) const;
    // `removed` characters at `at` gave way to `inserted`.
    void Edited(qsizetype at, qsizetype removed, QStringView inserted);

  private:
    void Find(qsizetype place) const;
    void FindStrong() const;

    const TGapText& Text;
    // The paragraph kept starts at Start and has no line break before End;
    // its first letter with a direction is at Strong (-1: not looked for,
    // End: none before End), which reads right to left or not.
    mutable qsizetype Start = -1;
    mutable qsizetype End = -1;
    mutable qsizetype Strong = -1;
    mutable bool Backwards = false;
};
