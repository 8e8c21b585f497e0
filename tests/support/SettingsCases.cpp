#include "SettingsCases.h"

#include "KeySheet.h"

#include <QTest>

void AddPlugboardCases() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("pending");
    QTest::addColumn<QList<int>>("pairs");
    using L = QList<int>;
    QTest::newRow("one click pends") << L{5} << 5 << L{};
    QTest::newRow("twice on one socket") << L{5, 5} << 0 << L{};
    QTest::newRow("3 then 7") << L{3, 7} << 0 << L{3, 7};
    QTest::newRow("7 then 3, held by 3") << L{7, 3} << 0 << L{3, 7};
    QTest::newRow("plugged socket while one pends") << L{1, 2, 3, 1} << 3 << L{1, 2};
    QTest::newRow("lower end removes the cable") << L{3, 7, 3} << 0 << L{};
    QTest::newRow("higher end removes the cable") << L{3, 7, 7} << 0 << L{};
    QTest::newRow("unplug one of two cables") << L{1, 26, 9, 18, 26} << 0 << L{9, 18};
    QTest::newRow("freed socket plugs again") << L{3, 7, 7, 7, 1} << 0 << L{1, 7};
    QTest::newRow("two cables") << L{1, 26, 2, 5} << 0 << L{1, 26, 2, 5};
}

void AddRotorCases() {
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QList<int>>("rotors");
    using L = QList<int>;
    QTest::newRow("slow := II") << L{0, 2} << L{2, 1, 3};
    QTest::newRow("slow := III") << L{0, 3} << L{3, 2, 1};
    QTest::newRow("middle := III") << L{1, 3} << L{1, 3, 2};
    QTest::newRow("fast := I") << L{2, 1} << L{3, 2, 1};
    QTest::newRow("fast := II") << L{2, 2} << L{1, 3, 2};
    QTest::newRow("middle keeps II") << L{1, 2} << L{1, 2, 3};
    QTest::newRow("slow := V, no clash") << L{0, 5} << L{5, 2, 3};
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
    if (const auto pending = machine.PendingSocket())
        text += QStringLiteral("/p%1").arg(*pending + 1);
    return text;
}
