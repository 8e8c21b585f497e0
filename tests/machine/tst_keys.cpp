// Keys and lamps: the press from the mouse and from the physical keyboard.

#include "KernelFixture.h"
#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "Image.h"
#include "Keyboard.h"
#include "MachineSettings.h"
#include "Panel.h"
#include "WaveOutput.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include <memory>

namespace {

// Key letters in the order the kernel gives them, so the strings from KeysDown and LampsLit list
// letters in keyboard order, not alphabetically.
const QString KeyboardOrder = QString::fromStdString(TEnigmaKernel::GetKeyboard());

// Records whether a lamp was painted while lit.
class TLitPaintSpy : public QObject {
  public:
    // Latches: once a lit paint was seen it stays true, so a test can ask after the lamp has gone
    // dark again.
    bool SawLit = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The cast is unchecked, so this filter may be installed on TEnigmaBtn objects only.
        auto* lamp = static_cast<TEnigmaBtn*>(watched);
        if (event->type() == QEvent::Paint && lamp->IsDown())
            SawLit = true;
        // False lets the event go on to the lamp; true would swallow the paint and every other
        // event the filter sees.
        return false;
    }
};

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void mouseClickEnciphers();
    void hiddenNotebookIsShownAndFocusStays();
    void firstPressPushesTheLoadedWiring();
    void heldKeyTable();
    void heldKeyRepeats_data();
    void heldKeyRepeats();
    void mouseClickAsHeldKeyComesUp();
    void physicalKeys_data();
    void physicalKeys();
    void keyHints_data();
    void keyHints();
    void keyboardIndexOf_data();
    void keyboardIndexOf();

  private:
    // Separate from init so that a test can first put files into Dir, and so that a test which
    // needs no window can leave it out.
    void Build();
    // The fixture keeps ownership. Usable only after Build, as are the other accessors that go
    // through Fixture.
    TfrmMain* M() const { return Fixture->Machine.get(); }
    TEnigmaBtn* Key(QChar letter) const {
        return Fixture->Part<TEnigmaBtn>(TMachineFixture::Key(letter));
    }
    TEnigmaBtn* Lamp(QChar letter) const {
        return Fixture->Part<TEnigmaBtn>(TMachineFixture::Lamp(letter));
    }
    bool KeyboardEnabled() const {
        return Fixture->Part(QStringLiteral("pnlKeyBoard"))->isEnabled();
    }
    // Read from the image's Tag, so it is the position the window shows. It is 1 before the first
    // press and goes up by one with each enciphered letter.
    int FastPosition() const {
        return Fixture->Part<TImage>(QStringLiteral("imgFastPosition"))->Tag;
    }
    QString NoteText() const { return Fixture->Notes->Text(); }
    // The lamp letter of the first press of `letter` from the start settings.
    QString ExpectedLamp(QChar letter) const;
    void SendKey(QEvent::Type type, Qt::Key key, quint64 time, bool autoRepeat);
    // The letters of the keys shown down, and of the lamps lit.
    QString KeysDown() const;
    QString LampsLit() const;

    // Declared before Fixture and so destroyed after it: the machine must not outlive the folder
    // it was built on.
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

// Runs before each test function and each data row, so no row sees files left by another.
void TestKeys::init() {
    Dir = std::make_unique<QTemporaryDir>();
}

void TestKeys::Build() {
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TestKeys::cleanup() {
    // Null when the test never called Build, as in keyboardIndexOf, or was skipped before it.
    // Otherwise an error message the test did not expect fails it here.
    if (Fixture)
        QVERIFY(Fixture->Errors.isEmpty());
    // The machine goes first, while its folder still exists.
    Fixture.reset();
    Dir.reset();
}

// Makes a new reference kernel on the same folder for each call, so the answer holds for the first
// letter only; a second press needs a kernel that has already stepped. Sharing the folder lets a
// wiring file put there count for both sides.
QString TestKeys::ExpectedLamp(QChar letter) const {
    return TReferenceKernel(Dir->path()).Type(QString(letter));
}

void TestKeys::SendKey(QEvent::Type type, Qt::Key key, quint64 time, bool autoRepeat) {
    // Built by hand to choose the timestamp and the auto-repeat mark. The text comes from the key
    // code, which for letter keys is the capital's character code: Key_E gives "e". Other keys
    // would need another text.
    QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(key)).toLower(), autoRepeat);
    event.setTimestamp(time);
    // sendEvent delivers directly, so the window has handled the key when this returns.
    QApplication::sendEvent(M(), &event);
}

