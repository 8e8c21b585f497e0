#include "BatchEncipher.h"
#include "IniFile.h"
#include "KernelFixture.h"
#include "KeySheet.h"
#include "MachineTable.h"
#include "SettingsCases.h"
#include "StrUtil.h"

#include <QtTest>

#include <csignal>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TRun {
    int Status = -1;
    QByteArray Output; // empty when no output file exists
    bool OutputExists = false;
    QString Error;
};

// The example message of the Enigma I key instructions of 1930 and its key.
const QStringList Key1930{"--machine",   "enigma-i", "--rotors",    "II,I,III",
                          "--reflector", "A",        "--rings",     "24,13,22",
                          "--positions", "ABL",      "--plugboard", "AM FI NV PS TU WZ"};

QStringList Historic(const QString& machine, const QString& rotors, const QString& reflector) {
    return {"--machine", machine, "--rotors", rotors, "--reflector", reflector};
}

// The U-boat signal of 25 November 1942.
const QStringList Key1942 = Historic("m4", "beta,II,IV,I", "b-thin") +
                            QStringList{"--rings", "AAAV",        "--positions",
                                        "VJNA",    "--plugboard", "AT BL DF GJ HM NW OP QY RZ VX"};

// The same two keys as codebook sheets: the Enigma I of 1930, and the M4 of
// the U-boat signal of 25 November 1942 (rings A A A V, windows V J N A),
// written by hand without commas after the last numbers.
const QByteArray Sheet1930 =
    "[1930]\r\nMachine=Enigma I\r\nReflector=A\r\nRotator=2,1,3,\r\nNumber ring=24,13,22,\r\n"
    "Notch=5,17,22,\r\nPosition=1,2,12,\r\n"
    "Plugboard=13,2,3,4,5,9,7,8,6,10,11,12,1,22,15,19,17,18,16,21,20,14,26,24,25,23,\r\n";
const QByteArray Sheet1942 =
    "[1942]\nmachine=m4\nGreek wheel=beta\nGreek ring=1\nGreek position=22\n"
    "Reflector=b thin\nRotator=2,4,1\nNumber ring=1,1,22\nPosition=10,14,1\n"
    "Plugboard=20,12,3,6,5,4,10,13,9,7,11,2,8,23,16,15,25,26,19,1,21,24,14,22,17,18\n";

const std::string NoCables =
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,";

// Sets an environment variable, or removes it, while it lives.
class TEnv {
  public:
    TEnv(const char* name, const QByteArray& value)
        : Name(name), Old(qgetenv(name)), Had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    TEnv(const TEnv&) = delete;
    TEnv& operator=(const TEnv&) = delete;
    ~TEnv() {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }

  private:
    const char* Name;
    QByteArray Old;
    bool Had;
};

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

    TRun Run(const QByteArray& input, const QStringList& args) const {
        Put("in.txt", input);
        std::vector<std::string> argv;
        for (const auto& a : args)
            argv.push_back(a.toStdString());
        return RunRaw(WithOwnFiles(argv));
    }

    // The fixture's working folder, input and output, each unless the case
    // gives its own; a historical machine takes no working folder.
    std::vector<std::string> WithOwnFiles(const std::vector<std::string>& args) const {
        const auto gives = [&args](const std::string& name) {
            return std::any_of(args.begin(), args.end(), [&name](const std::string& arg) {
                return arg == name || arg.starts_with(name + "=");
            });
        };
        std::vector<std::string> own;
        if (!gives("--workdir") && !gives("--machine"))
            own.insert(own.end(), {"--workdir", Dir.path().toStdString()});
        if (!gives("--input"))
            own.insert(own.end(), {"--input", In().toStdString()});
        if (!gives("--output"))
            own.insert(own.end(), {"--output", Out().toStdString()});
        own.insert(own.end(), args.begin(), args.end());
        return own;
    }

    TRun RunRaw(const std::vector<std::string>& argv) const {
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
    void blanksSpillByteForByteIntoTmpdir_data();
    void blanksSpillByteForByteIntoTmpdir();
    void textForms_data();
    void textForms();
    void sheetActsAsWhenClicked();
    void plugboardPairNotation_data();
    void plugboardPairNotation();
    void sheetNamesMatchAsInTheWindow_data();
    void sheetNamesMatchAsInTheWindow();
    void listOptionsFollowTheSheet();
    void roundTrip();
    void wiringFileIsReadNeverWritten();
    void wiringFallbackWarns_data();
    void wiringFallbackWarns();
    void eachFileIsReadOnce();
    void errors_data();
    void errors();
    void usageErrors_data();
    void usageErrors();
    void helpNamesWhatEachMachineTakes();
    void familyVectors_data();
    void familyVectors();
    void familyTrace_data();
    void familyTrace();
    void outputNamesAndLinks_data();
    void outputNamesAndLinks();
    void linesQuoteNamesAndPaths_data();
    void linesQuoteNamesAndPaths();
    void readOnlyOutputIsKept();
    void historicSheetAsMachineOptions_data();
    void historicSheetAsMachineOptions();
    void historicSheetErrors_data();
    void historicSheetErrors();
    void traceLampsAreTheText_data();
    void traceLampsAreTheText();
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
    const QByteArray blanks = QByteArray(" \t").repeated(40000);
    TFixture f;
    const auto run = f.Run("H" + blanks + "E" + blanks + "L" + blanks + "\n", {});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, "V" + blanks + "N" + blanks + "A\n");
}

// Every file of the process is held to 4 MiB, TMPDIR's scratch file too.
void TBatchEncipherTest::blanksSpillByteForByteIntoTmpdir_data() {
    QTest::addColumn<bool>("tmpdirExists");
    QTest::addColumn<int>("pairs");  // of a blank and a tab
    QTest::addColumn<bool>("atEnd"); // the blanks end the text, and are dropped
    QTest::addColumn<int>("status");
    QTest::newRow("spilled into TMPDIR byte for byte") << true << (1 << 19) << false << 0;
    QTest::newRow("TMPDIR missing") << false << (1 << 19) << false << 2;
    QTest::newRow("TMPDIR full") << true << (5 << 19) << false << 2;
    QTest::newRow("TMPDIR missing, blanks at the end") << false << (1 << 19) << true << 0;
    QTest::newRow("TMPDIR full, blanks at the end") << true << (5 << 19) << true << 0;
}

