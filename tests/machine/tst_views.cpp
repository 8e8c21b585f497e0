// The machine window's views, the keyboard rule and the saved position.

#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "Image.h"
#include "IniFile.h"
#include "Panel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

class TestViews : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void startShowsTheLidOnly();
    void lidOpensTheMachine();
    void lidDoubleClickOnlyOpens_data();
    void lidDoubleClickOnlyOpens();
    void lampboardDoubleClickClosesFlapAndLid();
    void doubleClickOnALampDoesNothing();
    void chamberOpensAndCloses();
    void flapInTheChamber();
    void keyReleasedInTheChamberLeavesKeyboardOff();
    void noPressAfterClose();
    void inputWaitsForTheMachine();
    void keyboardOnly();

    void positionRoundTrip();
    void badPosition_data();
    void badPosition();
    void unwritableIniStillCloses();

  private:
    void Build();
    void WriteMain(const QString& left, const QString& top);
    QWidget* Part(const char* name) const { return Fixture->Part(QString::fromLatin1(name)); }
    bool Seen(const char* name) const { return Part(name)->isVisibleTo(M()); }
    bool KeyboardEnabled() const { return Part("pnlKeyBoard")->isEnabled(); }
    int FastPosition() const { return TMachineFixture::Shown(Part("imgFastPosition")); }
    void Click(const char* name) const { Fixture->Click(QString::fromLatin1(name)); }
    TfrmMain* M() const { return Fixture->Machine.get(); }
    // Presses Tab in the window until the control of that name has the focus;
    // false once the focus went round without reaching it.
    static bool TabTo(QWidget* window, const char* name,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TMachineFixture> Fixture;
};

void TestViews::init() {
    Dir = std::make_unique<QTemporaryDir>();
}

void TestViews::cleanup() {
    Fixture.reset();
    Dir.reset();
}

void TestViews::Build() {
    Fixture = std::make_unique<TMachineFixture>(Dir->path());
    QVERIFY(Fixture->Exposed);
}

void TestViews::WriteMain(const QString& left, const QString& top) {
    TIniFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")).toStdString());
    ini.WriteString("Main", "Left", left.toStdString());
    ini.WriteString("Main", "Top", top.toStdString());
}

void TestViews::startShowsTheLidOnly() {
    Build();
    QVERIFY(Seen("imgDeck"));
    for (const char* part :
         {"pnlRotatorClosed", "pnlLampboard", "pnlKeyBoard", "pnlRotatorOpen", "pnlPlugboard"})
        QVERIFY2(!Seen(part), part);
    // Made after the window was shown, yet there under the lid.
    for (const char* part : {"imgLathLeft", "imgLathRight", "imgLathBottom"})
        QVERIFY2(Seen(part), part);
    QCOMPARE(M()->size(), QSize(334, 372));
    QVERIFY(Fixture->Notes->isHidden());
    QVERIFY(Fixture->KeyCodes->isHidden());
    QVERIFY(!KeyboardEnabled());
    QTest::keyClick(M(), Qt::Key_Q);
    QCOMPARE(FastPosition(), 1);
    QVERIFY(Fixture->Notes->Text().isEmpty());
}

void TestViews::lidOpensTheMachine() {
    Build();
    Fixture->OpenLid();
    QVERIFY(!Seen("imgDeck"));
    QVERIFY(Seen("pnlRotatorClosed"));
    QVERIFY(Seen("pnlLampboard"));
    QVERIFY(Seen("pnlKeyBoard"));
    QVERIFY(KeyboardEnabled());
    QVERIFY(Fixture->Notes->isVisible());
    QVERIFY(Fixture->KeyCodes->isVisible());
    // The language is applied on opening.
    QCOMPARE(Part("imgLathBottom")->toolTip(), QStringLiteral("Avaa päätylauta"));
    QTRY_COMPARE(QApplication::activeWindow(), M());
    QTest::keyClick(M(), Qt::Key_Q);
    QCOMPARE(FastPosition(), 2);
}

