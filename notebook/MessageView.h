#pragma once
// The message as the user sees and edits it: the text, its screen lines, the
// caret and the selection, drawn line by line for the lines in view only. It
// edits as a plain-text editor of the same font and width does (keys, mouse,
// clipboard, drag and drop, undo, input methods, a screen reader) while an
// edit costs the same in a ten-million-character line as in a short one.

#include "EditHistory.h"
#include "GapText.h"
#include "LineLayouts.h"
#include "MessageKeys.h"
#include "MouseSelection.h"
#include "PageLines.h"
#include "ParagraphDirections.h"
#include "ScreenLines.h"
#include "TextOrigins.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <optional>

class QMimeData;

class TMessageView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit TMessageView(QWidget* parent);

    // The text as plain text: no-break spaces as spaces, breaks within a
    // paragraph as line breaks.
    QString Text() const;
    const TGapText& Chars() const { return Content; }
    // Replaces the whole text; undo starts afresh, the caret at the start.
    void SetText(const QString& text);
    // Edits not made by the user's keys: they keep the user's caret where it
    // stands in the text.
    void Append(const QString& text);
    void ReplaceLetter(qsizetype index, QChar letter);

    qsizetype Caret() const { return Position; }
    qsizetype Anchor() const { return AnchorPlace; }
    bool HasSelection() const { return Position != AnchorPlace; }
    QString SelectedText() const;
    // Selects from anchor to caret, showing the caret.
    void Select(qsizetype anchor, qsizetype caret);
    // Scrolls that place into view, keeping caret and selection.
    void ShowPlace(qsizetype place);
    // Where a caret at that place is drawn, in the viewport.
    QRect CaretRect(qsizetype place) const;
    // The place nearest a point of the viewport.
    qsizetype PlaceAt(QPointF point) const;
    // The start and end of the screen line that shows a place, as the
    // Home and End keys find them.
    qsizetype LineStartOf(qsizetype place) const;
    qsizetype LineEndOf(qsizetype place) const;

    // Read-only, the text still selects and copies.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return ReadOnly; }
    void SetUndoEnabled(bool enabled) { History.SetEnabled(enabled); }

    // Replaces the text from `from` to `to` as the user would, one step to
    // undo; nothing while read-only.
    void ReplaceText(qsizetype from, qsizetype to, const QString& text);

    void Copy() const;
    void Cut();
    void Paste();
    void Undo();
    void Redo();
    void SelectAll();

  signals:
    void textChanged();

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // The two changes every edit is made of; `origin` below zero: written now.
    // Without `rewrap` the caller lays out the screen lines once for both.
    void Insert(qsizetype at, const QString& text, qsizetype origin, bool record,
                bool rewrap = true);
    void Remove(qsizetype at, qsizetype size, bool record, bool rewrap = true);
    // The text changed from `from` on: the lines from there down are drawn again.
    void Edited(qsizetype from = 0);
    // The lines from `first` to `last` are drawn again; from `first` to the
    // page's bottom when `last` is past the text's last line.
    void Redraw(qsizetype first, qsizetype last);
    // The user's edits at the caret, as steps of the undo history.
    void Type(const QString& text, bool ownStep);
    void NewParagraph();
    void RemoveSelection();
    void Backspace();
    void Delete();
    void DeleteWord(bool forward);
    void Replay(const TEditHistory::TReplay& replay, bool undo);

    bool Do(const MessageKeys::TKey& key, const QString& text);
    bool Command(MessageKeys::TAction action);
    bool Edit(MessageKeys::TAction action, const QString& text);
    void MoveBy(MessageKeys::TMove move, bool keepAnchor);
    std::optional<qsizetype> Target(MessageKeys::TMove move, bool keepAnchor);
    qsizetype Beside(bool right, bool word, bool keepAnchor) const;
    void MoveTo(qsizetype place, bool keepAnchor, bool keepX);
    void PageBy(int direction, bool keepAnchor);

    void Relayout();
    void UpdateBar();
    int TopLine() const;
    qreal LineTop(qsizetype line) const;
    TPageLines::THeight HeightOf(qsizetype line) const;
    void EnsureVisible(qsizetype place);
    const TLineLayouts::TLaid& Layout(qsizetype line) const;
    qreal XOf(qsizetype place) const;
    qsizetype PlaceInLine(qsizetype line, qreal x) const;
    void PaintLine(QPainter& painter, qsizetype line);
    void RestartBlink();
    QMimeData* SelectionData() const;
    void InsertData(const QMimeData* mime);
    void StartDrag();
    void SelectRange(TMouseSelection::TRange range);
    void ScrollOn();
    void ExtendTo(qsizetype place, qreal x);

    TGapText Content;
    TScreenLines Lines{Content};
    TParagraphDirections Directions{Content};
    mutable TLineLayouts Layouts;
    TTextOrigins Origins;
    TEditHistory History;
    qsizetype Position = 0;
    qsizetype AnchorPlace = 0;
    // The x the caret keeps going up and down; below zero: taken anew.
    qreal CaretX = -1;
    qreal LineHeight = 15;
    bool ReadOnly = false;
    bool CaretOn = false;
    QBasicTimer Blink;
    QString Preedit;
    // A press in the selection may start a drag; elsewhere it selects.
    bool MightDrag = false;
    bool Selecting = false;
    QPoint PressPoint;
    // Where the pointer is held while it selects, and the page scrolling on
    // while it is held outside.
    QPoint HeldAt;
    QBasicTimer AutoScroll;
    TMouseSelection Mouse{Content, Lines, [this](qsizetype place) { return XOf(place); }};
    qsizetype DropPlace = -1;
    TPageLines Page{Lines, [this](qsizetype line) { return HeightOf(line); }};
    // The screen row a caret paged up or down keeps, while it stays there.
    struct TPageRow {
        qsizetype Caret;
        qreal Y;
    };
    std::optional<TPageRow> PageRow;
};
