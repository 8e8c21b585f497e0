#pragma once
// The three windows of the program, built in a fresh working directory, with
// the click off and every error report recorded instead of shown.

#include "Windows.h"
#include "machine/ErrorReport.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class TMachineFixture : public TWindows {
  public:
    // Builds the windows in dir, where ENIGMA.INI is read and written.
    explicit TMachineFixture(const QString& dir) : Previous(QDir::currentPath()) {
        QDir::setCurrent(dir);
        OldHandler = SetErrorHandler([this](const QString& text) { Errors << text; });
        Create();
        Machine->SoundOn = false;
        Machine->show();
        // Pictures repaint at once only in an exposed window.
        Exposed = QTest::qWaitForWindowExposed(Machine.get());
    }

    ~TMachineFixture() {
        Destroy();
        SetErrorHandler(OldHandler);
        QDir::setCurrent(Previous);
    }

    bool Exposed = false;
    QStringList Errors;

  private:
    QString Previous;
    TErrorHandler OldHandler;
};
