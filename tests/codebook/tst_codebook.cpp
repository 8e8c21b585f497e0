// The codebook window with the machine beside it: the book, the sheet list,
// storing, deleting and applying sheets, used as a user uses them.

#include "HistoricMachine.h"
#include "IniFile.h"
#include "KeySheet.h"
#include "MachineFixture.h"
#include "SettingsCases.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <fcntl.h>
#include <numeric>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Entry n is the partner of socket n, and a socket that names itself has no cable. The final comma
// is part of the form in which sheets are stored.
const QString NoCables =
    QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,");

// A machine state with random rotors, rings, notches, positions and 0..13 cables.
TMachineSettings RandomState(QRandomGenerator& random) {
    TMachineSettings state;
    // Rotors and sockets count from 0 here, while a sheet writes them from 1.
    std::array<int, RotorCount> rotors{};
    std::iota(rotors.begin(), rotors.end(), 0);
    std::shuffle(rotors.begin(), rotors.end(), random);
    // Choosing fast, middle, slow with three different rotors never displaces one.
    for (int place = PlaceFast; place >= PlaceSlow; --place)
        state.ChooseRotor(place, rotors[place]);
    // bounded() leaves out its upper end, so this gives 1 to 26.
    const auto number = [&] { return static_cast<std::int32_t>(random.bounded(1, 27)); };
    for (int place = 0; place < PlaceCount; ++place) {
        state.SetRing(place, number());
        state.SetNotch(place, number());
        state.SetPosition(place, number());
    }
    std::array<int, SocketCount> sockets{};
    std::iota(sockets.begin(), sockets.end(), 0);
    std::shuffle(sockets.begin(), sockets.end(), random);
    // 0 to 13 cables; 13 of them take all 26 sockets.
    const int cables = random.bounded(14);
    // Two clicks in a row make a cable. The sockets are shuffled and distinct, so none is clicked
    // twice: with two cables, sockets[0] joins sockets[1] and sockets[2] joins sockets[3].
    for (int i = 0; i < 2 * cables; ++i)
        state.ClickSocket(sockets[i]);
    return state;
}

// Two historical keys written by hand: the Enigma I key of the 1930 key
// instructions, and the M4 key of the U-boat signal of 25 November 1942
// (rings A A A V, windows V J N A), the latter without the commas after the
// last numbers and without the notch, which a historical sheet does not read.
const QStringList Sheet1930{
    "Machine=Enigma I",
    "Reflector=A",
    "Rotator=2,1,3,",
    "Number ring=24,13,22,",
    "Notch=5,17,22,",
    "Position=1,2,12,",
    "Plugboard=13,2,3,4,5,9,7,8,6,10,11,12,1,22,15,19,17,18,16,21,20,14,26,24,25,23,"};
// The Greek wheel has keys of its own, and the page puts its values in front of the rotors': Greek
// position 22 is V, and 10, 14, 1 are J, N, A, which together read V J N A. In the plug list,
// entry 1 is 20 and entry 20 is 1, the cable AT.
const QStringList Sheet1942{
    "Machine=M4",
    "Greek wheel=Beta",
    "Greek ring=1",
    "Greek position=22",
    "Reflector=B thin",
    "Rotator=2,4,1",
    "Number ring=1,1,22",
    "Position=10,14,1",
    "Plugboard=20,12,3,6,5,4,10,13,9,7,11,2,8,23,16,15,25,26,19,1,21,24,14,22,17,18"};

// The section of a sheet with changes to its lines: "Key=value" sets a key,
// "Key" alone leaves it out.
QByteArray Section(const QString& name, QStringList lines, const QStringList& changes = {}) {
    // Changes apply in order, and a changed line moves to the end of the section.
    for (const auto& change : changes) {
        const auto key = change.section(QLatin1Char('='), 0, 0);
        // Names are compared with their letter case here. "Rotator=..." therefore replaces the
        // sheet's line, while "rotator=..." is added beside it, which is how the test of a key
        // given twice gets its two lines.
        lines.removeIf(
            [&](const QString& line) { return line.section(QLatin1Char('='), 0, 0) == key; });
        if (change.contains(QLatin1Char('=')))
            lines << change;
    }
    return ("[" + name + "]\n" + lines.join(QLatin1Char('\n')) + "\n").toUtf8();
}

// The letters a historical machine of that key lights for the text.
QString Lit(const QStringList& key, const QString& text) {
    // The six texts are model, rotors, reflector, rings, positions and plugs, in the order of the
    // "key" column of historicSheetShownAndApplied.
    THistoricMachine machine(THistoricKeyText{key[0].toStdString(), key[1].toStdString(),
                                              key[2].toStdString(), key[3].toStdString(),
                                              key[4].toStdString(), key[5].toStdString()});
    QString lit;
    // The letters go in one after another on the same machine, since each press moves its rotors.
    // The cast to char means the text must be plain ASCII.
    for (const QChar letter : text)
        lit += QChar(machine.Press(static_cast<char>(letter.unicode())));
    return lit;
}

} // namespace

// Most tests write the codebook file first, then call Start(), act through the widgets, and
// compare the page, the list, the machine and the file. The order matters because the book reads
// the file when it is created. Messages to the user are gathered in Fixture->Errors and compared
// whole, so an unexpected extra message fails a test too.
class TestCodebook : public QObject {
    Q_OBJECT

  private:
    // Declared before the fixture and so destroyed after it: the windows work on files in this
    // folder.
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;