// An empty string means no key is down; two keys down would give two letters, so comparing with
// one letter also proves that no other is down.
QString TestKeys::KeysDown() const {
    QString down;
    for (const QChar letter : KeyboardOrder)
        down += Key(letter)->IsDown() ? QString(letter) : QString();
    return down;
}

QString TestKeys::LampsLit() const {
    QString lit;
    for (const QChar letter : KeyboardOrder)
        lit += Lamp(letter)->IsDown() ? QString(letter) : QString();
    return lit;
}

void TestKeys::mouseClickEnciphers() {
    Build();
    TLitPaintSpy spy;
    // Every lamp is watched, since the test does not fix in advance which one Q lights.
    for (const QChar letter : KeyboardOrder)
        Lamp(letter)->installEventFilter(&spy);
    // Press and release both happen inside this call, and the lamp is dark again when it returns.
    // Only the spy can tell that it was lit and painted in between.
    QTest::mouseClick(Key(u'Q'), Qt::LeftButton);
    QCOMPARE(FastPosition(), 2);
    // The picture and the settings must agree: both have stepped from 1 to 2.
    QCOMPARE(TMachineProbe::Settings(*M()).Positions()[PlaceFast], 2);
    QVERIFY(spy.SawLit);
    QCOMPARE(LampsLit(), QString());
    QCOMPARE(KeysDown(), QString());
    QCOMPARE(NoteText(), ExpectedLamp(u'Q'));
    QVERIFY(KeyboardEnabled());
}

void TestKeys::hiddenNotebookIsShownAndFocusStays() {
    Build();
    Fixture->Notes->hide();
    // Text set while the notebook is hidden must survive its being shown; the new letter is
    // appended to it.
    Fixture->Notes->SetText(QStringLiteral("AB"));
    QTest::mouseClick(Key(u'Q'), Qt::LeftButton);
    QVERIFY(Fixture->Notes->isVisible());
    QCOMPARE(NoteText(), QStringLiteral("AB") + ExpectedLamp(u'Q'));
    // The window system hands over activation asynchronously, so this polls rather than compares
    // once.
    QTRY_COMPARE(QApplication::activeWindow(), M());
}

void TestKeys::firstPressPushesTheLoadedWiring() {
    // The kernel applies a loaded wiring only with the ring settings, which
    // the first press pushes.
    QFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")));
    // Written before Build, because the machine has to find the wiring file when it is
    // constructed.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(WiringFileText());
    ini.close();
    Build();
    // Shows that the wiring is still waiting before the press; without this the check after the
    // click would prove little.
    QVERIFY(!TMachineProbe::KernelInStep(*M()));
    QTest::mouseClick(Key(u'Q'), Qt::LeftButton);
    QVERIFY(TMachineProbe::KernelInStep(*M()));
    QCOMPARE(NoteText(), ExpectedLamp(u'Q'));
    // A folder that does not exist holds no wiring file, so this kernel keeps the built-in wiring.
    TEnigmaKernel builtIn(QDir::tempPath().toStdString() + "/no-such-divodo-folder");
    TMachineSettings().PushInto(builtIn);
    // Letters count from 1 in the kernel: Q is 17, and a result of 1 becomes 'A'. The two wirings
    // must give different letters, or the comparison above would pass even if the file were
    // ignored.
    QVERIFY(NoteText() != QString(QChar(u'A' + builtIn.Encipher(17) - 1)));
}

