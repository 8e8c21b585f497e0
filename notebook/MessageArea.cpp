/*
 * A widget filled by a single message view, to which it forwards the notebook's calls. The view is
 * its child, so Qt deletes it along with the widget; it takes the keyboard focus in the widget's
 * place and follows its size. Holds and Tail read the view's characters directly and make them
 * plain one by one.
 */
#include "MessageArea.h"

#include "MessageView.h"
#include "PlainText.h"

#include <QCoreApplication>

#include <algorithm>

using PlainText::AsPlain;

TMessageArea::TMessageArea(QWidget* parent, const QString& name)
    : QWidget(parent), Edit(new TMessageView(this)) {
    Edit->setObjectName(name);
    setFocusProxy(Edit);
}

void TMessageArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Edit->setGeometry(rect());
}

QString TMessageArea::Text() const {
    return Edit->Text();
}

qsizetype TMessageArea::TextSize() const {
    return Edit->Chars().Size();
}

bool TMessageArea::Holds(QStringView text) const {
    const TGapText& chars = Edit->Chars();
    // A plain form replaces one character by one, so texts of different sizes cannot match.
    if (chars.Size() != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (AsPlain(chars.At(i)) != text[i])
            return false;
    return true;
}

void TMessageArea::SetText(const QString& text) {
    Edit->SetText(text);
}

QString TMessageArea::Tail(qsizetype size) const {
    // Of 1000 characters, a tail of 20 starts at 980; one of 1500 would start at -500 and is taken
    // from 0.
    const qsizetype from = std::max<qsizetype>(0, TextSize() - size);
    QString tail = Edit->Chars().Mid(from, TextSize() - from);
    for (QChar& c : tail)
        c = AsPlain(c);
    return tail;
}

void TMessageArea::Append(const QString& text) {
    Edit->Append(text);
}

void TMessageArea::ReplaceLetter(qsizetype index, QChar letter) {
    Edit->ReplaceLetter(index, letter);
}

qsizetype TMessageArea::Caret() const {
    return Edit->Caret();
}

void TMessageArea::SetCaret(qsizetype index) {
    const qsizetype place = std::clamp<qsizetype>(index, 0, TextSize());
    Edit->Select(place, place);
}

bool TMessageArea::HasSelection() const {
    return Edit->HasSelection();
}

void TMessageArea::ShowPlace(qsizetype index) {
    Edit->ShowPlace(index);
}

void TMessageArea::SetRunning(bool running) {
    Edit->SetReadOnly(running);
    Edit->SetUndoEnabled(!running);
}

// The window's pending paint, made now: the lines the edits changed, not the
// whole page.
void TMessageArea::RepaintNow() {
    // Only the window's posted update requests are delivered, so input and timers still wait for
    // the event loop.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}
