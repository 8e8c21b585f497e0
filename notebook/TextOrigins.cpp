#include "TextOrigins.h"

void TTextOrigins::Reset(qsizetype size) {
    Runs.clear();
    if (size > 0)
        Runs.push_back({size, 0});
    Written = size;
    Finger = 0;
    FingerStart = 0;
}

qsizetype TTextOrigins::Insert(qsizetype at, qsizetype size) {
    const qsizetype origin = Written;
    Written += size;
    Restore(at, size, origin);
    return origin;
}

void TTextOrigins::Restore(qsizetype at, qsizetype size, qsizetype origin) {
    if (size == 0)
        return;
    const std::size_t run = SplitAt(at);
    Retreat(run);
    Runs.insert(Runs.begin() + static_cast<std::ptrdiff_t>(run), TRun{size, origin});
    JoinAround(run);
}

void TTextOrigins::Remove(qsizetype at, qsizetype size) {
    if (size == 0)
        return;
    const std::size_t first = SplitAt(at);
    const std::size_t last = SplitAt(at + size);
    Retreat(first);
    Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(first),
               Runs.begin() + static_cast<std::ptrdiff_t>(last));
    if (first > 0)
        JoinAround(first - 1);
}

qsizetype TTextOrigins::OriginOf(qsizetype place) const {
    const std::size_t run = Locate(place);
    return run < Runs.size() ? Runs[run].Origin + place - FingerStart : Written;
}

// From the run last found, forward or back: an edit near the one before
// walks over a few runs, not over every place edited before it.
std::size_t TTextOrigins::Locate(qsizetype place) const {
    while (Finger > 0 && place < FingerStart)
        FingerStart -= Runs[--Finger].Size;
    for (; Finger < Runs.size() && place >= FingerStart + Runs[Finger].Size; ++Finger)
        FingerStart += Runs[Finger].Size;
    return Finger;
}

// The runs from `run` on are about to change: the run found last is moved
// back to one before them, whose start stays.
void TTextOrigins::Retreat(std::size_t run) const {
    while (Finger > run)
        FingerStart -= Runs[--Finger].Size;
}

std::size_t TTextOrigins::SplitAt(qsizetype place) {
    const std::size_t run = Locate(place);
    const qsizetype inside = place - FingerStart;
    if (run == Runs.size() || inside == 0)
        return run;
    const TRun tail{Runs[run].Size - inside, Runs[run].Origin + inside};
    Runs[run].Size = inside;
    Runs.insert(Runs.begin() + static_cast<std::ptrdiff_t>(run) + 1, tail);
    return run + 1;
}

// Neighbouring runs written one after the other become one: the list stays
// as short as the number of places edited.
void TTextOrigins::JoinAround(std::size_t run) {
    auto joins = [this](std::size_t left) {
        return left + 1 < Runs.size() &&
               Runs[left].Origin + Runs[left].Size == Runs[left + 1].Origin;
    };
    Retreat(run);
    if (joins(run)) {
        Runs[run].Size += Runs[run + 1].Size;
        Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(run) + 1);
    }
    if (run > 0 && joins(run - 1)) {
        Retreat(run - 1);
        Runs[run - 1].Size += Runs[run].Size;
        Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(run));
    }
}