void TBatchEncipherTest::blanksSpillByteForByteIntoTmpdir() {
    QFETCH(bool, tmpdirExists);
    QFETCH(int, pairs);
    QFETCH(bool, atEnd);
    QFETCH(int, status);
    TFixture f;
    const QString tmp = f.Dir.path() + "/tmp";
    if (tmpdirExists)
        QVERIFY(QDir().mkdir(tmp));
    // 1 MiB of blanks and tabs in turn fits into the 4 MiB only when no more
    // than 4 bytes are kept per blank.
    const QByteArray blanks = QByteArray(" \t").repeated(pairs);
    f.Put("in.txt", "H" + blanks + (atEnd ? "" : "E"));
    TRun run;
    {
        const TEnv tmpdir("TMPDIR", tmp.toLocal8Bit());
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit limited = old;
        limited.rlim_cur = 4 << 20;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        run = f.RunRaw(f.WithOwnFiles({}));
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &old) == 0);
    }
    QCOMPARE(run.Status, status);
    if (status != 0) {
        QVERIFY2(run.Error.contains("in a temporary file in '" + tmp + "': "),
                 qPrintable(run.Error));
        return;
    }
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Output, atEnd ? QByteArray("V\n") : "V" + blanks + "N\n");
    if (tmpdirExists)
        QCOMPARE(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
}

void TBatchEncipherTest::textForms_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("a historical message in groups, ten on a line")
        << Key1930 + QStringList{"--groups", "5"}
        << QByteArray("GCDSE AHUGW TQGRK VLFGX UCALX VYMIG MMNMF DXTGN VHVRM MEVOU\n"
                      "YFZSL RHDRR XFJWC FHUHM UNZEF RDISI KBGPM YVXUZ\n")
        << QByteArray("FEIND LIQEI NFANT ERIEK OLONN EBEOB AQTET XANFA NGSUE DAUSG\n"
                      "ANGBA ERWAL DEXEN DEDRE IKMOS TWAER TSNEU STADT\n");
    QTest::newRow("a historical message, lower case, letters only")
        << Key1930 + QStringList{"--letters-only"}
        << QByteArray("  feind liqei nfant-erie\r\nkolon\n")
        << QByteArray("GCDSEAHUGWTQGRKVLFGXUCAL\n");
    QTest::newRow("without a text form the text rule holds")
        << Key1930 << QByteArray(" feind, liqei 1930\n") << QByteArray("GCDSE, AHUGW 1930\n");
    QTest::newRow("Divodo's machine, letters only")
        << QStringList{"--letters-only"} << QByteArray("Hello, World! 1\xc3\xa4")
        << QByteArray("VNACADJZRA\n");
    QTest::newRow("Divodo's machine, groups of four")
        << QStringList{"--groups=4"} << QByteArray("HELLO WORLD") << QByteArray("VNAC ADJZ RA\n");
    QTest::newRow("groups of an empty text")
        << QStringList{"--groups", "5"} << QByteArray(" .\n") << QByteArray("\n");
    // A trace line per letter, lower case read as upper case, none for any
    // other byte; each machine's windows and wheel names.
    QTest::newRow("Divodo's machine, traced")
        << QStringList{"--trace"} << QByteArray(" h,1\xc3\xa4\n")
        << QByteArray("01-01-02 key:H plug:H>H III:H>R II:R>G I:G>D refl:D>H I:H>P II:P>U III:U>V "
                      "plug:V>V lamp:V\n");
    QTest::newRow("Enigma I, 1930, traced")
        << Key1930 + QStringList{"--trace"} << QByteArray("G")
        << QByteArray("ABM key:G plug:G>G III:G>B I:B>I II:I>E refl:E>A II:A>Z I:Z>X III:X>I "
                      "plug:I>F lamp:F\n");
    QTest::newRow("M4, 1942, traced")
        << Key1942 + QStringList{"--trace"} << QByteArray("n")
        << QByteArray("VJNB key:N plug:N>W I:W>G IV:G>T II:T>U Beta:U>W refl:W>H Beta:H>K II:K>E "
                      "IV:E>Z I:Z>X plug:X>V lamp:V\n");
    QTest::newRow("no letter, no trace line")
        << QStringList{"--trace"} << QByteArray(" 1930 \xc3\xa4.\n") << QByteArray();
}

void TBatchEncipherTest::textForms() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    TFixture f;
    const auto run = f.Run(input, args);
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, output);
}

void TBatchEncipherTest::sheetActsAsWhenClicked() {
    TFixture f;
    // Lists without their final commas mean the same as with them.
    f.Put("EnigmaKeys.txt", QByteArray("[Day One]\r\nRotator=3,1,2\r\nNumber ring=5,6,17\r\n"
                                       "Notch=1,3,12\r\nPosition=2,3,20\r\nPlugboard=2,1,") +
                                QByteArray::fromStdString(NoCables.substr(4)) + "\r\n");
    const auto bySheet = f.Run("HELLOWORLD", {"--sheet", " day one "});
    const auto byOptions =
        f.Run("HELLOWORLD", {"--rotors", "3,1,2", "--rings", "5,6,17", "--notches", "1,3,12",
                             "--positions", "2,3,20", "--plugboard=ab"});
    QCOMPARE(bySheet.Status, 0);
    QCOMPARE(byOptions.Status, 0);
    QCOMPARE(bySheet.Output, byOptions.Output);
    QVERIFY(bySheet.Output != "VNACADJZRA\n");
}

// The sheet is found by the name rule of the codebook: letter case in any
// script, blanks of any script at the ends.
void TBatchEncipherTest::sheetNamesMatchAsInTheWindow_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("name");
    QTest::newRow("cyrillic") << QByteArray("\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87") << "КЛЮЧ";
    QTest::newRow("greek") << QByteArray("\xCE\xA9mega") << "ωMEGA";
    QTest::newRow("ideographic space") << QByteArray("Day") << "\u3000day\u00A0";
}

