// Rotor controls: the lists, the rotor edges and the push into the kernel.

#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "Image.h"
#include "MachineSettings.h"

#include <QComboBox>
#include <QTest>

#include <memory>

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
    TfrmMain* M() const { return Fixture->Machine.get(); }
    QComboBox* RotorList(int place) const;
    static void Choose(QComboBox* list, int index);

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

namespace {

// Counts the paint events of a picture.
class TPaintCounter : public QObject {
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

} // namespace

void TestRotors::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    QTest::mouseClick(M()->imgDeck, Qt::LeftButton);
}

void TestRotors::cleanup() {
    Fixture.reset();
    Dir.reset();
}

QComboBox* TestRotors::RotorList(int place) const {
    QComboBox* lists[] = {M()->cbRotatorSlow, M()->cbRotatorMiddle, M()->cbRotatorFast};
    return lists[place];
}

// As the user does it: the list's index changes, then its change event runs.
void TestRotors::Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void TestRotors::chooseRotor_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("rotor");
    QTest::addColumn<QList<int>>("result");
    QTest::newRow("slow := II") << 0 << 2 << QList<int>{2, 1, 3};
    QTest::newRow("slow := III") << 0 << 3 << QList<int>{3, 2, 1};
    QTest::newRow("middle := III") << 1 << 3 << QList<int>{1, 3, 2};
    QTest::newRow("fast := I") << 2 << 1 << QList<int>{3, 2, 1};
    QTest::newRow("fast := II") << 2 << 2 << QList<int>{1, 3, 2};
    QTest::newRow("slow := IV, no clash") << 0 << 4 << QList<int>{4, 2, 3};
    QTest::newRow("middle keeps II") << 1 << 2 << QList<int>{1, 2, 3};
}

void TestRotors::chooseRotor() {
    QFETCH(int, place);
    QFETCH(int, rotor);
    QFETCH(QList<int>, result);
    M()->SettingsChanged = true;
    Choose(RotorList(place), rotor - 1);
    const TImage* signs[] = {M()->imgRotatorSlowSign, M()->imgRotatorMiddleSign,
                             M()->imgRotatorFastSign};
    const std::int32_t kernel[] = {M()->Kernel->RotatorSlow, M()->Kernel->RotatorMiddle,
                                   M()->Kernel->RotatorFast};
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(signs[p]->Tag, result[p]);
        QCOMPARE(RotorList(p)->currentIndex(), result[p] - 1);
        QCOMPARE(kernel[p], result[p]);
    }
    QVERIFY(!M()->SettingsChanged);
}

void TestRotors::ringReachesKernelForNewRotor() {
    M()->cbZRslow->setCurrentIndex(4); // "05", not yet pushed
    Choose(M()->cbRotatorSlow, 3);     // IV
    TEnigmaKernel reference(Dir->path().toStdString());
    TMachineSettings settings;
    settings.Rotor = {4, 2, 3};
    settings.Ring = {5, 1, 1};
    settings.PushInto(reference);
    QCOMPARE(M()->Kernel->RotatorSlow, 4);
    QVERIFY(M()->Kernel->WorkingRow(4) == reference.WorkingRow(4));
    for (int letter = 1; letter <= 26; ++letter)
        QCOMPARE(M()->Kernel->Encipher(letter), reference.Encipher(letter));
}

void TestRotors::rotorEdge_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("left steps up") << 5 << int(Qt::LeftButton) << 6 << true;
    QTest::newRow("left wraps 26 to 1") << 26 << int(Qt::LeftButton) << 1 << true;
    QTest::newRow("right wraps 1 to 26") << 1 << int(Qt::RightButton) << 26 << true;
    QTest::newRow("middle does nothing") << 5 << int(Qt::MiddleButton) << 5 << false;
}

void TestRotors::rotorEdge() {
    QFETCH(int, start);
    QFETCH(int, button);
    QFETCH(int, position);
    QFETCH(bool, pushed);
    TImage* edges[] = {M()->imgRotatorSlow, M()->imgRotatorMiddle, M()->imgRotatorFast};
    TImage* windows[] = {M()->imgSlowPosition, M()->imgMiddlePosition, M()->imgFastPosition};
    for (int place = 0; place < 3; ++place) {
        M()->ShowPosition(windows[place], start);
        M()->SettingsChanged = true;
        QTest::mousePress(edges[place], Qt::MouseButton(button));
        QTest::mouseRelease(edges[place], Qt::MouseButton(button));
        QCOMPARE(windows[place]->Tag, position);
        QCOMPARE(M()->SettingsChanged, !pushed);
    }
    if (pushed) {
        QCOMPARE(M()->Kernel->PositionSlow, position);
        QCOMPARE(M()->Kernel->PositionMiddle, position);
        QCOMPARE(M()->Kernel->PositionFast, position);
    }
}

void TestRotors::pressRedrawsOnlyChangedWindows() {
    TPaintCounter slow, middle, fast;
    M()->imgSlowPosition->installEventFilter(&slow);
    M()->imgMiddlePosition->installEventFilter(&middle);
    M()->imgFastPosition->installEventFilter(&fast);
    QTest::mouseClick(M()->Keys.at(0).Button, Qt::LeftButton);
    QCOMPARE(M()->imgFastPosition->Tag, 2);
    QVERIFY(fast.Paints > 0);
    QCOMPARE(middle.Paints, 0);
    QCOMPARE(slow.Paints, 0);
}

QTEST_MAIN(TestRotors)
#include "tst_rotors.moc"