    QString FilePath() const { return Dir->filePath(QStringLiteral("EnigmaKeys.txt")); }
    TIniFile File() const { return TIniFile(FilePath().toStdString()); }
    // Replaces the whole file, and closes it on return so that the book sees all the bytes. A
    // failed QVERIFY leaves just this helper; the calling test is marked as failed but runs on.
    void WriteFile(const QByteArray& bytes) const {
        QFile file(FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A missing or unreadable file gives the same empty bytes as an empty one.
    QByteArray FileBytes() const {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The windows, built afresh: the codebook reads its file at creation. They
    // speak English, in which the messages are written in the source.
    void Start() {
        // The old windows must go before the new ones are built. The assignment alone would
        // construct the new fixture first, with both sets alive on the same folder.
        Fixture.reset();
        // The path needs its final slash. The 2 chooses English; refusalInTheInterfaceLanguage
        // passes 0 for Finnish and 1 for German.
        Fixture = std::make_unique<TMachineFixture>(Dir->path() + QLatin1Char('/'), 2);
    }
    // Finds a widget by its object name and type. A wrong name ends the test program with that
    // name in the message, so callers may use the pointer unchecked.
    template <typename T = QWidget> T* Book(const QString& name) const {
        auto* part = Fixture->KeyCodes->findChild<T*>(name);
        if (!part)
            qFatal("the codebook has no part %s", qPrintable(name));
        return part;
    }
    QListWidget* List() const { return Book<QListWidget>(QStringLiteral("lbxKeyCodes")); }
    // The names from top to bottom, so comparisons check the sorting as well.
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < List()->count(); ++i)
            items << List()->item(i)->text();
        return items;
    }
    // Empty when nothing is selected, as after a deletion.
    QString Selected() const {
        const auto selected = List()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }
    // Rotors, rings, notches, positions and plugs on the right page.
    QString Page() const {
        // Five parts joined by four blanks, with empty parts kept. An empty page therefore reads
        // as four blanks, and a sheet without notches and positions shows three blanks between its
        // rings and its plugs.
        QStringList shown;
        for (const char* name : {"lblRotator", "lblZahlenRing", "lblNotch", "lblPosition"})
            shown << Book<QLabel>(QString::fromLatin1(name))->text();
        shown << Book<QPlainTextEdit>(QStringLiteral("mmoPlugboard"))->toPlainText();
        return shown.join(QLatin1Char(' '));
    }
    QLineEdit* CodeId() const { return Fixture->Part<QLineEdit>(QStringLiteral("edtCodeId")); }
    // Stores what the machine is set to at the moment, under the given name, by way of the code
    // field and the button.
    void Store(const QString& name) const {
        CodeId()->setText(name);
        QTest::mouseClick(Book(QStringLiteral("cmdSave")), Qt::LeftButton);
    }
    // The pages are opened first, because the click needs the item laid out and visible. The
    // item's rectangle is in the coordinates of the list's viewport, so the click goes to the
    // viewport and not to the list.
    void ClickSheet(const QString& name) const {
        Fixture->KeyCodes->show();
        Fixture->KeyCodes->OpenPages();
        const auto found = List()->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(found.first()).center());
    }
    // A reference to the machine's settings: a test that compares before and after must copy what
    // it needs, as historicMachineStoredAndApplied does with the key.
    const TMachineSettings& Machine() const { return TMachineProbe::Settings(*Fixture->Machine); }
    // isVisibleTo asks whether the flap would show if the machine's window did, so the answer
    // holds even while that window is hidden.
    bool FlapOpen() const {
        return Fixture->Part(QStringLiteral("pnlPlugboard"))->isVisibleTo(Fixture->Machine.get());
    }
    // Every socket's hint and cable as the settings core holds them.
    void CheckDrawnCables() const;

  private slots:
    void init();
    void cleanup();

    void bookOpensAndCloses();
    void missingFileGivesEmptyBookFirstStoreCreatesIt();
    void sortedAndFirstShownButNotApplied();
    void clickShowsAndApplies_data();
    void clickShowsAndApplies();
    void applyReplacesCablesAndKeepsFlap_data();
    void applyReplacesCablesAndKeepsFlap();
    void arrowKeysApplyCodeSelectionDoesNot();
    void storeReplacesSameNameAnyCase();
    void storedNameShownAsStored_data();
    void storedNameShownAsStored();
    void storeThatWouldPassTheBoundIsRefused();
    void storeWhileAnotherHoldsTheFolderFails();
    void unreadableSheetIsNotApplied_data();
    void unreadableSheetIsNotApplied();
    void valuesShownAsPlainText();
    void deleteThenDeleteAgain();
    void blankNameIsTodaysDate();
    void hostileNameStoredWithSafeSubstitute();
    void readOnlyFileReportedAndUnchanged();
    void editByAnotherProgramSurvives();
    void storeThenApplyGivesBackAnyState();
    void batchSheetEnciphersAsTheWindow();
    void historicSheetShownAndApplied_data();
    void historicSheetShownAndApplied();
    void historicSheetRefused_data();
    void historicSheetRefused();
    void refusalInTheInterfaceLanguage_data();
    void refusalInTheInterfaceLanguage();
    void sheetRemovedBehindTheBookIsNotApplied();
    void sheetWrittenByHandIsListed();
    void ownSheetAfterHistoricSheet();
    void historicMachineStoredAndApplied();
};

// Qt Test calls this before each test function and each data row, so no row sees a file that
// another one left.
void TestCodebook::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
}

void TestCodebook::cleanup() {
    // The windows go first: closing them writes a settings file, for which the folder must still
    // exist.
    Fixture.reset();
    Dir.reset();
}

// Compares the drawing with the settings, so a cable that was removed from the settings but left
// on the board is caught.
void TestCodebook::CheckDrawnCables() const {
    const auto& sockets = Machine().Sockets();
    auto* board = Fixture->Part(QStringLiteral("pnlPlugboard"));
    for (const auto& socket : sockets) {
        const QString hint = socket.Plugged
                                 ? Letter(socket.Number) + QLatin1Char('-') + Letter(socket.Partner)
                                 : Letter(socket.Number);
        QCOMPARE(Fixture->Part(TMachineFixture::Socket(socket.Number))->toolTip(), hint);
        // The image of a cable is named after the letter of one socket and sits directly on the
        // board.
        const auto pieces = board->findChildren<QWidget*>(
            QStringLiteral("imgCable") + Letter(socket.Number), Qt::FindDirectChildrenOnly);
        // A cable is drawn once, under its lower socket. With the cable 1-2, socket 1 has pieces
        // named after A, and socket 2 must have none, as its partner 1 is lower; a socket without
        // a cable must have none either.
        QCOMPARE(pieces.isEmpty(), !socket.Plugged || socket.Partner < socket.Number);
    }
}

