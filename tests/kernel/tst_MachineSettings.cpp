/*
 * Checks that the machine settings start from known values, keep every number within range and
 * give a kernel the same state as setting it by hand. Most tests build fresh settings, drive them
 * through their setters and compare what the getters return, while the push and take tests compare
 * with a real kernel, by its fields or by the text it enciphers. Callers pass rotors and sockets
 * as indexes from 0, but rotors, rings, notches, positions and socket partners read back as
 * numbers from 1, hence the many "- 1" conversions.
 */
#include "KernelFixture.h"
#include "MachineSettings.h"
#include "SettingsCases.h"

#include <QtTest>

namespace {

// A kernel in a folder without a settings file: the built-in wiring.
struct TKernel {
    // Must stay declared before Kernel: members are built in order of declaration and Kernel's
    // initializer reads this path. Destruction runs in reverse, so the folder also outlives the
    // kernel.
    QTemporaryDir Dir;
    TEnigmaKernel Kernel{Dir.path().toStdString()};

    // The leading :: is needed, because inside the struct the plain name would find this
    // one-argument member and the call would not compile.
    QByteArray Type(const QByteArray& text) { return ::Type(Kernel, text); }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix. That test then runs once per row, so the two names
// must change together.
class TMachineSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void startSettings();
    void spareRotorIndex_data();
    void spareRotorIndex();
    void chooseRotor_data();
    void chooseRotor();
    void plugboard_data();
    void plugboard();
    void turnRotorWraps_data();
    void turnRotorWraps();
    void outOfRangeChangesNothing_data();
    void outOfRangeChangesNothing();
    void pushIntoSetsRotorsBeforeRings();
    void pushIntoRewritesEveryPlugCell();
    void takePositionsFollowsTheKernel();
    void setModel_data();
    void setModel();
    void whatEachModelTakes_data();
    void whatEachModelTakes();
};

void TMachineSettingsTest::startSettings() {
    const TMachineSettings settings;
    // The parentheses around the list keep its commas from splitting the macro's arguments; the
    // other comparisons with a braced list need them too.
    QCOMPARE(AsList(settings.Rotors()), (QList{1, 2, 3}));
    for (const auto* triple : {&settings.Rings(), &settings.Notches(), &settings.Positions()})
        QCOMPARE(AsList(*triple), (QList{1, 1, 1}));
    QCOMPARE(settings.PendingSocket(), -1);
    // A socket that is its own partner counts as unplugged, so the empty board maps every number
    // to itself.
    for (int n = 1; n <= 26; ++n)
        QCOMPARE(settings.Partners()[n - 1], n);
}

// The result is the index, from 0, of the lowest rotor number that is neither a nor b. For 2 and 3
// that is rotor I, index 0; for 1 and 1 it is rotor II, index 1.
void TMachineSettingsTest::spareRotorIndex_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("index");
    QTest::newRow("2,3") << 2 << 3 << 0;
    QTest::newRow("1,2") << 1 << 2 << 2;
    QTest::newRow("2,1") << 2 << 1 << 2;
    QTest::newRow("1,1") << 1 << 1 << 1;
}

void TMachineSettingsTest::spareRotorIndex() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, index);
    QCOMPARE(SpareRotorIndex(a, b), index);
}

void TMachineSettingsTest::chooseRotor_data() {
    AddRotorCases();
}

// The shared cases must supply columns named choices and rotors with exactly these types, since
// QFETCH looks them up by name.
void TMachineSettingsTest::chooseRotor() {
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, rotors);
    TMachineSettings settings;
    // Choices is a flat list of place and rotor number in turn. A pair 2, 5 becomes ChooseRotor(2,
    // 4), which asks for rotor V in the fast place.
    for (qsizetype i = 0; i + 1 < choices.size(); i += 2)
        settings.ChooseRotor(choices[i], choices[i + 1] - 1);
    QCOMPARE(AsList(settings.Rotors()), rotors);
}

void TMachineSettingsTest::plugboard_data() {
    AddPlugboardCases();
}

