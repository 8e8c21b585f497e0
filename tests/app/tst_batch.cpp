// The real batch program: descriptors, devices and FIFOs named as output
// files, standard descriptors it is started without, and signals while it
// writes an output file.

#include "FaultShim.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows symbolic links and gives 0 when the path cannot be read. The same number before and
// after a run shows that the file was written in place, not replaced by a new one of the same
// name.
ino_t InodeOf(const QString& path) {
    struct stat st {};
    return stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

// A file that is missing or cannot be opened reads as empty, so a caller may compare against an
// empty array to say that no content is there.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The batch program's descriptors that point into `folder`.
QStringList OpenIn(qint64 pid, const QString& folder) {
    QStringList found;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const auto& fd : fds.entryList(QDir::Files | QDir::System)) {
        // The text of the link is enough here, so a file without a name is found too: Linux gives
        // its old or made-up path with " (deleted)" appended.
        const auto target = QFile::symLinkTarget(fds.filePath(fd));
        // The added slash keeps a sibling folder out: for "/tmp/a", the target "/tmp/ab/x" does
        // not match.
        if (target.startsWith(folder + "/"))
            found << target;
    }
    return found;
}

} // namespace

// Runs the built program as a child process, mostly through a shell that sets up its descriptors,
// and judges it by exit status, error text and what is left on disk. Each test works in a
// temporary folder of its own, so a stray file there can only come from that run. The data
// functions supply shell commands, signals or file states, and the test of the same name carries
// out one row at a time.
class TestBatch : public QObject {
    Q_OBJECT
  private slots:
    void outputStreamsAreWrittenThrough_data();
    void outputStreamsAreWrittenThrough();
    void closedStandardDescriptorsFail_data();
    void closedStandardDescriptorsFail();
    void signalLeavesNoTemporaryFile_data();
    void signalLeavesNoTemporaryFile();
    void outputFolderTakesNoFile_data();
    void outputFolderTakesNoFile();
};

void TestBatch::outputStreamsAreWrittenThrough_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("log");
    // The shell opens the log and the program gets just a name for that descriptor. DIVODO comes
    // from the environment that the test sets, quoted so that a path with blanks stays one word.
    const QString run = QStringLiteral("echo HELLOWORLD | \"$DIVODO\" encipher --output ");
    // The old line must survive in front of the new one: a program that truncated or replaced the
    // log would lose it.
    const QByteArray appended("old\nVNACADJZRA\n");
    QTest::newRow("/dev/stdout appending") << run + "/dev/stdout >> log.txt" << 0 << appended;
    QTest::newRow("/dev/fd/1 appending") << run + "/dev/fd/1 >> log.txt" << 0 << appended;
    QTest::newRow("/dev/stderr appending") << run + "/dev/stderr 2>> log.txt" << 0 << appended;
    QTest::newRow("/dev/fd/3 appending") << run + "/dev/fd/3 3>> log.txt" << 0 << appended;
    // Here the shell itself empties the log before the program starts, so the old line is gone
    // while the inode stays.
    QTest::newRow("/proc/self/fd/1 truncating")
        << run + "/proc/self/fd/1 > log.txt" << 0 << QByteArray("VNACADJZRA\n");
    QTest::newRow("a descriptor not open")
        << run + "/dev/fd/9 2> /dev/null" << 2 << QByteArray("old\n");
    QTest::newRow("/dev/null") << run + "/dev/null" << 0 << QByteArray("old\n");
    // The reader runs in the background because opening a FIFO for writing waits for a reader. The
    // program's status is saved before wait and rm overwrite it, and wait lets cat finish the log
    // before the test reads it.
    QTest::newRow("a FIFO") << "mkfifo fifo && { cat fifo >> log.txt & } && " + run +
                                   "fifo; status=$?; wait; rm fifo; exit $status"
                            << 0 << appended;
}