void TBatchEncipherTest::sheetNamesMatchAsInTheWindow() {
    QFETCH(QByteArray, section);
    QFETCH(QString, name);
    TFixture f;
    f.Put("EnigmaKeys.txt", "[" + section + "]\r\nRotator=4,5,1,\r\nPosition=9,9,9,\r\n");
    const auto bySheet = f.Run("HELLOWORLD", {"--sheet", name});
    const auto byOptions = f.Run("HELLOWORLD", {"--rotors", "4,5,1", "--positions", "9,9,9"});
    QCOMPARE(bySheet.Error, QString());
    QCOMPARE(bySheet.Output, byOptions.Output);
}

void TBatchEncipherTest::listOptionsFollowTheSheet() {
    TFixture f;
    f.Put("EnigmaKeys.txt", "[S]\nRotator=4,5,1,\nPosition=9,9,9,\nPlugboard=3,2,1,\n");
    const auto overridden = f.Run("HELLOWORLD", {"--sheet", "S", "--positions", "1,1,1", "--rotors",
                                                 "1,2,3", "--plugboard", ""});
    QCOMPARE(overridden.Output, QByteArray("VNACADJZRA\n"));
}

void TBatchEncipherTest::plugboardPairNotation_data() {
    QTest::addColumn<QString>("pairs");
    QTest::newRow("letters") << "AK BZ CX";
    QTest::newRow("either case, commas") << "ak,Bz, cX";
    QTest::newRow("hyphens") << "A-K B-Z C-X";
    QTest::newRow("socket numbers") << "1-11 2-26 3-24";
    QTest::newRow("the codebook's display form") << "1-11,2-26,3-24";
}

void TBatchEncipherTest::plugboardPairNotation() {
    QFETCH(QString, pairs);
    TFixture f;
    // A-K, B-Z and C-X in the stored form: entry n is the socket joined to n.
    const QString list = "11,26,24,4,5,6,7,8,9,10,1,12,13,14,15,16,17,18,19,20,21,22,23,3,25,2,";
    const auto byList = f.Run("HELLOWORLD", {"--plugboard", list});
    const auto byPairs = f.Run("HELLOWORLD", {"--plugboard", pairs});
    QCOMPARE(byList.Status, 0);
    QCOMPARE(byPairs.Status, 0);
    QCOMPARE(byPairs.Output, byList.Output);
    QVERIFY(byList.Output != "VNACADJZRA\n");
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
    const QByteArray lists = WiringFileText();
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

void TBatchEncipherTest::wiringFallbackWarns_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning"); // %1 the folder; empty: none
    QTest::newRow("no file") << "none" << QString();
    QTest::newRow("switch off") << "off" << QString();
    QTest::newRow("a folder in its place") << "folder"
                                           << "cannot read '%1/ENIGMA.INI': not a regular file";
    QTest::newRow("larger than any wiring file") << "large"
                                                 << "cannot read '%1/ENIGMA.INI': larger than 4 MB";
    QTest::newRow("a list too short")
        << "short"
        << "'%1/ENIGMA.INI': the list Rotator3 is too short or holds a malformed number";
    QTest::newRow("a rotor list that is no wiring")
        << "twice"
        << "'%1/ENIGMA.INI': the list Rotator1 is no valid rotor wiring";
}

void TBatchEncipherTest::wiringFallbackWarns() {
    QFETCH(QString, kind);
    QFETCH(QString, warning);
    TFixture f;
    const QString ini = f.Dir.path() + "/ENIGMA.INI";
    if (kind == "off")
        f.Put("ENIGMA.INI", WiringFileText().replace("Use=1", "Use=0"));
    if (kind == "folder")
        QVERIFY(QDir().mkdir(ini));
    if (kind == "large") {
        f.Put("ENIGMA.INI", WiringFileText());
        QVERIFY(QFile::resize(ini, 5 << 20));
    }
    if (kind == "short")
        f.Put("ENIGMA.INI", WiringFileText([](auto& lists) { lists[2].chop(3); }));
    if (kind == "twice")
        f.Put("ENIGMA.INI", WiringFileText([](auto& lists) { lists[0].replace(0, 1, "3"); }));
    const auto run = f.Run("HELLOWORLD", {});
    QCOMPARE(run.Status, 0);
    QCOMPARE(run.Output, QByteArray("VNACADJZRA\n"));
    QCOMPARE(run.Error, warning.isEmpty()
                            ? QString()
                            : "divodo encipher: warning: " + warning.arg(f.Dir.path()) +
                                  "; enciphering with the built-in wiring\n");
}

void TBatchEncipherTest::eachFileIsReadOnce() {
    TFixture f;
    f.Put("ENIGMA.INI", WiringFileText());
    f.Put("EnigmaKeys.txt", "[S]\r\nRotator=3,1,2,\r\nPosition=1,2,3,\r\n");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    // Closes between the opens keep equal events from being merged into one.
    QVERIFY(inotify_add_watch(watch, f.Dir.path().toLocal8Bit().constData(),
                              IN_OPEN | IN_CLOSE_NOWRITE) >= 0);
    const auto run = f.Run("HELLOWORLD", {"--sheet", "S"});
    QCOMPARE(run.Status, 0);
    std::map<std::string, int> opened;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t got = read(watch, events, sizeof events); got > 0;
         got = read(watch, events, sizeof events)) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && (event->mask & IN_OPEN) != 0)
                ++opened[event->name];
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    QCOMPARE(opened["ENIGMA.INI"], 1);
    QCOMPARE(opened["EnigmaKeys.txt"], 1);
}

