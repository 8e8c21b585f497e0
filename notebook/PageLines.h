#pragma once
// Where the screen lines stand on the page, as a plain-text editor places
// and scrolls them: line after line from the top line in view, each as high
// as its letters' fonts make it, a margin above the text's first line and
// below its last. The page scrolls by whole lines; which line comes to the
// top when the caret goes out of view, a page goes up or down, or the text
// ends, follows the editor's paragraphs, not only its lines. Each answer
// looks at the lines of about a page, however long the text.

#include <QtGlobal>

#include <functional>
#include <optional>

class TScreenLines;

class TPageLines {
  public:
    struct THeight {
        // From the line's top to the next line's.
        qreal Full;
        // Of the line's letters alone.
        qreal Natural;
    };
    // Where a point falls: on a line, in the room below its letters, or
    // above the text.
    enum class TPart { Above, Letters, Below };
    struct THit {
        qsizetype Line;
        TPart Part;
    };

    TPageLines(const TScreenLines& lines, std::function<THeight(qsizetype)> height);

    void SetHeight(qreal height) { View = height; }
    // The page's margin around the text.
    static constexpr qreal Margin = 4;

    // The top of a line on the page with `top` the first line in view.
    qreal LineTop(qsizetype top, qsizetype line) const;
    THit LineAt(qsizetype top, qreal y) const;
    // The last line that can come to the top, and how many lines a page
    // holds at the text's end.
    qsizetype LastTop() const;
    qsizetype LinesAtEnd() const;
    // The top line that shows the line whole, when it is not shown now.
    qsizetype TopShowing(qsizetype top, qsizetype line) const;
    // The top line a page down brings; none at the text's end.
    std::optional<qsizetype> NextPage(qsizetype top) const;
    qsizetype PreviousPage(qsizetype top) const;

  private:
    // Whether the line is the first of its paragraph.
    bool StartsParagraph(qsizetype line) const;
    // The height a line's bottom margin adds below it: the text's last
    // line only.
    qreal Below(qsizetype line) const;

    const TScreenLines& Lines;
    std::function<THeight(qsizetype)> Height;
    qreal View = 0;
};
