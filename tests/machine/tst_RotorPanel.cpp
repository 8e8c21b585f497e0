// The rotor panel on its own: what it tells for each control, and that
// drawing the settings neither tells anything nor repaints what did not change.

#include "RotorPanel.h"

#include "Image.h"
#include "MachineFixture.h"
#include "MachineSettings.h"
#include "PaintCounter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const auto& SignNames = TMachineFixture::Signs;
const auto& WindowNames = TMachineFixture::Windows;

} // namespace

class TestRotorPanel : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void tells_data();
    void tells();
    void showTellsNothing();
    void showRepaintsOnlyChanges();
    void slowNotchListStaysShut();

  private:
    template <typename T = QWidget> T* Part(const char* name) const {
        T* part = Host->findChild<T*>(QString::fromLatin1(name));
        if (!part)
            qFatal("no part %s", name);
        return part;
    }
    // Every signal of the panel, in the order of its declarations.
    std::vector<std::unique_ptr<QSignalSpy>> Spies() const;

    std::unique_ptr<QWidget> Host;
    TRotorPanel* Panel = nullptr;
};

void TestRotorPanel::init() {
    Host = std::make_unique<QWidget>();
    Host->resize(310, 300);
    auto* closed = new QWidget(Host.get());
    closed->setGeometry(0, 0, 310, 100);
    auto* open = new QWidget(Host.get());
    open->setGeometry(0, 100, 310, 110);
    auto* settings = new QWidget(Host.get());
    settings->setGeometry(0, 210, 310, 90);
    Panel = new TRotorPanel(closed, open, settings);
    Panel->Show(TMachineSettings());
    Host->show();
    QVERIFY(QTest::qWaitForWindowExposed(Host.get()));
}

void TestRotorPanel::cleanup() {
    Host.reset();
}

std::vector<std::unique_ptr<QSignalSpy>> TestRotorPanel::Spies() const {
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    spies.push_back(std::make_unique<QSignalSpy>(Panel, &TRotorPanel::rotorTurned));
    spies.push_back(std::make_unique<QSignalSpy>(Panel, &TRotorPanel::rotorChosen));
    spies.push_back(std::make_unique<QSignalSpy>(Panel, &TRotorPanel::ringChosen));
    spies.push_back(std::make_unique<QSignalSpy>(Panel, &TRotorPanel::notchChosen));
    return spies;
}

void TestRotorPanel::tells_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("input");  // a mouse button on an edge, an item of a list
    QTest::addColumn<int>("signal"); // -1 none, else in the order of Spies()
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("value");
    QTest::newRow("left on the slow edge")
        << "imgRotatorSlow" << int(Qt::LeftButton) << 0 << 0 << 1;
    QTest::newRow("right on the fast edge")
        << "imgRotatorFast" << int(Qt::RightButton) << 0 << 2 << -1;
    QTest::newRow("middle button") << "imgRotatorMiddle" << int(Qt::MiddleButton) << -1 << 0 << 0;
    QTest::newRow("rotor V in the middle") << "cbRotatorMiddle" << 4 << 1 << 1 << 4;
    QTest::newRow("ring 26 fast") << "cbZRfast" << 25 << 2 << 2 << 26;
    QTest::newRow("ring 1 slow") << "cbZRslow" << 0 << 2 << 0 << 1;
    QTest::newRow("notch 7 middle") << "cbNotchMiddle" << 6 << 3 << 1 << 7;
}

void TestRotorPanel::tells() {
    QFETCH(QString, control);
    QFETCH(int, input);
    QFETCH(int, signal);
    QFETCH(int, place);
    QFETCH(int, value);
    const auto spies = Spies();
    if (auto* list = Host->findChild<QComboBox*>(control)) {
        list->setCurrentIndex(input);
        emit list->activated(input);
    } else {
        QTest::mouseClick(Host->findChild<TImage*>(control), Qt::MouseButton(input));
    }
    for (int i = 0; i < static_cast<int>(spies.size()); ++i) {
        const QSignalSpy& spy = *spies[static_cast<std::size_t>(i)];
        QCOMPARE(spy.count(), i == signal ? 1 : 0);
        if (i == signal)
            QCOMPARE(spy.at(0), (QList<QVariant>{place, value}));
    }
}

void TestRotorPanel::showTellsNothing() {
    TMachineSettings settings;
    settings.ChooseRotor(PlaceSlow, 4);
    for (int place = 0; place < PlaceCount; ++place) {
        settings.SetRing(place, 5 + place);
        settings.SetNotch(place, 10 + place);
        settings.SetPosition(place, 20 + place);
    }
    const auto spies = Spies();
    Panel->Show(settings);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
    for (int place = 0; place < PlaceCount; ++place) {
        QCOMPARE(TMachineFixture::SignShown(Part(SignNames[place])), settings.Rotors()[place]);
        QCOMPARE(TMachineFixture::Shown(Part(WindowNames[place])), 20 + place);
        QCOMPARE(Part<QComboBox>(TMachineFixture::RingLists[place])->currentText(),
                 QString::number(5 + place).rightJustified(2, u'0'));
        QCOMPARE(Part<QComboBox>(TMachineFixture::NotchLists[place])->currentIndex(), 9 + place);
    }
    QCOMPARE(Part<QComboBox>("cbRotatorSlow")->currentText(), QStringLiteral("V"));
}

void TestRotorPanel::showRepaintsOnlyChanges() {
    TPaintCounter signs;
    for (const char* name : SignNames)
        Part<TImage>(name)->installEventFilter(&signs);
    TPaintCounter windows[PlaceCount];
    for (int place = 0; place < PlaceCount; ++place)
        Part<TImage>(WindowNames[place])->installEventFilter(&windows[place]);
    TMachineSettings settings;
    Panel->Show(settings);
    QCOMPARE(signs.Paints + windows[0].Paints + windows[1].Paints + windows[2].Paints, 0);
    settings.TurnRotor(PlaceMiddle, 1);
    Panel->Show(settings);
    QVERIFY(windows[PlaceMiddle].Paints > 0); // at once
    QCOMPARE(windows[PlaceSlow].Paints, 0);
    QCOMPARE(windows[PlaceFast].Paints, 0);
}

void TestRotorPanel::slowNotchListStaysShut() {
    auto* list = Part<QComboBox>("cbNotchSlow");
    const auto spies = Spies();
    QTest::mouseClick(list, Qt::LeftButton);
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(spies[3]->count(), 0);
}

QTEST_MAIN(TestRotorPanel)
#include "tst_RotorPanel.moc"
