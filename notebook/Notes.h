#pragma once
// The notebook beside the machine window: the lit letters collect in its
// message area. Its header starts automatic typing, its footer switches the
// key click and its stamp the interface language.

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class TImage;
class TImageList;
class TPanel;
class TfrmMain;

class TfrmNotes : public QWidget {
    Q_OBJECT
  public:
    // Created hidden, beside the machine window, which must be placed already.
    explicit TfrmNotes(TfrmMain* machine);
    ~TfrmNotes() override;

    void EnableAutoWriter(bool enable);

    TImage* imgFooter = nullptr;
    TImage* imgHeader = nullptr;
    TImage* imgStamp = nullptr;
    QPlainTextEdit* mmoMessage = nullptr;
    TPanel* Panel1 = nullptr;
    std::unique_ptr<TImageList> imlHeader, imlFooter;

  private:
    void FormCreate();
    void createWidgets();
    void connectSignals();
    void imgFooterClick();
    void imgStampClick();

    TfrmMain* Machine;
};
