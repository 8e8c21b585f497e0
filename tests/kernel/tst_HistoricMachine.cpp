// The historical machines: published messages, the properties of the
// machines over random keys, the double step, bad keys, and the press tables
// against single key presses.
#include "HistoricMachine.h"
#include "PressTable.h"

#include <QtTest>

#include <random>

namespace {

// EncipherBytes writes over its buffer, so the text comes by value and the caller's string stays
// as it was. The machine comes by reference and its rotors move on with the text: a second call
// with the same machine goes on where the first stopped.
std::string Type(THistoricMachine& machine, std::string text) {
    EncipherBytes(machine, text.data(), text.size());
    return text;
}

// Builds a new machine for this one text, so two calls with equal keys both begin at the key's
// start positions. The reciprocity checks rest on this: Type(key, Type(key, text)) must give text
// back, which a machine that had already moved on would not do.
std::string Type(const THistoricKeyText& key, const std::string& text) {
    THistoricMachine machine(key);
    return Type(machine, text);
}

// Reduces the raw output of the generator modulo 26 and uses no library distribution. The standard
// fixes the numbers of std::mt19937 but not the results of its distributions, so this way the same
// generator state gives the same letters with every standard library.
std::string RandomLetters(std::mt19937& random, std::size_t size) {
    std::string text(size, 'A');
    for (auto& c : text)
        c = static_cast<char>('A' + random() % 26);
    return text;
}

// A random key the machine could be set to: distinct rotors it had, one of
// its reflectors, rings and positions in both notations, up to 13 pairs.
THistoricKeyText RandomKey(std::mt19937& random, const std::string& machine) {
    auto pick = [&random](std::size_t n) { return random() % n; };
    const bool m4 = machine == "m4";
    std::vector<std::string> rotors = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
    rotors.resize(machine == "enigma-i" ? 5 : 8);
    std::shuffle(rotors.begin(), rotors.end(), random);
    rotors.resize(3);
    // Comes after the cut to three, so that the Greek rotor is a fourth one in the leftmost place,
    // where the M4 needs it. One name is spelled small and one with a capital, so both spellings
    // have to be read.
    if (m4)
        rotors.insert(rotors.begin(), pick(2) == 0 ? "beta" : "Gamma");
    THistoricKeyText key;
    key.Machine = machine;
    for (const auto& rotor : rotors)
        key.Rotors += (key.Rotors.empty() ? "" : ",") + rotor;
    const std::vector<std::string> reflectors =
        m4 ? std::vector<std::string>{"b-thin", "c-thin"}
           : (machine == "m3" ? std::vector<std::string>{"B", "C"}
                              : std::vector<std::string>{"A", "B", "C"});
    key.Reflector = reflectors[pick(reflectors.size())];
    // Rings are written as bare letters and positions as numbers with commas, for example "QXC"
    // and "5,17,26". The loop runs over the rotors chosen, so an M4 key gets four of each.
    for (std::size_t k = 0; k < rotors.size(); ++k) {
        key.Rings += static_cast<char>('A' + pick(26));
        key.Positions += (k == 0 ? "" : ",") + std::to_string(1 + pick(26));
    }
    std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::shuffle(letters.begin(), letters.end(), random);
    // pick(14) gives 0 to 13 pairs. Pair 1 takes letters 0 and 1 of the shuffled alphabet and pair
    // 13 letters 24 and 25, so no letter is plugged twice. The blank after the last pair stays in
    // the key, which must be accepted with it.
    for (std::size_t pair = pick(14); pair > 0; --pair)
        key.Plugboard += letters.substr(2 * (pair - 1), 2) + " ";
    return key;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is no test of its own:
// it fills the table of rows for the slot with the same name without that ending. QFETCH finds a
// value by column name and type, so a change to an addColumn call needs the same change in the
// matching QFETCH.
class THistoricMachineTest : public QObject {
    Q_OBJECT

  private slots:
    void publishedMessages_data();
    void publishedMessages();
    void reciprocalAndNeverItself_data();
    void reciprocalAndNeverItself();
    void m4WithGreekRotorAtAIsM3_data();
    void m4WithGreekRotorAtAIsM3();
    void stepping_data();
    void stepping();
    void notations_data();
    void notations();
    void badKeys_data();
    void badKeys();
    void tablesMatchKeyPresses_data();
    void tablesMatchKeyPresses();
};

void THistoricMachineTest::publishedMessages_data() {
    QTest::addColumn<QStringList>("key"); // machine, rotors, reflector, rings, positions, plugs
    QTest::addColumn<QString>("ciphertext");
    QTest::addColumn<QString>("plaintext");
    // The example of the Enigma I key instructions of 1930.
    QTest::newRow("Enigma I, 1930 instructions")
        << QStringList{"enigma-i", "II,I,III", "A", "24,13,22", "ABL", "AM FI NV PS TU WZ"}
        << "GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXFJWCFHUHMUNZEFRDISIKB"
           "GPMYVXUZ"
        << "FEINDLIQEINFANTERIEKOLONNEBEOBAQTETXANFANGSUEDAUSGANGBAERWALDEXENDEDREIKMOSTWAERTSNE"
           "USTADT";
    // The U-boat signal of 25 November 1942 intercepted by HMS Hurricane.
    QTest::newRow("M4, U-boat signal 1942")
        << QStringList{"m4",   "Beta,II,IV,I", "b-thin",
                       "AAAV", "VJNA",         "AT BL DF GJ HM NW OP QY RZ VX"}
        << "NCZWVUSXPNYMINHZXMQXSFWXWLKJAHSHNMCOCCAKUQPMKCSMHKSEINJUSBLKIOSXCKUBHMLLXCSJUSRRDVKOHU"
           "LXWCCBGVLIYXEOAHXRHKKFVDREWEZLXOBAFGYUJQUKGRTVUKAMEURBVEKSUHHVOYHABCJWMAKLFKLMYFVNRIZR"
           "VVRTKOFDANJMOLBGFFLEOPRGTFLVRHOWOPBEKVWMUQFMPWPARMFHAGKXIIBG"
        << "VONVONJLOOKSJHFFTTTEINSEINSDREIZWOYYQNNSNEUNINHALTXXBEIANGRIFFUNTERWASSERGEDRUECKTYW"
           "ABOSXLETZTERGEGNERSTANDNULACHTDREINULUHRMARQUANTONJOTANEUNACHTSEYHSDREIYZWOZWONULGRADY"
           "ACHTSMYSTOSSENACHXEKNSVIERMBFAELLTYNNNNNNOOOVIERYSICHTEINSNULL";
}

void THistoricMachineTest::publishedMessages() {
    QFETCH(QStringList, key);
    QFETCH(QString, ciphertext);
    QFETCH(QString, plaintext);
    const THistoricKeyText text{key[0].toStdString(), key[1].toStdString(), key[2].toStdString(),
                                key[3].toStdString(), key[4].toStdString(), key[5].toStdString()};
    // A wiring table with two entries exchanged can still give a reciprocal machine, so the tests
    // over random keys need not notice it; a message with a known plaintext does. Both directions
    // are checked, each from the start positions.
    QCOMPARE(QString::fromStdString(Type(text, ciphertext.toStdString())), plaintext);
    QCOMPARE(QString::fromStdString(Type(text, plaintext.toStdString())), ciphertext);
}

void THistoricMachineTest::reciprocalAndNeverItself_data() {
    QTest::addColumn<QString>("machine");
    QTest::newRow("Enigma I") << "enigma-i";
    QTest::newRow("M3") << "m3";
    QTest::newRow("M4") << "m4";
}

void THistoricMachineTest::reciprocalAndNeverItself() {
    QFETCH(QString, machine);
    // With a fixed seed, a key that fails comes up again in the next run. Each machine gets 200
    // keys of 400 letters; the fast rotor goes round 15 times in a text, so the middle rotor moves
    // in each round too.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const auto key = RandomKey(random, machine.toStdString());
        const auto text = RandomLetters(random, 400);
        const auto there = Type(key, text);
        // The reflector joins the letters in pairs and none to itself, so the current comes back
        // through the rotors on another path than it went in by. No letter can therefore stand for
        // itself. The message on failure gives the rotors of the key.
        for (std::size_t i = 0; i < text.size(); ++i)
            QVERIFY2(there[i] != text[i], key.Rotors.c_str());
        QCOMPARE(Type(key, there), text);
    }
}

void THistoricMachineTest::m4WithGreekRotorAtAIsM3_data() {
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("thin");
    QTest::addColumn<QString>("thick");
    QTest::newRow("Beta, thin B") << "Beta"
                                  << "b-thin"
                                  << "B";
    QTest::newRow("Gamma, thin C") << "Gamma"
                                   << "c-thin"
                                   << "C";
    // The reflectors by every name the program shows or writes.
    QTest::newRow("as key sheets write it") << "Beta"
                                            << "B thin"
                                            << "b";
    QTest::newRow("as the chamber shows it") << "Gamma"
                                             << "UKW C d\u00fcnn"
                                             << "UKW C";
}

void THistoricMachineTest::m4WithGreekRotorAtAIsM3() {
    QFETCH(QString, greek);
    QFETCH(QString, thin);
    QFETCH(QString, thick);
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        auto m3 = RandomKey(random, "m3");
        m3.Reflector = thick.toStdString();
        // The M4 key is the M3 key with a Greek rotor put in front at ring A and position 1, where
        // it and its thin reflector together act as the thick reflector of the same letter. Rings
        // "QXC" become "AQXC" and positions "5,17,26" become "1,5,17,26"; the plugs are shared.
        auto m4 = m3;
        m4.Machine = "m4";
        m4.Rotors = greek.toStdString() + "," + m3.Rotors;
        m4.Reflector = thin.toStdString();
        m4.Rings = "A" + m3.Rings;
        m4.Positions = "1," + m3.Positions;
        // Long enough for the slow rotor to move: the fourth one must not.
        const auto text = RandomLetters(random, 2000);
        // If the middle and the fast rotor have one turnover each, the slow one moves every 26 *
        // 25 = 650 presses, so 2000 letters move it at least three times.
        QCOMPARE(Type(m4, text), Type(m3, text));
    }
}

