#pragma once
// The rotor controls of the three places, slow to fast, and of the M4's
// Greek wheel left of them. In the closed chamber: each rotor's sign, its
// position window and its edge, which the user turns with the mouse, and the
// plate of a historical machine's reflector. In the open chamber: the rotor,
// ring and notch lists with their captions (a historical rotor's fixed
// turnover in place of its notch list), the name field of a key sheet, and
// over the bare rotors the machine's model, its reflector and the Greek
// wheel's lists. The panel draws what the settings core holds and tells what
// the user asked; it changes no setting itself.

#include "MachineModel.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TImage;
class TImageList;
class TMachineSettings;

class TRotorPanel : public QObject {
    Q_OBJECT
  public:
    // Puts the pictures on the closed chamber, the model's lists on the bare
    // rotors and the other lists on the open chamber's settings panel;
    // nothing shows a setting before Show.
    TRotorPanel(QWidget* closedChamber, QWidget* openChamber, QWidget* settingsPanel);
    ~TRotorPanel() override;

    // Every sign, list and position window shows what the settings hold, laid
    // out for their model; the pictures that change repaint at once.
    void Show(const TMachineSettings& settings);
    // Only the position windows, as after a key press: the ones whose
    // position changed, the fast one first, repainted at once.
    void ShowPositions(const TMachineSettings& settings);
    // Each edge is named after its rotor, as the sign's hint says; called
    // after the hints have changed language.
    void NameEdges();
    // The hint of the lists' last row, in the installed language: the notches
    // the user sets on Divodo's own rotors, the fixed turnovers a historical
    // rotor shows there.
    void ShowNotchRowHint();

    // The text of the key sheet's name field.
    QString CodeText() const;
    void SetCodeText(const QString& text);

  signals:
    // The edge of `place` (PlaceGreek for the Greek wheel) was turned one
    // step, +1 or -1.
    void rotorTurned(int place, int step);
    // The lists of `place` chose rotor list item `index`, a ring or a notch
    // setting (1..26).
    void rotorChosen(int place, int index);
    void ringChosen(int place, int ring);
    void notchChosen(int place, int notch);
    void modelChosen(TMachineModel model);
    // An index of the reflector table.
    void reflectorChosen(int reflector);

  private:
    void createPictures(QWidget* closedChamber);
    void createCaptions(QWidget* settingsPanel);
    void createLists(QWidget* settingsPanel);
    void createModelLists(QWidget* openChamber);
    // The edge of a place was pressed: left turns it forward, right back.
    void EdgeMouseDown(int place, Qt::MouseButton button);
    // Places, items and faces that depend on the model.
    void ShowModel(TMachineModel model);
    void ShowRotors(const TMachineSettings& settings);
    void ShowGreek(const TMachineSettings& settings);
    // A sign shows image `image` of its list; a screen reader names it `name`.
    void ShowSign(int place, int image, const QString& name);
    void ShowPosition(int place, int position);
    // Whether the windows and rings show letters rather than numbers.
    bool Lettered() const;
    const TImageList& Faces() const;

    std::unique_ptr<TImageList> imlRotorPosition, imlRotorLetter, imlRotatorSign, imlReflector;
    std::array<TImage*, 4> Signs{};
    std::array<TImage*, 4> PositionWindows{};
    std::array<TImage*, 4> Edges{};
    TImage* imgReflector = nullptr;
    std::array<QComboBox*, 3> RotorLists{};
    std::array<QComboBox*, 4> RingLists{};
    std::array<QComboBox*, 3> NotchLists{};
    std::array<QLabel*, 3> Turnovers{};
    QComboBox* cbMachine = nullptr;
    QComboBox* cbReflector = nullptr;
    QComboBox* cbRotatorGreek = nullptr;
    QLineEdit* edtCodeId = nullptr;
    QLabel* NotchCaption = nullptr;
    // What the model-dependent parts show now; none before the first Show.
    std::optional<TMachineModel> ShownModel;
    // The sign's image + 1 and the window's position each place shows; 0 for
    // none yet, or a face to be renewed.
    std::array<int, 4> ShownSigns{}, ShownPositions{};
    // The reflector of each item of the reflector list.
    std::vector<int> ReflectorItems;
};
