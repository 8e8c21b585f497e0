#include "BatchEncipher.h"

#include <QtTest>

#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace {

struct TRun {
    int Status = -1;
    QByteArray Output; // empty when no output file exists
    bool OutputExists = false;
    QString Error;
};

const std::string NoCables =
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,";

// A working folder with input and output files; the batch mode runs in-process.
struct TFixture {
    QTemporaryDir Dir;
    QString In() const { return Dir.path() + "/in.txt"; }
    QString Out() const { return Dir.path() + "/out.txt"; }

    void Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Dir.path() + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TRun Run(const QByteArray& input, QStringList args) const {
        Put("in.txt", input);
        args = QStringList{"--workdir", Dir.path(), "--input", In(), "--output", Out()} + args;
        return RunRaw(args);
    }

    TRun RunRaw(const QStringList& args) const {
        std::vector<std::string> argv;
        for (const auto& a : args)
            argv.push_back(a.toStdString());
        std::ostringstream err;
        auto* old = std::cerr.rdbuf(err.rdbuf());
        TRun run;
        run.Status = RunBatchEncipher(argv);
        std::cerr.rdbuf(old);
        run.Error = QString::fromStdString(err.str());
        QFile out(Out());
        run.OutputExists = out.exists();
        if (out.open(QIODevice::ReadOnly))
            run.Output = out.readAll();
        return run;
    }

    QStringList Files() const { return QDir(Dir.path()).entryList(QDir::Files); }
};

} // namespace

class TBatchEncipherTest : public QObject {
    Q_OBJECT

  private slots:
    void transformsTheText_data();
    void transformsTheText();
    void longBlankRunsBetweenLetters();
    void sheetActsAsWhenClicked();
    void listOptionsFollowTheSheet();
    void roundTrip();
    void wiringFileIsReadNeverWritten();
    void errors_data();
    void errors();
    void readOnlyOutputIsKept();
};

void TBatchEncipherTest::transformsTheText_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("HELLOWORLD") << QByteArray("HELLOWORLD\n") << QByteArray("VNACADJZRA\n");
    QTest::newRow("lower case, inner blank, digit, outer blanks")
        << QByteArray(" \t hello world 1 \r\n\n") << QByteArray("VNACA DJZRA 1\n");
    QTest::newRow("umlaut keeps its bytes and steps nothing") << QByteArray("H\xC3\xA4"
                                                                            "ELLO")
                                                              << QByteArray("V\xC3\xA4NACA\n");
    QTest::newRow("inner CR LF and NUL pass")
        << QByteArray("HEL\r\nL\0O\0", 8) << QByteArray("VNA\r\nC\0A\n", 9);
    QTest::newRow("empty") << QByteArray() << QByteArray("\n");
    QTest::newRow("blanks only") << QByteArray(" \r\n\t") << QByteArray("\n");
}

void TBatchEncipherTest::transformsTheText() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    TFixture f;
    const auto run = f.Run(input, {});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, output);
    QCOMPARE(f.Files(), (QStringList{"in.txt", "out.txt"}));
}

void TBatchEncipherTest::longBlankRunsBetweenLetters() {
    // More alternating blanks than are held in memory: they go through a
    // temporary file and must come back in order, and vanish at the end.
    const QByteArray blanks = QByteArray(" \t").repeated(6000);
    TFixture f;
    const auto run = f.Run("H" + blanks + "E" + blanks + "\n", {});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, "V" + blanks + "N\n");
}

void TBatchEncipherTest::sheetActsAsWhenClicked() {
    TFixture f;
    // "1,2,3" has lost its comma: shown as I,II,II, it is applied as 1,2,2.
    f.Put("EnigmaKeys.txt", QByteArray("[Day One]\r\nRotator=1,2,3\r\nNumber ring=5,6,7,\r\n"
                                       "Notch=1,3,8,\r\nPosition=2,3,4,\r\nPlugboard=2,1,") +
                                QByteArray::fromStdString(NoCables.substr(4)) + "\r\n");
    const auto bySheet = f.Run("HELLOWORLD", {"--sheet", " day one "});
    const auto byOptions =
        f.Run("HELLOWORLD", {"--rotors", "1,3,2", "--rings", "5,6,7", "--notches", "1,3,8",
                             "--positions", "2,3,4", "--plugboard=2,1"});
    QCOMPARE(bySheet.Status, 0);
    QCOMPARE(bySheet.Output, byOptions.Output);
    QVERIFY(bySheet.Output != "VNACADJZRA\n");
}

