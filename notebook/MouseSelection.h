#pragma once
// What the mouse selects in the message, as a plain-text editor does: letters
// after a click, the word under the pointer after a double click, its
// paragraph after a third click soon after and near it. A drag or a
// Shift+click then goes on by the same unit, the first word or paragraph
// kept selected.

#include <QElapsedTimer>
#include <QPointF>

#include <functional>
#include <optional>

class TGapText;
class TScreenLines;

class TMouseSelection {
  public:
    struct TRange {
        qsizetype Anchor;
        qsizetype Caret;
    };
    // `xOf` tells where a place is drawn on its screen line.
    TMouseSelection(const TGapText& text, const TScreenLines& lines,
                    std::function<qreal(qsizetype)> xOf);

    // Whether a press at the point is the third click.
    bool ThirdClick(QPointF point);
    void SelectLetters() { Unit = TUnit::Letter; }
    // The word at the place, or its punctuation; nothing on an empty line.
    // The double click was at the point.
    TRange SelectWord(qsizetype place, QPointF point);
    // The paragraph at the place with its line break.
    TRange SelectParagraph(qsizetype place);
    // Where the selection goes with the pointer at the place and x, its
    // anchor where it is; nothing where it stays as it is.
    std::optional<TRange> Extend(qsizetype anchor, qsizetype place, qreal x) const;
    // The first word or paragraph moves with the text edited before it.
    void Inserted(qsizetype at, qsizetype size);
    void Removed(qsizetype at, qsizetype size);

  private:
    enum class TUnit { Letter, Word, Paragraph };

    std::optional<TRange> ExtendByWords(qsizetype place, qreal x) const;

    const TGapText& Text;
    const TScreenLines& Lines;
    std::function<qreal(qsizetype)> XOf;
    TUnit Unit = TUnit::Letter;
    // The word or paragraph first selected, kept while the drag goes on.
    qsizetype From = 0;
    qsizetype To = 0;
    QElapsedTimer DoubleClicked;
    QPointF DoubleClickPoint;
};
