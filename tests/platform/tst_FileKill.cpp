// The settings file and the codebook under a writer killed at random moments,
// and under two writers in one folder: each file is always a whole version,
// the user's own lines stay, and no writer loses the other's sheets.
#include <QtTest>

#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

const QByteArray UserIni = "; my own notes\r\n[Mine]\r\nKeep=this line\r\n";
const QByteArray UserKeys = "; sheets of the week\r\n[Monday]\r\nRotator=1,2,3,\r\n";

pid_t Start(const QString& dir, const char* name, const char* count) {
    const auto folder = dir.toLocal8Bit();
    char* const argv[] = {const_cast<char*>(DIVODO_INI_WRITER), const_cast<char*>(folder.data()),
                          const_cast<char*>(name), const_cast<char*>(count), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, DIVODO_INI_WRITER, nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QSettings::SettingsMap Parse(const QByteArray& bytes, QStringList& order) {
    QSettings::SettingsMap map;
    QString section;
    for (const auto& raw : bytes.split('\n')) {
        const auto line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) {
            section = line.mid(1, line.size() - 2);
            order << section;
        } else if (line.contains('=')) {
            map[section + "/" + line.section('=', 0, 0)] = line.section('=', 1);
        }
    }
    return map;
}

// The round the writer's section shows, all twelve keys alike; -1 if mixed.
int SettingsRound(const QString& dir, const QString& name) {
    const auto bytes = Read(dir + "/ENIGMA.INI");
    if (!bytes.startsWith(UserIni))
        return -1;
    QStringList order;
    const auto map = Parse(bytes, order);
    const auto first = map.value("Writer " + name + "/K1", "0").toString();
    for (int k = 2; k <= 12; ++k) {
        if (map.value("Writer " + name + "/K" + QString::number(k), "0").toString() != first)
            return -1;
    }
    return first.toInt();
}

// The number of the writer's sheets if they are 1..n, each whole; -1 otherwise.
int SheetRounds(const QString& dir, const QString& name) {
    const auto bytes = Read(dir + "/EnigmaKeys.txt");
    if (!bytes.startsWith(UserKeys))
        return -1;
    QStringList order;
    const auto map = Parse(bytes, order);
    int n = 0;
    for (const auto& section : order) {
        if (!section.startsWith(name + " "))
            continue;
        if (section != name + " " + QString::number(++n))
            return -1;
        const auto list = QString("%1,%1,%1,").arg(n);
        for (const char* key : {"Rotator", "Number ring", "Notch", "Position", "Plugboard"}) {
            if (map.value(section + "/" + key) != list)
                return -1;
        }
    }
    return n;
}

struct TFolder {
    QTemporaryDir Dir;
    TFolder() {
        QFile ini(Dir.path() + "/ENIGMA.INI");
        QFile keys(Dir.path() + "/EnigmaKeys.txt");
        if (ini.open(QIODevice::WriteOnly))
            ini.write(UserIni);
        if (keys.open(QIODevice::WriteOnly))
            keys.write(UserKeys);
    }
};

} // namespace

class TFileKillTest : public QObject {
    Q_OBJECT

  private slots:
    void killedWriterLeavesWholeFiles();
    void twoWritersKeepEachOthersSheets();
};

void TFileKillTest::killedWriterLeavesWholeFiles() {
    TFolder folder;
    const auto dir = folder.Dir.path();
    // One whole round first: its time, start-up included, spans the kills,
    // so that they land before, during and after the writes however fast the
    // writer runs here.
    QElapsedTimer timer;
    timer.start();
    const auto first = Start(dir, "A", "2");
    QVERIFY(first > 0);
    QCOMPARE(Wait(first), 0);
    const auto span = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);
    std::mt19937 random(14);
    int rounds = 2;
    for (int kill = 0; kill < 200; ++kill) {
        const auto pid = Start(dir, "A", "0");
        QVERIFY(pid > 0);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % span));
        ::kill(pid, SIGKILL);
        QVERIFY(WIFSIGNALED(Wait(pid)));
        const int settings = SettingsRound(dir, "A");
        const int sheets = SheetRounds(dir, "A");
        QVERIFY2(settings >= rounds, qPrintable(QString("kill %1: settings file").arg(kill)));
        QVERIFY2(sheets == settings || sheets == settings - 1,
                 qPrintable(
                     QString("kill %1: %2 sheets, round %3").arg(kill).arg(sheets).arg(settings)));
        rounds = settings;
    }
    QVERIFY2(rounds > 2, "no writer finished a round before it was killed");
}

void TFileKillTest::twoWritersKeepEachOthersSheets() {
    TFolder folder;
    const auto dir = folder.Dir.path();
    const auto a = Start(dir, "A", "150");
    const auto b = Start(dir, "B", "150");
    QVERIFY(a > 0 && b > 0);
    QCOMPARE(Wait(a), 0);
    QCOMPARE(Wait(b), 0);
    for (const char* name : {"A", "B"}) {
        QCOMPARE(SettingsRound(dir, name), 150);
        QCOMPARE(SheetRounds(dir, name), 150);
    }
    QVERIFY(Read(dir + "/EnigmaKeys.txt").contains("[Monday]"));
}

QTEST_GUILESS_MAIN(TFileKillTest)
#include "tst_FileKill.moc"