void TestCodebook::bookOpensAndCloses() {
    Start();
    TfrmKeyCodes& book = *Fixture->KeyCodes;
    QCOMPARE(book.size(), QSize(125, 165));
    QTest::mouseClick(Book(QStringLiteral("imgCover")), Qt::LeftButton);
    QCOMPARE(book.size(), QSize(257, 165));
    QVERIFY(book.PagesOpen());
    // The double click lands on the open pages near their corner, at a point clear of the list and
    // the labels' middle.
    QTest::mouseDClick(Book(QStringLiteral("imgOpenPages")), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(book.size(), QSize(125, 165));
    QVERIFY(!book.PagesOpen());
    // The maximum size must shrink back too, or the closed book could be pulled wider than its
    // cover.
    QCOMPARE(book.maximumSize(), QSize(125, 165));
}

void TestCodebook::missingFileGivesEmptyBookFirstStoreCreatesIt() {
    Start();
    QVERIFY(Items().isEmpty());
    QCOMPARE(Page(), QStringLiteral("    "));
    // The blanks and the tab around the name must not reach the section header.
    Store(QStringLiteral("  first\t"));
    QCOMPARE(Fixture->Errors, QStringList());
    // The sheet is written with CRLF line ends and a comma after each list's last number. The
    // values are those of an untouched machine: rotors 1, 2, 3, all else at 1 and each socket its
    // own partner.
    QCOMPARE(FileBytes(), "[first]\r\nRotator=1,2,3,\r\nNumber ring=1,1,1,\r\nNotch=1,1,1,\r\n"
                          "Position=1,1,1,\r\nPlugboard=" +
                              NoCables.toLatin1() + "\r\n");
    QCOMPARE(Items(), QStringList{QStringLiteral("first")});
    QCOMPARE(Selected(), QStringLiteral("first"));
    QCOMPARE(Page(), QStringLiteral("I,II,III 1,1,1 1,1,1 1,1,1 "));
}

void TestCodebook::sortedAndFirstShownButNotApplied() {
    // The sections stand out of order and in mixed letter case: a byte-wise sort would put "B"
    // before "a".
    WriteFile("[c]\nRotator=1,2,3,\n[a]\nRotator=3,1,2,\nNumber ring=5,6,7,\nPlugboard=2,1,\n"
              "[B]\nRotator=5,4,1,\n");
    Start();
    QCOMPARE(Items(), (QStringList{"a", "B", "c"}));
    QCOMPARE(Selected(), QStringLiteral("a"));
    // "a" has neither notches nor positions, so their places on the page stay empty instead of
    // showing a default.
    QCOMPARE(Page(), QStringLiteral("III,I,II 5,6,7   1-2"));
    // Showing the first sheet leaves the machine alone: it still has its starting rotors, not 3,
    // 1, 2, and the code field stays empty.
    QCOMPARE(AsList(Machine().Rotors()), (QList{1, 2, 3}));
    QCOMPARE(CodeId()->text(), QString());
}

void TestCodebook::clickShowsAndApplies_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("page");
    // Twelve numbers, three for each group. The page shows what the file says, while the machine
    // gets the repaired values: in the last row the rings 0,27,5 stay so on the page but become 1,
    // 1, 5 on the machine, the entries being replaced one by one.
    QTest::addColumn<QList<int>>("rotorsRingsNotchesPositions");
    QTest::addColumn<QString>("pairs");
    // Entry 5 is 26 and entry 26 is 5, which makes the cable 5-26; entries 1 and 2 name each other
    // likewise.
    QTest::newRow("stored form")
        << QByteArray(
               "Rotator=1,2,4,\nNumber ring=3,2,4,\nNotch=9,8,7,\nPosition=26,1,13,\n"
               "Plugboard=2,1,3,4,26,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,5,")
        << "I,II,IV 3,2,4 9,8,7 26,1,13 1-2,5-26" << QList{1, 2, 4, 3, 2, 4, 9, 8, 7, 26, 1, 13}
        << "1-2,5-26";
    // A list means the same without its final comma, shown and applied.
    QTest::newRow("no final commas")
        << QByteArray("Rotator=3,1,2\nNumber ring=1,1,12\nNotch=1,3,12\nPosition=1,1,20\n"
                      "Plugboard=2,1,5,4,3")
        << "III,I,II 1,1,12 1,3,12 1,1,20 1-2,3-5" << QList{3, 1, 2, 1, 1, 12, 1, 3, 12, 1, 1, 20}
        << "1-2,3-5";
    // The missing rotor list gives rotor I to each place in turn: II, III, I.
    QTest::newRow("plug list stops at a word")
        << QByteArray("Plugboard=2,1,x,5,4,") << "    1-2"
        << QList{2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << "1-2";
    // Out of range: the list's default, so every key press still works.
    QTest::newRow("out of range")
        << QByteArray("Rotator=7,2,3,\nNumber ring=0,27,5,\nNotch=99,1,1,\nPosition=1,-3,40,")
        << "7,II,III 0,27,5 99,1,1 1,-3,40 " << QList{1, 2, 3, 1, 1, 5, 1, 1, 1, 1, 1, 1} << "";
}

void TestCodebook::clickShowsAndApplies() {
    QFETCH(QByteArray, sheet);
    QFETCH(QString, page);
    QFETCH(QList<int>, rotorsRingsNotchesPositions);
    QFETCH(QString, pairs);
    // The blanks inside the brackets are no part of the name, so the sheet is found as "Probe"
    // below.
    WriteFile("[ Probe ]\n" + sheet + "\n");
    Start();
    Fixture->OpenLid();
    Fixture->ToggleFlap();
    Fixture->Click(TMachineFixture::Socket(20)); // a pending end, to be cleared
    ClickSheet(QStringLiteral("Probe"));
    QCOMPARE(Page(), page);
    QCOMPARE(CodeId()->text(), QStringLiteral("Probe"));
    QCOMPARE(AsList(Machine().Rotors()) + AsList(Machine().Rings()) + AsList(Machine().Notches()) +
                 AsList(Machine().Positions()),
             rotorsRingsNotchesPositions);
    QCOMPARE(Pairs(Machine()), pairs);
    // Correct settings are not enough: the cipher kernel has to follow them, or the letters lit
    // would belong to the old key.
    QVERIFY(TMachineProbe::KernelInStep(*Fixture->Machine));
    // One press must light one letter, also after a sheet whose numbers were out of range.
    QCOMPARE(Fixture->TypeWithMouse(QStringLiteral("A")).size(), 1);
    QCOMPARE(Fixture->Errors, QStringList());
}

void TestCodebook::applyReplacesCablesAndKeepsFlap_data() {
    QTest::addColumn<bool>("flapOpen");
    QTest::newRow("flap open") << true;
    QTest::newRow("flap closed") << false;
}

void TestCodebook::applyReplacesCablesAndKeepsFlap() {
    QFETCH(bool, flapOpen);
    WriteFile("[pairs]\nPlugboard=2,1,5,4,3,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,"
              "25,26,\n");
    Start();
    Fixture->OpenLid();
    Fixture->ToggleFlap();
    // Joins 1-26 and 7-10 and leaves 4 waiting for its other end.
    for (int s : {1, 26, 7, 10, 4})
        Fixture->Click(TMachineFixture::Socket(s)); // two cables and a pending end
    // The flap had to be open for the cables to be plugged, so the closed case closes it again
    // here.
    if (!flapOpen)
        Fixture->ToggleFlap();
    ClickSheet(QStringLiteral("pairs"));
    QCOMPARE(FlapOpen(), flapOpen);
    // None of the old cables survives, although socket 1 is used by both the old and the new set,
    // and the waiting end at 4 makes no cable.
    QCOMPARE(Pairs(Machine()), QStringLiteral("1-2,3-5"));
    CheckDrawnCables();
}

void TestCodebook::arrowKeysApplyCodeSelectionDoesNot() {
    WriteFile("[a]\nRotator=1,2,3,\n[b]\nRotator=4,5,1,\n[c]\nRotator=5,3,2,\n");
    Start();
    Fixture->KeyCodes->show();
    Fixture->KeyCodes->OpenPages();
    QCOMPARE(Selected(), QStringLiteral("a"));
    // Index 2 is "c", selected by code: the page may change, but the machine must keep rotors 1,
    // 2, 3.
    Fixture->KeyCodes->ShowKeySheet(2);
    QCOMPARE(AsList(Machine().Rotors()), (QList{1, 2, 3}));
    // Up from "c" reaches "b". A key press counts as the user's choice, so this sheet is applied,
    // and the checks below find its rotors 4, 5, 1.
    QTest::keyClick(List(), Qt::Key_Up);
    QCOMPARE(Selected(), QStringLiteral("b"));
    QTest::keyClick(List(), Qt::Key_A); // no search by letter
    QCOMPARE(Selected(), QStringLiteral("b"));
    QCOMPARE(AsList(Machine().Rotors()), (QList{4, 5, 1}));
    QCOMPARE(CodeId()->text(), QStringLiteral("b"));
}

void TestCodebook::storeReplacesSameNameAnyCase() {
    WriteFile("[ABC]\nRotator=5,4,3,\n[x]\nRotator=1,2,3,\n");
    Start();
    // The rotor is clicked further down, which needs the lid open.
    Fixture->OpenLid();
    Store(QStringLiteral("ABC"));
    QCOMPARE(Items(), (QStringList{"ABC", "x"}));
    QCOMPARE(Selected(), QStringLiteral("ABC"));
    QCOMPARE(Page(), QStringLiteral("I,II,III 1,1,1 1,1,1 1,1,1 "));
    // The name was typed just as it stands in the file, so replacing the sheet gives no notice.
    QCOMPARE(Fixture->Errors, QStringList());
    Fixture->Click(QStringLiteral("imgRotatorFast")); // position 2
    Store(QStringLiteral("abc"));
    QCOMPARE(Items(), (QStringList{"ABC", "x"}));
    // The sheet keeps its name, and the name shows as stored.
    QCOMPARE(Selected(), QStringLiteral("ABC"));
    QCOMPARE(CodeId()->text(), QStringLiteral("ABC"));
    QCOMPARE(Fixture->Errors, QStringList{"Key sheet \"abc\" was stored as \"ABC\", replacing the "
                                          "sheet of that name."});
    // One click moved the fast rotor from 1 to 2, and the 2 stands last: the lists run from the
    // slow rotor to the fast one.
    QCOMPARE(QString::fromStdString(File().ReadString("ABC", "Position", "")),
             QStringLiteral("1,1,2,"));
    // The header line keeps its bytes, down to the bare LF, though the store itself writes CRLF.
    QVERIFY(FileBytes().startsWith("[ABC]\n"));
}

// The name a sheet lands under is the one the code field and the list show;
// when it is not the name typed (beyond blanks at its ends), a notice says so.
void TestCodebook::storedNameShownAsStored_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("notice");
    QTest::newRow("as typed") << QByteArray() << "Monday"
                              << "Monday" << QString();
    QTest::newRow("blanks of any script trimmed") << QByteArray() << "\u3000Monday\u00A0"
                                                  << "Monday" << QString();
    // A bracket would upset the section header, so it is replaced. The notice tells the user where
    // the sheet went.
    QTest::newRow("bracket replaced") << QByteArray() << "[x"
                                      << "_x"
                                      << "Key sheet \"[x\" was stored as \"_x\".";
    // The semicolon is replaced as well, so ";x" and "[x" both end up as "_x". Here a sheet of
    // that name exists already, and the notice must add that it was replaced.
    QTest::newRow("two names, one sheet")
        << QByteArray("[_x]\nRotator=5,4,3,\n") << ";x"
        << "_x"
        << "Key sheet \";x\" was stored as \"_x\", replacing the sheet of that name.";
    // The bytes are the UTF-8 form of the stored name. Letter case has to be ignored beyond ASCII,
    // or a second sheet would appear beside the first.
    QTest::newRow("greek letter case")
        << QByteArray("[\xCE\xA9mega]\nRotator=5,4,3,\n") << "ωMEGA"
        << "Ωmega"
        << "Key sheet \"ωMEGA\" was stored as \"Ωmega\", replacing the sheet of that name.";
    QTest::newRow("cyrillic letter case")
        << QByteArray("[\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87]\nRotator=5,4,3,\n") << "КЛЮЧ"
        << "Ключ"
        << "Key sheet \"КЛЮЧ\" was stored as \"Ключ\", replacing the sheet of that name.";
}

