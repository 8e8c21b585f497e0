#include "MessageView.h"

#include "MessageAccessible.h"
#include "MessageKeys.h"
#include "PlainText.h"
#include "TextMoves.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal Margin = TPageLines::Margin;

QAccessibleInterface* Accessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TMessageView") && object->isWidgetType())
        return new TMessageAccessible(static_cast<TMessageView*>(object));
    return nullptr;
}

} // namespace

using MessageKeys::TAction;
using MessageKeys::TMove;
using PlainText::AsLines;
using PlainText::AsPlain;

TMessageView::TMessageView(QWidget* parent) : QAbstractScrollArea(parent) {
    static const bool Installed = (QAccessible::installFactory(Accessible), true);
    Q_UNUSED(Installed);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    Relayout();
}

QString TMessageView::Text() const {
    return AsPlain(Content.Mid(0, Content.Size()));
}

void TMessageView::SetText(const QString& text) {
    const QString plain = AsLines(text);
    Directions.Edited(0, Content.Size(), plain);
    Content.Replace(0, Content.Size(), plain);
    Origins.Reset(plain.size());
    History.Clear();
    Position = AnchorPlace = 0;
    CaretX = -1;
    Preedit.clear();
    Lines.Rewrap();
    verticalScrollBar()->setValue(0);
    Edited();
}

void TMessageView::Append(const QString& text) {
    const qsizetype at = Content.Size();
    Insert(at, AsLines(text), -1, true);
    Edited(at);
}

// The new letter goes in behind the old one, which then goes: a caret right
// behind the old letter stays behind the new one.
void TMessageView::ReplaceLetter(qsizetype index, QChar letter) {
    const qsizetype line = Lines.LineOf(index);
    const qsizetype start = Lines.Start(line);
    const qsizetype end = Lines.End(line);
    History.BeginStep();
    Insert(index + 1, QString(letter), -1, true, false);
    Remove(index, 1, true, false);
    History.EndStep();
    Lines.Edited(index, 1, 1);
    // A line that still starts and ends where it did leaves every other line
    // as it was: automatic typing redraws one line a letter.
    if (Lines.Start(line) != start || Lines.End(line) != end)
        return Edited(index);
    Redraw(line, line);
    emit textChanged();
}

QString TMessageView::SelectedText() const {
    const qsizetype from = std::min(Position, AnchorPlace);
    return AsPlain(Content.Mid(from, std::max(Position, AnchorPlace) - from));
}

void TMessageView::Select(qsizetype anchor, qsizetype caret) {
    AnchorPlace = std::clamp<qsizetype>(anchor, 0, Content.Size());
    Position = std::clamp<qsizetype>(caret, 0, Content.Size());
    CaretX = -1;
    EnsureVisible(Position);
    viewport()->update();
}

// ---- the two changes every edit is made of

// Carets and selection ends at the place of an insertion move behind it;
// those inside a removal go to its start.
void TMessageView::Insert(qsizetype at, const QString& text, qsizetype origin, bool record,
                          bool rewrap) {
    if (text.isEmpty())
        return;
    const qsizetype size = text.size();
    Content.Replace(at, 0, text);
    Directions.Edited(at, 0, text);
    if (origin < 0)
        origin = Origins.Insert(at, size);
    else
        Origins.Restore(at, size, origin);
    if (record)
        History.Inserted(at, text, origin);
    if (rewrap)
        Lines.Edited(at, 0, size);
    if (Position >= at)
        Position += size;
    if (AnchorPlace >= at)
        AnchorPlace += size;
    if (DropPlace >= at)
        DropPlace += size;
    Mouse.Inserted(at, size);
}

void TMessageView::Remove(qsizetype at, qsizetype size, bool record, bool rewrap) {
    if (size <= 0)
        return;
    if (record)
        History.Removed(at, Content.Mid(at, size), Origins.OriginOf(at));
    Origins.Remove(at, size);
    Content.Replace(at, size, {});
    Directions.Edited(at, size, {});
    if (rewrap)
        Lines.Edited(at, size, 0);
    auto follow = [at, size](qsizetype& place) {
        if (place > at)
            place = place < at + size ? at : place - size;
    };
    follow(Position);
    follow(AnchorPlace);
    follow(DropPlace);
    Mouse.Removed(at, size);
}

