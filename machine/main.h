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
// signals, and the program joins them to the notebook, the codebook and the
// path window.
//
// The window joins five parts, each of which owns its widgets: the case
// (lid, panels, laths, bolts), the rotor panel (signs, position windows,
// edges, lists, code field), the keyboard (keys, lamps, physical keys held
// down), the plugboard view and the automatic typist (the run and the halt
// plate).

#include "KeySheet.h"
#include "MachineSettings.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class TAutoTypist;
class TEnigmaKernel;
class THistoricMachine;
class TKeyboard;
class TMachineCase;
class TPlugboardView;
class TRotorPanel;
class TWavePlayer;
enum class TPress;
struct TPressPath;

class TfrmMain : public QWidget {
    Q_OBJECT
  public:
    // Makes the window with its lid only, at its saved position: all there is
    // to see of a closed machine. BuildUnderLid makes the rest. The working
    // folder holds ENIGMA.INI and EnigmaKeys.txt; its path is the system's
    // bytes, which need not be UTF-8.
    // The interface starts in `language` (see SetLanguage).
    explicit TfrmMain(const std::string& workDir, int language = 0, QWidget* parent = nullptr);
    ~TfrmMain() override;
    // Builds the machine under the lid, once; until then the window must get
    // no input. The program calls it when the window is on the screen, so the
    // lid shows without waiting for the pictures and lists it covers.
    void BuildUnderLid();

    // The working folder, ending in "/".
    const std::string& WorkDir() const { return FWorkDir; }
    // 0 Finnish, 1 German, 2 English, any other number shown as Finnish; only
    // SetLanguage changes it. The language is the application's: all three
    // windows take its texts before SetLanguage returns.
    int Language() const { return FLanguage; }
    void SetLanguage(int language);
    // Whether a press plays the key click.
    bool SoundOn() const { return FSoundOn; }
    void SetSoundOn(bool on) { FSoundOn = on; }
    // While tracing, each press tells the path of its current (pressTraced);
    // otherwise a press records nothing.
    void SetTracing(bool on) { Tracing = on; }

    // Starts typing the text through the machine and returns at once: the
    // event loop types it letter by letter, each letter replaced by its
    // lamp's letter, until it is done or the halt plate is clicked, and runs
    // other windows' events between the letters; typingEnded tells the end.
    // A text moved in becomes the run's own, uncopied.
    void AutoType(QString text);

    // The current settings as a key sheet's lists, and the name to store
    // them under: edtCodeId or, when that is blank, today's date.
    TKeySheet KeySheet() const;
    QString KeySheetName() const;
    // Sets every control and cable from a sheet through the settings core,
    // the machine's model too. For Divodo's own sheet an error ends the
    // application where it arises, without a message; a historical sheet with
    // a value its machine cannot take throws TKeySheetError and changes
    // nothing. The kernel then receives the settings, and the flap stays as
    // it was.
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
    // Automatic typing: the text it types (a-z upper-cased, trimmed) with
    // the count of characters trimmed off its front, then
    // after each typed letter its place, its lamp's letter and the whole
    // text so far, then the end of the run, however it ended.
    void typingStarted(const QString& text, qsizetype lead);
    void letterTyped(qsizetype index, const QString& letter, const QString& text);
    void typingEnded();
    // The window closes, and the program ends.
    void closing();
    // The path plate was clicked: show the path window.
    void pathRequested();
    // While tracing: a press's path, and the settings it left.
    void pressTraced(const TPressPath& path, const TMachineSettings& settings);

  protected:
    // Tests read the settings core and whether the kernel holds it.
    friend class TMachineProbe;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Saves the window's position and the wiring, then lets the kernel go.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Makes the parts under the lid, then joins what they tell to the
    // settings core, the views and the press.
    void createParts();
    void joinParts();
    void joinViews();

    // The views.
    void OpenLid();
    void CloseLid();
    // Either bolt: the chamber opens or closes.
    void LockBoltClick();
    void LockBoltOpen();
    void LockBoltClose();
    void ToggleFlap();
    // The keyboard takes presses only while it shows.
    void EnableKeyboard(bool enable);

    // The press of the key at a keyboard place, by whom.
    void KeyClick(int place, TPress by);
    // Steps the machine's cipher and gives the lamp's letter number; while
    // tracing, through the cipher's traced press, telling the path.
    int Encipher(int letter);
    // The settings take the window positions the cipher stepped to.
    void TakeCipherPositions();
    // The plate on the closed chamber that asks for the path window.
    void createPathPlate();
    // Presses the key at a place as the automatic typist does and returns the
    // lamp's letter, the key and the lamp dark again; nothing once the window
    // has closed.
    std::optional<QString> TypeKey(int place);
    // The kernel takes the settings as the settings core holds them.
    void SyncKernel();
    // The texts of the installed language, and the accessible names that
    // follow them.
    void ShowTexts();

    std::string FWorkDir;
    std::unique_ptr<TEnigmaKernel> Kernel;
    // The cipher of a historical model; none while the machine is Divodo's own.
    std::unique_ptr<THistoricMachine> Historic;
    TMachineSettings Settings;
    int FLanguage = 0;
    bool FSoundOn = true;
    bool Tracing = false;
    bool SettingsChanged = true;

    // The parts.
    std::unique_ptr<TMachineCase> Case;
    TRotorPanel* Rotors = nullptr;
    TKeyboard* Keyboard = nullptr;
    TPlugboardView* Plugboard = nullptr;
    TAutoTypist* Typist = nullptr;
    TWavePlayer* WavePlayer = nullptr;
};