void TestCodebook::storedNameShownAsStored() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, notice);
    // An empty column means no file at all, so in those rows the store has to create it too.
    if (!file.isEmpty())
        WriteFile(file);
    Start();
    Store(typed);
    // One item in the list shows that the sheet was replaced, not added beside the old one.
    QCOMPARE(Items(), QStringList{stored});
    QCOMPARE(Selected(), stored);
    QCOMPARE(CodeId()->text(), stored);
    // The machine's own rotors I, II, III, and not the 5,4,3 of the sheet that stood in the file.
    QCOMPARE(Page(), QStringLiteral("I,II,III 1,1,1 1,1,1 1,1,1 "));
    QCOMPARE(Fixture->Errors, notice.isEmpty() ? QStringList() : QStringList{notice});
}

// A store that would make the file too large for the reader is refused: the
// file stays as it was, readable, with every sheet listed.
void TestCodebook::storeThatWouldPassTheBoundIsRefused() {
    const QByteArray sheets("[old]\r\nRotator=2,1,3,\r\n");
    // The file comes to 97 bytes below the bound: 100 are left free, and the semicolon and the
    // line end take three. The new sheet needs at least 155, of which the plug list alone takes
    // 81, so it cannot fit.
    const auto filler = static_cast<int>(TIniFile::MaxFileSize) - sheets.size() - 100;
    // The semicolon makes the filler one long comment line, which adds size but no sheet.
    const QByteArray before = ";" + QByteArray(filler, 'x') + "\r\n" + sheets;
    WriteFile(before);
    Start();
    QCOMPARE(Items(), QStringList{QStringLiteral("old")});
    Store(QStringLiteral("new"));
    QCOMPARE(Fixture->Errors, QStringList{"Unable to write to " + FilePath() +
                                          ": the file would be larger than 4 MB"});
    QCOMPARE(FileBytes(), before);
    // Reading the file again shows that it is still within the bound, not just that the old list
    // stayed on the screen.
    Fixture->KeyCodes->ReloadList();
    QCOMPARE(Items(), QStringList{QStringLiteral("old")});
}

// Another program holds the folder's lock all along: the store fails with a
// message within about a second, and the file is not written behind its back.
void TestCodebook::storeWhileAnotherHoldsTheFolderFails() {
    WriteFile("[old]\nRotator=2,1,3,\n");
    Start();
    // A flock lock belongs to the open file description, so this separate open() conflicts with
    // the store's lock even though both are in one process.
    const int other = open(QFile::encodeName(Dir->path()).constData(), O_RDONLY | O_DIRECTORY);
    // LOCK_NB makes the test fail at once, instead of hanging, should the folder be locked
    // already.
    QVERIFY(other >= 0 && flock(other, LOCK_EX | LOCK_NB) == 0);
    QElapsedTimer waited;
    waited.start();
    Store(QStringLiteral("new"));
    // Taken before the lock is released, so it covers just the time the store spent waiting.
    const auto elapsed = std::chrono::milliseconds(waited.elapsed());
    // Closing the descriptor gives up the lock.
    close(other);
    QCOMPARE(Fixture->Errors, QStringList{"Unable to write to " + FilePath() +
                                          ": another program is writing to its folder"});
    // Twice the waiting time leaves room for a slow computer, yet shows that the store gives up.
    QVERIFY(elapsed < TIniFile::LockWait * 2);
    QCOMPARE(FileBytes(), QByteArray("[old]\nRotator=2,1,3,\n"));
    // The same store now succeeds, so the lock was the one thing in its way.
    Store(QStringLiteral("new"));
    QCOMPARE(Items(), (QStringList{"new", "old"}));
}

