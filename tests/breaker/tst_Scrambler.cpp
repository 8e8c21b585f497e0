// The breaker's fast cipher path against the kernel's machine: random keys of
// every model, with plugs, double steps and the M4's Greek wheel.
#include "BreakerCases.h"
#include "Scrambler.h"

#include <QtTest>

class TScramblerTest : public QObject {
    Q_OBJECT

  private slots:
    void matchesMachine_data();
    void matchesMachine();
    void doubleStep();
};

void TScramblerTest::matchesMachine_data() {
    QTest::addColumn<int>("model");
    QTest::newRow("Enigma I") << static_cast<int>(TMachineModel::EnigmaI);
    QTest::newRow("M3") << static_cast<int>(TMachineModel::M3);
    QTest::newRow("M4") << static_cast<int>(TMachineModel::M4);
}

// 700 letters turn the middle rotor 26 times: every key passes its turnover,
// and most reach a double step.
void TScramblerTest::matchesMachine() {
    QFETCH(int, model);
    std::mt19937 random(static_cast<unsigned>(model));
    std::string text(700, 'A');
    for (int round = 0; round < 60; ++round) {
        for (auto& c : text)
            c = static_cast<char>('A' + random() % 26);
        const auto key = RandomKey(random, static_cast<TMachineModel>(model), round % 14);
        const auto expected = Encipher(key, text);
        const auto codes = LetterCodes(text);
        QCOMPARE(LetterText(Decipher(key, codes)), expected);
        TPerm plugs{};
        std::copy(key.Plugs.begin(), key.Plugs.end(), plugs.begin());
        const TScramblerTable table(WheelOrderOf(key));
        const auto scramblers = ScramblerSequence(table, OffsetSequence(key, codes.size()));
        QCOMPARE(LetterText(Decipher(scramblers, plugs, codes)), expected);
    }
}

// Rotors I, II, III at ADU step to ADV, AEW, BFX.
void TScramblerTest::doubleStep() {
    const auto key = ReadHistoricKey({"enigma-i", "I,II,III", "B", "", "ADU", ""});
    const auto offsets = OffsetSequence(key, 3);
    QCOMPARE(offsets[0], (TOffsets{0, 3, 21}));
    QCOMPARE(offsets[1], (TOffsets{0, 4, 22}));
    QCOMPARE(offsets[2], (TOffsets{1, 5, 23}));
}

QTEST_APPLESS_MAIN(TScramblerTest)
#include "tst_Scrambler.moc"
