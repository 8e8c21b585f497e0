#include "IniFile.h"
#include "KeySheet.h"
#include "MachineSettings.h"
#include "SettingsCases.h"

#include <QtTest>

namespace {

const std::string NoCables =
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,";
const std::string TwoCables =
    "2,1,3,4,26,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,5,";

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
    void plugEntryAbove26Throws();
    void longListsReadInLinearTime();
};

void TKeySheetTest::nextListNumber_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("values"); // four takes with default -1
    QTest::addColumn<QString>("found");
    QTest::newRow("stored form") << "1,2,3," << QList{1, 2, 3, -1} << "yyyn";
    QTest::newRow("no final comma") << "3,2,4" << QList{3, 2, 4, -1} << "yyyn";
    QTest::newRow("short") << "3,2," << QList{3, 2, -1, -1} << "yynn";
    QTest::newRow("blanks after commas") << " 1, 2,\t3 " << QList{1, 2, 3, -1} << "yyyn";
    QTest::newRow("blank before a comma") << "1 ,2" << QList{-1, -1, -1, -1} << "nnnn";
    QTest::newRow("bad number sticks") << "5,x,6" << QList{5, -1, -1, -1} << "ynnn";
    QTest::newRow("empty item") << "1,,2" << QList{1, -1, -1, -1} << "ynnn";
    QTest::newRow("empty") << "" << QList{-1, -1, -1, -1} << "nnnn";
    QTest::newRow("platform integer reading") << "$1A,-2" << QList{26, -2, -1, -1} << "yynn";
}

void TKeySheetTest::nextListNumber() {
    QFETCH(QString, list);
    QFETCH(QList<int>, values);
    QFETCH(QString, found);
    const auto text = list.toStdString();
    std::string_view rest = text;
    QList<int> got;
    QString gotFound;
    for (int i = 0; i < 4; ++i) {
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
    QTest::newRow("first of three") << " 12,3,4, " << 12 << true << "3,4,";
    QTest::newRow("last without comma") << "7" << 7 << true << "";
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
    QTest::newRow("no final comma") << "1,2,3"
                                    << "I,II,II"
                                    << "1,3"
                                    << "";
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
    const auto clicked = AsClicked({"1,2,3", "3,2,4", "1,1,1,", "", TwoCables});
    QCOMPARE(clicked.Rotator, std::string("1,2,2"));
    QCOMPARE(clicked.NumberRing, std::string("3,2,"));
    QCOMPARE(clicked.Notch, std::string("1,1,1"));
    QCOMPARE(clicked.Position, std::string());
    QCOMPARE(clicked.Plugboard, TwoCables);
}

void TKeySheetTest::storeAndReadBack() {
    QTemporaryDir dir;
    TIniFile file(dir.path().toStdString() + "/EnigmaKeys.txt");
    const auto first =
        WriteKeySheet(file, " ABC\t", {"1,2,3,", "1,1,1,", "1,1,1,", "1,1,1,", NoCables});
    QCOMPARE(first.Name, std::string("ABC"));
    QVERIFY(!first.Replaced);
    QFile raw(dir.path() + "/EnigmaKeys.txt");
    QVERIFY(raw.open(QIODevice::ReadOnly));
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
    QCOMPARE(ReadKeySheet(file, "missing").Rotator, std::string());
}

void TKeySheetTest::sheetSectionName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("section");
    QTest::newRow("plain") << " Monday 12 "
                           << "Monday 12";
    QTest::newRow("header and key smuggled in") << "x]\r\nRotator=5,5,5,"
                                                << "x___Rotator=5,5,5,";
    QTest::newRow("leading bracket") << "[a]b"
                                     << "_a_b";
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
    QCOMPARE(names, (std::vector<std::string>{"a", "B", "b", "ωa", "Ωb"}));
}

void TKeySheetTest::composeKeySheet() {
    TMachineSettings machine;
    auto sheet = ComposeKeySheet(machine);
    QCOMPARE(sheet.Rotator, std::string("1,2,3,"));
    QCOMPARE(sheet.NumberRing + sheet.Notch + sheet.Position, std::string("1,1,1,1,1,1,1,1,1,"));
    QCOMPARE(sheet.Plugboard, NoCables);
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
    QTest::newRow("missing third number") << "1,2"
                                          << "3,2," << QList{3, 2, 1} << QList{3, 2, 1};
    QTest::newRow("repeated rotor") << "1,2,2"
                                    << "" << QList{1, 3, 2} << QList{1, 1, 1};
    // Out-of-range numbers give the default, as numbers that do not read.
    QTest::newRow("out of range") << "6,0,3"
                                  << "27,5,0" << QList{2, 1, 3} << QList{1, 5, 1};
    QTest::newRow("malformed") << "x,3"
                               << "2 ,3" << QList{2, 3, 1} << QList{1, 1, 1};
}

void TKeySheetTest::applySettingLists() {
    QFETCH(QString, rotors);
    QFETCH(QString, rings);
    QFETCH(QList<int>, expectedRotors);
    QFETCH(QList<int>, expectedRings);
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
    QTest::newRow("same partner twice") << "3,3,1"
                                        << "1-3/p2";
}

void TKeySheetTest::applyPlugList() {
    QFETCH(QString, list);
    QFETCH(QString, expected);
    TMachineSettings machine;
    for (int s : {10, 20, 11})
        machine.ClickSocket(s - 1); // an old cable and a pending end, both to go
    ApplyPlugList(list.toStdString(), machine);
    QCOMPARE(Pairs(machine), expected);
}

void TKeySheetTest::plugEntryAbove26Throws() {
    TMachineSettings machine;
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ApplyPlugList("2,1,27,4", machine));
    QCOMPARE(Pairs(machine), QString("1-2/p3"));
}

void TKeySheetTest::longListsReadInLinearTime() {
    // A reader that copies the rest of the list at every take needs many
    // seconds for a list of 1 MiB.
    std::string list = TwoCables;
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
    QCOMPARE(taken, 26 + (list.size() - TwoCables.size() - 1) / 2);
    QCOMPARE(rest, std::string_view("x")); // the bad number stays at the front
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed) + " ms"));
}

QTEST_APPLESS_MAIN(TKeySheetTest)
#include "tst_KeySheet.moc"
