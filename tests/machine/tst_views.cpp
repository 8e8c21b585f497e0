// The machine window's views, the keyboard rule and the saved position.

#include "MachineFixture.h"

#include "EnigmaBtn.h"
#include "Image.h"
#include "IniFile.h"
#include "Panel.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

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
    void languageSwitch();
    void noPressAfterClose();

    void positionRoundTrip();
    void badPosition_data();
    void badPosition();
    void unwritableIniStillCloses();

  private:
    void Build();
    void WriteMain(const QString& left, const QString& top);
    bool Seen(const QWidget* part) const { return part->isVisibleTo(M()); }
    TfrmMain* M() const { return Fixture->Machine.get(); }
    void OpenLid() { QTest::mouseClick(M()->imgDeck, Qt::LeftButton); }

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
    QVERIFY(Seen(M()->imgDeck));
    for (QWidget* part :
         {static_cast<QWidget*>(M()->pnlRotatorClosed), static_cast<QWidget*>(M()->pnlLampboard),
          static_cast<QWidget*>(M()->pnlKeyBoard), static_cast<QWidget*>(M()->pnlRotatorOpen),
          static_cast<QWidget*>(M()->pnlPlugboard)})
        QVERIFY2(!Seen(part), qPrintable(part->objectName()));
    QCOMPARE(M()->size(), QSize(334, 372));
    QVERIFY(Fixture->Notes->isHidden());
    QVERIFY(Fixture->KeyCodes->isHidden());
    QVERIFY(!M()->pnlKeyBoard->isEnabled());
    QTest::keyClick(M(), Qt::Key_Q);
    QCOMPARE(M()->imgFastPosition->Tag, 1);
    QCOMPARE(M()->PressedKey, -9);
}

void TestViews::lidOpensTheMachine() {
    Build();
    OpenLid();
    QVERIFY(!Seen(M()->imgDeck));
    QVERIFY(Seen(M()->pnlRotatorClosed));
    QVERIFY(Seen(M()->pnlLampboard));
    QVERIFY(Seen(M()->pnlKeyBoard));
    QVERIFY(M()->pnlKeyBoard->isEnabled());
    QVERIFY(Fixture->Notes->isVisible());
    QVERIFY(Fixture->KeyCodes->isVisible());
    // The language is applied on opening.
    QCOMPARE(M()->imgLathBottom->toolTip(), QStringLiteral("Avaa päätylauta"));
    QTRY_COMPARE(QApplication::activeWindow(), M());
    QTest::keyClick(M(), Qt::Key_Q);
    QCOMPARE(M()->imgFastPosition->Tag, 2);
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
    QVERIFY(!Seen(M()->imgDeck));
    QVERIFY(Seen(M()->pnlLampboard));
    QCOMPARE(M()->height(), 372);
    QCOMPARE(M()->imgFastPosition->Tag, 1);
    QVERIFY(Fixture->Notes->mmoMessage->toPlainText().isEmpty());
    // A double-click on the lampboard closes the lid again.
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(20, 150));
    QVERIFY(Seen(M()->imgDeck));
}

