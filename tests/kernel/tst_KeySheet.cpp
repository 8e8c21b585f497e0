/*
 * Checks how key sheets are read from text, composed from machine settings, stored in a codebook
 * and applied to a machine again. Most data runs one way: lines of text become a TKeySheet, the
 * sheet is applied to a TMachineSettings, and the result is compared as one string. Two sets of
 * rules meet here. Sheets of Divodo's own machine are read leniently, with defaults for numbers
 * that do not read, while a historical sheet is applied whole or not at all. IsHistoricSheet tells
 * which applies, and an own sheet read from a file goes through AsClicked before ApplySheetLists.
 */
#include "IniFile.h"
#include "IniText.h"
#include "KeySheet.h"
#include "MachineSettings.h"
#include "SettingsCases.h"
#include "Wirings.h"

#include <QtTest>

namespace {

// Entry n is the socket joined to socket n, and an entry equal to its own place is a free socket.
// In TwoCables entry 1 is 2 and entry 2 is 1, entry 5 is 26 and entry 26 is 5: each cable is
// written at both of its ends. The comma after the last number belongs to the stored form.
const std::string NoCables =
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,";
const std::string TwoCables =
    "2,1,3,4,26,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,5,";

// The stored plug list of letter pairs "AM FI": entry n is the socket joined to n.
QString PlugList(const QString& pairs) {
    // Begins with each socket joined to itself and then enters each pair at both ends. "AM" is
    // sockets 1 and 13, so entry 1 becomes 13 and entry 13 becomes 1. The pairs must be capital
    // letters, and an empty string gives the list without cables.
    QList<int> partner(26);
    for (int n = 0; n < 26; ++n)
        partner[n] = n + 1;
    for (const auto& pair : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int a = pair[0].unicode() - 'A';
        const int b = pair[1].unicode() - 'A';
        partner[a] = b + 1;
        partner[b] = a + 1;
    }
    QString list;
    for (const int p : partner)
        list += QString::number(p) + QLatin1Char(',');
    return list;
}

// The key instructions of 1930 for the Enigma I, and the key of the U-boat
// signal of 25 November 1942 for the M4 (rings A A A V, windows V J N A), as
// sheets store them.
const QStringList Sheet1930{"Machine=Enigma I",
                            "Reflector=A",
                            "Rotator=2,1,3,",
                            "Number ring=24,13,22,",
                            "Notch=5,17,22,",
                            "Position=1,2,12,",
                            "Plugboard=" + PlugList("AM FI NV PS TU WZ")};
const QStringList Sheet1942{
    "Machine=M4",          "Reflector=B thin",
    "Greek wheel=Beta",    "Greek ring=1,",
    "Greek position=22,",  "Rotator=2,4,1,",
    "Number ring=1,1,22,", "Notch=5,10,17,",
    "Position=10,14,1,",   "Plugboard=" + PlugList("AT BL DF GJ HM NW OP QY RZ VX")};

// The sheet's lines with changes: "Key=value" sets a key, "Key" alone leaves
// it out. Keys match without regard to letter case, as in the file.
QStringList With(QStringList lines, const QStringList& changes) {
    // Takes out the lines with the key first and then adds the new line at the end, so the key
    // stands once in the result. With "Notch=x" the line "Notch=5,17,22," goes and "Notch=x" comes
    // last. A row that needs a key twice must therefore add to the list itself.
    for (const auto& change : changes) {
        const auto key = change.section(QLatin1Char('='), 0, 0);
        lines.removeIf([&](const QString& line) {
            return line.section(QLatin1Char('='), 0, 0).compare(key, Qt::CaseInsensitive) == 0;
        });
        if (change.contains(QLatin1Char('=')))
            lines << change;
    }
    return lines;
}

// The sheet as the codebook file gives it.
TKeySheet SheetOf(const QStringList& lines) {
    // Goes through the same reader as a codebook, so the rows also cover how keys are matched and
    // blanks trimmed. The std::string keeps its length, so a NUL inside a value reaches the reader
    // and does not cut the text short.
    const auto text = ("[S]\n" + lines.join(QLatin1Char('\n')) + "\n").toStdString();
    return ReadKeySheet(TIniText(text), "S");
}

// Model, reflector, rotors, rings, positions, cables and, on the M4, the
// Greek wheel with its ring and position.
QString Describe(const TMachineSettings& machine) {
    const auto list = [](const TTriple& triple) {
        return QString::fromStdString(WithoutFinalComma(ComposeList(triple)));
    };
    // A string_view need not end in a zero, so its length is passed on.
    const auto text = [](std::string_view name) {
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    // The notches are not among the parts. Tests that care about them compare
    // ComposeList(machine.Notches()) as well.
    QStringList parts{text(ModelInfo(machine.Model()).Name),
                      text(ReflectorKinds[static_cast<std::size_t>(machine.Reflector())].Name),
                      list(machine.Rotors()),
                      list(machine.Rings()),
                      list(machine.Positions()),
                      Pairs(machine)};
    if (machine.Model() == TMachineModel::M4)
        parts << QStringLiteral("%1 %2 %3")
                     .arg(machine.Greek() == 0 ? "Beta" : "Gamma")
                     .arg(machine.GreekRing())
                     .arg(machine.GreekPosition());
    return parts.join(QLatin1Char('|'));
}

// A machine unlike every sheet of the tests: an M4 with Gamma, thin C, its
// own rotors and settings, a cable and a pending socket.
TMachineSettings Elsewhere() {
    // Starting from such a machine shows what a sheet leaves behind: a value it fails to set
    // remains visible in Describe. Rotors count from 0 here and rings and positions from 1, so the
    // places get rotors 8, 7 and 6, rings 5, 6 and 7 and positions 20, 21 and 22.
    TMachineSettings machine;
    machine.SetModel(TMachineModel::M4);
    machine.SetReflector(4);
    machine.ChooseRotor(PlaceGreek, 1);
    machine.SetRing(PlaceGreek, 3);
    machine.SetPosition(PlaceGreek, 4);
    for (int place = 0; place < PlaceCount; ++place) {
        machine.ChooseRotor(place, 7 - place);
        machine.SetRing(place, 5 + place);
        machine.SetNotch(place, 9);
        machine.SetPosition(place, 20 + place);
    }
    // The first two clicks join sockets 3 and 4; the third has no partner, so socket 7 stays
    // pending. PendingSocket counts from 0 and gives 6 for it.
    for (int s : {3, 4, 7})
        machine.ClickSocket(s - 1);
    return machine;
}

} // namespace

class TKeySheetTest : public QObject {
    Q_OBJECT

