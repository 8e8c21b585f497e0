#include "ParagraphDirections.h"

#include "GapText.h"

#include <algorithm>

namespace {

// The direction of the character at `place`, a surrogate pair read whole,
// half of one as no letter; `size` is how many characters it takes.
QChar::Direction DirectionAt(const TGapText& text, qsizetype place, qsizetype& size) {
    const QChar c = text.At(place);
    size = 1;
    if (c.isHighSurrogate() && place + 1 < text.Size() && text.At(place + 1).isLowSurrogate()) {
        size = 2;
        return QChar::direction(QChar::surrogateToUcs4(c, text.At(place + 1)));
    }
    return c.isSurrogate() ? QChar::DirON : c.direction();
}

} // namespace

bool TParagraphDirections::RightToLeft(qsizetype place) const {
    Find(place);
    if (Strong < 0)
        FindStrong();
    return Backwards;
}

// Back from the place to a line break, or to the paragraph kept when the
// place lies further on in it.
void TParagraphDirections::Find(qsizetype place) const {
    if (Start >= 0 && place >= Start && place <= End)
        return;
    const bool further = Start >= 0 && place > End;
    const qsizetype stop = further ? End : 0;
    qsizetype from = place;
    while (from > stop && Text.At(from - 1) != u'\n')
        --from;
    if (further && from == stop) {
        End = place;
        return;
    }
    Start = from;
    End = place;
    Strong = -1;
}

// Forward from the paragraph's start to its first letter with a direction;
// past End the paragraph is known to go on that far.
void TParagraphDirections::FindStrong() const {
    const qsizetype size = Text.Size();
    qsizetype at = Start;
    qsizetype step = 1;
    Backwards = false;
    for (; at < size && Text.At(at) != u'\n'; at += step) {
        const QChar::Direction direction = DirectionAt(Text, at, step);
        if (direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL) {
            Backwards = direction != QChar::DirL;
            break;
        }
    }
    End = std::max(End, at);
    Strong = at;
}

// An edit before the paragraph moves it; one inside it moves its end, or
// cuts it short at a line break put in; one at or before its first letter
// with a direction, or inside that letter's surrogate pair, has that looked
// for again. Taking away the line break
// before it joins it to the paragraph before: it is looked for anew.
void TParagraphDirections::Edited(qsizetype at, qsizetype removed, QStringView inserted) {
    if (Start < 0 || at > End)
        return;
    const qsizetype delta = inserted.size() - removed;
    if (at + removed < Start) {
        Start += delta;
        End += delta;
        if (Strong >= 0)
            Strong += delta;
        return;
    }
    if (at < Start) {
        Start = -1;
        return;
    }
    const qsizetype breakAt = inserted.indexOf(u'\n');
    End = breakAt >= 0 ? at + breakAt : std::max(at, End - removed) + inserted.size();
    if (at <= Strong + 1)
        Strong = -1;
}
