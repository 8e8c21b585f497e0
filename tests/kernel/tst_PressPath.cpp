// The path of a key press: presses worked by hand from the published
// wirings, stage by stage, for the historical models and Divodo's own
// machine; and, for random keys of every model, a path whose stages chain,
// whose lamp and stepping are those of the ordinary press.
#include "HistoricMachine.h"
#include "PathTrace.h"
#include "SettingsCases.h"

#include <QtTest>

#include <memory>
#include <random>

namespace {

// The wheels that stepped, fast first: "F", "M", "S".
QString SteppedOf(const TPressPath& path) {
    QString stepped;
    for (std::size_t wheel = 0; wheel < 3; ++wheel) {
        if (path.Stepped[wheel])
            stepped += "FMS"[wheel];
    }
    return stepped;
}

// The ordinary press and the traced one side by side on twin machines of
// one key, with what a trace line says of that key.
struct TTwins {
    QTemporaryDir Dir;
    std::unique_ptr<TEnigmaKernel> PlainKernel, TracedKernel;
    std::unique_ptr<TSteppingMachine> Plain, Traced;
    TMachineModel Model;
    std::int32_t Greek;
    TWheelNames Names{};

    explicit TTwins(const TMachineSettings& settings)
        : Model(settings.Model()), Greek(settings.GreekPosition()) {
        if (Model != TMachineModel::Divodo) {
            Plain = std::make_unique<THistoricMachine>(settings.HistoricKey());
            Traced = std::make_unique<THistoricMachine>(settings.HistoricKey());
            Names = TraceNames(settings.HistoricKey());
            return;
        }
        PlainKernel = std::make_unique<TEnigmaKernel>(Dir.path().toStdString());
        TracedKernel = std::make_unique<TEnigmaKernel>(Dir.path().toStdString());
        settings.PushInto(*PlainKernel);
        settings.PushInto(*TracedKernel);
        Plain = std::make_unique<TKernelPresses>(*PlainKernel);
        Traced = std::make_unique<TKernelPresses>(*TracedKernel);
        Names = TraceNames(*TracedKernel);
    }

    QString Line(const TPressPath& path) const {
        return QString::fromStdString(
            TraceLine(TraceWindows(Model, Traced->Positions(), Greek), Names, path));
    }
};

// Each stage "NAME:in>out" of the line takes in what the one before gave
// out, from the key to the lamp; the names run plug, the wheels fast first,
// refl, the wheels back, plug.
void CheckChain(const QString& line, const TWheelNames& names, int wheelCount) {
    const auto tokens = line.split(' ');
    QStringList expected{"plug"};
    for (int k = 0; k < wheelCount; ++k)
        expected << QString::fromUtf8(names[static_cast<std::size_t>(k)]);
    expected << "refl";
    for (int k = wheelCount - 1; k >= 0; --k)
        expected << QString::fromUtf8(names[static_cast<std::size_t>(k)]);
    expected << "plug";
    QCOMPARE(tokens.size(), expected.size() + 3);
    QVERIFY2(tokens[1].startsWith("key:"), qPrintable(line));
    QChar out = tokens[1].back();
    for (int k = 0; k < expected.size(); ++k) {
        const auto& stage = tokens[k + 2];
        QVERIFY2(stage.size() == expected[k].size() + 4 && stage.startsWith(expected[k] + ":"),
                 qPrintable(line));
        QVERIFY2(stage[stage.size() - 3] == out && stage[stage.size() - 2] == '>',
                 qPrintable(line));
        out = stage.back();
    }
    QCOMPARE(tokens.back(), "lamp:" + QString(out));
}

} // namespace

class TPressPathTest : public QObject {
    Q_OBJECT

  private slots:
    void historicPresses_data();
    void historicPresses();
    void ownMachinePresses_data();
    void ownMachinePresses();
    void tracedPressIsThePress_data();
    void tracedPressIsThePress();
};

