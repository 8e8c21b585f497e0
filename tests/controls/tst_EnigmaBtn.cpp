// The two-picture button: which picture it shows after mouse presses, after
// the owner's Press, Release and Redraw, and with its mouse flag off.

#include "EnigmaBtn.h"
#include "Panel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QPixmap Filled(const QColor& colour) {
    QPixmap picture(30, 33);
    picture.fill(colour);
    return picture;
}

} // namespace

class TestEnigmaBtn : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void newControl();
    void mouse_data();
    void mouse();
    void mouseFlagOff();
    void pressWhenDownShowsNothingAgain();
    void emptyGlyphDownIsNotShown();
    void glyphUpWrittenWhileDown();
    void glyphDownWrittenWhileDown();
    void keyOnDisabledParentShowsPressed();
    void doubleClickOnLampStaysOnLamp();

  private:
    bool Shows(const QPixmap& picture) const {
        return Button->Picture().cacheKey() == picture.cacheKey();
    }

    TPanel* Parent = nullptr;
    TEnigmaBtn* Button = nullptr;
    const QPixmap Up = Filled(Qt::darkGray);
    const QPixmap Down = Filled(Qt::yellow);
};

void TestEnigmaBtn::init() {
    Parent = new TPanel;
    Parent->resize(100, 100);
    Button = new TEnigmaBtn(Parent);
    Button->SetGlyphDown(Down);
    Button->SetGlyphUp(Up);
    Parent->show();
}

void TestEnigmaBtn::cleanup() {
    delete Parent;
    Parent = nullptr;
}

void TestEnigmaBtn::newControl() {
    TPanel parent;
    TEnigmaBtn button(&parent);
    QCOMPARE(button.size(), QSize(25, 25));
    QVERIFY(button.isVisibleTo(&parent));
    QVERIFY(!button.IsDown());
    QVERIFY(!button.DipSwitch());
    QVERIFY(button.Enabled());
    QVERIFY(button.Picture().isNull());
}

// Each character of the sequence is one mouse event: 'p' press, 'r' release;
// the pictures column names the picture shown after each, 'u' or 'd'.
void TestEnigmaBtn::mouse_data() {
    QTest::addColumn<bool>("dipSwitch");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("pictures");

    QTest::newRow("momentary") << false << "prpr"
                               << "dudu";
    QTest::newRow("latching") << true << "prprpr"
                              << "dduudd";
}

void TestEnigmaBtn::mouse() {
    QFETCH(bool, dipSwitch);
    QFETCH(QString, events);
    QFETCH(QString, pictures);
    Button->SetDipSwitch(dipSwitch);
    QSignalSpy clicks(Button, &TImage::clicked);
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (events[i] == 'p')
            QTest::mousePress(Button, Qt::LeftButton);
        else
            QTest::mouseRelease(Button, Qt::LeftButton);
        const bool down = pictures[i] == 'd';
        QVERIFY2(Shows(down ? Down : Up), qPrintable(QStringLiteral("after event %1").arg(i)));
        QCOMPARE(Button->IsDown(), down);
    }
    QCOMPARE(clicks.count(), events.count('r'));
}

void TestEnigmaBtn::mouseFlagOff() {
    Button->SetEnabled(false);
    QVERIFY(Button->Enabled());
    QVERIFY(Button->isEnabled());
    QSignalSpy clicks(Button, &TImage::clicked);

    QTest::mousePress(Button, Qt::LeftButton);
    QVERIFY(Shows(Up));
    QVERIFY(!Button->IsDown());
    QTest::mouseRelease(Button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);

    Button->Press();
    QVERIFY(Shows(Down));
    Button->Release();
    QVERIFY(Shows(Up));
}

void TestEnigmaBtn::pressWhenDownShowsNothingAgain() {
    Button->Press();
    // Something else takes the displayed picture; a second Press leaves it.
    Button->ShowGlyph(Up);
    Button->Press();
    QVERIFY(Shows(Up));
    Button->Redraw();
    QVERIFY(Shows(Down));
}

void TestEnigmaBtn::emptyGlyphDownIsNotShown() {
    Button->SetGlyphDown(QPixmap());
    Button->Press();
    QVERIFY(Button->IsDown());
    QVERIFY(Shows(Up));
}

void TestEnigmaBtn::glyphUpWrittenWhileDown() {
    Button->Press();
    const QPixmap newUp = Filled(Qt::blue);
    Button->SetGlyphUp(newUp);
    QVERIFY(Button->IsDown());
    QVERIFY(Shows(newUp));
    Button->Redraw();
    QVERIFY(Shows(Down));
}

void TestEnigmaBtn::glyphDownWrittenWhileDown() {
    Button->Press();
    const QPixmap newDown = Filled(Qt::red);
    Button->SetGlyphDown(newDown);
    QVERIFY(Shows(Down));
    Button->SetDown(true);
    QVERIFY(Shows(newDown));
}

// The keyboard panel is disabled while the program presses keys.
void TestEnigmaBtn::keyOnDisabledParentShowsPressed() {
    Parent->setEnabled(false);
    QVERIFY(Button->Enabled());
    Button->Press();
    QVERIFY(Shows(Down));
    Button->Release();
    QVERIFY(Shows(Up));
}

void TestEnigmaBtn::doubleClickOnLampStaysOnLamp() {
    Button->SetEnabled(false);
    Button->move(50, 50);
    QSignalSpy panelDoubleClicks(Parent, &TPanel::doubleClicked);

    QTest::mouseDClick(Button, Qt::LeftButton);
    QCOMPARE(panelDoubleClicks.count(), 0);
    QVERIFY(Shows(Up));

    QTest::mouseDClick(Parent, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(panelDoubleClicks.count(), 1);
}

QTEST_MAIN(TestEnigmaBtn)
#include "tst_EnigmaBtn.moc"
