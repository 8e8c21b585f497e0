#include "EnigmaKernel.h"
#include "IniFile.h"
#include "WiringFixture.h"

#include <QtTest>

namespace {

TWiringTable BuiltIn(int k) {
    return k < 5 ? TEnigmaKernel::BuiltInRotor[k] : TEnigmaKernel::BuiltInReflector;
}

struct TFixture {
    QTemporaryDir Dir;
    std::string Path() const { return Dir.path().toStdString() + "/ENIGMA.INI"; }

    // Writes "Use" and the six lists of FileTable, with `text` in place of list `changed`.
    void WriteFile(const std::string& use, int changed = -1, const std::string& text = "") {
        TIniFile ini(Path());
        ini.WriteString("SCRAMBLER", "Use", use);
        for (int k = 0; k < 6; ++k)
            ini.WriteString("SCRAMBLER", WiringKeys[k], k == changed ? text : ListOf(FileTable(k)));
    }

    std::string Read(const std::string& key) const {
        return TIniFile(Path()).ReadString("SCRAMBLER", key, "<none>");
    }
};

bool HoldsFileTables(const TEnigmaKernel& kernel) {
    for (int k = 0; k < 6; ++k) {
        if (kernel.BaseRow(k + 1) != FileTable(k))
            return false;
    }
    return true;
}

bool HoldsBuiltInTables(const TEnigmaKernel& kernel) {
    for (int k = 0; k < 6; ++k) {
        if (kernel.BaseRow(k + 1) != BuiltIn(k))
            return false;
    }
    return kernel.WorkingRow(6) == TEnigmaKernel::BuiltInReflector;
}

} // namespace

class TWiringFileTest : public QObject {
    Q_OBJECT

  private slots:
    void noFileGivesBuiltInsAndSaveWritesThem();
    void useSwitch_data();
    void useSwitch();
    void listReading_data();
    void listReading();
    void extraNumbersAreDroppedOnSave();
    void failedLoadSavesUseOnWithBuiltIns();
    void loadedRotorActsAfterItsRingSetting();
    void loadedReflectorActs();
    void takeWiringNumber();
};

void TWiringFileTest::noFileGivesBuiltInsAndSaveWritesThem() {
    TFixture f;
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QVERIFY(!kernel.UseFileWiring);
    QVERIFY(HoldsBuiltInTables(kernel));
    QVERIFY(!QFile::exists(QString::fromStdString(f.Path())));
    for (int i = 1; i <= 26; ++i)
        QCOMPARE(kernel.BaseRow(0)[i - 1], i);

    kernel.SaveWiring();
    QCOMPARE(f.Read("Use"), std::string("0"));
    QCOMPARE(f.Read("Rotator1"), std::string("5,11,13,6,12,7,4,17,22,26,14,20,15,23,25,8,24,21,"
                                             "19,16,1,9,2,18,3,10"));
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.Read(WiringKeys[k]), ListOf(BuiltIn(k)));
}

void TWiringFileTest::useSwitch_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("0x1") << "0x1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("yes") << "yes" << false;
}

void TWiringFileTest::useSwitch() {
    QFETCH(QString, use);
    QFETCH(bool, on);
    TFixture f;
    f.WriteFile(use.toStdString());
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QCOMPARE(kernel.UseFileWiring, on);
    QCOMPARE(HoldsFileTables(kernel), on);
    QCOMPARE(HoldsBuiltInTables(kernel), !on);
}