  private slots:
    void nextListNumber_data();
    void nextListNumber();
    void listNumberLeavesTheRest_data();
    void listNumberLeavesTheRest();
    void composeList();
    void displayForms_data();
    void displayForms();
    void rotorNumbersFromDisplay_data();
    void rotorNumbersFromDisplay();
    void asClicked();
    void storeAndReadBack();
    void sheetSectionName_data();
    void sheetSectionName();
    void sheetNamesSortWithoutCase();
    void composeKeySheet();
    void applySettingLists_data();
    void applySettingLists();
    void applyPlugList_data();
    void applyPlugList();
    void leniencyStopsAtFirstBadValue();
    void leniencyLetsProgramFaultsThrough();
    void longListsReadInLinearTime();
    void historicRotorNumerals_data();
    void historicRotorNumerals();
    void historicSheetApplies_data();
    void historicSheetApplies();
    void historicSheetRefused_data();
    void historicSheetRefused();
    void composedSheetReadsBack_data();
    void composedSheetReadsBack();
    void ownSheetDropsHistoricKeys_data();
    void ownSheetDropsHistoricKeys();
    void ownMachineByName();
};

void TKeySheetTest::nextListNumber_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("values"); // four takes with default -1
    QTest::addColumn<QString>("found");
    QTest::newRow("stored form") << "1,2,3," << QList{1, 2, 3, -1} << "yyyn";
    QTest::newRow("no final comma") << "3,2,4" << QList{3, 2, 4, -1} << "yyyn";
    QTest::newRow("short") << "3,2," << QList{3, 2, -1, -1} << "yynn";
    QTest::newRow("blanks after commas") << " 1, 2,\t3 " << QList{1, 2, 3, -1} << "yyyn";
    // A blank in front of a number is skipped, but one between a number and its comma makes the
    // number unreadable. A historical sheet is read by another rule and accepts it.
    QTest::newRow("blank before a comma") << "1 ,2" << QList{-1, -1, -1, -1} << "nnnn";
    // The bad item is not passed over: later takes meet it again, so the 6 behind it is never
    // reached and they give the default.
    QTest::newRow("bad number sticks") << "5,x,6" << QList{5, -1, -1, -1} << "ynnn";
    QTest::newRow("empty item") << "1,,2" << QList{1, -1, -1, -1} << "ynnn";
    QTest::newRow("empty") << "" << QList{-1, -1, -1, -1} << "nnnn";
    // A dollar sign marks a hexadecimal number, $1A being 26, and a minus sign is accepted. The
    // range is the caller's business, as -2 is returned here as found.
    QTest::newRow("platform integer reading") << "$1A,-2" << QList{26, -2, -1, -1} << "yynn";
}

void TKeySheetTest::nextListNumber() {
    QFETCH(QString, list);
    QFETCH(QList<int>, values);
    QFETCH(QString, found);
    const auto text = list.toStdString();
    // The view points into this string, so it needs a variable that lives as long as the takes go
    // on.
    std::string_view rest = text;
    QList<int> got;
    QString gotFound;
    for (int i = 0; i < 4; ++i) {
        // 99 is neither the default nor in a row, so a take that fails without writing the default
        // shows up in the values.
        std::int32_t v = 99;
        gotFound += NextListNumber(rest, v, -1) ? 'y' : 'n';
        got << v;
    }
    QCOMPARE(got, values);
    QCOMPARE(gotFound, found);
}

void TKeySheetTest::listNumberLeavesTheRest_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("rest");
    // A take removes the number with its comma, and the blanks at both ends of the list go as
    // well: " 12,3,4, " leaves "3,4,".
    QTest::newRow("first of three") << " 12,3,4, " << 12 << true << "3,4,";
    QTest::newRow("last without comma") << "7" << 7 << true << "";
    // A refused take also trims the blanks, but the item itself stays at the front for the next
    // take to meet.
    QTest::newRow("bad number stays") << "\tx,3 " << -1 << false << "x,3";
    QTest::newRow("empty") << "  " << -1 << false << "";
}

void TKeySheetTest::listNumberLeavesTheRest() {
    QFETCH(QString, list);
    QFETCH(int, value);
    QFETCH(bool, found);
    QFETCH(QString, rest);
    const std::string text = list.toStdString();
    std::string_view left = text;
    std::int32_t got = 0;
    QCOMPARE(NextListNumber(left, got, -1), found);
    QCOMPARE(got, value);
    QCOMPARE(QString::fromStdString(std::string(left)), rest);
}