void TMessageView::Edited(qsizetype from) {
    PageRow.reset();
    UpdateBar();
    // A word may move up onto the line before the change; the lines above
    // that stay as they were. Below the text's end the page is cleared too.
    Redraw(std::max<qsizetype>(Lines.LineOf(from) - 1, 0), Lines.Count());
    emit textChanged();
}

void TMessageView::Redraw(qsizetype first, qsizetype last) {
    const int top = first < TopLine() ? 0 : static_cast<int>(std::floor(LineTop(first)));
    const int bottom = last >= Lines.Count()
                           ? viewport()->height()
                           : static_cast<int>(std::ceil(LineTop(last) + HeightOf(last).Full)) + 1;
    if (bottom > top)
        viewport()->update(QRect(0, top, viewport()->width(), bottom - top));
}

// ---- the user's edits

void TMessageView::Type(const QString& text, bool ownStep) {
    const bool step = ownStep || HasSelection() || text.contains(u'\n');
    if (step)
        History.BeginStep();
    RemoveSelection();
    Insert(Position, text, -1, true);
    if (step)
        History.EndStep();
    CaretX = -1;
    Edited();
    EnsureVisible(Position);
    RestartBlink();
}

// In an empty paragraph the break first sets the paragraph's format anew.
void TMessageView::NewParagraph() {
    const bool empty = Lines.ParagraphStart(Position) &&
                       (Position == Content.Size() || Content.At(Position) == u'\n');
    if (empty && !HasSelection())
        History.Restyled(Position);
    Type(QStringLiteral("\n"), true);
}

void TMessageView::ReplaceText(qsizetype from, qsizetype to, const QString& text) {
    if (ReadOnly)
        return;
    AnchorPlace = std::clamp<qsizetype>(from, 0, Content.Size());
    Position = std::clamp<qsizetype>(to, 0, Content.Size());
    Type(AsLines(text), true);
}

void TMessageView::RemoveSelection() {
    if (!HasSelection())
        return;
    const qsizetype from = std::min(Position, AnchorPlace);
    History.BeginStep();
    Remove(from, std::max(Position, AnchorPlace) - from, true);
    History.EndStep();
    Position = AnchorPlace = from;
}

void TMessageView::Backspace() {
    if (HasSelection()) {
        RemoveSelection();
    } else {
        const qsizetype from = TextMoves::PreviousCodePoint(Content, Position);
        Remove(from, Position - from, true);
    }
    CaretX = -1;
    Edited();
    EnsureVisible(Position);
}

void TMessageView::Delete() {
    if (HasSelection())
        RemoveSelection();
    else
        Remove(Position, TextMoves::NextCharacter(Content, Position) - Position, true);
    CaretX = -1;
    Edited();
    EnsureVisible(Position);
}

void TMessageView::DeleteWord(bool forward) {
    if (!HasSelection())
        Position = forward ? TextMoves::NextWord(Content, Position)
                           : TextMoves::PreviousWord(Content, Position);
    RemoveSelection();
    CaretX = -1;
    Edited();
    EnsureVisible(Position);
}

// Redo leaves the caret behind the last edit it makes again. Undo leaves it
// where it takes back the step's last edit, carried along by the earlier
// edits it puts back: a text moved with the mouse comes back with the caret
// where it had been dropped.
void TMessageView::Replay(const TEditHistory::TReplay& replay, bool undo) {
    if (replay.Changes.empty())
        return;
    for (const TEditHistory::TChange& change : replay.Changes) {
        Remove(change.At, change.Removed, false);
        Insert(change.At, change.Inserted, change.Origin, false);
        if (undo && &change == &replay.Changes.front())
            Position = AnchorPlace = change.At + change.Inserted.size();
    }
    if (!undo)
        Position = AnchorPlace = std::clamp<qsizetype>(replay.Caret(), 0, Content.Size());
    if (undo && replay.Restyled)
        Position = AnchorPlace =
            std::min(Content.Size(), TextMoves::EndOfParagraph(Content, *replay.Restyled) + 1);
    CaretX = -1;
    Edited();
    EnsureVisible(Position);
}

void TMessageView::Undo() {
    if (!ReadOnly)
        Replay(History.Undo(), true);
}

void TMessageView::Redo() {
    if (!ReadOnly)
        Replay(History.Redo(), false);
}

