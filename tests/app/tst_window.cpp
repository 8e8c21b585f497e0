// The window program and its working folder: a folder whose name is not
// UTF-8, and stop signals that come while a message box is open or would be,
// with the failed writes reported in the language the program was started in.

#include "DivodoApp.h"
#include "ErrorReport.h"
#include "Windows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// "café" in Latin-1: no UTF-8 text, so no QString holds it.
const std::string Latin1Name = "caf\xe9";

std::string Bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// A folder named in Latin-1 inside a fresh scratch folder, which cannot
// remove it by itself.
struct TLatin1Folder {
    QTemporaryDir Scratch;
    const std::string Path = Bytes(Scratch.path()) + "/" + Latin1Name;
    TLatin1Folder() { mkdir(Path.c_str(), 0700); }
    TLatin1Folder(const TLatin1Folder&) = delete;
    TLatin1Folder& operator=(const TLatin1Folder&) = delete;
    ~TLatin1Folder() { std::filesystem::remove_all(Path); }
};

QByteArray ProcFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the process has a handler for SIGTERM: it catches the stop signals.
bool CatchesStopSignals(qint64 pid) {
    for (const QByteArray& line : ProcFile(pid, "status").split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
    }
    return false;
}

// The processor time the process has used, in clock ticks.
qint64 ProcessorTime(qint64 pid) {
    const QByteArray stat = ProcFile(pid, "stat");
    // After the command name in parentheses: state, then utime and stime as
    // the 12th and 13th fields.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Waits until the process uses no processor time for a while: it then waits
// in an event loop, its own or an open box's.
bool WaitUntilIdle(qint64 pid) {
    qint64 last = -1;
    for (int round = 0; round < 60; ++round) {
        QTest::qWait(300);
        const qint64 now = ProcessorTime(pid);
        if (now >= 0 && now == last)
            return true;
        last = now;
    }
    return false;
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
  private slots:
    void workFolderNotUtf8();
    void stopSignalEndsTheProgram_data();
    void stopSignalEndsTheProgram();
};

void TestWindow::workFolderNotUtf8() {
    TLatin1Folder folder;
    Put(folder.Path + "/EnigmaKeys.txt", "[Monday]\r\nRotator=3,1,2,\r\n");
    QStringList errors;
    const TErrorHandler old = SetErrorHandler([&errors](const QString& text) { errors << text; });
    {
        TWindows windows;
        windows.Create(folder.Path);
        const auto* list = windows.KeyCodes->findChild<QListWidget*>(QStringLiteral("lbxKeyCodes"));
        QCOMPARE(list->count(), 1);
        windows.Machine->findChild<QLineEdit*>(QStringLiteral("edtCodeId"))
            ->setText(QStringLiteral("Tuesday"));
        windows.StoreKeySheet();
        QCOMPARE(list->count(), 2);
        QVERIFY(windows.Machine->close());
    }
    SetErrorHandler(old);
    QCOMPARE(errors, QStringList());
    QVERIFY(Get(folder.Path + "/EnigmaKeys.txt").find("[Tuesday]") != std::string::npos);
    QVERIFY(Get(folder.Path + "/ENIGMA.INI").find("[SCRAMBLER]") != std::string::npos);
}

void TestWindow::stopSignalEndsTheProgram_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("files"); // what the folder holds at start
    QTest::addColumn<int>("failedWrites");
    // "divodo --language" when given, else the window program by itself.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("report"); // how a failed write's report begins
    const QString finnish = QStringLiteral("divodo: Tiedostoon ");
    // A folder in the file's place: no write can succeed, not even as root.
    for (const auto& [signal, name] :
         {std::pair(SIGTERM, "SIGTERM"), std::pair(SIGHUP, "SIGHUP"), std::pair(SIGINT, "SIGINT")})
        QTest::addRow("%s, files unwritable", name)
            << signal << "unwritable" << 2 << QString() << finnish;
    QTest::newRow("SIGTERM, files written") << SIGTERM << "none" << 0 << QString() << finnish;
    QTest::newRow("SIGTERM, a box open at start")
        << SIGTERM << "malformed position" << 0 << QString() << finnish;
    QTest::newRow("in English") << SIGTERM << "unwritable" << 2 << QStringLiteral("en")
                                << QStringLiteral("divodo: Unable to write to ");
    QTest::newRow("in German") << SIGTERM << "unwritable" << 2 << QStringLiteral("de")
                               << QStringLiteral("divodo: In ");
    QTest::newRow("in Finnish") << SIGTERM << "unwritable" << 2 << QStringLiteral("fi") << finnish;
}

void TestWindow::stopSignalEndsTheProgram() {
    QFETCH(int, signal);
    QFETCH(QString, files);
    QFETCH(int, failedWrites);
    QFETCH(QString, language);
    QFETCH(QString, report);
    TLatin1Folder folder;
    const std::string ini = folder.Path + "/ENIGMA.INI";
    if (files == "unwritable")
        QVERIFY(mkdir(ini.c_str(), 0700) == 0);
    if (files == "malformed position")
        Put(ini, "[Main]\r\nLeft=abc\r\nTop=20\r\n");
    QProcess window;
    // Started in the folder as its bytes name it.
    window.setChildProcessModifier(
        [path = folder.Path] { [[maybe_unused]] const int entered = chdir(path.c_str()); });
    // The launcher hands the language on and becomes the window program.
    if (language.isEmpty())
        window.start(QStringLiteral(DIVODO_WINDOW_EXECUTABLE), QStringList());
    else
        window.start(QStringLiteral(DIVODO_EXECUTABLE), {QStringLiteral("--language"), language});
    QVERIFY(window.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(CatchesStopSignals(window.processId()), 20000);
    QVERIFY(WaitUntilIdle(window.processId()));
    QVERIFY(::kill(static_cast<pid_t>(window.processId()), signal) == 0);
    const bool ended = window.waitForFinished(15000);
    if (!ended) {
        window.kill();
        window.waitForFinished();
    }
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(window.readAllStandardError());
    QCOMPARE(errors.count(report), failedWrites);
    if (failedWrites == 0)
        QVERIFY(Get(ini).find("[SCRAMBLER]") != std::string::npos);
}

int main(int argc, char** argv) {
    TDivodoApp app(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
