#include "PathArt.h"

#include "ArtWriter.h"
#include "Paint.h"

#include <QPainterPath>

using namespace Paint;

namespace {

const QColor WayIn(232, 74, 39);
const QColor WayBack(47, 140, 230);

// An enamelled plate with a steel rim, and on it the current's loop: up from
// a key on the way in, round the reflector, down to a lit lamp on the way back.
void PathPlate(QPainter& p) {
    const QRectF plate(1.5, 1.5, 17, 31);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawRoundedRect(plate.translated(0.5, 1), 3, 3);
    QLinearGradient enamel(plate.topLeft(), plate.bottomRight());
    enamel.setColorAt(0, QColor(46, 46, 48));
    enamel.setColorAt(1, QColor(16, 16, 17));
    p.setBrush(enamel);
    p.setPen(QPen(QBrush(Steel(plate.topLeft(), plate.bottomRight())), 1.2));
    p.drawRoundedRect(plate, 3, 3);
    const auto wire = [&p](const QPainterPath& path, const QColor& colour) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    QPainterPath in({13, 26});
    in.lineTo(13, 10);
    in.arcTo(QRectF(7, 7, 6, 6), 0, 90);
    wire(in, WayIn);
    QPainterPath back({10, 7});
    back.arcTo(QRectF(7, 7, 6, 6), 90, 90);
    back.lineTo(7, 26);
    wire(back, WayBack);
    p.setPen(QPen(WayIn, 1));
    p.setBrush(QColor(24, 24, 24));
    p.drawEllipse(QPointF(13, 27.5), 2.2, 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 224, 122));
    p.drawEllipse(QPointF(7, 27.5), 2.2, 2.2);
}

} // namespace

void DrawPathArt(TArtWriter& writer) {
    writer.Picture("imgPath", {20, 34}, [](QPainter& p, int) { PathPlate(p); });
}