void TKeySheetTest::composeList() {
    const std::int32_t numbers[] = {1, 2, 4};
    QCOMPARE(ComposeList(numbers), std::string("1,2,4,"));
    QCOMPARE(ComposeList({}), std::string());
}

void TKeySheetTest::displayForms_data() {
    QTest::addColumn<QString>("rotator");
    QTest::addColumn<QString>("rotatorShown");
    QTest::addColumn<QString>("plugboard");
    QTest::addColumn<QString>("plugsShown");
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    QTest::newRow("start settings") << "1,2,3,"
                                    << "I,II,III" << q(NoCables) << "";
    QTest::newRow("two cables") << "1,2,4,"
                                << "I,II,IV" << q(TwoCables) << "1-2,5-26";
    // A pair is shown from the first entry that names a partner, without waiting for the other
    // end: entry 1 is 1 and free, entry 2 is 3, which gives 2-3 although the list stops before
    // entry 3.
    QTest::newRow("no final comma") << "1,2,3"
                                    << "I,II,III"
                                    << "1,3"
                                    << "2-3";
    // Reading stops at the x, so 4 and 3 behind it count for nothing. Entries 1 and 2 name each
    // other and are shown as one pair, not two.
    QTest::newRow("not a number") << "5,4,3,"
                                  << "V,IV,III"
                                  << "2,1,x,4,3,"
                                  << "1-2";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

void TKeySheetTest::displayForms() {
    QFETCH(QString, rotator);
    QFETCH(QString, rotatorShown);
    QFETCH(QString, plugboard);
    QFETCH(QString, plugsShown);
    QCOMPARE(QString::fromStdString(RotorDisplayForm(rotator.toStdString())), rotatorShown);
    QCOMPARE(QString::fromStdString(PlugPairsDisplay(plugboard.toStdString())), plugsShown);
}

// The numbers come back without the final comma of the stored form, so this is not an exact
// inverse of RotorDisplayForm.
void TKeySheetTest::rotorNumbersFromDisplay_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("I,II,IV") << "I,II,IV"
                             << "1,2,4";
    QTest::newRow("V,III,II") << "V,III,II"
                              << "5,3,2";
    QTest::newRow("lower case") << "iv,v,i"
                                << "4,5,1";
}

void TKeySheetTest::rotorNumbersFromDisplay() {
    QFETCH(QString, shown);
    QFETCH(QString, numbers);
    QCOMPARE(QString::fromStdString(RotorNumbersFromDisplay(shown.toStdString())), numbers);
}

void TKeySheetTest::asClicked() {
    // A list reads the same with or without the comma after its last number.
    const auto clicked = AsClicked({"1,2,3", "3,2,24", "1,1,1,", "", TwoCables});
    // The four setting lists lose a final comma if they have one, and an empty list stays empty.
    // The plug list is handed on with its comma.
    QCOMPARE(clicked.Rotator, std::string("1,2,3"));
    QCOMPARE(clicked.NumberRing, std::string("3,2,24"));
    QCOMPARE(clicked.Notch, std::string("1,1,1"));
    QCOMPARE(clicked.Position, std::string());
    QCOMPARE(clicked.Plugboard, TwoCables);
}

void TKeySheetTest::storeAndReadBack() {
    QTemporaryDir dir;
    // The folder is declared before the file object and so is destroyed after it, when the file is
    // no longer in use.
    TIniFile file(dir.path().toStdString() + "/EnigmaKeys.txt");
    const auto first =
        WriteKeySheet(file, " ABC\t", {"1,2,3,", "1,1,1,", "1,1,1,", "1,1,1,", NoCables});
    QCOMPARE(first.Name, std::string("ABC"));
    QVERIFY(!first.Replaced);
    QFile raw(dir.path() + "/EnigmaKeys.txt");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Compares the bytes, so the order of the keys, the line ends and the final commas are all
    // fixed. A sheet of Divodo's own machine has no Machine key.
    QCOMPARE(raw.readAll(), QByteArray("[ABC]\r\nRotator=1,2,3,\r\nNumber ring=1,1,1,\r\n"
                                       "Notch=1,1,1,\r\nPosition=1,1,1,\r\nPlugboard=") +
                                QByteArray::fromStdString(NoCables) + "\r\n");
    // The sheet of the same name in another case takes the values and keeps its name.
    const auto second =
        WriteKeySheet(file, "abc", {"3,1,2,", "2,2,2,", "1,1,1,", "5,5,5,", TwoCables});
    QCOMPARE(second.Name, std::string("ABC"));
    QVERIFY(second.Replaced);
    QCOMPARE(file.ReadSections(), std::vector<std::string>{"ABC"});
    const auto sheet = ReadKeySheet(file, "Abc");
    QCOMPARE(sheet.Rotator, std::string("3,1,2,"));
    QCOMPARE(sheet.Plugboard, TwoCables);
    // A sheet that is not there reads as empty values and raises no error.
    QCOMPARE(ReadKeySheet(file, "missing").Rotator, std::string());
}

void TKeySheetTest::sheetSectionName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("section");
    QTest::newRow("plain") << " Monday 12 "
                           << "Monday 12";
    // The closing bracket, the carriage return and the line feed each become an underscore, so the
    // name stays on one line and cannot begin a key of its own. The equals sign is kept, as it
    // does no harm inside a section header.
    QTest::newRow("header and key smuggled in") << "x]\r\nRotator=5,5,5,"
                                                << "x___Rotator=5,5,5,";
    QTest::newRow("leading bracket") << "[a]b"
                                     << "_a_b";
    // A semicolon is replaced at the front, where it would begin a comment, and kept further in.
    QTest::newRow("leading semicolon") << ";a;b"
                                       << "_a;b";
    QTest::newRow("tab inside") << "a\tb"
                                << "a_b";
    QTest::newRow("blanks of any script trimmed") << "\u3000Schlüssel\u00A0"
                                                  << "Schlüssel";
    QTest::newRow("umlauts kept") << "Schlüssel"
                                  << "Schlüssel";
}

