#pragma once
// The notebook beside the machine window: the lit letters collect in its
// message area, in groups of letters when the user chooses so. Its header
// asks for the message to be typed through the machine, its footer switches
// the key click and its stamp the interface language; the program joins
// these requests to the machine window. The pictures are buttons for the
// keyboard too; Ctrl+Tab leaves the message, which takes Tab as a character.

#include <QMargins>
#include <QWidget>

#include <memory>

class TImage;
class TImageList;
class TMessageArea;
class TPanel;

class TfrmNotes : public QWidget {
    Q_OBJECT
  public:
    // Created hidden, 3 pixels to the right of the machine window's outer
    // frame and level with its top. `frame` is what the window system adds
    // around the machine window; the notebook expects the same around
    // itself for its outer size (none known: a thin border and a title bar)
    // until the window system has framed it, and then takes its own frame.
    explicit TfrmNotes(const QRect& machineFrame, const QMargins& frame = QMargins());
    ~TfrmNotes() override;

    QString Text() const;
    // Replaces the whole text.
    void SetText(const QString& text);
    // Adds the letter at the end of the text, wherever the caret stands.
    // With letter groups chosen, a blank or a line break goes before a
    // letter that starts a new group, as the text's last line reads then.
    void AppendLetter(const QString& letter);
    void EnableAutoWriter(bool enable);
    // The footer's picture for the key click on or off.
    void ShowSound(bool on);

    // Automatic typing shows its text here. For the length of a run the user
    // cannot edit the message (nothing typed is lost to the next letter) but
    // can select and copy; the caret and the selection stay the user's, and
    // the view follows the typed letters while the user selects nothing.
    // `lead` characters were trimmed off the front of the message.
    void BeginTyping(const QString& text, qsizetype lead);
    // The letter at index replaces the character there; `text` is the whole
    // text the run holds, shown instead if the message no longer matches it.
    void TypeLetter(qsizetype index, const QString& letter, const QString& text);
    void EndTyping();

  signals:
    // The header was clicked: type the message through the machine. The
    // receiver reads it (Text()) and may keep that copy as the run's own.
    void typeRequested();
    void soundToggled();
    void languageToggled();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The texts follow the application's language.
    void changeEvent(QEvent* event) override;
    // Watches the platform window until the window system has framed it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createWidgets();
    void createMessage();
    void connectSignals();
    void orderTabStops();
    void FormCreate(const QRect& machineFrame, const QMargins& frame);
    // The client size that gives the outer size within that frame.
    void FitOuterSize(const QMargins& frame);
    void TakeOwnFrame();
    void imgHeaderClick();
    // The groups control: the next choice of the cycle, and what it shows.
    void imgGroupsClick();
    void ShowGroups();
    void ShowTexts();
    // Replaces the whole message, keeping the caret near its place in a text
    // that lost `lead` characters at its front.
    void ReplaceAll(const QString& text, qsizetype lead);

    TImage* imgFooter = nullptr;
    TImage* imgHeader = nullptr;
    TImage* imgStamp = nullptr;
    TImage* imgGroups = nullptr;
    TMessageArea* mmoMessage = nullptr;
    TPanel* Panel1 = nullptr;
    std::unique_ptr<TImageList> imlHeader, imlFooter, imlGroups;
    bool Typing = false; // between BeginTyping and EndTyping
    int Groups = 0;      // the place of the letter groups chosen in their cycle
    // The frame the outer size was reckoned with; OwnFrame once it is the
    // one the window system drew.
    QMargins Frame;
    bool OwnFrame = false;
};