void TestViews::lidDoubleClickOnlyOpens_data() {
    QTest::addColumn<QPoint>("at"); // in the window, on the lid over ...
    QTest::newRow("the lampboard's margin") << QPoint(20, 150);
    QTest::newRow("a key") << QPoint(47, 232);
    QTest::newRow("a rotor's edge") << QPoint(213, 57);
    QTest::newRow("the bottom lath") << QPoint(160, 366);
}

// The second click of the double-click reaches nothing the lid uncovered.
void TestViews::lidDoubleClickOnlyOpens() {
    QFETCH(QPoint, at);
    Build();
    QWindow* window = M()->windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    QVERIFY(!Seen("imgDeck"));
    QVERIFY(Seen("pnlLampboard"));
    QCOMPARE(M()->height(), 372);
    QCOMPARE(FastPosition(), 1);
    QVERIFY(Fixture->Notes->Text().isEmpty());
    // A double-click on the lampboard closes the lid again.
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(20, 150));
    QVERIFY(Seen("imgDeck"));
}

void TestViews::lampboardDoubleClickClosesFlapAndLid() {
    Build();
    Fixture->OpenLid();
    Fixture->ToggleFlap();
    QCOMPARE(M()->height(), 566);
    QCOMPARE(Part("imgLathBottom")->y(), 554);
    QCOMPARE(Part("imgLathBottom")->toolTip(), QStringLiteral("Sulje päätylauta"));
    Fixture->Click(TMachineFixture::Socket(4)); // a change the kernel has not seen
    QVERIFY(!TMachineProbe::KernelInStep(*M()));
    QTest::mouseDClick(Part("pnlLampboard"), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(M()->height(), 372);
    QCOMPARE(Part("imgLathBottom")->y(), 360);
    QVERIFY(TMachineProbe::KernelInStep(*M())); // closing the flap pushed the settings
    QVERIFY(Seen("imgDeck"));
    QVERIFY(!Seen("pnlKeyBoard"));
    QVERIFY(!KeyboardEnabled());
    QVERIFY(Fixture->Notes->isHidden());
    QVERIFY(Fixture->KeyCodes->isHidden());
}

void TestViews::doubleClickOnALampDoesNothing() {
    Build();
    Fixture->OpenLid();
    auto* lamp = Fixture->Part<TEnigmaBtn>(TMachineFixture::Lamp(u'Q'));
    QTest::mouseDClick(lamp, Qt::LeftButton);
    QVERIFY(!Seen("imgDeck"));
    QVERIFY(!lamp->IsDown());
    QVERIFY(KeyboardEnabled());
}

void TestViews::chamberOpensAndCloses() {
    Build();
    Fixture->OpenLid();
    Fixture->KeyCodes->hide();
    const auto* header = Fixture->Notes->findChild<QWidget*>(QStringLiteral("imgHeader"));
    Click("imgLockBoltOpen");
    QVERIFY(Seen("pnlRotatorOpen"));
    QVERIFY(Seen("pnlRotatorSettings"));
    QVERIFY(!Seen("pnlRotatorClosed"));
    QVERIFY(!Seen("pnlLampboard"));
    QVERIFY(!KeyboardEnabled());
    QVERIFY(Fixture->KeyCodes->isVisible());
    QVERIFY(Fixture->KeyCodes->PagesOpen());
    QVERIFY(!header->isEnabled());

    Click("imgLockBoltClose");
    QVERIFY(!Seen("pnlRotatorOpen"));
    QVERIFY(Seen("pnlLampboard"));
    QVERIFY(KeyboardEnabled());
    QVERIFY(header->isEnabled());
    // Closing the chamber leaves the codebook as it was.
    QVERIFY(Fixture->KeyCodes->isVisible());
    QVERIFY(Fixture->KeyCodes->PagesOpen());
}

void TestViews::flapInTheChamber() {
    Build();
    Fixture->OpenLid();
    Click("imgLockBoltOpen");
    Fixture->ToggleFlap();
    QCOMPARE(M()->height(), 566);
    QVERIFY(Seen("imgPlugHinge"));
    Click("imgPlugHinge");
    QCOMPARE(M()->height(), 372);
    QVERIFY(!Seen("pnlPlugboard"));
}

void TestViews::keyReleasedInTheChamberLeavesKeyboardOff() {
    Build();
    Fixture->OpenLid();
    QTest::keyPress(M(), Qt::Key_Q);
    Click("imgLockBoltOpen");
    QTest::keyRelease(M(), Qt::Key_Q);
    QTRY_VERIFY(!Fixture->Part<TEnigmaBtn>(TMachineFixture::Key(u'Q'))->IsDown());
    QVERIFY(!KeyboardEnabled());
    Click("imgLockBoltClose");
    QVERIFY(KeyboardEnabled());
}

void TestViews::noPressAfterClose() {
    Build();
    Fixture->OpenLid();
    QVERIFY(M()->close());
    Fixture->Click(TMachineFixture::Key(u'Q')); // e.g. from a typing run still going
    QCOMPARE(FastPosition(), 1);
    QVERIFY(Fixture->Notes->Text().isEmpty());
}

// A click on the lid and a close that come while the lid first shows are
// handled once the machine under it and its companions are made.
void TestViews::inputWaitsForTheMachine() {
    TWindows windows;
    windows.Create(QFile::encodeName(Dir->path()).toStdString(), [](TfrmMain& machine) {
        machine.show();
        QWindow* window = machine.windowHandle();
        const QPoint lid(170, 200);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window, lid, window->mapToGlobal(lid),
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
                type);
        }
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window);
        TWindows::ShowOnScreen(machine);
    });
    TfrmMain* machine = windows.Machine.get();
    QVERIFY(machine->isVisible());
    QVERIFY(windows.Notes->isHidden());
    QTRY_VERIFY(!machine->isVisible());
    QVERIFY(machine->findChild<QWidget*>(QStringLiteral("pnlLampboard"))->isVisibleTo(machine));
    QVERIFY(windows.Notes->isVisible());
    QVERIFY(QFile::exists(Dir->filePath(QStringLiteral("ENIGMA.INI"))));
}

