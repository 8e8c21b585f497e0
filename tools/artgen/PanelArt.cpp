/*
 * Paints the metal surfaces of the machine window in 1x coordinates and gives them to the writer
 * as named pictures, each with a size and a painting callback. Ground lays crinkle paint, light
 * and seam; the panel functions add slots, rings, screws or chamber parts on top. KeyStrip and
 * LockBolt first repaint a shifted panel beneath themselves, so they join it without a seam as
 * long as colours and seeds agree. The helpers leave their pen and brush on the painter, so a
 * later step must set its own.
 */
#include "PanelArt.h"

#include "ArtWriter.h"
#include "Paint.h"

#include <QPainterPath>

#include <array>
#include <cmath>

using namespace Paint;

namespace {

// Crinkle paint with a soft fall-off of light towards the lower edge.
void Ground(QPainter& p, const QRectF& r, const QColor& colour, int seed) {
    FillShader(p, r, Crinkle(colour, seed));
    QLinearGradient light(r.topLeft(), r.bottomLeft());
    light.setColorAt(0.0, QColor(255, 255, 255, 18));
    light.setColorAt(1.0, QColor(0, 0, 0, 30));
    p.fillRect(r, light);
    // The seam to the neighbouring panel.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
    // Offsets of 0.5 and 1.5 centre the one-unit lines on the first two pixel rows, dark above
    // light.
    p.drawLine(QPointF(r.left(), r.top() + 0.5), QPointF(r.right(), r.top() + 0.5));
    p.setPen(QPen(QColor(255, 255, 255, 30), 1.0));
    p.drawLine(QPointF(r.left(), r.top() + 1.5), QPointF(r.right(), r.top() + 1.5));
}

// A dark opening in the cover plate, a little larger than what shows in it.
void Slot(QPainter& p, const QRectF& r, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 12, 12));
    p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), radius, radius);
    Recess(p, r.adjusted(-1.5, -1.5, 1.5, 1.5), radius);
}

void RotatorClosed(QPainter& p) {
    Ground(p, {0, 0, 310, 100}, PanelGrey, 101);
    // A small slot ends where its tall neighbour starts, as 40 + 35 = 75. With the margin of 1.5
    // on both they overlap, and the tall ones, drawn later, lie on top.
    for (double left : {40.0, 97.0, 154.0})
        Slot(p, QRectF(left, 35, 35, 39), 3);
    for (double left : {75.0, 132.0, 189.0})
        Slot(p, QRectF(left, 17, 25, 80), 2);
    Recess(p, QRectF(253, 16, 30, 30), 4);
    Screw(p, {6, 6}, 2.5, 40);
    Screw(p, {304, 6}, 2.5, 120);
    Screw(p, {6, 94}, 2.5, 80);
    Screw(p, {304, 94}, 2.5, 10);
}

void Lampboard(QPainter& p) {
    Ground(p, {0, 0, 310, 100}, PanelGrey, 102);
    // Faint rings of the lamp sockets behind the glass windows.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 50), 1.0));
    // The middle row has one socket fewer and starts 15 units further in, half the pitch of 30, so
    // its centres run from 50 to 260 and fall between those of the outer rows, 35 to 275.
    const std::array<double, 3> margins{20, 35, 20};
    const std::array<int, 3> counts{9, 8, 9};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < counts[row]; ++col)
            p.drawEllipse(QPointF(margins[row] + col * 30 + 15, row * 34 + 16.5), 14.5, 14.5);
}

