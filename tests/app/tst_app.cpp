// The application object's error handler and the program's batch entry.

#include "DivodoApp.h"
#include "ErrorReport.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <stdexcept>

namespace {

// An object whose event handler fails, as a handler with a bad value does.
class TFailingObject : public QObject {
  public:
    int Events = 0;

  protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++Events;
        throw std::invalid_argument("'abc' is not a valid integer value");
    }
};

} // namespace

class TestApp : public QObject {
    Q_OBJECT
  private slots:
    void escapingErrorIsReportedAndProgramGoesOn();
    void batchModeNeedsNoWindowSystem();
};

void TestApp::escapingErrorIsReportedAndProgramGoesOn() {
    QStringList reports;
    const TErrorHandler old = SetErrorHandler([&reports](const QString& text) { reports << text; });
    TFailingObject failing;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&failing, &first);
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    SetErrorHandler(old);
    QCOMPARE(failing.Events, 2);
    QCOMPARE(reports, QStringList(2, QStringLiteral("'abc' is not a valid integer value")));
}

void TestApp::batchModeNeedsNoWindowSystem() {
    // With no usable platform plugin, creating the application object would
    // abort the process.
    QProcess batch;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    batch.setProcessEnvironment(env);
    batch.setWorkingDirectory(QDir::tempPath());
    batch.start(QStringLiteral(DIVODO_EXECUTABLE), {QStringLiteral("encipher")});
    QVERIFY(batch.waitForStarted());
    batch.write("HELLO\n");
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished(10000));
    QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(batch.exitCode(), 0);
    QVERIFY(!batch.readAllStandardError().contains("platform plugin"));
    // Five letters in, five enciphered letters out.
    QCOMPARE(batch.readAllStandardOutput().trimmed().size(), 5);
}

int main(int argc, char** argv) {
    TDivodoApp app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
