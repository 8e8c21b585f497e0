// "divodo break" as a shell runs it: the published message of 1930 broken
// from a crib, its key line run through "divodo encipher" as it stands,
// nothing found, usage errors, the time limit, and four shards merged into
// the unsplit search's result.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Cipher1930 = QStringLiteral(
    "GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXFJWCFHUHMUNZEFRDISIKBGPMYVXUZ");
const QString Plain1930 = QStringLiteral(
    "FEINDLIQEINFANTERIEKOLONNEBEOBAQTETXANFANGSUEDAUSGANGBAERWALDEXENDEDREIKMOSTWAERTSNEUSTADT");
const QString CribSearch =
    QStringLiteral("--rotors II,I,III --reflector A --crib FEINDLIQEINFANTERIE --crib-at 0");

struct TRun {
    int Status = -1;
    QString Out, Err;
};

// The command with $DIVODO as the program, from `folder`.
TRun Shell(const QString& command, const QString& folder = QString()) {
    QProcess shell;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DIVODO"), QStringLiteral(DIVODO_EXECUTABLE));
    shell.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    if (!shell.waitForFinished(60000))
        return {};
    return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput()),
            QString::fromUtf8(shell.readAllStandardError())};
}

QString Break(const QString& options) {
    return "echo " + Cipher1930 + " | \"$DIVODO\" break " + options;
}

} // namespace

class TBreakCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void cribBreaksPublishedMessage();
    void nothingFound_data();
    void nothingFound();
    void usageErrors_data();
    void usageErrors();
    void shardsMergeToUnsplitResult();
};

void TBreakCommandTest::cribBreaksPublishedMessage() {
    // The crib laid at every place it fits.
    const auto run =
        Shell(Break(QStringLiteral("--rotors II,I,III --reflector A --crib FEINDLIQEINFANTERIE")));
    QCOMPARE(run.Status, 0);
    const auto lines = run.Out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], Plain1930);
    QVERIFY(run.Err.isEmpty());
    // The key line is options that "divodo encipher" takes as they stand.
    const auto again =
        Shell("echo " + Cipher1930 + " | \"$DIVODO\" encipher " + lines[0] + " --letters-only");
    QCOMPARE(again.Status, 0);
    QCOMPARE(again.Out.trimmed(), Plain1930);
}

void TBreakCommandTest::nothingFound_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("copies"); // of the ciphertext
    QTest::addColumn<QString>("reason");
    QTest::newRow("no German under any plugboard")
        << "--rotors I,II,III --reflector B --rings AAA --positions AAA" << 1 << "reads as German";
    // No plugboard makes German of 630 letters of the same 90 over and over,
    // whichever keys the second allows.
    QTest::newRow("time limit") << "--machine m3 --time-limit 1" << 7 << "within the time limit";
}

// Status 1 and one line that says why.
void TBreakCommandTest::nothingFound() {
    QFETCH(QString, options);
    QFETCH(int, copies);
    QFETCH(QString, reason);
    QElapsedTimer timer;
    timer.start();
    const auto run =
        Shell("echo " + Cipher1930.repeated(copies) + " | \"$DIVODO\" break " + options);
    QCOMPARE(run.Status, 1);
    QVERIFY(run.Out.isEmpty());
    QCOMPARE(run.Err.count('\n'), 1);
    QVERIFY2(run.Err.contains(reason), qPrintable(run.Err));
    QVERIFY(timer.elapsed() < 10000);
}

void TBreakCommandTest::usageErrors_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << Break("--fast") << "unknown option '--fast'";
    QTest::newRow("bad rotor") << Break("--rotors II,I,IX") << "--rotors 'II,I,IX'";
    QTest::newRow("M4 reflector") << Break("--machine m4 --reflector B") << "--reflector 'B'";
    QTest::newRow("crib with rings") << Break("--crib FEIND --rings AAA") << "with a crib";
    QTest::newRow("crib that fits nowhere") << Break("--crib GCD --crib-at 0") << "does not fit";
    QTest::newRow("shard past its count") << Break("--shard 5/4") << "--shard '5/4'";
    QTest::newRow("threads zero") << Break("--threads 0") << "--threads '0'";
    QTest::newRow("no letters") << "echo 12345 | \"$DIVODO\" break"
                                << "no letters";
    QTest::newRow("merge without files") << Break("--merge") << "--merge needs";
    QTest::newRow("merge of other text") << "echo hello > other.txt && \"$DIVODO\" break --merge "
                                            "other.txt --candidates 2"
                                         << "'score<TAB>options'";
}

void TBreakCommandTest::usageErrors() {
    QFETCH(QString, command);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const auto run = Shell(command, folder.path());
    QCOMPARE(run.Status, 2);
    QVERIFY(run.Out.isEmpty());
    QVERIFY2(run.Err.startsWith("divodo break: ") && run.Err.contains(message),
             qPrintable(run.Err));
}

// Shard 2 of 4 finds no key at all: its file is empty and still merges.
void TBreakCommandTest::shardsMergeToUnsplitResult() {
    QTemporaryDir folder;
    const auto whole = Shell(Break(CribSearch + " --candidates 4"));
    QCOMPARE(whole.Status, 0);
    QVERIFY(whole.Out.count('\n') >= 2);
    for (int shard = 1; shard <= 4; ++shard)
        Shell(Break(CribSearch +
                    QStringLiteral(" --candidates 4 --shard %1/4 > shard%1.txt").arg(shard)),
              folder.path());
    const QString files = QStringLiteral(" --merge shard1.txt shard2.txt shard3.txt shard4.txt");
    const auto merged = Shell("\"$DIVODO\" break --candidates 4" + files, folder.path());
    QCOMPARE(merged.Status, 0);
    QCOMPARE(merged.Out, whole.Out);
    const auto key = Shell(Break(files), folder.path());
    QCOMPARE(key.Status, 0);
    QCOMPARE(key.Out, Shell(Break(CribSearch)).Out);
}

QTEST_GUILESS_MAIN(TBreakCommandTest)
#include "tst_break.moc"
