#pragma once
// The machine window.
//
// Data flow: the machine settings live in the window's controls (rotor numbers
// and positions in picture tags, ring and notch settings in the drop-down
// lists, plug pairs in the socket records); the one TEnigmaKernel holds a
// copy. A press (a mouse click on a key, a physical key, or one step of
// automatic typing) reaches KeyClick, which first pushes the controls into the
// kernel if SettingsChanged, lets the kernel step and encipher, shows the new
// rotor positions, lights the lamp, plays the click and appends the lamp's
// letter to the notebook. Rotor controls push at once; plugging only marks the
// settings as changed.
//
// The implementation is split by concern: main.cpp (creation, closing, the
// saved position), MainViews.cpp (lid, chamber, flap), MainKeys.cpp (keys,
// lamps, the press), MainRotors.cpp (rotor controls, SyncKernel),
// MainPlugboard.cpp (sockets and cables), MainLanguage.cpp (the texts of
// both interface languages).

#include <QBasicTimer>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TEnigmaBtn;
class TEnigmaKernel;
class TImage;
class TImageList;
class TPanel;
class TWavePlayer;
class TfrmKeyCodes;
class TfrmNotes;

struct TKeyRecord {
    int AlphabetIndex = 0; // LetterNumber - 1
    int LetterNumber = 0;  // 1..26
    QString Letter;        // the capital letter
    TEnigmaBtn* Button = nullptr;
};

struct TSocketRecord {
    qint32 Number = 0;  // 1..26, the socket's letter number
    qint32 Partner = 0; // the other end's number; Number while unplugged
    qint32 Row = 0;     // 1..3 from the top
    qint32 HalfColumn = 0;
    bool Plugged = false;
    std::vector<TImage*> Cables; // held only by the lower-numbered end
    TImage* Picture = nullptr;
};

