/*
 * Paints cable pieces, sockets and number plates, and passes a painter for each to the writer with
 * a picture name and size. CableAt turns a distance across the cable into a colour, which Cable
 * spreads over a straight or curved piece; Socket uses the vertical piece again for the cable
 * below a plug. The painters use fixed coordinates, so a size changed in DrawPlugArt must be
 * matched in them.
 */
#include "PlugArt.h"

#include "ArtWriter.h"
#include "Paint.h"

#include <cmath>

using namespace Paint;

namespace {

const QColor Rubber(124, 30, 22);
// Cable width in picture units. The template sizes in DrawPlugArt repeat this 6 as a literal, so
// change both together or the pieces no longer fill their pictures.
const double Thick = 6.0;

// Brightness across a cable, d = 0..6 from one side to the other: round,
// with the highlight in the middle so that pieces meet without a seam
// whichever way they run.
QColor CableAt(double d) {
    // Maps d to -1..1 with 0 on the axis: d = 3 gives full roundness and a shade of 1.15, d = 0
    // only 0.35. The clamp also keeps the square root's argument from going negative.
    const double t = std::clamp((d - Thick / 2) / (Thick / 2), -1.0, 1.0);
    const double round = std::sqrt(1.0 - t * t);
    const double gloss = std::exp(-t * t * 14.0);
    QColor c = Shade(Rubber, 0.35 + 0.8 * round);
    return Mix(c, QColor(255, 200, 190), 0.35 * gloss);
}

// The corners join two sides of a 6 by 6 tile: L top and right, R top and left, LD bottom and
// right, RD bottom and left.
enum class TPiece { Vertical, Horizontal, L, R, LD, RD };

void Cable(QPainter& p, TPiece piece, QSizeF size) {
    const double s = Scale(p);
    // Corners curve around their inner point.
    QPointF pivot;
    switch (piece) {
    case TPiece::L:
        pivot = {Thick, 0};
        break;
    case TPiece::R:
        pivot = {0, 0};
        break;
    case TPiece::LD:
        pivot = {Thick, Thick};
        break;
    case TPiece::RD:
        pivot = {0, Thick};
        break;
    default:
        break;
    }
    FillShader(p, QRectF(QPointF(0, 0), size), [=](double x, double y) {
        if (piece == TPiece::Vertical)
            return CableAt(x);
        if (piece == TPiece::Horizontal)
            return CableAt(y);
        // The distance from the pivot serves as d, so the curve's axis meets both tile edges at 3,
        // where a straight piece has its own.
        const double d = std::hypot(x - pivot.x(), y - pivot.y());
        QColor c = CableAt(std::min(d, Thick));
        // Softens the outer curve: with s = 1, alpha falls from 1 at d = 5.5 to 0 at d = 6.5.
        c.setAlphaF(std::clamp((Thick - d) * s + 0.5, 0.0, 1.0));
        return c;
    });
}

// The socket: a bakelite plate with two holes, one above the other, or
// with a plug pushed in and its cable leaving at the bottom.
void Socket(QPainter& p, bool plugged) {
    const QRectF plate(2, 1.5, 20, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawRoundedRect(plate.translated(0.8, 1.2), 5, 5);
    QLinearGradient body(plate.topLeft(), plate.bottomRight());
    body.setColorAt(0.0, QColor(74, 72, 70));
    body.setColorAt(0.5, QColor(34, 33, 32));
    body.setColorAt(1.0, QColor(16, 16, 16));
    p.setBrush(body);
    p.setPen(QPen(QColor(8, 8, 8), 0.8));
    p.drawRoundedRect(plate, 5, 5);
    if (!plugged) {
        for (const auto& [cy, r] : {std::pair{12.0, 4.2}, std::pair{27.0, 3.2}}) {
            const QPointF c(12, cy);
            p.setBrush(Steel(c + QPointF(-r, -r), c + QPointF(r, r)));
            p.setPen(Qt::NoPen);
            p.drawEllipse(c, r + 1.1, r + 1.1);
            QRadialGradient hole(c + QPointF(0.8, 1.0), r);
            hole.setColorAt(0.0, QColor(0, 0, 0));
            hole.setColorAt(1.0, QColor(36, 36, 36));
            p.setBrush(hole);
            p.drawEllipse(c, r, r);
        }
        return;
    }
    // The cable leaves the plug in the middle of the socket's lower edge.
    p.save();
    // 9 is the plate's middle, 12, less half the cable. The piece runs from 33 to the picture's
    // end at 40; the grip, drawn later, covers its first 2 units.
    p.translate(9, 33);
    Cable(p, TPiece::Vertical, QSizeF(Thick, 7));
    p.restore();
    const QRectF grip(4.5, 4, 15, 31);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawRoundedRect(grip.translated(1, 1.5), 4, 4);
    QLinearGradient plug(grip.topLeft(), grip.topRight());
    plug.setColorAt(0.0, QColor(30, 30, 30));
    plug.setColorAt(0.3, QColor(110, 108, 104));
    plug.setColorAt(0.5, QColor(60, 58, 56));
    plug.setColorAt(1.0, QColor(12, 12, 12));
    p.setBrush(plug);
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
    p.drawRoundedRect(grip, 4, 4);
    p.setPen(QPen(QColor(0, 0, 0, 150), 0.8));
    for (double y = 9; y < 31; y += 3)
        p.drawLine(QPointF(6, y), QPointF(18, y));
    p.setPen(QPen(QColor(255, 255, 255, 60), 0.6));
    for (double y = 9.8; y < 31; y += 3)
        p.drawLine(QPointF(6, y), QPointF(18, y));
}

// A small enamel plate with the socket's number.
void Number(QPainter& p, int index) {
    const QRectF plate(4, 0.5, 16, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 24, 26));
    p.drawRoundedRect(plate, 2, 2);
    p.setPen(QColor(242, 236, 214));
    Glyphs(p, plate.center(), QString::number(index + 1), Font(p, "DejaVu Sans", 8, QFont::Bold));
}

} // namespace

void DrawPlugArt(TArtWriter& writer) {
    writer.List("imlPlugs", {24, 40}, 2, [](QPainter& p, int k) { Socket(p, k == 1); });
    writer.List("imlPlugNro", {24, 10}, 26, [](QPainter& p, int k) { Number(p, k); });
    struct TTemplate {
        const char* Name;
        TPiece Piece;
        QSize Size;
    };
    const TTemplate templates[] = {
        {"imgWireVer", TPiece::Vertical, {6, 30}}, {"imgWireHor", TPiece::Horizontal, {30, 6}},
        {"imgWireL", TPiece::L, {6, 6}},           {"imgWireR", TPiece::R, {6, 6}},
        {"imgWireLD", TPiece::LD, {6, 6}},         {"imgWireRD", TPiece::RD, {6, 6}},
    };
    // Each painter captures its own copy of the row, so it doesn't depend on the local table.
    for (const TTemplate& t : templates)
        writer.Picture(t.Name, t.Size,
                       [t](QPainter& p, int) { Cable(p, t.Piece, QSizeF(t.Size)); });
}