void TPressPathTest::historicPresses_data() {
    QTest::addColumn<QStringList>("key"); // machine, rotors, reflector, rings, positions, plugs
    QTest::addColumn<QChar>("pressed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stepped");
    QTest::addColumn<bool>("doubleStep");
    const auto row = [](const char* name, const QStringList& key, char pressed, const char* line,
                        const char* stepped, bool doubleStep) {
        QTest::newRow(name) << key << QChar(pressed) << QString(line) << QString(stepped)
                            << doubleStep;
    };
    // Rotor II turns over at E: from ADU the windows go ADV, AEW, BFX.
    const auto at = [](const char* positions) {
        return QStringList{"enigma-i", "I,II,III", "B", "AAA", positions, ""};
    };
    row("fast rotor alone", at("ADU"), 'A',
        "ADV key:A plug:A>A III:A>R II:R>M I:M>O refl:O>M I:M>C II:C>T III:T>E plug:E>E lamp:E",
        "F", false);
    row("fast rotor at V turns the middle one", at("ADV"), 'A',
        "AEW key:A plug:A>A III:A>Y II:Y>Z I:Z>J refl:J>X I:X>Q II:Q>D III:D>Q plug:Q>Q lamp:Q",
        "FM", false);
    row("middle rotor at E steps again with the slow one", at("AEW"), 'A',
        "BFX key:A plug:A>A III:A>V II:V>V I:V>A refl:A>Y I:Y>I II:I>O III:O>I plug:I>I lamp:I",
        "FMS", true);
    // The fourth letter of the 1930 message: S is plugged to P, V to N.
    row("plugged both ways, rings set",
        {"enigma-i", "II,I,III", "A", "XMV", "ABO", "AM FI NV PS TU WZ"}, 'S',
        "ABP key:S plug:S>P III:P>Z I:Z>J II:J>T refl:T>S II:S>U I:U>K III:K>V plug:V>N lamp:N",
        "F", false);
    // The first letter of the 1942 signal: the Greek wheel is passed last
    // and first, and shown first.
    row("M4", {"m4", "beta,II,IV,I", "b-thin", "AAAV", "VJNA", "AT BL DF GJ HM NW OP QY RZ VX"},
        'N',
        "VJNB key:N plug:N>W I:W>G IV:G>T II:T>U Beta:U>W refl:W>H Beta:H>K II:K>E IV:E>Z I:Z>X "
        "plug:X>V lamp:V",
        "F", false);
}

void TPressPathTest::historicPresses() {
    QFETCH(QStringList, key);
    QFETCH(QChar, pressed);
    QFETCH(QString, line);
    QFETCH(QString, stepped);
    QFETCH(bool, doubleStep);
    const auto read =
        ReadHistoricKey({key[0].toStdString(), key[1].toStdString(), key[2].toStdString(),
                         key[3].toStdString(), key[4].toStdString(), key[5].toStdString()});
    THistoricMachine machine(read);
    const auto path = machine.PressTraced(pressed.toLatin1());
    const auto windows = TraceWindows(read.Model, machine.Positions(), read.Positions[0] + 1);
    QCOMPARE(QString::fromStdString(TraceLine(windows, TraceNames(read), path)), line);
    QCOMPARE(SteppedOf(path), stepped);
    QCOMPARE(path.DoubleStep, doubleStep);
}

void TPressPathTest::ownMachinePresses_data() {
    QTest::addColumn<QList<int>>("rotors"); // slow, middle, fast
    QTest::addColumn<QList<int>>("rings");
    QTest::addColumn<QList<int>>("notches");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("plugPair");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stepped");
    // The first letter of HELLOWORLD, VNACADJZRA on a fresh machine. A
    // rotor's output is its table's cell, not shifted back by its position.
    QTest::newRow("fresh machine")
        << QList{1, 2, 3} << QList{1, 1, 1} << QList{1, 1, 1} << QList{1, 1, 1} << QList<int>{}
        << "01-01-02 key:H plug:H>H III:H>R II:R>G I:G>D refl:D>H I:H>P II:P>U III:U>V plug:V>V "
           "lamp:V"
        << "F";
    // Both notches are met in one press: all three step, no double step.
    QTest::newRow("every rotor steps, ring and plug set")
        << QList{5, 4, 2} << QList{1, 1, 3} << QList{1, 2, 2} << QList{1, 1, 1} << QList{8, 11}
        << "02-02-02 key:H plug:H>K II:K>T IV:T>K V:K>D refl:D>H V:H>M IV:M>W II:W>J plug:J>J "
           "lamp:J"
        << "FMS";
}