void TMachineSettingsTest::plugboard() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, pending);
    QFETCH(QList<int>, pairs);
    TMachineSettings settings;
    for (int n : clicks)
        settings.ClickSocket(n - 1);
    // The table counts sockets from 1, so a pending value of 0 turns into -1, which means that no
    // plug end is waiting.
    QCOMPARE(settings.PendingSocket(), pending - 1);
    QList<int> partner(27);
    for (int n = 1; n <= 26; ++n)
        partner[n] = n;
    // Each pair is entered in both directions on top of the identity table, so sockets outside the
    // pairs, a pending one included, are expected to be their own partners. Cell 0 is unused,
    // which lets the socket number serve as the index.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        partner[pairs[i]] = pairs[i + 1];
        partner[pairs[i + 1]] = pairs[i];
    }
    for (int n = 1; n <= 26; ++n) {
        const TSocketState& socket = settings.Sockets()[n - 1];
        QCOMPARE(socket.Number, n);
        QCOMPARE(socket.Partner, partner[n]);
        QCOMPARE(socket.Plugged, partner[n] != n);
    }
    // Clearing the board must also drop a half-made connection; otherwise the next click would
    // pair with a socket chosen before the clearing.
    settings.UnplugAll();
    QCOMPARE(settings.PendingSocket(), -1);
    for (int n = 1; n <= 26; ++n)
        QVERIFY(!settings.Sockets()[n - 1].Plugged);
}

void TMachineSettingsTest::turnRotorWraps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("position");
    // Positions run from 1 to 26 as a ring: one step up from 26 gives 1, and one step down from 1
    // gives 26.
    QTest::newRow("up") << 5 << 1 << 6;
    QTest::newRow("26 to 1") << 26 << 1 << 1;
    QTest::newRow("1 to 26") << 1 << -1 << 26;
}

void TMachineSettingsTest::turnRotorWraps() {
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, position);
    TMachineSettings settings;
    settings.SetPosition(PlaceMiddle, start);
    settings.TurnRotor(PlaceMiddle, step);
    QCOMPARE(AsList(settings.Positions()), (QList{1, position, 1}));
}

// A value the controls cannot give throws before anything changes, so that
// it never reaches the kernel.
void TMachineSettingsTest::outOfRangeChangesNothing_data() {
    // The number selects an entry of the operations array in the test below, so the two orders
    // must match. ClickSocket ignores the place, and for TurnRotor the value is the step.
    QTest::addColumn<int>(
        "operation"); // ChooseRotor, SetRing, SetNotch, SetPosition, TurnRotor, ClickSocket
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("value");
    QTest::newRow("rotor index 5") << 0 << 0 << 5;
    QTest::newRow("rotor of place 3") << 0 << 3 << 1;
    QTest::newRow("ring 0") << 1 << 2 << 0;
    QTest::newRow("ring 27") << 1 << 2 << 27;
    QTest::newRow("notch 27") << 2 << 1 << 27;
    QTest::newRow("position -1") << 3 << 0 << -1;
    QTest::newRow("turn place -1") << 4 << -1 << 1;
    QTest::newRow("socket 26") << 5 << 0 << 26;
    QTest::newRow("socket -1") << 5 << 0 << -1;
}

void TMachineSettingsTest::outOfRangeChangesNothing() {
    QFETCH(int, operation);
    QFETCH(int, place);
    QFETCH(int, value);
    TMachineSettings settings;
    // One end is left pending so that the last check can tell a refused call from one that cleared
    // or completed the connection. A refused click on socket 26 or -1 must leave socket 0 waiting.
    settings.ClickSocket(0);
    const std::function<void()> operations[] = {
        [&] { settings.ChooseRotor(place, value); }, [&] { settings.SetRing(place, value); },
        [&] { settings.SetNotch(place, value); },    [&] { settings.SetPosition(place, value); },
        [&] { settings.TurnRotor(place, value); },   [&] { settings.ClickSocket(value); }};
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, operations[operation]());
    QCOMPARE(AsList(settings.Rotors()), (QList{1, 2, 3}));
    for (const auto* triple : {&settings.Rings(), &settings.Notches(), &settings.Positions()})
        QCOMPARE(AsList(*triple), (QList{1, 1, 1}));
    QCOMPARE(settings.PendingSocket(), 0);
}

void TMachineSettingsTest::pushIntoSetsRotorsBeforeRings() {
    // Rotor V moved into the fast place with ring setting 5 enciphers as a
    // kernel that had both set by hand, rotor first.
    TKernel pushed, byHand;
    TMachineSettings settings;
    settings.ChooseRotor(PlaceFast, 4);
    settings.SetRing(PlaceFast, 5);
    settings.SetNotch(PlaceMiddle, 8);
    settings.SetNotch(PlaceFast, 9);
    for (int place = 0; place < PlaceCount; ++place)
        settings.SetPosition(place, 4 + place);
    // Everything is set before the single push, since the settings reach the kernel only by this
    // call.
    settings.PushInto(pushed.Kernel);
    QCOMPARE(
        (QList{pushed.Kernel.RotatorSlow, pushed.Kernel.RotatorMiddle, pushed.Kernel.RotatorFast}),
        (QList{1, 2, 5}));
    QCOMPARE((QList{pushed.Kernel.PositionSlow, pushed.Kernel.PositionMiddle,
                    pushed.Kernel.PositionFast}),
             (QList{4, 5, 6}));
    QCOMPARE((QList{pushed.Kernel.NotchSlow, pushed.Kernel.NotchMiddle, pushed.Kernel.NotchFast}),
             (QList{1, 8, 9}));

    // Only what differs from the start is set here. The slow and middle rotors and their rings
    // rely on the kernel's built-in state matching the start settings.
    byHand.Kernel.RotatorFast = 5;
    byHand.Kernel.SetZahlenRingFast(5);
    byHand.Kernel.NotchMiddle = 8;
    byHand.Kernel.NotchFast = 9;
    byHand.Kernel.PositionSlow = 4;
    byHand.Kernel.PositionMiddle = 5;
    byHand.Kernel.PositionFast = 6;
    // The ring setting is not read back from a field, so a wrong one has to show in the enciphered
    // text. Twenty letters take the fast rotor on from 6 past its notch at 9, which brings the
    // middle rotor into play as well.
    QCOMPARE(pushed.Type("HELLOWORLDHELLOWORLD"), byHand.Type("HELLOWORLDHELLOWORLD"));
}

