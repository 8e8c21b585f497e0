#pragma once
// The codebook beside the machine: a small book of named key sheets kept in
// EnigmaKeys.txt. Closed, it shows its cover; open, its two pages: the sorted
// list of sheets with the store and delete buttons, and the sheet last shown.
// A sheet of a historical machine shows it, with its reflector and Greek
// wheel, under the plugs; its rotors, settings and plugs as that machine was
// marked. Storing the machine's settings and applying a sheet to the machine
// are requests the program joins to the machine window.
//
// The file is read afresh by every operation, and the list again whenever
// the book opens or the file changes, so sheets another program or another
// running copy wrote appear and are never overwritten with stale values.

#include "KeySheet.h"

#include <QFileSystemWatcher>
#include <QListWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TImage;
class TIniFile;
class TPanel;

// The list of sheets. A selection the user makes, with the mouse or the keys,
// is announced by `chosen`; a selection made from code is not.
class TSheetList : public QListWidget {
    Q_OBJECT
  public:
    explicit TSheetList(QWidget* parent);

  signals:
    void chosen();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TfrmKeyCodes : public QWidget {
    Q_OBJECT
  public:
    // Created hidden, with its left edge at `left` and its top 4 pixels below
    // the machine window's outer frame; the codebook file lies in workDir.
    TfrmKeyCodes(const std::string& workDir, const QRect& machineFrame, int left);
    ~TfrmKeyCodes() override;

    void OpenPages();
    void ClosePages();
    bool PagesOpen() const;

    // The list afresh from the file, sorted without regard to letter case;
    // nothing selected.
    void ReloadList();
    // The list afresh, the sheet that was selected selected and shown again
    // as the file now holds it; the page empty when it is gone. A file that
    // cannot be read leaves the list as it was.
    void Refresh();
    // Shows the sheet of that list item on the right page and selects it; a
    // missing item ends it silently, a failed read or a sheet no longer in the
    // file too, leaving the page empty.
    void ShowKeySheet(int index);
    // Stores the lists under the name (see SheetSectionName) with one
    // replacement of the file, reloads the list and shows the stored sheet,
    // whose name as stored is announced (keySheetStored) and, when it is not
    // the name given, reported. Throws TIniWriteError, leaving the file and
    // the list as they were.
    void WriteKeySheet(const QString& name, const TKeySheet& lists);

  signals:
    // Store the machine's current settings as a sheet.
    void storeRequested();
    // Set the machine from this sheet: a sheet of Divodo's own machine as
    // its lists are clicked (AsClicked), a historical sheet as read, and only
    // once it was found to apply whole.
    void applyRequested(const QString& name, const TKeySheet& lists);
    // A sheet was stored under this name, as the file now holds it.
    void keySheetStored(const QString& name);

  protected:
    // The texts follow the application's language.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate(const std::string& workDir, const QRect& machineFrame, int left);
    void createWidgets();
    void createLeftPage();
    void createRightPage();
    void connectSignals();
    // ShowKeySheet, but a failed read throws TIniReadError; false when the
    // item is missing or the file no longer holds its sheet.
    bool ShowSheet(int index);
    void ListSheets(std::vector<std::string> sections);
    void WatchFile();
    void ShowOwnPage(const TKeySheet& sheet);
    void ShowOwnFoot();
    void ShowHistoricPage(const TKeySheet& sheet);
    // Shows the sheet the user chose and applies it; a sheet that cannot be
    // read or is no longer in the file, or a historical sheet with a value its
    // machine cannot take, is reported and not applied.
    void lbxKeyCodesClick();
    void cmdDeleteClick();
    void ClearPage();
    void ShowTexts();

    std::unique_ptr<TIniFile> KeyFile;
    QFileSystemWatcher FileWatch;
    // The sheet last shown, as read.
    TKeySheet ShownSheet;

    TImage* imgOpenPages = nullptr;
    TImage* imgCover = nullptr;
    TPanel* pnlLeftPage = nullptr;
    TPanel* pnlRightPage = nullptr;
    TSheetList* lbxKeyCodes = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* lblRotator = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblZahlenRing = nullptr;
    QLabel* lblNotch = nullptr;
    QPlainTextEdit* mmoPlugboard = nullptr;
    QLabel* lblMachine = nullptr;
};