void TPressPathTest::ownMachinePresses() {
    QFETCH(QList<int>, rotors);
    QFETCH(QList<int>, rings);
    QFETCH(QList<int>, notches);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, plugPair);
    QFETCH(QString, line);
    QFETCH(QString, stepped);
    QTemporaryDir dir;
    TEnigmaKernel kernel(dir.path().toStdString());
    kernel.RotatorSlow = rotors[0];
    kernel.RotatorMiddle = rotors[1];
    kernel.RotatorFast = rotors[2];
    kernel.SetZahlenRingSlow(rings[0]);
    kernel.SetZahlenRingMiddle(rings[1]);
    kernel.SetZahlenRingFast(rings[2]);
    kernel.NotchSlow = notches[0];
    kernel.NotchMiddle = notches[1];
    kernel.NotchFast = notches[2];
    kernel.PositionSlow = positions[0];
    kernel.PositionMiddle = positions[1];
    kernel.PositionFast = positions[2];
    if (!plugPair.isEmpty()) {
        kernel.SetPlug(plugPair[0], plugPair[1]);
        kernel.SetPlug(plugPair[1], plugPair[0]);
    }
    const auto path = kernel.EncipherTraced('H' - 'A' + 1);
    TKernelPresses presses(kernel);
    const auto windows = TraceWindows(TMachineModel::Divodo, presses.Positions());
    QCOMPARE(QString::fromStdString(TraceLine(windows, TraceNames(kernel), path)), line);
    QCOMPARE(SteppedOf(path), stepped);
    QVERIFY(!path.DoubleStep);
}

void TPressPathTest::tracedPressIsThePress_data() {
    AddModelCases();
}

void TPressPathTest::tracedPressIsThePress() {
    QFETCH(int, model);
    std::mt19937 random(static_cast<unsigned>(model) + 1);
    for (int round = 0; round < 40; ++round) {
        const auto settings = RandomMachine(random, static_cast<TMachineModel>(model));
        TTwins twins(settings);
        // Long enough for the middle rotor to turn over now and then.
        for (int press = 0; press < 60; ++press) {
            const char key = static_cast<char>('A' + random() % 26);
            const auto before = twins.Traced->Positions();
            const auto path = twins.Traced->PressTraced(key);
            QCOMPARE(path.Lamp, twins.Plain->Press(key));
            const auto after = twins.Traced->Positions();
            const auto plain = twins.Plain->Positions();
            QCOMPARE((QList{after.Slow, after.Middle, after.Fast}),
                     (QList{plain.Slow, plain.Middle, plain.Fast}));
            QCOMPARE(path.Key, key);
            QCOMPARE(path.WheelCount, WheelCount(settings.Model()));
            // A step always moves a wheel; the Greek wheel never steps.
            QCOMPARE(path.Stepped[0], after.Fast != before.Fast);
            QCOMPARE(path.Stepped[1], after.Middle != before.Middle);
            QCOMPARE(path.Stepped[2], after.Slow != before.Slow);
            QVERIFY(!path.Stepped[3]);
            // The historical slow rotor steps only when the middle one
            // carries it from its own turnover letter; Divodo's has no
            // double step.
            QCOMPARE(path.DoubleStep, twins.Model != TMachineModel::Divodo && path.Stepped[2]);
            CheckChain(twins.Line(path), twins.Names, path.WheelCount);
        }
    }
}

QTEST_APPLESS_MAIN(TPressPathTest)
#include "tst_PressPath.moc"