void THistoricMachineTest::stepping_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("rotors");
    QTest::addColumn<QString>("rings");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("windows"); // after each press
    // Rotor III turns over at V and rotor II at E. From ADV the press moves the middle rotor to E;
    // the next press finds it on its own turnover and moves it again, together with the slow
    // rotor: AEW, then BFX.
    QTest::newRow("double step of rotor II") << "enigma-i"
                                             << "I,II,III"
                                             << "AAA"
                                             << "ADU" << QStringList{"ADV", "AEW", "BFX", "BFY"};
    // The windows are those of the row before although the rings differ: the turnover belongs to
    // the letter in the window, whatever the ring setting.
    QTest::newRow("rings move no turnover") << "enigma-i"
                                            << "I,II,III"
                                            << "QEV"
                                            << "ADU" << QStringList{"ADV", "AEW", "BFX", "BFY"};
    QTest::newRow("middle rotor on its turnover steps alone") << "enigma-i"
                                                              << "III,II,I"
                                                              << "AAA"
                                                              << "AEA" << QStringList{"BFB", "BFC"};
    QTest::newRow("fast rotor V turns over at Z") << "enigma-i"
                                                  << "I,IV,V"
                                                  << "AAA"
                                                  << "AHY" << QStringList{"AHZ", "AIA", "AIB"};
    // Leaving Z, rotor VIII pushes rotor VI from L to M. M is a turnover of VI as well, so the
    // very next press moves it again and the slow rotor with it: AMA, then BNB.
    QTest::newRow("two turnovers of rotor VI") << "m3"
                                               << "III,VI,VIII"
                                               << "AAA"
                                               << "ALY" << QStringList{"ALZ", "AMA", "BNB", "BNC"};
    QTest::newRow("rotor VIII turns over at M too") << "m3"
                                                    << "I,II,VIII"
                                                    << "AAA"
                                                    << "AAL" << QStringList{"AAM", "ABN", "ABO"};
    // Rotor VII stands at Z, one of its turnovers, for the whole row. In the slow place this has
    // no effect: Z stays while the two rotors to the right move.
    QTest::newRow("slow rotor is never pushed by its own notch")
        << "m3"
        << "VII,I,II"
        << "AAA"
        << "ZAD" << QStringList{"ZAE", "ZBF", "ZBG"};
    // The start has four letters but the expected windows three, since the test reads the slow,
    // middle and fast positions; the leading Z belongs to the Greek rotor.
    QTest::newRow("M4: three stepping rotors right of the fixed one")
        << "m4"
        << "beta,I,II,III"
        << "AAAA"
        << "ZADU" << QStringList{"ADV", "AEW", "BFX"};
}

