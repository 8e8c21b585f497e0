// Automatic typing: the notebook's text run through the machine, the halt
// button, what other windows may do between the letters, and the text it
// leaves, which must be what the batch program prints for the same machine.

#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "Image.h"
#include "ImageList.h"
#include "KernelFixture.h"
#include "MessageView.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>
#include <utility>

namespace {

// The machine's settings as the batch program takes them.
struct TSetup {
    // Rotors, rings, notches and positions count from 1 and run from the slow rotor to the fast
    // one. Joined passes them on as they are, while SetUp takes 1 off for the lists, so that rotor
    // 3 is list item 2.
    QList<int> Rotors{1, 2, 3};
    QList<int> Rings{1, 1, 1};
    QList<int> Notches{1, 1, 1};
    QList<int> Positions{1, 1, 1};
    QString Plugs; // "AK BZ"
    // SetUp leaves this field alone. It goes to Start, because the wiring has to be on disk before
    // the machine is made.
    bool WiringFile = false;
};

// Puts commas only between the numbers, so {1, 17, 26} becomes "1,17,26" and an empty list an
// empty string.
QString Joined(const QList<int>& numbers) {
    QStringList parts;
    for (const int n : numbers)
        parts << QString::number(n);
    return parts.join(u',');
}

} // namespace

// Registers TSetup so that it can be a column of test data. The macro specialises a Qt template
// and therefore stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TSetup)

class TestAutoType : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so no settings,
    // text or files pass from one row to the next.
    void init();
    void cleanup();

    void typesText_data();
    void typesText();
    void haltStopsBeforeNextLetter();
    void haltWhenIdleChangesNothing();
    void roundTripGivesMessageBack();
    void notebookDuringRun();
    void haltHintOverInactiveMachine();
    void copyDuringRun();
    void closingMachineEndsRun();
    void errorDuringRunEndsIt();
    void sameAsBatchProgram_data();
    void sameAsBatchProgram();

  private:
    // Goes through Fixture, which is null until Start has run.
    template <typename T = QWidget> T* Part(const char* name) const {
        return Fixture->Part<T>(QString::fromLatin1(name));
    }
    // Searches the notebook's own children, as Part does not. An unknown name gives null, which
    // the callers would dereference.
    QWidget* NotesPart(const char* name) const {
        return Fixture->Notes->findChild<QWidget*>(QString::fromLatin1(name));
    }
    void Start(bool wiringFile = false);
    // The callback gets the index, in the trimmed text, of the character about to be typed. At 2,
    // two characters are done and the third is still plain.
    void Run(const QString& text, const std::function<void(qsizetype)>& between = {}) const {
        Fixture->TypeAutomatically(text, between);
    }
    void SetUp(const TSetup& setup) const;
    // Builds a new kernel for each call, so the result only matches text typed from the first
    // letter of a freshly started machine, not text typed after earlier presses or with other
    // settings.
    QString Reference(const QString& text) const {
        return TReferenceKernel(Dir->path()).Type(text);
    }
    bool HaltLit() const;

    // Declared before Fixture so that, should the members be destroyed without cleanup, the
    // machine still goes before the directory it works in.
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

// Makes the directory only. The machine waits for Start, since a test may first want a file in
// that directory.
void TestAutoType::init() {
    Dir = std::make_unique<QTemporaryDir>();
}

void TestAutoType::Start(bool wiringFile) {
    if (wiringFile) {
        // The file object lives only in this block. Leaving the block closes the file, so its
        // contents are on disk before the machine below is constructed.
        QFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(WiringFileText());
    }
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
    Fixture->OpenLid();
}

void TestAutoType::cleanup() {
    // Any error the machine reported fails the test, so a test that provokes one must clear the
    // list itself. There is no fixture if the test never reached Start.
    if (Fixture)
        QVERIFY(Fixture->Errors.isEmpty());
    Fixture.reset();
    Dir.reset();
}

