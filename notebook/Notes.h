#pragma once
// The notebook beside the machine window: the lit letters collect in its
// message area. Its header asks for the message to be typed through the
// machine, its footer switches the key click and its stamp the interface
// language; the program joins these requests to the machine window.

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class TImage;
class TImageList;
class TPanel;

class TfrmNotes : public QWidget {
    Q_OBJECT
  public:
    // Created hidden, 3 pixels to the right of the machine window's outer
    // frame and level with its top.
    explicit TfrmNotes(const QRect& machineFrame);
    ~TfrmNotes() override;

    QString Text() const;
    // Replaces the whole text.
    void SetText(const QString& text);
    // Adds the letter at the end of the text, wherever the caret stands.
    void AppendLetter(const QString& letter);
    void EnableAutoWriter(bool enable);
    // The footer's picture for the key click on or off.
    void ShowSound(bool on);
    void SetLanguage(int language);

  signals:
    // The header was clicked: type this text through the machine.
    void typeRequested(const QString& text);
    void soundToggled();
    void languageToggled();

  private:
    void createWidgets();
    void connectSignals();
    void FormCreate(const QRect& machineFrame);
    void imgHeaderClick();

    TImage* imgFooter = nullptr;
    TImage* imgHeader = nullptr;
    TImage* imgStamp = nullptr;
    QPlainTextEdit* mmoMessage = nullptr;
    TPanel* Panel1 = nullptr;
    std::unique_ptr<TImageList> imlHeader, imlFooter;
};
