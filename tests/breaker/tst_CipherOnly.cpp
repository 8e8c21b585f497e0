// The attacks without a crib: the ciphertext-only search over the positions
// and rings of a known wheel order, the plugboard alone, the German
// statistics they score with, and the choice of attack from what is known.
#include "Break.h"
#include "BreakerCases.h"
#include "PlugClimb.h"

#include <QtTest>

namespace {

// Fields that are not set here keep the defaults of TSearchControl.
TSearchControl Control(unsigned threads, std::size_t keep = 3) {
    TSearchControl control;
    control.Threads = threads;
    control.Keep = keep;
    return control;
}

// Deciphers with the first candidate. An empty result gives an empty text, so the comparison fails
// with a message instead of reading front() of an empty list.
std::string Broken(const TSearchResult& result, const std::string& cipher) {
    if (result.Best.empty())
        return {};
    return LetterText(Decipher(result.Best.front().Key, LetterCodes(cipher)));
}

// The generator comes by reference, so successive calls go on in one stream. The standard fixes
// the output of std::mt19937, so a seed gives the same letters with any library.
std::string RandomLetters(std::mt19937& random, std::size_t size) {
    std::string text(size, 'A');
    for (auto& c : text)
        c = static_cast<char>('A' + random() % 26);
    return text;
}

// Of the key, just the wheel order goes into the attack; rings, positions and plugs stay behind
// for the search to find. Stats is a plain pointer, so the statistics must outlive the attack.
TCipherOnlyAttack CipherOnlyOn(const std::string& cipher, const THistoricKey& key) {
    TCipherOnlyAttack attack;
    attack.Ciphertext = LetterCodes(cipher);
    attack.Orders = {WheelOrderOf(key)};
    attack.Stats = &TGermanStats::Builtin();
    return attack;
}

} // namespace

class TCipherOnlyTest : public QObject {
    Q_OBJECT

  private slots:
    void germanScoresAboveNoise();
    void cipherOnly_data();
    void cipherOnly();
    void cipherOnlySameOnAnyThreads();
    void plugsOnly_data();
    void plugsOnly();
    void attackChosen_data();
    void attackChosen();
};

// The messages of the tests are no part of the statistics' corpus.
void TCipherOnlyTest::germanScoresAboveNoise() {
    const auto& stats = TGermanStats::Builtin();
    std::mt19937 random(3);
    // Each message is paired with noise of its own length, because the verdict takes the number of
    // letters as well as the score.
    for (const auto& message : GermanMessages()) {
        TCandidate german{stats.TrigramScore(LetterCodes(message)), {}, {}};
        QVERIFY(ReadsAsGerman(german, message.size(), TGermanLevel::Plain));
        // Nearer German's coincidence, as the unigrams give it, than random letters'.
        const double coincidence = IndexOfCoincidence(LetterCodes(message));
        // Two letters drawn evenly from 26 agree with probability 1/26, about 0.0385; the message
        // must lie closer to the statistics' own figure than to that.
        QVERIFY(std::abs(coincidence - stats.Coincidence()) < std::abs(coincidence - 1.0 / 26));
        const auto noise = RandomLetters(random, message.size());
        TCandidate letters{stats.TrigramScore(LetterCodes(noise)), {}, {}};
        QVERIFY(!ReadsAsGerman(letters, noise.size(), TGermanLevel::Crib));
    }
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, TGermanStats("uni 1 2 3"));
}

// The seed picks the key and the message alike. Seeds 1, 2, 3 and 4 read messages 1, 2, 3 and 0,
// and the last row reads message 1 again.
void TCipherOnlyTest::cipherOnly_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("ringsKnown");
    const auto enigmaI = static_cast<int>(TMachineModel::EnigmaI);
    QTest::newRow("Enigma I, no plugs") << enigmaI << 1 << 0 << false;
    QTest::newRow("Enigma I, 3 plugs") << enigmaI << 2 << 3 << false;
    QTest::newRow("M3, 3 plugs") << static_cast<int>(TMachineModel::M3) << 3 << 3 << false;
    QTest::newRow("M4, 2 plugs") << static_cast<int>(TMachineModel::M4) << 4 << 2 << false;
    QTest::newRow("Enigma I, 10 plugs, rings known") << enigmaI << 1 << 10 << true;
}

