// Level and upright wires are filled as bars, those meeting end to end as
// one: each looks as the same pieces stroked one by one with square ends,
// every edge under every core, and no gap between bars is filled.

#include "WireList.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

using TRun = std::vector<QPoint>; // a wire's corners, in order
using TRuns = std::vector<TRun>;

Q_DECLARE_METATYPE(TRuns)

namespace {

const QColor Core(0xE8, 0x4A, 0x27);

QImage Blank() {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage Drawn(const TRuns& runs) {
    TWireList wires;
    for (const TRun& run : runs) {
        wires.MoveTo(run.front().x(), run.front().y());
        for (const QPoint& corner : run)
            wires.LineTo(corner.x(), corner.y());
    }
    QImage image = Blank();
    QPainter painter(&image);
    TWirePictures pictures;
    wires.Draw(painter, Core, pictures);
    return image;
}

void Stroke(QPainter& painter, const TRuns& runs, const QColor& colour, double width) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const TRun& run : runs) {
        for (std::size_t corner = 1; corner < run.size(); ++corner)
            painter.drawLine(run[corner - 1], run[corner]);
    }
}

QImage Stroked(const TRuns& runs) {
    QImage image = Blank();
    QPainter painter(&image);
    Stroke(painter, runs, TWireList::Edge, TWireList::EdgeWidth);
    Stroke(painter, runs, Core, TWireList::CoreWidth);
    return image;
}

} // namespace

class TestWireList : public QObject {
    Q_OBJECT
  private slots:
    void barsLookAsStrokedOneByOne_data();
    void barsLookAsStrokedOneByOne();
};

void TestWireList::barsLookAsStrokedOneByOne_data() {
    QTest::addColumn<TRuns>("runs");
    QTest::newRow("run through gaps") << TRuns{{{5, 10}, {30, 10}, {55, 10}, {75, 10}}};
    QTest::newRow("end to end, either way") << TRuns{{{40, 10}, {5, 10}}, {{40, 10}, {75, 10}}};
    QTest::newRow("overlapping") << TRuns{{{5, 20}, {50, 20}}, {{30, 20}, {70, 20}}};
    QTest::newRow("a gap left open") << TRuns{{{5, 20}, {30, 20}}, {{37, 20}, {70, 20}}};
    QTest::newRow("lanes a contact apart") << TRuns{{{5, 20}, {70, 20}}, {{5, 24}, {40, 24}}};
    QTest::newRow("reflector loop") << TRuns{{{70, 10}, {20, 10}, {20, 50}, {70, 50}}};
    QTest::newRow("upright end to end") << TRuns{{{30, 5}, {30, 25}}, {{30, 25}, {30, 55}}};
}

void TestWireList::barsLookAsStrokedOneByOne() {
    QFETCH(TRuns, runs);
    QCOMPARE(Drawn(runs), Stroked(runs));
}

QTEST_MAIN(TestWireList)
#include "tst_wirelist.moc"