// Judges by the picture actually shown: the plate counts as lit only when its pixels equal image 1
// of the halt list.
bool TestAutoType::HaltLit() const {
    const QImage shown = Part<TImage>("imgHalt")->Picture().toImage();
    return shown == TImageList(QStringLiteral("imlHalt"), QSize(30, 30)).Image(1).toImage();
}

// Works in the order a user must follow: lists in the open chamber, positions once the bolt is
// closed, plugs under the flap. The second toggle puts the flap back as it was.
void TestAutoType::SetUp(const TSetup& setup) const {
    Fixture->Click(QStringLiteral("imgLockBoltOpen"));
    for (int place = 0; place < 3; ++place) {
        Fixture->Choose(TMachineFixture::RotorLists[place], setup.Rotors[place] - 1);
        Fixture->Choose(TMachineFixture::RingLists[place], setup.Rings[place] - 1);
        Fixture->Choose(TMachineFixture::NotchLists[place], setup.Notches[place] - 1);
    }
    Fixture->Click(QStringLiteral("imgLockBoltClose"));
    for (int place = 0; place < 3; ++place)
        Fixture->TurnTo(place, setup.Positions[place]);
    Fixture->ToggleFlap();
    Fixture->Plug(setup.Plugs);
    Fixture->ToggleFlap();
}

void TestAutoType::typesText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed"); // upper-cased and trimmed
    // The number of characters that turn the fast rotor: only A to Z after upper-casing. Blanks,
    // digits, line breaks and umlauts do not count, so "äÖü x ß" has one.
    QTest::addColumn<int>("letters");
    QTest::newRow("two words, digit, outer blanks")
        << QStringLiteral("  \thello world 7 \n") << QStringLiteral("HELLO WORLD 7") << 10;
    QTest::newRow("line breaks") << QStringLiteral("ab\ncd\n\nEf\n")
                                 << QStringLiteral("AB\nCD\n\nEF") << 6;
    // Only a to z are upper-cased; ä and ü keep their case.
    QTest::newRow("umlauts") << QStringLiteral("äÖü x ß") << QStringLiteral("äÖü X ß") << 1;
    // Wide characters whose low byte is a blank, "a" or "z" stay as they are.
    QTest::newRow("wide characters at the ends")
        << QStringLiteral("\u0120a\u0161 \u017A\u0109")
        << QStringLiteral("\u0120A\u0161 \u017A\u0109") << 1;
    // With nothing to type, the callback must not be called at all, which the test checks by
    // comparing the two isEmpty results.
    QTest::newRow("empty") << QString() << QString() << 0;
    QTest::newRow("only blanks") << QStringLiteral(" \n\t ") << QString() << 0;
}

void TestAutoType::typesText() {
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(int, letters);
    Start();
    QList<std::pair<qsizetype, QString>> seen; // the notebook before a character
    // One dark moment makes this false for good. For the empty rows it stays true without having
    // been tested.
    bool lit = true;
    Run(text, [&](qsizetype next) {
        seen.append({next, Fixture->Notes->Text()});
        lit = lit && HaltLit();
    });
    // Enciphering keeps the length and leaves other characters in place, so result and typed can
    // be cut at the same index below.
    const QString result = Reference(typed);
    QCOMPARE(Fixture->Notes->Text(), result);
    QVERIFY(lit);
    // At once upper-cased and trimmed, then one letter after the other.
    QCOMPARE(seen.isEmpty(), typed.isEmpty());
    // For "AB\nCD\n\nEF" and next 3, the notebook must show the first three characters of the
    // result followed by the plain "CD\n\nEF".
    for (const auto& [next, shown] : seen)
        QCOMPARE(shown, result.left(next) + typed.mid(next));
    // The window starts at 1 and moves on by one per letter, so ten letters leave it at 11. No row
    // has enough letters to pass 26.
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 1 + letters);
    QVERIFY(!HaltLit());
    QVERIFY(Part<TImage>("imgHalt")->toolTip().isEmpty());
    QVERIFY(NotesPart("imgHeader")->isEnabled());
    QVERIFY(Part("pnlKeyBoard")->isEnabled());
    for (const char* lamp : {"imgLampQ", "imgLampA", "imgLampP"})
        QVERIFY(!Part<TEnigmaBtn>(lamp)->IsDown());
}

