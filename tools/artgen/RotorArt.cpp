#include "RotorArt.h"

#include "ArtWriter.h"
#include "Paint.h"
#include "PanelArt.h"

#include <QPainterPath>

#include <cmath>
#include <iterator>
#include <numbers>

using namespace Paint;

namespace {

const double Step = 2.0 * std::numbers::pi / 26.0;

QString TwoDigits(int n) {
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

// The naval machines' rings carry the letters A..Z instead of numbers.
QString Letter(int n) {
    return QString(QChar('A' + n - 1));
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
void ThumbWheel(QPainter& p, const QRectF& band, double cy, double r, int seed,
                const QColor& metal = QColor(150, 152, 156)) {
    CylinderBand(p, band, cy, r, metal, seed);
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

// The Greek wheel's edge: it is only ever set by hand and never steps, so it
// is a narrower wheel of darker steel between two smooth rims, told apart
// from the stepping rotors at a glance.
void GreekEdge(QPainter& p) {
    p.fillRect(QRectF(0, 0, 25, 80), QColor(8, 8, 8));
    const QRectF wheel(5, 0, 15, 80);
    ThumbWheel(p, wheel.adjusted(2, 0, -2, 0), 40, 41, 240, QColor(96, 98, 104));
    for (double x : {wheel.left(), wheel.right() - 2})
        CylinderBand(p, QRectF(x, 0, 2, 80), 40, 41, QColor(168, 170, 174), 241);
    p.setPen(QPen(QColor(0, 0, 0, 200), 0.6));
    for (double x : {wheel.left() + 2, wheel.right() - 2})
        p.drawLine(QPointF(x, 0), QPointF(x, 80));
    QLinearGradient sides(wheel.topLeft(), wheel.topRight());
    sides.setColorAt(0.0, QColor(0, 0, 0, 130));
    sides.setColorAt(0.25, QColor(0, 0, 0, 0));
    sides.setColorAt(0.75, QColor(0, 0, 0, 0));
    sides.setColorAt(1.0, QColor(0, 0, 0, 160));
    p.fillRect(wheel, sides);
}

// What the ring shows for a position 1..26.
using TMark = QString (*)(int position);

// The ring through its window: the position in the middle, its neighbours
// half hidden above and below, all on a curved, shaded ring.
void Window(QPainter& p, int index, TMark mark) {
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
    Glyphs(p, QPointF(inner.center().x(), cy), mark(position),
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
        p.drawPath(TextPath(mark(Wrap(position + k)), font, QPointF(0, 0)));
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

// A paper label riveted to the cover: its shadow, the paper and its edge.
void PaperLabel(QPainter& p, const QRectF& label, int seed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRect(label.translated(0.8, 1.2));
    FillShader(p, label, Paper(QColor(234, 224, 196), seed));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 100, 70), 0.8));
    p.drawRect(label.adjusted(0.4, 0.4, -0.4, -0.4));
}

// The two rivets in the label's top corners.
void Rivets(QPainter& p, const QRectF& label) {
    for (double x : {label.left() + 2.5, label.right() - 2.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(Steel({x - 1, label.top()}, {x + 1, label.top() + 2}));
        p.drawEllipse(QPointF(x, label.top() + 2.5), 1.1, 1.1);
    }
}

const QColor LabelInk(20, 16, 12);

struct TSignRow {
    const char* Text;
    double Size;
    int Stretch;
};

// The rotors' numbers, then the Greek wheels of the four-rotor machine. The
// longest numerals are narrowed to stay inside the label; the Greek letters
// are set larger to fill it as the numerals do, γ the more as it has no
// ascender.
const TSignRow SignRows[] = {
    {"I", 14, 100},  {"II", 14, 100}, {"III", 14, 100}, {"IV", 14, 100}, {"V", 14, 100},
    {"VI", 14, 100}, {"VII", 14, 87}, {"VIII", 14, 72}, {"β", 17, 100},  {"γ", 19, 100},
};

// The rotor's number on a paper label riveted to the cover.
void Sign(QPainter& p, int index) {
    const TSignRow& row = SignRows[index];
    const QRectF label(4, 6, 27, 22);
    PaperLabel(p, label, 400 + index);
    p.setPen(LabelInk);
    Glyphs(p, label.center() + QPointF(0, 0.5), QString::fromUtf8(row.Text),
           Font(p, "DejaVu Serif", row.Size, QFont::Bold, row.Stretch));
    Rivets(p, label);
}

struct TReflectorRow {
    const char* Letter;
    bool Thin;
};

// A, B and C, then the thin B and C of the four-rotor machine.
const TReflectorRow ReflectorRows[] = {
    {"A", false}, {"B", false}, {"C", false}, {"B", true}, {"C", true},
};

// The reflector's plate: "UKW" beside its letter. A thin reflector of the
// four-rotor machine says "dünn" under "UKW" and shows its letter light on a
// dark block, so that B and thin B are told apart at a glance.
void Reflector(QPainter& p, int index) {
    const TReflectorRow& row = ReflectorRows[index];
    const QRectF label(1, 1.5, 33, 18.5);
    PaperLabel(p, label, 450 + index);
    const double divide = 18;
    const double wordX = (label.left() + divide) / 2;
    const QPointF letterAt((divide + label.right()) / 2, label.center().y() + 1);
    // The condensed face at its own width; Font's default stretch would widen it.
    auto words = [&p](double size) {
        return Font(p, "DejaVu Sans Condensed", size, QFont::Bold, QFont::SemiCondensed);
    };
    p.setPen(LabelInk);
    if (row.Thin) {
        Glyphs(p, QPointF(wordX, label.top() + 6.3), "UKW", words(5.5));
        Glyphs(p, QPointF(wordX, label.top() + 12.7), QString::fromUtf8("dünn"), words(5));
        p.setPen(Qt::NoPen);
        p.setBrush(LabelInk);
        p.drawRoundedRect(QRectF(letterAt - QPointF(6.5, 6.25), QSizeF(13, 12.5)), 1.5, 1.5);
        p.setPen(QColor(234, 224, 196));
        Glyphs(p, letterAt, row.Letter, Font(p, "DejaVu Serif", 13, QFont::Bold));
    } else {
        Glyphs(p, QPointF(wordX, label.center().y() + 0.3), "UKW", words(5.5));
        Glyphs(p, letterAt, row.Letter, Font(p, "DejaVu Serif", 15, QFont::Bold));
    }
    Rivets(p, label);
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
    writer.Picture("imgGreekEdge", {25, 80}, [](QPainter& p, int) { GreekEdge(p); });
    writer.List("imlRotorPosition", {35, 39}, 26,
                [](QPainter& p, int k) { Window(p, k, TwoDigits); });
    writer.List("imlRotorLetter", {35, 39}, 26, [](QPainter& p, int k) { Window(p, k, Letter); });
    writer.List("imlRotatorSign", {35, 35}, static_cast<int>(std::size(SignRows)),
                [](QPainter& p, int k) { Sign(p, k); });
    writer.List("imlReflector", {35, 22}, static_cast<int>(std::size(ReflectorRows)),
                [](QPainter& p, int k) { Reflector(p, k); });
}