// ---- the clipboard

QMimeData* TMessageView::SelectionData() const {
    auto* mime = new QMimeData;
    mime->setText(SelectedText());
    return mime;
}

void TMessageView::Copy() const {
    if (HasSelection())
        QGuiApplication::clipboard()->setMimeData(SelectionData());
}

void TMessageView::Cut() {
    if (ReadOnly || !HasSelection())
        return;
    Copy();
    RemoveSelection();
    CaretX = -1;
    Edited();
    EnsureVisible(Position);
}

// Rich text arrives as its plain text; no text leaves a selection as it is.
// Text put in at the very start sets the first paragraph's format first.
void TMessageView::InsertData(const QMimeData* mime) {
    if (mime == nullptr || mime->text().isEmpty())
        return;
    History.BeginStep();
    if (Position == 0 && !HasSelection())
        History.Restyled(0);
    Type(AsLines(mime->text()), true);
    History.EndStep();
}

void TMessageView::Paste() {
    if (!ReadOnly)
        InsertData(QGuiApplication::clipboard()->mimeData());
}

void TMessageView::SelectAll() {
    AnchorPlace = 0;
    Position = Content.Size();
    CaretX = -1;
    viewport()->update();
}

void TMessageView::SetReadOnly(bool readOnly) {
    ReadOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

// ---- keys

bool TMessageView::event(QEvent* event) {
    // The editing keys are the editor's, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride &&
        MessageKeys::TakenFirst(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

// Tab writes a tab, as in a plain-text editor; only a read-only text lets
// the focus go on with it.
bool TMessageView::focusNextPrevChild(bool next) {
    return ReadOnly && QAbstractScrollArea::focusNextPrevChild(next);
}

void TMessageView::keyPressEvent(QKeyEvent* event) {
    if (!Do(MessageKeys::Read(event), event->text()))
        return event->ignore();
    event->accept();
    RestartBlink();
}

// The clipboard and undo keys are taken while read-only too, doing nothing
// that would change the text; the editing keys are not.
bool TMessageView::Do(const MessageKeys::TKey& key, const QString& text) {
    switch (key.Action) {
    case TAction::None:
        return false;
    case TAction::Move:
        MoveBy(key.Move, key.Select);
        return true;
    case TAction::Page:
        PageBy(key.Direction, key.Select);
        return true;
    default:
        return Command(key.Action) || (!ReadOnly && Edit(key.Action, text));
    }
}

bool TMessageView::Command(TAction action) {
    switch (action) {
    case TAction::Copy:
        Copy();
        return true;
    case TAction::Cut:
        Cut();
        return true;
    case TAction::Paste:
        Paste();
        return true;
    case TAction::Undo:
        Undo();
        return true;
    case TAction::Redo:
        Redo();
        return true;
    case TAction::SelectAll:
        SelectAll();
        return true;
    default:
        return false;
    }
}

// A break within the paragraph is typed as a letter is, one step with the
// letters around it.
bool TMessageView::Edit(TAction action, const QString& text) {
    switch (action) {
    case TAction::Backspace:
        Backspace();
        return true;
    case TAction::NewParagraph:
        NewParagraph();
        return true;
    case TAction::LineBreak:
        Type(QString(QChar::LineSeparator), false);
        return true;
    case TAction::Delete:
        Delete();
        return true;
    case TAction::DeleteWordBack:
    case TAction::DeleteWordOn:
        DeleteWord(action == TAction::DeleteWordOn);
        return true;
    case TAction::Type:
        Type(text, false);
        return true;
    default:
        return false;
    }
}

// A caret that cannot move leaves the selection as it is.
void TMessageView::MoveBy(TMove move, bool keepAnchor) {
    if (CaretX < 0)
        CaretX = XOf(Position);
    if (const auto target = Target(move, keepAnchor))
        MoveTo(*target, keepAnchor, move == TMove::Up || move == TMove::Down);
    EnsureVisible(Position);
}

// Up and Down keep the x the caret had; on the first or last line they go
// nowhere, or with Shift to the text's start or end. Home and End stay on
// the screen line.
std::optional<qsizetype> TMessageView::Target(TMove move, bool keepAnchor) {
    const qsizetype line = Lines.LineOf(Position);
    switch (move) {
    case TMove::Left:
    case TMove::Right:
        return Beside(move == TMove::Right, false, keepAnchor);
    case TMove::WordLeft:
    case TMove::WordRight:
        return Beside(move == TMove::WordRight, true, keepAnchor);
    case TMove::Up:
        if (line == 0)
            return keepAnchor ? std::optional<qsizetype>(0) : std::nullopt;
        return PlaceInLine(line - 1, CaretX);
    case TMove::Down:
        if (line + 1 >= Lines.Count())
            return keepAnchor ? std::optional(Content.Size()) : std::nullopt;
        return PlaceInLine(line + 1, CaretX);
    case TMove::Home:
        return LineStartOf(Position);
    case TMove::End:
        return LineEndOf(Position);
    case TMove::Start:
        return 0;
    case TMove::Finish:
        return Content.Size();
    }
    return Position;
}

// Left and Right on a selection go to its edge. The arrows go on in the
// text where the paragraph reads, back in one read right to left.
qsizetype TMessageView::Beside(bool right, bool word, bool keepAnchor) const {
    const bool forward = right != Directions.RightToLeft(Position);
    if (word)
        return forward ? TextMoves::NextWord(Content, Position)
                       : TextMoves::PreviousWord(Content, Position);
    if (HasSelection() && !keepAnchor)
        return forward ? std::max(Position, AnchorPlace) : std::min(Position, AnchorPlace);
    return forward ? TextMoves::NextCharacter(Content, Position)
                   : TextMoves::PreviousCharacter(Content, Position);
}

// The page stays where it is: a drag or a double click does not scroll.
void TMessageView::MoveTo(qsizetype place, bool keepAnchor, bool keepX) {
    Position = place;
    if (!keepAnchor)
        AnchorPlace = place;
    if (!keepX)
        CaretX = -1;
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, static_cast<int>(Position));
        QAccessible::updateAccessibility(&moved);
    }
}

// A page down shows the line that was cut at the bottom at the top, a page
// up the page above; the caret goes line by line until it is back on the
// screen's row it had before the first of the pages. At the text's end or
// start it goes to the last or first line. A caret that cannot move leaves
// the selection as it is.
void TMessageView::PageBy(int direction, bool keepAnchor) {
    EnsureVisible(Position);
    if (CaretX < 0)
        CaretX = XOf(Position);
    const qsizetype from = Lines.LineOf(Position);
    if (!PageRow || PageRow->Caret != Position)
        PageRow = TPageRow{Position, LineTop(from)};
    QScrollBar* bar = verticalScrollBar();
    const int top = TopLine();
    qsizetype line = from;
    if (direction > 0) {
        const auto next = Page.NextPage(top);
        if (next)
            bar->setValue(static_cast<int>(*next));
        while (line + 1 < Lines.Count() && (++line, !next || LineTop(line) < PageRow->Y)) {
        }
    } else {
        bar->setValue(static_cast<int>(Page.PreviousPage(top)));
        while (line > 0 && (--line, top == 0 || LineTop(line) > PageRow->Y)) {
        }
    }
    if (line == from)
        return;
    const qreal row = PageRow->Y;
    MoveTo(PlaceInLine(line, CaretX), keepAnchor, true);
    PageRow = TPageRow{Position, row};
}

// ---- the page: screen lines, scrolling

void TMessageView::Relayout() {
    QTextLayout probe(QStringLiteral("X"), font());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    probe.endLayout();
    LineHeight = line.height();
    Lines.SetPage(font(), viewport()->width() - 2 * Margin);
    Layouts.SetPage(font(), Lines.Width(), LineHeight);
    UpdateBar();
}

void TMessageView::UpdateBar() {
    Page.SetHeight(viewport()->height());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, static_cast<int>(Page.LastTop()));
    bar->setPageStep(static_cast<int>(Page.LinesAtEnd()));
    bar->setSingleStep(1);
}

