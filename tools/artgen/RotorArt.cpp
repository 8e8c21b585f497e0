#include "RotorArt.h"

#include "ArtWriter.h"
#include "Paint.h"
#include "PanelArt.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

using namespace Paint;

namespace {

const double Step = 2.0 * std::numbers::pi / 26.0;

QString TwoDigits(int n) {
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

// Position 1..26 counted on around the ring.
int Wrap(int n) {
    return ((n - 1) % 26 + 26) % 26 + 1;
}

// Light on a cylinder whose axis runs across the picture: bright a little
// above the middle, falling off towards the top and bottom edges.
double CylinderLight(double angle) {
    return 0.35 + 0.75 * std::cos(angle + 0.35);
}

// Fills band (a horizontal slice of a cylinder of radius r centred at cy)
// with a colour shaded by the cylinder's curvature.
void CylinderBand(QPainter& p, const QRectF& band, double cy, double r, const QColor& colour,
                  int seed) {
    FillShader(p, band, [=](double x, double y) {
        const double s = std::clamp((y - cy) / r, -0.999, 0.999);
        const double grain = 0.06 * (Noise(x * 0.5, y * 3.0, seed) - 0.5);
        return Shade(colour, std::max(0.08, CylinderLight(std::asin(s)) + grain));
    });
}

// The toothed thumb wheel seen from above: ridges across it, crowded
// towards the top and bottom by the curvature.
void ThumbWheel(QPainter& p, const QRectF& band, double cy, double r, int seed) {
    CylinderBand(p, band, cy, r, QColor(150, 152, 156), seed);
    for (double a = -1.5; a < 1.5; a += Step / 2.0) {
        const double y = cy + r * std::sin(a);
        const double w = std::max(0.3, 1.4 * std::cos(a));
        p.setPen(QPen(QColor(6, 6, 8, 230), w));
        p.drawLine(QPointF(band.left(), y), QPointF(band.right(), y));
        p.setPen(
            QPen(QColor(255, 255, 255, static_cast<int>(70 * std::max(0.0, std::cos(a + 0.35)))),
                 w * 0.6));
        p.drawLine(QPointF(band.left(), y + w * 0.9), QPointF(band.right(), y + w * 0.9));
    }
}

// Numbers of the ring around a centre position, squeezed by the curvature.
void RingNumbers(QPainter& p, const QRectF& band, double cy, double r, int centre, double size) {
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(static_cast<int>(size));
    font.setBold(true);
    for (int k = -6; k <= 6; ++k) {
        const double a = k * Step;
        if (std::abs(a) > 1.2)
            continue;
        const QPainterPath glyphs = TextPath(TwoDigits(Wrap(centre + k)), font, QPointF(0, 0));
        p.save();
        p.translate(band.center().x(), cy + r * std::sin(a));
        p.scale(1.0, std::cos(a));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 16, 10, static_cast<int>(255 * std::max(0.2, std::cos(a)))));
        p.drawPath(glyphs);
        p.restore();
    }
}

// Contact pins on the rotor's side, seen edge on.
void ContactPins(QPainter& p, double x, double cy, double r) {
    for (int k = -6; k <= 6; ++k) {
        const double a = k * Step + Step / 2;
        if (std::abs(a) > 1.4)
            continue;
        const double y = cy + r * std::sin(a);
        const double h = std::max(0.5, 1.6 * std::cos(a));
        QRadialGradient pin(QPointF(x - 0.5, y - h * 0.4), 2.5);
        pin.setColorAt(0.0, QColor(255, 236, 170));
        pin.setColorAt(1.0, QColor(130, 90, 30));
        p.setBrush(pin);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, y), 1.8, h);
    }
}

// A bare rotor standing in the open chamber at the given left edge; the
// chamber shows around it, so the picture joins its ground unseen.
void BareRotor(QPainter& p, int position, int seed, double left) {
    p.save();
    p.translate(-left, -2);
    ChamberGround(p);
    p.restore();
    const double cy = 50;
    ThumbWheel(p, QRectF(1, 1, 10, 98), cy, 49, seed);
    CylinderBand(p, QRectF(11, 7, 12, 86), cy, 43, QColor(236, 228, 204), seed + 1);
    RingNumbers(p, QRectF(11, 7, 12, 86), cy, 43, position, 9);
    // The turnover notch cut into the ring's edge.
    p.fillRect(QRectF(21, cy + 43 * std::sin(-2.2 * Step) - 1.5, 2, 3), QColor(20, 20, 20));
    CylinderBand(p, QRectF(23, 10, 13, 80), cy, 40, QColor(52, 50, 48), seed + 2);
    CylinderBand(p, QRectF(36, 12, 3, 76), cy, 38, QColor(180, 150, 90), seed + 3);
    ContactPins(p, 39.5, cy, 36);
    p.setPen(QPen(QColor(0, 0, 0, 180), 0.8));
    for (double x : {11.0, 23.0, 36.0})
        p.drawLine(QPointF(x, 8), QPointF(x, 92));
    // The whole drum turns away from the light above and below.
    QLinearGradient round(QPointF(0, 0), QPointF(0, 100));
    round.setColorAt(0.0, QColor(0, 0, 0, 230));
    round.setColorAt(0.22, QColor(0, 0, 0, 70));
    round.setColorAt(0.42, QColor(255, 255, 255, 25));
    round.setColorAt(0.6, QColor(0, 0, 0, 0));
    round.setColorAt(0.8, QColor(0, 0, 0, 110));
    round.setColorAt(1.0, QColor(0, 0, 0, 240));
    QPainterPath drum;
    for (const QRectF& band : {QRectF(1, 1, 10, 98), QRectF(11, 7, 12, 86), QRectF(23, 10, 13, 80),
                               QRectF(36, 12, 5, 76)})
        drum.addRect(band);
    p.fillPath(drum.simplified(), round);
}