// Failures of the files and folders the command line names.
void TBatchEncipherTest::errors_data() {
    QTest::addColumn<QStringList>("args"); // %1 a folder without files
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown sheet")
        << QStringList{"--sheet", "nope"} << "unknown key sheet 'nope' in '";
    QTest::newRow("no codebook") << QStringList{"--sheet", "nope", "--workdir", "%1"}
                                 << "key sheet 'nope': '%1/EnigmaKeys.txt' does not exist";
    QTest::newRow("unreadable input")
        << QStringList{"--input", "/nonexistent/in.txt"} << "cannot read '/nonexistent/in.txt'";
    QTest::newRow("input is a folder") << QStringList{"--input", "/"} << "cannot read '/'";
    QTest::newRow("output in a missing folder")
        << QStringList{"--output", "/nonexistent/out.txt"}
        << "cannot write '/nonexistent/out.txt': the folder '/nonexistent' cannot be written: No "
           "such file or directory";
    QTest::newRow("output is a folder")
        << QStringList{"--output", "/"} << "cannot write '/': Not a regular file";
    QTest::newRow("missing folder") << QStringList{"--workdir", "/nonexistent"}
                                    << "--workdir '/nonexistent': No such file or directory";
    QTest::newRow("folder that is none")
        << QStringList{"--workdir", "/dev/null"} << "--workdir '/dev/null': not a folder";
    // The trace's lines are written as the text is: a write that fails, fails the run.
    QTest::newRow("a trace on a full device")
        << QStringList{"--trace", "--output", "/dev/full"}
        << "cannot write '/dev/full': No space left on device";
}

void TBatchEncipherTest::errors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TFixture f;
    f.Put("EnigmaKeys.txt", "[S]\r\nRotator=3,1,2,\r\n");
    const QString empty = f.Dir.path() + "/empty";
    QVERIFY(QDir().mkdir(empty));
    const auto run = f.Run("HELLOWORLD", args.replaceInStrings("%1", empty));
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Error.contains(message.replace("%1", empty)), qPrintable(run.Error));
    QCOMPARE(run.Error.count('\n'), 1);
    // no output, no temporary left
    QCOMPARE(f.Files(), (QStringList{"EnigmaKeys.txt", "in.txt"}));
    QVERIFY(QFile::exists("/dev/null"));
}

