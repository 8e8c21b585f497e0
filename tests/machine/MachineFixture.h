#pragma once
// The three windows of the program, built in a fresh working directory, with
// the click off and every error report recorded instead of shown.

#include "codebook/KeyCodes.h"
#include "machine/ErrorReport.h"
#include "machine/main.h"
#include "notebook/Notes.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TMachineFixture {
  public:
    // Builds the windows in dir, where ENIGMA.INI is read and written.
    explicit TMachineFixture(const QString& dir) : Previous(QDir::currentPath()) {
        QDir::setCurrent(dir);
        OldHandler = SetErrorHandler([this](const QString& text) { Errors << text; });
        Machine = std::make_unique<TfrmMain>();
        Notes = std::make_unique<TfrmNotes>(Machine.get());
        KeyCodes = std::make_unique<TfrmKeyCodes>(Machine.get(), Notes.get());
        Machine->SetCompanions(Notes.get(), KeyCodes.get());
        Machine->SoundOn = false;
        Machine->show();
        // Pictures repaint at once only in an exposed window.
        Exposed = QTest::qWaitForWindowExposed(Machine.get());
    }

    ~TMachineFixture() {
        Machine->SetCompanions(nullptr, nullptr);
        KeyCodes.reset();
        Notes.reset();
        Machine.reset();
        SetErrorHandler(OldHandler);
        QDir::setCurrent(Previous);
    }

    bool Exposed = false;
    QStringList Errors;
    std::unique_ptr<TfrmMain> Machine;
    std::unique_ptr<TfrmNotes> Notes;
    std::unique_ptr<TfrmKeyCodes> KeyCodes;

  private:
    QString Previous;
    TErrorHandler OldHandler;
};
