/*
 * Builds the lid and the laths by laying translucent gradients over shaded wood grain, then
 * putting metal fittings on top. Lid composes the largest picture from Board, Varnish, Hinge,
 * BrassPlate and Latch, while the narrow strips start from Lath and may add a grip or a hinge. The
 * painting order matters throughout: shadows come before the parts that cast them, and gloss and
 * ageing come before the brass, which would otherwise be tinted too. The seeds passed with the
 * grain differ from piece to piece.
 */
#include "WoodArt.h"

#include "ArtWriter.h"
#include "Paint.h"

#include <QPainterPath>

#include <array>

using namespace Paint;

namespace {

// A board of the lid: wood of the given grain inside an arbitrary outline,
// with a bevelled edge.
void Board(QPainter& p, const QPolygonF& outline, TGrain grain, int seed) {
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    p.save();
    // The shader fills the bounding rectangle, which is larger than a slanted board, so the clip
    // cuts the wood to the outline. Intersecting respects a clip the caller may have set.
    p.setClipPath(path, Qt::IntersectClip);
    FillShader(p, outline.boundingRect(), Wood(grain, seed));
    p.restore();
    // Stroked after the restore, since the clip would cut off the outer half of the line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 18, 6, 150), 1.0));
    p.drawPath(path);
}

// A diagonal sheen with two lighter bands, darkening towards the bottom right. It is translucent,
// so it must go over finished wood.
void Varnish(QPainter& p, const QRectF& r) {
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0.0, QColor(255, 240, 210, 50));
    sheen.setColorAt(0.35, QColor(255, 240, 210, 12));
    sheen.setColorAt(0.55, QColor(255, 240, 210, 34));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 40));
    p.fillRect(r, sheen);
}

void BrassPlate(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(r.translated(1.5, 2.0), 4, 4);
    p.setBrush(Brass(r.topLeft(), r.bottomRight()));
    p.setPen(QPen(QColor(96, 64, 20), 1.0));
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 76, 26), 0.8));
    p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 2, 2);
    const double inset = 8.5;
    Screw(p, r.topLeft() + QPointF(inset, inset), 2.6, 30);
    Screw(p, r.topRight() + QPointF(-inset, inset), 2.6, 100);
    Screw(p, r.bottomLeft() + QPointF(inset, -inset), 2.6, 75);
    Screw(p, r.bottomRight() + QPointF(-inset, -inset), 2.6, 160);
    // Engraved lettering: a dark cut with a light lower lip.
    struct TLine {
        // Top counts from the plate's upper edge; each row is centred in a band as wide as the
        // plate.
        double Top, Height, Size;
        int Weight;
        QString Family, Text;
    };
    const std::array<TLine, 4> lines{{
        {10, 32, 24, QFont::Bold, "C059", "E N I G M A"},
        {42, 12, 9, QFont::Bold, "DejaVu Sans", "DIVODO FEINMECHANIK"},
        {55, 11, 8, QFont::Normal, "DejaVu Sans", "CHIFFRIERMASCHINE"},
        {66, 11, 8, QFont::Normal, "DejaVu Sans", "Nr. A 2026"},
    }};
    for (const TLine& line : lines) {
        const QRectF band(r.left(), r.top() + line.Top, r.width(), line.Height);
        // The light copy goes first and 0.7 lower, so the dark one on top leaves just its lower
        // rim showing.
        p.setPen(QColor(255, 240, 190, 170));
        Text(p, band.translated(0, 0.7), Qt::AlignCenter, line.Text, line.Family, line.Size,
             line.Weight);
        p.setPen(QColor(52, 32, 8));
        Text(p, band, Qt::AlignCenter, line.Text, line.Family, line.Size, line.Weight);
    }
}

