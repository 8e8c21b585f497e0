#include "PageLines.h"

#include "ScreenLines.h"

#include <cmath>

namespace {

// Lines walked over at most to find where one stands; further on they are
// taken to be as high as the last one walked over.
constexpr qsizetype Reach = 128;

} // namespace

TPageLines::TPageLines(const TScreenLines& lines, std::function<THeight(qsizetype)> height)
    : Lines(lines), Height(std::move(height)) {}

bool TPageLines::StartsParagraph(qsizetype line) const {
    return Lines.ParagraphStart(Lines.Start(line));
}

qreal TPageLines::Below(qsizetype line) const {
    return line + 1 == Lines.Count() ? Margin : 0;
}

// At the top the margin shows; a line scrolled to the top inside a paragraph
// shows under the end of the one above it, its letters cut off at the pixel.
qreal TPageLines::LineTop(qsizetype top, qsizetype line) const {
    qreal y = 0;
    if (top == 0) {
        y = Margin;
    } else if (!StartsParagraph(top)) {
        const THeight above = Height(top - 1);
        y = above.Full - std::floor(above.Natural);
    }
    qreal full = 0;
    for (qsizetype at = top; at < line; ++at) {
        if (at - top == Reach)
            return y + full * static_cast<qreal>(line - at);
        full = Height(at).Full;
        y += full;
    }
    for (qsizetype at = top; at > line; --at) {
        if (top - at == Reach)
            return y - full * static_cast<qreal>(at - line);
        full = Height(at - 1).Full;
        y -= full;
    }
    return y;
}

// A point above the text's first line or below its last falls on it.
TPageLines::THit TPageLines::LineAt(qsizetype top, qreal y) const {
    qsizetype line = top;
    qreal lineTop = LineTop(top, top);
    while (line + 1 < Lines.Count() && lineTop + Height(line).Full <= y)
        lineTop += Height(line++).Full;
    while (line > 0 && lineTop > y)
        lineTop -= Height(--line).Full;
    if (y < lineTop)
        return {line, TPart::Above};
    return {line, y < lineTop + Height(line).Natural ? TPart::Letters : TPart::Below};
}

// The lines whose tops are within the page, less its margins and a pixel,
// from the text's end.
qsizetype TPageLines::LinesAtEnd() const {
    const qreal room = View - Margin - 1;
    qreal height = Margin;
    qsizetype lines = 0;
    for (qsizetype line = Lines.Count() - 1; line >= 0; --line) {
        height += Height(line).Full;
        if (height > room)
            break;
        ++lines;
    }
    return lines;
}

qsizetype TPageLines::LastTop() const {
    return std::max<qsizetype>(0, Lines.Count() - LinesAtEnd());
}

// The line comes to the bottom: as many lines above it as fit with its
// letters, and the margin when they reach into the first paragraph.
qsizetype TPageLines::TopShowing(qsizetype top, qsizetype line) const {
    if (line < top)
        return line;
    const THeight height = Height(line);
    if (LineTop(top, line) + height.Natural < View)
        return top;
    qreal shown = height.Natural + (Lines.InFirstParagraph(line) ? Margin : 0);
    qsizetype first = line;
    while (first > 0) {
        const qreal above = Height(first - 1).Full;
        const bool margin = Lines.InFirstParagraph(first - 1) && !Lines.InFirstParagraph(first);
        if (shown + above + (margin ? Margin : 0) > View)
            break;
        shown += above + (margin ? Margin : 0);
        --first;
    }
    return first;
}

// The line cut at the page's bottom comes to the top, or the one after it
// when its letters are still whole; never the next paragraph's.
std::optional<qsizetype> TPageLines::NextPage(qsizetype top) const {
    qsizetype line = top;
    qreal lineTop = LineTop(top, top);
    while (line < Lines.Count() && lineTop + Height(line).Full + Below(line) <= View)
        lineTop += Height(line++).Full;
    if (line == Lines.Count())
        return std::nullopt;
    if (lineTop + Height(line).Natural > View || line + 1 == Lines.Count() ||
        StartsParagraph(line + 1))
        return line;
    return line + 1;
}

// The first line within a page above the top comes to the top; the line
// just above it when that ends the paragraph before the top line's.
qsizetype TPageLines::PreviousPage(qsizetype top) const {
    qsizetype line = top;
    qreal lineTop = LineTop(top, top);
    while (line > 0 && lineTop >= -View)
        lineTop -= Height(--line).Full;
    if (lineTop >= -View)
        return 0;
    if (!StartsParagraph(line + 1))
        return line + 1;
    for (qsizetype after = line + 2; after <= top; ++after)
        if (StartsParagraph(after))
            return line + 1;
    return line;
}
