#pragma once
// The codebook beside the machine: a small book of named key sheets. Closed,
// it shows its cover; open, its two pages.

#include <QWidget>

class TImage;
class TfrmMain;
class TfrmNotes;

class TfrmKeyCodes : public QWidget {
    Q_OBJECT
  public:
    // Created hidden, below the machine window and in line with the notebook.
    TfrmKeyCodes(TfrmMain* machine, TfrmNotes* notes);

    void OpenPages();
    void ClosePages();
    bool PagesOpen() const;

    TImage* imgOpenPages = nullptr;
    TImage* imgCover = nullptr;

  private:
    void FormCreate();
    void createWidgets();
    void connectSignals();

    TfrmMain* Machine;
    TfrmNotes* Notes;
};
