#include "TextOrigins.h"

void TTextOrigins::Reset(qsizetype size) {
    Runs.clear();
    if (size > 0)
        Runs.push_back({size, 0});
    Written = size;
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
    Runs.insert(Runs.begin() + static_cast<std::ptrdiff_t>(run), TRun{size, origin});
    JoinAround(run);
}

void TTextOrigins::Remove(qsizetype at, qsizetype size) {
    if (size == 0)
        return;
    const std::size_t first = SplitAt(at);
    const std::size_t last = SplitAt(at + size);
    Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(first),
               Runs.begin() + static_cast<std::ptrdiff_t>(last));
    if (first > 0)
        JoinAround(first - 1);
}

qsizetype TTextOrigins::OriginOf(qsizetype place) const {
    for (const TRun& run : Runs) {
        if (place < run.Size)
            return run.Origin + place;
        place -= run.Size;
    }
    return Written;
}

std::size_t TTextOrigins::SplitAt(qsizetype place) {
    std::size_t run = 0;
    for (; run < Runs.size() && place >= Runs[run].Size; ++run)
        place -= Runs[run].Size;
    if (run == Runs.size() || place == 0)
        return run;
    const TRun tail{Runs[run].Size - place, Runs[run].Origin + place};
    Runs[run].Size = place;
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
    if (joins(run)) {
        Runs[run].Size += Runs[run + 1].Size;
        Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(run) + 1);
    }
    if (run > 0 && joins(run - 1)) {
        Runs[run - 1].Size += Runs[run].Size;
        Runs.erase(Runs.begin() + static_cast<std::ptrdiff_t>(run));
    }
}
