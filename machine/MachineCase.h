#pragma once
// The wooden case of the machine window and what shows through it: the lid,
// the panels under it, the laths and the flap's hinge, the key strips, the
// bare rotors of the open chamber and the two lock bolts. It makes and places
// these pictures, keeps which views stand open (lid, chamber, flap) and shows
// them; it tells what the user clicked, the window decides what follows, and
// the other parts draw on its panels.

#include <QObject>
#include <QString>

class QWidget;
class TImage;
class TPanel;

class TMachineCase : public QObject {
    Q_OBJECT
  public:
    // The lid alone, on a window of the lid's size: all there is to see of a
    // closed machine.
    explicit TMachineCase(QWidget* window);
    // Everything under the lid, once; the flap is closed.
    void BuildUnderLid();

    // Which views show: the lid over everything, the rotor chamber open in
    // place of the closed rotors and the lamps, the plugboard's flap open
    // below the keyboard.
    bool LidClosed() const { return !Open.Lid; }
    bool ChamberOpen() const { return Open.Chamber; }
    bool FlapOpen() const { return Open.Flap; }
    void ShowLid(bool closed);
    void ShowChamber(bool open);
    // The window grows or shrinks to end below the flap or the keyboard.
    void ShowFlap(bool open);
    // The bottom lath's hint for each state of the flap.
    void SetFlapHints(const QString& open, const QString& close);

    // Made once, named as their object names: the window joins their clicks,
    // the parts draw on the panels.
    TImage* imgDeck = nullptr;
    TImage* imgLathBottom = nullptr;
    TImage* imgPlugHinge = nullptr;
    TImage* imgLockBoltOpen = nullptr;
    TImage* imgLockBoltClose = nullptr;
    TPanel* pnlRotatorClosed = nullptr;
    TPanel* pnlLampboard = nullptr;
    TPanel* pnlKeyBoard = nullptr;
    TPanel* pnlRotatorOpen = nullptr;
    TPanel* pnlRotatorSettings = nullptr;
    TPanel* pnlPlugboard = nullptr;

  signals:
    // The closed lid was clicked, or the lampboard's free area double-clicked.
    void lidClicked();
    void lampboardDoubleClicked();
    // Either lock bolt, the one that opens the chamber or the one that closes it.
    void boltClicked();
    // The bottom lath or the flap's hinge.
    void flapClicked();

  private:
    void createPanels();
    void createFrame();
    void createPictures();
    void joinClicks();
    void SetClientHeight(int height);

    QWidget* Window;
    // What stands open; a machine starts closed.
    struct TOpenViews {
        bool Lid = false;
        bool Chamber = false;
        bool Flap = false;
    } Open;
    QString FlapOpenHint;
    QString FlapCloseHint;
};
