#include "MessageArea.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {

// As the editor hands its text out: paragraph and line separators as line
// breaks, no-break spaces as spaces.
QChar AsPlain(QChar c) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
        return u'\n';
    return c == QChar::Nbsp ? QChar(u' ') : c;
}

bool SamePlain(QStringView stored, QStringView plain) {
    return std::equal(stored.begin(), stored.end(), plain.begin(), plain.end(),
                      [](QChar a, QChar b) { return AsPlain(a) == b; });
}

} // namespace

TMessageArea::TMessageArea(QWidget* parent, const QString& name)
    : QWidget(parent), Edit(new QPlainTextEdit(this)) {
    Edit->setObjectName(name);
    Edit->setFrameShape(QFrame::NoFrame);
    Edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusProxy(Edit);
}

void TMessageArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Edit->setGeometry(rect());
}

QString TMessageArea::Text() const {
    return Edit->toPlainText();
}

qsizetype TMessageArea::TextSize() const {
    return Edit->document()->characterCount() - 1;
}

// Piece by piece as the document holds it: a copy of no more than a piece.
bool TMessageArea::Holds(QStringView text) const {
    if (TextSize() != text.size())
        return false;
    qsizetype at = 0;
    for (QTextBlock block = Edit->document()->begin(); block.isValid(); block = block.next()) {
        if (at > 0 && text[at++] != u'\n')
            return false;
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QString stored = piece.fragment().text();
            if (!SamePlain(stored, text.sliced(at, stored.size())))
                return false;
            at += stored.size();
        }
    }
    return true;
}

void TMessageArea::SetText(const QString& text) {
    Edit->setPlainText(text);
}

// Letter by letter from the end: a piece of a long line may be the whole line.
QString TMessageArea::Tail(qsizetype size) const {
    const QTextDocument* doc = Edit->document();
    const qsizetype from = std::max<qsizetype>(0, TextSize() - size);
    QString tail(TextSize() - from, Qt::Uninitialized);
    for (qsizetype i = 0; i < tail.size(); ++i)
        tail[i] = AsPlain(doc->characterAt(static_cast<int>(from + i)));
    return tail;
}

void TMessageArea::Append(const QString& text) {
    QTextCursor end(Edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void TMessageArea::ReplaceLetter(qsizetype index, QChar letter) {
    // The new letter goes in behind the old one, which then goes: a caret
    // right behind the old letter stays behind the new one.
    const int at = static_cast<int>(index);
    QTextCursor place(Edit->document());
    place.beginEditBlock();
    place.setPosition(at + 1);
    place.insertText(QString(letter));
    place.setPosition(at);
    place.setPosition(at + 1, QTextCursor::KeepAnchor);
    place.removeSelectedText();
    place.endEditBlock();
}

qsizetype TMessageArea::Caret() const {
    return Edit->textCursor().position();
}

void TMessageArea::SetCaret(qsizetype index) {
    QTextCursor caret(Edit->document());
    caret.setPosition(static_cast<int>(std::clamp<qsizetype>(index, 0, TextSize())));
    Edit->setTextCursor(caret);
}

bool TMessageArea::HasSelection() const {
    return Edit->textCursor().hasSelection();
}

void TMessageArea::ShowPlace(qsizetype index) {
    const QTextCursor user = Edit->textCursor();
    QTextCursor shown(Edit->document());
    shown.setPosition(static_cast<int>(std::min(index, TextSize())));
    // Placing a caret scrolls it into view; the user's caret then comes back
    // without scrolling.
    QScrollBar* bar = Edit->verticalScrollBar();
    Edit->setTextCursor(shown);
    const int top = bar->value();
    Edit->setTextCursor(user);
    bar->setValue(top);
}

void TMessageArea::SetRunning(bool running) {
    Edit->setReadOnly(running);
    if (running)
        Edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Edit->setUndoRedoEnabled(!running);
}

void TMessageArea::RepaintNow() {
    Edit->viewport()->repaint();
}
