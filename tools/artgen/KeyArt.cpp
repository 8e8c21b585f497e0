/*
 * Draws the lettered keys and lamps and the halt lamp from layered ellipses and gradients, in two
 * states each. Every function paints back to front, shadow first and gloss or text near the end,
 * so the order of the calls is what makes the picture. Coordinates are 1x units inside one cell,
 * and the writer calls the same code for both resolutions. Up and down, or dark and lit, share
 * their geometry, so a window can swap one image for the other without the rest shifting.
 */
#include "KeyArt.h"

#include "ArtWriter.h"
#include "Paint.h"

using namespace Paint;

namespace {

// Index 0 is A and 25 is Z, matching the order of the pictures in a strip.
QString Letter(int index) {
    return QString(QChar('A' + index));
}

// A round key cap in its metal rim; pressed keys sit lower, cast a shorter
// shadow and catch less light.
void Key(QPainter& p, int index, bool down) {
    // A pressed key moves down as a whole, since all its parts hang on the centre c. The shadow
    // must stay inside the 33 high cell: its lower edge is 15.5 + 2.2 + 13.6 = 31.3 when up and 17
    // + 1 + 13.6 = 31.6 when down.
    const double drop = down ? 1.5 : 0.0;
    const QPointF c(15, 15.5 + drop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, down ? 70 : 110));
    p.drawEllipse(c + QPointF(0.6, down ? 1.0 : 2.2), 13.6, 13.6);
    // Rim: a steel ring lit from the top left.
    QLinearGradient rim(c + QPointF(-10, -12), c + QPointF(10, 12));
    rim.setColorAt(0.0, QColor(235, 236, 238));
    rim.setColorAt(0.5, QColor(150, 152, 156));
    rim.setColorAt(1.0, QColor(60, 62, 66));
    p.setBrush(rim);
    p.setPen(QPen(QColor(30, 30, 32), 0.6));
    p.drawEllipse(c, 13.5, 13.5);
    // The gradient's centre lies up and left of the cap, which puts the bright spot on the same
    // side as the lit part of the rim.
    QRadialGradient cap(c + QPointF(-3, -4), 14);
    cap.setColorAt(0.0, down ? QColor(52, 52, 54) : QColor(78, 78, 82));
    cap.setColorAt(0.6, down ? QColor(18, 18, 19) : QColor(28, 28, 30));
    cap.setColorAt(1.0, QColor(6, 6, 6));
    p.setBrush(cap);
    p.setPen(QPen(QColor(0, 0, 0), 0.6));
    p.drawEllipse(c, 11.3, 11.3);
    // A thin gloss on the upper edge of the cap.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, down ? 30 : 60), 0.8));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // runs from 40 to 140 degrees, over the top.
    p.drawArc(QRectF(c.x() - 9.5, c.y() - 9.5, 19, 19), 40 * 16, 100 * 16);
    p.setPen(down ? QColor(215, 215, 208) : QColor(250, 250, 244));
    // Font sizes the letter for the painter's scale and Glyphs maps the centre itself, so c stays
    // in 1x units.
    Glyphs(p, c, Letter(index), Font(p, "DejaVu Sans", 14, QFont::Bold));
}

// A lamp window: frosted glass with the letter stencilled on it. Dark, the
// letter is a pale ghost; lit, the glass glows and the letter burns bright.
void Lamp(QPainter& p, int index, bool lit) {
    const QPointF c(15, 16.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(0.5, 1.2), 14, 14);
    QLinearGradient bezel(c + QPointF(-12, -12), c + QPointF(12, 12));
    bezel.setColorAt(0.0, QColor(90, 90, 92));
    bezel.setColorAt(0.5, QColor(40, 40, 42));
    bezel.setColorAt(1.0, QColor(12, 12, 12));
    p.setBrush(bezel);
    p.setPen(QPen(QColor(10, 10, 10), 0.6));
    p.drawEllipse(c, 14, 14);
    // Only the glass, the letter and the reflection depend on lit; the shadow and bezel above are
    // the same in both strips.
    QRadialGradient glass(c + QPointF(-2, -3), 13);
    if (lit) {
        glass.setColorAt(0.0, QColor(255, 236, 150));
        glass.setColorAt(0.55, QColor(246, 186, 60));
        glass.setColorAt(1.0, QColor(168, 92, 16));
    } else {
        glass.setColorAt(0.0, QColor(84, 80, 68));
        glass.setColorAt(0.7, QColor(46, 44, 38));
        glass.setColorAt(1.0, QColor(24, 23, 20));
    }
    p.setBrush(glass);
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    p.drawEllipse(c, 11.5, 11.5);
    const QFont font = Font(p, "DejaVu Sans", 14, QFont::Bold);
    if (lit) {
        // A half-transparent brown copy, offset by half a unit, goes under the bright letter and
        // gives it an edge against the yellow glass.
        p.setPen(QColor(120, 50, 0, 150));
        Glyphs(p, c + QPointF(0.5, 0.5), Letter(index), font);
        p.setPen(QColor(255, 255, 236));
    } else {
        p.setPen(QColor(168, 163, 144));
    }
    Glyphs(p, c, Letter(index), font);
    // Reflection on the glass.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 70 : 40));
    // Drawn after the letter, so the reflection lies over both glass and lettering.
    p.drawEllipse(QRectF(c.x() - 7.5, c.y() - 9.5, 6, 3.2));
}