void TestAutoType::haltStopsBeforeNextLetter() {
    Start();
    QString hint;
    Run(QStringLiteral("abc def"), [&](qsizetype next) {
        if (next != 2)
            return;
        // Read before the click, because the hint is gone once the run has ended.
        hint = Part("imgHalt")->toolTip();
        Fixture->Click(QStringLiteral("imgHalt"));
    });
    QCOMPARE(hint, QStringLiteral("Keskeytä prosessi!"));
    // What was not reached stays in the notebook, already upper-cased but not enciphered.
    QCOMPARE(Fixture->Notes->Text(), Reference(QStringLiteral("AB")) + QStringLiteral("C DEF"));
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 3);
    QVERIFY(!HaltLit());
    QVERIFY(Part("imgHalt")->toolTip().isEmpty());
    // The keyboard works again, and the next run is not halted.
    Fixture->Click(TMachineFixture::Key(u'Q'));
    // Seven characters were left by the halted run, and Q adds the eighth.
    QCOMPARE(Fixture->Notes->Text().size(), 8);
    Run(QStringLiteral("xyz"));
    // The window stood at 3 after the halt; Q takes it to 4 and the three letters of this run to
    // 7.
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 7);
}

void TestAutoType::haltWhenIdleChangesNothing() {
    Start();
    Fixture->Notes->SetText(QStringLiteral("abc"));
    Fixture->Click(QStringLiteral("imgHalt"));
    QVERIFY(!HaltLit());
    // Still lower case, which shows that the click did not start a run either.
    QCOMPARE(Fixture->Notes->Text(), QStringLiteral("abc"));
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 1);
    // This run must reach its end: a halt clicked while idle may not be remembered and stop the
    // next run.
    Run(QStringLiteral("abc"));
    QCOMPARE(Fixture->Notes->Text(), Reference(QStringLiteral("ABC")));
}

void TestAutoType::roundTripGivesMessageBack() {
    Start();
    TSetup setup;
    setup.Rotors = {5, 1, 3};
    setup.Positions = {3, 25, 20};
    setup.Plugs = QStringLiteral("AK BZ QW");
    SetUp(setup);
    Run(QStringLiteral(" Wetter heute: Regen,\nab 0600 Sturm. "));
    const QString cipher = Fixture->Notes->Text();
    // Without this check, a machine that merely upper-cased the text would pass the round trip.
    QVERIFY(cipher != QStringLiteral("WETTER HEUTE: REGEN,\nAB 0600 STURM."));
    // The same settings decipher what they enciphered, but only from the same start. The first run
    // has moved the rotors, so they are turned back.
    for (int place = 0; place < 3; ++place)
        Fixture->TurnTo(place, setup.Positions[place]);
    Run(cipher);
    QCOMPARE(Fixture->Notes->Text(), QStringLiteral("WETTER HEUTE: REGEN,\nAB 0600 STURM."));
}