void TWiringFileTest::listReading_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("loads");
    const auto rotor2 = ListOf(FileTable(1));
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    QTest::newRow("blank after each comma") << 1 << q(ListOf(FileTable(1), ", \t")) << true;
    QTest::newRow("trailing comma") << 1 << q(rotor2 + ",") << true;
    QTest::newRow("blanks around the list") << 1 << q("  " + rotor2 + " ") << true;
    QTest::newRow("blank before a comma") << 1 << q(ListOf(FileTable(1), " ,")) << false;
    QTest::newRow("25 numbers") << 1 << q(rotor2.substr(0, rotor2.rfind(','))) << false;
    QTest::newRow("empty list") << 1 << QString() << false;
    QTest::newRow("word in list") << 1 << q("x," + rotor2.substr(rotor2.find(',') + 1)) << false;
    QTest::newRow("repeated number") << 1 << q("4," + rotor2.substr(rotor2.find(',') + 1)) << false;
    QTest::newRow("number 27") << 1 << q("27," + rotor2.substr(rotor2.find(',') + 1)) << false;
    TWiringTable selfMapped = FileTable(5);
    std::swap(selfMapped[0], selfMapped[1]); // 1 -> 1 and 2 -> 2
    QTest::newRow("reflector maps a letter to itself") << 5 << q(ListOf(selfMapped)) << false;
    QTest::newRow("reflector not paired") << 5 << q(ListOf(FileTable(0))) << false;
}

void TWiringFileTest::listReading() {
    QFETCH(int, list);
    QFETCH(QString, text);
    QFETCH(bool, loads);
    TFixture f;
    f.WriteFile("1", list, text.toStdString());
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QVERIFY(kernel.UseFileWiring);
    QCOMPARE(HoldsFileTables(kernel), loads);
    QCOMPARE(HoldsBuiltInTables(kernel), !loads); // never partly loaded
}

void TWiringFileTest::extraNumbersAreDroppedOnSave() {
    TFixture f;
    const auto rotor2 = ListOf(FileTable(1));
    f.WriteFile("1", 1, rotor2 + ",7");
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QVERIFY(HoldsFileTables(kernel));
    kernel.SaveWiring();
    QCOMPARE(f.Read("Rotator2"), rotor2);
}

void TWiringFileTest::failedLoadSavesUseOnWithBuiltIns() {
    TFixture f;
    f.WriteFile("1", 3, "1,2,3");
    {
        TEnigmaKernel kernel(f.Dir.path().toStdString());
        kernel.SaveWiring();
    }
    QCOMPARE(f.Read("Use"), std::string("1"));
    QCOMPARE(f.Read("Rotator4"), ListOf(BuiltIn(3)));
    QCOMPARE(f.Read("Rotator1"), ListOf(BuiltIn(0)));
    TEnigmaKernel next(f.Dir.path().toStdString());
    QVERIFY(next.UseFileWiring);
    QVERIFY(HoldsBuiltInTables(next));
}

void TWiringFileTest::loadedRotorActsAfterItsRingSetting() {
    TFixture f;
    f.WriteFile("1");
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QCOMPARE(kernel.WorkingRow(2), BuiltIn(1)); // construction applies no ring setting
    kernel.SetZahlenRingMiddle(1);              // rotor 2 stands in the middle place
    QCOMPARE(kernel.WorkingRow(2), FileTable(1));
    QCOMPARE(kernel.WorkingRow(4), BuiltIn(3)); // rotor 4 stands in no place

    kernel.SetZahlenRingMiddle(9);
    kernel.SaveWiring();
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.Read(WiringKeys[k]), ListOf(FileTable(k)));
}

void TWiringFileTest::loadedReflectorActs() {
    TFixture f;
    f.WriteFile("1");
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QCOMPARE(kernel.WorkingRow(6), FileTable(5));
    QCOMPARE(kernel.Reflect(3), 4);
}

void TWiringFileTest::takeWiringNumber() {
    std::string list = " 3,\t4 ,";
    std::int32_t value = 0;
    QVERIFY(TEnigmaKernel::TakeWiringNumber(list, value));
    QCOMPARE(value, 3);
    QVERIFY(!TEnigmaKernel::TakeWiringNumber(list, value));
    std::string last = "26";
    QVERIFY(TEnigmaKernel::TakeWiringNumber(last, value));
    QCOMPARE(value, 26);
    QVERIFY(!TEnigmaKernel::TakeWiringNumber(last, value));
}

QTEST_APPLESS_MAIN(TWiringFileTest)
#include "tst_WiringFile.moc"
