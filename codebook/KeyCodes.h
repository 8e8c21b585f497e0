#pragma once
// The codebook beside the machine: a small book of named key sheets. Closed,
// it shows its cover; open, its two pages. Storing the machine's settings and
// applying a sheet to the machine are requests the program joins to the
// machine window.

#include "KeySheet.h"

#include <QWidget>

class TImage;

class TfrmKeyCodes : public QWidget {
    Q_OBJECT
  public:
    // Created hidden, with its left edge at `left` and its top 4 pixels below
    // the machine window's outer frame.
    TfrmKeyCodes(const QRect& machineFrame, int left);

    void OpenPages();
    void ClosePages();
    bool PagesOpen() const;
    void SetLanguage(int language);

  signals:
    // Store the machine's current settings as a sheet.
    void storeRequested();
    // Set the machine from this sheet's lists, as the page shows them.
    void applyRequested(const QString& name, const TKeySheet& lists);

  private:
    void FormCreate(const QRect& machineFrame, int left);
    void createWidgets();
    void connectSignals();

    TImage* imgOpenPages = nullptr;
    TImage* imgCover = nullptr;
};