// A letter from a second font may make its line taller.
TPageLines::THeight TMessageView::HeightOf(qsizetype line) const {
    const QTextLine laid = Layout(line).Line();
    return {laid.height(), laid.naturalTextRect().height()};
}

int TMessageView::TopLine() const {
    return verticalScrollBar()->value();
}

qreal TMessageView::LineTop(qsizetype line) const {
    return Page.LineTop(TopLine(), line);
}

void TMessageView::EnsureVisible(qsizetype place) {
    verticalScrollBar()->setValue(
        static_cast<int>(Page.TopShowing(TopLine(), Lines.LineOf(place))));
}

void TMessageView::ShowPlace(qsizetype place) {
    EnsureVisible(std::clamp<qsizetype>(place, 0, Content.Size()));
}

void TMessageView::scrollContentsBy(int, int) {
    viewport()->update();
}

bool TMessageView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (!qFuzzyCompare(Lines.Width(), viewport()->width() - 2 * Margin))
            Relayout();
        else
            UpdateBar();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TMessageView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Relayout();
    QAbstractScrollArea::changeEvent(event);
}

// The line with the caret holds the input method's pre-edit text. The next
// line of the paragraph is laid out too: at a line's end the caret moves as
// on a line that goes on; and the paragraph's character before the line,
// whose direction the line's first letters may take.
const TLineLayouts::TLaid& TMessageView::Layout(qsizetype line) const {
    const qsizetype start = Lines.Start(line);
    const bool next = Lines.Wraps(line);
    const qsizetype end = next ? Lines.End(line + 1) : Lines.End(line);
    const qsizetype lead =
        Lines.ParagraphStart(start) ? 0 : start - TextMoves::PreviousCodePoint(Content, start);
    const bool caretHere = !Preedit.isEmpty() && Lines.LineOf(Position) == line;
    return Layouts.Get(Content.Mid(start - lead, end - start + lead), lead, Lines.End(line) - start,
                       next, Directions.RightToLeft(start), Position - start,
                       caretHere ? Preedit : QString());
}