// The file became unreadable between two clicks: the second sheet is not
// applied, the page shows nothing of the first, and the user is told.
void TestCodebook::unreadableSheetIsNotApplied_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("swapped for a FIFO") << "fifo"
                                        << "not a regular file";
    QTest::newRow("grown past the bound") << "large"
                                          << "larger than 4 MB";
}

void TestCodebook::unreadableSheetIsNotApplied() {
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    WriteFile("[A]\nRotator=3,1,2,\nPosition=5,6,7,\n[B]\nRotator=5,4,1,\n");
    Start();
    Fixture->OpenLid();
    // Sheet A gives the machine and the code field values to keep, so a change by the refused
    // sheet would show.
    ClickSheet(QStringLiteral("A"));
    QCOMPARE(AsList(Machine().Rotors()), (QList{3, 1, 2}));
    // Opening a FIFO for reading normally waits until someone writes to it. A reader that did not
    // look at the kind of file first would freeze the window here.
    if (kind == "fifo") {
        QVERIFY(QFile::remove(FilePath()));
        QVERIFY(mkfifo(QFile::encodeName(FilePath()).constData(), 0644) == 0);
    } else {
        // One byte past the bound is enough to be refused. Growing the file leaves the text at its
        // start intact, so the size is the sole reason.
        QVERIFY(QFile::resize(FilePath(), static_cast<qint64>(TIniFile::MaxFileSize) + 1));
    }
    ClickSheet(QStringLiteral("B"));
    QCOMPARE(Fixture->Errors, QStringList{"Key sheet \"B\" was not applied: cannot read " +
                                          FilePath() + ": " + cause});
    // The code field names the sheet last applied, which is still A.
    QCOMPARE(CodeId()->text(), QStringLiteral("A"));
    QCOMPARE(AsList(Machine().Rotors()), (QList{3, 1, 2}));
    QCOMPARE(AsList(Machine().Positions()), (QList{5, 6, 7}));
    // Four blanks: all five fields are cleared, so nothing of A can be taken for B.
    QCOMPARE(Page(), QStringLiteral("    "));
}

// Values that look like markup are shown as they are: each label is as wide
// as its whole text, not as the little a rendering would leave.
void TestCodebook::valuesShownAsPlainText() {
    WriteFile("[m]\nRotator=<b>1</b>,\nNumber ring=<img src=\"pic\">,\n"
              "Notch=<i>22</i>,\nPosition=&lt;x&gt;,\n");
    Start();
    Fixture->KeyCodes->show();
    Fixture->KeyCodes->OpenPages();
    QCOMPARE(Page(), QStringLiteral("<b>I</b> <img src=\"pic\"> <i>22</i> &lt;x&gt; "));
    for (const char* name : {"lblRotator", "lblZahlenRing", "lblNotch", "lblPosition"}) {
        const auto* label = Book<QLabel>(QString::fromLatin1(name));
        // horizontalAdvance measures the characters as they are. Had the label taken them for
        // markup, its width would fit the much shorter rendered text.
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
    }
}

void TestCodebook::deleteThenDeleteAgain() {
    WriteFile("[a]\nRotator=2,1,3,\n[b]\nRotator=1,2,3,\n");
    Start();
    QCOMPARE(Selected(), QStringLiteral("a"));
    auto* erase = Book(QStringLiteral("cmdDelete"));
    // Deletes the sheet that was selected when the book was opened; it needs no click in the list
    // first.
    QTest::mouseClick(erase, Qt::LeftButton);
    QCOMPARE(Items(), QStringList{QStringLiteral("b")});
    // The selection does not pass on to "b", so that a second click on the button cannot delete a
    // sheet the user did not choose.
    QCOMPARE(Selected(), QString());
    QCOMPARE(Page(), QStringLiteral("II,I,III    ")); // the erased sheet stays shown
    // The remaining section keeps its bytes, with its line ends as they were.
    QCOMPARE(FileBytes(), QByteArray("[b]\nRotator=1,2,3,\n"));
    QTest::mouseClick(erase, Qt::LeftButton);
    QCOMPARE(Fixture->Errors, QStringList{QStringLiteral("No key sheet is selected.")});
    QCOMPARE(FileBytes(), QByteArray("[b]\nRotator=1,2,3,\n"));
}

void TestCodebook::blankNameIsTodaysDate() {
    Start();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    // A name of blanks and an empty one both count as no name. Both stores take the date, so the
    // second replaces the first and one item remains.
    Store(QStringLiteral(" \t "));
    Store(QString());
    QCOMPARE(Items(), QStringList{today});
    QCOMPARE(Selected(), today);
}

void TestCodebook::hostileNameStoredWithSafeSubstitute() {
    Start();
    // Passed straight to the book, not through the one-line code field. Written as it stands, the
    // name would close the header at its bracket and put a Rotator line of its own into the file.
    Fixture->KeyCodes->WriteKeySheet(QStringLiteral("x]\r\nRotator=5,5,5,"),
                                     ComposeKeySheet(Machine()));
    // The notice keeps to one line.
    QCOMPARE(Fixture->Errors,
             QStringList{"Key sheet \"x]\u240D\u240ARotator=5,5,5,\" was stored as "
                         "\"x___Rotator=5,5,5,\"."});
    // The bracket, the CR and the LF become one underscore each, hence three in a row. The notice
    // shows the two line end characters as visible symbols instead.
    QCOMPARE(File().ReadSections(), std::vector<std::string>{"x___Rotator=5,5,5,"});
    QCOMPARE(Selected(), QStringLiteral("x___Rotator=5,5,5,"));
    QCOMPARE(Page(), QStringLiteral("I,II,III 1,1,1 1,1,1 1,1,1 "));
    // The text may occur inside the header, but no line may begin with it.
    QVERIFY(!FileBytes().contains("\nRotator=5"));
}

