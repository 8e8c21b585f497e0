#pragma once
// The notebook's message area: the message view, kept to itself so that
// everything the user sees and does (caret, selection, words, undo, wrapping,
// copy, drag and drop, input methods, a screen reader) is the view's own. The
// notebook reaches the text only through the operations below, each as cheap
// at the end of a long message as in a short one.

#include <QWidget>

class TMessageView;

class TMessageArea : public QWidget {
    Q_OBJECT
  public:
    // The view inside is named `name`: hints, tests and a screen reader find
    // the text field by it.
    TMessageArea(QWidget* parent, const QString& name);

    // The message as plain text: a break within a paragraph (Shift+Return)
    // reads as a line break, a no-break space as a space.
    QString Text() const;
    qsizetype TextSize() const;
    // Whether Text() is this text, without building a copy of the message.
    bool Holds(QStringView text) const;
    // Replaces the whole text; undo starts afresh, the caret at the start.
    void SetText(const QString& text);
    // The last `size` characters of the text (all of it when shorter), read
    // from the end.
    QString Tail(qsizetype size) const;
    // Adds text at the end, wherever the caret stands.
    void Append(const QString& text);
    // The letter at index of the text replaces the character there; every
    // caret before or after keeps its place.
    void ReplaceLetter(qsizetype index, QChar letter);

    // The user's caret as a place in the text, and whether a selection is made.
    qsizetype Caret() const;
    void SetCaret(qsizetype index);
    bool HasSelection() const;
    // Scrolls that place of the text into view; caret and selection stay.
    void ShowPlace(qsizetype index);
    // While automatic typing runs, the message can be selected and copied but
    // not edited, and the run's letters are no steps to undo.
    void SetRunning(bool running);
    // Draws what changed at once, without waiting for the event loop.
    void RepaintNow();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    TMessageView* Edit;
};
