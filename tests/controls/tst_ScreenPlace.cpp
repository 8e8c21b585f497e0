// Where a window's frame goes so that it lies wholly on the screen that
// holds it, for screens laid out as a fixture gives them.

#include "ScreenPlace.h"

#include <QTest>

using TAreas = QList<QRect>;

class TestScreenPlace : public QObject {
    Q_OBJECT
  private slots:
    void placeOnScreen_data();
    void placeOnScreen();
};

void TestScreenPlace::placeOnScreen_data() {
    QTest::addColumn<TAreas>("areas");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("place");

    const QRect screen(0, 0, 1280, 1024);
    // The same screen at QT_SCALE_FACTOR=2, in the program's pixels.
    const QRect doubled(0, 0, 640, 512);
    // A panel along the top takes 30 pixels from the available area.
    const QRect belowPanel(0, 30, 1280, 994);
    const TAreas twoSideBySide{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};

    QTest::newRow("fits: stays") << TAreas{screen} << QRect(10, 10, 342, 399) << QPoint(10, 10);
    QTest::newRow("touches the corner: stays")
        << TAreas{screen} << QRect(938, 625, 342, 399) << QPoint(938, 625);
    // The path window beside the notebook, after the M4's first press.
    QTest::newRow("past the right edge")
        << TAreas{screen} << QRect(627, 10, 760, 420) << QPoint(520, 10);
    QTest::newRow("past the right edge, doubled")
        << TAreas{doubled} << QRect(622, 10, 380, 210) << QPoint(260, 10);
    // The codebook below the machine window, doubled.
    QTest::newRow("below the bottom, doubled")
        << TAreas{doubled} << QRect(10, 405, 133, 192) << QPoint(10, 320);
    QTest::newRow("past the right and bottom")
        << TAreas{screen} << QRect(1200, 1000, 300, 200) << QPoint(980, 824);
    QTest::newRow("left of and above the screen")
        << TAreas{screen} << QRect(-50, -8, 300, 200) << QPoint(0, 0);
    QTest::newRow("under a panel")
        << TAreas{belowPanel} << QRect(10, 10, 300, 200) << QPoint(10, 30);
    // Too large to fit: the top-left corner with the title bar stays on it.
    QTest::newRow("wider and higher than the screen")
        << TAreas{doubled} << QRect(100, 100, 700, 600) << QPoint(0, 0);
    QTest::newRow("on the second screen: stays")
        << twoSideBySide << QRect(1500, 100, 400, 300) << QPoint(1500, 100);
    QTest::newRow("mostly on the second, past its bottom")
        << twoSideBySide << QRect(1200, 900, 400, 300) << QPoint(1280, 780);
    QTest::newRow("mostly on the first, over the seam")
        << twoSideBySide << QRect(1000, 100, 400, 300) << QPoint(880, 100);
    QTest::newRow("on no screen: the nearest one")
        << TAreas{QRect(0, 0, 1000, 800), QRect(2000, 0, 1000, 800)} << QRect(1700, 100, 200, 100)
        << QPoint(2000, 100);
    QTest::newRow("no screens: stays")
        << TAreas{} << QRect(5000, 5000, 10, 10) << QPoint(5000, 5000);
}

void TestScreenPlace::placeOnScreen() {
    QFETCH(TAreas, areas);
    QFETCH(QRect, frame);
    QFETCH(QPoint, place);
    QCOMPARE(PlaceOnScreen(frame, areas), place);
}

QTEST_GUILESS_MAIN(TestScreenPlace)
#include "tst_ScreenPlace.moc"