void THistoricMachineTest::stepping() {
    QFETCH(QString, machine);
    QFETCH(QString, rotors);
    QFETCH(QString, rings);
    QFETCH(QString, start);
    QFETCH(QStringList, windows);
    // The rows name no reflector, as it plays no part in the stepping, but the key needs one that
    // fits: the M4 refuses a thick one.
    THistoricMachine m({machine.toStdString(), rotors.toStdString(),
                        machine == "m4" ? "b-thin" : "B", rings.toStdString(), start.toStdString(),
                        ""});
    for (const auto& expected : windows) {
        m.Press('A');
        const auto p = m.Positions();
        // Positions count from 1, so 1 becomes A and 22 becomes V. QString reads the array as a C
        // string and needs the closing zero.
        const char shown[] = {static_cast<char>('A' + p.Slow - 1),
                              static_cast<char>('A' + p.Middle - 1),
                              static_cast<char>('A' + p.Fast - 1), '\0'};
        QCOMPARE(QString(shown), expected);
    }
}

void THistoricMachineTest::notations_data() {
    QTest::addColumn<QString>("rings");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QString>("plugs");
    QTest::newRow("letters") << "BUL"
                             << "BLA"
                             << "AV BS CG";
    QTest::newRow("numbers") << "2,21,12"
                             << "2,12,1"
                             << "av,bs,cg";
    QTest::newRow("hyphens, blanks and either case") << "b-u-l"
                                                     << " B L A "
                                                     << "A-V B-S c-g";
    QTest::newRow("letters and numbers mixed") << "B,21,L"
                                               << "2 L 1"
                                               << "AV, BS, CG";
    // One comma after the last value is accepted. A dash in that place is not, as a row of badKeys
    // shows.
    QTest::newRow("a comma after the last") << "2,21,12,"
                                            << "B - L - A,"
                                            << "AV BS CG,";
}