void TKeySheetTest::sheetSectionName() {
    QFETCH(QString, name);
    QFETCH(QString, section);
    QCOMPARE(QString::fromStdString(SheetSectionName(name.toStdString())), section);
}

void TKeySheetTest::sheetNamesSortWithoutCase() {
    // By bytes, "Ωb" (CE A9) would come before "ωa" (CF 89) and "B" before "a".
    std::vector<std::string> names{"Ωb", "b", "ωa", "B", "a"};
    SortSheetNames(names);
    // "B" comes before "b" although it was given after it, so names that differ in case alone are
    // ordered by their bytes and do not just keep the order they came in.
    QCOMPARE(names, (std::vector<std::string>{"a", "B", "b", "ωa", "Ωb"}));
}

void TKeySheetTest::composeKeySheet() {
    TMachineSettings machine;
    auto sheet = ComposeKeySheet(machine);
    QCOMPARE(sheet.Rotator, std::string("1,2,3,"));
    QCOMPARE(sheet.NumberRing + sheet.Notch + sheet.Position, std::string("1,1,1,1,1,1,1,1,1,"));
    QCOMPARE(sheet.Plugboard, NoCables);
    // Clicks 1 and 2 make the first cable, 26 and 5 the second, whichever end is clicked first.
    for (int s : {1, 2, 26, 5, 9})
        machine.ClickSocket(s - 1); // 9 stays pending and counts as free
    QCOMPARE(ComposeKeySheet(machine).Plugboard, TwoCables);
}

void TKeySheetTest::applySettingLists_data() {
    QTest::addColumn<QString>("rotors");
    QTest::addColumn<QString>("rings");
    QTest::addColumn<QList<int>>("expectedRotors");
    QTest::addColumn<QList<int>>("expectedRings");
    QTest::newRow("sheet order") << "3,1,2,"
                                 << "5,6,7," << QList{3, 1, 2} << QList{5, 6, 7};
    // Choosing a rotor that sits in another place swaps the two. The missing third number counts
    // as 1: rotors 1,2,3 get rotor 1 in the third place, and rotor 3 moves to the first, which
    // gives 3,2,1.
    QTest::newRow("missing third number") << "1,2"
                                          << "3,2," << QList{3, 2, 1} << QList{3, 2, 1};
    // The second 2 takes the rotor from the middle place, and the 3 it replaces goes there: 1,3,2.
    // No rotor can be in two places.
    QTest::newRow("repeated rotor") << "1,2,2"
                                    << "" << QList{1, 3, 2} << QList{1, 1, 1};
    // Out-of-range numbers give the default, as numbers that do not read.
    QTest::newRow("out of range") << "6,0,3"
                                  << "27,5,0" << QList{2, 1, 3} << QList{1, 5, 1};
    // The x stops the list, so each place asks for the default rotor 1 in turn. From 1,2,3 the
    // middle place makes it 2,1,3 and the last one 2,3,1. The blank before the comma stops the
    // ring list in the same way.
    QTest::newRow("malformed") << "x,3"
                               << "2 ,3" << QList{2, 3, 1} << QList{1, 1, 1};
}

void TKeySheetTest::applySettingLists() {
    QFETCH(QString, rotors);
    QFETCH(QString, rings);
    QFETCH(QList<int>, expectedRotors);
    QFETCH(QList<int>, expectedRings);
    // The presets of 9 differ from the default 1, so the test sees that a number that is missing
    // or refused is set to its default and not left as it was.
    TMachineSettings machine;
    for (int place = 0; place < PlaceCount; ++place) {
        machine.SetRing(place, 9);
        machine.SetNotch(place, 9);
        machine.SetPosition(place, 9);
    }
    ApplySheetLists(
        {rotors.toStdString(), rings.toStdString(), rings.toStdString(), rings.toStdString(), ""},
        machine);
    QCOMPARE(AsList(machine.Rotors()), expectedRotors);
    QCOMPARE(AsList(machine.Rings()), expectedRings);
    QCOMPARE(AsList(machine.Notches()), expectedRings);
    QCOMPARE(AsList(machine.Positions()), expectedRings);
}

void TKeySheetTest::applyPlugList_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("expected");
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    QTest::newRow("two cables") << q(TwoCables) << "1-2,5-26";
    QTest::newRow("no final comma") << q(TwoCables.substr(0, TwoCables.size() - 1)) << "1-2,5-26";
    QTest::newRow("pairs 1-2 and 3-5") << "2,1,5,4,3"
                                       << "1-2,3-5";
    QTest::newRow("last number without comma") << "1,3"
                                               << "2-3";
    QTest::newRow("stops at a word") << "2,1,x,26"
                                     << "1-2";
    QTest::newRow("empty") << ""
                           << "";
    // Entry 1 joins 1 and 3. Entry 2 asks for 3 as well, which already has its cable, so socket 2
    // is left pending: "/p2" in the expected text.
    QTest::newRow("same partner twice") << "3,3,1"
                                        << "1-3/p2";
}

