// Keys and lamps: the press from the mouse and from the physical keyboard.

#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "Image.h"
#include "Panel.h"
#include "WaveOutput.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

// Records whether a lamp was painted while lit.
class TLitPaintSpy : public QObject {
  public:
    bool SawLit = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* lamp = static_cast<TEnigmaBtn*>(watched);
        if (event->type() == QEvent::Paint && lamp->IsDown())
            SawLit = true;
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
    void pressPushesChangedSettingsFirst();
    void heldKeyTable();
    void heldKeyRepeats_data();
    void heldKeyRepeats();
    void physicalKeys_data();
    void physicalKeys();
    void keyHints_data();
    void keyHints();
    void keyboardIndexOf_data();
    void keyboardIndexOf();

  private:
    TfrmMain* M() const { return Fixture->Machine.get(); }
    QString NoteText() const { return Fixture->Notes->mmoMessage->toPlainText(); }
    // The lamp letter of the first press of `letter` from the start settings.
    QString ExpectedLamp(QChar letter) const;
    int LitKeys() const;
    void SendKey(QEvent::Type type, Qt::Key key, quint64 time, bool autoRepeat);

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestKeys::init() {
    Dir = std::make_unique<QTemporaryDir>();
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    QTest::mouseClick(M()->imgDeck, Qt::LeftButton);
}

void TestKeys::cleanup() {
    Fixture.reset();
    Dir.reset();
}

QString TestKeys::ExpectedLamp(QChar letter) const {
    TEnigmaKernel reference(Dir->path().toStdString());
    const int n = reference.Encipher(letter.unicode() - 'A' + 1);
    return QString(QChar('A' + n - 1));
}

void TestKeys::SendKey(QEvent::Type type, Qt::Key key, quint64 time, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(key)).toLower(), autoRepeat);
    event.setTimestamp(time);
    QApplication::sendEvent(M(), &event);
}

int TestKeys::LitKeys() const {
    int down = 0;
    for (const auto& key : M()->Keys)
        down += key.Button->IsDown() ? 1 : 0;
    return down;
}

void TestKeys::mouseClickEnciphers() {
    TLitPaintSpy spy;
    for (const auto& lamp : M()->Lamps)
        lamp.Button->installEventFilter(&spy);
    QTest::mouseClick(M()->Keys.at(0).Button, Qt::LeftButton); // Q
    QCOMPARE(M()->imgFastPosition->Tag, 2);
    QCOMPARE(M()->Kernel->PositionFast, 2);
    QVERIFY(spy.SawLit);
    QVERIFY(!M()->Lamps.at(M()->LitLamp).Button->IsDown());
    QVERIFY(!M()->Keys.at(0).Button->IsDown());
    QCOMPARE(NoteText(), ExpectedLamp(QLatin1Char('Q')));
    QVERIFY(M()->pnlKeyBoard->isEnabled());
}

void TestKeys::hiddenNotebookIsShownAndFocusStays() {
    Fixture->Notes->hide();
    Fixture->Notes->mmoMessage->setPlainText(QStringLiteral("AB"));
    QTest::mouseClick(M()->Keys.at(0).Button, Qt::LeftButton);
    QVERIFY(Fixture->Notes->isVisible());
    QCOMPARE(NoteText().size(), 3);
    QTRY_COMPARE(QApplication::activeWindow(), M());
}

void TestKeys::pressPushesChangedSettingsFirst() {
    M()->ShowPosition(M()->imgFastPosition, 5);
    M()->SettingsChanged = true;
    QTest::mouseClick(M()->Keys.at(0).Button, Qt::LeftButton);
    QCOMPARE(M()->Kernel->PositionFast, 6);
    QCOMPARE(M()->imgFastPosition->Tag, 6);
    QVERIFY(!M()->SettingsChanged);
}

void TestKeys::heldKeyTable() {
    TEnigmaBtn* q = M()->Keys.at(0).Button;
    QTest::keyPress(M(), Qt::Key_Q);
    QCOMPARE(M()->PressedKey, 0);
    QVERIFY(q->IsDown());
    QVERIFY(M()->Lamps.at(M()->LitLamp).Button->IsDown());
    QVERIFY(!M()->pnlKeyBoard->isEnabled());
    QCOMPARE(NoteText(), ExpectedLamp(QLatin1Char('Q')));

    QTest::keyPress(M(), Qt::Key_W); // ignored while Q is held
    QTest::keyRelease(M(), Qt::Key_W);
    QCOMPARE(M()->PressedKey, 0);
    QCOMPARE(M()->imgFastPosition->Tag, 2);
    QCOMPARE(NoteText().size(), 1);
    QVERIFY(M()->Lamps.at(M()->LitLamp).Button->IsDown());
    QVERIFY(!M()->pnlKeyBoard->isEnabled());

    QTest::keyRelease(M(), Qt::Key_Q);
    QCOMPARE(M()->PressedKey, -9);
    QVERIFY(M()->pnlKeyBoard->isEnabled());
    // Dark once no auto-repeat has followed.
    QTRY_VERIFY(!q->IsDown());
    QVERIFY(!M()->Lamps.at(M()->LitLamp).Button->IsDown());
}