void TMachineSettingsTest::pushIntoRewritesEveryPlugCell() {
    // An old plug cell goes; a pending end has no partner.
    TKernel pushed, byHand;
    pushed.Kernel.SetPlug(1, 2);
    TMachineSettings settings;
    // The first two clicks join 3 and 7, and the third leaves 9 pending. Together with the old 1
    // to 2 cell, this covers a cell to clear, a pair to write and an end that must not be written.
    for (int s : {3, 7, 9})
        settings.ClickSocket(s - 1);
    settings.PushInto(pushed.Kernel);
    // A pair takes two calls by hand, one for each direction.
    byHand.Kernel.SetPlug(3, 7);
    byHand.Kernel.SetPlug(7, 3);
    const QByteArray text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QCOMPARE(pushed.Type(text), byHand.Type(text));
}

void TMachineSettingsTest::takePositionsFollowsTheKernel() {
    TKernel kernel;
    TMachineSettings settings;
    // With the fast notch still at 1, one key takes the fast rotor from 26 to 1 and carries the
    // middle rotor from 1 to 2, giving 1, 2, 1. The settings see this only after TakePositions.
    settings.SetPosition(PlaceFast, 26);
    settings.PushInto(kernel.Kernel);
    kernel.Type("A");
    settings.TakePositions(kernel.Kernel);
    QCOMPARE(AsList(settings.Positions()), (QList{1, 2, 1}));
}

// Rotors and a reflector the new model lacks give way; everything else stays.
void TMachineSettingsTest::setModel_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("rotors");
    QTest::addColumn<int>("reflector");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("rotorsAfter");
    QTest::addColumn<int>("reflectorAfter");
    // These numbers are cast to TMachineModel or passed as reflector indexes, so they must keep
    // the values the settings use.
    constexpr int Own = 0, EnigmaI = 1, M3 = 2, M4 = 3;
    constexpr int A = 0, B = 1, C = 2, BThin = 3, CThin = 4;
    QTest::newRow("VI, VII, VIII on the M3, then the Enigma I")
        << M3 << QList{6, 7, 8} << B << EnigmaI << QList{1, 2, 3} << B;
    QTest::newRow("I, VII, II on the M3, then Divodo's own")
        << M3 << QList{1, 7, 2} << C << Own << QList{1, 3, 2} << B;
    QTest::newRow("V, VI, IV on the M4, then the Enigma I")
        << M4 << QList{5, 6, 4} << BThin << EnigmaI << QList{5, 1, 4} << B;
    QTest::newRow("VIII, V, I on the M4, then the M3")
        << M4 << QList{8, 5, 1} << CThin << M3 << QList{8, 5, 1} << B;
    QTest::newRow("C on the Enigma I, then the M3")
        << EnigmaI << QList{3, 2, 1} << C << M3 << QList{3, 2, 1} << C;
    QTest::newRow("A on the Enigma I, then the M4")
        << EnigmaI << QList{1, 2, 3} << A << M4 << QList{1, 2, 3} << BThin;
}

