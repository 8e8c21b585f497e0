#include "MessageArea.h"

#include "ErrorReport.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// A paragraph longer than Longest is cut at the start of a screen line, as
// late as its first Longest characters tell and at Shortest or later: a
// letter never lays out more than that. Short lines share a paragraph up to
// Longest, separated by line separators: a paragraph costs the editor far
// more than its characters.
constexpr qsizetype Shortest = 256;
constexpr qsizetype Longest = 512;
// The paragraph goes on the line of the one before it.
constexpr int Joined = QTextFormat::UserProperty + 1;

bool IsJoined(const QTextBlock& block) {
    return block.isValid() && block.position() > 0 && block.blockFormat().boolProperty(Joined);
}

QTextBlockFormat JoinedFormat() {
    QTextBlockFormat format;
    format.setProperty(Joined, true);
    return format;
}

// The characters a line of the text ends at: those the editor begins a new
// paragraph at, and the line separator.
bool EndsLine(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// As the editor hands its text out: separators as line breaks, no-break
// spaces as spaces.
QString AsPlainText(QString text) {
    for (QChar& c : text) {
        if (EndsLine(c))
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

// How long a text is once inserted: a carriage return and line feed make
// one line break.
qsizetype PlainSize(QStringView text) {
    qsizetype size = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u'\n' && text[i - 1] == u'\r')
            --size;
    }
    return size;
}

} // namespace

TMessageArea::TMessageArea(QWidget* parent) : QPlainTextEdit(parent) {
    SetText(QString());
}

QString TMessageArea::Text() const {
    return AsPlainText(Between(0, document()->characterCount() - 1));
}

qsizetype TMessageArea::TextSize() const {
    return document()->characterCount() - 1 - static_cast<qsizetype>(Joins().size());
}

bool TMessageArea::Holds(QStringView text) const {
    if (TextSize() != text.size())
        return false;
    qsizetype at = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.position() > 0 && !IsJoined(block) && text[at++] != u'\n')
            return false;
        const QString line = AsPlainText(block.text());
        if (text.sliced(at, line.size()) != line)
            return false;
        at += line.size();
    }
    return true;
}

QString TMessageArea::Between(int from, int to) const {
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from && !IsJoined(block))
            text += u'\n';
        const int start = std::max(from, block.position());
        const int end = std::min(to, block.position() + block.length() - 1);
        text += QStringView(block.text()).mid(start - block.position(), end - start);
    }
    return text;
}

// A document keeps the room its undo history once took until it goes: the
// new text gets a document of its own, and the old one goes first.
void TMessageArea::SetText(const QString& text) {
    QTextDocument* old = document();
    const bool undo = old->isUndoRedoEnabled();
    // The editor deletes only the document it made itself.
    const bool ours = old->parent() == this;
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setUndoRedoEnabled(false);
    connect(fresh, &QTextDocument::contentsChange, this, &TMessageArea::Edited);
    setDocument(fresh);
    if (ours)
        delete old;
    QTextCursor cursor(fresh);
    InsertJoined(cursor, text);
    fresh->setUndoRedoEnabled(undo);
    setTextCursor(QTextCursor(fresh));
}

QString TMessageArea::Tail(qsizetype size) const {
    QString tail;
    for (QTextBlock block = document()->lastBlock(); block.isValid() && tail.size() < size;
         block = block.previous()) {
        tail.prepend(QStringView(block.text())
                         .last(std::min<qsizetype>(block.length() - 1, size - tail.size())));
        if (tail.size() < size && block.position() > 0 && !IsJoined(block))
            tail.prepend(u'\n');
    }
    return AsPlainText(tail);
}

void TMessageArea::Append(const QString& text) {
    Own = true;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // A new paragraph per line would cost a grouped message far more than
    // its letters; a paragraph grown too long is cut below like any other.
    end.insertText(QString(text).replace(u'\n', QChar::LineSeparator));
    const QTextBlock last = document()->lastBlock();
    const qsizetype cut = last.length() - 1 > Longest ? Cut(last.text()) : 0;
    if (cut > 0) {
        end.setPosition(last.position() + static_cast<int>(cut));
        end.joinPreviousEditBlock();
        end.insertBlock(JoinedFormat());
        const bool joined = !EndLineAtSeparator(end, last.next());
        end.endEditBlock();
        // Every join lies before the cut, which is no text itself.
        if (JoinsKnown && joined)
            JoinIndexes.push_back(last.position() + cut -
                                  static_cast<qsizetype>(JoinIndexes.size()));
    }
    Own = false;
}

