#pragma once
// The message's characters with a gap at the last place edited: a letter
// typed, removed or replaced there moves no other character, however long
// the text is.

#include <QString>

#include <vector>

class TGapText {
  public:
    qsizetype Size() const { return static_cast<qsizetype>(Buffer.size()) - (GapEnd - GapStart); }
    QChar At(qsizetype index) const { return Buffer[Slot(index)]; }
    QString Mid(qsizetype from, qsizetype size) const;
    // Replaces `size` characters at `from` with the text.
    void Replace(qsizetype from, qsizetype size, QStringView with);
    // The first place of c in [from, to), or -1.
    qsizetype IndexOf(QChar c, qsizetype from, qsizetype to) const;

  private:
    std::size_t Slot(qsizetype index) const {
        return static_cast<std::size_t>(index < GapStart ? index : index + GapEnd - GapStart);
    }
    void MoveGap(qsizetype to);
    void Widen(qsizetype size);

    std::vector<QChar> Buffer;
    qsizetype GapStart = 0, GapEnd = 0;
};
