// Rotor controls: the lists, the rotor edges and the push into the kernel.

#include "MachineFixture.h"
#include "PaintCounter.h"

#include "EnigmaKernel.h"
#include "Image.h"
#include "KernelFixture.h"
#include "MachineSettings.h"
#include "SettingsCases.h"

#include <QComboBox>
#include <QTest>

#include <memory>

namespace {

// One index, the place, selects the same rotor in these four lists and in the Rotors and Positions
// of the settings; place 2 is the fast rotor.
const auto& RotorListNames = TMachineFixture::RotorLists;
const auto& SignNames = TMachineFixture::Signs;
const auto& EdgeNames = TMachineFixture::Edges;
const auto& WindowNames = TMachineFixture::Windows;

} // namespace

// Each test changes a rotor control and checks that the picture, the settings and the kernel
// agree. Fixture and directory are new for each run, so no saved state carries over.
class TestRotors : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void chooseRotor_data();
    void chooseRotor();
    void ringReachesKernelForNewRotor();
    void rotorEdge_data();
    void rotorEdge();
    void pressRedrawsOnlyChangedWindows();

  private:
    const TMachineSettings& Settings() const { return TMachineProbe::Settings(*Fixture->Machine); }
    template <typename T = QWidget> T* Part(const char* name) const {
        return Fixture->Part<T>(QString::fromLatin1(name));
    }
    void Choose(const char* list, int index) const { Fixture->Choose(list, index); }

    // Declared before the fixture and released after it in cleanup, so the directory outlives the
    // machine working in it.
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestRotors::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TestRotors::cleanup() {
    QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

void TestRotors::chooseRotor_data() {
    AddRotorCases();
}

void TestRotors::chooseRotor() {
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, rotors);
    // The choices are a flat list of place and rotor number. Rotor numbers count from 1 and list
    // entries from 0, hence the - 1.
    for (qsizetype i = 0; i + 1 < choices.size(); i += 2)
        Choose(RotorListNames[choices[i]], choices[i + 1] - 1);
    for (int place = 0; place < 3; ++place) {
        QCOMPARE(TMachineFixture::SignShown(Part(SignNames[place])), rotors[place]);
        QCOMPARE(Part<QComboBox>(RotorListNames[place])->currentIndex(), rotors[place] - 1);
        QCOMPARE(Settings().Rotors()[place], rotors[place]);
    }
    // No key is pressed and no flap closed before this check, so the choice itself must have
    // pushed the settings.
    QVERIFY(TMachineProbe::KernelInStep(*Fixture->Machine));
}

void TestRotors::ringReachesKernelForNewRotor() {
    Choose("cbZRslow", 4);      // "05" for rotor I
    Choose("cbRotatorSlow", 3); // rotor IV takes the slow place and its ring setting
    TEnigmaKernel reference(Dir->path().toStdString());
    // The ring setting belongs to the place, not to the rotor: ring 5 was chosen before rotor IV
    // went in, and the reference has both together.
    reference.RotatorSlow = 4;
    reference.SetZahlenRingSlow(5);
    reference.SetZahlenRingMiddle(1);
    reference.SetZahlenRingFast(1);
    const QString expected = Type(reference, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(Fixture->TypeWithMouse(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")), expected);
}

void TestRotors::rotorEdge_data() {
    // The button travels as an int and is cast back to Qt::MouseButton when the event is sent.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("position");
    QTest::newRow("left steps up") << 5 << int(Qt::LeftButton) << 6;
    QTest::newRow("left wraps 26 to 1") << 26 << int(Qt::LeftButton) << 1;
    QTest::newRow("right wraps 1 to 26") << 1 << int(Qt::RightButton) << 26;
    QTest::newRow("middle does nothing") << 5 << int(Qt::MiddleButton) << 5;
}

void TestRotors::rotorEdge() {
    QFETCH(int, start);
    QFETCH(int, button);
    QFETCH(int, position);
    const bool pushes = button != Qt::MiddleButton;
    for (int place = 0; place < 3; ++place) {
        const QString edge = QString::fromLatin1(EdgeNames[place]);
        const auto* window = Part<TImage>(WindowNames[place]);
        // Relies on clicks on the edge passing through all positions; if they stopped turning the
        // rotor, this loop would not end.
        while (TMachineFixture::Shown(window) != start)
            Fixture->Click(edge);
        // A plug change leaves the kernel behind; only a real step pushes it.
        Fixture->ToggleFlap();
        // The middle button row shows that these clicks matter: nothing pushes there, so the
        // kernel must still be out of step at the end.
        for (int click = 0; click < 2; ++click)
            Fixture->Click(TMachineFixture::Socket(1));
        QTest::mousePress(Part<TImage>(EdgeNames[place]), Qt::MouseButton(button));
        QTest::mouseRelease(Part<TImage>(EdgeNames[place]), Qt::MouseButton(button));
        QCOMPARE(TMachineFixture::Shown(window), position);
        QCOMPARE(Settings().Positions()[place], position);
        // Left and right must push at once, even with the flap open; the middle button must leave
        // both the position and the kernel alone.
        QCOMPARE(TMachineProbe::KernelInStep(*Fixture->Machine), pushes);
        // The next place also needs the flap closed, because its own ToggleFlap has to open it
        // before socket 1 can be clicked.
        Fixture->ToggleFlap(); // closing it pushes
    }
}

void TestRotors::pressRedrawsOnlyChangedWindows() {
    // The open machine is on the screen before the user's first press.
    QTest::qWait(50);
    // The counters are installed only after the wait, so the first painting of the window is not
    // counted. Qt drops an event filter when the filter object is destroyed, so they may live on
    // the stack.
    TPaintCounter counters[3];
    for (int place = 0; place < 3; ++place)
        Part<TImage>(WindowNames[place])->installEventFilter(&counters[place]);
    Fixture->Click(TMachineFixture::Key(u'Q'));
    // From the starting position one press moves the fast rotor from 1 to 2 and carries no other
    // rotor along, so a repaint of the other two windows would be needless.
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 2);
    QVERIFY(counters[2].Paints > 0);
    QCOMPARE(counters[1].Paints, 0);
    QCOMPARE(counters[0].Paints, 0);
}

QTEST_MAIN(TestRotors)
#include "tst_rotors.moc"