void TestViews::positionRoundTrip() {
    Build();
    M()->move(123, 145);
    QVERIFY(M()->close());
    Fixture.reset();
    const TIniFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")).toStdString());
    QCOMPARE(ini.ReadString("Main", "Left", ""), std::string("123"));
    QCOMPARE(ini.ReadString("Main", "Top", ""), std::string("145"));
    Build();
    QCOMPARE(M()->pos(), QPoint(123, 145));
}

void TestViews::badPosition_data() {
    QTest::addColumn<bool>("writeFile");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("error");

    QTest::newRow("no file") << false << ""
                             << "" << QPoint(10, 10) << "";
    QTest::newRow("left not a number")
        << true << "abc"
        << "20" << QPoint(244, 238) << "'abc' is not a valid integer value";
    // Left is applied before Top is read.
    QTest::newRow("top not a number")
        << true << "50"
        << "1x" << QPoint(50, 238) << "'1x' is not a valid integer value";
    QTest::newRow("off every screen") << true << "5000"
                                      << "5000" << QPoint(10, 10) << "";
    QTest::newRow("title bar above the screen") << true << "10"
                                                << "-400" << QPoint(10, 10) << "";
    QTest::newRow("largest integers") << true << "2147483647"
                                      << "2147483647" << QPoint(10, 10) << "";
    QTest::newRow("smallest integers") << true << "-2147483648"
                                       << "-2147483648" << QPoint(10, 10) << "";
}