// X11 repeats a held key as key-up/key-down pairs with one timestamp, and
// the toolkit does not always mark them as auto-repeat.
void TestKeys::heldKeyRepeats_data() {
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("gap");  // event time from each key-up to its key-down
    QTest::addColumn<int>("late"); // the key-down is handled this many ms after the key-up
    QTest::addColumn<int>("letters");
    for (const bool sound : {false, true}) {
        const char* click = sound ? ", click on" : "";
        QTest::addRow("marked pairs%s", click) << sound << true << 0 << 0 << 1;
        QTest::addRow("unmarked pairs%s", click) << sound << false << 0 << 0 << 1;
        QTest::addRow("unmarked, 5 ms apart%s", click) << sound << false << 5 << 0 << 1;
        QTest::addRow("unmarked, handled late%s", click) << sound << false << 0 << 100 << 1;
        QTest::addRow("struck again%s", click) << sound << false << 150 << 0 << 4;
    }
}

void TestKeys::heldKeyRepeats() {
    QFETCH(bool, sound);
    QFETCH(bool, marked);
    QFETCH(int, gap);
    QFETCH(int, late);
    QFETCH(int, letters);
    if (sound && !TWaveOutput::Channel()->Reachable())
        QSKIP("No sound server; scripts/test.sh starts one.");
    M()->SoundOn = sound;
    TEnigmaBtn* e = M()->Keys.at(2).Button;
    quint64 time = 1000;
    SendKey(QEvent::KeyPress, Qt::Key_E, time, false);
    time += 660;
    for (int pair = 0; pair < 3; ++pair) {
        SendKey(QEvent::KeyRelease, Qt::Key_E, time, marked);
        QTest::qWait(late);
        time += gap;
        SendKey(QEvent::KeyPress, Qt::Key_E, time, marked);
        time += 40;
        // Held: key down, lamp lit, keyboard off.
        QVERIFY(e->IsDown());
        QVERIFY(M()->Lamps.at(M()->LitLamp).Button->IsDown());
        QVERIFY(!M()->pnlKeyBoard->isEnabled());
    }
    SendKey(QEvent::KeyRelease, Qt::Key_E, time, false);
    QTRY_VERIFY(!M()->Lamps.at(M()->LitLamp).Button->IsDown());
    QVERIFY(!e->IsDown());
    QVERIFY(M()->pnlKeyBoard->isEnabled());
    QCOMPARE(NoteText().size(), letters);
    QCOMPARE(M()->imgFastPosition->Tag, 1 + letters);
}

void TestKeys::physicalKeys_data() {
    QTest::addColumn<int>("key");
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
    QTest::newRow("main digit 1") << int(Qt::Key_1) << int(Qt::NoModifier) << "";
    QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << int(Qt::NoModifier) << "";
}

void TestKeys::physicalKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(M(), Qt::Key(key), mods);
    if (pressed.isEmpty()) {
        QCOMPARE(M()->PressedKey, -9);
        QCOMPARE(LitKeys(), 0);
        QCOMPARE(M()->imgFastPosition->Tag, 1);
        QVERIFY(NoteText().isEmpty());
        QVERIFY(M()->pnlKeyBoard->isEnabled());
        return;
    }
    const int index = static_cast<int>(M()->KeyboardOrder.indexOf(pressed));
    QCOMPARE(M()->PressedKey, index);
    QVERIFY(M()->Keys.at(index).Button->IsDown());
    QCOMPARE(NoteText(), ExpectedLamp(pressed.at(0)));
    QTest::keyRelease(M(), Qt::Key(key), mods);
    QCOMPARE(M()->PressedKey, -9);
    QTRY_COMPARE(LitKeys(), 0);
}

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
    const int index = static_cast<int>(M()->KeyboardOrder.indexOf(letter));
    QCOMPARE(M()->Keys.at(index).Button->toolTip(), hint);
    QCOMPARE(M()->Keys.at(index).Letter, letter);
    QCOMPARE(M()->Lamps.at(index).Letter, letter);
}

void TestKeys::keyboardIndexOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("small q") << "q" << 0;
    QTest::newRow("blank before Qx") << " Qx" << 0;
    QTest::newRow("last") << "L" << 25;
    QTest::newRow("empty") << "" << -999;
    QTest::newRow("blank") << " " << -999;
    QTest::newRow("digit") << "5" << -999;
    QTest::newRow("umlaut") << QString::fromUtf8("ä") << -999;
}

void TestKeys::keyboardIndexOf() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(M()->KeyboardIndexOf(text), index);
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