void TestCodebook::readOnlyFileReportedAndUnchanged() {
    const QByteArray before("[old]\nRotator=2,1,3,\n");
    WriteFile(before);
    // The folder stays writable, so a new file could still be renamed over this one. The store
    // must heed the permission of the file itself.
    QVERIFY(QFile::setPermissions(FilePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Start();
    Store(QStringLiteral("new"));
    QCOMPARE(Fixture->Errors,
             QStringList{"Unable to write to " + FilePath() + ": Permission denied"});
    QCOMPARE(FileBytes(), before);
    // A sheet that was not written must not appear in the list either.
    QCOMPARE(Items(), QStringList{QStringLiteral("old")});
}

void TestCodebook::editByAnotherProgramSurvives() {
    Start();
    Store(QStringLiteral("one"));
    QFile file(FilePath());
    // Appended behind the book's back, after it has read and written the file once.
    QVERIFY(file.open(QIODevice::Append));
    file.write("\r\n[theirs]\r\nRotator=3,2,1,\r\n");
    // Brings the text to the disk before the next store reads the file.
    file.close();
    // The store has to start from the file as it is now; writing back what the book read earlier
    // would lose "theirs".
    Store(QStringLiteral("two"));
    QCOMPARE(Items(), (QStringList{"one", "theirs", "two"}));
    QCOMPARE(QString::fromStdString(File().ReadString("theirs", "Rotator", "")),
             QStringLiteral("3,2,1,"));
}

void TestCodebook::storeThenApplyGivesBackAnyState() {
    Start();
    Fixture->OpenLid();
    // A fixed seed, so that a failing round comes again on the next run.
    QRandomGenerator random(12);
    for (int round = 0; round < 300; ++round) {
        const TMachineSettings state = RandomState(random);
        // Brought onto the machine as a sheet, stored by the button, then the
        // machine set to another state and the stored sheet clicked.
        Fixture->Machine->ApplyKeySheet(QStringLiteral("p"), ComposeKeySheet(state));
        Store(QStringLiteral("p"));
        // Checks the file on its own, so that an error in storing is told apart from one in
        // applying.
        QCOMPARE(QString::fromStdString(File().ReadString("p", "Plugboard", "")),
                 QString::fromStdString(ComposeList(state.Partners())));
        // Another random state in between, so the click on "p" has something to change. "q" is
        // applied directly and not stored in the file.
        Fixture->Machine->ApplyKeySheet(QStringLiteral("q"), ComposeKeySheet(RandomState(random)));
        ClickSheet(QStringLiteral("p"));
        QCOMPARE(AsList(Machine().Rotors()), AsList(state.Rotors()));
        QCOMPARE(AsList(Machine().Rings()), AsList(state.Rings()));
        QCOMPARE(AsList(Machine().Notches()), AsList(state.Notches()));
        QCOMPARE(AsList(Machine().Positions()), AsList(state.Positions()));
        QCOMPARE(Pairs(Machine()), Pairs(state));
        CheckDrawnCables();
    }
}

void TestCodebook::batchSheetEnciphersAsTheWindow() {
    // The cables are 1-2, 3-5 and 6-26. The plug list has no final comma, so both readers must do
    // without it.
    WriteFile("[Monday]\r\nRotator=3,5,1,\r\nNumber ring=4,17,9,\r\nNotch=1,12,26,\r\n"
              "Position=20,3,25,\r\nPlugboard=2,1,5,4,3,26,7,8,9,10,11,12,13,14,15,16,17,18,"
              "19,20,21,22,23,24,25,6\r\n");
    Start();
    Fixture->OpenLid();
    ClickSheet(QStringLiteral("Monday"));
    // The 36 letters are more than one full turn of the fast rotor, so its notch is passed and the
    // stepping of the next rotor is compared as well.
    const QString text = QStringLiteral("NOTHINGTOREPORTFROMTHEFRONTTODAYXQQQ");
    const QString window = Fixture->TypeWithMouse(text);
    // Before this, the text typed in the window was copied out, since the fixture is gone from
    // here on.
    Fixture.reset(); // the window writes its settings file on closing
    QProcess batch;
    // The name comes with blanks around it and in small letters; the command must find the sheet
    // as the window would.
    batch.start(QStringLiteral(DIVODO_EXECUTABLE),
                {"encipher", "--workdir", Dir->path(), "--sheet", " monday "});
    QVERIFY(batch.waitForStarted());
    batch.write(text.toLatin1() + '\n');
    // Ends the input, without which the command would go on waiting for more text and not finish.
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished());
    QCOMPARE(batch.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(batch.readAllStandardOutput()).trimmed(), window);
    // Keeps the comparison above from passing with a window that lit too few letters.
    QCOMPARE(window.size(), text.size());
}

// The page shows the machine, its reflector and Greek wheel under the plugs,
// the rotors' turnovers in the notch row, and rings, windows and plugs as the
// machine was marked; a click sets the machine to the key.
void TestCodebook::historicSheetShownAndApplied_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QStringList>("key"); // as the command line writes it
    // This machine's rings and windows are shown as numbers, the other two's as letters. The notch
    // row follows the order of the rotors: E for II, Q for I, V for III.
    QTest::newRow("Enigma I, 1930")
        << Section("Key", Sheet1930) << "II,I,III 24,13,22 E,Q,V 1,2,12 AM FI NV PS TU WZ"
        << "Enigma I\nUKW A"
        << QStringList{"enigma-i", "II,I,III", "A", "24,13,22", "1,2,12", "AM FI NV PS TU WZ"};
    // Four rings and four windows, the Greek wheel's first, but three turnovers, as the Greek
    // wheel has none and does not turn.
    QTest::newRow("M4, 1942") << Section("Key", Sheet1942)
                              << "II,IV,I A,A,A,V E,J,Q V,J,N,A AT BL DF GJ HM NW OP QY RZ VX"
                              << "M4 \u00b7 Beta\nUKW B d\u00fcnn"
                              << QStringList{"m4",     "beta,II,IV,I",
                                             "b-thin", "AAAV",
                                             "VJNA",   "AT BL DF GJ HM NW OP QY RZ VX"};
    // The rotors VI, VII and VIII have two turnovers each, Z and M. The rings 24, 13, 22 of the
    // 1930 sheet appear as X, M, V on this machine.
    QTest::newRow("M3 with VI to VIII, names in any letter case")
        << Section("Key", Sheet1930,
                   {"Machine=m3", "Reflector=c", "Rotator=8,6,7,", "Position=24,25,26,"})
        << "VIII,VI,VII X,M,V ZM,ZM,ZM X,Y,Z AM FI NV PS TU WZ"
        << "M3\nUKW C" << QStringList{"m3", "VIII,VI,VII", "C", "XMV", "XYZ", "AM FI NV PS TU WZ"};
}