// A mistake in the command line is named in one line, which --help follows:
// an option or argument it does not take, a value that is malformed or that
// the machine did not have, and options that do not go together.
void TBatchEncipherTest::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line"); // how it begins
    QTest::newRow("unknown option") << QStringList{"--bogus", "1"} << "unknown option '--bogus'";
    QTest::newRow("unknown option with its value")
        << QStringList{"--bogus=1"} << "unknown option '--bogus'";
    QTest::newRow("missing value") << QStringList{"--rotors"} << "--rotors needs a value";
    QTest::newRow("stray argument") << QStringList{"text"} << "unexpected argument 'text'";
    QTest::newRow("a flag with a value")
        << QStringList{"--letters-only=x"} << "--letters-only takes no value";
    // A second value would silently replace the first.
    QTest::newRow("machine twice")
        << Historic("m3", "I,II,III", "B") + QStringList{"--machine=enigma-i"}
        << "--machine is given twice";
    QTest::newRow("input twice") << QStringList{"--input", "/nonexistent/a", "--input",
                                                "/nonexistent/b"}
                                 << "--input is given twice";
    QTest::newRow("output twice") << QStringList{"--output=/nonexistent/a",
                                                 "--output=/nonexistent/a"}
                                  << "--output is given twice";
    QTest::newRow("a list twice") << QStringList{"--rings", "1,1,1", "--rings", "2,2,2"}
                                  << "--rings is given twice";
    QTest::newRow("a flag twice") << QStringList{"--letters-only", "--letters-only"}
                                  << "--letters-only is given twice";
    // Values on the command line are checked strictly.
    QTest::newRow("position beyond any integer")
        << QStringList{"--positions", "99999999999999999999"}
        << "--positions '99999999999999999999': expected three numbers 1-26 separated by commas";
    QTest::newRow("empty item") << QStringList{"--positions", "1,,2"} << "--positions '1,,2': ";
    QTest::newRow("empty value") << QStringList{"--rotors="}
                                 << "--rotors '': expected three rotor numbers 1-5";
    QTest::newRow("rotor 6") << QStringList{"--rotors", "1,2,6"} << "--rotors '1,2,6': ";
    QTest::newRow("repeated rotor")
        << QStringList{"--rotors", "1,1,2"} << "--rotors '1,1,2': the three rotors must differ";
    QTest::newRow("no numbers") << QStringList{"--rings", "abc"} << "--rings 'abc': ";
    QTest::newRow("two numbers") << QStringList{"--notches", "1,2"} << "--notches '1,2': ";
    QTest::newRow("hexadecimal and sign")
        << QStringList{"--notches", "0x1,+1,1"} << "--notches '0x1,+1,1': ";
    QTest::newRow("socket 30") << QStringList{"--plugboard", "30,1"}
                               << "--plugboard '30,1': expected 26 socket numbers";
    QTest::newRow("entries that do not pair")
        << QStringList{"--plugboard", "2,3,1,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,"
                                      "22,23,24,25,26"}
        << "--plugboard '2,3,1,4,5,6,7,8,9,10,11,12,13,14,15,16,1...': entry 1 names 2, but entry "
           "2 does not name 1";
    QTest::newRow("a letter used twice")
        << QStringList{"--plugboard", "AK bz ab"} << "--plugboard 'AK bz ab': A is plugged twice";
    QTest::newRow("a socket with itself") << QStringList{"--plugboard", "AK aa"}
                                          << "--plugboard 'AK aa': A cannot be plugged to itself";
    QTest::newRow("a socket's number with its letter")
        << QStringList{"--plugboard", "1-A"} << "--plugboard '1-A': A cannot be plugged to itself";
    QTest::newRow("three letters")
        << QStringList{"--plugboard", "ABC"} << "--plugboard 'ABC': 'ABC' is no pair";
    QTest::newRow("groups of none")
        << QStringList{"--groups", "0"} << "--groups '0': expected a number of letters 1-99";
    QTest::newRow("groups of no number")
        << QStringList{"--groups=5x"} << "--groups '5x': expected a number of letters 1-99";
    // The historical machines: every combination they did not have.
    QTest::newRow("unknown machine") << Historic("m5", "I,II,III", "B")
                                     << "--machine 'm5': expected enigma-i, m3, m4, enigma-d,";
    QTest::newRow("a rotor twice")
        << Historic("m3", "II,VIII,ii", "B") << "--rotors 'II,VIII,ii': rotor II is used twice";
    QTest::newRow("a rotor the machine did not have")
        << Historic("enigma-i", "I,VI,III", "B")
        << "--rotors 'I,VI,III': the Enigma I had no rotor VI";
    QTest::newRow("a thin reflector on a three-rotor machine")
        << Historic("m3", "I,II,III", "b-thin") << "--reflector 'b-thin': the M3 had no reflector";
    QTest::newRow("three rotors on the M4")
        << Historic("m4", "I,II,III", "c-thin") << "--rotors 'I,II,III': the M4 takes four rotors";
    QTest::newRow("four rings on a three-rotor machine")
        << Historic("enigma-i", "I,II,III", "B") + QStringList{"--rings", "AAAA"}
        << "--rings 'AAAA': expected three letters or numbers 1-26";
    QTest::newRow("three positions on the M4")
        << Historic("m4", "beta,I,II,III", "b-thin") + QStringList{"--positions", "1,2,3"}
        << "--positions '1,2,3': expected four letters or numbers 1-26";
    // Left out, they stand at A; given, they must say so.
    QTest::newRow("empty positions")
        << Historic("m3", "I,II,III", "B") + QStringList{"--positions", ""}
        << "--positions '': expected three letters or numbers 1-26, leftmost first";
    QTest::newRow("blank rings on the M4, and malformed positions")
        << Historic("m4", "beta,I,II,III", "b-thin") +
               QStringList{"--rings", " ", "--positions", "?"}
        << "--rings ' ': expected four letters or numbers 1-26, leftmost first";
    QTest::newRow("a letter plugged twice")
        << Historic("m3", "I,II,III", "C") + QStringList{"--plugboard", "AV BS VX"}
        << "--plugboard 'AV BS VX': V is plugged twice";
    QTest::newRow("a letter plugged to itself")
        << Historic("m3", "I,II,III", "C") + QStringList{"--plugboard", "AV ss"}
        << "--plugboard 'AV ss': S cannot be plugged to itself";
    QTest::newRow("more than 13 pairs")
        << Historic("m3", "I,II,III", "C") +
               QStringList{"--plugboard", "AB CD EF GH IJ KL MN OP QR ST UV WX YZ BA"}
        << "--plugboard 'AB CD EF GH IJ KL MN OP QR ST UV WX YZ B...': more than 13 pairs";
    QTest::newRow("a reflector without a machine")
        << QStringList{"--reflector", "B"} << "--reflector needs --machine";
    // What only some machines of the family had.
    const QStringList enigmaD{"--machine", "enigma-d", "--rotors", "I,II,III"};
    QTest::newRow("a plugboard on a machine without one")
        << enigmaD + QStringList{"--plugboard", "AB"}
        << "--plugboard 'AB': the Enigma D had no plugboard";
    QTest::newRow("a rotor not in the machine's set")
        << QStringList{"--machine", "enigma-d", "--rotors", "I,II,IV"}
        << "--rotors 'I,II,IV': the Enigma D had no rotor IV";
    QTest::newRow("a reflector position on a fixed reflector")
        << Historic("enigma-i", "I,II,III", "B") + QStringList{"--reflector-position", "C"}
        << "--reflector-position 'C': the Enigma I had a reflector that could not be set";
    QTest::newRow("a reflector position of two letters")
        << enigmaD + QStringList{"--reflector-position", "CD"}
        << "--reflector-position 'CD': expected one letter or number 1-26";
    QTest::newRow("eleven UKW-D pairs")
        << QStringList{"--machine", "m3",      "--rotors",
                       "I,II,III",  "--ukw-d", "AV BO CT DM EZ FN GX HQ IS KR LU"}
        << "--ukw-d 'AV BO CT DM EZ FN GX HQ IS KR LU': expected 12 pairs";
    QTest::newRow("a UKW-D pair with J")
        << QStringList{"--machine", "m3",      "--rotors",
                       "I,II,III",  "--ukw-d", "AV BO CT DM EZ FN GX HQ IS KR LU PJ"}
        << "--ukw-d 'AV BO CT DM EZ FN GX HQ IS KR LU PJ': expected 12 pairs";
    QTest::newRow("the UKW-D on the M4")
        << QStringList{"--machine",     "m4",      "--rotors",
                       "beta,I,II,III", "--ukw-d", "AV BO CT DM EZ FN GX HQ IS KR LU PW"}
        << "--ukw-d 'AV BO CT DM EZ FN GX HQ IS KR LU PW': the M4 took no UKW-D";
    QTest::newRow("an Uhr without ten pairs")
        << Historic("enigma-i", "I,II,III", "B") + QStringList{"--uhr", "5", "--plugboard", "AB"}
        << "--uhr '5': the Uhr takes exactly ten plugboard pairs";
    QTest::newRow("an Uhr at 40") << Historic("enigma-i", "I,II,III", "B") +
                                         QStringList{"--uhr", "40"}
                                  << "--uhr '40': expected a switch position 00-39";
    QTest::newRow("an Uhr on the M3") << Historic("m3", "I,II,III", "B") + QStringList{"--uhr", "5"}
                                      << "--uhr '5': the M3 took no Uhr";
    QTest::newRow("an Uhr without a machine")
        << QStringList{"--uhr", "5"} << "--uhr needs --machine";
    QTest::newRow("a machine without its reflector")
        << QStringList{"--machine", "m3", "--rotors", "I,II,III"}
        << "--machine needs --rotors and --reflector";
    QTest::newRow("a key sheet for a historical machine")
        << Historic("m3", "I,II,III", "B") + QStringList{"--sheet", "S"}
        << "--sheet does not apply to --machine";
    QTest::newRow("notches for a historical machine")
        << Historic("m3", "I,II,III", "B") + QStringList{"--notches", "1,1,1"}
        << "--notches does not apply to --machine";
    QTest::newRow("a working folder for a historical machine")
        << Historic("m3", "I,II,III", "B") + QStringList{"--workdir", "."}
        << "--workdir does not apply to --machine";
    QTest::newRow("a trace in groups")
        << QStringList{"--trace", "--groups", "5"} << "--groups does not apply to --trace";
    QTest::newRow("a trace of letters only") << Key1930 + QStringList{"--letters-only", "--trace"}
                                             << "--letters-only does not apply to --trace";
}

