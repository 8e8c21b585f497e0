// Presses with the click on, through the real sound output: presses that
// arrive while a click plays wait in the queue and are handled afterwards, in
// order, each with its own click and its lamp lit meanwhile. Needs a sound
// server (scripts/test.sh starts a private one); skipped without one.

#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "IniFile.h"
#include "KernelFixture.h"
#include "Panel.h"
#include "WaveOutput.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr qint64 ClickMs = 208;
// Scheduling slack of a busy test machine.
constexpr qint64 SlackMs = 15;

const QString KeyboardOrder = QString::fromStdString(TEnigmaKernel::GetKeyboard());

// Records each lamp's lighting as it is painted: when, which lamp, and how
// many lamps were lit at that moment.
class TLampWatch : public QObject {
  public:
    struct TLit {
        qint64 At;
        int Lamp;
        int LitLamps;
    };

    // The lamps in keyboard order.
    explicit TLampWatch(const std::vector<TEnigmaBtn*>& lamps) : Lamps(lamps) {
        WasLit.assign(lamps.size(), false);
        for (TEnigmaBtn* lamp : lamps)
            lamp->installEventFilter(this);
        Clock.start();
    }

    std::vector<TLit> Lit;
    QElapsedTimer Clock;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        const auto* button = static_cast<TEnigmaBtn*>(watched);
        const auto lamp =
            static_cast<std::size_t>(std::find(Lamps.begin(), Lamps.end(), button) - Lamps.begin());
        if (button->IsDown() && !WasLit[lamp]) {
            int lit = 0;
            for (const TEnigmaBtn* each : Lamps)
                lit += each->IsDown() ? 1 : 0;
            Lit.push_back({Clock.elapsed(), static_cast<int>(lamp), lit});
        }
        WasLit[lamp] = button->IsDown();
        return false;
    }

  private:
    std::vector<TEnigmaBtn*> Lamps;
    std::vector<bool> WasLit;
};

} // namespace

class TestClick : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void pressToLamp_data();
    void pressToLamp();
    void pressesLastTheClick();
    void pressesArriveFasterThanTheClick();
    void hundredQueuedPressesThenClose();

  private:
    TfrmMain* M() const { return Fixture->Machine.get(); }
    QString NoteText() const { return Fixture->Notes->Text(); }
    std::vector<TEnigmaBtn*> Lamps() const;
    bool AllDark() const;
    // Queues one press per letter at once, as the window system queues input
    // that comes while the program is busy: a key-down and key-up of the
    // physical key, or every `mouseEvery`-th a mouse click on the machine key.
    void Queue(const QString& letters, int mouseEvery);
    // The lamp letters of the letters typed from the start settings.
    QString Expected(const QString& letters) const;
    // Each press lit its own lamp, alone, and the next one not before its
    // click had ended.
    void VerifyEachLampLitForItsClick(const TLampWatch& watch, const QString& lamps) const;

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestClick::init() {
    if (!TWaveOutput::Channel()->Reachable())
        QSKIP("No sound server; scripts/test.sh starts one.");
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
    M()->SetSoundOn(true);
}

void TestClick::cleanup() {
    Fixture.reset();
    Dir.reset();
}

std::vector<TEnigmaBtn*> TestClick::Lamps() const {
    std::vector<TEnigmaBtn*> lamps;
    for (const QChar letter : KeyboardOrder)
        lamps.push_back(Fixture->Part<TEnigmaBtn>(TMachineFixture::Lamp(letter)));
    return lamps;
}

bool TestClick::AllDark() const {
    const auto lamps = Lamps();
    return std::none_of(lamps.begin(), lamps.end(), [](auto* lamp) { return lamp->IsDown(); });
}

void TestClick::Queue(const QString& letters, int mouseEvery) {
    quint64 time = 1000;
    for (int i = 0; i < letters.size(); ++i, time += 200) {
        if (mouseEvery > 0 && i % mouseEvery == mouseEvery - 1) {
            auto* key = Fixture->Part<TEnigmaBtn>(TMachineFixture::Key(letters.at(i)));
            const QPointF centre = key->rect().center();
            const QPointF global = key->mapToGlobal(centre);
            QCoreApplication::postEvent(key, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                             global, Qt::LeftButton, Qt::LeftButton,
                                                             Qt::NoModifier));
            QCoreApplication::postEvent(key, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                             global, Qt::LeftButton, Qt::NoButton,
                                                             Qt::NoModifier));
            continue;
        }
        const auto key = static_cast<int>(Qt::Key_A + letters.at(i).unicode() - 'A');
        const QString text = letters.mid(i, 1).toLower();
        auto* down = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
        down->setTimestamp(time);
        auto* up = new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text);
        up->setTimestamp(time + 50);
        QCoreApplication::postEvent(M(), down);
        QCoreApplication::postEvent(M(), up);
    }
}