void THistoricMachineTest::notations() {
    QFETCH(QString, rings);
    QFETCH(QString, positions);
    QFETCH(QString, plugs);
    const std::string text = "DIESERTEXTISTLANGGENUGUMDIEMITTLEREWALZEZUBEWEGEN";
    // The fast rotor V starts at A and reaches its turnover Z after 25 presses; the 26th moves the
    // middle rotor. The 49 letters of the text thus also cover a misread middle position or ring.
    const auto reference = Type({"enigma-i", "II,IV,V", "B", "BUL", "BLA", "AV BS CG"}, text);
    QCOMPARE(Type({"Enigma-I", "ii , iv,V", " b ", rings.toStdString(), positions.toStdString(),
                   plugs.toStdString()},
                  text),
             reference);
}

void THistoricMachineTest::badKeys_data() {
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("why");
    // The last argument is the beginning of the expected message, not the whole of it, so
    // "expected three" is enough where another row already checks the full wording.
    const auto row = [](const char* name, QStringList key, THistoricPart part, const char* why) {
        QTest::newRow(name) << key << static_cast<int>(part) << QString(why);
    };
    using P = THistoricPart;
    row("unknown machine", {"m5", "I,II,III", "B", "", "", ""}, P::Machine,
        "expected enigma-i, m3, m4, enigma-d, enigma-k, swiss-k, railway, enigma-t, enigma-kd, "
        "zahlwerk, g-312, g-260, norway or enigma-s");
    row("a rotor twice", {"m3", "II,VI,II", "B", "", "", ""}, P::Rotors, "rotor II is used twice");
    row("rotor VI on the Enigma I", {"enigma-i", "I,VI,III", "B", "", "", ""}, P::Rotors,
        "the Enigma I had no rotor VI");
    row("unknown rotor", {"m3", "I,IX,III", "B", "", "", ""}, P::Rotors,
        "expected rotor names I-VIII, Beta or Gamma");
    row("Beta on the M3", {"m3", "beta,I,III", "B", "", "", ""}, P::Rotors,
        "the M3 had no rotor Beta");
    row("four rotors on the M3", {"m3", "I,II,III,IV", "B", "", "", ""}, P::Rotors,
        "the M3 takes three rotors");
    row("three rotors on the M4", {"m4", "I,II,III", "b-thin", "", "", ""}, P::Rotors,
        "the M4 takes four rotors");
    row("no greek rotor leftmost on the M4", {"m4", "I,II,III,IV", "b-thin", "", "", ""}, P::Rotors,
        "the M4 takes Beta or Gamma in the leftmost place");
    row("Gamma right of the leftmost place", {"m4", "beta,gamma,I,II", "b-thin", "", "", ""},
        P::Rotors, "Gamma fits only the leftmost place of the M4");
    row("thin reflector on the Enigma I", {"enigma-i", "I,II,III", "b-thin", "", "", ""},
        P::Reflector, "the Enigma I had no reflector b-thin");
    row("reflector A on the M3", {"m3", "I,II,III", "A", "", "", ""}, P::Reflector,
        "the M3 had no reflector A");
    row("thick reflector on the M4", {"m4", "beta,I,II,III", "B", "", "", ""}, P::Reflector,
        "the M4 takes a thin reflector");
    row("unknown reflector", {"m3", "I,II,III", "D", "", "", ""}, P::Reflector,
        "expected A, B, C, b-thin or c-thin");
    row("two rings", {"m3", "I,II,III", "B", "AB", "", ""}, P::Rings,
        "expected three letters or numbers 1-26");
    row("ring 27", {"m3", "I,II,III", "B", "1,2,27", "", ""}, P::Rings, "expected three");
    row("three positions on the M4", {"m4", "beta,I,II,III", "b-thin", "", "ABC", ""}, P::Positions,
        "expected four letters or numbers 1-26");
    // A dash or comma stands between two values only: no sign, no empty value.
    row("minus signs before the rings", {"m3", "I,II,III", "B", "-1,-1,-1", "", ""}, P::Rings,
        "expected three letters or numbers 1-26");
    row("minus signs before the positions", {"m3", "I,II,III", "B", "", "-13,-5,-21", ""},
        P::Positions, "expected three letters or numbers 1-26");
    row("a lone comma", {"m3", "I,II,III", "B", ",", "", ""}, P::Rings, "expected three");
    row("two commas in a row", {"m3", "I,II,III", "B", "", "1,,2,3", ""}, P::Positions,
        "expected three");
    row("a dash at the end", {"m3", "I,II,III", "B", "A-B-C-", "", ""}, P::Rings, "expected three");
    row("a comma before the rotors", {"m3", ",I,II,III", "B", "", "", ""}, P::Rotors,
        "expected rotor names I-VIII, Beta or Gamma");
    // The plugboard rows leave rings and positions empty and still expect the fault in the
    // plugboard, so empty rings and positions have to pass.
    row("a letter plugged twice", {"m3", "I,II,III", "B", "", "", "AB CD BE"}, P::Plugboard,
        "B is plugged twice");
    // Thirteen pairs use up the 26 letters, so a fourteenth must repeat some; here it is AC. The
    // expected message is the one about the number of pairs, which therefore has to win over
    // "plugged twice".
    row("fourteen pairs",
        {"m3", "I,II,III", "B", "", "", "AB CD EF GH IJ KL MN OP QR ST UV WX YZ AC"}, P::Plugboard,
        "more than 13 pairs");
    row("a letter with itself", {"m3", "I,II,III", "B", "", "", "AA"}, P::Plugboard,
        "A cannot be plugged to itself");
    row("three letters", {"m3", "I,II,III", "B", "", "", "ABC"}, P::Plugboard,
        "expected pairs of two letters");
    row("Divodo's stored plug list",
        {"m3", "I,II,III", "B", "", "",
         "2,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26"},
        P::Plugboard, "expected pairs of two letters");
}