void TKeySheetTest::applyPlugList() {
    QFETCH(QString, list);
    QFETCH(QString, expected);
    TMachineSettings machine;
    // Also with the empty list both must be gone afterwards: a plug list replaces the cables and
    // does not add to them.
    for (int s : {10, 20, 11})
        machine.ClickSocket(s - 1); // an old cable and a pending end, both to go
    ApplyPlugList(list.toStdString(), machine);
    QCOMPARE(Pairs(machine), expected);
}

// The plug entry above 26 stops the sheet before its pair is begun, and the
// caller learns which value it was; the notches before it stay applied.
void TKeySheetTest::leniencyStopsAtFirstBadValue() {
    TMachineSettings machine;
    TKeySheet sheet;
    sheet.Notch = "3,4,5";
    sheet.Plugboard = "2,1,27,4";
    // ApplyLeniently catches the error of a bad value and returns it; an empty result means that
    // nothing was refused. An empty sheet is no error, as the last check shows, since its lists
    // fall back to their defaults.
    const auto failed = ApplyLeniently([&] { ApplySheetLists(sheet, machine); });
    QVERIFY(failed);
    QCOMPARE(failed->Key, std::string("Plugboard"));
    QCOMPARE(QString(failed->what()), QString("socket 3 is joined to 27, which is no socket"));
    QCOMPARE(Pairs(machine), QString("1-2"));
    QVERIFY(!machine.PendingSocket());
    QCOMPARE(ComposeList(machine.Notches()), std::string("3,4,5,"));
    QVERIFY(!ApplyLeniently([&] { ApplySheetLists(TKeySheet{}, machine); }));
}

void TKeySheetTest::leniencyLetsProgramFaultsThrough() {
    // Other exceptions must pass through, or a fault in the program would look like a badly
    // written sheet.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             ApplyLeniently([] { throw std::logic_error("fault"); }));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             ApplyLeniently([] { throw std::out_of_range("fault"); }));
}

void TKeySheetTest::longListsReadInLinearTime() {
    // A reader that copies the rest of the list at every take needs many
    // seconds for a list of 1 MiB.
    std::string list = TwoCables;
    // Entries past the 26th are well-formed numbers, so NextListNumber takes them all, while the
    // plug readers have to ignore them: the cables stay 1-2 and 5-26.
    while (list.size() < (std::size_t{1} << 20))
        list += "1,";
    list += "x";
    QElapsedTimer timer;
    timer.start();
    TMachineSettings machine;
    ApplyPlugList(list, machine);
    const auto shown = PlugPairsDisplay(list);
    std::string_view rest = list;
    std::int32_t value = 0;
    std::size_t taken = 0;
    while (NextListNumber(rest, value, -1))
        ++taken;
    const auto elapsed = timer.elapsed();
    QCOMPARE(Pairs(machine), QString("1-2,5-26"));
    QCOMPARE(QString::fromStdString(shown), QString("1-2,5-26"));
    // After the 26 entries of TwoCables each "1," takes two bytes, and the 1 taken off is the x at
    // the end. That makes 524,280 numbers.
    QCOMPARE(taken, 26 + (list.size() - TwoCables.size() - 1) / 2);
    QCOMPARE(rest, std::string_view("x")); // the bad number stays at the front
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed) + " ms"));
}

// "VIII" must not be read as "VII" and more, nor "IV" as "I" and "V".
void TKeySheetTest::historicRotorNumerals_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("VI to VIII") << "8,6,7,"
                                << "VIII,VI,VII";
    QTest::newRow("IV, V and VII") << "4,7,5,"
                                   << "IV,VII,V";
    QTest::newRow("I to III") << "3,1,2,"
                              << "III,I,II";
}

void TKeySheetTest::historicRotorNumerals() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The second argument lets the numerals run to VIII. The result of the way back has no final
    // comma, so the expected text drops its last character.
    QCOMPARE(QString::fromStdString(RotorDisplayForm(stored.toStdString(), true)), shown);
    QCOMPARE(QString::fromStdString(RotorNumbersFromDisplay(shown.toStdString(), true)),
             stored.chopped(1));
}

void TKeySheetTest::historicSheetApplies_data() {
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<QString>("settings");
    // Pairs as the settings show them, by socket number with the lower one first: A and M are 1
    // and 13, W and Z are 23 and 26.
    const QString plugs1930 = "1-13,6-9,14-22,16-19,20-21,23-26";
    const QString plugs1942 = "1-20,2-12,4-6,7-10,8-13,14-23,15-16,17-25,18-26,22-24";
    QTest::newRow("Enigma I, 1930") << Sheet1930 << "Enigma I|A|2,1,3|24,13,22|1,2,12|" + plugs1930;
    QTest::newRow("M4, 1942") << Sheet1942
                              << "M4|B thin|2,4,1|1,1,22|10,14,1|" + plugs1942 + "|Beta 1 22";
    QTest::newRow("no comma after the last number")
        << With(Sheet1930, {"Rotator=2,1,3", "Number ring=24,13,22", "Position=1,2,12",
                            "Plugboard=" + PlugList("AM FI NV PS TU WZ").chopped(1)})
        << "Enigma I|A|2,1,3|24,13,22|1,2,12|" + plugs1930;
    // The blank before a comma, which stops NextListNumber, is accepted in a historical sheet.
    QTest::newRow("blanks around the numbers")
        << With(Sheet1930, {"Rotator= 2, 1 ,3 ,", "Position=1,\t2,12"})
        << "Enigma I|A|2,1,3|24,13,22|1,2,12|" + plugs1930;
    QTest::newRow("the reflector as the windows name it")
        << With(Sheet1942, {"Reflector=UKW C d\u00fcnn"})
        << "M4|C thin|2,4,1|1,1,22|10,14,1|" + plugs1942 + "|Beta 1 22";
    QTest::newRow("the reflector as the command line names it")
        << With(Sheet1942, {"Reflector=c-thin"})
        << "M4|C thin|2,4,1|1,1,22|10,14,1|" + plugs1942 + "|Beta 1 22";
    QTest::newRow("names and keys in any letter case")
        << With(Sheet1942, {"machine= m4 ", "REFLECTOR=c THIN", "greek WHEEL=GAMMA"})
        << "M4|C thin|2,4,1|1,1,22|10,14,1|" + plugs1942 + "|Gamma 1 22";
    QTest::newRow("M3 with VI, VII, VIII")
        << With(Sheet1930,
                {"Machine=m3", "Reflector=c", "Rotator=8,6,7,", "Plugboard=" + PlugList("")})
        << "M3|C|8,6,7|24,13,22|1,2,12|";
    // The turnovers of a historical machine follow from its rotors, so even a Notch that does not
    // read is no fault.
    QTest::newRow("the notch is not read")
        << With(Sheet1930, {"Notch=x"}) << "Enigma I|A|2,1,3|24,13,22|1,2,12|" + plugs1930;
}

