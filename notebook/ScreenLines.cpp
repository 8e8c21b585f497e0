#include "ScreenLines.h"

#include "GapText.h"

#include <QTextLayout>

#include <algorithm>

namespace {

// Characters laid out at once: a window when the whole text is wrapped, and
// one after the lines nearest an edit, widened until it holds lines enough;
// never fewer than a short line holds.
constexpr qsizetype WholeWindow = 16384;
constexpr qsizetype EditWindow = 1024;
constexpr qsizetype MinWindow = 64;

// The piece's first `lead` characters are the line before: where the lines
// after it may break depends on the letters before them. Should that line
// not end where it did (the text before it mattered too), the piece is laid
// out without it.
std::vector<qsizetype> LineStarts(const QString& piece, qsizetype lead, const QFont& font,
                                  const QTextOption& option, qreal width) {
    QTextLayout layout(piece, font);
    layout.setTextOption(option);
    layout.beginLayout();
    if (lead > 0) {
        QTextLine before = layout.createLine();
        before.setLineWidth(width);
        if (before.textLength() != lead) {
            layout.endLayout();
            return LineStarts(piece.sliced(lead), 0, font, option, width);
        }
    }
    std::vector<qsizetype> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart() - lead);
    }
    layout.endLayout();
    return starts;
}

} // namespace