void TMessageArea::ReplaceLetter(qsizetype index, QChar letter) {
    Own = true;
    // The new letter goes in behind the old one, which then goes: every
    // caret before or after the place keeps its place in the text. As one
    // edit, the paragraph is laid out once and never a letter wider: one
    // that grew and shrank back would have the editor measure every
    // paragraph of the message for the widest.
    const int at = Position(index);
    QTextCursor place(document());
    place.beginEditBlock();
    place.setPosition(at + 1);
    place.insertText(QString(letter));
    place.setPosition(at);
    place.setPosition(at + 1, QTextCursor::KeepAnchor);
    place.removeSelectedText();
    place.endEditBlock();
    Own = false;
}

const std::vector<qsizetype>& TMessageArea::Joins() const {
    if (JoinsKnown)
        return JoinIndexes;
    JoinIndexes.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (IsJoined(block))
            JoinIndexes.push_back(block.position() - static_cast<qsizetype>(JoinIndexes.size()) -
                                  1);
    }
    JoinsKnown = true;
    return JoinIndexes;
}

int TMessageArea::Position(qsizetype index) const {
    const auto& joins = Joins();
    const auto before = std::upper_bound(joins.begin(), joins.end(), index) - joins.begin();
    return static_cast<int>(index + before);
}

qsizetype TMessageArea::Index(int position) const {
    const auto& joins = Joins();
    // The k-th join's paragraph starts at its index plus the k joins before it.
    qsizetype low = 0, high = static_cast<qsizetype>(joins.size());
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (joins[mid] + mid + 1 <= position)
            low = mid + 1;
        else
            high = mid;
    }
    return position - low;
}

void TMessageArea::InsertJoined(QTextCursor& cursor, QStringView text) {
    const bool own = Own;
    Own = true;
    cursor.beginEditBlock();
    // The text starts a line, whatever paragraph gave up its place to it.
    cursor.setBlockFormat(QTextBlockFormat());
    QString paragraph;
    paragraph.reserve(Longest);
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < text.size() && !EndsLine(text[end]))
            ++end;
        QStringView line = text.sliced(start, end - start);
        if (start > 0 && paragraph.size() + 1 + line.size() <= Longest) {
            paragraph += QChar::LineSeparator;
        } else if (start > 0) {
            cursor.insertText(paragraph);
            cursor.insertBlock(QTextBlockFormat());
            paragraph.clear();
        }
        while (line.size() > Longest) {
            const qsizetype cut = Cut(line.first(Longest));
            cursor.insertText(line.first(cut).toString());
            cursor.insertBlock(JoinedFormat());
            line = line.sliced(cut);
        }
        paragraph += line;
        if (end == text.size())
            break;
        if (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    cursor.insertText(paragraph);
    cursor.endEditBlock();
    Own = own;
    JoinsKnown = false;
}

qsizetype TMessageArea::Cut(QStringView piece) const {
    const QTextDocument* doc = document();
    // The editor wraps at the width of its page.
    const qreal width = viewport()->width() - 2 * doc->documentMargin();
    if (width <= 0)
        return std::min(piece.size(), Longest); // wrapped once the width is known
    QTextLayout lines(piece.toString(), doc->defaultFont());
    lines.setTextOption(doc->defaultTextOption());
    lines.beginLayout();
    qsizetype cut = piece.size();
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        line.setLineWidth(width);
        // The last line may end only because the piece does.
        if (line.textStart() + line.textLength() >= piece.size())
            break;
        if (line.textStart() >= Shortest)
            cut = line.textStart();
    }
    lines.endLayout();
    return cut;
}

void TMessageArea::Edited(int from, int removed, int added) {
    Q_UNUSED(removed);
    if (Own)
        return;
    JoinsKnown = false;
    TouchedFrom = TouchedFrom < 0 ? from : std::min(TouchedFrom, from);
    TouchedTo = std::max(TouchedTo, from + added);
}

