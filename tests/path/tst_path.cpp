// The path window as the machine window drives it: each press's path read as
// a screen reader reads it equals the trace of the same press on a machine
// of its own, on Divodo's own machine and on the historical models through a
// double step; nothing is traced while the window is hidden; its place is
// kept in the settings file; its texts follow the language.

#include "MachineFixture.h"

#include "EnigmaKernel.h"
#include "HistoricMachine.h"
#include "IniFile.h"
#include "MachineSettings.h"
#include "PaintCounter.h"
#include "PathTrace.h"
#include "PathView.h"
#include "PressPath.h"
#include "WorkFiles.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

namespace {

using TPlaces = std::array<int, 3>; // slow, middle, fast

// The line the trace gives for a press of the key on a machine of that
// settings' own, which then stands where the press left it.
using TTracer = std::function<QString(char key)>;

TTracer HistoricTracer(const TMachineSettings& settings) {
    auto machine = std::make_shared<THistoricMachine>(settings.HistoricKey());
    const THistoricKey key = settings.HistoricKey();
    return [machine, key](char letter) {
        const TPressPath path = machine->PressTraced(letter);
        const std::string windows =
            TraceWindows(key.Model, machine->Positions(), key.Positions[0] + 1);
        return QString::fromStdString(TraceLine(windows, TraceNames(key), path));
    };
}

TTracer OwnTracer(const TMachineSettings& settings, const QString& dir) {
    auto kernel = std::make_shared<TEnigmaKernel>(QFile::encodeName(dir).toStdString());
    settings.PushInto(*kernel);
    return [kernel](char letter) {
        const TPressPath path = kernel->EncipherTraced(letter - 'A' + 1);
        const std::string windows =
            TraceWindows(TMachineModel::Divodo, TKernelPresses(*kernel).Positions());
        return QString::fromStdString(TraceLine(windows, TraceNames(*kernel), path));
    };
}

} // namespace

Q_DECLARE_METATYPE(TPlaces)

class TestPath : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void pathReadsAsTrace_data();
    void pathReadsAsTrace();
    void nothingTracedWhileHidden();
    void pressDrawnWithinIt();
    void burstSharesAPaintShowingItsLast();
    void placeRemembered();
    void placeNotWrittenUnopened();
    void followsLanguage_data();
    void followsLanguage();

  private:
    void OpenPath() const { Fixture->Click(QStringLiteral("imgPath")); }
    QString ReadPath() const { return Fixture->Path->View()->accessibleDescription(); }
    // Opens the path window, and each paint of its view adds the path it
    // shows to `painted`.
    bool OpenWatched(TPaintCounter& watch, QStringList& painted) const;
    // Chooses the model in the open chamber and its rotors slow to fast.
    void ChooseModel(int model, const TPlaces& rotors) const;

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestPath::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TestPath::cleanup() {
    QVERIFY(!Fixture || Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

bool TestPath::OpenWatched(TPaintCounter& watch, QStringList& painted) const {
    OpenPath();
    if (!QTest::qWaitForWindowExposed(Fixture->Path.get()))
        return false;
    watch.Painting = [this, &painted] { painted << ReadPath(); };
    Fixture->Path->View()->installEventFilter(&watch);
    return true;
}

void TestPath::ChooseModel(int model, const TPlaces& rotors) const {
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    Fixture->Choose("cbMachine", model);
    for (int place = 0; place < PlaceCount; ++place)
        Fixture->Choose(TMachineFixture::RotorLists[place], rotors[place]);
    Fixture->Click(QStringLiteral("imgLockBoltClose"));
}

void TestPath::pathReadsAsTrace_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<TPlaces>("rotors");
    QTest::addColumn<TPlaces>("start");
    QTest::addColumn<QString>("plugs");
    QTest::addColumn<QString>("keys");
    // The windows after each press, as the trace writes them.
    QTest::addColumn<QStringList>("windows");
    QTest::newRow("Divodo, notches carry")
        << 0 << TPlaces{0, 1, 2} << TPlaces{1, 1, 26} << "AK QZ"
        << "QQQ" << QStringList{"01-02-01", "01-02-02", "01-02-03"};
    // Rotors I, II, III from A D U: the middle rotor steps onto its turnover,
    // then again with the slow rotor.
    QTest::newRow("Enigma I, double step") << 1 << TPlaces{0, 1, 2} << TPlaces{1, 4, 21} << ""
                                           << "QQQ" << QStringList{"ADV", "AEW", "BFX"};
    QTest::newRow("M4, double step") << 3 << TPlaces{1, 3, 0} << TPlaces{1, 9, 16} << "BL DF"
                                     << "VONV" << QStringList{"AAIQ", "AAJR", "ABKS", "ABKT"};
}

void TestPath::pathReadsAsTrace() {
    QFETCH(int, model);
    QFETCH(TPlaces, rotors);
    QFETCH(TPlaces, start);
    QFETCH(QString, plugs);
    QFETCH(QString, keys);
    QFETCH(QStringList, windows);
    ChooseModel(model, rotors);
    for (int place = 0; place < PlaceCount; ++place)
        Fixture->TurnTo(place, start[place]);
    Fixture->ToggleFlap();
    Fixture->Plug(plugs);
    Fixture->ToggleFlap();
    OpenPath();
    QVERIFY(Fixture->Path->isVisible());
    const TMachineSettings& settings = TMachineProbe::Settings(*Fixture->Machine);
    const TTracer trace = model == 0 ? OwnTracer(settings, Dir->path()) : HistoricTracer(settings);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        Fixture->Click(TMachineFixture::Key(keys[k]));
        const QString expected = trace(keys[k].toLatin1());
        QCOMPARE(ReadPath(), expected);
        QVERIFY(expected.startsWith(windows[k] + u' '));
    }
}