void TBatchEncipherTest::listOptionsFollowTheSheet() {
    TFixture f;
    f.Put("EnigmaKeys.txt", "[S]\nRotator=4,5,1,\nPosition=9,9,9,\nPlugboard=3,2,1,\n");
    const auto overridden = f.Run("HELLOWORLD", {"--sheet", "S", "--positions", "1,1,1", "--rotors",
                                                 "1,2,3", "--plugboard", ""});
    QCOMPARE(overridden.Output, QByteArray("VNACADJZRA\n"));
}

void TBatchEncipherTest::roundTrip() {
    const QStringList settings{
        "--rotors",    "5,2,4",
        "--rings",     "3,17,26",
        "--notches",   "1,5,22",
        "--positions", "20,1,25",
        "--plugboard", "3,2,1,26,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,4"};
    const QByteArray text("Im Westen nichts Neues,\r\nZeile 2: \xC3\xBC\xC3\x9F - 1918.");
    QByteArray upper = text;
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    TFixture f;
    const auto there = f.Run(text, settings);
    QCOMPARE(there.Status, 0);
    QVERIFY(there.Output != upper + "\n");
    const auto back = f.Run(there.Output, settings);
    QCOMPARE(back.Output, upper + "\n");
}

void TBatchEncipherTest::wiringFileIsReadNeverWritten() {
    // Rotors shifted alphabets, the reflector pairing neighbours: a valid
    // wiring that differs from the built-in one.
    QByteArray lists = "[SCRAMBLER]\r\nUse=1\r\n";
    for (int k = 0; k < 6; ++k) {
        lists += k < 5 ? "Rotator" + QByteArray::number(k + 1) + "=" : QByteArray("Reflector=");
        for (int i = 1; i <= 26; ++i) {
            const int cell = k < 5 ? (i + k) % 26 + 1 : (i % 2 == 1 ? i + 1 : i - 1);
            lists += QByteArray::number(cell) + (i < 26 ? "," : "\r\n");
        }
    }
    TFixture f;
    f.Put("ENIGMA.INI", lists);
    const auto run = f.Run("HELLOWORLD", {});
    QCOMPARE(run.Status, 0);
    QVERIFY(run.Output != "VNACADJZRA\n");
    QCOMPARE(f.Run(run.Output, {}).Output, QByteArray("HELLOWORLD\n"));
    QFile ini(f.Dir.path() + "/ENIGMA.INI");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), lists);
    QCOMPARE(f.Files(), (QStringList{"ENIGMA.INI", "in.txt", "out.txt"}));
}

void TBatchEncipherTest::errors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown sheet") << QStringList{"--sheet", "nope"} << "unknown key sheet 'nope'";
    QTest::newRow("unreadable input")
        << QStringList{"--input", "/nonexistent/in.txt"} << "cannot read /nonexistent/in.txt";
    QTest::newRow("input is a folder") << QStringList{"--input", "/"} << "cannot read /";
    QTest::newRow("unwritable output")
        << QStringList{"--output", "/nonexistent/out.txt"} << "cannot write /nonexistent/out.txt";
    QTest::newRow("output is a device")
        << QStringList{"--output", "/dev/null"} << "cannot write /dev/null";
    QTest::newRow("unknown option") << QStringList{"--bogus", "1"} << "usage: divodo encipher";
    QTest::newRow("missing value") << QStringList{"--rotors"} << "usage: divodo encipher";
    QTest::newRow("stray argument") << QStringList{"text"} << "usage: divodo encipher";
}

void TBatchEncipherTest::errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TFixture f;
    const auto run = f.Run("HELLOWORLD", args);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Error.contains(message), qPrintable(run.Error));
    QCOMPARE(f.Files(), QStringList{"in.txt"}); // no output, no temporary left
    QVERIFY(QFile::exists("/dev/null"));
}

void TBatchEncipherTest::readOnlyOutputIsKept() {
    TFixture f;
    f.Put("out.txt", "old");
    QVERIFY(chmod(f.Out().toLocal8Bit().constData(), 0444) == 0);
    const auto run = f.Run("HELLOWORLD", {});
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Output, QByteArray("old"));
    QCOMPARE(f.Files(), (QStringList{"in.txt", "out.txt"}));
}

QTEST_APPLESS_MAIN(TBatchEncipherTest)
#include "tst_BatchEncipher.moc"