void TMessageArea::Rejoin(int from, int to) {
    const QTextDocument* doc = document();
    QTextBlock line = doc->findBlock(from);
    while (IsJoined(line))
        line = line.previous();
    // Recutting moves paragraph breaks but never a line's start: the lines
    // are counted before.
    int lines = 0;
    const int last = doc->findBlock(to).position();
    for (QTextBlock block = line; block.isValid() && block.position() <= last; block = block.next())
        lines += IsJoined(block) ? 0 : 1;
    const QTextCursor user = textCursor();
    const qsizetype anchor = Index(user.anchor());
    const qsizetype caret = Index(user.position());
    const bool own = Own;
    Own = true;
    QTextCursor edit(document());
    edit.joinPreviousEditBlock();
    bool moved = false;
    for (int at = line.position(); lines > 0 && at < doc->characterCount(); --lines)
        at = Recut(edit, at, moved);
    edit.endEditBlock();
    Own = own;
    if (!moved)
        return;
    JoinsKnown = false;
    QTextCursor restored(document());
    restored.setPosition(Position(anchor));
    restored.setPosition(Position(caret), QTextCursor::KeepAnchor);
    setTextCursor(restored);
}

// Piece by piece, each paragraph of the line ends where InsertJoined would
// end it. Only the paragraph breaks move: the text stays where it is, so a
// long message is neither copied nor kept twice for undo.
int TMessageArea::Recut(QTextCursor& edit, int start, bool& moved) {
    const QTextDocument* doc = document();
    for (int at = start;;) {
        QTextBlock block = doc->findBlock(at);
        // The first Longest + 1 characters of the rest of the line.
        QString head;
        for (QTextBlock next = block; next.isValid() && head.size() <= Longest;
             next = next.next()) {
            if (next != block && !IsJoined(next))
                break;
            head += QStringView(next.text())
                        .first(std::min<qsizetype>(next.length() - 1, Longest + 1 - head.size()));
        }
        const bool lastPiece = head.size() <= Longest;
        const qsizetype piece = lastPiece ? head.size() : Cut(QStringView(head).first(Longest));
        while (block.length() - 1 < piece || (lastPiece && IsJoined(block.next()))) {
            edit.setPosition(block.position() + block.length() - 1);
            edit.deleteChar();
            block = doc->findBlock(at);
            moved = true;
        }
        if (lastPiece)
            return at + static_cast<int>(piece) + 1;
        if (block.length() - 1 > piece) {
            edit.setPosition(at + static_cast<int>(piece));
            edit.insertBlock(JoinedFormat());
            moved = true;
        }
        // Where a separator became the paragraph break, the next piece starts
        // right behind it.
        const bool ended = EndLineAtSeparator(edit, doc->findBlock(at).next());
        moved = moved || ended;
        at += static_cast<int>(piece) + (ended ? 0 : 1);
    }
}

bool TMessageArea::EndLineAtSeparator(QTextCursor& edit, const QTextBlock& joined) {
    const QTextBlock before = joined.previous();
    if (!IsJoined(joined) || before.length() < 2 ||
        document()->characterAt(joined.position() - 2) != QChar::LineSeparator)
        return false;
    const int start = joined.position();
    edit.setPosition(start - 2);
    edit.deleteChar();
    edit.setPosition(start - 1);
    edit.setBlockFormat(QTextBlockFormat());
    return true;
}

QMimeData* TMessageArea::createMimeDataFromSelection() const {
    const QTextCursor selected = textCursor();
    const int from = selected.selectionStart();
    const int to = selected.selectionEnd();
    if (Index(to) - Index(from) == to - from)
        return QPlainTextEdit::createMimeDataFromSelection();
    auto* mime = new QMimeData;
    mime->setText(AsPlainText(Between(from, to)));
    return mime;
}

// The pasted text joins the line it lands in, which is then cut anew.
void TMessageArea::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor user = textCursor();
    QTextBlock first = user.document()->findBlock(user.selectionStart());
    while (IsJoined(first))
        first = first.previous();
    QTextBlock last = user.document()->findBlock(user.selectionEnd());
    while (IsJoined(last.next()))
        last = last.next();
    const int start = first.position();
    const int end = last.position() + last.length() - 1;
    // One copy of a long paste at a time: the text is built where it lands.
    QString text = Between(start, user.selectionStart());
    const qsizetype before = text.size();
    text += source->text();
    const qsizetype caret = Index(start) + PlainSize(QStringView(text).sliced(before)) + before;
    text += Between(user.selectionEnd(), end);
    QTextCursor lines(document());
    lines.beginEditBlock();
    lines.setPosition(start);
    lines.setPosition(end, QTextCursor::KeepAnchor);
    lines.removeSelectedText();
    InsertJoined(lines, text);
    lines.endEditBlock();
    QTextCursor placed(document());
    placed.setPosition(Position(caret));
    setTextCursor(placed);
    ensureCursorVisible();
}