void TestKeys::heldKeyTable() {
    Build();
    // Only the press is sent, so the machine stays in the held state while it is examined.
    QTest::keyPress(M(), Qt::Key_Q);
    QCOMPARE(KeysDown(), QStringLiteral("Q"));
    QCOMPARE(LampsLit(), ExpectedLamp(u'Q'));
    QVERIFY(!KeyboardEnabled());
    QCOMPARE(NoteText(), ExpectedLamp(u'Q'));

    QTest::keyPress(M(), Qt::Key_W); // ignored while Q is held
    QTest::keyRelease(M(), Qt::Key_W);
    QCOMPARE(KeysDown(), QStringLiteral("Q"));
    // Still 2, the step made by Q: an ignored key neither moves the rotor nor writes a letter.
    QCOMPARE(FastPosition(), 2);
    QCOMPARE(NoteText().size(), 1);
    QCOMPARE(LampsLit(), ExpectedLamp(u'Q'));
    QVERIFY(!KeyboardEnabled());

    QTest::keyRelease(M(), Qt::Key_Q);
    // The keyboard is enabled at once on the key-up, while the key and lamp may stay shown a
    // moment longer.
    QVERIFY(KeyboardEnabled());
    // Dark once no auto-repeat has followed.
    QTRY_COMPARE(KeysDown(), QString());
    QCOMPARE(LampsLit(), QString());
}

// X11 repeats a held key as key-up/key-down pairs with one timestamp, and
// the toolkit does not always mark them as auto-repeat.
void TestKeys::heldKeyRepeats_data() {
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("gap");  // event time from each key-up to its key-down
    QTest::addColumn<int>("late"); // the key-down is handled this many ms after the key-up
    QTest::addColumn<int>("letters");
    // Each case runs with the click off and on, as sound must not change what counts as a repeat.
    // The expected letters are 1 when all three pairs are repeats, and 4 when each pair is a new
    // stroke: the first press plus three.
    for (const bool sound : {false, true}) {
        const char* click = sound ? ", click on" : "";
        QTest::addRow("marked pairs%s", click) << sound << true << 0 << 0 << 1;
        QTest::addRow("unmarked pairs%s", click) << sound << false << 0 << 0 << 1;
        QTest::addRow("unmarked, 5 ms apart%s", click) << sound << false << 5 << 0 << 1;
        // Same event time but handled 100 ms later: still a repeat, so the event times decide and
        // not the moment of handling. A gap of 5 ms is a repeat too, one of 30 ms a new stroke.
        QTest::addRow("unmarked, handled late%s", click) << sound << false << 0 << 100 << 1;
        QTest::addRow("struck again%s", click) << sound << false << 150 << 0 << 4;
        QTest::addRow("struck again fast%s", click) << sound << false << 30 << 0 << 4;
    }
}

void TestKeys::heldKeyRepeats() {
    QFETCH(bool, sound);
    QFETCH(bool, marked);
    QFETCH(int, gap);
    QFETCH(int, late);
    QFETCH(int, letters);
    // Checked before Build, so a skipped row opens no window.
    if (sound && !TWaveOutput::Channel()->Reachable())
        QSKIP("No sound server; scripts/test.sh starts one.");
    Build();
    M()->SetSoundOn(sound);
    // Times are only stamps on the events, not waits. With a gap of 30 the key goes down at 1000,
    // up at 1660, down at 1690, up at 1730 and so on.
    quint64 time = 1000;
    SendKey(QEvent::KeyPress, Qt::Key_E, time, false);
    time += 660;
    for (int pair = 0; pair < 3; ++pair) {
        SendKey(QEvent::KeyRelease, Qt::Key_E, time, marked);
        // The event loop runs during this wait, so a timer started by the key-up gets the chance
        // to darken the key too early.
        QTest::qWait(late);
        time += gap;
        SendKey(QEvent::KeyPress, Qt::Key_E, time, marked);
        time += 40;
        // Held: key down, lamp lit, keyboard off.
        QCOMPARE(KeysDown(), QStringLiteral("E"));
        QCOMPARE(LampsLit().size(), 1);
        QVERIFY(!KeyboardEnabled());
    }
    // A last key-up with no key-down after it, so now the key really has to go dark.
    SendKey(QEvent::KeyRelease, Qt::Key_E, time, false);
    QTRY_COMPARE(LampsLit(), QString());
    QCOMPARE(KeysDown(), QString());
    QVERIFY(KeyboardEnabled());
    QCOMPARE(NoteText().size(), letters);
    // The start position 1 plus one step per letter: 2 for a held key, 5 for four strokes.
    QCOMPARE(FastPosition(), 1 + letters);
}