qreal TMessageView::XOf(qsizetype place) const {
    const qsizetype line = Lines.LineOf(place);
    const TLineLayouts::TLaid& laid = Layout(line);
    return laid.Line().cursorToX(static_cast<int>(place - Lines.Start(line) + laid.Lead));
}

qsizetype TMessageView::PlaceInLine(qsizetype line, qreal x) const {
    const TLineLayouts::TLaid& laid = Layout(line);
    return Lines.Start(line) + laid.Line().xToCursor(x) - laid.Lead;
}

QRect TMessageView::CaretRect(qsizetype place) const {
    const qsizetype line = Lines.LineOf(place);
    const qreal x = XOf(place);
    return QRectF(x, LineTop(line), 1, HeightOf(line).Full).toAlignedRect();
}

// Above the text is its start; below a line's letters, the line's end.
qsizetype TMessageView::PlaceAt(QPointF point) const {
    const auto [line, part] = Page.LineAt(TopLine(), point.y());
    switch (part) {
    case TPageLines::TPart::Above:
        return Lines.Start(line);
    case TPageLines::TPart::Below:
        return Lines.Wraps(line) ? Lines.Start(line + 1) : Lines.End(line);
    case TPageLines::TPart::Letters:
        break;
    }
    return PlaceInLine(line, point.x());
}

// Home goes to the line's start; End to its end, before the blank a wrapped
// line ends with.
qsizetype TMessageView::LineStartOf(qsizetype place) const {
    return Lines.Start(Lines.LineOf(place));
}

qsizetype TMessageView::LineEndOf(qsizetype place) const {
    const qsizetype line = Lines.LineOf(place);
    const qsizetype end = Lines.End(line);
    if (Lines.Wraps(line) && end > Lines.Start(line) && Content.At(end - 1).isSpace())
        return end - 1;
    return end;
}

// ---- painting

void TMessageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QRect dirty = event->rect();
    for (qsizetype line = TopLine(); line < Lines.Count(); ++line) {
        const qreal top = LineTop(line);
        if (top >= dirty.bottom() + 1)
            break;
        if (top + HeightOf(line).Full > dirty.top())
            PaintLine(painter, line);
    }
}