void TMachineSettingsTest::setModel() {
    QFETCH(int, from);
    QFETCH(QList<int>, rotors);
    QFETCH(int, reflector);
    QFETCH(int, to);
    QFETCH(QList<int>, rotorsAfter);
    QFETCH(int, reflectorAfter);
    TMachineSettings settings;
    // The model comes first because the rotors and reflectors that can be chosen depend on it; the
    // start model would refuse rotor VI, for example.
    settings.SetModel(static_cast<TMachineModel>(from));
    settings.SetReflector(reflector);
    for (int place = 0; place < PlaceCount; ++place) {
        settings.ChooseRotor(place, rotors[place] - 1);
        // Rings get 4 to 6, notches 7 to 9 and positions 10 to 12, so no value occurs twice and a
        // mix-up of places or kinds shows.
        settings.SetRing(place, 4 + place);
        settings.SetNotch(place, 7 + place);
        settings.SetPosition(place, 10 + place);
    }
    for (int s : {1, 26, 5})
        settings.ClickSocket(s - 1);
    settings.SetModel(static_cast<TMachineModel>(to));
    QCOMPARE(static_cast<int>(settings.Model()), to);
    QCOMPARE(AsList(settings.Rotors()), rotorsAfter);
    QCOMPARE(settings.Reflector(), reflectorAfter);
    QCOMPARE(AsList(settings.Rings()), (QList{4, 5, 6}));
    QCOMPARE(AsList(settings.Notches()), (QList{7, 8, 9}));
    QCOMPARE(AsList(settings.Positions()), (QList{10, 11, 12}));
    // The clicks on 1, 26 and 5 leave one pair and a pending end, and both must survive the change
    // of model.
    QCOMPARE(Pairs(settings), QStringLiteral("1-26/p5"));
}

// The rotors, reflectors and Greek place of each model: anything else is
// refused with std::out_of_range and changes nothing.
void TMachineSettingsTest::whatEachModelTakes_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("rotors");
    QTest::addColumn<QList<int>>("reflectors");
    QTest::addColumn<bool>("greek");
    QTest::newRow("Divodo's own") << 0 << 5 << QList{1} << false;
    QTest::newRow("Enigma I") << 1 << 5 << QList{0, 1, 2} << false;
    QTest::newRow("M3") << 2 << 8 << QList{1, 2} << false;
    QTest::newRow("M4") << 3 << 8 << QList{3, 4} << true;
}

void TMachineSettingsTest::whatEachModelTakes() {
    QFETCH(int, model);
    QFETCH(int, rotors);
    QFETCH(QList<int>, reflectors);
    QFETCH(bool, greek);
    TMachineSettings settings;
    settings.SetModel(static_cast<TMachineModel>(model));
    QCOMPARE(settings.RotorChoices(), rotors);
    for (int index = 0; index < 8; ++index) {
        if (index < rotors)
            settings.ChooseRotor(PlaceSlow, index);
        else
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, settings.ChooseRotor(PlaceSlow, index));
    }
    // The last accepted index was rotors - 1, which reads back as the number rotors. On a
    // five-rotor model this also shows that the refused indexes 5 to 7 left rotor V in place.
    QCOMPARE(settings.Rotors()[PlaceSlow], rotors);
    for (int reflector = 0; reflector < 5; ++reflector) {
        const int before = settings.Reflector();
        if (reflectors.contains(reflector))
            settings.SetReflector(reflector);
        else
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, settings.SetReflector(reflector));
        QCOMPARE(settings.Reflector(), reflectors.contains(reflector) ? reflector : before);
    }
    // The order matters on the M4: the position is set to 6 and then turned by one, which gives
    // the 7 expected below.
    const std::function<void()> greekOperations[] = {
        [&] { settings.ChooseRotor(PlaceGreek, 1); }, [&] { settings.SetRing(PlaceGreek, 5); },
        [&] { settings.SetPosition(PlaceGreek, 6); }, [&] { settings.TurnRotor(PlaceGreek, 1); }};
    for (const auto& operation : greekOperations) {
        if (greek)
            operation();
        else
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, operation());
    }
    // The Greek place has no notch to set, so this is refused even on the M4.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, settings.SetNotch(PlaceGreek, 2));
    QCOMPARE((QList{settings.Greek(), settings.GreekRing(), settings.GreekPosition()}),
             (greek ? QList{1, 5, 7} : QList{0, 1, 1}));
    // The Greek calls must not spill over into the three ordinary places.
    QCOMPARE(AsList(settings.Rings()) + AsList(settings.Positions()), (QList{1, 1, 1, 1, 1, 1}));
    // Divodo's own model has no historic counterpart, so asking for a key throws and there is
    // nothing left to compare.
    if (model == 0) {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, settings.HistoricKey());
        return;
    }
    const auto key = settings.HistoricKey();
    QCOMPARE(static_cast<int>(key.Model), model);
    // The M4's Greek wheel stands leftmost: Gamma at ring 5 and window 7.
    QCOMPARE((QList{key.Rotors[0], key.Rings[0], key.Positions[0]}),
             (greek ? QList{9, 4, 6} : QList{rotors - 1, 0, 0}));
}

// No application object is created, so tests added here cannot rely on an event loop. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TMachineSettingsTest)
#include "tst_MachineSettings.moc"