// Axle, reflector and entry wheel seen in the open chamber.
void ChamberMechanics(QPainter& p) {
    // Drawn first so that the blocks cover it; it runs to x = 240, 8 units past the second block.
    const QRectF axle(14, 49, 226, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Steel(axle.topLeft(), axle.bottomLeft()));
    p.drawRect(axle);
    struct TBlock {
        QRectF Rect;
        int Seed;
    };
    for (const TBlock& b : {TBlock{{14, 8, 28, 88}, 1}, TBlock{{206, 10, 26, 84}, 2}}) {
        QLinearGradient body(b.Rect.topLeft(), b.Rect.topRight());
        body.setColorAt(0.0, QColor(40, 40, 42));
        body.setColorAt(0.4, QColor(92, 94, 98));
        body.setColorAt(1.0, QColor(26, 26, 28));
        p.setBrush(body);
        p.setPen(QPen(QColor(10, 10, 10), 1.0));
        p.drawRoundedRect(b.Rect, 3, 3);
        // Black at both ends and clear from 0.3 to 0.7, this layer over the sideways gradient
        // makes the flat block look round, like a wheel seen edge on.
        QLinearGradient round(b.Rect.topLeft(), b.Rect.bottomLeft());
        round.setColorAt(0.0, QColor(0, 0, 0, 150));
        round.setColorAt(0.3, QColor(0, 0, 0, 0));
        round.setColorAt(0.7, QColor(0, 0, 0, 0));
        round.setColorAt(1.0, QColor(0, 0, 0, 170));
        p.setBrush(round);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(b.Rect, 3, 3);
        Screw(p, b.Rect.center() + QPointF(0, -30), 2.2, 30 * b.Seed);
        Screw(p, b.Rect.center() + QPointF(0, 30), 2.2, 70 * b.Seed);
    }
}

void Plugboard(QPainter& p) {
    Ground(p, {0, 0, 310, 180}, PanelGrey, 106);
    Screw(p, {6, 6}, 2.5, 60);
    Screw(p, {304, 6}, 2.5, 10);
    Screw(p, {6, 174}, 2.5, 100);
    Screw(p, {304, 174}, 2.5, 150);
}

// KeyStrip repaints this ground, so its colour and seed must stay equal to those of the bgKeyBoard
// picture.
void KeyboardGround(QPainter& p) {
    Ground(p, {0, 0, 310, 160}, PanelGrey, 104);
}

} // namespace

void ChamberGround(QPainter& p) {
    Ground(p, {0, 0, 310, 110}, ChamberBlack, 103);
    ChamberMechanics(p);
}

namespace {

// A strip of steel above a key row, held by three screws.
void KeyStrip(QPainter& p, int variant) {
    p.save();
    // Variants 1 to 3 shift the panel by 0, -50 and -100, so the strip pictures, 15 high, show its
    // rows from 0, 50 and 100.
    p.translate(0, -50 * (variant - 1));
    KeyboardGround(p);
    p.restore();
    const QRectF strip(3, 3, 304, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(strip.translated(0.5, 1.2), 2, 2);
    // The noise runs slowly along x and fast along y, which draws it out into lengthwise brush
    // marks worth at most 0.125 of brightness. The sine gives a rounded profile: about 0.85 at the
    // top edge, 1.10 near y = 6.7 and 0.66 at the bottom.
    FillShader(p, strip, [variant](double x, double y) {
        const double brushed = Fbm(x * 0.04, y * 2.5, 3, 130 + variant) - 0.5;
        const double across = (y - 3.0) / 9.0;
        const double shine = 0.75 + 0.35 * std::sin(3.1 * across + 0.3);
        return Shade(QColor(150, 154, 158), shine + 0.25 * brushed);
    });
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 30, 32), 0.8));
    p.drawRoundedRect(strip, 2, 2);
    const double angle = 35.0 * variant;
    for (double x : {10.0, 155.0, 300.0})
        Screw(p, {x, 7.5}, 2.6, angle + x);
}