void TestBatch::outputStreamsAreWrittenThrough() {
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(QByteArray, log);
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("log.txt"));
    QFile file(logPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old\n");
    file.close();
    const auto inode = InodeOf(logPath);

    QProcess shell;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIVODO"), QStringLiteral(DIVODO_EXECUTABLE));
    shell.setProcessEnvironment(env);
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    QVERIFY(shell.waitForFinished(10000));
    QCOMPARE(shell.exitCode(), status);
    QCOMPARE(ReadAll(logPath), log);
    QCOMPARE(InodeOf(logPath), inode); // written through, never replaced
    // A regular file left beside the log would add a second name here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"log.txt"});
}

// A descriptor the program is started without is no place to read or write,
// even when a file the program opens would get its number: the blanks of a
// long text wait in a temporary file.
void TestBatch::closedStandardDescriptorsFail_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");
    // The input is H, three million blanks and E, without a newline. The doubled backslash reaches
    // tr as \0, which turns the zero bytes into blanks.
    const QString blanks = QStringLiteral(
        "{ printf H; head -c 3000000 /dev/zero | tr '\\0' ' '; printf E; } | \"$DIVODO\" encipher");
    // The shell closes descriptor 1 for the program alone. A new file gets the lowest free number,
    // so the temporary file could become descriptor 1 and swallow the output unnoticed.
    QTest::newRow("standard output, blanks in a temporary file")
        << blanks + " >&-"
        << "cannot write standard output: Bad file descriptor";
    QTest::newRow("standard output, a short text")
        << "echo HELLOWORLD | \"$DIVODO\" encipher >&-"
        << "cannot write standard output: Bad file descriptor";
    QTest::newRow("/dev/stdout, blanks in a temporary file")
        << blanks + " --output /dev/stdout >&-"
        << "cannot write '/dev/stdout': Bad file descriptor";
    QTest::newRow("standard input") << "\"$DIVODO\" encipher <&-"
                                    << "cannot read standard input: Bad file descriptor";
    QTest::newRow("/dev/stdin") << "\"$DIVODO\" encipher --input /dev/stdin <&-"
                                << "cannot read '/dev/stdin': Bad file descriptor";
}

void TestBatch::closedStandardDescriptorsFail() {
    QFETCH(QString, command);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QProcess shell;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIVODO"), QStringLiteral(DIVODO_EXECUTABLE));
    // Temporary files go to the watched folder, where the last check would find one left behind.
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    shell.setProcessEnvironment(env);
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    QVERIFY(shell.waitForFinished(10000));
    QCOMPARE(shell.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), "divodo encipher: " + error + "\n");
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestBatch::signalLeavesNoTemporaryFile_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("named"); // the system has no unnamed files
    for (const bool named : {false, true}) {
        const char* how = named ? "named temporary file" : "unnamed temporary file";
        QTest::addRow("SIGINT, %s", how) << SIGINT << named;
        QTest::addRow("SIGTERM, %s", how) << SIGTERM << named;
        QTest::addRow("SIGHUP, %s", how) << SIGHUP << named;
        QTest::addRow("SIGQUIT, %s", how) << SIGQUIT << named;
        QTest::addRow("SIGPIPE, %s", how) << SIGPIPE << named;
    }
    // SIGKILL cannot be caught, so no handler can remove a named file. An unnamed one vanishes
    // when the kernel closes its last descriptor, hence no named row.
    QTest::newRow("SIGKILL, unnamed temporary file") << SIGKILL << false;
}

