#include "AtomicFile.h"
#include "FaultShim.h"
#include "IniFile.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

class TIniFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void missingFileSectionOrKeyGiveDefault();
    void namesMatchWithoutLetterCase_data();
    void namesMatchWithoutLetterCase();
    void readBool_data();
    void readBool();
    void lineRules();
    void writeKeepsOtherBytes_data();
    void writeKeepsOtherBytes();
    void windows1252IsReadAsUtf8();
    void sectionsInFileOrder();
    void eraseSection();
    void refreshedKeysOnlyWhereHeld_data();
    void refreshedKeysOnlyWhereHeld();
    void noLengthLimits();
    void writeNeverPassesTheBound();
    void lockedFolderHoldsTheWriteBack_data();
    void lockedFolderHoldsTheWriteBack();
    void readOnlyFileIsNeverReplaced();
    void permissionBitsAndLinksSurvive();
    void externalEditBetweenTwoWritesSurvives();
    void lineBreakInTextIsRefused();
    void readFaultFailsTheOperation_data();
    void readFaultFailsTheOperation();
    void unusableFilesAreRefused_data();
    void unusableFilesAreRefused();
    void unfinishedFileHasNoName_data();
    void unfinishedFileHasNoName();

  private:
    std::string path() const { return (Dir->path() + "/test.ini").toStdString(); }
    void setBytes(const QByteArray& bytes) const;
    QByteArray bytes() const;

    std::unique_ptr<QTemporaryDir> Dir;
};

void TIniFileTest::init() {
    Dir = std::make_unique<QTemporaryDir>();
}