TScreenLines::TScreenLines(const TGapText& text) : Text(text) {
    Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TScreenLines::SetPage(const QFont& font, qreal width) {
    Font = font;
    PageWidth = width;
    Rewrap();
}

void TScreenLines::Rewrap() {
    Starts.assign(1, 0);
    while (Follow(LineBefore(Count() - 1), Starts.back(), WholeWindow, Starts)) {
    }
    ShiftFrom = Count();
    Shift = 0;
    FirstBreak = Text.IndexOf(u'\n', 0, Text.Size());
    if (FirstBreak < 0)
        FirstBreak = Text.Size();
}

// Only an edit that takes the first break away looks for the next one.
void TScreenLines::FollowFirstBreak(qsizetype at, qsizetype removed, qsizetype inserted) {
    if (at > FirstBreak)
        return;
    const qsizetype size = Text.Size();
    const qsizetype within = Text.IndexOf(u'\n', at, at + inserted);
    if (within >= 0) {
        FirstBreak = within;
    } else if (FirstBreak == size - inserted + removed) {
        FirstBreak = size;
    } else if (FirstBreak >= at + removed) {
        FirstBreak += inserted - removed;
    } else {
        FirstBreak = Text.IndexOf(u'\n', at + inserted, size);
        if (FirstBreak < 0)
            FirstBreak = size;
    }
}

qsizetype TScreenLines::End(qsizetype line) const {
    if (line + 1 >= Count())
        return Text.Size();
    const qsizetype next = Start(line + 1);
    return Wraps(line) ? next : next - 1;
}

bool TScreenLines::Wraps(qsizetype line) const {
    return line + 1 < Count() && !ParagraphStart(Start(line + 1));
}

bool TScreenLines::ParagraphStart(qsizetype place) const {
    return place == 0 || Text.At(place - 1) == u'\n';
}

qsizetype TScreenLines::LineOf(qsizetype place) const {
    qsizetype low = 0, high = Count();
    while (high - low > 1) {
        const qsizetype middle = (low + high) / 2;
        (Start(middle) <= place ? low : high) = middle;
    }
    return low;
}

qsizetype TScreenLines::LineBefore(qsizetype line) const {
    const qsizetype start = Start(line);
    return line == 0 || ParagraphStart(start) ? start : Start(line - 1);
}

void TScreenLines::SettleAt(qsizetype line) {
    for (; ShiftFrom < line; ++ShiftFrom)
        Starts[static_cast<std::size_t>(ShiftFrom)] += Shift;
    for (; ShiftFrom > line; --ShiftFrom)
        Starts[static_cast<std::size_t>(ShiftFrom - 1)] -= Shift;
}

// The window's paragraphs are laid out whole; of one the window cuts, only
// the lines whose ends the text after them can no longer move: all but the
// last two. A window holding fewer lines than that (a blank run longer than
// the window) is widened.
bool TScreenLines::Follow(qsizetype before, qsizetype from, qsizetype window,
                          std::vector<qsizetype>& starts) const {
    const qsizetype size = Text.Size();
    const qsizetype lead = from - before;
    for (;; window *= 2) {
        const qsizetype end = std::min(size, from + window);
        const QString piece = Text.Mid(before, end - before);
        qsizetype at = lead;
        for (qsizetype nl = piece.indexOf(u'\n', lead); nl >= 0; nl = piece.indexOf(u'\n', at)) {
            const qsizetype context = at == lead ? lead : 0;
            const auto lines = LineStarts(piece.sliced(at - context, nl - at + context), context,
                                          Font, Option, PageWidth);
            for (std::size_t i = 1; i < lines.size(); ++i)
                starts.push_back(before + at + lines[i]);
            at = nl + 1;
            starts.push_back(before + at);
        }
        const qsizetype context = at == lead ? lead : 0;
        const auto lines = LineStarts(piece.sliced(at - context), context, Font, Option, PageWidth);
        const qsizetype base = before + at;
        if (end == size) {
            for (std::size_t i = 1; i < lines.size(); ++i)
                starts.push_back(base + lines[i]);
            return false;
        }
        if (at > lead || lines.size() >= 3) {
            for (std::size_t i = 1; i + 2 < lines.size(); ++i)
                starts.push_back(base + lines[i]);
            return true;
        }
    }
}

// A line's end moves when the word after it changes: the line before the
// edited one may take the edited word's start, or, the word wrapped inside,
// one line more. A word laid out over whole lines never moves up, and the
// lines of the paragraphs before never move.
qsizetype TScreenLines::FirstChanged(qsizetype line) const {
    qsizetype first = line;
    while (first > 0 && line - first < 2 && !ParagraphStart(Start(first)))
        --first;
    return first;
}

// Laid out from the first line an edit may change to the fourth line after
// it, as the lines stood, or to the end of the edited paragraph if sooner:
// the old starts come back within that unless the edit moved them, and no
// more text is shaped than those few lines.
qsizetype TScreenLines::FirstWindow(qsizetype from, qsizetype at, qsizetype after,
                                    qsizetype delta) const {
    const qsizetype far = LineOf(after) + 4;
    const qsizetype end = far < Count() ? Start(far) + delta : Text.Size();
    const qsizetype paragraphEnd = Text.IndexOf(u'\n', at, end);
    if (paragraphEnd >= 0)
        return paragraphEnd + 1 - from;
    return std::max(end - from, MinWindow);
}

void TScreenLines::Edited(qsizetype at, qsizetype removed, qsizetype inserted) {
    FollowFirstBreak(at, removed, inserted);
    const qsizetype delta = inserted - removed;
    const qsizetype first = FirstChanged(LineOf(at));
    std::vector<qsizetype> fresh;
    qsizetype from = Start(first);
    qsizetype before = LineBefore(first);
    qsizetype window = FirstWindow(from, at, at + removed, delta);
    qsizetype kept = Count();
    for (bool more = true; more && kept == Count(); window = EditWindow) {
        std::vector<qsizetype> batch;
        more = Follow(before, from, window, batch);
        for (const qsizetype start : batch) {
            if (start >= at + inserted) {
                const qsizetype old = LineOf(start - delta);
                if (old > first && Start(old) == start - delta) {
                    kept = old;
                    break;
                }
            }
            fresh.push_back(start);
        }
        if (batch.empty())
            continue;
        before = batch.size() >= 2 ? batch[batch.size() - 2] : from;
        from = batch.back();
        if (ParagraphStart(from))
            before = from;
    }
    SettleAt(kept);
    Shift += delta;
    const auto begin = Starts.begin() + first + 1;
    const auto end = Starts.begin() + kept;
    if (end - begin == static_cast<qsizetype>(fresh.size())) {
        std::copy(fresh.begin(), fresh.end(), begin);
        return;
    }
    Starts.insert(Starts.erase(begin, end), fresh.begin(), fresh.end());
    ShiftFrom += static_cast<qsizetype>(fresh.size()) - (kept - first - 1);
}