void TMessageView::PaintLine(QPainter& painter, qsizetype line) {
    const TLineLayouts::TLaid& laid = Layout(line);
    const qsizetype start = Lines.Start(line);
    const qsizetype end = Lines.End(line);
    const qsizetype last = std::max(Position, AnchorPlace);
    // A selection from before the line marks it as a plain-text editor marks
    // a line inside its selection, whole rather than letter by letter: the
    // same to the pixel at a line broken within its paragraph.
    const qsizetype from = std::max<qsizetype>(std::min(Position, AnchorPlace) - start, -1);
    // A selection that goes on past a paragraph's end takes its line break
    // too: the layout then marks it behind the line's last letter.
    const qsizetype to = std::min(last, end) - start + (!Lines.Wraps(line) && last > end ? 1 : 0);
    QList<QTextLayout::FormatRange> selections;
    if (HasSelection() && to > std::max<qsizetype>(from, 0)) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(from + laid.Lead);
        range.length = static_cast<int>(to - from);
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(range);
    }
    const QPointF origin(0, LineTop(line));
    painter.save();
    painter.setClipRect(QRectF(0, origin.y(), viewport()->width(), laid.Line().height()));
    laid.Layout.draw(&painter, origin, selections);
    const bool caretHere = Lines.LineOf(Position) == line;
    if (caretHere && CaretOn && hasFocus())
        laid.Layout.drawCursor(&painter, origin,
                               static_cast<int>(Position - start + laid.Lead + Preedit.size()), 1);
    painter.restore();
}

void TMessageView::RestartBlink() {
    CaretOn = true;
    const int time = QGuiApplication::styleHints()->cursorFlashTime();
    if (time > 0 && hasFocus())
        Blink.start(time / 2, this);
    else
        Blink.stop();
    viewport()->update();
}

void TMessageView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == AutoScroll.timerId())
        return ScrollOn();
    if (event->timerId() != Blink.timerId())
        return QAbstractScrollArea::timerEvent(event);
    CaretOn = !CaretOn;
    viewport()->update();
}

void TMessageView::focusInEvent(QFocusEvent* event) {
    RestartBlink();
    QAbstractScrollArea::focusInEvent(event);
}

void TMessageView::focusOutEvent(QFocusEvent* event) {
    Blink.stop();
    CaretOn = false;
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

// ---- the mouse

// A third click selects the paragraph; a press at either edge of the
// selection may drag it too. A press that selects shows the caret.
void TMessageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = event->position();
    const qsizetype place = PlaceAt(point);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (Mouse.ThirdClick(point)) {
        SelectRange(Mouse.SelectParagraph(place));
    } else if (HasSelection() && !shift && place >= std::min(Position, AnchorPlace) &&
               place <= std::max(Position, AnchorPlace)) {
        MightDrag = true;
        PressPoint = point.toPoint();
        return;
    } else if (shift) {
        ExtendTo(place, point.x());
    } else {
        Mouse.SelectLetters();
        MoveTo(place, false, false);
    }
    Selecting = true;
    EnsureVisible(Position);
    RestartBlink();
}

// Held outside the page, the pointer scrolls it on while the selection
// follows.
void TMessageView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (MightDrag) {
        if ((event->position().toPoint() - PressPoint).manhattanLength() >
            QApplication::startDragDistance())
            StartDrag();
        return;
    }
    if (!Selecting)
        return;
    ExtendTo(PlaceAt(event->position()), event->position().x());
    HeldAt = event->position().toPoint();
    if (viewport()->rect().contains(HeldAt))
        AutoScroll.stop();
    else if (!AutoScroll.isActive())
        AutoScroll.start(100, this);
}