void TestAutoType::notebookDuringRun() {
    Start();
    Fixture->Machine->SetSoundOn(true);
    Fixture->Notes->ShowSound(true);
    int runs = 0;
    // Counts the runs, to show that the click on the header in the middle of this one does not
    // start a second.
    connect(Fixture->Machine.get(), &TfrmMain::typingStarted, this, [&runs] { ++runs; });
    // Each flag starts at the value that fails its check, so the test cannot pass if the callback
    // is never called.
    bool soundOff = false, german = false, readOnly = false, headerReady = true;
    QString haltHint;
    Run(QStringLiteral("abcd"), [&](qsizetype next) {
        auto* message = Fixture->Notes->findChild<TMessageView*>(QStringLiteral("mmoMessage"));
        if (next == 0) {
            // Before the first letter: no click is heard at all.
            QTest::mouseClick(NotesPart("imgFooter"), Qt::LeftButton, {}, QPoint(5, 5));
            // The chamber, opened and closed, leaves the header unavailable.
            Fixture->Click(QStringLiteral("imgLockBoltOpen"));
            Fixture->Click(QStringLiteral("imgLockBoltClose"));
            headerReady = NotesPart("imgHeader")->isEnabled();
            QTest::mouseClick(NotesPart("imgHeader"), Qt::LeftButton);
            // These letters must be lost. The comparison at the end would show them if the
            // notebook took them.
            QTest::keyClicks(message, QStringLiteral("zz"));
        }
        if (next == 1)
            QTest::mouseClick(NotesPart("imgStamp"), Qt::LeftButton);
        // Looked at two letters after the footer click and one after the stamp click, so the
        // changes have to last while the typing goes on. The hint is the same after the language
        // has changed.
        if (next == 2) {
            soundOff = !Fixture->Machine->SoundOn();
            german = Fixture->Notes->windowTitle() == QStringLiteral("Notizbuch") &&
                     Fixture->Machine->Language() == 1;
            haltHint = Part("imgHalt")->toolTip();
            readOnly = message->IsReadOnly();
        }
    });
    QCOMPARE(runs, 1);
    QVERIFY(!headerReady);
    QVERIFY(NotesPart("imgHeader")->isEnabled());
    QVERIFY(soundOff);
    QVERIFY(german);
    QVERIFY(readOnly);
    QCOMPARE(haltHint, QStringLiteral("Keskeytä prosessi!"));
    QCOMPARE(Fixture->Notes->Text(), Reference(QStringLiteral("ABCD")));
}

// The run is started from the notebook, which stays the active window: the
// lit halt plate shows its hint all the same to a mouse resting on it.
void TestAutoType::haltHintOverInactiveMachine() {
    Start();
    // Makes the machine an inactive window, the case in which a tool tip would normally not
    // appear.
    Fixture->Notes->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Fixture->Notes.get()));
    bool machineActive = true;
    QString tip;
    // The run goes on while the hint is awaited: long enough to outlast it.
    const QString message(20000, u'A');
    Run(message, [&](qsizetype next) {
        if (next != 1)
            return;
        machineActive = Fixture->Machine->isActiveWindow();
        TMachineFixture::MoveMouseOnto(Part("imgHalt"));
        // Waits up to three seconds for the tip. If none comes, the text stays empty and the
        // comparison below fails.
        if (QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000))
            tip = QToolTip::text();
    });
    // The tool tip belongs to the whole application and would otherwise still be there for the
    // next test.
    QToolTip::hideText();
    QVERIFY(!machineActive);
    QCOMPARE(tip, QStringLiteral("Keskeytä prosessi!"));
    QCOMPARE(Fixture->Notes->Text(), Reference(message));
}