void TMessageArea::keyPressEvent(QKeyEvent* event) {
    // Undo and redo bring back paragraphs that were cut right when they were
    // made; cutting them anew would end the redo history.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor user = textCursor();
    // Erasing at a join erases the character beyond it, as within a line.
    if (!isReadOnly() && !user.hasSelection()) {
        const QTextBlock block = user.block();
        const bool atStart = user.position() == block.position();
        const bool atEnd = user.position() == block.position() + block.length() - 1;
        if (event->key() == Qt::Key_Backspace && atStart && IsJoined(block))
            user.movePosition(QTextCursor::PreviousCharacter);
        else if (event->key() == Qt::Key_Delete && atEnd && IsJoined(block.next()))
            user.movePosition(QTextCursor::NextCharacter);
        setTextCursor(user);
    }
    TouchedFrom = TouchedTo = -1;
    QPlainTextEdit::keyPressEvent(event);
    const bool newLine = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                         !(event->modifiers() & Qt::ShiftModifier);
    if (TouchedFrom >= 0 && newLine && IsJoined(textCursor().block())) {
        // A line break typed by hand is one; the paragraph it opens is no join.
        QTextCursor broken = textCursor();
        QTextBlockFormat format = broken.blockFormat();
        format.clearProperty(Joined);
        broken.joinPreviousEditBlock();
        broken.setBlockFormat(format);
        broken.endEditBlock();
    }
    if (TouchedFrom < 0)
        StepOverJoin(event);
    RejoinTouched();
}

// A join is no character: a step with the arrow keys goes on over it.
void TMessageArea::StepOverJoin(const QKeyEvent* event) {
    const bool select = event->matches(QKeySequence::SelectNextChar) ||
                        event->matches(QKeySequence::SelectPreviousChar);
    const bool right = event->matches(QKeySequence::MoveToNextChar) ||
                       event->matches(QKeySequence::SelectNextChar);
    const bool left = event->matches(QKeySequence::MoveToPreviousChar) ||
                      event->matches(QKeySequence::SelectPreviousChar);
    QTextCursor user = textCursor();
    const auto mode = select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (right && user.atBlockEnd() && IsJoined(user.block().next()))
        user.movePosition(QTextCursor::NextCharacter, mode);
    else if (left && user.atBlockStart() && IsJoined(user.block()))
        user.movePosition(QTextCursor::PreviousCharacter, mode);
    else
        return;
    setTextCursor(user);
}

void TMessageArea::inputMethodEvent(QInputMethodEvent* event) {
    TouchedFrom = TouchedTo = -1;
    QPlainTextEdit::inputMethodEvent(event);
    RejoinTouched();
}

// The menu's cut, paste and delete edit as the keys do; undo and redo bring
// back paragraphs that were cut right when they were made.
void TMessageArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    TouchedFrom = TouchedTo = -1;
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name != QLatin1String("edit-undo") && name != QLatin1String("edit-redo"))
            ConnectGuarded(action, &QAction::triggered, this, [this](bool) { RejoinTouched(); });
    }
    menu->popup(event->globalPos());
}

// Text dragged within the message leaves its place as well.
void TMessageArea::dropEvent(QDropEvent* event) {
    TouchedFrom = TouchedTo = -1;
    QPlainTextEdit::dropEvent(event);
    RejoinTouched();
}

void TMessageArea::RejoinTouched() {
    if (TouchedFrom >= 0)
        Rejoin(TouchedFrom, std::min(TouchedTo, document()->characterCount() - 1));
    TouchedFrom = TouchedTo = -1;
}

// The wrapping width changes when the scroll bar comes or goes: the long
// lines are cut anew where they now wrap.
bool TMessageArea::viewportEvent(QEvent* event) {
    const bool handled = QPlainTextEdit::viewportEvent(event);
    if (event->type() != QEvent::Resize || Own)
        return handled;
    const int width = viewport()->width();
    if (width != JoinedWidth) {
        JoinedWidth = width;
        Rejoin(0, document()->characterCount() - 1);
    }
    return handled;
}