// The further out the pointer, the faster the page goes: a line at a time.
void TMessageView::ScrollOn() {
    const QRect page = viewport()->rect();
    ExtendTo(PlaceAt(HeldAt), HeldAt.x());
    const int beyond =
        std::max(HeldAt.y() - page.top(), page.bottom() - HeldAt.y()) - page.height();
    if (beyond < 0)
        return;
    const int speed = std::max(beyond, 7);
    AutoScroll.start(4900 / (speed * speed), this);
    if (beyond > 0)
        verticalScrollBar()->triggerAction(HeldAt.y() < page.center().y()
                                               ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
}

void TMessageView::mouseReleaseEvent(QMouseEvent* event) {
    if (MightDrag && event->button() == Qt::LeftButton)
        MoveTo(PlaceAt(event->position()), false, false);
    if (AutoScroll.isActive()) {
        AutoScroll.stop();
        EnsureVisible(Position);
    }
    MightDrag = false;
    Selecting = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void TMessageView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    MightDrag = false;
    Selecting = true;
    SelectRange(Mouse.SelectWord(PlaceAt(event->position()), event->position()));
}

void TMessageView::SelectRange(TMouseSelection::TRange range) {
    AnchorPlace = range.Anchor;
    MoveTo(range.Caret, true, false);
}

void TMessageView::ExtendTo(qsizetype place, qreal x) {
    if (const auto range = Mouse.Extend(AnchorPlace, place, x))
        SelectRange(*range);
}

void TMessageView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    auto add = [&menu](const char* text, bool enabled, auto action) {
        QAction* item = menu.addAction(QCoreApplication::translate("QWidgetTextControl", text));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, &menu, action);
    };
    const bool editable = !ReadOnly;
    add("&Undo", editable && History.CanUndo(), [this] { Undo(); });
    add("&Redo", editable && History.CanRedo(), [this] { Redo(); });
    menu.addSeparator();
    add("Cu&t", editable && HasSelection(), [this] { Cut(); });
    add("&Copy", HasSelection(), [this] { Copy(); });
    add("&Paste", editable && QGuiApplication::clipboard()->mimeData()->hasText(),
        [this] { Paste(); });
    add("Delete", editable && HasSelection(), [this] { Delete(); });
    menu.addSeparator();
    add("Select All", Content.Size() > 0, [this] { SelectAll(); });
    menu.exec(event->globalPos());
}

// ---- drag and drop

// Moved within the message, the text is one step to undo; dropped elsewhere,
// it leaves the message when the other side takes it.
void TMessageView::StartDrag() {
    MightDrag = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(SelectionData());
    const Qt::DropAction action = ReadOnly
                                      ? drag->exec(Qt::CopyAction, Qt::CopyAction)
                                      : drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (action == Qt::MoveAction && drag->target() != viewport() && drag->target() != this) {
        RemoveSelection();
        Edited();
    }
}

void TMessageView::dragEnterEvent(QDragEnterEvent* event) {
    if (ReadOnly || !event->mimeData()->hasText())
        return event->ignore();
    event->acceptProposedAction();
}

void TMessageView::dragMoveEvent(QDragMoveEvent* event) {
    if (ReadOnly || !event->mimeData()->hasText())
        return event->ignore();
    event->acceptProposedAction();
}

void TMessageView::dropEvent(QDropEvent* event) {
    if (ReadOnly || !event->mimeData()->hasText())
        return event->ignore();
    DropPlace = PlaceAt(event->position());
    History.BeginStep();
    if (event->dropAction() == Qt::MoveAction && event->source() == this)
        RemoveSelection();
    Position = AnchorPlace = DropPlace;
    DropPlace = -1;
    InsertData(event->mimeData());
    History.EndStep();
    event->acceptProposedAction();
    setFocus();
}

// ---- input methods

void TMessageView::inputMethodEvent(QInputMethodEvent* event) {
    if (ReadOnly)
        return event->ignore();
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0 ||
                       event->preeditString() != Preedit;
    if (input)
        History.BeginStep();
    if (input)
        RemoveSelection();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const qsizetype at =
            std::clamp<qsizetype>(Position + event->replacementStart(), 0, Content.Size());
        const qsizetype size = std::min<qsizetype>(event->replacementLength(), Content.Size() - at);
        Remove(at, size, true);
        Insert(at, AsLines(event->commitString()), -1, true);
        CaretX = -1;
    }
    if (input)
        History.EndStep();
    Preedit = event->preeditString();
    Edited();
    EnsureVisible(Position);
    event->accept();
}

// Around the caret: the paragraph's text near it, not a whole long line.
QVariant TMessageView::inputMethodQuery(Qt::InputMethodQuery query) const {
    constexpr qsizetype Around = 512;
    const qsizetype from = std::max<qsizetype>(0, Position - Around);
    qsizetype start = Position;
    while (start > from && Content.At(start - 1) != u'\n')
        --start;
    switch (query) {
    case Qt::ImEnabled:
        return !ReadOnly;
    case Qt::ImCursorRectangle:
        return CaretRect(Position);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return static_cast<int>(Position - start);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp<qsizetype>(AnchorPlace - start, 0, 2 * Around));
    case Qt::ImSurroundingText: {
        const qsizetype to = std::min(Content.Size(), Position + Around);
        const qsizetype end = Content.IndexOf(u'\n', Position, to);
        return Content.Mid(start, (end < 0 ? to : end) - start);
    }
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}