// While a run goes the message can be selected and copied, with the keys and
// with the mouse, but not changed.
void TestAutoType::copyDuringRun() {
    Start();
    auto* message = Fixture->Notes->findChild<TMessageView*>(QStringLiteral("mmoMessage"));
    // Mouse events go to the viewport, where the text is drawn and which CaretRect is measured in;
    // key events go to the message itself.
    QWidget* page = message->viewport();
    const auto at = [message](int position) { return message->CaretRect(position).center(); };
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text, so that a copy that did nothing shows up as "old".
    clipboard->setText(QStringLiteral("old"));
    QString shownAtCopy, copiedAll, copiedWord;
    Run(QStringLiteral("abcdef ghijkl"), [&](qsizetype next) {
        // The steps are spread over different letters, so that each selection has to survive
        // letters being replaced between making it and copying it.
        switch (next) {
        case 1:
            QTest::keyClick(message, Qt::Key_A, Qt::ControlModifier);
            break;
        case 3:
            shownAtCopy = Fixture->Notes->Text();
            QTest::keyClick(message, Qt::Key_C, Qt::ControlModifier);
            copiedAll = clipboard->text();
            // Neither the paste nor the typed letters may change the message; the final comparison
            // would reveal them.
            QTest::keyClick(message, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(message, QStringLiteral("zz"));
            break;
        case 4:
            // A click drops the selection; a press in it would start a drag.
            QTest::mouseClick(page, Qt::LeftButton, {}, at(0));
            // Position 7 is just before G, and 13 is the end of the text, so the drag selects the
            // second word while it is still to be typed.
            QTest::mousePress(page, Qt::LeftButton, {}, at(7));
            break;
        case 6:
            QTest::mouseMove(page, at(13));
            break;
        case 8:
            QTest::mouseRelease(page, Qt::LeftButton, {}, at(13));
            break;
        case 10:
            QTest::keyClick(message, Qt::Key_C, Qt::ControlModifier);
            copiedWord = clipboard->text();
            break;
        default:
            break;
        }
    });
    const QString typed = Reference(QStringLiteral("ABCDEF GHIJKL"));
    QCOMPARE(copiedAll, shownAtCopy);
    QCOMPARE(shownAtCopy, typed.left(3) + QStringLiteral("DEF GHIJKL"));
    // At the copy before character 10, positions 7 to 9 are enciphered and JKL is still plain: the
    // selection follows positions and copies what stands there now.
    QCOMPARE(copiedWord, typed.mid(7, 3) + QStringLiteral("JKL"));
    QCOMPARE(Fixture->Notes->Text(), typed);
    // The selection outlasts the run.
    QCOMPARE(message->SelectedText(), typed.mid(7));
}

void TestAutoType::closingMachineEndsRun() {
    Start();
    Run(QStringLiteral("abcdef"), [&](qsizetype next) {
        if (next == 2)
            Fixture->Machine->close();
    });
    QCOMPARE(Fixture->Notes->Text(), Reference(QStringLiteral("AB")) + QStringLiteral("CDEF"));
    QVERIFY(!HaltLit());
    // Start put no such file here, so what is read was written by the machine.
    QFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    for (const char* part : {"[Main]", "Left=", "Top=", "[SCRAMBLER]", "Rotator5="})
        QVERIFY2(written.contains(part), part);
}

// A press that fails in the middle of a run ends the run with one report,
// and leaves the keyboard, the halt plate, the header and the notebook ready
// as after any run.
void TestAutoType::errorDuringRunEndsIt() {
    Start();
    TEnigmaKernel& kernel = TMachineProbe::Kernel(*Fixture->Machine);
    // Kept so that the kernel can be given its real rotor again after the failure.
    const int rotor = kernel.RotatorFast;
    Run(QStringLiteral("abcdef"), [&](qsizetype next) {
        if (next == 2)
            kernel.RotatorFast = 9; // a rotor the kernel lacks: the press of C fails
    });
    kernel.RotatorFast = rotor;
    // The failed press stepped the kernel alone; the settings put it right.
    TMachineProbe::Unsync(*Fixture->Machine);
    QCOMPARE(Fixture->Errors.size(), 1);
    // The one expected report is taken out here, as cleanup fails on any that remain.
    Fixture->Errors.clear();
    QCOMPARE(Fixture->Notes->Text(), Reference(QStringLiteral("AB")) + QStringLiteral("CDEF"));
    // The windows count only the two letters that succeeded, although the kernel has stepped for
    // the third.
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 3);
    QVERIFY(!HaltLit());
    QVERIFY(Part("imgHalt")->toolTip().isEmpty());
    QVERIFY(NotesPart("imgHeader")->isEnabled());
    QVERIFY(!Fixture->Notes->findChild<TMessageView*>(QStringLiteral("mmoMessage"))->IsReadOnly());
    QVERIFY(Part("pnlKeyBoard")->isEnabled());
    Fixture->Click(TMachineFixture::Key(u'Q'));
    // The six characters left by the broken run and the new Q make seven.
    QCOMPARE(Fixture->Notes->Text().size(), 7);
    Run(QStringLiteral("xyz"));
    QCOMPARE(TMachineFixture::Shown(Part("imgFastPosition")), 7);
    QVERIFY(Fixture->Errors.isEmpty());
}