void TestViews::lampboardDoubleClickClosesFlapAndLid() {
    Build();
    OpenLid();
    QTest::mouseClick(M()->imgLathBottom, Qt::LeftButton);
    QCOMPARE(M()->height(), 566);
    QCOMPARE(M()->imgLathBottom->y(), 554);
    QCOMPARE(M()->imgLathBottom->toolTip(), QStringLiteral("Sulje päätylauta"));
    M()->SettingsChanged = true;
    QTest::mouseDClick(M()->pnlLampboard, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(M()->height(), 372);
    QCOMPARE(M()->imgLathBottom->y(), 360);
    QVERIFY(!M()->SettingsChanged); // closing the flap pushed the settings
    QVERIFY(Seen(M()->imgDeck));
    QVERIFY(!Seen(M()->pnlKeyBoard));
    QVERIFY(!M()->pnlKeyBoard->isEnabled());
    QVERIFY(Fixture->Notes->isHidden());
    QVERIFY(Fixture->KeyCodes->isHidden());
}

void TestViews::doubleClickOnALampDoesNothing() {
    Build();
    OpenLid();
    TEnigmaBtn* lamp = M()->Lamps.at(0).Button;
    QTest::mouseDClick(lamp, Qt::LeftButton);
    QVERIFY(!Seen(M()->imgDeck));
    QVERIFY(!lamp->IsDown());
    QVERIFY(M()->pnlKeyBoard->isEnabled());
}

void TestViews::chamberOpensAndCloses() {
    Build();
    OpenLid();
    Fixture->KeyCodes->hide();
    QTest::mouseClick(M()->imgLockBoltOpen, Qt::LeftButton);
    QVERIFY(Seen(M()->pnlRotatorOpen));
    QVERIFY(Seen(M()->pnlRotatorSettings));
    QVERIFY(!Seen(M()->pnlRotatorClosed));
    QVERIFY(!Seen(M()->pnlLampboard));
    QVERIFY(!M()->pnlKeyBoard->isEnabled());
    QVERIFY(Fixture->KeyCodes->isVisible());
    QVERIFY(Fixture->KeyCodes->PagesOpen());
    QVERIFY(!Fixture->Notes->imgHeader->isEnabled());

    QTest::mouseClick(M()->imgLockBoltClose, Qt::LeftButton);
    QVERIFY(!Seen(M()->pnlRotatorOpen));
    QVERIFY(Seen(M()->pnlLampboard));
    QVERIFY(M()->pnlKeyBoard->isEnabled());
    QVERIFY(Fixture->Notes->imgHeader->isEnabled());
    // Closing the chamber leaves the codebook as it was.
    QVERIFY(Fixture->KeyCodes->isVisible());
    QVERIFY(Fixture->KeyCodes->PagesOpen());
}

void TestViews::flapInTheChamber() {
    Build();
    OpenLid();
    QTest::mouseClick(M()->imgLockBoltOpen, Qt::LeftButton);
    QTest::mouseClick(M()->imgLathBottom, Qt::LeftButton);
    QCOMPARE(M()->height(), 566);
    QVERIFY(Seen(M()->imgPlugHinge));
    QTest::mouseClick(M()->imgPlugHinge, Qt::LeftButton);
    QCOMPARE(M()->height(), 372);
    QVERIFY(!Seen(M()->pnlPlugboard));
}

void TestViews::keyReleasedInTheChamberLeavesKeyboardOff() {
    Build();
    OpenLid();
    QTest::keyPress(M(), Qt::Key_Q);
    QTest::mouseClick(M()->imgLockBoltOpen, Qt::LeftButton);
    QTest::keyRelease(M(), Qt::Key_Q);
    QCOMPARE(M()->PressedKey, -9);
    QVERIFY(!M()->pnlKeyBoard->isEnabled());
    QTest::mouseClick(M()->imgLockBoltClose, Qt::LeftButton);
    QVERIFY(M()->pnlKeyBoard->isEnabled());
}

void TestViews::languageSwitch() {
    Build();
    OpenLid();
    QTest::mouseClick(M()->imgLathBottom, Qt::LeftButton);
    M()->SetLanguage(1);
    QCOMPARE(M()->lblSlow->text(), QStringLiteral("Langsam"));
    QCOMPARE(M()->lblZahlenRing->text(), QStringLiteral(" Zr:"));
    QCOMPARE(M()->imgRotatorFast->toolTip(), QStringLiteral("MausLinks: +1,  MausRecht: -1"));
    QCOMPARE(M()->HaltHint, QStringLiteral("Halt Prozess!"));
    QCOMPARE(M()->imgLathBottom->toolTip(), QStringLiteral("Klappe schliessen"));
    QCOMPARE(Fixture->Notes->windowTitle(), QStringLiteral("Notizbuch"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Schlüssel"));
    QCOMPARE(M()->windowTitle(), QStringLiteral("Divodo 2.0"));
    // Any other value gives Finnish and is kept as it is.
    M()->SetLanguage(7);
    QCOMPARE(M()->Language, 7);
    QCOMPARE(M()->lblSlow->text(), QStringLiteral("Hidas"));
    QCOMPARE(Fixture->KeyCodes->windowTitle(), QStringLiteral("Koodikirja"));
    QTest::mouseClick(M()->imgLathBottom, Qt::LeftButton);
    QCOMPARE(M()->imgLathBottom->toolTip(), QStringLiteral("Avaa päätylauta"));
}

void TestViews::noPressAfterClose() {
    Build();
    OpenLid();
    QVERIFY(M()->close());
    QVERIFY(!M()->Kernel);
    M()->KeyClick(M()->Keys.at(0).Button); // e.g. from a typing run still going
    QCOMPARE(M()->imgFastPosition->Tag, 1);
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
    QCOMPARE(M()->Keys.size(), std::size_t(26));
    OpenLid();
    QTest::keyClick(M(), Qt::Key_A);
    QCOMPARE(M()->imgFastPosition->Tag, 2);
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
    QVERIFY(!Fixture->Errors.isEmpty());
    const QString path = Dir->filePath(QStringLiteral("ENIGMA.INI"));
    QCOMPARE(Fixture->Errors.first(), QStringLiteral("Unable to write to ") + path);
}

QTEST_MAIN(TestViews)
#include "tst_views.moc"