void THistoricMachineTest::badKeys() {
    QFETCH(QStringList, key);
    QFETCH(int, part);
    QFETCH(QString, why);
    try {
        THistoricMachine m({key[0].toStdString(), key[1].toStdString(), key[2].toStdString(),
                            key[3].toStdString(), key[4].toStdString(), key[5].toStdString()});
        // Reached when the constructor does not throw; QFAIL records the failure and returns. An
        // exception of another type is not caught here, so it cannot pass for a refused key.
        QFAIL("the key was taken");
    } catch (const THistoricKeyError& e) {
        QCOMPARE(static_cast<int>(e.Part), part);
        QVERIFY2(QString(e.what()).startsWith(why), e.what());
    }
}

void THistoricMachineTest::tablesMatchKeyPresses_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<unsigned>("seed");
    for (const char* machine : {"enigma-i", "m3", "m4"}) {
        for (unsigned seed = 1; seed <= 2; ++seed)
            QTest::addRow("%s, key %u", machine, seed) << QString(machine) << seed;
    }
}

void THistoricMachineTest::tablesMatchKeyPresses() {
    QFETCH(QString, machine);
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    const auto key = RandomKey(random, machine.toStdString());
    // Beyond twice the 16,900 states of the cycle, with other bytes between.
    auto text = RandomLetters(random, 40000);
    // Starts at byte 0 and goes on by 1 to 9 bytes, putting in a blank, a small letter, a comma, a
    // line feed or a byte above 127, which is negative where char is signed. Both ways of
    // enciphering must treat these bytes alike, including whether the rotors move.
    for (std::size_t i = 0; i < text.size(); i += 1 + random() % 9)
        text[i] = " a,z\n\xc3"[random() % 6];
    // Two machines from one key, because enciphering moves the rotors: the table works with its
    // own machine and begins at the same positions as the direct one.
    THistoricMachine direct(key);
    THistoricMachine tabled(key);
    auto expected = text;
    EncipherBytes(direct, expected.data(), expected.size());
    TPressTable table(tabled);
    // 40000 is 40 * 997 + 120, so the table gets 41 calls, the last with 120 bytes. Equal output
    // shows that it keeps its place in the cycle from one call to the next.
    for (std::size_t at = 0; at < text.size(); at += 997)
        table.Encipher(text.data() + at, std::min<std::size_t>(997, text.size() - at));
    QVERIFY(text == expected);
}

// Makes a main function without an application object, which these tests do not need. The include
// after it brings in the meta-object code for the Q_OBJECT class, which has to be compiled here
// because the class is defined in this source file.
QTEST_APPLESS_MAIN(THistoricMachineTest)
#include "tst_HistoricMachine.moc"