void TestAutoType::sameAsBatchProgram_data() {
    QTest::addColumn<TSetup>("setup");
    QTest::addColumn<QString>("text");
    const QString message = QStringLiteral(
        "  Angriff im Morgengrauen, 0500 Uhr!\nTreffpunkt: Bahnhof; Stärke 12.\n\nzz  ");
    QTest::newRow("first settings") << TSetup{} << message;
    QTest::newRow("rotors, rings, notches")
        << TSetup{{2, 4, 5}, {3, 17, 26}, {1, 5, 22}, {1, 1, 1}, {}, false} << message;
    // 600 letters take the fast rotor round 23 times and two steps further, so the carry to the
    // next rotor comes up again and again.
    QTest::newRow("positions near the notches")
        << TSetup{{3, 2, 1}, {1, 1, 1}, {1, 17, 26}, {7, 16, 25}, {}, false} << QString(600, u'a');
    QTest::newRow("plugs") << TSetup{{1, 2, 3},
                                     {1, 1, 1},
                                     {1, 1, 1},
                                     {1, 1, 1},
                                     QStringLiteral("AV BS CG DL FU HZ IN KM OW RX"),
                                     false}
                           << message;
    QString line;
    // The sentence has 45 characters, so the loop stops after 445 of them, at 20025. The last is a
    // blank, which both programs must trim.
    while (line.size() < 20000)
        line += QStringLiteral("Morgen 0600, Quadrat AB-12; Ölfeld erreicht. ");
    QTest::newRow("one long line")
        << TSetup{{4, 1, 5}, {2, 9, 20}, {3, 1, 8}, {5, 25, 11}, {}, false} << line;
    QTest::newRow("wiring file and everything")
        << TSetup{{5, 3, 4}, {9, 2, 14}, {1, 3, 11}, {26, 2, 13}, QStringLiteral("PO ML"), true}
        << message;
}

void TestAutoType::sameAsBatchProgram() {
    QFETCH(TSetup, setup);
    QFETCH(QString, text);
    // Any wiring file is written here, and the batch program gets the same directory as its
    // workdir, so both work from the same wiring.
    Start(setup.WiringFile);
    SetUp(setup);
    Run(text);
    QProcess batch;
    batch.start(QStringLiteral(DIVODO_EXECUTABLE),
                {QStringLiteral("encipher"), QStringLiteral("--workdir"), Dir->path(),
                 QStringLiteral("--rotors"), Joined(setup.Rotors), QStringLiteral("--rings"),
                 Joined(setup.Rings), QStringLiteral("--notches"), Joined(setup.Notches),
                 QStringLiteral("--positions"), Joined(setup.Positions),
                 QStringLiteral("--plugboard"), setup.Plugs});
    QVERIFY(batch.waitForStarted());
    // The batch program gets the raw text, outer blanks and lower case included, and so has to do
    // the same trimming and upper-casing itself.
    batch.write(text.toUtf8());
    // Signals the end of the input; a program that reads to the end would otherwise keep waiting
    // until the time limit below.
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished(10000));
    QCOMPARE(batch.exitCode(), 0);
    // The batch program ends its output with a line break that the notebook does not have, so one
    // is added before comparing.
    QCOMPARE(Fixture->Notes->Text() + u'\n', QString::fromUtf8(batch.readAllStandardOutput()));
}

QTEST_MAIN(TestAutoType)
#include "tst_autotype.moc"
