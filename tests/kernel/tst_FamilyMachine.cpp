// Every machine of the family against the published vectors, and the parts
// that only some had: the UKW-D, the Uhr, the gear stepping.

#include "FamilyMachine.h"

#include <QtTest>

namespace {

std::size_t KindOf(const char* name) {
    const auto kind = MachineKindNamed(name);
    if (!kind)
        qFatal("no machine %s", name);
    return *kind;
}

// Rotors III, II, I left to right, rings, windows and reflector at A.
TFamilyKey VectorKey(std::size_t kind) {
    TFamilyKey key;
    key.Kind = kind;
    key.Rotors = {2, 1, 0};
    key.Plugs = NoPlugs();
    key.Reflector = MachineKinds()[kind].Reflectors.size() == 3 ? 1 : 0;
    return key;
}

QString Typed(TFamilyMachine& machine, const QString& text) {
    QString lit;
    for (const QChar c : text)
        lit += QChar(machine.Press(static_cast<char>(c.unicode())));
    return lit;
}

TUhrSetting UhrOf(const char* pairs, int position) {
    TUhrSetting uhr;
    uhr.Position = position;
    for (std::size_t k = 0; k < 10; ++k)
        uhr.Pairs[k] = {static_cast<std::uint8_t>(pairs[3 * k] - 'A'),
                        static_cast<std::uint8_t>(pairs[3 * k + 1] - 'A')};
    return uhr;
}

// The three stepping rotors' windows, left to right.
QString Windows(const TFamilyMachine& machine) {
    const auto p = machine.Positions();
    QString windows;
    for (const int position : {p.Slow, p.Middle, p.Fast})
        windows += QChar('A' + position - 1);
    return windows;
}

const char* const UhrPairs = "QP WY EX RC TV ZB UN IM JK OL";

} // namespace

class TFamilyMachineTest : public QObject {
    Q_OBJECT

  private slots:
    void publishedVectors_data();
    void publishedVectors();
    void sonderMachine();
    void rewiredReflectorPairs_data();
    void rewiredReflectorPairs();
    void uhr();
    void gearCarriesIntoTheReflector();
    void namesAndOneRowEach();
};

void TFamilyMachineTest::publishedVectors_data() {
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("ukwD");
    QTest::addColumn<QString>("lit");
    QTest::newRow("Enigma I") << "Enigma I"
                              << ""
                              << "FTZMGISXIPJWGDNJJCOQTYRIGDMXFIESRWZGTOIUIEKKDCSHTPYOEPV";
    QTest::newRow("Enigma D") << "Enigma D"
                              << ""
                              << "HLKUDTHSYVICWNZWWDMWKGEOGZYEQIHDTWWLZEEUEIFJXPGBKEHIUBRGCUFI";
    QTest::newRow("Swiss-K") << "swiss-k"
                             << ""
                             << "INRKJYXUKUTPIILMLQRGDOFUMBXRTZEGTKITYTPMZDZNIUSESGZYIDO";
    QTest::newRow("Enigma T") << "Enigma T"
                              << ""
                              << "WLZNVCRJQPPGBDVNXGMGJGXCCIUWORLZCKUOUKITBLIZRCTOIUIRFNT";
    QTest::newRow("Zaehlwerk") << "Zaehlwerk"
                               << ""
                               << "EGWZQHDDMGKUWQTXHUQVXRZTXKEHJEGQTJOJKERWMPDECRT";
    QTest::newRow("M3, UKW-D AV BO") << "m3"
                                     << "AV BO CT DM EZ FN GX HQ IS KR LU PW"
                                     << "JGTZXLEIOYLPWBEHFSPOXLBRZZCBGOZFXVFHQJKJFKHMQNDVHRQZCZI";
    QTest::newRow("M3, UKW-D AC BG") << "m3"
                                     << "AC BG DS EI FM HL KN OW PZ QX RU TV"
                                     << "UIPGPOFXTKMKEVETNBWQOHXGUKEQOJBZVUCQQUFMYFDGJUDIUCKFZWQ";
}

void TFamilyMachineTest::publishedVectors() {
    QFETCH(QString, machine);
    QFETCH(QString, ukwD);
    QFETCH(QString, lit);
    auto key = VectorKey(KindOf(qPrintable(machine)));
    if (!ukwD.isEmpty())
        key.RewiredReflector = RewiredReflectorWiring(ukwD.toStdString());
    TFamilyMachine enigma(key);
    QCOMPARE(Typed(enigma, QString(lit.size(), QLatin1Char('A'))), lit);
}

// The Enigma S's published vector has rotors I, II, III left to right.
void TFamilyMachineTest::sonderMachine() {
    auto key = VectorKey(KindOf("enigma-s"));
    key.Rotors = {0, 1, 2};
    TFamilyMachine machine(key);
    QCOMPARE(Typed(machine, QStringLiteral("UADENIS")), QStringLiteral("GKKDJTA"));
}

