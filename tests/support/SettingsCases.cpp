/*
 * These helpers fill Qt Test data tables and turn machine settings into values that tests can
 * compare or print. The table functions add their columns first and then named rows whose values
 * follow that column order, so they belong in a test's data function. The conversion helpers move
 * between numbers from 1 and letters or text. RandomMachine builds settings through the ordinary
 * setters and socket clicks, so its result obeys the same rules as a user's actions.
 */
#include "SettingsCases.h"

#include "KeySheet.h"
#include "Wirings.h"

#include <QTest>

#include <vector>

void AddPlugboardCases() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("pending");
    QTest::addColumn<QList<int>>("pairs");
    using L = QList<int>;
    QTest::newRow("one click pends") << L{5} << 5 << L{};
    QTest::newRow("twice on one socket") << L{5, 5} << 0 << L{};
    QTest::newRow("3 then 7") << L{3, 7} << 0 << L{3, 7};
    QTest::newRow("7 then 3, held by 3") << L{7, 3} << 0 << L{3, 7};
    // Clicks 1 and 2 make a cable and 3 pends. The click on plugged socket 1 then changes nothing:
    // the cable stays and 3 still pends.
    QTest::newRow("plugged socket while one pends") << L{1, 2, 3, 1} << 3 << L{1, 2};
    QTest::newRow("lower end removes the cable") << L{3, 7, 3} << 0 << L{};
    QTest::newRow("higher end removes the cable") << L{3, 7, 7} << 0 << L{};
    QTest::newRow("unplug one of two cables") << L{1, 26, 9, 18, 26} << 0 << L{9, 18};
    // 3 and 7 are joined, the second 7 pulls the cable, the third 7 pends, and 1 completes the
    // cable, listed lower end first as 1, 7.
    QTest::newRow("freed socket plugs again") << L{3, 7, 7, 7, 1} << 0 << L{1, 7};
    QTest::newRow("two cables") << L{1, 26, 2, 5} << 0 << L{1, 26, 2, 5};
}

void AddRotorCases() {
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QList<int>>("rotors");
    using L = QList<int>;
    // The rows expect a start of 1, 2, 3. Choosing a rotor that sits elsewhere swaps the two: slow
    // takes 2, so middle gets 1.
    QTest::newRow("slow := II") << L{0, 2} << L{2, 1, 3};
    QTest::newRow("slow := III") << L{0, 3} << L{3, 2, 1};
    QTest::newRow("middle := III") << L{1, 3} << L{1, 3, 2};
    QTest::newRow("fast := I") << L{2, 1} << L{3, 2, 1};
    QTest::newRow("fast := II") << L{2, 2} << L{1, 3, 2};
    QTest::newRow("middle keeps II") << L{1, 2} << L{1, 2, 3};
    QTest::newRow("slow := V, no clash") << L{0, 5} << L{5, 2, 3};
    // Step by step 1,2,3 becomes 3,2,1, then 3,1,2; the last choice finds rotor 2 already in the
    // fast place.
    QTest::newRow("sheet order 3,1,2") << L{0, 3, 1, 1, 2, 2} << L{3, 1, 2};
}

QList<int> AsList(const TTriple& triple) {
    return {triple[0], triple[1], triple[2]};
}

QString Letter(int number) {
    return QString(QChar(u'A' + number - 1));
}

QString Pairs(const TMachineSettings& machine) {
    auto text = QString::fromStdString(PlugPairsDisplay(ComposeList(machine.Partners())));
    // PendingSocket counts from 0 and is negative for none, so index 8 is written as "/p9".
    if (machine.PendingSocket() >= 0)
        text += QStringLiteral("/p%1").arg(machine.PendingSocket() + 1);
    return text;
}

void AddModelCases() {
    QTest::addColumn<int>("model");
    QTest::newRow("Divodo") << static_cast<int>(TMachineModel::Divodo);
    QTest::newRow("Enigma I") << static_cast<int>(TMachineModel::EnigmaI);
    QTest::newRow("M3") << static_cast<int>(TMachineModel::M3);
    QTest::newRow("M4") << static_cast<int>(TMachineModel::M4);
}

TMachineSettings RandomMachine(std::mt19937& random, TMachineModel model) {
    // Gives 0 to n - 1; n must be above zero. The raw mt19937 sequence is fixed by the standard,
    // so a seed repeats the same picks on any platform.
    const auto pick = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    TMachineSettings machine;
    machine.SetModel(model);
    for (int place = 0; place < WheelCount(model); ++place) {
        machine.ChooseRotor(place, pick(place == PlaceGreek ? 2 : machine.RotorChoices()));
        machine.SetRing(place, 1 + pick(26));
        machine.SetPosition(place, 1 + pick(26));
    }
    for (int place = 0; place < PlaceCount; ++place)
        machine.SetNotch(place, 1 + pick(26));
    // The kinds the model allows are gathered first, so the pick below cannot land on a foreign
    // reflector. The list must not be empty, or pick would divide by zero.
    std::vector<int> reflectors;
    for (int k = 0; k < static_cast<int>(ReflectorKinds.size()); ++k) {
        if (ModelHasReflector(model, k))
            reflectors.push_back(k);
    }
    machine.SetReflector(
        reflectors[static_cast<std::size_t>(pick(static_cast<int>(reflectors.size())))]);
    // 0 to 26 clicks, an even number. A socket can still be left pending, since a click on a
    // plugged socket is ignored while another one pends.
    for (int clicks = 2 * pick(14); clicks > 0; --clicks)
        machine.ClickSocket(pick(SocketCount));
    return machine;
}