void TBatchEncipherTest::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    TFixture f;
    const auto run = f.Run("HELLOWORLD", args);
    QCOMPARE(run.Status, 2);
    QVERIFY2(run.Error.startsWith("divodo encipher: " + line), qPrintable(run.Error));
    QVERIFY2(run.Error.endsWith("\nTry 'divodo encipher --help' for the usage.\n"),
             qPrintable(run.Error));
    QCOMPARE(run.Error.count('\n'), 2);
    QCOMPARE(f.Files(), QStringList{"in.txt"});
}

// The help names each historical machine's rotors and reflectors as the
// options read them: a key of any three of its rotors and each reflector is
// taken.
void TBatchEncipherTest::helpNamesWhatEachMachineTakes() {
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    const int status = RunBatchEncipher({"--help"});
    std::cout.rdbuf(old);
    QCOMPARE(status, 0);
    const QStringList lines = QString::fromStdString(out.str()).split('\n');
    // "  --machine m4         the M4: Beta or Gamma, then three rotors of"
    // "                       I II III IV V VI VII VIII; reflector b-thin or c-thin"
    const QRegularExpression head(
        "^  --machine (\\S+) +the [^:]+: (?:(\\w+) or (\\w+), then )?three "
        "rotors of$");
    const QRegularExpression names("^ +([IVX ]+); reflector (\\S+(?:, \\S+)*(?: or \\S+)?)$");
    QStringList machines;
    for (qsizetype k = 0; k + 1 < lines.size(); ++k) {
        const auto machine = head.match(lines[k]);
        if (!machine.hasMatch())
            continue;
        machines << machine.captured(1);
        const QString listed = lines[k + 1];
        const auto kinds = names.match(listed);
        QVERIFY2(kinds.hasMatch(), qPrintable(listed));
        const QStringList rotors = kinds.captured(1).split(' ');
        QStringList reflectors =
            listed.section("; reflector ", 1).replace(" or ", ", ").split(", ");
        const QString greek = machine.captured(2);
        QVERIFY(rotors.size() >= 3);
        for (qsizetype r = 0; r < rotors.size(); ++r) {
            for (const QString& reflector : reflectors) {
                QStringList three{rotors[r], rotors[(r + 1) % rotors.size()],
                                  rotors[(r + 2) % rotors.size()]};
                if (!greek.isEmpty())
                    three.prepend(r % 2 == 0 ? greek : machine.captured(3));
                // The KD's only reflector is the UKW-D, set by its pairs.
                const auto args =
                    reflector == "UKW-D"
                        ? QStringList{"--machine", machine.captured(1),
                                      "--rotors",  three.join(','),
                                      "--ukw-d",   "AV BO CT DM EZ FN GX HQ IS KR LU PW"}
                        : Historic(machine.captured(1), three.join(','), reflector);
                TFixture f;
                const auto run = f.Run("HELLO", args);
                QVERIFY2(run.Status == 0, qPrintable(run.Error));
            }
        }
    }
    QStringList all;
    for (const auto& kind : MachineKinds())
        all << QString::fromUtf8(kind.BatchName.data(), qsizetype(kind.BatchName.size()));
    QCOMPARE(machines, all);
}

// The published vectors of the family's machines, through the command line:
// as many A's as letters, rotors III, II, I, rings, windows and reflector at A.
void TBatchEncipherTest::familyVectors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("output");
    const auto vector = [](const char* machine) {
        return QStringList{"--machine", machine, "--rotors", "III,II,I"};
    };
    QTest::newRow("Enigma D") << vector("enigma-d")
                              << QByteArray(
                                     "HLKUDTHSYVICWNZWWDMWKGEOGZYEQIHDTWWLZEEUEIFJXPGBKEHIUB");
    QTest::newRow("Swiss-K, its reflector named")
        << vector("Swiss-K") + QStringList{"--reflector", "ukw"}
        << QByteArray("INRKJYXUKUTPIILMLQRGDOFUMBXRTZEGTKITYT");
    QTest::newRow("Enigma T") << vector("enigma-t")
                              << QByteArray("WLZNVCRJQPPGBDVNXGMGJGXCCIUWORLZCKUOUKITBLIZR");
    QTest::newRow("Zaehlwerk") << vector("ZAEHLWERK")
                               << QByteArray("EGWZQHDDMGKUWQTXHUQVXRZTXKEHJEGQTJOJKERWMPDECRT");
    QTest::newRow("M3 with the UKW-D")
        << vector("m3") + QStringList{"--ukw-d", "ac bg ds ei fm hl kn ow pz qx ru tv"}
        << QByteArray("UIPGPOFXTKMKEVETNBWQOHXGUKEQOJBZVUCQQUFMYFDGJUDIUCKFZWQ");
    QTest::newRow("Enigma S") << QStringList{"--machine", "enigma-s", "--rotors", "I,II,III",
                                             "--letters-only"}
                              << QByteArray("GKKDJTA");
}

void TBatchEncipherTest::familyVectors() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, output);
    const QByteArray input = args.contains("enigma-s") ? "UADENIS" : QByteArray(output.size(), 'A');
    TFixture f;
    const auto run = f.Run(input, args);
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Output.trimmed(), output);
}

// The trace of machines beyond the service ones: a settable reflector's
// window leads the windows, the entry wheel has its stages, a machine without
// a plugboard none, and the Uhr's stages are named for it.
void TBatchEncipherTest::familyTrace_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("Enigma D, reflector at C")
        << QStringList{"--machine", "enigma-d", "--rotors", "III,II,I", "--reflector-position", "C"}
        << QByteArray("CAAB key:A etw:A>J I:J>P II:P>R III:R>Y refl:Y>G III:G>C II:C>W I:W>M "
                      "etw:M>F lamp:F");
    QTest::newRow("Enigma I with the Uhr at 04")
        << Historic("enigma-i", "III,II,I", "B") +
               QStringList{"--uhr", "04", "--plugboard", "QP WY EX RC TV ZB UN IM JK OL"}
        << QByteArray("AAB key:A uhr:A>A I:A>J II:J>B III:B>D refl:D>H III:H>D II:D>C I:C>F "
                      "uhr:F>F lamp:F");
}

