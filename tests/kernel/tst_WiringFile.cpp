#include "EnigmaKernel.h"
#include "IniFile.h"
#include "KernelFixture.h"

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

// Whether the base tables, as the kernel writes them back, are the six tables
// of `table`.
bool Saves(const TEnigmaKernel& kernel, const TFixture& f, TWiringTable (*table)(int)) {
    kernel.SaveWiring();
    for (int k = 0; k < 6; ++k) {
        if (f.Read(WiringKeys[k]) != ListOf(table(k)))
            return false;
    }
    return true;
}

// Rotors I, II, III with their ring settings applied, as the machine pushes them.
QByteArray TypeWithRings(TEnigmaKernel& kernel, const QByteArray& text) {
    kernel.SetZahlenRingSlow(1);
    kernel.SetZahlenRingMiddle(1);
    kernel.SetZahlenRingFast(1);
    return Type(kernel, text);
}

const QByteArray Text = "DASISTEINETEXTVONACHTUNDDREISSIGZEICHEN";

// The base tables are the file's, and they act.
bool HoldsFileTables(TEnigmaKernel& kernel, const TFixture& f) {
    QTemporaryDir none;
    TEnigmaKernel builtIn(none.path().toStdString());
    return Saves(kernel, f, FileTable) &&
           TypeWithRings(kernel, Text) != TypeWithRings(builtIn, Text);
}

// The base tables are the built-in ones, and so is what acts.
bool HoldsBuiltInTables(TEnigmaKernel& kernel, const TFixture& f) {
    QTemporaryDir none;
    TEnigmaKernel builtIn(none.path().toStdString());
    return Saves(kernel, f, BuiltIn) && TypeWithRings(kernel, Text) == TypeWithRings(builtIn, Text);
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
};

void TWiringFileTest::noFileGivesBuiltInsAndSaveWritesThem() {
    TFixture f;
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    QVERIFY(!kernel.UseFileWiring);
    QVERIFY(!QFile::exists(QString::fromStdString(f.Path())));
    QVERIFY(HoldsBuiltInTables(kernel, f));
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
    QVERIFY(on ? HoldsFileTables(kernel, f) : HoldsBuiltInTables(kernel, f));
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
    // Never partly loaded: the file's tables or the built-in ones, all six.
    QVERIFY(loads ? HoldsFileTables(kernel, f) : HoldsBuiltInTables(kernel, f));
}

void TWiringFileTest::extraNumbersAreDroppedOnSave() {
    TFixture f;
    const auto rotor2 = ListOf(FileTable(1));
    f.WriteFile("1", 1, rotor2 + ",7");
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    kernel.SaveWiring();
    QCOMPARE(f.Read("Rotator2"), rotor2);
    QVERIFY(HoldsFileTables(kernel, f));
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
    QVERIFY(HoldsBuiltInTables(next, f));
}

void TWiringFileTest::loadedRotorActsAfterItsRingSetting() {
    // Beside the file's wiring, one with the built-in rotors and the file's
    // reflector: until a ring setting is applied, the two act alike.
    TFixture f, builtInRotors;
    f.WriteFile("1");
    TIniFile ini(builtInRotors.Path());
    ini.WriteString("SCRAMBLER", "Use", "1");
    for (int k = 0; k < 6; ++k)
        ini.WriteString("SCRAMBLER", WiringKeys[k], ListOf(k < 5 ? BuiltIn(k) : FileTable(k)));
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    TEnigmaKernel reference(builtInRotors.Dir.path().toStdString());
    QCOMPARE(Type(kernel, Text), Type(reference, Text));

    kernel.SetZahlenRingMiddle(1); // rotor 2 stands in the middle place
    reference.SetZahlenRingMiddle(1);
    QVERIFY(Type(kernel, Text) != Type(reference, Text));

    kernel.SetZahlenRingMiddle(9);
    kernel.SaveWiring();
    for (int k = 0; k < 6; ++k)
        QCOMPARE(f.Read(WiringKeys[k]), ListOf(FileTable(k)));
}

void TWiringFileTest::loadedReflectorActs() {
    // The file's wiring against the same with the built-in reflector.
    TFixture f, builtInReflector;
    f.WriteFile("1");
    builtInReflector.WriteFile("1", 5, ListOf(BuiltIn(5)));
    TEnigmaKernel kernel(f.Dir.path().toStdString());
    TEnigmaKernel reference(builtInReflector.Dir.path().toStdString());
    const auto cipher = TypeWithRings(kernel, Text);
    QVERIFY(cipher != TypeWithRings(reference, Text));
    TEnigmaKernel again(f.Dir.path().toStdString());
    QCOMPARE(TypeWithRings(again, cipher), Text);
}

QTEST_APPLESS_MAIN(TWiringFileTest)
#include "tst_WiringFile.moc"
