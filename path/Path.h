#pragma once
// The path window: the way the current of the last key press took through
// the machine, drawn by its one view. Created hidden; the program shows it
// when the machine window's path plate asks and hands it each press's path
// while it is visible. It stands where the user left it last time (see
// PathPlace.h), else beside the notebook.

#include <QRect>
#include <QWidget>

#include <string>

class TMachineSettings;
class TPathView;
struct TPressPath;

class TfrmPath : public QWidget {
    Q_OBJECT
  public:
    // The working folder's settings file keeps the window's place; `left` is
    // where it stands, level with the machine's frame, the first time.
    TfrmPath(const std::string& workDir, const QRect& machineFrame, int left);

    // A press's path and the settings it left.
    void ShowPress(const TPressPath& path, const TMachineSettings& settings);
    TPathView* View() const { return PathView; }

  signals:
    // Shown or hidden: the program traces the presses only while it shows.
    void visibilityChanged(bool visible);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Keeps the place it is closed at, or left at when the program ends.
    void closeEvent(QCloseEvent* event) override;
    // The texts follow the application's language.
    void changeEvent(QEvent* event) override;

  private:
    void ShowTexts();
    // The window takes the view's size, which grows with a fourth wheel.
    void FitView();

    std::string WorkDir;
    TPathView* PathView = nullptr;
};
