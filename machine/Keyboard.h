#pragma once
// The keyboard and the lampboard: 26 keys and 26 lamps in the keyboard's
// grid, each found by its keyboard place (0 = Q .. 25 = L). It tells which key
// was pressed and by whom, and lights or darkens a lamp when told; it
// enciphers nothing.
//
// A physical key held down types one letter: the keyboard asks to be held
// (closed to other presses) from its key-down to its key-up, and takes the
// window system's auto-repeats of that key for what they are.

#include <QBasicTimer>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QKeyEvent;
class QWidget;
class TEnigmaBtn;
class TImageList;

// Who pressed a key: each darkens the lamp in its own time.
enum class TPress { Mouse, Keyboard, Typist };

class TKeyboard : public QObject {
    Q_OBJECT
  public:
    // Puts the keys on keyBoard and the lamps on lampBoard. A physical key
    // counts only while keyBoard is enabled, as a mouse click does.
    TKeyboard(QWidget* keyBoard, QWidget* lampBoard);
    ~TKeyboard() override;

    // The keyboard place of the first letter of text, after upper-casing a-z
    // and trimming; none when it is no key.
    static std::optional<int> PlaceOf(const QString& text);

    // The letter number (A = 1) of the key at a place. A key's picture leads
    // to its record through its tag, whoever presses it, as for a mouse click.
    int LetterNumber(int place) const;
    // The key at a place shown down or up at once.
    void ShowKeyDown(int place);
    void ShowKeyUp(int place);
    // The lamp of a letter number lights at once; a key that came up and
    // waits for its repeat goes dark with its lamp first.
    void LightLamp(int letterNumber);
    // The lamp lit last goes dark at once.
    void DarkenLamp();
    // The letter of the lamp lit last.
    QString LitLetter() const { return Keys.at(LitLamp).Letter; }

    // The machine window's key events.
    void KeyDown(const QKeyEvent& event);
    void KeyUp(const QKeyEvent& event);
    // The key held down no longer counts: its key-up changes nothing.
    void ForgetHeldKey() { PressedKey.reset(); }

  signals:
    // A key was pressed, by the mouse or by a physical key.
    void pressed(int place, TPress by);
    // A physical key went down and holds the keyboard, or came up and frees it.
    void held(bool holding);

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    // The key at a place; the lamp at the same place has its letter.
    struct TKeyRecord {
        int LetterNumber = 0; // 1..26
        QString Letter;       // the capital letter
        TEnigmaBtn* Button = nullptr;
    };

    TEnigmaBtn* BuildKey(const TKeyRecord& key, int place, const TImageList& up,
                         const TImageList& down);
    TEnigmaBtn* BuildLamp(const TKeyRecord& key, int place, const TImageList& off,
                          const TImageList& on);
    void FormKeyDown(int key); // Windows virtual-key code
    void FormKeyUp(int key);
    // An auto-repeat of a key: held again if it is the key that just came up.
    void KeepHeld(int key);
    // Darkens the key and lamp of the key that came up last.
    void ShowReleased();
    // Ends the wait for an auto-repeat before a new press.
    void FinishRelease();

    QWidget* KeyBoard;
    QWidget* LampBoard;
    std::array<TKeyRecord, 26> Keys{};
    std::array<TEnigmaBtn*, 26> Lamps{};
    // The place of each letter number's lamp (index 0 unused).
    std::array<int, 27> LampPlaces{};
    std::optional<int> PressedKey; // the place of the physical key held down
    int LitLamp = 0;               // the place of the lamp lit last
    // The last key-up of the physical keyboard (virtual-key code, event
    // time): a key-down of the same key at the same moment is its
    // auto-repeat, whether or not the event says so.
    int LastKeyUp = 0;
    quint64 LastKeyUpTime = 0;
    // The place of the held key that came up last, none when a press has
    // come since; its key and lamp stay down while ReleaseTimer runs.
    std::optional<int> ReleasedKey;
    QBasicTimer ReleaseTimer;
};
