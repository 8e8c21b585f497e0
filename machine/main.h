#pragma once
// The machine window.
//
// Data flow: the machine settings live in the settings core (TMachineSettings);
// the controls only show them, and every handler changes the core and then
// redraws from it. The one TEnigmaKernel holds a copy. A press (a mouse click
// on a key, a physical key, or one step of automatic typing) reaches KeyClick
// with who pressed, which first pushes the settings into the kernel if
// SettingsChanged, lets the kernel step and encipher, shows the new rotor
// positions, lights the lamp, plays the click and hands the lamp's letter on
// (letterLit) unless the automatic typist pressed. Rotor controls
// push at once; plugging only marks the settings as changed.
//
// The window knows no other window: it tells what happens through its
// signals, and the program joins them to the notebook and the codebook.
//
// The implementation is split by concern: main.cpp (creation, closing, the
// saved position), MainViews.cpp (lid, chamber, flap), MainKeys.cpp (keys,
// lamps, the press), MainRotors.cpp (rotor controls, SyncKernel),
// MainPlugboard.cpp (joins the plugboard view of PlugboardView.cpp),
// MainLanguage.cpp (the texts of both interface languages), MainAutoType.cpp
// (automatic typing and the halt button), MainKeySheet.cpp (the sheet of the
// settings, and applying a sheet).

#include "KeySheet.h"
#include "MachineSettings.h"

#include <QBasicTimer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TEnigmaBtn;
class TEnigmaKernel;
class TImage;
class TImageList;
class TPanel;
class TPlugboardView;
class TWavePlayer;

struct TKeyRecord {
    int AlphabetIndex = 0; // LetterNumber - 1
    int LetterNumber = 0;  // 1..26
    QString Letter;        // the capital letter
    TEnigmaBtn* Button = nullptr;
};

class TfrmMain : public QWidget {
    Q_OBJECT
  public:
    // Makes the window with its lid only, at its saved position: all there is
    // to see of a closed machine. BuildUnderLid makes the rest. The working
    // folder holds ENIGMA.INI and EnigmaKeys.txt; its path is the system's
    // bytes, which need not be UTF-8.
    explicit TfrmMain(const std::string& workDir, QWidget* parent = nullptr);
    ~TfrmMain() override;
    // Builds the machine under the lid, once; until then the window must get
    // no input. The program calls it when the window is on the screen, so the
    // lid shows without waiting for the pictures and lists it covers.
    void BuildUnderLid();

    // The working folder, ending in "/".
    const std::string& WorkDir() const { return FWorkDir; }
    // 0 Finnish, 1 German; only SetLanguage changes it.
    int Language() const { return FLanguage; }
    void SetLanguage(int language);
    // Whether a press plays the key click.
    bool SoundOn() const { return FSoundOn; }
    void SetSoundOn(bool on) { FSoundOn = on; }

    // The keyboard index (0 = Q .. 25 = L) of the first letter of text, after
    // upper-casing a-z and trimming; -999 when there is none.
    static int KeyboardIndexOf(const QString& text);

    // Types the text through the machine letter by letter, each letter
    // replaced by its lamp's letter, until it is done or the halt button is
    // clicked; other windows' events run between the letters. A text moved
    // in becomes the run's own, uncopied.
    void AutoType(QString text);

    const TMachineSettings& MachineSettings() const { return Settings; }
    // Whether the kernel holds the settings as they are drawn.
    bool KernelInStep() const { return !SettingsChanged; }

    // The current settings as a key sheet's lists, and the name to store
    // them under: edtCodeId or, when that is blank, today's date.
    TKeySheet KeySheet() const;
    QString KeySheetName() const;
    // Sets every control and cable from a sheet's lists through the settings
    // core; an error ends the application where it arises, without a message.
    // The kernel then receives the settings, and the flap stays as it was.
    void ApplyKeySheet(const QString& name, const TKeySheet& lists);
    // Shows a sheet's name in the code field, as the codebook stored it.
    void ShowKeySheetName(const QString& name);
    // Takes the next number off a comma list (the reading rule of the sheets).
    static bool NextListNumber(QString& list, qint32& value, qint32 defaultValue);

  signals:
    void lidOpened();
    void lidClosed();
    void chamberOpened();
    void chamberClosed();
    // A press lit this lamp's letter (not in automatic typing).
    void letterLit(const QString& letter);
    void languageChanged(int language);
    // Automatic typing: the text it types (a-z upper-cased, trimmed) with
    // the count of characters trimmed off its front, then
    // after each typed letter its place, its lamp's letter and the whole
    // text so far, then the end of the run, however it ended.
    void typingStarted(const QString& text, qsizetype lead);
    void letterTyped(qsizetype index, const QString& letter, const QString& text);
    void typingEnded();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Creation and closing.
    void FormCreate();
    void FormClose();
    void createWidgets();
    void connectSignals();
    void createWindow();
    void createLid();
    void createImageLists();
    void createPanels();
    void createFrame();
    void createKeyboardStrips();
    void createRotatorClosed();
    void createRotatorOpen();
    void createRotatorSettings();
    void createRotorLists();
    void createSound();
    void connectViews();
    void connectRotorControls();
    void LoadPosition();
    void SavePosition();
    // A saved position that would leave the title bar on no screen.
    bool OffScreen(int left, int top) const;
    void SetClientHeight(int height);