// A box latch on the front edge: a base plate, a hasp and its keyhole.
void Latch(QPainter& p, QPointF centre) {
    // Reaches 18 below the centre: Lid's centre at 375 - 22 = 353 puts the lower edge at 371,
    // still inside the picture.
    const QRectF base(centre.x() - 14, centre.y() - 6, 28, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRoundedRect(base.translated(1.5, 2), 3, 3);
    p.setBrush(Brass(base.topLeft(), base.bottomRight()));
    p.setPen(QPen(QColor(90, 60, 18), 0.8));
    p.drawRoundedRect(base, 3, 3);
    Screw(p, base.topLeft() + QPointF(4.5, 4.5), 1.8, 20);
    Screw(p, base.topRight() + QPointF(-4.5, 4.5), 1.8, 70);
    // The hasp hangs over the lower edge.
    QPainterPath hasp;
    hasp.addRoundedRect(QRectF(centre.x() - 7, centre.y() - 16, 14, 26), 6, 6);
    p.setBrush(QColor(0, 0, 0, 110));
    p.setPen(Qt::NoPen);
    p.drawPath(hasp.translated(1.2, 1.8));
    // Both points have y = 0, so the gradient runs purely from left to right and makes the hasp
    // look rounded across its width.
    p.setBrush(Brass(QPointF(centre.x() - 7, 0), QPointF(centre.x() + 7, 0)));
    p.setPen(QPen(QColor(90, 60, 18), 0.8));
    p.drawPath(hasp);
    p.setBrush(QColor(30, 20, 8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(centre.x(), centre.y() + 1), 1.7, 1.7);
    p.drawRect(QRectF(centre.x() - 0.7, centre.y() + 1, 1.4, 4));
}

// A brass hinge leaf reaching in from the back edge.
void Hinge(QPainter& p, double left) {
    // Starts 2 units above the picture, which cuts off the rounded upper corners, so the leaf
    // seems to come over the back edge.
    const QRectF leaf(left, -2, 36, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(leaf.translated(1, 1.5), 2, 2);
    p.setBrush(Brass(leaf.topLeft(), leaf.bottomLeft()));
    p.setPen(QPen(QColor(90, 60, 18), 0.8));
    p.drawRoundedRect(leaf, 2, 2);
    for (double x : {left + 6, left + 18, left + 30})
        Screw(p, QPointF(x, 5.5), 1.9, x * 7);
}

// Works from the wood upwards: four frame boards, the panel, edge lines, varnish, ageing and last
// the fittings. The size repeats the one given for "imgDeck" in DrawWoodArt, and the two must stay
// equal.
void Lid(QPainter& p) {
    const double w = 335, h = 375, f = 24;
    // The four boards are trapezia that share their slanted sides, giving mitred corners; f is the
    // frame's width. The grain follows each board's length.
    Board(p, QPolygonF({{0, 0}, {w, 0}, {w - f, f}, {f, f}}), TGrain::Horizontal, 11);
    Board(p, QPolygonF({{0, h}, {w, h}, {w - f, h - f}, {f, h - f}}), TGrain::Horizontal, 12);
    Board(p, QPolygonF({{0, 0}, {f, f}, {f, h - f}, {0, h}}), TGrain::Vertical, 13);
    Board(p, QPolygonF({{w, 0}, {w - f, f}, {w - f, h - f}, {w, h}}), TGrain::Vertical, 14);
    const QRectF panel(f, f, w - 2 * f, h - 2 * f);
    FillShader(p, panel, Wood(TGrain::Horizontal, 15));
    // The panel sits a little lower than the frame.
    p.setBrush(Qt::NoBrush);
    // Four lines along the top and left fade inwards with alpha 110, 85, 60 and 35, as the frame's
    // shadow. The extra 0.5 centres a one-unit line within its unit.
    for (int k = 0; k < 4; ++k) {
        p.setPen(QPen(QColor(20, 8, 0, 110 - 25 * k), 1.0));
        p.drawLine(QPointF(f, f + 0.5 + k), QPointF(w - f, f + 0.5 + k));
        p.drawLine(QPointF(f + 0.5 + k, f), QPointF(f + 0.5 + k, h - f));
    }
    p.setPen(QPen(QColor(255, 220, 170, 70), 1.0));
    p.drawLine(QPointF(f, h - f - 0.5), QPointF(w - f, h - f - 0.5));
    p.drawLine(QPointF(w - f - 0.5, f), QPointF(w - f - 0.5, h - f));
    // Outer edge of the box, rounded over.
    p.setPen(QPen(QColor(255, 220, 170, 60), 1.0));
    p.drawRect(QRectF(1.5, 1.5, w - 3, h - 3));
    p.setPen(QPen(QColor(30, 12, 2, 200), 1.0));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    Varnish(p, QRectF(0, 0, w, h));
    // Years of handling darken the frame more than the panel.
    QRadialGradient age(QPointF(w / 2, h / 2), h * 0.75);
    // Clear up to 0.55 of the radius, about 155 units from the centre. The lid's corners lie about
    // 251 units out, at 0.89 of the radius, and get an alpha near 69.
    age.setColorAt(0.55, QColor(40, 16, 0, 0));
    age.setColorAt(1.0, QColor(40, 16, 0, 90));
    p.fillRect(QRectF(0, 0, w, h), age);
    Hinge(p, 58);
    // 36 is the leaf's width in Hinge; taking it off mirrors the left hinge, so this one ends 58
    // units from the right edge.
    Hinge(p, w - 58 - 36);
    BrassPlate(p, QRectF(w / 2 - 80, 70, 160, 82));
    Latch(p, QPointF(62, h - 22));
    Latch(p, QPointF(w - 62, h - 22));
}

// A lath: wood with a rounded profile across its width.
void Lath(QPainter& p, const QRectF& r, TGrain grain, int seed) {
    FillShader(p, r, Wood(grain, seed));
    // The shading must run across the lath, not along it: left to right for vertical grain, top to
    // bottom for horizontal.
    const bool across = grain == TGrain::Vertical;
    QLinearGradient round(r.topLeft(), across ? r.topRight() : r.bottomLeft());
    round.setColorAt(0.0, QColor(0, 0, 0, 90));
    round.setColorAt(0.25, QColor(255, 230, 190, 50));
    round.setColorAt(0.45, QColor(255, 230, 190, 20));
    round.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillRect(r, round);
}

// Dark at the top and light at the bottom, so the slot reads as a hollow. The corner radius is
// half its height, which gives round ends.
void FingerGrip(QPainter& p, const QRectF& r) {
    const QRectF grip(r.center().x() - 26, r.top() + 3, 52, 6);
    QLinearGradient hollow(grip.topLeft(), grip.bottomLeft());
    hollow.setColorAt(0.0, QColor(20, 8, 0, 200));
    hollow.setColorAt(0.6, QColor(60, 30, 10, 120));
    hollow.setColorAt(1.0, QColor(255, 220, 170, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(hollow);
    p.drawRoundedRect(grip, 3, 3);
}

// The shadow is one unbroken bar that shows through the gaps between the knuckles. On a 310-unit
// lath the barrel is 302 long: 21 knuckles of 13 with gaps of 1, then a last one of 7 from the 8
// units left.
void PianoHinge(QPainter& p, const QRectF& r) {
    const double knuckle = 14;
    const QRectF barrel(r.left() + 4, r.top() + 2.5, r.width() - 8, 7);
    p.fillRect(barrel.translated(0, 1.2), QColor(0, 0, 0, 100));
    for (double x = barrel.left(); x < barrel.right() - 0.5; x += knuckle) {
        const QRectF k(x + 0.5, barrel.top(), std::min(knuckle, barrel.right() - x) - 1.0,
                       barrel.height());
        p.setPen(QPen(QColor(40, 40, 44), 0.6));
        p.setBrush(Steel(k.topLeft(), k.bottomLeft()));
        p.drawRoundedRect(k, 1.5, 1.5);
    }
}

} // namespace

// The rectangles given to the laths repeat the picture sizes, so change them in pairs. The two
// side laths differ only in their seed.
void DrawWoodArt(TArtWriter& writer) {
    writer.Picture("imgDeck", {335, 375}, [](QPainter& p, int) { Lid(p); });
    writer.Picture("imgLathLeft", {12, 360}, [](QPainter& p, int) {
        Lath(p, {0, 0, 12, 360}, TGrain::Vertical, 21);
    });
    writer.Picture("imgLathRight", {12, 360}, [](QPainter& p, int) {
        Lath(p, {0, 0, 12, 360}, TGrain::Vertical, 22);
    });
    writer.Picture("imgLathBottom", {310, 12}, [](QPainter& p, int) {
        Lath(p, {0, 0, 310, 12}, TGrain::Horizontal, 23);
        FingerGrip(p, {0, 0, 310, 12});
    });
    writer.Picture("imgPlugHinge", {310, 12}, [](QPainter& p, int) {
        Lath(p, {0, 0, 310, 12}, TGrain::Horizontal, 24);
        PianoHinge(p, {0, 0, 310, 12});
    });
}