// The halt lamp above its plate: dim at rest, bright red while typing.
void Halt(QPainter& p, bool lit) {
    // The lamp's shadow ends at 9 + 1 + 8.5 = 18.5, one unit above the plate, which starts at
    // 19.5.
    const QPointF c(15, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawEllipse(c + QPointF(0.5, 1), 8.5, 8.5);
    p.setBrush(Steel(c + QPointF(-8, -8), c + QPointF(8, 8)));
    p.setPen(QPen(QColor(20, 20, 20), 0.6));
    p.drawEllipse(c, 8.2, 8.2);
    QRadialGradient glass(c + QPointF(-1.5, -2), 8);
    glass.setColorAt(0.0, lit ? QColor(255, 190, 170) : QColor(150, 50, 44));
    glass.setColorAt(0.5, lit ? QColor(250, 40, 24) : QColor(104, 22, 18));
    glass.setColorAt(1.0, lit ? QColor(160, 10, 6) : QColor(50, 8, 6));
    p.setBrush(glass);
    p.setPen(QPen(QColor(0, 0, 0, 150), 0.6));
    p.drawEllipse(c, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 150 : 70));
    p.drawEllipse(QRectF(c.x() - 3.5, c.y() - 4.2, 3, 2));
    const QRectF plate(2.5, 19.5, 25, 10);
    p.setBrush(QColor(0, 0, 0, 100));
    // This shadow reaches 29.5 + 0.8 = 30.3 and is cut by the writer's clip at the cell's edge,
    // 30.
    p.drawRoundedRect(plate.translated(0.5, 0.8), 1.5, 1.5);
    QLinearGradient face(plate.topLeft(), plate.bottomLeft());
    face.setColorAt(0.0, lit ? QColor(255, 70, 50) : QColor(122, 34, 30));
    face.setColorAt(1.0, lit ? QColor(196, 16, 10) : QColor(84, 20, 18));
    p.setBrush(face);
    p.setPen(QPen(QColor(30, 6, 4), 0.6));
    p.drawRoundedRect(plate, 1.5, 1.5);
    p.setPen(lit ? QColor(255, 250, 240) : QColor(220, 170, 160));
    Glyphs(p, plate.center(), "HALT", Font(p, "DejaVu Sans", 8, QFont::Bold));
}

} // namespace

void DrawKeyArt(TArtWriter& writer) {
    // Keys and lamps share one cell size, so 26 of them make a strip of 780 x 33 pixels at 1x and
    // 1,560 x 66 at 2x.
    const QSize cell(30, 33);
    writer.List("imlKeysUp", cell, 26, [](QPainter& p, int k) { Key(p, k, false); });
    writer.List("imlKeysDown", cell, 26, [](QPainter& p, int k) { Key(p, k, true); });
    writer.List("imlLampsOff", cell, 26, [](QPainter& p, int k) { Lamp(p, k, false); });
    writer.List("imlLampsOn", cell, 26, [](QPainter& p, int k) { Lamp(p, k, true); });
    // Picture 0 is the dim state and picture 1 the lit one; code that shows the list depends on
    // this order.
    writer.List("imlHalt", {30, 30}, 2, [](QPainter& p, int k) { Halt(p, k == 1); });
}