void TestCodebook::historicSheetShownAndApplied() {
    QFETCH(QByteArray, sheet);
    QFETCH(QString, page);
    QFETCH(QString, machine);
    QFETCH(QStringList, key);
    WriteFile(sheet);
    Start();
    Fixture->OpenLid();
    ClickSheet(QStringLiteral("Key"));
    QCOMPARE(Fixture->Errors, QStringList());
    QCOMPARE(Page(), page);
    const auto* line = Book<QLabel>(QStringLiteral("lblMachine"));
    QCOMPARE(line->text(), machine);
    QVERIFY(line->isVisibleTo(Fixture->KeyCodes.get()));
    // Each value whole on the page, "VIII,VI,VII" too.
    for (const char* name : {"lblRotator", "lblZahlenRing", "lblNotch", "lblPosition"}) {
        const auto* label = Book<QLabel>(QString::fromLatin1(name));
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
        // Being wide enough is not all: the label must also end within the page, or its last
        // letters would be cut off.
        QVERIFY2(label->geometry().right() < label->parentWidget()->width(), name);
    }
    QCOMPARE(CodeId()->text(), QStringLiteral("Key"));
    // The expected key is read from the form the command line uses, a second way to the same key.
    // Both readers have to agree on all six parts.
    const auto expected = ReadHistoricKey(
        THistoricKeyText{key[0].toStdString(), key[1].toStdString(), key[2].toStdString(),
                         key[3].toStdString(), key[4].toStdString(), key[5].toStdString()});
    const auto applied = Machine().HistoricKey();
    QCOMPARE(applied.Model, expected.Model);
    QCOMPARE(applied.Rotors, expected.Rotors);
    QCOMPARE(applied.Rings, expected.Rings);
    QCOMPARE(applied.Positions, expected.Positions);
    QCOMPARE(applied.Reflector, expected.Reflector);
    QCOMPARE(applied.Plugs, expected.Plugs);
    QVERIFY(TMachineProbe::KernelInStep(*Fixture->Machine));
    const QString text = QStringLiteral("GCDSEAHUGWTQGRKVLFGX");
    // Compares the letters lit in the window with those of a machine built apart from it, so the
    // lamps and the keys are tested along with the settings.
    QCOMPARE(Fixture->TypeWithMouse(text), Lit(key, text));
}

// A historical sheet that does not apply whole is not applied at all: the
// message names the sheet and the key, and the machine stays as it was.
void TestCodebook::historicSheetRefused_data() {
    QTest::addColumn<QStringList>("changes"); // to the sheet of 1942
    QTest::addColumn<QString>("message");
    const QString notApplied = QStringLiteral("Key sheet \"X\" was not applied: ");
    // No machine knows this name, so the message lists what is expected. The next row names a real
    // reflector that does not fit the M4, and gets another message.
    QTest::newRow("unknown reflector")
        << QStringList{"Reflector=D"}
        << notApplied + "Reflector: expected B d\u00fcnn or C d\u00fcnn";
    QTest::newRow("thick reflector on the M4")
        << QStringList{"Reflector=B"}
        << notApplied + "Reflector: the M4 takes B d\u00fcnn or C d\u00fcnn";
    // The first change replaces the sheet's own line and the second adds one in small letters.
    // Names of keys ignore letter case, so the two count as the same key.
    QTest::newRow("a key given twice")
        << QStringList{"Rotator=2,4,1", "rotator=3,4,1"} << notApplied + "Rotator: given twice";
    // The three Greek keys are left out so that rotor VI is the one thing wrong; with them the
    // message would be about the Greek wheel, as in the next row.
    QTest::newRow("rotor VI on the Enigma I")
        << QStringList{"Machine=Enigma I", "Reflector=A", "Rotator=2,6,1",
                       "Greek wheel",      "Greek ring",  "Greek position"}
        << notApplied + "Rotator: the Enigma I had no rotor VI";
    QTest::newRow("a Greek wheel on the Enigma I")
        << QStringList{"Machine=Enigma I", "Reflector=A"}
        << notApplied + "Greek wheel: the Enigma I had no Greek wheel";
    QTest::newRow("a rotor used twice")
        << QStringList{"Rotator=2,4,2"} << notApplied + "Rotator: rotor II is used twice";
    QTest::newRow("Greek wheel missing")
        << QStringList{"Greek wheel"}
        << notApplied + "Greek wheel: missing: expected Beta or Gamma";
    // In one of Divodo's own sheets a number out of range gives way to a default. A historical
    // sheet is refused instead.
    QTest::newRow("position out of range")
        << QStringList{"Position=10,27,1"}
        << notApplied + "Position: expected 3 numbers 1-26 separated by commas";
    // Entry 1 is still 20, but entry 20 now names itself, and so does entry 19. The cable has one
    // end.
    QTest::newRow("a plug list not joined back")
        << QStringList{"Plugboard=20,12,3,6,5,4,10,13,9,7,11,2,8,23,16,15,25,26,19,20,21,24,14,"
                       "22,17,18"}
        << notApplied + "Plugboard: socket 1 is joined to 20, which is not joined back";
    // The start of a valid name is not enough.
    QTest::newRow("unknown machine")
        << QStringList{"Machine=Enigma"} << notApplied + "Machine: expected Enigma I, M3 or M4";
}

void TestCodebook::historicSheetRefused() {
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    WriteFile("[Own]\nRotator=3,1,2,\nPosition=5,6,7,\nPlugboard=2,1,\n" +
              Section("X", Sheet1942, changes));
    Start();
    Fixture->OpenLid();
    // Gives the machine rotors, positions and a cable that differ from its starting state, so a
    // refusal that reset the machine would be noticed.
    ClickSheet(QStringLiteral("Own"));
    ClickSheet(QStringLiteral("X"));
    QCOMPARE(Fixture->Errors, QStringList{message});
    // The clicked sheet stays selected in the list although it was refused, while the code field
    // keeps the name of the sheet in use.
    QCOMPARE(Selected(), QStringLiteral("X"));
    QCOMPARE(CodeId()->text(), QStringLiteral("Own"));
    // Some of the sheet's values are valid, yet not even the change of model may have taken place.
    QCOMPARE(Machine().Model(), TMachineModel::Divodo);
    QCOMPARE(AsList(Machine().Rotors()) + AsList(Machine().Positions()), (QList{3, 1, 2, 5, 6, 7}));
    QCOMPARE(Pairs(Machine()), QStringLiteral("1-2"));
    QVERIFY(TMachineProbe::KernelInStep(*Fixture->Machine));
}

// The reason is worded in the interface's language; the key keeps the name
// the file gives it.
void TestCodebook::refusalInTheInterfaceLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("Finnish") << 0
                             << "Avainlehte\u00e4 \"X\" ei otettu k\u00e4ytt\u00f6\u00f6n: "
                                "Reflector: M4 ottaa vain B d\u00fcnn tai C d\u00fcnn";
    QTest::newRow("German") << 1
                            << "Schl\u00fcsselblatt \"X\" wurde nicht \u00fcbernommen: "
                               "Reflector: die M4 nimmt B d\u00fcnn oder C d\u00fcnn";
}

void TestCodebook::refusalInTheInterfaceLanguage() {
    QFETCH(int, language);
    QFETCH(QString, message);
    WriteFile(Section("X", Sheet1942, {"Reflector=B"}));
    // Built here and not by Start(), which would choose English.
    Fixture.reset();
    Fixture = std::make_unique<TMachineFixture>(Dir->path() + QLatin1Char('/'), language);
    Fixture->OpenLid();
    ClickSheet(QStringLiteral("X"));
    QCOMPARE(Fixture->Errors, QStringList{message});
}