// Rotors, reflector and Greek wheel known; positions, fast and middle rings
// (unless known) and plugs found from 300 letters.
void TCipherOnlyTest::cipherOnly() {
    QFETCH(int, model);
    QFETCH(int, seed);
    QFETCH(int, pairs);
    QFETCH(bool, ringsKnown);
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto key = RandomKey(random, static_cast<TMachineModel>(model), pairs);
    const auto text = GermanMessages()[static_cast<std::size_t>(seed) % 4].substr(0, 300);
    const auto cipher = Encipher(key, text);
    auto attack = CipherOnlyOn(cipher, key);
    // With the rings given, the ten plugs are the hard part of this row; the other rows leave the
    // rings to the search and have three plugs at most.
    if (ringsKnown) {
        // As divodo break sets it, the greedy plugs ranking the positions.
        attack.Rings = {key.Rings[0], key.Rings[1], key.Rings[2]};
        attack.ScreenPlugs = 3;
        attack.KeepPerUnit = 8;
    }
    const auto result = RunCipherOnlyAttack(attack, Control(2));
    QVERIFY(result.Complete);
    // The texts are compared, not the keys: the slow rotor's ring and position moved together give
    // the same cipher, so a correct break may name another key.
    QCOMPARE(Broken(result, cipher), text);
}

void TCipherOnlyTest::cipherOnlySameOnAnyThreads() {
    std::mt19937 random(5);
    const auto key = RandomKey(random, TMachineModel::EnigmaI, 2);
    const auto cipher = Encipher(key, GermanMessages()[2].substr(0, 200));
    const auto attack = CipherOnlyOn(cipher, key);
    const auto one = RunCipherOnlyAttack(attack, Control(1, 6));
    const auto two = RunCipherOnlyAttack(attack, Control(2, 6));
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    // The loop then compares place by place, so the order of the candidates may not depend on the
    // threads either.
    QCOMPARE(one.Best.size(), two.Best.size());
    for (std::size_t k = 0; k < one.Best.size(); ++k)
        QCOMPARE(one.Best[k].Options, two.Best[k].Options);
}

void TCipherOnlyTest::plugsOnly_data() {
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

// 80 letters and ten plugs, the rest of the key known.
void TCipherOnlyTest::plugsOnly() {
    QFETCH(int, seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
    // Each seed reads a different stretch: seed 4 takes letters 80 to 159 of message 0, seed 6
    // letters 120 to 199 of message 2. A start past the end of a message would make substr throw.
    const auto text = GermanMessages()[static_cast<std::size_t>(seed) % 4].substr(
        static_cast<std::size_t>(seed) * 20, 80);
    const auto cipher = Encipher(key, text);
    TPlugsAttack attack;
    attack.Ciphertext = LetterCodes(cipher);
    attack.Key = key;
    // The key was copied whole, so its plugs must be emptied here; otherwise the attack would be
    // handed the answer.
    attack.Key.Plugs = {};
    attack.Stats = &TGermanStats::Builtin();
    const auto result = RunPlugsAttack(attack, Control(2));
    QCOMPARE(Broken(result, cipher), text);
}

void TCipherOnlyTest::attackChosen_data() {
    // An entry counts as known when it is not empty; the "x" itself is not read.
    QTest::addColumn<QStringList>("known"); // rotors, rings, positions, plugboard, crib
    QTest::addColumn<int>("attack");        // -1: refused
    QTest::newRow("nothing") << QStringList{"", "", "", "", ""}
                             << static_cast<int>(TAttackKind::CipherOnly);
    QTest::newRow("rotors and rings")
        << QStringList{"x", "x", "", "", ""} << static_cast<int>(TAttackKind::CipherOnly);
    QTest::newRow("all but plugs")
        << QStringList{"x", "x", "x", "", ""} << static_cast<int>(TAttackKind::Plugs);
    QTest::newRow("crib") << QStringList{"x", "", "", "", "x"}
                          << static_cast<int>(TAttackKind::Crib);
    QTest::newRow("crib and rings") << QStringList{"", "x", "", "", "x"} << -1;
    QTest::newRow("positions without rings") << QStringList{"x", "", "x", "", ""} << -1;
    QTest::newRow("positions without rotors") << QStringList{"", "x", "x", "", ""} << -1;
}

void TCipherOnlyTest::attackChosen() {
    QFETCH(QStringList, known);
    QFETCH(int, attack);
    TBreakRequest request;
    // The reflector is given in all rows, so it does not decide between them.
    request.Known.Reflector = ReflectorB;
    const std::array<int, 4> some{0, 1, 2, 0};
    if (!known[0].isEmpty())
        request.Known.Rotors = some;
    if (!known[1].isEmpty())
        request.Known.Rings = some;
    if (!known[2].isEmpty())
        request.Known.Positions = some;
    if (!known[4].isEmpty())
        request.Crib = LetterCodes("ABC");
    if (attack < 0) {
        QVERIFY_THROWS_EXCEPTION(TBreakError, AttackFor(request));
        // Without this return the call below would run AttackFor again outside the macro, and its
        // exception would leave the test function.
        return;
    }
    QCOMPARE(static_cast<int>(AttackFor(request)), attack);
}

QTEST_APPLESS_MAIN(TCipherOnlyTest)
#include "tst_CipherOnly.moc"