QString TestClick::Expected(const QString& letters) const {
    return TReferenceKernel(Dir->path()).Type(letters);
}

void TestClick::VerifyEachLampLitForItsClick(const TLampWatch& watch, const QString& lamps) const {
    QCOMPARE(watch.Lit.size(), static_cast<std::size_t>(lamps.size()));
    for (std::size_t i = 0; i < watch.Lit.size(); ++i) {
        const auto& lit = watch.Lit[i];
        QCOMPARE(lit.Lamp, static_cast<int>(KeyboardOrder.indexOf(lamps.at(i))));
        QCOMPARE(lit.LitLamps, 1);
        if (i > 0)
            QVERIFY2(lit.At - watch.Lit[i - 1].At >= ClickMs - SlackMs,
                     qPrintable(QStringLiteral("press %1 came %2 ms after the one before")
                                    .arg(i)
                                    .arg(lit.At - watch.Lit[i - 1].At)));
    }
}

void TestClick::pressToLamp_data() {
    QTest::addColumn<bool>("sound");
    QTest::newRow("click on") << true;
    QTest::newRow("click off") << false;
}

// The lamp lights before the click starts; the press takes the click's
// length with the click on.
void TestClick::pressToLamp() {
    QFETCH(bool, sound);
    M()->SetSoundOn(sound);
    TLampWatch watch(Lamps());
    QTest::keyPress(M(), Qt::Key_Q);
    const qint64 pressed = watch.Clock.elapsed();
    QCOMPARE(watch.Lit.size(), std::size_t{1});
    qInfo("press to lamp lit: %lld ms; press handled in %lld ms", watch.Lit[0].At, pressed);
    QVERIFY(watch.Lit[0].At < 50);
    QCOMPARE(pressed >= ClickMs - SlackMs, sound);
    QTest::keyRelease(M(), Qt::Key_Q);
}

// Each press lasts the click and little more, on every output: ctest runs
// this case on a null sink too, whose server reports a sound's end seconds
// late. The median is taken, as a busy machine may delay a single press.
void TestClick::pressesLastTheClick() {
    std::vector<qint64> presses;
    for (const QChar letter : QStringLiteral("QWERTZUIOP")) {
        const auto key = static_cast<Qt::Key>(Qt::Key_A + letter.unicode() - 'A');
        QElapsedTimer clock;
        clock.start();
        QTest::keyPress(M(), key);
        presses.push_back(clock.elapsed());
        QTest::keyRelease(M(), key);
        qInfo("press %c on sink \"%s\": %lld ms", static_cast<char>(letter.unicode()),
              qgetenv("PULSE_SINK").constData(), presses.back());
        QVERIFY(presses.back() >= ClickMs - SlackMs);
        QVERIFY(presses.back() < 2 * ClickMs);
    }
    std::nth_element(presses.begin(), presses.begin() + 5, presses.end());
    QVERIFY2(presses[5] <= ClickMs + 52,
             qPrintable(QStringLiteral("median %1 ms").arg(presses[5])));
}

void TestClick::pressesArriveFasterThanTheClick() {
    // Doubled letters too: each is struck anew, not a repeat.
    const QString letters = QStringLiteral("QWEERTZUUIOPASDFGHJK");
    TLampWatch watch(Lamps());
    Queue(letters, 3);
    QTRY_COMPARE_WITH_TIMEOUT(NoteText().size(), letters.size(), 20000);
    QCOMPARE(NoteText(), Expected(letters));
    VerifyEachLampLitForItsClick(watch, NoteText());
    QTRY_VERIFY(AllDark());
    QVERIFY(Fixture->Part(QStringLiteral("pnlKeyBoard"))->isEnabled());
}

void TestClick::hundredQueuedPressesThenClose() {
    QString letters;
    for (int i = 0; i < 100; ++i)
        letters += KeyboardOrder.at(i * 7 % 26);
    TLampWatch watch(Lamps());
    Queue(letters, 4);
    QTRY_COMPARE_WITH_TIMEOUT(NoteText().size(), letters.size(), 60000);
    const qint64 elapsed = watch.Clock.elapsed();
    qInfo("100 queued presses handled in %lld ms", elapsed);
    QCOMPARE(NoteText(), Expected(letters));
    VerifyEachLampLitForItsClick(watch, NoteText());
    QVERIFY(M()->close());
    const TIniFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")).toStdString());
    QVERIFY(!ini.ReadString("Main", "Left", "").empty());
    QVERIFY(!ini.ReadString("Main", "Top", "").empty());
    QVERIFY(Fixture->Errors.isEmpty());
}

QTEST_MAIN(TestClick)
#include "tst_click.moc"