// A sheet removed from the file after the list was read (by hand, or by
// another running copy) is not applied as an empty sheet: the machine keeps
// its key, a message says why, and the list shows the file as it is.
void TestCodebook::sheetRemovedBehindTheBookIsNotApplied() {
    WriteFile("[A]\nRotator=3,1,2,\nPosition=5,6,7,\nPlugboard=2,1,\n[B]\nRotator=5,4,1,\n");
    Start();
    Fixture->OpenLid();
    ClickSheet(QStringLiteral("A"));
    // Writes the file again without "B", while the book still lists it.
    WriteFile("[A]\nRotator=3,1,2,\nPosition=5,6,7,\nPlugboard=2,1,\n");
    // Clicked before the change is noticed, while "B" is still listed.
    const auto b = List()->findItems(QStringLiteral("B"), Qt::MatchExactly);
    // The list must not have been read again yet, or the click below would test nothing.
    QCOMPARE(b.size(), 1);
    // Clicks without ClickSheet, which opens the pages first and could thereby bring the list up
    // to date.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(b[0]).center());
    QCOMPARE(Fixture->Errors,
             QStringList{"Key sheet \"B\" was not applied: the codebook file no longer holds it"});
    // The refused click also brings the list up to date with the file.
    QCOMPARE(Items(), QStringList{"A"});
    QCOMPARE(CodeId()->text(), QStringLiteral("A"));
    QCOMPARE(AsList(Machine().Rotors()) + AsList(Machine().Positions()), (QList{3, 1, 2, 5, 6, 7}));
    QCOMPARE(Pairs(Machine()), QStringLiteral("1-2"));
}

// Sheets written into the file by hand are listed when the book opens, and
// while it is open as soon as the file changes; the sheet shown stays shown.
void TestCodebook::sheetWrittenByHandIsListed() {
    WriteFile("[A]\nRotator=3,1,2,\n");
    Start();
    Fixture->OpenLid();
    // Closed while the file changes, so it is opening the book that must bring in "C".
    Fixture->KeyCodes->ClosePages();
    WriteFile("[A]\nRotator=3,1,2,\n[C]\nRotator=1,2,3,\n");
    Fixture->KeyCodes->OpenPages();
    QCOMPARE(Items(), (QStringList{"A", "C"}));
    ClickSheet(QStringLiteral("A"));
    // Changes the shown sheet as well and adds "B" with no lines at all; an empty section is
    // listed like the others.
    WriteFile("[A]\nRotator=3,1,2,\nPosition=1,1,20\n[B]\n[C]\nRotator=1,2,3,\n");
    // Word of the change arrives through the event loop, so the comparison is repeated for a while
    // until it holds.
    QTRY_COMPARE(Items(), (QStringList{"A", "B", "C"}));
    QCOMPARE(Selected(), QStringLiteral("A"));
    // The page shows the position just added, so it was read again and not merely left standing.
    QCOMPARE(Page(), QStringLiteral("III,I,II   1,1,20 "));
    QCOMPARE(Fixture->Errors, QStringList());
}

// Divodo's own sheet after a historical one: the machine is Divodo's own
// again, and the page as it always was. A blank machine names no machine.
void TestCodebook::ownSheetAfterHistoricSheet() {
    WriteFile(Section("Key", Sheet1942) + "[Day]\nMachine= \nRotator=3,1,2,\nPosition=5,6,7,\n"
                                          "Notch=4,4,4,\nPlugboard=2,1,\n");
    Start();
    Fixture->OpenLid();
    const auto* plugs = Book<QPlainTextEdit>(QStringLiteral("mmoPlugboard"));
    // "Day" sorts before "Key", so this is the layout for one of Divodo's own sheets, to which the
    // page must return below.
    const QRect plugsAt = plugs->geometry(); // of the sheet shown first
    ClickSheet(QStringLiteral("Key"));
    QCOMPARE(Machine().Model(), TMachineModel::M4);
    // The plugs give up some of their height to the line that names the machine.
    QVERIFY(plugs->height() < plugsAt.height());
    ClickSheet(QStringLiteral("Day"));
    QCOMPARE(Fixture->Errors, QStringList());
    // "Day" has no rings, hence the two blanks after the rotors.
    QCOMPARE(Page(), QStringLiteral("III,I,II  4,4,4 5,6,7 1-2"));
    const auto* line = Book<QLabel>(QStringLiteral("lblMachine"));
    QCOMPARE(line->text(), QString());
    QVERIFY(!line->isVisibleTo(Fixture->KeyCodes.get()));
    // The same rectangle as at the start, not just the same height.
    QCOMPARE(plugs->geometry(), plugsAt);
    QCOMPARE(Machine().Model(), TMachineModel::Divodo);
    QCOMPARE(AsList(Machine().Rotors()) + AsList(Machine().Notches()) +
                 AsList(Machine().Positions()),
             (QList{3, 1, 2, 4, 4, 4, 5, 6, 7}));
    QCOMPARE(Pairs(Machine()), QStringLiteral("1-2"));
    // After the change back from the M4, one press again lights one letter.
    QCOMPARE(Fixture->TypeWithMouse(QStringLiteral("A")).size(), 1);
}

// The historical machine's settings stored by the button make a historical
// sheet, which sets the same key again.
void TestCodebook::historicMachineStoredAndApplied() {
    WriteFile(Section("1942", Sheet1942));
    Start();
    Fixture->OpenLid();
    ClickSheet(QStringLiteral("1942"));
    const QString page = Page();
    // A copy, since the settings change before it is compared.
    const auto key = Machine().HistoricKey();
    Store(QStringLiteral("Copy"));
    QCOMPARE(Selected(), QStringLiteral("Copy"));
    QCOMPARE(Page(), page);
    // The sheet in the file had no comma here; the stored one has it, in the form that all lists
    // are stored in.
    QCOMPARE(QString::fromStdString(File().ReadString("Copy", "Greek position", "")),
             QStringLiteral("22,"));
    // Takes the machine back to Divodo's own, so that the click on "Copy" has to restore the model
    // together with the key.
    Fixture->Machine->ApplyKeySheet(QStringLiteral("q"), ComposeKeySheet(TMachineSettings()));
    QCOMPARE(Machine().Model(), TMachineModel::Divodo);
    ClickSheet(QStringLiteral("Copy"));
    QCOMPARE(Fixture->Errors, QStringList());
    QCOMPARE(Machine().HistoricKey().Rotors, key.Rotors);
    QCOMPARE(Machine().HistoricKey().Rings, key.Rings);
    QCOMPARE(Machine().HistoricKey().Positions, key.Positions);
    QCOMPARE(Machine().HistoricKey().Reflector, key.Reflector);
    QCOMPARE(Machine().HistoricKey().Plugs, key.Plugs);
}

// The tests use widgets, which need the application object that this macro creates.
QTEST_MAIN(TestCodebook)
#include "tst_codebook.moc"
