// The command line of "divodo" outside the batch mode: the answers that need
// no display, and the failures that must end with one line and status 2
// instead of a toolkit abort.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestLauncher : public QObject {
    Q_OBJECT
  private slots:
    void answers_data();
    void answers();
};

void TestLauncher::answers_data() {
    QTest::addColumn<QStringList>("args");
    // Environment changes: "NAME=value" sets, "NAME" removes.
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // No usable platform: the answer must come before any windowing library.
    const QStringList noWindows{"QT_QPA_PLATFORM=no-such-platform", "DISPLAY", "WAYLAND_DISPLAY"};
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
    QTest::newRow("no display") << QStringList() << noDisplay << 2 << QString()
                                << QStringLiteral(
                                       "divodo: cannot open the windows: no display (DISPLAY and "
                                       "WAYLAND_DISPLAY are not set)\n");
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
    QCOMPARE(divodo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(divodo.exitCode(), status);
    QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    if (err.isEmpty()) {
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    } else {
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        QCOMPARE(stdErr.count(u'\n'), 1);
        QVERIFY(stdErr.endsWith(u'\n'));
    }
    // Nothing but a window run writes the settings file.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("ENIGMA.INI"))));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