void TIniFileTest::setBytes(const QByteArray& bytes) const {
    QFile file(QString::fromStdString(path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TIniFileTest::bytes() const {
    QFile file(QString::fromStdString(path()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TIniFileTest::missingFileSectionOrKeyGiveDefault() {
    TIniFile ini(path());
    QCOMPARE(ini.ReadString("Main", "Left", "d"), std::string("d"));
    QVERIFY(ini.ReadBool("Main", "Use", true));
    QVERIFY(ini.ReadSections().empty());
    QVERIFY(!ini.SectionExists("Main"));
    setBytes("[Main]\r\nLeft=1\r\n");
    QCOMPARE(ini.ReadString("Other", "Left", "d"), std::string("d"));
    QCOMPARE(ini.ReadString("Main", "Top", "d"), std::string("d"));
    ini.EraseSection("Other");
    QCOMPARE(bytes(), QByteArray("[Main]\r\nLeft=1\r\n"));
}

void TIniFileTest::namesMatchWithoutLetterCase_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("ascii") << QByteArray("[SCRAMBLER]\nUse=7\n") << QByteArray("scrambler")
                           << QByteArray("USE");
    QTest::newRow("umlaut utf-8") << QByteArray("[\xC3\x84rz]\nK=7\n") << QByteArray("\xC3\xA4RZ")
                                  << QByteArray("k");
    QTest::newRow("umlaut cp1252")
        << QByteArray("[\xC4rz]\nK=7\n") << QByteArray("\xC3\xA4rz") << QByteArray("k");
    QTest::newRow("blanks around names")
        << QByteArray("  [ abc ]  \n  Use  =7\n") << QByteArray("ABC") << QByteArray("use");
    QTest::newRow("greek") << QByteArray("[\xCE\xA9mega]\nK=7\n") << QByteArray("\xCF\x89MEGA")
                           << QByteArray("k");
    QTest::newRow("cyrillic") << QByteArray("[\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87]\nK=7\n")
                              << QByteArray("\xD0\x9A\xD0\x9B\xD0\xAE\xD0\xA7") << QByteArray("k");
    QTest::newRow("ideographic and no-break spaces around names")
        << QByteArray("[\xE3\x80\x80"
                      "abc\xC2\xA0]\nK\xE3\x80\x80=7\n")
        << QByteArray("ABC") << QByteArray("k");
    QTest::newRow("a stray byte elsewhere keeps UTF-8")
        << QByteArray("[\xC3\x84pfel]\nK=7\n;\xFF\n") << QByteArray("\xC3\xA4PFEL")
        << QByteArray("k");
}

void TIniFileTest::namesMatchWithoutLetterCase() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    setBytes(file);
    TIniFile ini(path());
    QCOMPARE(ini.ReadString(section.toStdString(), key.toStdString(), ""), std::string("7"));
    QVERIFY(ini.SectionExists(section.toStdString()));
}

void TIniFileTest::readBool_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("2") << QByteArray("2") << false << true;
    QTest::newRow("0x1") << QByteArray("0x1") << false << true;
    QTest::newRow("-1") << QByteArray("-1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("$0") << QByteArray("$0") << true << false;
    QTest::newRow("yes is no integer") << QByteArray("yes") << false << false;
    QTest::newRow("yes gives default") << QByteArray("yes") << true << true;
    QTest::newRow("empty gives default") << QByteArray("") << true << true;
}

void TIniFileTest::readBool() {
    QFETCH(QByteArray, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    setBytes("[S]\r\nUse=" + value + "\r\n");
    QCOMPARE(TIniFile(path()).ReadBool("S", "Use", defaultValue), expected);
}

void TIniFileTest::lineRules() {
    setBytes("\xEF\xBB\xBFtop=1\n[S]\n;k=comment\nk = a, b  \nk=second\nnoequals\n"
             "e=\n[T]\nk=t\n");
    TIniFile ini(path());
    QCOMPARE(ini.ReadString("S", "k", "d"), std::string("a, b"));
    QCOMPARE(ini.ReadString("S", ";k", "d"), std::string("d"));
    QCOMPARE(ini.ReadString("S", "e", "d"), std::string());
    QCOMPARE(ini.ReadString("", "top", "d"), std::string("d"));
    QCOMPARE(ini.ReadString("T", "k", "d"), std::string("t"));
}

void TIniFileTest::writeKeepsOtherBytes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("replace in place, CRLF, comments")
        << QByteArray("; head\r\n[a]\r\nKey = 1\r\nz=9\r\n\r\n;c\r\n[B]\r\ny=2\r\n")
        << QByteArray("A") << QByteArray("key") << QByteArray("5")
        << QByteArray("; head\r\n[a]\r\nKey =5\r\nz=9\r\n\r\n;c\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new key after the last line of its section, LF")
        << QByteArray("[a]\nk=1\n\n[b]\n") << QByteArray("a") << QByteArray("j") << QByteArray("2")
        << QByteArray("[a]\nk=1\nj=2\n\n[b]\n");
    QTest::newRow("new section at the end")
        << QByteArray("[a]\nk=1\n") << QByteArray("b") << QByteArray("k") << QByteArray("3")
        << QByteArray("[a]\nk=1\n\n[b]\nk=3\n");
    QTest::newRow("last line without line end")
        << QByteArray("[a]\r\nk=1") << QByteArray("a") << QByteArray("j") << QByteArray("2")
        << QByteArray("[a]\r\nk=1\r\nj=2\r\n");
    QTest::newRow("new file is UTF-8 with CRLF")
        << QByteArray() << QByteArray("\xC3\x84") << QByteArray("k") << QByteArray("\xC3\xB6")
        << QByteArray("[\xC3\x84]\r\nk=\xC3\xB6\r\n");
    QTest::newRow("windows-1252 stays windows-1252")
        << QByteArray("[M\xE4rz]\r\nk=1\r\n;\x80\x81\r\n") << QByteArray("M\xC3\x84RZ")
        << QByteArray("k") << QByteArray("\xC3\xA9\xE2\x82\xAC")
        << QByteArray("[M\xE4rz]\r\nk=\xE9\x80\r\n;\x80\x81\r\n");
    QTest::newRow("windows-1252 becomes UTF-8 rather than lose a character")
        << QByteArray("[M\xE4rz]\nk=1\n") << QByteArray("m\xC3\xA4rz") << QByteArray("k")
        << QByteArray("\xE2\x86\x92") << QByteArray("[M\xC3\xA4rz]\nk=\xE2\x86\x92\n");
    QTest::newRow("byte-order mark means UTF-8")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=1\r\n[T]\r\nv=\xE9\r\n") << QByteArray("s")
        << QByteArray("k") << QByteArray("\xE2\x86\x92")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=\xE2\x86\x92\r\n[T]\r\nv=\xE9\r\n");
    QTest::newRow("a stray byte in an untouched line keeps UTF-8")
        << QByteArray("[\xC3\x84pfel]\r\nk=1\r\n;\xFF\r\n") << QByteArray("\xC3\xA4pfel")
        << QByteArray("k") << QByteArray("\xC3\xB6")
        << QByteArray("[\xC3\x84pfel]\r\nk=\xC3\xB6\r\n;\xFF\r\n");
    QTest::newRow("a windows-1252 line of a UTF-8 file is rewritten as UTF-8")
        << QByteArray("[\xC3\x84]\r\nk\xE9=1\r\n") << QByteArray("\xC3\xA4")
        << QByteArray("k\xC3\xA9") << QByteArray("2")
        << QByteArray("[\xC3\x84]\r\nk\xC3\xA9=2\r\n");
    QTest::newRow("outer blanks of names add no twin")
        << QByteArray("[S]\r\nk=1\r\n") << QByteArray(" S\t") << QByteArray(" k ")
        << QByteArray("2") << QByteArray("[S]\r\nk=2\r\n");
}

void TIniFileTest::writeKeepsOtherBytes() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        setBytes(before);
    TIniFile ini(path());
    ini.WriteString(section.toStdString(), key.toStdString(), value.toStdString());
    QCOMPARE(bytes(), after);
    QCOMPARE(ini.ReadString(section.toStdString(), key.toStdString(), ""), value.toStdString());
}

void TIniFileTest::windows1252IsReadAsUtf8() {
    setBytes("[S]\r\nk=\xE9t\xE9 \x80\r\n");
    QCOMPARE(TIniFile(path()).ReadString("s", "K", ""),
             std::string("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
}

void TIniFileTest::sectionsInFileOrder() {
    setBytes("[zeta]\nk=1\n[Alpha]\n; [not]\n[ZETA]\n[mid]\n");
    const std::vector<std::string> expected{"zeta", "Alpha", "mid"};
    QCOMPARE(TIniFile(path()).ReadSections(), expected);
}

void TIniFileTest::eraseSection() {
    setBytes("[a]\r\nk=1\r\n[B]\r\nk=2\r\n;note\r\n\r\n[c]\r\nk=3\r\n");
    TIniFile ini(path());
    ini.EraseSection("b");
    QCOMPARE(bytes(), QByteArray("[a]\r\nk=1\r\n[c]\r\nk=3\r\n"));
    const std::vector<std::string> expected{"a", "c"};
    QCOMPARE(ini.ReadSections(), expected);
}

void TIniFileTest::refreshedKeysOnlyWhereHeld_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("held") << QByteArray("[Main]\r\nM=old\r\n")
                          << QByteArray("[Main]\r\nM=new\r\nLeft=1\r\n");
    QTest::newRow("held in other case")
        << QByteArray("[main]\r\nm=old\r\n") << QByteArray("[main]\r\nm=new\r\nLeft=1\r\n");
    QTest::newRow("section without it")
        << QByteArray("[Main]\r\nTop=2\r\n") << QByteArray("[Main]\r\nTop=2\r\nLeft=1\r\n");
    QTest::newRow("in another section")
        << QByteArray("[Other]\r\nM=old\r\n")
        << QByteArray("[Other]\r\nM=old\r\n\r\n[Main]\r\nLeft=1\r\n");
    QTest::newRow("no file") << QByteArray() << QByteArray("[Main]\r\nLeft=1\r\n");
}

void TIniFileTest::refreshedKeysOnlyWhereHeld() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        setBytes(before);
    TIniFile(path()).WriteStrings("Main", {{"Left", "1"}}, {}, {{"M", "new"}});
    QCOMPARE(bytes(), after);
}

void TIniFileTest::noLengthLimits() {
    TIniFile ini(path());
    const std::string longValue(5000, '7');
    ini.WriteString("S", "k", longValue);
    QCOMPARE(ini.ReadString("S", "k", ""), longValue);

    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "[sheet number " + QByteArray::number(i) + " with a long name]\nk=1\n";
    setBytes(many);
    const auto sections = ini.ReadSections();
    QCOMPARE(sections.size(), std::size_t{1000});
    QCOMPARE(sections.back(), std::string("sheet number 999 with a long name"));
}

// The reader refuses a file past the bound; a write must not make one, or
// every value in it would be lost to the program.
void TIniFileTest::writeNeverPassesTheBound() {
    const QByteArray sheet("[S]\r\nk=1\r\n");
    const auto filler = static_cast<int>(TIniFile::MaxFileSize) - sheet.size() - 11;
    setBytes(sheet + ";" + QByteArray(filler, 'x') + "\r\n");
    TIniFile ini(path());
    ini.WriteString("S", "k", "123456789"); // up to the bound
    QCOMPARE(static_cast<std::size_t>(bytes().size()), TIniFile::MaxFileSize);
    try {
        ini.WriteString("S", "k", "1234567890");
        QFAIL("no error");
    } catch (const TIniWriteError& e) {
        QCOMPARE(std::string(e.what()),
                 "Unable to write to " + path() + ": the file would be larger than 4 MB");
    }
    QCOMPARE(ini.Load().ReadString("S", "k", ""), std::string("123456789"));
}

// Another writer holds the lock of the folder in which the file is replaced,
// that of a link's target: the write waits, then fails and leaves the file;
// once the lock is free it goes through. The lock of another folder is no
// hindrance.
void TIniFileTest::lockedFolderHoldsTheWriteBack_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("lockTargetFolder");
    QTest::newRow("file in the locked folder") << false << true;
    QTest::newRow("link to a file in the locked folder") << true << true;
    QTest::newRow("link in the locked folder to a file elsewhere") << true << false;
}

void TIniFileTest::lockedFolderHoldsTheWriteBack() {
    QFETCH(bool, throughLink);
    QFETCH(bool, lockTargetFolder);
    QTemporaryDir linkDir;
    const auto link = (linkDir.path() + "/link.ini").toStdString();
    QVERIFY(symlink(path().c_str(), link.c_str()) == 0);
    setBytes("[S]\nk=1\n");
    const auto locked = lockTargetFolder ? Dir->path() : linkDir.path();
    const int other = open(locked.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(other >= 0 && flock(other, LOCK_EX | LOCK_NB) == 0);
    TIniFile ini(throughLink ? link : path());
    QElapsedTimer waited;
    waited.start();
    QString error;
    try {
        ini.WriteString("S", "k", "2");
    } catch (const TIniWriteError& e) {
        error = e.what();
    }
    const auto elapsed = std::chrono::milliseconds(waited.elapsed());
    close(other);
    if (!lockTargetFolder) {
        QCOMPARE(error, QString());
        QVERIFY(elapsed < TIniFile::LockWait);
        QCOMPARE(bytes(), QByteArray("[S]\nk=2\n"));
        return;
    }
    QCOMPARE(error, QString::fromStdString("Unable to write to " + ini.FileName() +
                                           ": another program is writing to its folder"));
    QVERIFY(elapsed >= TIniFile::LockWait && elapsed < TIniFile::LockWait * 2);
    QCOMPARE(bytes(), QByteArray("[S]\nk=1\n"));
    ini.WriteString("S", "k", "3");
    QCOMPARE(bytes(), QByteArray("[S]\nk=3\n"));
}

void TIniFileTest::readOnlyFileIsNeverReplaced() {
    // Root may write any file; the permission bits must still protect it.
    const QByteArray original("[S]\r\nk=1\r\n");
    setBytes(original);
    QVERIFY(chmod(path().c_str(), 0444) == 0);
    TIniFile ini(path());
    try {
        ini.WriteString("S", "k", "2");
        QFAIL("no error");
    } catch (const TIniWriteError& e) {
        QCOMPARE(std::string(e.what()), "Unable to write to " + path() + ": Permission denied");
    }
    QVERIFY_THROWS_EXCEPTION(TIniWriteError, ini.EraseSection("S"));
    QCOMPARE(bytes(), original);
    QCOMPARE(QDir(Dir->path()).entryList(QDir::Files), QStringList{"test.ini"});
}

void TIniFileTest::permissionBitsAndLinksSurvive() {
    setBytes("[S]\nk=1\n");
    QVERIFY(chmod(path().c_str(), 0640) == 0);
    const auto link = (Dir->path() + "/link.ini").toStdString();
    QVERIFY(symlink(path().c_str(), link.c_str()) == 0);
    TIniFile(link).WriteString("S", "k", "2");

    struct stat st {};
    QVERIFY(lstat(link.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    QVERIFY(stat(path().c_str(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, 0640u);
    QCOMPARE(bytes(), QByteArray("[S]\nk=2\n"));
}

void TIniFileTest::externalEditBetweenTwoWritesSurvives() {
    TIniFile ini(path());
    ini.WriteString("Main", "Left", "10");
    setBytes(bytes() + "[Other]\r\nx=edited\r\n");
    ini.WriteString("Main", "Top", "20");
    QCOMPARE(ini.ReadString("Other", "x", ""), std::string("edited"));
    QCOMPARE(ini.ReadString("Main", "Left", ""), std::string("10"));
}

void TIniFileTest::lineBreakInTextIsRefused() {
    setBytes("[S]\nk=1\n");
    TIniFile ini(path());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ini.WriteString("S", "k", "1\n[X]"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ini.WriteString("a]b", "k", "1"));
    QCOMPARE(bytes(), QByteArray("[S]\nk=1\n"));
}

void TIniFileTest::readFaultFailsTheOperation_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("fails");
    QTest::newRow("EIO after 20 bytes") << QByteArray("eio") << true;
    QTest::newRow("end of file after 20 bytes") << QByteArray("eof") << true;
    QTest::newRow("one byte per read") << QByteArray("trickle") << false;
}

void TIniFileTest::readFaultFailsTheOperation() {
    if (!ShimLoaded())
        QSKIP("needs the fault shim preloaded, as ctest does");
    QFETCH(QByteArray, kind);
    QFETCH(bool, fails);
    const QByteArray original("[Main]\r\nLeft=10\r\nTop=10\r\n\r\n[Mine]\r\nkeep=this\r\n");
    setBytes(original);
    TIniFile ini(path());
    std::string kept;
    QString readError;
    QString writeError;
    {
        const TFault fault{{"DIVODO_FAULT_PATH", QByteArray::fromStdString(path())},
                           {"DIVODO_FAULT_AFTER", "20"},
                           {"DIVODO_FAULT_KIND", kind}};
        kept = ini.ReadString("Mine", "keep", "default");
        try {
            ini.Load();
        } catch (const TIniReadError& e) {
            readError = e.what();
        }
        try {
            ini.WriteString("Main", "Left", "5");
        } catch (const TIniWriteError& e) {
            writeError = e.what();
        }
    }
    const auto p = QString::fromStdString(path());
    QCOMPARE(kept, std::string(fails ? "default" : "this"));
    QCOMPARE(readError.startsWith("cannot read " + p + ": "), fails);
    // The write says why the file could not be read.
    QCOMPARE(writeError,
             fails ? "Unable to write to " + p + readError.mid(("cannot read " + p).size())
                   : QString());
    QCOMPARE(bytes(), fails ? original : QByteArray(original).replace("Left=10", "Left=5"));
}

void TIniFileTest::unusableFilesAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause"); // empty: the file is usable
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("FIFO without a writer") << "fifo"
                                           << "not a regular file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "not a regular file";
    QTest::newRow("sparse file over the bound") << "sparse"
                                                << "larger than 4 MB";
    QTest::newRow("file at the bound") << "bound" << QString();
}

void TIniFileTest::unusableFilesAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    const auto p = path();
    const QByteArray sheet("[S]\r\nk=1\r\n");
    if (kind == "folder")
        QVERIFY(mkdir(p.c_str(), 0755) == 0);
    if (kind == "fifo")
        QVERIFY(mkfifo(p.c_str(), 0644) == 0);
    if (kind == "zero")
        QVERIFY(symlink("/dev/zero", p.c_str()) == 0);
    if (kind == "sparse") {
        setBytes(sheet);
        QVERIFY(truncate(p.c_str(), TIniFile::MaxFileSize + 1) == 0);
    }
    if (kind == "bound") {
        const auto filler = static_cast<int>(TIniFile::MaxFileSize) - sheet.size() - 3;
        setBytes(sheet + ";" + QByteArray(filler, 'x') + "\r\n");
    }
    TIniFile ini(p);
    QCOMPARE(ini.ReadString("S", "k", "d"), std::string(cause.isEmpty() ? "1" : "d"));
    if (cause.isEmpty()) {
        ini.WriteString("S", "k", "2");
        QCOMPARE(ini.ReadString("S", "k", "d"), std::string("2"));
        return;
    }
    try {
        ini.Load();
        QFAIL("read");
    } catch (const TIniReadError& e) {
        QCOMPARE(QString(e.what()), QString::fromStdString("cannot read " + p + ": ") + cause);
    }
    QVERIFY_THROWS_EXCEPTION(TIniWriteError, ini.WriteString("S", "k", "2"));
    struct stat st {};
    QVERIFY(stat(p.c_str(), &st) == 0);
    QVERIFY(kind != "sparse" || st.st_blocks < 64); // still sparse
}

void TIniFileTest::unfinishedFileHasNoName_data() {
    QTest::addColumn<bool>("unnamedRefused");
    QTest::newRow("unnamed temporary file") << false;
    QTest::newRow("named where the system has no unnamed files") << true;
}

void TIniFileTest::unfinishedFileHasNoName() {
    QFETCH(bool, unnamedRefused);
    if (unnamedRefused && !ShimLoaded())
        QSKIP("needs the fault shim preloaded, as ctest does");
    if (!unnamedRefused && !HasUnnamedFiles(Dir->path()))
        QSKIP("the file system has no unnamed files");
    const TFault fault = unnamedRefused ? TFault{{"DIVODO_FAULT_NO_TMPFILE", "1"}} : TFault{};
    setBytes("old");
    const QDir dir(Dir->path());
    for (const bool commit : {false, true}) {
        TAtomicFile file(path());
        file.Write("new");
        // A named temporary file shows while it is written; an unnamed one never.
        QCOMPARE(dir.entryList(QDir::Files).size(), unnamedRefused ? 2 : 1);
        if (commit)
            file.Commit();
    }
    QCOMPARE(dir.entryList(QDir::Files), QStringList{"test.ini"});
    QCOMPARE(bytes(), QByteArray("new"));
}

QTEST_APPLESS_MAIN(TIniFileTest)
#include "tst_IniFile.moc"
