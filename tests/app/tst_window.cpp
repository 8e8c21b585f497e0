// The window program and its working folder: a folder whose name is not
// UTF-8, and stop signals that come while a message box is open or would be,
// with the failed writes reported in the language the program was started in.

#include "DivodoApp.h"
#include "ErrorReport.h"
#include "Windows.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The window program (or "divodo --language", when given) started in the
// folder, stopped by the signal once it waits for the user; its standard
// error, or a failure.
std::optional<QString> RunUntilStopped(const std::string& folder, int signal,
                                       const QString& language = QString()) {
    QProcess window;
    // Started in the folder as its bytes name it.
    window.setChildProcessModifier(
        [folder] { [[maybe_unused]] const int entered = chdir(folder.c_str()); });
    // The launcher hands the language on and becomes the window program.
    if (language.isEmpty())
        window.start(QStringLiteral(DIVODO_WINDOW_EXECUTABLE), QStringList());
    else
        window.start(QStringLiteral(DIVODO_EXECUTABLE), {QStringLiteral("--language"), language});
    if (!window.waitForStarted())
        return std::nullopt;
    QDeadlineTimer started(20000);
    while (!CatchesStopSignals(window.processId()) && !started.hasExpired())
        QTest::qWait(50);
    if (!WaitUntilIdle(window.processId()) ||
        ::kill(static_cast<pid_t>(window.processId()), signal) != 0 ||
        !window.waitForFinished(15000) || window.exitStatus() != QProcess::NormalExit) {
        window.kill();
        window.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(window.readAllStandardError());
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
  private slots:
    void workFolderNotUtf8();
    void stopSignalEndsTheProgram_data();
    void stopSignalEndsTheProgram();
    void unknownModelIsSaid_data();
    void unknownModelIsSaid();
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
    // "divodo --language" when given, else the window program by itself.
    QTest::addColumn<QString>("language");
    // The one report of the failed writes (the place and the wiring go into
    // one file), as it begins and ends; empty: none.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("cause");
    const QString finnish = QStringLiteral("divodo: Tiedostoon ");
    const QString notRegular = QStringLiteral("not a regular file");
    // A folder in the file's place: no write can succeed, not even as root.
    for (const auto& [signal, name] :
         {std::pair(SIGTERM, "SIGTERM"), std::pair(SIGHUP, "SIGHUP"), std::pair(SIGINT, "SIGINT")})
        QTest::addRow("%s, files unwritable", name)
            << signal << "unwritable" << QString() << finnish << notRegular;
    QTest::newRow("SIGTERM, files written")
        << SIGTERM << "none" << QString() << QString() << QString();
    QTest::newRow("SIGTERM, a box open at start")
        << SIGTERM << "malformed position" << QString() << QString() << QString();
    QTest::newRow("SIGTERM, a file over 4 MB")
        << SIGTERM << "large" << QString() << finnish << QStringLiteral("larger than 4 MB");
    QTest::newRow("in English") << SIGTERM << "unwritable" << QStringLiteral("en")
                                << QStringLiteral("divodo: Unable to write to ") << notRegular;
    QTest::newRow("in German") << SIGTERM << "unwritable" << QStringLiteral("de")
                               << QStringLiteral("divodo: In ") << notRegular;
    QTest::newRow("in Finnish") << SIGTERM << "unwritable" << QStringLiteral("fi") << finnish
                                << notRegular;
}

void TestWindow::stopSignalEndsTheProgram() {
    QFETCH(int, signal);
    QFETCH(QString, files);
    QFETCH(QString, language);
    QFETCH(QString, report);
    QFETCH(QString, cause);
    TLatin1Folder folder;
    const std::string ini = folder.Path + "/ENIGMA.INI";
    if (files == "unwritable")
        QVERIFY(mkdir(ini.c_str(), 0700) == 0);
    if (files == "malformed position")
        Put(ini, "[Main]\r\nLeft=abc\r\nTop=20\r\n");
    if (files == "large") {
        Put(ini, "[Main]\r\nLeft=20\r\nTop=20\r\n");
        QVERIFY(truncate(ini.c_str(), 5 << 20) == 0);
    }
    const auto errors = RunUntilStopped(folder.Path, signal, language);
    QVERIFY2(errors, "the program did not end well");
    const auto lines = errors->split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("divodo: "));
    if (report.isEmpty()) {
        QCOMPARE(lines, QStringList());
        QVERIFY(Get(ini).find("[SCRAMBLER]") != std::string::npos);
        return;
    }
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(report) && lines[0].endsWith(": " + cause), qPrintable(*errors));
}

// A model the program does not know is said at the start, since the close
// writes Divodo's own over it.
void TestWindow::unknownModelIsSaid_data() {
    QTest::addColumn<QByteArray>("machine");
    QTest::addColumn<QString>("warning"); // %1 the file; empty: none
    QTest::newRow("no machine") << QByteArray("Machine=garbage")
                                << "divodo: warning: '%1': Machine=garbage names no machine; "
                                   "Divodo's own machine is used";
    QTest::newRow("a control character")
        << QByteArray("Machine=M\x1b[5")
        << "divodo: warning: '%1': Machine=M?[5 names no machine; Divodo's own machine is used";
    QTest::newRow("Divodo's own") << QByteArray("machine=divodo") << QString();
    QTest::newRow("a historical model") << QByteArray("Machine=Enigma I") << QString();
    QTest::newRow("none") << QByteArray("Machine=") << QString();
}

void TestWindow::unknownModelIsSaid() {
    QFETCH(QByteArray, machine);
    QFETCH(QString, warning);
    QTemporaryDir folder;
    const std::string ini = Bytes(folder.filePath(QStringLiteral("ENIGMA.INI")));
    Put(ini, "[Main]\r\n" + machine.toStdString() + "\r\n");
    const auto errors = RunUntilStopped(Bytes(folder.path()), SIGTERM);
    QVERIFY2(errors, "the program did not end well");
    const QStringList lines = errors->split(u'\n').filter(QStringLiteral("divodo: "));
    QCOMPARE(lines, warning.isEmpty() ? QStringList()
                                      : QStringList{warning.arg(QString::fromStdString(ini))});
}

int main(int argc, char** argv) {
    TDivodoApp app(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
