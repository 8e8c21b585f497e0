// The command line of "divodo" outside the batch mode: the answers that need
// no display, the failures that must end with one line and status 2 instead
// of a toolkit abort, and the user's data folder.

#include "Launcher.h"
#include "Version.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// Starts the program with given arguments and environment and checks its exit status and both
// output streams, and separately calls UserDataFolder() inside the test process. The first half
// changes only the child's environment, so its rows cannot affect each other. The second half has
// to change the test's own HOME and XDG_DATA_HOME and writes them back before it compares.
class TestLauncher : public QObject {
    Q_OBJECT
  private slots:
    void answers_data();
    void answers();
    void userDataFolder_data();
    void userDataFolder();
};

// The out text has to begin standard output, while err may stand anywhere in standard error. Rows
// can therefore give a whole line or only the telling part of it.
void TestLauncher::answers_data() {
    QTest::addColumn<QStringList>("args");
    // Environment changes: "NAME=value" sets, "NAME" removes.
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // No usable platform: the answer must come before any windowing library.
    const QStringList noWindows{"QT_QPA_PLATFORM=no-such-platform", "DISPLAY", "WAYLAND_DISPLAY"};
    // Removing QT_QPA_PLATFORM as well keeps a platform set by the caller, such as offscreen, from
    // making the missing display irrelevant.
    const QStringList noDisplay{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    QTest::newRow("version") << QStringList{"--version"} << noWindows << 0
                             << QStringLiteral("divodo " DIVODO_VERSION "\n") << QString();
    QTest::newRow("help") << QStringList{"--help"} << noWindows << 0
                          << QStringLiteral("usage: divodo [--workdir DIR | --user-folder]")
                          << QString();
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << noWindows << 2 << QString()
        << QStringLiteral("divodo: unknown option '--bogus' (see divodo --help)\n");
    QTest::newRow("stray argument") << QStringList{"text"} << noWindows << 2 << QString()
                                    << QStringLiteral("unexpected argument 'text'");
    QTest::newRow("folder missing") << QStringList{"--workdir"} << noWindows << 2 << QString()
                                    << QStringLiteral("--workdir needs a folder");
    QTest::newRow("no such folder")
        << QStringList{"--workdir", "/no/such/folder"} << noWindows << 2 << QString()
        << QStringLiteral("cannot use the folder '/no/such/folder'");
    // An empty value after the equals sign counts as no folder at all, with the same message as a
    // bare --workdir.
    QTest::newRow("folder empty after =")
        << QStringList{"--workdir="} << noWindows << 2 << QString()
        << QStringLiteral("--workdir needs a folder");
    QTest::newRow("folder after =")
        << QStringList{"--workdir=/no/such/folder"} << noWindows << 2 << QString()
        << QStringLiteral("cannot use the folder '/no/such/folder'");
    QTest::newRow("language missing") << QStringList{"--language"} << noWindows << 2 << QString()
                                      << QStringLiteral("--language needs fi, de or en");
    QTest::newRow("language unknown")
        << QStringList{"--language", "sv"} << noWindows << 2 << QString()
        << QStringLiteral("--language needs fi, de or en");
    // A second choice would quietly replace the first.
    QTest::newRow("language twice")
        << QStringList{"--language", "en", "--language=de"} << noWindows << 2 << QString()
        << QStringLiteral("divodo: --language is given twice (see divodo --help)\n");
    // The first folder does not exist either, so the expected message shows that the repetition is
    // reported ahead of the unusable folder.
    QTest::newRow("folder twice") << QStringList{"--workdir=/no/such/folder", "--workdir", "."}
                                  << noWindows << 2 << QString()
                                  << QStringLiteral(
                                         "divodo: --workdir is given twice (see divodo --help)\n");
    QTest::newRow("user folder twice")
        << QStringList{"--user-folder", "--user-folder"} << noWindows << 2 << QString()
        << QStringLiteral("divodo: --user-folder is given twice (see divodo --help)\n");
    // The two options exclude each other in either order, and the message starts with the one that
    // came second; the next row is the mirror image.
    QTest::newRow("user folder, then a folder")
        << QStringList{"--user-folder", "--workdir", "."} << noWindows << 2 << QString()
        << QStringLiteral("divodo: --workdir cannot go with --user-folder (see divodo --help)\n");
    QTest::newRow("a folder, then the user folder")
        << QStringList{"--workdir", ".", "--user-folder"} << noWindows << 2 << QString()
        << QStringLiteral("divodo: --user-folder cannot go with --workdir (see divodo --help)\n");
    // An option must match as a whole: "--workdirs" begins with "--workdir" but may not be taken
    // for it.
    QTest::newRow("longer name") << QStringList{"--workdirs", "x"} << noWindows << 2 << QString()
                                 << QStringLiteral("unknown option '--workdirs'");
    QTest::newRow("no display") << QStringList() << noDisplay << 2 << QString()
                                << QStringLiteral(
                                       "divodo: cannot open the windows: no display (DISPLAY and "
                                       "WAYLAND_DISPLAY are not set)\n");
    // A display is named here, so the check for missing variables passes and the failure comes
    // from connecting. Only the start of the line is fixed, as the reason after it is left open.
    QTest::newRow("display unreachable")
        << QStringList() << QStringList{"QT_QPA_PLATFORM", "DISPLAY=:4321", "WAYLAND_DISPLAY"} << 2
        << QString() << QStringLiteral("divodo: cannot open the windows: ");
    QTest::newRow("platform missing") << QStringList() << noWindows << 2 << QString()
                                      << QStringLiteral("divodo: cannot open the windows: ");
}

void TestLauncher::answers() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, env);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& change : env) {
        // Splits at the first equals sign: "DISPLAY=:4321" has it at index 7 and gives the name
        // "DISPLAY" and the value ":4321". Without one, the whole text is a name to remove.
        const qsizetype eq = change.indexOf(u'=');
        if (eq < 0)
            environment.remove(change);
        else
            environment.insert(change.left(eq), change.mid(eq + 1));
    }
    QProcess divodo;
    divodo.setProcessEnvironment(environment);
    divodo.setWorkingDirectory(folder.path());
    divodo.start(QStringLiteral(DIVODO_EXECUTABLE), args);
    QVERIFY(divodo.waitForFinished(20000));
    const QString stdOut = QString::fromUtf8(divodo.readAllStandardOutput());
    const QString stdErr = QString::fromUtf8(divodo.readAllStandardError());
    // A toolkit abort ends the process by a signal, which shows up here as CrashExit before the
    // status is looked at.
    QCOMPARE(divodo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(divodo.exitCode(), status);
    QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    // A row without an error text demands a silent standard error, so a stray toolkit warning
    // fails it as well.
    if (err.isEmpty()) {
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    } else {
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        // One newline, and that at the very end, means exactly one complete line.
        QCOMPARE(stdErr.count(u'\n'), 1);
        QVERIFY(stdErr.endsWith(u'\n'));
    }
    // Nothing but a window run writes the settings file.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("ENIGMA.INI"))));
}