void TBatchEncipherTest::familyTrace() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, line);
    TFixture f;
    const auto run = f.Run("A", args + QStringList{"--trace"});
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Output, line + "\n");
}

// The output goes where its name leads: a name as long as the system allows
// has room for the temporary file beside it, and a link is followed to the
// file it names, whether that exists yet or not.
void TBatchEncipherTest::outputNamesAndLinks_data() {
    QTest::addColumn<QStringList>("links"); // "NAME>TARGET", %1 the folder
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("written"); // empty: the run fails and leaves the links
    QTest::newRow("a name of 245 bytes")
        << QStringList() << QString(245, u'n') << QString(245, u'n');
    QTest::newRow("a name of 255 bytes")
        << QStringList() << QString(255, u'n') << QString(255, u'n');
    QTest::newRow("a link to a file not made yet")
        << QStringList{"link.txt>target.txt"} << "link.txt"
        << "target.txt";
    QTest::newRow("a link by its full path to a file not made yet")
        << QStringList{"link.txt>%1/target.txt"} << "link.txt"
        << "target.txt";
    QTest::newRow("a link to a link to a file not made yet")
        << QStringList{"link.txt>second.txt", "second.txt>target.txt"} << "link.txt"
        << "target.txt";
    QTest::newRow("a link to itself")
        << QStringList{"loop.txt>loop.txt"} << "loop.txt" << QString();
}

void TBatchEncipherTest::outputNamesAndLinks() {
    QFETCH(QStringList, links);
    QFETCH(QString, output);
    QFETCH(QString, written);
    TFixture f;
    QStringList files{"in.txt"};
    for (const auto& link : links) {
        const auto name = link.section('>', 0, 0);
        const auto target = link.section('>', 1).replace("%1", f.Dir.path());
        QVERIFY(symlink(target.toLocal8Bit().constData(),
                        (f.Dir.path() + "/" + name).toLocal8Bit().constData()) == 0);
        files << name;
    }
    const auto run = f.Run("HELLOWORLD", {"--output", f.Dir.path() + "/" + output});
    for (const auto& link : links)
        QVERIFY(QFileInfo(f.Dir.path() + "/" + link.section('>', 0, 0)).isSymLink());
    const auto entries = [&f] {
        return QDir(f.Dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    };
    if (written.isEmpty()) {
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Error.contains("Too many levels of symbolic links"), qPrintable(run.Error));
        files.sort();
        QCOMPARE(entries(), files);
        return;
    }
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Status, 0);
    QFile file(f.Dir.path() + "/" + written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("VNACADJZRA\n"));
    files << written;
    files.sort();
    QCOMPARE(entries(), files);
}

// Names and paths come from the user and the file system: the lines show
// them quoted, without the bytes a terminal acts on, and shortened.
void TBatchEncipherTest::linesQuoteNamesAndPaths_data() {
    QTest::addColumn<QByteArrayList>("args"); // %1 a folder named with a line break and an escape
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line"); // %1 that folder as the lines show it
    QTest::newRow("sheet name with a line break")
        << QByteArrayList{"--sheet", "day\none"} << 2 << "unknown key sheet 'day?one' in '";
    QTest::newRow("sheet name with an escape sequence")
        << QByteArrayList{"--sheet", "\x1b]0;title\x07"} << 2
        << "unknown key sheet '?]0;title?' in '";
    QTest::newRow("sheet name of 100 KB")
        << QByteArrayList{"--sheet", QByteArray(100000, 'x')} << 2
        << "unknown key sheet '" + QString(40, u'x') + "...' in '";
    QTest::newRow("sheet name in Latin-1, with a C1 control")
        << QByteArrayList{"--sheet", "caf\xe9 caf\xc3\xa9\xc2\x85"} << 2
        << "unknown key sheet 'caf? caf\u00e9?' in '";
    QTest::newRow("input path") << QByteArrayList{"--input", "%1/in.txt"} << 2
                                << "cannot read '%1/in.txt': No such file or directory";
    QTest::newRow("output path") << QByteArrayList{"--output", "%1/no/out.txt"} << 2
                                 << "cannot write '%1/no/out.txt': ";
    QTest::newRow("path too long") << QByteArrayList{"--input", "%1/" + QByteArray(300, 'y')} << 2
                                   << "..." + QString(60, u'y') + "': File name too long";
    QTest::newRow("wiring file") << QByteArrayList{"--workdir", "%1"} << 0
                                 << "warning: cannot read '%1/ENIGMA.INI': not a regular file";
    QTest::newRow("codebook") << QByteArrayList{"--workdir", "%1", "--sheet", "x"} << 2
                              << "cannot read '%1/EnigmaKeys.txt': not a regular file";
}

void TBatchEncipherTest::linesQuoteNamesAndPaths() {
    QFETCH(QByteArrayList, args);
    QFETCH(int, status);
    QFETCH(QString, line);
    TFixture f;
    const QString folder = f.Dir.path() + "/a\nb\x1b[2J";
    QVERIFY(QDir().mkpath(folder + "/ENIGMA.INI"));
    QVERIFY(QDir().mkpath(folder + "/EnigmaKeys.txt"));
    f.Put("in.txt", "HELLOWORLD");
    f.Put("EnigmaKeys.txt", "[S]\r\n");
    std::vector<std::string> argv;
    for (QByteArray& arg : args)
        argv.push_back(arg.replace("%1", folder.toUtf8()).toStdString());
    std::ostringstream err;
    auto* old = std::cerr.rdbuf(err.rdbuf());
    QCOMPARE(RunBatchEncipher(f.WithOwnFiles(argv)), status);
    std::cerr.rdbuf(old);
    const QByteArray lines = QByteArray::fromStdString(err.str());
    QVERIFY2(QString::fromUtf8(lines).contains(line.replace("%1", f.Dir.path() + "/a?b?[2J")),
             lines.constData());
    for (const QByteArray& each : lines.chopped(1).split('\n')) {
        QVERIFY2(each.size() < 300, each.constData());
        QVERIFY2(std::none_of(each.begin(), each.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 32; }),
                 each.constData());
    }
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