void TKeySheetTest::historicSheetApplies() {
    QFETCH(QStringList, sheet);
    QFETCH(QString, settings);
    // The start is an M4 with other settings and a pending socket, so a value the sheet failed to
    // set, or a cable left over, would show in the comparison.
    auto machine = Elsewhere();
    ApplyHistoricSheet(SheetOf(sheet), machine);
    QCOMPARE(Describe(machine), settings);
    QVERIFY(!machine.PendingSocket());
}

// Each key of a historical sheet missing, not reading, or naming what the
// machine did not have: the error names the key, and nothing is applied.
void TKeySheetTest::historicSheetRefused_data() {
    QTest::addColumn<QStringList>("sheet");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("why");
    const auto row = [](const char* name, const QStringList& sheet, const QString& key,
                        const QString& why) { QTest::newRow(name) << sheet << key << why; };
    row("machine missing", With(Sheet1930, {"Machine"}), "Machine",
        "missing: expected Enigma I, M3 or M4");
    row("machine unknown", With(Sheet1930, {"Machine=Enigma II"}), "Machine",
        "expected Enigma I, M3 or M4");
    row("machine by its command-line name", With(Sheet1930, {"Machine=enigma-i"}), "Machine",
        "expected Enigma I, M3 or M4");
    row("reflector missing", With(Sheet1930, {"Reflector"}), "Reflector",
        "missing: expected A, B or C");
    row("reflector unknown", With(Sheet1942, {"Reflector=D"}), "Reflector",
        "expected B d\u00fcnn or C d\u00fcnn");
    row("thin reflector on the M3", With(Sheet1930, {"Machine=M3", "Reflector=B thin"}),
        "Reflector", "the M3 takes B or C");
    row("thick reflector on the M4", With(Sheet1942, {"Reflector=B"}), "Reflector",
        "the M4 takes B d\u00fcnn or C d\u00fcnn");
    row("rotors missing", With(Sheet1930, {"Rotator"}), "Rotator",
        "missing: expected 3 numbers 1-8 separated by commas");
    // 6 is within 1-8 and so reads as a number; it is refused because of the machine. The 9 in the
    // next row already fails as a number, so the message there is another one.
    row("rotor VI on the Enigma I", With(Sheet1930, {"Rotator=2,6,3,"}), "Rotator",
        "the Enigma I had no rotor VI");
    row("rotor 9 on the M3", With(Sheet1930, {"Machine=M3", "Reflector=B", "Rotator=2,9,3,"}),
        "Rotator", "expected 3 numbers 1-8 separated by commas");
    row("a rotor used twice", With(Sheet1942, {"Rotator=2,4,2,"}), "Rotator",
        "rotor II is used twice");
    row("two rotors", With(Sheet1930, {"Rotator=2,1,"}), "Rotator", "expected 3 numbers");
    row("four rotors", With(Sheet1930, {"Rotator=2,1,3,4,"}), "Rotator", "expected 3 numbers");
    row("rotors as numerals", With(Sheet1930, {"Rotator=II,I,III"}), "Rotator",
        "expected 3 numbers");
    row("ring 27", With(Sheet1930, {"Number ring=24,27,22,"}), "Number ring",
        "expected 3 numbers 1-26 separated by commas");
    row("ring 0", With(Sheet1930, {"Number ring=0,13,22,"}), "Number ring", "expected 3 numbers");
    row("rings missing", With(Sheet1930, {"Number ring"}), "Number ring", "missing: expected");
    row("an empty item", With(Sheet1930, {"Number ring=24,,22"}), "Number ring",
        "expected 3 numbers");
    // One comma may follow the last number. A second one makes an empty fourth item.
    row("two commas after the last ring", With(Sheet1930, {"Number ring=24,13,22,,"}),
        "Number ring", "expected 3 numbers");
    row("positions missing", With(Sheet1930, {"Position"}), "Position", "missing: expected");
    row("a hexadecimal position", With(Sheet1930, {"Position=$1,2,12,"}), "Position",
        "expected 3 numbers");
    row("a signed position", With(Sheet1930, {"Position=1,+2,12,"}), "Position",
        "expected 3 numbers");
    row("positions as letters", With(Sheet1930, {"Position=A,B,L"}), "Position",
        "expected 3 numbers");
    row("plugs missing", With(Sheet1930, {"Plugboard"}), "Plugboard",
        "missing: expected 26 numbers 1-26");
    // The list ends in "25,26,", and without its last four characters in "25": 25 entries and no
    // final comma.
    row("25 plug entries", With(Sheet1930, {"Plugboard=" + PlugList("AM").chopped(4)}), "Plugboard",
        "expected 26 numbers 1-26");
    row("socket 27", With(Sheet1930, {"Plugboard=27," + PlugList("").mid(2)}), "Plugboard",
        "expected 26 numbers 1-26");
    // The first "1," is replaced by "13,", while entry 13 still names itself. The lenient reader
    // would make a cable of a one-sided entry, but a historical sheet must name both ends.
    row("a plug list not joined back", With(Sheet1930, {"Plugboard=13," + PlugList("").mid(2)}),
        "Plugboard", "socket 1 is joined to 13, which is not joined back");
    row("Greek wheel missing on the M4", With(Sheet1942, {"Greek wheel"}), "Greek wheel",
        "missing: expected Beta or Gamma");
    row("a rotor as the Greek wheel", With(Sheet1942, {"Greek wheel=II"}), "Greek wheel",
        "expected Beta or Gamma");
    row("Greek ring missing on the M4", With(Sheet1942, {"Greek ring"}), "Greek ring",
        "missing: expected one number 1-26");
    row("two Greek rings", With(Sheet1942, {"Greek ring=1,2,"}), "Greek ring",
        "expected one number 1-26");
    row("Greek position missing on the M4", With(Sheet1942, {"Greek position"}), "Greek position",
        "missing: expected one number 1-26");
    row("Greek position 27", With(Sheet1942, {"Greek position=27,"}), "Greek position",
        "expected one number 1-26");
    // What the sheet's text holds besides its values.
    row("a Greek wheel on the Enigma I", Sheet1930 + QStringList{"Greek wheel=Beta"}, "Greek wheel",
        "the Enigma I had no Greek wheel");
    row("a Greek position on the M3",
        With(Sheet1930, {"Machine=M3", "Reflector=B", "Greek position=3,"}), "Greek position",
        "the M3 had no Greek wheel");
    // Added to the list directly, because With would take the first Rotator line out. The keys
    // differ in letter case and still count as the same one, and the error gives the key in its
    // usual spelling.
    row("a key given twice", Sheet1930 + QStringList{"rotator=3,4,5,"}, "Rotator", "given twice");
    row("a NUL between two numbers", With(Sheet1930, {"Rotator=2,1" + QString(QChar(0)) + ",3"}),
        "Rotator", "holds a control character");
}

