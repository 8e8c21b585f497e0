#include "EnigmaKernel.h"

#include <QtTest>

namespace {

// Rotors I, II, III with every ring setting applied, as the machine pushes them.
struct TFixture {
    QTemporaryDir Dir;
    TEnigmaKernel Kernel{Dir.path().toStdString()};

    TFixture(int ringSlow = 1, int ringMiddle = 1, int ringFast = 1) {
        Kernel.SetZahlenRingSlow(ringSlow);
        Kernel.SetZahlenRingMiddle(ringMiddle);
        Kernel.SetZahlenRingFast(ringFast);
    }

    void SetPositions(int slow, int middle, int fast) {
        Kernel.PositionSlow = slow;
        Kernel.PositionMiddle = middle;
        Kernel.PositionFast = fast;
    }

    QByteArray Type(const QByteArray& text) {
        QByteArray out;
        for (char c : text)
            out += static_cast<char>('A' + Kernel.Encipher(c - 'A' + 1) - 1);
        return out;
    }
};

QByteArray Letters(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('A' + (i * 7 + i / 26) % 26);
    return text;
}

} // namespace

class TEnigmaKernelTest : public QObject {
    Q_OBJECT

  private slots:
    void orderStrings();
    void stepping_data();
    void stepping();
    void notchSlowTakesNoPart();
    void knownText();
    void reciprocalAndNeverItself_data();
    void reciprocalAndNeverItself();
    void ringSettingRotatesTheTable();
    void positionAndRingAdd();
    void movedRotorKeepsItsWorkingTable();
    void setPlugSetsOneDirection();
    void passBackwardWithoutMatch();
    void outOfRange_data();
    void outOfRange();
};

void TEnigmaKernelTest::orderStrings() {
    QCOMPARE(TEnigmaKernel::GetAlphabet(), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(TEnigmaKernel::GetKeyboard(), std::string("QWERTZUIOASDFGHJKPYXCVBNML"));
}

void TEnigmaKernelTest::stepping_data() {
    QTest::addColumn<QList<int>>("start"); // slow, middle, fast
    QTest::addColumn<int>("notchMiddle");
    QTest::addColumn<int>("notchFast");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("1 press") << QList{1, 1, 1} << 1 << 1 << 1 << QList{1, 1, 2};
    QTest::newRow("26 presses") << QList{1, 1, 1} << 1 << 1 << 26 << QList{1, 2, 1};
    QTest::newRow("676 presses") << QList{1, 1, 1} << 1 << 1 << 676 << QList{2, 1, 1};
    QTest::newRow("middle and slow in one press")
        << QList{1, 1, 25} << 2 << 26 << 1 << QList{2, 2, 26};
    QTest::newRow("no second middle step") << QList{1, 1, 25} << 2 << 26 << 2 << QList{2, 2, 1};
    QTest::newRow("notch outside 1..26 never matches")
        << QList{1, 1, 1} << 1 << 27 << 52 << QList{1, 1, 1};
}

void TEnigmaKernelTest::stepping() {
    QFETCH(QList<int>, start);
    QFETCH(int, notchMiddle);
    QFETCH(int, notchFast);
    QFETCH(int, presses);
    QFETCH(QList<int>, expected);
    TFixture f;
    f.SetPositions(start[0], start[1], start[2]);
    f.Kernel.NotchMiddle = notchMiddle;
    f.Kernel.NotchFast = notchFast;
    for (int i = 0; i < presses; ++i)
        f.Kernel.Encipher(1);
    QCOMPARE((QList{f.Kernel.PositionSlow, f.Kernel.PositionMiddle, f.Kernel.PositionFast}),
             expected);
}

void TEnigmaKernelTest::notchSlowTakesNoPart() {
    TFixture a, b;
    b.Kernel.NotchSlow = 14;
    const auto text = Letters(800);
    QCOMPARE(a.Type(text), b.Type(text));
}

void TEnigmaKernelTest::knownText() {
    TFixture f;
    QCOMPARE(f.Type("HELLOWORLD"), QByteArray("VNACADJZRA"));
}

void TEnigmaKernelTest::reciprocalAndNeverItself_data() {
    QTest::addColumn<QList<int>>("rotors");
    QTest::addColumn<QList<int>>("rings");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("plugPairs");
    QTest::newRow("no plugs") << QList{1, 2, 3} << QList{1, 1, 1} << QList{1, 1, 1} << QList<int>{};
    QTest::newRow("plugs, rings, notches crossed")
        << QList{5, 3, 4} << QList{7, 26, 13} << QList{20, 4, 25}
        << QList{1, 2, 5, 26, 11, 3, 9, 14};
}

void TEnigmaKernelTest::reciprocalAndNeverItself() {
    QFETCH(QList<int>, rotors);
    QFETCH(QList<int>, rings);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, plugPairs);
    TFixture f;
    f.Kernel.RotatorSlow = rotors[0];
    f.Kernel.RotatorMiddle = rotors[1];
    f.Kernel.RotatorFast = rotors[2];
    f.Kernel.SetZahlenRingSlow(rings[0]);
    f.Kernel.SetZahlenRingMiddle(rings[1]);
    f.Kernel.SetZahlenRingFast(rings[2]);
    f.Kernel.NotchMiddle = 5;
    f.Kernel.NotchFast = 17;
    for (int i = 0; i + 1 < plugPairs.size(); i += 2) {
        f.Kernel.SetPlug(plugPairs[i], plugPairs[i + 1]);
        f.Kernel.SetPlug(plugPairs[i + 1], plugPairs[i]);
    }
    const auto plain = Letters(2000);
    f.SetPositions(positions[0], positions[1], positions[2]);
    const auto cipher = f.Type(plain);
    for (int i = 0; i < plain.size(); ++i)
        QVERIFY2(plain[i] != cipher[i], qPrintable(QString("letter %1").arg(i)));
    f.SetPositions(positions[0], positions[1], positions[2]);
    QCOMPARE(f.Type(cipher), plain);
}