class TfrmMain : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The companion windows are created after this one and handed in here.
    void SetCompanions(TfrmNotes* notes, TfrmKeyCodes* keyCodes);
    TfrmNotes* Notes() const { return frmNotes; }
    TfrmKeyCodes* KeyCodes() const { return frmKeyCodes; }

    // Window state.
    QString WorkDir;
    std::unique_ptr<TEnigmaKernel> Kernel;
    QString AlphabetOrder;
    QString KeyboardOrder;
    int Language = 0;
    bool SoundOn = true;
    bool HaltRequested = false;
    bool KeyFromKeyboard = false;
    int PressedKey = -9;
    int LitLamp = 0;
    int PendingSocket = -1;
    bool SettingsChanged = true;
    QString HaltHint;
    QString FlapOpenHint;
    QString FlapCloseHint;
    std::vector<TKeyRecord> Keys;
    std::vector<TKeyRecord> Lamps;
    std::vector<TSocketRecord> Sockets;
    std::vector<TImage*> SocketLabels;

    // Views and the keyboard rule.
    void LoadPosition();
    void SavePosition();
    void imgDeckClick();
    void pnlLampboardDblClick();
    void LockBoltOpenClick();
    void LockBoltClose();
    void imgLathBottomClick();
    void OpenPlugboard();
    void ClosePlugboard();
    void EnableKeyboard(bool enable);

    // Keys and lamps.
    void BuildMachine();
    static int LetterNumberAt(const QString& keyboard, const QString& alphabet, int place);
    int KeyboardIndexOf(const QString& text) const;
    void KeyClick(TEnigmaBtn* sender);
    void FormKeyDown(int key); // Windows virtual-key code
    void FormKeyUp(int key);

    // Rotor controls.
    void imgRotatorMouseDown(TImage* sender, Qt::MouseButton button);
    void ShowPosition(TImage* picture, int position);
    void cbRotatorChange(QComboBox* sender);
    void cbCommonChange();
    void SyncKernel();
    void ShowKernelPositions();

    // Plugboard and cables.
    void SocketClick(TImage* sender);
    void PlugPair(int index);
    void Unplug(TSocketRecord& socket);
    TImage* AddCablePiece(TImage* wireTemplate, int left, int top, int width, int height);
    void DrawCableRun(std::vector<TImage*>& cables, int y, int x, int d);
    void DrawCableJog(std::vector<TImage*>& cables, int& y, int& x, bool toRight);
    void RemoveCables(TSocketRecord& socket);

    void SetLanguage(int language);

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

    TImage* imgRotatorSlowSign = nullptr;
    TImage* imgRotatorMiddleSign = nullptr;
    TImage* imgRotatorFastSign = nullptr;
    TImage* imgSlowPosition = nullptr;
    TImage* imgMiddlePosition = nullptr;
    TImage* imgFastPosition = nullptr;
    TImage* imgRotatorSlow = nullptr;
    TImage* imgRotatorMiddle = nullptr;
    TImage* imgRotatorFast = nullptr;
    QComboBox* cbRotatorSlow = nullptr;
    QComboBox* cbRotatorMiddle = nullptr;
    QComboBox* cbRotatorFast = nullptr;
    QComboBox* cbZRslow = nullptr;
    QComboBox* cbZRmiddle = nullptr;
    QComboBox* cbZRfast = nullptr;
    QComboBox* cbNotchSlow = nullptr;
    QComboBox* cbNotchMiddle = nullptr;
    QComboBox* cbNotchFast = nullptr;
    QLabel* lblSlow = nullptr;
    QLabel* lblMiddle = nullptr;
    QLabel* lblFast = nullptr;
    QLabel* lblRotator = nullptr;
    QLabel* lblZahlenRing = nullptr;
    QLabel* lblNotch = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* edtCodeId = nullptr;

    // Cable templates on pnlPlugboard, never shown.
    TImage* imgWireVer = nullptr;
    TImage* imgWireHor = nullptr;
    TImage* imgWireL = nullptr;
    TImage* imgWireR = nullptr;
    TImage* imgWireLD = nullptr;
    TImage* imgWireRD = nullptr;

    // Non-visual parts.
    TWavePlayer* WavePlayer = nullptr;
    std::unique_ptr<TImageList> imlKeysUp, imlKeysDown, imlLampsOff, imlLampsOn;
    std::unique_ptr<TImageList> imlRotorPosition, imlRotatorSign;
    std::unique_ptr<TImageList> imlPlugs, imlPlugNro, imlHalt;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void InitState();
    void DefaultSelections();
    void FormClose();
    void createWidgets();
    void connectSignals();
    void createWindow();
    void createImageLists();
    void createPanels();
    void createFrame();
    void createKeyboardStrips();
    void createRotatorClosed();
    void createRotatorOpen();
    void createRotatorSettings();
    void createRotorLists();
    void connectViews();
    void connectRotorControls();
    void createSound();

    // A stretched picture on parent, named and placed.
    TImage* MakePicture(QWidget* parent, const QString& name, const QRect& geometry,
                        const QPixmap& picture = QPixmap());
    // Picture k of the list into the control; nothing when the list has no
    // picture k (artwork missing, or a value out of range).
    static void ShowImage(TImage* picture, const TImageList& list, int k);
    // Shown as soon as the window is: the views are read from this.
    bool Seen(const QWidget* part) const;
    void SetClientHeight(int height);
    // A saved position that would leave the title bar on no screen.
    bool OffScreen(int left, int top) const;

    void BuildKey(TKeyRecord& key, int place);
    void BuildLamp(TKeyRecord& lamp, int place);
    void AppendToNotebook(const QString& letter);
    // An auto-repeat of a key: held again if it is the key that just came up.
    void KeepHeld(int key);
    // Darkens the key and lamp of the key that came up last.
    void ShowReleased();
    // Ends the wait for an auto-repeat before a new press.
    void FinishRelease();

    std::array<TImage*, 3> SignPictures() const;
    std::array<TImage*, 3> PositionPictures() const;
    std::array<QComboBox*, 3> RotorLists() const;
    std::array<QComboBox*, 3> RingLists() const;
    std::array<QComboBox*, 3> NotchLists() const;
    void RepaintSigns();
    // The plugboard's own parts: the cable templates on pnlPlugboard.
    void CreatePlugboardParts();
    // The number label, record and picture of socket place p (1..26).
    void BuildSocket(int place);
    // The pieces of the cable from p to q (q the higher-numbered end), into p's list.
    void DrawCable(TSocketRecord& p, const TSocketRecord& q);
    // The socket's picture shows a plug, at once.
    void ShowPlugIn(const TSocketRecord& socket);

    TfrmNotes* frmNotes = nullptr;
    TfrmKeyCodes* frmKeyCodes = nullptr;

    // The last key-up of the physical keyboard (virtual-key code, event
    // time): a key-down of the same key at the same moment is its
    // auto-repeat, whether or not the event says so.
    int LastKeyUp = 0;
    quint64 LastKeyUpTime = 0;
    // The keyboard index of the held key that came up last, -9 when a press
    // has come since; its key and lamp stay down while ReleaseTimer runs.
    int ReleasedKey = -9;
    QBasicTimer ReleaseTimer;
};
