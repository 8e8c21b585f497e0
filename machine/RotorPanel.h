#pragma once
// The rotor controls of the three places, slow to fast. In the closed
// chamber: each rotor's sign, its position window and its edge, which the
// user turns with the mouse. In the open chamber: the rotor, ring and notch
// lists with their captions, and the name field of a key sheet. The panel
// draws what the settings core holds and tells what the user asked; it
// changes no setting itself.

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QWidget;
class TImage;
class TImageList;
class TMachineSettings;

class TRotorPanel : public QObject {
    Q_OBJECT
  public:
    // Puts the pictures on the closed chamber and the lists on the open
    // chamber's settings panel; nothing shows a setting before Show.
    TRotorPanel(QWidget* closedChamber, QWidget* settingsPanel);
    ~TRotorPanel() override;

    // Every sign, list and position window shows what the settings hold;
    // the pictures that change repaint at once.
    void Show(const TMachineSettings& settings);
    // Only the position windows, as after a key press: the ones whose
    // position changed, the fast one first, repainted at once.
    void ShowPositions(const TMachineSettings& settings);
    // Each edge is named after its rotor, as the sign's hint says; called
    // after the hints have changed language.
    void NameEdges();

    // The text of the key sheet's name field.
    QString CodeText() const;
    void SetCodeText(const QString& text);

  signals:
    // The edge of `place` was turned one step, +1 or -1.
    void rotorTurned(int place, int step);
    // The lists of `place` chose rotor list item `index` (0..4), a ring or a
    // notch setting (1..26).
    void rotorChosen(int place, int index);
    void ringChosen(int place, int ring);
    void notchChosen(int place, int notch);

  private:
    void createPictures(QWidget* closedChamber);
    void createCaptions(QWidget* settingsPanel);
    void createLists(QWidget* settingsPanel);
    void imgRotatorMouseDown(const TImage* edge, Qt::MouseButton button);
    void ShowPosition(TImage* window, int position);

    std::unique_ptr<TImageList> imlRotorPosition, imlRotatorSign;
    std::array<TImage*, 3> Signs{};
    std::array<TImage*, 3> PositionWindows{};
    std::array<TImage*, 3> Edges{};
    std::array<QComboBox*, 3> RotorLists{};
    std::array<QComboBox*, 3> RingLists{};
    std::array<QComboBox*, 3> NotchLists{};
    QLineEdit* edtCodeId = nullptr;
};
