#pragma once
// The notebook's message area: a plain-text editor whose long lines are held
// as several paragraphs, each a few hundred characters long and ending where
// the line wraps on the screen anyway, and whose short lines share a
// paragraph, separated by line separators. The editor lays a paragraph out anew
// after each change, so a letter replaced or added costs the same in a
// message of one long line as in a short one. The joins are invisible: the
// text, a copy and the wrapping read as one line; a paste and editing by hand
// keep the paragraphs short.

#include <QPlainTextEdit>

#include <vector>

class TMessageArea : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TMessageArea(QWidget* parent);

    QString Text() const;
    qsizetype TextSize() const;
    // Whether Text() is this text, without building a copy of the message.
    bool Holds(QStringView text) const;
    // Replaces the whole text; undo starts afresh, and the document lets go
    // of the old text.
    void SetText(const QString& text);
    // The last `size` characters of the text (all of it when shorter), read
    // from the end: as cheap in a long message as in a short one.
    QString Tail(qsizetype size) const;
    // Adds text at the end, wherever the caret stands. A line break in it
    // goes in as a line separator: the new line shares the last paragraph.
    void Append(const QString& text);
    // The letter at index of the text replaces the character there.
    void ReplaceLetter(qsizetype index, QChar letter);
    // Places in the document of places in the text, and back.
    int Position(qsizetype index) const;
    qsizetype Index(int position) const;

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    // The text between two places of the document, without the joins.
    QString Between(int from, int to) const;
    // Inserts text at the cursor, a line's start, joining long lines.
    void InsertJoined(QTextCursor& cursor, QStringView text);
    // Where a piece of a line that starts on a new screen line is cut: the
    // start of a screen line past the first few hundred characters.
    qsizetype Cut(QStringView piece) const;
    // Lays the lines between these places out again after an edit by hand.
    void Rejoin(int from, int to);
    // Moves the paragraph breaks of the line that starts at start to where
    // the line now wraps, and tells whether any moved; the next line's start.
    int Recut(QTextCursor& edit, int start, bool& moved);
    // A joined paragraph right after a line separator would show an empty
    // line that the text does not have: the separator becomes the paragraph
    // break instead. Whether it did.
    bool EndLineAtSeparator(QTextCursor& edit, const QTextBlock& joined);
    // Lays out again what the user's last event changed.
    void RejoinTouched();
    void StepOverJoin(const QKeyEvent* event);
    void Edited(int from, int removed, int added);
    // The text's indexes at which a joined paragraph starts.
    const std::vector<qsizetype>& Joins() const;

    mutable std::vector<qsizetype> JoinIndexes;
    mutable bool JoinsKnown = true;
    bool Own = false;                     // the document is being changed by this class
    int TouchedFrom = -1, TouchedTo = -1; // what the user changed
    int JoinedWidth = -1;                 // the wrapping width the joins were made for
};
