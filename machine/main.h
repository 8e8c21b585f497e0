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
// saved position), MainViews.cpp (lid, chamber, flap), MainKeys.cpp (the
// press: where a key becomes a lamp), Keyboard.cpp (the keys and lamps, and
// the physical keys held down), MainRotors.cpp (joins the rotor panel of
// RotorPanel.cpp, which draws the signs, windows, edges, lists and code
// field; SyncKernel),
// MainPlugboard.cpp (joins the plugboard view of PlugboardView.cpp),
// MainLanguage.cpp (the texts of both interface languages), MainAutoType.cpp
// (presses keys for the automatic typist of AutoTypist.cpp, which owns the
// run and the halt plate), MainKeySheet.cpp (the sheet of the
// settings, and applying a sheet).

#include "KeySheet.h"
#include "MachineSettings.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class TAutoTypist;
class TEnigmaKernel;
class TImage;
class TImageList;
class TKeyboard;
class TPanel;
class TPlugboardView;
class TRotorPanel;
class TWavePlayer;
enum class TPress;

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
    // replaced by its lamp's letter, until it is done or the halt plate is
    // clicked; other windows' events run between the letters.
    void AutoType(const QString& text);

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

  signals:
    void lidOpened();
    void lidClosed();
    void chamberOpened();
    void chamberClosed();
    // A press lit this lamp's letter (not in automatic typing).
    void letterLit(const QString& letter);
    void languageChanged(int language);
    // Automatic typing: the text it types (a-z upper-cased, trimmed), then
    // after each typed letter its place, its lamp's letter and the whole
    // text so far, then the end of the run, however it ended.
    void typingStarted(const QString& text);
    void letterTyped(qsizetype index, const QString& letter, const QString& text);
    void typingEnded();

  protected:
    // Tests read the settings core and whether the kernel holds it.
    friend class TMachineProbe;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Creation and closing.
    void FormCreate();
    void FormClose();
    void createWidgets();
    void connectSignals();
    void createWindow();
    void createLid();
    void createPanels();
    void createFrame();
    void createKeyboardStrips();
    void createRotatorClosed();
    void createRotatorOpen();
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

    // The keyboard, and the press of a key at a keyboard place.
    void BuildMachine();
    void KeyClick(int place, TPress by);
    // Presses the key at a place as the automatic typist does and returns the
    // lamp's letter; the key and the lamp are dark again afterwards.
    QString TypeKey(int place);

    // The automatic typist with its halt plate, pressing keys as KeyClick does.
    void createAutoTypist();

    // Rotor controls: each change of the rotor panel reaches the settings
    // core, the panel and the kernel at once.
    void SyncKernel();
    void ShowKernelPositions();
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
    int FLanguage = 0;
    bool FSoundOn = true;
    bool SettingsChanged = true;
    QString FlapOpenHint;
    QString FlapCloseHint;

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

    // Non-visual parts.
    TWavePlayer* WavePlayer = nullptr;
    TPlugboardView* Plugboard = nullptr;
    TRotorPanel* Rotors = nullptr;
    TKeyboard* Keyboard = nullptr;
    TAutoTypist* Typist = nullptr;
};