// A historical sheet enciphers as the --machine options of its key: the
// published messages come out of both alike.
void TBatchEncipherTest::historicSheetAsMachineOptions_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("machine");
    QTest::addColumn<QStringList>("form");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("Enigma I, 1930")
        << "1930" << Key1930 << QStringList{"--groups", "5"}
        << QByteArray("GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXFJWCFHUHMUNZEF"
                      "RDISIKBGPMYVXUZ")
        << QByteArray("FEIND LIQEI NFANT ERIEK OLONN EBEOB AQTET XANFA NGSUE DAUSG\n"
                      "ANGBA ERWAL DEXEN DEDRE IKMOS TWAER TSNEU STADT\n");
    QTest::newRow("M4, 1942")
        << " 1942 " << Key1942 << QStringList{"--letters-only"}
        << QByteArray("NCZW VUSX PNYM INHZ XMQX SFWX WLKJ AHSH NMCO CCAK UQPM KCSM HKSE INJU SBLK "
                      "IOSX CKUB HMLL XCSJ USRR DVKO HULX WCCB GVLI YXEO AHXR HKKF VDRE WEZL XOBA "
                      "FGYU JQUK GRTV UKAM EURB VEKS UHHV OYHA BCJW MAKL FKLM YFVN RIZR VVRT KOFD "
                      "ANJM OLBG FFLE OPRG TFLV RHOW OPBE KVWM UQFM PWPA RMFH AGKX IIBG\n")
        << QByteArray("VONVONJLOOKSJHFFTTTEINSEINSDREIZWOYYQNNSNEUNINHALTXXBEIANGRIFFUNTERWASSERG"
                      "EDRUECKTYWABOSXLETZTERGEGNERSTANDNULACHTDREINULUHRMARQUANTONJOTANEUNACHTSEYH"
                      "SDREIYZWOZWONULGRADYACHTSMYSTOSSENACHXEKNSVIERMBFAELLTYNNNNNNOOOVIERYSICHTEI"
                      "NSNULL\n");
}

void TBatchEncipherTest::historicSheetAsMachineOptions() {
    QFETCH(QString, sheet);
    QFETCH(QStringList, machine);
    QFETCH(QStringList, form);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    TFixture f;
    f.Put("EnigmaKeys.txt", Sheet1930 + Sheet1942);
    const auto bySheet = f.Run(input, QStringList{"--sheet", sheet} + form);
    const auto byMachine = f.Run(input, machine + form);
    QCOMPARE(bySheet.Error, QString());
    QCOMPARE(bySheet.Status, 0);
    QCOMPARE(bySheet.Output, byMachine.Output);
    QCOMPARE(bySheet.Output, output);
}

// A historical sheet that does not apply whole fails, naming the sheet and
// its key; it is the whole key, so no list option goes with it.
void TBatchEncipherTest::historicSheetErrors_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QStringList bySheet{"--sheet", "1930"};
    QTest::newRow("a thin reflector on the M3")
        << QByteArray(Sheet1930)
               .replace("Enigma I", "M3")
               .replace("Reflector=A", "Reflector=B thin")
        << bySheet << "key sheet '1930': Reflector: the M3 takes B or C";
    QTest::newRow("rotor VI on the Enigma I")
        << QByteArray(Sheet1930).replace("Rotator=2,1,3,", "Rotator=2,6,3,") << bySheet
        << "key sheet '1930': Rotator: the Enigma I had no rotor VI";
    QTest::newRow("Greek ring missing on the M4")
        << QByteArray(Sheet1942).replace("Greek ring=1\n", "") << QStringList{"--sheet", "1942"}
        << "key sheet '1942': Greek ring: missing: expected one number 1-26";
    QTest::newRow("a list option with a historical sheet")
        << Sheet1930 << bySheet + QStringList{"--positions", "1,2,3"}
        << "--positions does not apply to the historical key sheet '1930'\n"
           "Try 'divodo encipher --help' for the usage.";
}

void TBatchEncipherTest::historicSheetErrors() {
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    TFixture f;
    f.Put("EnigmaKeys.txt", sheet);
    const auto run = f.Run("HELLOWORLD", args);
    QCOMPARE(run.Status, 2);
    QCOMPARE(run.Error, "divodo encipher: " + message + "\n");
    QCOMPARE(f.Files(), (QStringList{"EnigmaKeys.txt", "in.txt"}));
}

void TBatchEncipherTest::traceLampsAreTheText_data() {
    AddModelCases();
}

// Random keys of the model, given as a key sheet: the lamp letters of the
// trace are the letters of the run without it.
void TBatchEncipherTest::traceLampsAreTheText() {
    QFETCH(int, model);
    static const QByteArray Keys =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ .,1\n\xc3\xa4";
    std::mt19937 random(static_cast<unsigned>(model) + 7);
    TFixture f;
    TIniFile codebook(f.Dir.path().toStdString() + "/EnigmaKeys.txt");
    for (int round = 0; round < 10; ++round) {
        WriteKeySheet(codebook, "key",
                      ComposeKeySheet(RandomMachine(random, static_cast<TMachineModel>(model))));
        QByteArray text;
        for (int n = 0; n < 300; ++n)
            text += Keys[static_cast<qsizetype>(random() % static_cast<unsigned>(Keys.size()))];
        const auto run = f.Run(text, {"--sheet", "key", "--trace"});
        QCOMPARE(run.Error, QString());
        QCOMPARE(run.Status, 0);
        QByteArray lamps;
        for (const auto& line : run.Output.split('\n')) {
            if (!line.isEmpty())
                lamps += line.back();
        }
        QByteArray letters = f.Run(text, {"--sheet", "key"}).Output;
        letters.removeIf([](char c) { return !IsAsciiLetter(c); });
        QCOMPARE(lamps, letters);
    }
}

QTEST_APPLESS_MAIN(TBatchEncipherTest)
#include "tst_BatchEncipher.moc"