    // Views and the keyboard rule.
    void imgDeckClick();
    void pnlLampboardDblClick();
    void LockBoltOpenClick();
    void LockBoltClose();
    void imgLathBottomClick();
    void OpenPlugboard();
    void ClosePlugboard();
    void EnableKeyboard(bool enable);
    // Shown as soon as the window is: the views are read from this.
    bool Seen(const QWidget* part) const;

    // Keys and lamps.
    void BuildMachine();
    void BuildKey(TKeyRecord& key, int place);
    void BuildLamp(TKeyRecord& lamp, int place);
    static int LetterNumberAt(const QString& keyboard, const QString& alphabet, int place);
    // Who pressed a key: each darkens the lamp in its own time.
    enum class TPress { Mouse, Keyboard, Typist };
    void KeyClick(TEnigmaBtn* sender, TPress by);
    void FormKeyDown(int key); // Windows virtual-key code
    void FormKeyUp(int key);
    // An auto-repeat of a key: held again if it is the key that just came up.
    void KeepHeld(int key);
    // Darkens the key and lamp of the key that came up last.
    void ShowReleased();
    // Ends the wait for an auto-repeat before a new press.
    void FinishRelease();

    // Automatic typing.
    void connectAutoType();
    void imgHaltClick();
    // The halt button lit with its hint while a run goes on, dark without one.
    void ShowHalt(bool running);

    // Rotor controls.
    void imgRotatorMouseDown(TImage* sender, Qt::MouseButton button);
    void ShowPosition(TImage* picture, int position);
    void cbRotatorChange(QComboBox* sender);
    void cbCommonChange(QComboBox* sender);
    void SyncKernel();
    void ShowKernelPositions();
    // The position windows whose position changed show the new one.
    void ShowPositions();
    // Every rotor control shows what the settings core holds.
    void ShowRotorSettings();
    // The texts of the language, and the accessible names that follow them.
    void ShowTexts(int language);

    // The plugboard view, made with the keys; a click of a socket changes
    // the pairs and marks the settings as changed.
    void BuildPlugboard();
    void SocketClick(int index);

    // Window state.
    std::string FWorkDir;
    std::unique_ptr<TEnigmaKernel> Kernel;
    TMachineSettings Settings;
    const QString AlphabetOrder;
    const QString KeyboardOrder;
    int FLanguage = 0;
    bool FSoundOn = true;
    bool HaltRequested = false;
    bool Typing = false; // automatic typing runs
    int PressedKey = -9;
    int LitLamp = 0;
    bool SettingsChanged = true;
    QString HaltHint;
    QString FlapOpenHint;
    QString FlapCloseHint;
    std::vector<TKeyRecord> Keys;
    std::vector<TKeyRecord> Lamps;
    // The last key-up of the physical keyboard (virtual-key code, event
    // time): a key-down of the same key at the same moment is its
    // auto-repeat, whether or not the event says so.
    int LastKeyUp = 0;
    quint64 LastKeyUpTime = 0;
    // The keyboard index of the held key that came up last, -9 when a press
    // has come since; its key and lamp stay down while ReleaseTimer runs.
    int ReleasedKey = -9;
    QBasicTimer ReleaseTimer;

    // Controls, named as their object names.
    TImage* imgDeck = nullptr;
    TImage* imgLathLeft = nullptr;
    TImage* imgLathRight = nullptr;
    TImage* imgLathBottom = nullptr;
    TImage* imgPlugHinge = nullptr;
    TPanel* pnlRotatorClosed = nullptr;
    TPanel* pnlLampboard = nullptr;
    TPanel* pnlKeyBoard = nullptr;
    TPanel* pnlRotatorOpen = nullptr;
    TPanel* pnlRotatorSettings = nullptr;
    TPanel* pnlPlugboard = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* imgLockBoltOpen = nullptr;
    TImage* imgLockBoltClose = nullptr;
    TImage* imgNackedRotatorSlow = nullptr;
    TImage* imgNackedRotatorMiddle = nullptr;
    TImage* imgNackedRotatorFast = nullptr;
    TImage* imgHalt = nullptr;

    // The rotor controls of each place, slow to fast.
    std::array<TImage*, 3> Signs{};
    std::array<TImage*, 3> PositionWindows{};
    std::array<TImage*, 3> Edges{};
    std::array<QComboBox*, 3> RotorLists{};
    std::array<QComboBox*, 3> RingLists{};
    std::array<QComboBox*, 3> NotchLists{};
    QLineEdit* edtCodeId = nullptr;

    // Non-visual parts.
    TWavePlayer* WavePlayer = nullptr;
    TPlugboardView* Plugboard = nullptr;
    std::unique_ptr<TImageList> imlKeysUp, imlKeysDown, imlLampsOff, imlLampsOn;
    std::unique_ptr<TImageList> imlRotorPosition, imlRotatorSign;
    std::unique_ptr<TImageList> imlHalt;
};
