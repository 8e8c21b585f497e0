#include "MachineSettings.h"

#include <QtTest>

namespace {

// "3-7" for every cable from its lower end, then "/p9" for a pending socket 9.
QString Describe(const TPlugboard& board) {
    QStringList pairs;
    for (const auto& s : board.Sockets) {
        if (s.Plugged && s.Partner > s.Number)
            pairs << QString("%1-%2").arg(s.Number).arg(s.Partner);
        if (s.Plugged != (s.Partner != s.Number))
            return "inconsistent socket " + QString::number(s.Number);
    }
    QString text = pairs.join(',');
    if (board.PendingSocket >= 0)
        text += QString("/p%1").arg(board.PendingSocket + 1);
    return text;
}

} // namespace

class TMachineSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void spareRotorIndex_data();
    void spareRotorIndex();
    void chooseRotor_data();
    void chooseRotor();
    void socketClickAction_data();
    void socketClickAction();
    void plugboardClicks_data();
    void plugboardClicks();
    void clickOutsideTheBoardThrows();
    void pushIntoSetsRotorsBeforeRings();
    void pushPlugsRewritesEveryCell();
};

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
    QTest::addColumn<QList<int>>("choices"); // place, rotor number, place, rotor number, ...
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("slow := II") << QList<int>{PlaceSlow, 2} << QList{2, 1, 3};
    QTest::newRow("slow := III") << QList<int>{PlaceSlow, 3} << QList{3, 2, 1};
    QTest::newRow("middle := III") << QList<int>{PlaceMiddle, 3} << QList{1, 3, 2};
    QTest::newRow("fast := I") << QList<int>{PlaceFast, 1} << QList{3, 2, 1};
    QTest::newRow("fast := II") << QList<int>{PlaceFast, 2} << QList{1, 3, 2};
    QTest::newRow("same rotor again") << QList<int>{PlaceMiddle, 2} << QList{1, 2, 3};
    QTest::newRow("free rotor") << QList<int>{PlaceSlow, 5} << QList{5, 2, 3};
    QTest::newRow("sheet 3,1,2") << QList<int>{PlaceSlow, 3, PlaceMiddle, 1, PlaceFast, 2}
                                 << QList{3, 1, 2};
}

void TMachineSettingsTest::chooseRotor() {
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, expected);
    TMachineSettings settings;
    for (int i = 0; i + 1 < choices.size(); i += 2)
        settings.ChooseRotor(choices[i], choices[i + 1] - 1);
    QCOMPARE((QList{settings.Rotor[0], settings.Rotor[1], settings.Rotor[2]}), expected);
}

void TMachineSettingsTest::socketClickAction_data() {
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("action");
    QTest::newRow("free, none pending") << false << 4 << -1 << int(TSocketAction::Pend);
    QTest::newRow("free, another pending") << false << 4 << 2 << int(TSocketAction::Join);
    QTest::newRow("pending itself") << false << 4 << 4 << int(TSocketAction::Cancel);
    QTest::newRow("plugged, none pending") << true << 4 << -1 << int(TSocketAction::Unplug);
    QTest::newRow("plugged, another pending") << true << 4 << 2 << int(TSocketAction::Ignore);
}

void TMachineSettingsTest::socketClickAction() {
    QFETCH(bool, plugged);
    QFETCH(int, index);
    QFETCH(int, pending);
    QFETCH(int, action);
    QCOMPARE(int(SocketClickAction(plugged, index, pending)), action);
}

void TMachineSettingsTest::plugboardClicks_data() {
    QTest::addColumn<QList<int>>("sockets"); // 1-based socket numbers clicked in turn
    QTest::addColumn<QString>("expected");
    QTest::newRow("5 twice") << QList{5, 5} << "";
    QTest::newRow("3 then 7") << QList{3, 7} << "3-7";
    QTest::newRow("7 then 3") << QList{7, 3} << "3-7";
    QTest::newRow("pending, then a plugged one") << QList{3, 7, 9, 3} << "3-7/p9";
    QTest::newRow("lower end frees both") << QList{3, 7, 3} << "";
    QTest::newRow("upper end frees both") << QList{3, 7, 7} << "";
    QTest::newRow("two cables") << QList{1, 26, 2, 5} << "1-26,2-5";
}

void TMachineSettingsTest::plugboardClicks() {
    QFETCH(QList<int>, sockets);
    QFETCH(QString, expected);
    TPlugboard board;
    for (int s : sockets)
        board.Click(s - 1);
    QCOMPARE(Describe(board), expected);
    board.UnplugAll();
    QCOMPARE(Describe(board), QString());
}

void TMachineSettingsTest::clickOutsideTheBoardThrows() {
    TPlugboard board;
    board.Click(0);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.Click(26));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, board.Click(-1));
    QCOMPARE(Describe(board), QString("/p1"));
}

void TMachineSettingsTest::pushIntoSetsRotorsBeforeRings() {
    QTemporaryDir dir;
    TEnigmaKernel kernel(dir.path().toStdString());
    TMachineSettings settings;
    settings.ChooseRotor(PlaceFast, 4); // rotor V
    settings.Ring = {1, 1, 5};
    settings.Notch = {7, 8, 9};
    settings.Position = {4, 5, 6};
    settings.PushInto(kernel);
    QCOMPARE(kernel.RotatorFast, 5);
    QCOMPARE(kernel.WorkingRow(5)[0], TEnigmaKernel::BuiltInRotor[4][4]);
    QCOMPARE((QList{kernel.PositionSlow, kernel.PositionMiddle, kernel.PositionFast}),
             (QList{4, 5, 6}));
    QCOMPARE((QList{kernel.NotchSlow, kernel.NotchMiddle, kernel.NotchFast}), (QList{7, 8, 9}));
}

void TMachineSettingsTest::pushPlugsRewritesEveryCell() {
    QTemporaryDir dir;
    TEnigmaKernel kernel(dir.path().toStdString());
    kernel.SetPlug(1, 2);
    TPlugboard board;
    for (int s : {3, 7, 9})
        board.Click(s - 1);
    PushPlugs(kernel, board.Sockets);
    QCOMPARE(kernel.PlugLookup(3), 7);
    QCOMPARE(kernel.PlugLookup(7), 3);
    QCOMPARE(kernel.PlugLookup(9), 9); // a pending end has no partner
    QCOMPARE(kernel.PlugLookup(1), 1);
}

QTEST_APPLESS_MAIN(TMachineSettingsTest)
#include "tst_MachineSettings.moc"