void TFamilyMachineTest::rewiredReflectorPairs_data() {
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("wiring");
    QTest::newRow("first example") << "AV BO CT DM EZ FN GX HQ IS KR LU PW"
                                   << "FOWULAQYSRTEZVBXGJIKDNCPHM";
    QTest::newRow("second, lower case, commas") << "ac,bg,ds,ei,fm,hl,kn,ow,pz,qx,ru,tv"
                                                << "YOLKMHJFXGDCERBVTNWQZPSIAU";
    QTest::newRow("eleven pairs") << "AV BO CT DM EZ FN GX HQ IS KR LU"
                                  << "";
    QTest::newRow("J used") << "AV BO CT DM EZ FN GX HQ IS KR LU PJ"
                            << "";
    QTest::newRow("a letter twice") << "AV BO CT DM EZ FN GX HQ IS KR LU PA"
                                    << "";
    QTest::newRow("three letters") << "AVW BO CT DM EZ FN GX HQ IS KR LU P"
                                   << "";
}

void TFamilyMachineTest::rewiredReflectorPairs() {
    QFETCH(QString, pairs);
    QFETCH(QString, wiring);
    const auto map = RewiredReflectorWiring(pairs.toStdString());
    QCOMPARE(map.has_value(), !wiring.isEmpty());
    if (!map)
        return;
    QString letters;
    for (const auto n : *map)
        letters += QChar('A' + n);
    QCOMPARE(letters, wiring);
}

// At 00 the Uhr is the ten cables; at 04 it sends Q to B and B to Q; at 01 it
// is no longer reciprocal; the machine stays reciprocal at every position.
void TFamilyMachineTest::uhr() {
    const auto at = [](int position) { return UhrForward(UhrOf(UhrPairs, position)); };
    QCOMPARE(at(0)['Q' - 'A'], 'P' - 'A');
    QCOMPARE(at(0)['P' - 'A'], 'Q' - 'A');
    QCOMPARE(at(0)['A' - 'A'], 'A' - 'A');
    QCOMPARE(at(4)['Q' - 'A'], 'B' - 'A');
    QCOMPARE(at(4)['B' - 'A'], 'Q' - 'A');
    for (int position = 0; position < 40; ++position) {
        const auto map = at(position);
        bool reciprocal = true;
        std::uint32_t seen = 0;
        for (int n = 0; n < 26; ++n) {
            seen |= 1U << map[n];
            reciprocal = reciprocal && map[map[n]] == n;
        }
        QCOMPARE(seen, (1U << 26) - 1);
        QCOMPARE(reciprocal, position % 4 == 0);
        auto key = VectorKey(KindOf("enigma-i"));
        key.Uhr = UhrOf(UhrPairs, position);
        TFamilyMachine there(key), back(key);
        const QString text = QStringLiteral("UHRSCHALTERSTELLUNGXVIERZIGXQPWY");
        QCOMPARE(Typed(back, Typed(there, text)), text);
    }
}

// The Zählwerk's rotors carry like an odometer; the left one's carry moves
// the reflector, and no rotor steps twice in a row by itself.
void TFamilyMachineTest::gearCarriesIntoTheReflector() {
    auto key = VectorKey(KindOf("zahlwerk"));
    // III's notches hold R; II's Q; I's Q: window letters R Q Q (left to right
    // I, II, III with III at the right).
    key.Rotors = {0, 1, 2};
    key.Positions = {'Q' - 'A', 'Q' - 'A', 'R' - 'A'};
    key.ReflectorPosition = 3;
    TFamilyMachine machine(key);
    machine.Press('A');
    QCOMPARE(Windows(machine), QStringLiteral("RRS"));
    QCOMPARE(machine.ReflectorPosition(), 4);
    QCOMPARE(machine.Count(), 1u);
    machine.Press('A');
    QCOMPARE(Windows(machine), QStringLiteral("RRT"));
}

void TFamilyMachineTest::namesAndOneRowEach() {
    QCOMPARE(MachineKindNamed(" ZAEHLWERK "), MachineKindNamed("Z\u00e4hlwerk"));
    QVERIFY(!MachineKindNamed("Enigma Z"));
    for (std::size_t k = 0; k < MachineKinds().size(); ++k) {
        const auto& kind = MachineKinds()[k];
        QCOMPARE(MachineKindNamed(kind.BatchName), std::optional<std::size_t>(k));
        QCOMPARE(kind.EntryWheel.size(), std::size_t{26});
        for (const auto& wheel : kind.Rotors)
            QCOMPARE(wheel.Wiring.size(), std::size_t{26});
    }
}

QTEST_APPLESS_MAIN(TFamilyMachineTest)
#include "tst_FamilyMachine.moc"