void TestPath::nothingTracedWhileHidden() {
    QSignalSpy traced(Fixture->Machine.get(), &TfrmMain::pressTraced);
    Fixture->TypeWithMouse(QStringLiteral("AB"));
    OpenPath();
    Fixture->TypeWithMouse(QStringLiteral("C"));
    QCOMPARE(traced.size(), 1);
    Fixture->Path->close();
    Fixture->TypeWithMouse(QStringLiteral("DE"));
    QCOMPARE(traced.size(), 1);
    // Opened again, it shows no path of a press before the untraced ones,
    // and a screen reader reads the note in its place.
    OpenPath();
    QVERIFY(!Fixture->Path->View()->HasPath());
    QCOMPARE(ReadPath(), QStringLiteral("Paina näppäintä: sen virran kulku näkyy tässä."));
}

// A press draws its path before the event loop runs again, as it lights its
// lamp: with the sound on, the click's wait follows within the press. So
// does a press after such a wait, though the loop never ran to end a frame
// that a press within it left waiting.
void TestPath::pressDrawnWithinIt() {
    QStringList painted;
    TPaintCounter watch;
    QVERIFY(OpenWatched(watch, painted));
    Fixture->Click(TMachineFixture::Key(u'Q'));
    QCOMPARE(painted, QStringList{ReadPath()});
    QVERIFY(!ReadPath().isEmpty());
    Fixture->Click(TMachineFixture::Key(u'W'));
    QTest::qSleep(100); // a click's wait: no events handled
    Fixture->Click(TMachineFixture::Key(u'E'));
    QCOMPARE(painted.last(), ReadPath());
}

// Presses faster than the screen's frames share a paint, and the paint that
// ends the burst shows its last press.
void TestPath::burstSharesAPaintShowingItsLast() {
    QStringList painted;
    TPaintCounter watch;
    QVERIFY(OpenWatched(watch, painted));
    const QString burst = QStringLiteral("ABCDEFGHIJ");
    for (const QChar key : burst) {
        Fixture->Click(TMachineFixture::Key(key));
        QCoreApplication::processEvents();
    }
    const QString last = ReadPath();
    QTRY_COMPARE(painted.value(painted.size() - 1), last);
    QVERIFY2(painted.size() < burst.size(), qPrintable(painted.join(u'\n')));
}

// Where the path window was left is where it opens next time.
void TestPath::placeRemembered() {
    OpenPath();
    Fixture->Path->move(123, 145);
    Fixture->Machine->close();
    Fixture.reset();
    const TIniText ini =
        TIniFile(SettingsFilePath(QFile::encodeName(Dir->path() + u'/').toStdString())).Load();
    QCOMPARE(ini.ReadString("Main", "PathLeft", ""), "123");
    QCOMPARE(ini.ReadString("Main", "PathTop", ""), "145");
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QCOMPARE(Fixture->Path->pos(), QPoint(123, 145));
}

// A user who never opens the path window finds the settings file as it was.
void TestPath::placeNotWrittenUnopened() {
    Fixture->Machine->close();
    QFile file(Dir->filePath(QStringLiteral("ENIGMA.INI")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Path"));
}

void TestPath::followsLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    QTest::newRow("Finnish") << 0 << "Virran kulku"
                             << "Paina näppäintä: sen virran kulku näkyy tässä.";
    QTest::newRow("German") << 1 << "Stromweg"
                            << "Drücken Sie eine Taste: hier zeigt sich der Weg ihres Stroms.";
    QTest::newRow("English") << 2 << "Current path"
                             << "Press a key: the path of its current shows here.";
}

// Before the first press a screen reader hears the note the view draws.
void TestPath::followsLanguage() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, note);
    Fixture->Machine->SetLanguage(language);
    QCOMPARE(Fixture->Path->windowTitle(), title);
    QCOMPARE(Fixture->Path->View()->accessibleName(), title);
    QCOMPARE(ReadPath(), note);
    OpenPath();
    QCOMPARE(QAccessible::queryAccessibleInterface(Fixture->Path->View())
                 ->text(QAccessible::Description),
             note);
}

QTEST_MAIN(TestPath)
#include "tst_path.moc"