void TestBatch::signalLeavesNoTemporaryFile() {
    QFETCH(int, signal);
    QFETCH(bool, named);
    QTemporaryDir dir;
    if (!named && !HasUnnamedFiles(dir.path()))
        QSKIP("the file system has no unnamed files");
    QProcess batch;
    auto env = QProcessEnvironment::systemEnvironment();
    if (named) {
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DIVODO_FAULTSHIM));
        // AddressSanitizer's runtime refuses to start behind a preloaded
        // library unless told that the order is meant.
        const auto asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        // Options already set are kept: "a=1" becomes "a=1:verify_asan_link_order=0", and an empty
        // value gets no leading colon.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
        env.insert(QStringLiteral("DIVODO_FAULT_NO_TMPFILE"), QStringLiteral("1"));
    }
    batch.setProcessEnvironment(env);
    batch.setWorkingDirectory(dir.path());
    // SIGQUIT would leave a core file in the folder.
    batch.setChildProcessModifier([] {
        // Both limits are zero. The modifier runs in the child before the program is loaded, so
        // the test's own limit stays as it was.
        const rlimit none{};
        setrlimit(RLIMIT_CORE, &none);
    });
    batch.start(
        QStringLiteral(DIVODO_EXECUTABLE),
        {QStringLiteral("encipher"), QStringLiteral("--output"), QStringLiteral("out.txt")});
    QVERIFY(batch.waitForStarted());
    // The output file is being written while the input stays open.
    batch.write(QByteArray("HELLOWORLD ").repeated(100000));
    // A named file shows in the folder listing. An unnamed one has no directory entry and can only
    // be seen through the descriptors of the running process.
    const auto temporaries = [&] {
        return named ? QDir(dir.path()).entryList({"divodo.tmp*"}, QDir::Files)
                     : OpenIn(batch.processId(), dir.path());
    };
    // The signal must wait for the temporary file, or the empty folder at the end would prove
    // nothing. Polling also runs the event loop, which feeds the 1,100,000 bytes of input to the
    // program.
    QTRY_COMPARE_WITH_TIMEOUT(temporaries().size(), 1, 10000);
    QVERIFY(named || temporaries().first().endsWith(" (deleted)"));
    QVERIFY(::kill(static_cast<pid_t>(batch.processId()), signal) == 0);
    QVERIFY(batch.waitForFinished(10000));
    // The program must die of the signal itself: catching it, cleaning up and then exiting with a
    // status would count as NormalExit.
    QCOMPARE(batch.exitStatus(), QProcess::CrashExit);
    // Neither the temporary file nor a partly written out.txt may remain, hidden names included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// A folder that takes no new file is what keeps the output from being
// written, also when the file exists and may be written: the line says so.
// Root writes into any folder, so the program then runs as nobody, from a
// copy that nobody may run wherever the build lies.
void TestBatch::outputFolderTakesNoFile_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("a new file") << false;
    QTest::newRow("a file that may be written") << true;
}

void TestBatch::outputFolderTakesNoFile() {
    QFETCH(bool, fileExists);
    constexpr uid_t Nobody = 65534;
    const bool root = geteuid() == 0;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkdir(folder));
    const QByteArray out = QFile::encodeName(folder + "/out.txt");
    if (fileExists) {
        QFile file(folder + "/out.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old\n");
        file.close();
        // The file must be writable for the user the program runs as, so that the folder alone
        // stands in the way. Without root the test's user already owns it.
        QVERIFY(!root || chown(out.constData(), Nobody, Nobody) == 0);
    }
    const QString program = dir.filePath(QStringLiteral("divodo"));
    QVERIFY(QFile::copy(QStringLiteral(DIVODO_EXECUTABLE), program));
    // QTemporaryDir makes a folder for its owner only; nobody must be able to pass through it to
    // reach the program and "kept".
    QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    // Mode 0555 still lets the program enter and list the folder, but not create a file in it.
    QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    QProcess batch;
    batch.setWorkingDirectory(dir.path());
    batch.setChildProcessModifier([root] {
        // The order matters: once setuid has given up root, the groups can no longer be changed.
        // If a step fails, the child ends with 99 before the program is loaded, so it never runs
        // with root's rights.
        if (root && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(99);
    });
    batch.start(program, {QStringLiteral("encipher"), QStringLiteral("--output"),
                          QStringLiteral("kept/out.txt")});
    QVERIFY(batch.waitForStarted());
    batch.write("HELLOWORLD\n");
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished(10000));
    const QString error = QString::fromUtf8(batch.readAllStandardError());
    // Write permission comes back before the comparisons, since a failing one returns at once and
    // QTemporaryDir could then not delete what is in the folder.
    QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QCOMPARE(batch.exitCode(), 2);
    QCOMPARE(error,
             QStringLiteral("divodo encipher: cannot write 'kept/out.txt': the folder 'kept' "
                            "cannot be written: Permission denied\n"));
    QCOMPARE(ReadAll(folder + "/out.txt"), fileExists ? QByteArray("old\n") : QByteArray());
}

QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