// The lock bolt: a round steel boss with a lever; lever upright when open,
// across when closed.
void LockBolt(QPainter& p, bool open) {
    // The bolt's own panel shows around it, so it joins its ground unseen.
    p.save();
    // The 45 x 45 picture shows the panel from (240, 50) to (285, 95): the closed cover under an
    // open bolt, the chamber under a closed one.
    p.translate(-240, -50);
    if (open)
        RotatorClosed(p);
    else
        ChamberGround(p);
    p.restore();
    const QPointF c(22.5, 22.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(c + QPointF(1, 1.5), 15, 15);
    QRadialGradient boss(c - QPointF(5, 5), 22);
    boss.setColorAt(0.0, QColor(220, 222, 226));
    boss.setColorAt(0.6, QColor(120, 122, 126));
    boss.setColorAt(1.0, QColor(50, 50, 54));
    p.setBrush(boss);
    p.setPen(QPen(QColor(30, 30, 32), 0.8));
    p.drawEllipse(c, 14.5, 14.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 60), 0.8));
    p.drawEllipse(c, 11, 11);
    p.save();
    p.translate(c);
    p.rotate(open ? 90 : 0);
    QPainterPath lever;
    lever.addRoundedRect(QRectF(-20, -4.5, 40, 9), 4.5, 4.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 130));
    // The offset is in the lever's turned coordinates: a turn of 90 degrees takes (1.5, -1.0) to
    // (1.0, 1.5), so both shadows fall the same way on the picture.
    p.drawPath(lever.translated(open ? 1.5 : 1.0, open ? -1.0 : 1.5));
    p.setBrush(Steel(QPointF(0, -4.5), QPointF(0, 4.5)));
    p.setPen(QPen(QColor(24, 24, 26), 0.8));
    p.drawPath(lever);
    p.setBrush(QColor(20, 20, 22));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), 2.8, 2.8);
    p.restore();
    Screw(p, c, 2.4, open ? 45 : 135);
}

// The window icon: a black key cap with its white letter on a wooden tile.
void Icon(QPainter& p) {
    const QRectF tile(0.5, 0.5, 15, 15);
    QPainterPath round;
    round.addRoundedRect(tile, 3, 3);
    p.save();
    // FillShader fills a rectangle, so the clip rounds the wood's corners. It is lifted before the
    // outline is drawn, whose outer half would otherwise be cut off.
    p.setClipPath(round);
    FillShader(p, tile, Wood(TGrain::Horizontal, 150));
    p.restore();
    p.setPen(QPen(QColor(50, 22, 6), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(round);
    const QPointF c(8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Steel({2, 2}, {14, 14}));
    p.drawEllipse(c, 6.6, 6.6);
    QRadialGradient cap(c - QPointF(1.5, 2), 7);
    cap.setColorAt(0.0, QColor(70, 70, 72));
    cap.setColorAt(1.0, QColor(8, 8, 8));
    p.setBrush(cap);
    p.drawEllipse(c, 5.4, 5.4);
    p.setPen(QColor(250, 250, 245));
    Text(p, QRectF(2, 2.3, 12, 12), Qt::AlignCenter, "E", "DejaVu Sans", 8, QFont::Bold);
}

} // namespace

void DrawPanelArt(TArtWriter& writer) {
    writer.Picture("bgRotatorClosed", {310, 100}, [](QPainter& p, int) { RotatorClosed(p); });
    writer.Picture("bgLampboard", {310, 100}, [](QPainter& p, int) { Lampboard(p); });
    writer.Picture("bgKeyBoard", {310, 160}, [](QPainter& p, int) {
        Ground(p, {0, 0, 310, 160}, PanelGrey, 104);
    });
    writer.Picture("bgRotatorOpen", {310, 110}, [](QPainter& p, int) { ChamberGround(p); });
    writer.Picture("bgRotatorSettings", {310, 90}, [](QPainter& p, int) {
        Ground(p, {0, 0, 310, 90}, PanelGrey, 105);
    });
    writer.Picture("bgPlugboard", {310, 180}, [](QPainter& p, int) { Plugboard(p); });
    for (int k = 1; k <= 3; ++k)
        writer.Picture(QString("imgKeyStrip%1").arg(k), {310, 15},
                       [k](QPainter& p, int) { KeyStrip(p, k); });
    writer.Picture("imgLockBoltOpen", {45, 45}, [](QPainter& p, int) { LockBolt(p, true); });
    writer.Picture("imgLockBoltClose", {45, 45}, [](QPainter& p, int) { LockBolt(p, false); });
    // Icon draws in a 16-unit square for each size, so the pixel count goes to the writer and not
    // into the drawing.
    for (int pixels : {8, 16, 22, 24, 32, 36, 42, 48, 64, 72, 96, 128, 192, 256, 512})
        writer.Icon(QString("icon%1").arg(pixels), pixels, [](QPainter& p, int) { Icon(p); });
}