void TestLauncher::userDataFolder_data() {
    QTest::addColumn<QByteArray>("home"); // "-" unset
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("folder"); // "~" the home folder of the password database
    QTest::newRow("HOME") << QByteArray("/h") << QByteArray("-") << "/h/.local/share/divodo";
    QTest::newRow("XDG_DATA_HOME") << QByteArray("/h") << QByteArray("/d") << "/d/divodo";
    // Set but empty is a different state from unset, written "-", yet both must lead to the folder
    // below HOME.
    QTest::newRow("XDG_DATA_HOME empty")
        << QByteArray("/h") << QByteArray() << "/h/.local/share/divodo";
    // A relative XDG_DATA_HOME is ignored, not resolved against the working directory.
    QTest::newRow("XDG_DATA_HOME relative")
        << QByteArray("/h") << QByteArray("d") << "/h/.local/share/divodo";
    // With no usable HOME, whether unset, empty or relative, the home folder comes from the
    // password database.
    QTest::newRow("HOME unset") << QByteArray("-") << QByteArray("-") << "~/.local/share/divodo";
    QTest::newRow("HOME empty") << QByteArray() << QByteArray("-") << "~/.local/share/divodo";
    QTest::newRow("HOME relative") << QByteArray("h") << QByteArray("-") << "~/.local/share/divodo";
    QTest::newRow("HOME and XDG_DATA_HOME relative")
        << QByteArray("./h") << QByteArray("d") << "~/.local/share/divodo";
}

void TestLauncher::userDataFolder() {
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, folder);
    const passwd* user = getpwuid(getuid());
    // Only the rows with "~" depend on the password database; the others run even for a user
    // without an entry there.
    if (folder.startsWith(u'~') && (user == nullptr || user->pw_dir[0] != '/'))
        QSKIP("the user has no absolute home folder in the password database");
    // Replaces just the leading "~": with the home folder "/home/u" the row expects
    // "/home/u/.local/share/divodo".
    if (folder.startsWith(u'~'))
        folder.replace(0, 1, QString::fromLocal8Bit(user->pw_dir));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    // qgetenv gives an empty array for an unset variable too, so this flag is what tells the two
    // apart when the value is put back.
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const auto set = [](const char* name, const QByteArray& value) {
        if (value == "-")
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("HOME", home);
    set("XDG_DATA_HOME", dataHome);
    const QString got = QString::fromStdString(UserDataFolder());
    // Both variables are written back before the comparison, because a failing QCOMPARE returns at
    // once and would leave this row's values to the following ones.
    qputenv("HOME", oldHome);
    set("XDG_DATA_HOME", hadDataHome ? oldDataHome : QByteArray("-"));
    QCOMPARE(got, folder);
}

// The test itself needs no display: it runs on a core application, and any window system is the
// child's concern.
QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
