#pragma once
// The automatic typist: runs a text through the machine letter by letter, as
// a user would press its keys, and writes each lamp's letter in place of the
// letter typed. Its halt plate stops a run between two letters. It presses
// the keys through the functions the window gives it and knows nothing else
// of the machine.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TImage;
class TImageList;

class TAutoTypist : public QObject {
    Q_OBJECT
  public:
    // Presses the key at a keyboard place (0 = Q .. 25 = L) as the typist
    // does and returns the letter of the lamp it lit; nothing once the
    // machine can press no more (its window has closed).
    using TPressKey = std::function<std::optional<QString>(int place)>;
    // Makes the keyboard usable by hand (as far as the view allows) or not.
    using TEnableKeyboard = std::function<void(bool enable)>;

    // Puts the halt plate on the panel; keyboard is the keyboard order.
    TAutoTypist(QWidget* panel, const QString& keyboard, TPressKey press,
                TEnableKeyboard enableKeyboard);
    ~TAutoTypist() override;

    // Starts typing the text and returns: the event loop types one letter a
    // step until the text is done or the halt plate is clicked, and runs
    // other events between the letters. A call during a run does nothing. A
    // text moved in becomes the run's own, uncopied.
    void Run(QString text);
    // The lit plate's hint, taken by the next run.
    // The hint shows while a run can be halted; it names the button always.
    void SetHaltHint(const QString& hint);

  signals:
    // The text the run types (a-z upper-cased, trimmed; lead characters went
    // at the front), then after each
    // typed letter its place, its lamp's letter and the whole text so far,
    // then the end of the run, however it ended.
    void started(const QString& text, qsizetype lead);
    void letterTyped(qsizetype index, const QString& letter, const QString& text);
    void ended();

  private:
    void imgHaltClick();
    // The plate lit with its hint while a run goes on, dark without one.
    void ShowHalt(bool running);
    // The start of a run: the keyboard rests, the plate lights, the text shows.
    void Begin(qsizetype lead);
    // One step of a run: the next letter, or the run's end.
    void Step();
    // Types the next machine letter; false when the run is over.
    bool TypeNext();
    // The run's end, however it comes: flags first, then each restore.
    void EndRun();

    const QString KeyboardOrder;
    const TPressKey PressKey;
    const TEnableKeyboard EnableKeyboard;
    bool HaltRequested = false;
    bool Typing = false;
    // The run's text as typed so far, and the index of the next character.
    QString Work;
    qsizetype Next = 0;
    QString HaltHint;
    std::unique_ptr<TImageList> imlHalt;
    TImage* imgHalt = nullptr;
};