void TKeySheetTest::historicSheetRefused() {
    QFETCH(QStringList, sheet);
    QFETCH(QString, key);
    QFETCH(QString, why);
    auto machine = Elsewhere();
    // Taken before the attempt and compared after it, since a refused sheet must leave the machine
    // untouched even when the bad value comes last. The notches are added because Describe leaves
    // them out.
    const auto before = Describe(machine) + QString::fromStdString(ComposeList(machine.Notches()));
    try {
        ApplyHistoricSheet(SheetOf(sheet), machine);
        QFAIL("the sheet was applied");
    } catch (const TKeySheetError& error) {
        QCOMPARE(QString::fromStdString(error.Key), key);
        const auto what = QString::fromStdString(error.what());
        QVERIFY2(what.startsWith(why), qPrintable(what));
    }
    QCOMPARE(Describe(machine) + QString::fromStdString(ComposeList(machine.Notches())), before);
    // Socket 7, counted from 0. The -1 makes the check fail if the pending end was dropped.
    QCOMPARE(machine.PendingSocket().value_or(-1), 6);
}

// The sheet of each model, stored and read back, sets the same machine again.
void TKeySheetTest::composedSheetReadsBack_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QList<int>>("rotors");
    QTest::addColumn<int>("reflector");
    QTest::addColumn<QByteArray>("notch");
    QTest::addColumn<QByteArray>("machineKeys");
    // The five keys of an own sheet hold no reflector, so the row uses number 1, the one a new
    // machine must have for the comparison of the two descriptions to hold.
    QTest::newRow("Divodo's own") << 0 << QList{3, 5, 1} << 1 << QByteArray("9,8,7,")
                                  << QByteArray();
    // A historical sheet's notches are its rotors' turnovers: Q is 17, the
    // first of Z and M 26.
    QTest::newRow("Enigma I") << 1 << QList{2, 1, 3} << 0 << QByteArray("5,17,22,")
                              << QByteArray("Machine=Enigma I\r\nReflector=A\r\n");
    QTest::newRow("M3") << 2 << QList{8, 6, 7} << 2 << QByteArray("26,26,26,")
                        << QByteArray("Machine=M3\r\nReflector=C\r\n");
    // The Greek ring is never set in the test and is stored as 1. The Greek keys follow the
    // reflector, behind the five keys of an own sheet.
    QTest::newRow("M4") << 3 << QList{2, 4, 1} << 4 << QByteArray("5,10,17,")
                        << QByteArray("Machine=M4\r\nReflector=C thin\r\nGreek wheel=Gamma\r\n"
                                      "Greek ring=1,\r\nGreek position=22,\r\n");
}