// The rotor's knurled edge as it stands out of the cover plate.
void Edge(QPainter& p) {
    p.fillRect(QRectF(0, 0, 25, 80), QColor(8, 8, 8));
    ThumbWheel(p, QRectF(2, 0, 21, 80), 40, 41, 200);
    QLinearGradient sides(QPointF(2, 0), QPointF(23, 0));
    sides.setColorAt(0.0, QColor(0, 0, 0, 120));
    sides.setColorAt(0.2, QColor(0, 0, 0, 0));
    sides.setColorAt(0.8, QColor(0, 0, 0, 0));
    sides.setColorAt(1.0, QColor(0, 0, 0, 150));
    p.fillRect(QRectF(2, 0, 21, 80), sides);
}

// The number ring through its window: the position in the middle, its
// neighbours half hidden above and below, all on a curved, shaded ring.
void Window(QPainter& p, int index) {
    const QRectF outer(0, 0, 35, 39);
    p.fillRect(outer, QColor(14, 14, 14));
    const QRectF inner(3, 3, 29, 33);
    const double cy = inner.center().y();
    const double r = 40;
    FillShader(p, inner, [=](double x, double y) {
        const double a = std::asin(std::clamp((y - cy) / r, -0.99, 0.99));
        const double grain = 0.05 * (Noise(x * 0.7, y * 0.7, 300) - 0.5);
        return Shade(QColor(238, 232, 212), std::max(0.1, 0.15 + 0.9 * std::cos(a * 2.2) + grain));
    });
    const int position = index + 1;
    p.setPen(QColor(14, 12, 10));
    Glyphs(p, QPointF(inner.center().x(), cy), TwoDigits(position),
           Font(p, "DejaVu Sans", 13, QFont::Bold));
    // The neighbours turn away from the window: squeezed and in shadow.
    QFont font("DejaVu Sans");
    font.setPixelSize(13);
    font.setBold(true);
    for (int k : {-1, 1}) {
        p.save();
        p.translate(inner.center().x(), cy + k * 14.5);
        p.scale(1.0, 0.62);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 36, 30));
        p.drawPath(TextPath(TwoDigits(Wrap(position + k)), font, QPointF(0, 0)));
        p.restore();
    }
    // Shadow of the window's edge falling onto the ring.
    QLinearGradient shadow(inner.topLeft(), inner.bottomLeft());
    shadow.setColorAt(0.0, QColor(0, 0, 0, 235));
    shadow.setColorAt(0.12, QColor(0, 0, 0, 150));
    shadow.setColorAt(0.28, QColor(0, 0, 0, 10));
    shadow.setColorAt(0.72, QColor(0, 0, 0, 10));
    shadow.setColorAt(0.88, QColor(0, 0, 0, 160));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 240));
    p.fillRect(inner, shadow);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 122, 126), 1.0));
    p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(QColor(0, 0, 0), 1.0));
    p.drawRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5));
    // The index mark on the bezel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 230, 226));
    p.drawPolygon(QPolygonF({{0.5, cy - 2.5}, {3, cy}, {0.5, cy + 2.5}}));
}

// The rotor's number I..V on a paper label riveted to the cover.
void Sign(QPainter& p, int index) {
    static const char* const numerals[] = {"I", "II", "III", "IV", "V"};
    const QRectF label(4, 6, 27, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRect(label.translated(0.8, 1.2));
    FillShader(p, label, Paper(QColor(234, 224, 196), 400 + index));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 100, 70), 0.8));
    p.drawRect(label.adjusted(0.4, 0.4, -0.4, -0.4));
    p.setPen(QColor(20, 16, 12));
    Glyphs(p, label.center() + QPointF(0, 0.5), numerals[index],
           Font(p, "DejaVu Serif", 14, QFont::Bold));
    for (double x : {label.left() + 2.5, label.right() - 2.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(Steel({x - 1, label.top()}, {x + 1, label.top() + 2}));
        p.drawEllipse(QPointF(x, label.top() + 2.5), 1.1, 1.1);
    }
}

} // namespace

void DrawRotorArt(TArtWriter& writer) {
    writer.Picture("imgNackedRotatorSlow", {42, 100},
                   [](QPainter& p, int) { BareRotor(p, 17, 210, 46); });
    writer.Picture("imgNackedRotatorMiddle", {42, 100},
                   [](QPainter& p, int) { BareRotor(p, 5, 220, 103); });
    writer.Picture("imgNackedRotatorFast", {42, 100},
                   [](QPainter& p, int) { BareRotor(p, 22, 230, 160); });
    writer.Picture("imgRotatorEdge", {25, 80}, [](QPainter& p, int) { Edge(p); });
    writer.List("imlRotorPosition", {35, 39}, 26, [](QPainter& p, int k) { Window(p, k); });
    writer.List("imlRotatorSign", {35, 35}, 5, [](QPainter& p, int k) { Sign(p, k); });
}