void TEnigmaKernelTest::ringSettingRotatesTheTable() {
    TFixture f;
    f.Kernel.SetZahlenRingFast(3);
    const auto& base = f.Kernel.BaseRow(3);
    const auto& working = f.Kernel.WorkingRow(3);
    QCOMPARE(working[0], base[2]);
    QCOMPARE(working[24], base[0]);
    QCOMPARE(working[25], base[1]);
}

void TEnigmaKernelTest::positionAndRingAdd() {
    TFixture ring1, ring3;
    for (int r = 1; r <= 5; ++r) {
        ring1.Kernel.RebuildWorkingTable(r, 1);
        ring3.Kernel.RebuildWorkingTable(r, 3);
        for (int x = 1; x <= 26; ++x)
            QCOMPARE(ring1.Kernel.PassForward(r, x, 3), ring3.Kernel.PassForward(r, x, 1));
    }
}

void TEnigmaKernelTest::movedRotorKeepsItsWorkingTable() {
    TFixture f;
    f.Kernel.SetZahlenRingFast(5); // rotor III in the fast place
    const auto ring5 = f.Kernel.WorkingRow(3);
    f.Kernel.RotatorSlow = 3;
    f.Kernel.RotatorFast = 1;
    QCOMPARE(f.Kernel.WorkingRow(3), ring5);
    QCOMPARE(ring5[0], f.Kernel.BaseRow(3)[4]);
}

void TEnigmaKernelTest::setPlugSetsOneDirection() {
    TFixture f;
    f.Kernel.SetPlug(5, 9);
    QCOMPARE(f.Kernel.PlugLookup(5), 9);
    QCOMPARE(f.Kernel.PlugLookup(9), 9);
}

void TEnigmaKernelTest::passBackwardWithoutMatch() {
    TFixture f;
    QCOMPARE(f.Kernel.PassBackward(1, 99, 1), 1);
    QCOMPARE(f.Kernel.PassBackward(1, 99, 5), 23);
}

void TEnigmaKernelTest::outOfRange_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<int>("rotorFast");
    QTest::addColumn<int>("ringFast");
    QTest::addColumn<QByteArray>("index");
    QTest::newRow("letter 0") << 0 << 3 << 1 << QByteArray("0");
    QTest::newRow("letter 27") << 27 << 3 << 1 << QByteArray("27");
    QTest::newRow("rotor row 7") << 1 << 7 << 1 << QByteArray("7");
    QTest::newRow("rotor row -1") << 1 << -1 << 1 << QByteArray("-1");
    QTest::newRow("ring 60") << 1 << 3 << 60 << QByteArray("34");
}

void TEnigmaKernelTest::outOfRange() {
    QFETCH(int, letter);
    QFETCH(int, rotorFast);
    QFETCH(int, ringFast);
    QFETCH(QByteArray, index);
    TFixture f;
    try {
        f.Kernel.RotatorFast = rotorFast;
        f.Kernel.SetZahlenRingFast(ringFast);
        f.Kernel.Encipher(letter);
        QFAIL("no error");
    } catch (const std::out_of_range& e) {
        QVERIFY2(QByteArray(e.what()).contains(" " + index + " "), e.what());
    }
}

QTEST_APPLESS_MAIN(TEnigmaKernelTest)
#include "tst_EnigmaKernel.moc"