void TKeySheetTest::composedSheetReadsBack() {
    QFETCH(int, model);
    QFETCH(QList<int>, rotors);
    QFETCH(int, reflector);
    QFETCH(QByteArray, notch);
    QFETCH(QByteArray, machineKeys);
    const QList<int> rings{24, 13, 22};
    const QList<int> positions{1, 2, 12};
    TMachineSettings machine;
    machine.SetModel(static_cast<TMachineModel>(model));
    machine.SetReflector(reflector);
    if (model == 3) {
        machine.ChooseRotor(PlaceGreek, 1);
        machine.SetPosition(PlaceGreek, 22);
    }
    for (int place = 0; place < PlaceCount; ++place) {
        machine.ChooseRotor(place, rotors[place] - 1);
        machine.SetRing(place, rings[place]);
        // Gives notches 9, 8 and 7. They are stored for Divodo's own machine, while the sheet of a
        // historical one must hold the turnovers of its rotors instead.
        machine.SetNotch(place, 9 - place);
        machine.SetPosition(place, positions[place]);
    }
    for (int s : {1, 13, 6, 9})
        machine.ClickSocket(s - 1);
    const auto sheet = ComposeKeySheet(machine);

    QTemporaryDir dir;
    TIniFile file(dir.path().toStdString() + "/EnigmaKeys.txt");
    WriteKeySheet(file, "Day", sheet);
    QFile raw(dir.path() + "/EnigmaKeys.txt");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The machine's keys come after the plug list, so the first five lines look alike for the four
    // models. An empty machineKeys means the file ends there.
    QCOMPARE(
        raw.readAll(),
        "[Day]\r\nRotator=" + QString::fromStdString(ComposeList(machine.Rotors())).toLatin1() +
            "\r\nNumber ring=24,13,22,\r\nNotch=" + notch + "\r\nPosition=1,2,12,\r\nPlugboard=" +
            PlugList("AM FI").toLatin1() + "\r\n" + machineKeys);

    const auto read = ReadKeySheet(file, "day");
    TMachineSettings again;
    // The branch a caller has to take: ApplyHistoricSheet for a sheet that names a historical
    // machine, AsClicked and ApplySheetLists for an own one.
    if (IsHistoricSheet(read))
        ApplyHistoricSheet(read, again);
    else
        ApplySheetLists(AsClicked(read), again);
    QCOMPARE(Describe(again), Describe(machine));
    const auto back = ComposeKeySheet(again);
    // Goes through the ten values by pointers to members. The sheet read from the file and the one
    // composed again from the second machine must both equal the first, so neither storing nor
    // applying loses or rewrites a value. A key added to TKeySheet needs an entry here.
    for (const auto field :
         {&TKeySheet::Rotator, &TKeySheet::NumberRing, &TKeySheet::Notch, &TKeySheet::Position,
          &TKeySheet::Plugboard, &TKeySheet::Machine, &TKeySheet::Reflector, &TKeySheet::GreekWheel,
          &TKeySheet::GreekRing, &TKeySheet::GreekPosition}) {
        QCOMPARE(read.*field, sheet.*field);
        QCOMPARE(back.*field, sheet.*field);
    }
}

// A sheet stored over another of the same name keeps only the keys of its
// own machine: Divodo's own sheet is the five keys, byte for byte.
void TKeySheetTest::ownSheetDropsHistoricKeys_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QByteArray>("file");
    const QByteArray five = "[Day]\r\nRotator=1,2,3,\r\nNumber ring=1,1,1,\r\n"
                            "Notch=1,1,1,\r\nPosition=1,1,1,\r\nPlugboard=" +
                            QByteArray::fromStdString(NoCables) + "\r\n";
    QTest::newRow("own over the M4") << 3 << 0 << five;
    QTest::newRow("own over the Enigma I") << 1 << 0 << five;
    // The Greek keys of the M4 must go, and Machine and Reflector take the values of the M3. Its
    // notches are the turnovers of rotors I, II and III: 17, 5 and 22.
    QTest::newRow("M3 over the M4") << 3 << 2
                                    << QByteArray(five).replace("Notch=1,1,1,", "Notch=17,5,22,") +
                                           "Machine=M3\r\nReflector=B\r\n";
}

void TKeySheetTest::ownSheetDropsHistoricKeys() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    TIniFile codebook(dir.path().toStdString() + "/EnigmaKeys.txt");
    // Both sheets are stored under one name, so the second write replaces the first. A key left
    // from the first machine would make the sheet contradict itself when it is read.
    for (const int model : {first, second}) {
        TMachineSettings machine;
        machine.SetModel(static_cast<TMachineModel>(model));
        WriteKeySheet(codebook, "Day", ComposeKeySheet(machine));
    }
    QFile raw(dir.path() + "/EnigmaKeys.txt");
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll(), file);
}

// The settings file names Divodo's own machine "Divodo"; a sheet that does
// so is a sheet of Divodo's own machine, read as such.
void TKeySheetTest::ownMachineByName() {
    for (const auto* name : {"Divodo", " divodo "}) {
        const auto sheet = SheetOf({QStringLiteral("Machine=") + name, "Rotator=3,1,2",
                                    "Position=1,1,20", "Notch=1,3,12"});
        QVERIFY(!IsHistoricSheet(sheet));
        TMachineSettings machine = Elsewhere();
        ApplySheetLists(AsClicked(sheet), machine);
        // The part before the first bar is empty, because the model info of Divodo's own machine
        // has no name to show. The sheet has no rings, so they become 1, and nothing of the M4
        // remains: reflector B, no Greek wheel, no cable and no pending socket.
        QCOMPARE(Describe(machine), QStringLiteral("|B|3,1,2|1,1,1|1,1,20|"));
        // The notches are taken from the sheet, unlike those of a historical machine.
        QCOMPARE(QString::fromStdString(ComposeList(machine.Notches())), QStringLiteral("1,3,12,"));
    }
}

QTEST_APPLESS_MAIN(TKeySheetTest)
#include "tst_KeySheet.moc"
