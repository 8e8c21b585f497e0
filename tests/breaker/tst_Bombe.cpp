// The crib attack: menus, the published messages of 1930 and 1942 found
// from cribs of their own plaintexts, generated messages whose middle rotor
// steps inside the crib, and a search that gives one result on any number of
// threads and stops at once when cancelled.
#include "Bombe.h"
#include "Break.h"
#include "BreakerCases.h"

#include <QtTest>

namespace {

const char* const Cipher1930 = "GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXF"
                               "JWCFHUHMUNZEFRDISIKBGPMYVXUZ";
const char* const Plain1930 = "FEINDLIQEINFANTERIEKOLONNEBEOBAQTETXANFANGSUEDAUSGANGBAERWALDEX"
                              "ENDEDREIKMOSTWAERTSNEUSTADT";
const char* const Cipher1942 =
    "NCZWVUSXPNYMINHZXMQXSFWXWLKJAHSHNMCOCCAKUQPMKCSMHKSEINJUSBLKIOSXCKUBHMLLXCSJUSRRDVKOHU"
    "LXWCCBGVLIYXEOAHXRHKKFVDREWEZLXOBAFGYUJQUKGRTVUKAMEURBVEKSUHHVOYHABCJWMAKLFKLMYFVNRIZR"
    "VVRTKOFDANJMOLBGFFLEOPRGTFLVRHOWOPBEKVWMUQFMPWPARMFHAGKXIIBG";
const char* const Plain1942 =
    "VONVONJLOOKSJHFFTTTEINSEINSDREIZWOYYQNNSNEUNINHALTXXBEIANGRIFFUNTERWASSERGEDRUECKTYW"
    "ABOSXLETZTERGEGNERSTANDNULACHTDREINULUHRMARQUANTONJOTANEUNACHTSEYHSDREIYZWOZWONULGRADY"
    "ACHTSMYSTOSSENACHXEKNSVIERMBFAELLTYNNNNNNOOOVIERYSICHTEINSNULL";

TCribAttack AttackOn(const std::string& cipher, const std::string& crib, int at,
                     std::vector<TWheelOrder> orders) {
    TCribAttack attack;
    attack.Ciphertext = LetterCodes(cipher);
    attack.Crib = LetterCodes(crib);
    attack.Offsets = {at};
    attack.Orders = std::move(orders);
    attack.Stats = &TGermanStats::Builtin();
    return attack;
}

std::string Broken(const TSearchResult& result, const std::string& cipher) {
    if (result.Best.empty())
        return {};
    return LetterText(Decipher(result.Best.front().Key, LetterCodes(cipher)));
}

TSearchControl Control(unsigned threads, std::size_t keep = 3) {
    TSearchControl control;
    control.Threads = threads;
    control.Keep = keep;
    return control;
}

} // namespace

class TBombeTest : public QObject {
    Q_OBJECT

  private slots:
    void cribPlaces();
    void menuLoops();
    void publishedMessages_data();
    void publishedMessages();
    void generatedMessages_data();
    void generatedMessages();
    void doubleStepInsideCrib();
    void sameOnAnyThreads();
    void cancelStopsAtOnce();
};

// No crib letter may stand on its own ciphertext letter.
void TBombeTest::cribPlaces() {
    const auto cipher = LetterCodes("QWEABCXYZ");
    QCOMPARE(CribOffsets(cipher, LetterCodes("ABC")), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    QVERIFY(!TMenu::Make(cipher, LetterCodes("ABC"), 3));
    QVERIFY(!TMenu::Make(cipher, LetterCodes("ABC"), 7));
    QVERIFY(TMenu::Make(cipher, LetterCodes("ABC"), 6));
}

// Crib AB over ciphertext BA joins A and B twice: one loop, a closed walk of two letters.
void TBombeTest::menuLoops() {
    const auto menu = TMenu::Make(LetterCodes("BAC"), LetterCodes("ABD"), 0);
    QVERIFY(menu);
    QCOMPARE(menu->Loops, 1);
    QCOMPARE(menu->Walks.size(), std::size_t{1});
    QCOMPARE(menu->Walks[0].size(), std::size_t{2});
}

void TBombeTest::publishedMessages_data() {
    QTest::addColumn<QString>("key"); // the wheel order as the published key gives it
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("cribLength");
    QTest::newRow("Enigma I, 1930")
        << "enigma-i II,I,III A 24,13,22 ABL" << Cipher1930 << Plain1930 << 20;
    QTest::newRow("M4, 1942") << "m4 Beta,II,IV,I b-thin AAAV VJNA" << Cipher1942 << Plain1942
                              << 25;
}

// The rotors, reflector and Greek wheel's offset as published; rings,
// positions and plugs found.
void TBombeTest::publishedMessages() {
    QFETCH(QString, key);
    QFETCH(QString, cipher);
    QFETCH(QString, plain);
    QFETCH(int, cribLength);
    const auto parts = key.split(' ');
    const auto published =
        ReadHistoricKey({parts[0].toStdString(), parts[1].toStdString(), parts[2].toStdString(),
                         parts[3].toStdString(), parts[4].toStdString(), ""});
    const auto attack = AttackOn(cipher.toStdString(), plain.left(cribLength).toStdString(), 0,
                                 {WheelOrderOf(published)});
    const auto result = RunCribAttack(attack, Control(2));
    QVERIFY(result.Complete);
    QCOMPARE(QString::fromStdString(Broken(result, cipher.toStdString())), plain);
}

void TBombeTest::generatedMessages_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 3; ++seed) {
        QTest::addRow("Enigma I, %d", seed) << static_cast<int>(TMachineModel::EnigmaI) << seed;
        QTest::addRow("M3, %d", seed) << static_cast<int>(TMachineModel::M3) << seed;
    }
    QTest::addRow("M4") << static_cast<int>(TMachineModel::M4) << 5;
}