void TestViews::badPosition() {
    QFETCH(bool, writeFile);
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, position);
    QFETCH(QString, error);
    if (writeFile)
        WriteMain(left, top);
    Build();
    QCOMPARE(M()->pos(), position);
    QCOMPARE(Fixture->Errors, error.isEmpty() ? QStringList() : QStringList{error});
    // The window is complete and usable whatever the position said.
    Fixture->OpenLid();
    QTest::keyClick(M(), Qt::Key_A);
    QCOMPARE(FastPosition(), 2);
    // Where the window stands is what is saved.
    QVERIFY(M()->close());
    const TIniFile ini(Dir->filePath(QStringLiteral("ENIGMA.INI")).toStdString());
    QCOMPARE(ini.ReadString("Main", "Left", ""), std::to_string(position.x()));
    QCOMPARE(ini.ReadString("Main", "Top", ""), std::to_string(position.y()));
}

void TestViews::unwritableIniStillCloses() {
    // A directory in the file's place: no write can succeed, not even as root.
    QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("ENIGMA.INI")));
    Build();
    QVERIFY(M()->close());
    QVERIFY(!M()->isVisible());
    // Both writes fail alike: one message says so.
    const QString path = Dir->filePath(QStringLiteral("ENIGMA.INI"));
    QCOMPARE(Fixture->Errors,
             QStringList{
                 QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: not a regular file").arg(path)});
}

bool TestViews::TabTo(QWidget* window, const char* name, Qt::KeyboardModifiers modifiers) {
    for (int tab = 0; tab < 60; ++tab) {
        const QWidget* focus = window->focusWidget();
        if (focus && focus->objectName() == QLatin1String(name))
            return true;
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab, modifiers);
    }
    return false;
}

// The keyboard alone, as the window system delivers it: Tab reaches the
// pictures that take clicks, Space and Enter press them, and the letter keys
// type whichever of them has the focus. The notebook's header starts the
// automatic typing, the halt plate stops it.
void TestViews::keyboardOnly() {
    Build();
    M()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(M()));
    QWindow* window = M()->windowHandle();
    // The lid covers the lath: no Tab reaches it.
    QVERIFY(!TabTo(M(), "imgLathBottom"));
    QVERIFY(TabTo(M(), "imgDeck"));
    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(Seen("pnlKeyBoard"));
    QTest::keyClick(window, Qt::Key_Q);
    QCOMPARE(FastPosition(), 2);

    QVERIFY(TabTo(M(), "imgLockBoltOpen"));
    QTest::keyClick(window, Qt::Key_W);
    QCOMPARE(FastPosition(), 3);
    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(Seen("pnlRotatorOpen"));
    QVERIFY(TabTo(M(), "imgLockBoltClose"));
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(!Seen("pnlRotatorOpen"));
    QVERIFY(KeyboardEnabled());
    QCOMPARE(FastPosition(), 3);
    QCOMPARE(Fixture->Notes->Text().size(), 2);

    // The halt plate waits with the focus; the notebook's header, reached
    // from the message by Ctrl+Shift+Tab, starts the run.
    QVERIFY(TabTo(M(), "imgHalt"));
    TfrmNotes* notes = Fixture->Notes.get();
    notes->SetText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    notes->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(notes));
    // The keys go to the message first.
    const QWidget* message = notes->findChild<QWidget*>(QStringLiteral("mmoMessage"));
    QVERIFY(message == QApplication::focusWidget() ||
            message->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(TabTo(notes, "imgHeader", Qt::ControlModifier));
    QSignalSpy ended(M(), &TfrmMain::typingEnded);
    QObject context;
    connect(M(), &TfrmMain::letterTyped, &context, [window](qsizetype index) {
        if (index == 2)
            QTest::keyClick(window, Qt::Key_Space);
    });
    QTest::keyClick(notes->windowHandle(), Qt::Key_Return);
    QVERIFY(ended.wait(10'000));
    // The letters after the halt are as they were.
    QVERIFY(notes->Text().endsWith(QStringLiteral("GHIJKLMNOP")));
    QVERIFY(!notes->Text().startsWith(QStringLiteral("ABC")));
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