// The key that came up stays shown down for a moment, waiting for a repeat; a
// click in that moment darkens it and its lamp, not the lamp the click lights.
void TestKeys::mouseClickAsHeldKeyComesUp() {
    Build();
    QTest::keyPress(M(), Qt::Key_Q);
    QTest::keyRelease(M(), Qt::Key_Q);
    // The precondition of the case: after the key-up Q is still shown down. If it were dark
    // already, the click would test nothing new.
    QCOMPARE(KeysDown(), QStringLiteral("Q"));
    QTest::mouseClick(Key(u'W'), Qt::LeftButton);
    // Compared at once, without polling: the click itself has to end Q's wait.
    QCOMPARE(KeysDown(), QString());
    QCOMPARE(LampsLit(), QString());
    QCOMPARE(NoteText().size(), 2);
    QCOMPARE(FastPosition(), 3);
}

void TestKeys::physicalKeys_data() {
    QTest::addColumn<int>("key");
    // Key and modifiers travel as plain ints and are cast back in the test.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed"); // the machine key, or empty for none

    QTest::newRow("letter") << int(Qt::Key_L) << int(Qt::NoModifier) << "L";
    QTest::newRow("shifted letter") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << "Z";
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << "P";
    QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << "Z";
    QTest::newRow("pad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << "A";
    QTest::newRow("pad divide") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << "O";
    QTest::newRow("F12") << int(Qt::Key_F12) << int(Qt::NoModifier) << "";
    QTest::newRow("pad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << "";
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << "";
    // The same key code as "pad 1" but without the keypad modifier, so the modifier alone decides
    // that this one presses nothing.
    QTest::newRow("main digit 1") << int(Qt::Key_1) << int(Qt::NoModifier) << "";
    QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << int(Qt::NoModifier) << "";
}

void TestKeys::physicalKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    Build();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(M(), Qt::Key(key), mods);
    QCOMPARE(KeysDown(), pressed);
    // A key without a machine key must leave everything as built: no lamp, no step, no note, and
    // the keyboard still enabled.
    if (pressed.isEmpty()) {
        QCOMPARE(LampsLit(), QString());
        QCOMPARE(FastPosition(), 1);
        QVERIFY(NoteText().isEmpty());
        QVERIFY(KeyboardEnabled());
        return;
    }
    QCOMPARE(NoteText(), ExpectedLamp(pressed.at(0)));
    QTest::keyRelease(M(), Qt::Key(key), mods);
    // Polled, since the key stays shown for a moment after the key-up.
    QTRY_COMPARE(KeysDown(), QString());
    QCOMPARE(LampsLit(), QString());
}

// The hint is the letter's number in the alphabet, counted from 1: A is 1, Q is 17.
void TestKeys::keyHints_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Q") << "Q"
                       << "17";
    QTest::newRow("W") << "W"
                       << "23";
    QTest::newRow("L") << "L"
                       << "12";
    QTest::newRow("A") << "A"
                       << "1";
}

void TestKeys::keyHints() {
    QFETCH(QString, letter);
    QFETCH(QString, hint);
    Build();
    QCOMPARE(Key(letter.at(0))->toolTip(), hint);
    // Lamps are lit by the presses only: no hint, and the mouse cannot light them.
    QCOMPARE(Lamp(letter.at(0))->toolTip(), QString());
    QTest::mouseClick(Lamp(letter.at(0)), Qt::LeftButton);
    QCOMPARE(LampsLit(), QString());
}

// Places count from 0 in keyboard order, so Q is 0 and L, the last of 26, is 25. Case and a
// leading blank do not matter, and in " Qx" the Q is what counts.
void TestKeys::keyboardIndexOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("small q") << "q" << 0;
    QTest::newRow("blank before Qx") << " Qx" << 0;
    QTest::newRow("last") << "L" << 25;
    // No key: -1.
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blank") << " " << -1;
    QTest::newRow("digit") << "5" << -1;
    QTest::newRow("umlaut") << QString::fromUtf8("ä") << -1;
}

void TestKeys::keyboardIndexOf() {
    // Needs no machine, so Build is not called and cleanup finds no fixture.
    QFETCH(QString, text);
    QFETCH(int, index);
    // PlaceOf gives no value when the text names no key; -1 stands for that here, as no real place
    // is negative.
    QCOMPARE(TKeyboard::PlaceOf(text).value_or(-1), index);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
