/*
 * Stores text in one buffer with unused slots from GapStart up to GapEnd. Replace moves the gap to
 * the place, lets it swallow the removed characters and writes the new ones at its front; reads
 * step over it through Slot.
 */
#include "GapText.h"

#include <algorithm>
#include <cstring>

QString TGapText::Mid(qsizetype from, qsizetype size) const {
    QString text(size, Qt::Uninitialized);
    // Counts the characters wanted from before the gap: with GapStart 10, Mid(8, 5) takes 2 there
    // and 3 from behind it.
    const qsizetype before = std::clamp<qsizetype>(GapStart - from, 0, size);
    std::copy_n(Buffer.begin() + from, before, text.data());
    std::copy_n(Buffer.begin() + static_cast<std::ptrdiff_t>(Slot(from + before)), size - before,
                text.data() + before);
    return text;
}

void TGapText::Replace(qsizetype from, qsizetype size, QStringView with) {
    MoveGap(from);
    GapEnd += size;
    if (GapEnd - GapStart < with.size())
        Widen(with.size());
    std::copy_n(with.begin(), with.size(), Buffer.begin() + GapStart);
    GapStart += with.size();
}

qsizetype TGapText::IndexOf(QChar c, qsizetype from, qsizetype to) const {
    for (qsizetype i = from; i < to; ++i)
        if (At(i) == c)
            return i;
    return -1;
}

void TGapText::MoveGap(qsizetype to) {
    QChar* data = Buffer.data();
    const qsizetype gap = GapEnd - GapStart;
    // Source and target may overlap, which memmove allows and memcpy does not.
    if (to < GapStart)
        std::memmove(data + to + gap, data + to, (GapStart - to) * sizeof(QChar));
    else if (to > GapStart)
        std::memmove(data + GapStart, data + GapEnd, (to - GapStart) * sizeof(QChar));
    GapStart = to;
    GapEnd = to + gap;
}

// The gap grows with the text, so that a long paste or many letters cost a
// copy of the text now and then, never one a letter.
void TGapText::Widen(qsizetype size) {
    const qsizetype after = static_cast<qsizetype>(Buffer.size()) - GapEnd;
    // The new text is counted in, so it fits: 10 characters into a text of 7990 make a gap of 10 +
    // 1000 + 4096 = 5106.
    const qsizetype gap = size + (Size() + size) / 8 + 4096;
    std::vector<QChar> wider(static_cast<std::size_t>(GapStart + gap + after));
    std::copy_n(Buffer.begin(), GapStart, wider.begin());
    std::copy_n(Buffer.begin() + GapEnd, after, wider.begin() + GapStart + gap);
    Buffer.swap(wider);
    GapEnd = GapStart + gap;
}
