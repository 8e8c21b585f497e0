#pragma once
// Where each screen line of the message starts, as the page wraps it: at a
// word boundary where one fits, anywhere in a word longer than a line, blank
// runs hanging off the line's end, a character and its marks never parted.
// A line is laid out from a known line start over a window of the text, so
// an edit lays out again only the lines near it until the old starts come
// back, however long the line it is made in.

#include <QFont>
#include <QTextOption>

#include <vector>

class TGapText;

class TScreenLines {
  public:
    explicit TScreenLines(const TGapText& text);

    // The face and width of the page; the whole text is laid out anew.
    void SetPage(const QFont& font, qreal width);
    void Rewrap();
    // `removed` characters at `at` gave way to `inserted` ones.
    void Edited(qsizetype at, qsizetype removed, qsizetype inserted);

    qsizetype Count() const { return static_cast<qsizetype>(Starts.size()); }
    qsizetype Start(qsizetype line) const {
        return Starts[static_cast<std::size_t>(line)] + (line >= ShiftFrom ? Shift : 0);
    }
    // Where the line's characters end: before the line break that ends its
    // paragraph, at the next line's start when the paragraph goes on.
    qsizetype End(qsizetype line) const;
    // Whether the next line goes on with the same paragraph.
    bool Wraps(qsizetype line) const;
    // Whether a paragraph starts at the place: after a line break, or at the
    // text's start.
    bool ParagraphStart(qsizetype place) const;
    // The line a place is shown on: a place where a line wraps begins the next.
    qsizetype LineOf(qsizetype place) const;
    // Whether the line belongs to the text's first paragraph.
    bool InFirstParagraph(qsizetype line) const { return Start(line) <= FirstBreak; }
    qreal Width() const { return PageWidth; }

  private:
    // Appends the exact line starts that follow the line start `from`, at
    // least one unless the text ends; false once the text's end is reached.
    // The line before it in its paragraph starts at `before`.
    bool Follow(qsizetype before, qsizetype from, qsizetype window,
                std::vector<qsizetype>& starts) const;
    // Where the line before starts, if in the same paragraph; else the line's
    // own start.
    qsizetype LineBefore(qsizetype line) const;
    qsizetype FirstChanged(qsizetype line) const;
    // The first window an edit at `at` lays out from `from`, the edit ending
    // at `after` in the text as it was.
    qsizetype FirstWindow(qsizetype from, qsizetype at, qsizetype after, qsizetype delta) const;
    // Moves the place from which the starts kept lack the pending shift.
    void SettleAt(qsizetype line);
    void FollowFirstBreak(qsizetype at, qsizetype removed, qsizetype inserted);

    const TGapText& Text;
    QFont Font;
    QTextOption Option;
    qreal PageWidth = 0;
    // The starts from ShiftFrom on are kept without Shift: an edit shifts the
    // lines after it by moving that place, not by touching each of them.
    std::vector<qsizetype> Starts{0};
    qsizetype ShiftFrom = 1;
    qsizetype Shift = 0;
    // The first line break in the text, or the text's end.
    qsizetype FirstBreak = 0;
};