// A 24-letter crib somewhere in the message, laid at every place it fits;
// the middle rotor steps inside most such cribs.
void TBombeTest::generatedMessages() {
    QFETCH(int, model);
    QFETCH(int, seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto key = RandomKey(random, static_cast<TMachineModel>(model), 10);
    const auto& plain = GermanMessages()[static_cast<std::size_t>(seed) % GermanMessages().size()];
    const auto text = plain.substr(0, 160);
    const auto cipher = Encipher(key, text);
    const auto at = static_cast<int>(random() % 100);
    auto attack =
        AttackOn(cipher, text.substr(static_cast<std::size_t>(at), 24), at, {WheelOrderOf(key)});
    attack.Offsets = CribOffsets(attack.Ciphertext, attack.Crib);
    QVERIFY(std::find(attack.Offsets.begin(), attack.Offsets.end(), at) != attack.Offsets.end());
    attack.Offsets.resize(std::min<std::size_t>(attack.Offsets.size(), 2));
    if (std::find(attack.Offsets.begin(), attack.Offsets.end(), at) == attack.Offsets.end())
        attack.Offsets.push_back(at);
    const auto result = RunCribAttack(attack, Control(2));
    QCOMPARE(Broken(result, cipher), text);
    QVERIFY(ReadsAsGerman(result.Best.front(), text.size(), TGermanLevel::Crib));
}

// Rotors II, I, IV at XPD with rings IUJ step the middle rotor onto its
// turnover letter at the sixth letter and double-step at the seventh.
void TBombeTest::doubleStepInsideCrib() {
    const auto key = ReadHistoricKey(
        {"enigma-i", "II,I,IV", "B", "IUJ", "XPD", "AE BU CN DH FW JZ KQ LM OP TY"});
    const auto offsets = OffsetSequence(key, 8);
    QCOMPARE(offsets[7].Left, offsets[6].Left + 1);
    const auto text = GermanMessages()[0].substr(0, 150);
    const auto cipher = Encipher(key, text);
    const auto attack = AttackOn(cipher, text.substr(0, 25), 0, {WheelOrderOf(key)});
    QCOMPARE(Broken(RunCribAttack(attack, Control(2)), cipher), text);
}

void TBombeTest::sameOnAnyThreads() {
    std::mt19937 random(9);
    auto key = RandomKey(random, TMachineModel::EnigmaI, 10);
    const auto text = GermanMessages()[1].substr(0, 120);
    const auto cipher = Encipher(key, text);
    auto attack = AttackOn(cipher, text.substr(0, 22), 0, {});
    for (const int rotor : {0, 1, 2, 3, 4}) {
        auto order = WheelOrderOf(key);
        order.Rotors[0] = rotor;
        if (rotor != order.Rotors[1] && rotor != order.Rotors[2])
            attack.Orders.push_back(order);
    }
    const auto one = RunCribAttack(attack, Control(1, 8));
    const auto three = RunCribAttack(attack, Control(3, 8));
    QCOMPARE(one.Best.size(), three.Best.size());
    for (std::size_t k = 0; k < one.Best.size(); ++k) {
        QCOMPARE(one.Best[k].Options, three.Best[k].Options);
        QCOMPARE(one.Best[k].Score, three.Best[k].Score);
    }
}

void TBombeTest::cancelStopsAtOnce() {
    TKnowns known; // every wheel order of the Enigma I
    auto attack = AttackOn(Cipher1930, "FEINDLIQEINFANTERIEKOLONNE", 0, WheelOrders(known));
    std::atomic<bool> cancel{false};
    auto control = Control(2);
    control.Cancel = &cancel;
    std::uint64_t reports = 0;
    control.Progress = [&](const TProgress& progress) {
        ++reports;
        QVERIFY(progress.Done <= progress.Total);
        cancel = true;
    };
    QElapsedTimer timer;
    timer.start();
    const auto result = RunCribAttack(attack, control);
    QVERIFY(!result.Complete);
    QVERIFY(reports >= 1);
    QVERIFY(timer.elapsed() < 2000);
}

QTEST_APPLESS_MAIN(TBombeTest)
#include "tst_Bombe.moc"
