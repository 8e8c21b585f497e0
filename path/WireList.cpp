#include "WireList.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor Edge(0x14, 0x14, 0x15);
constexpr double EdgeWidth = 4;
constexpr double CoreWidth = 2;

} // namespace

void TWireList::LineTo(double x, double y) {
    const QPointF to(x, y);
    Pieces.push_back({At, to});
    At = to;
}

void TWireList::Draw(QPainter& painter, const QColor& colour) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBand(painter, Edge, EdgeWidth, CoreWidth);
    DrawBand(painter, colour, CoreWidth, 0);
    painter.restore();
}

// The hairlines of the pieces one after the other go to the painter in one
// call, which costs it far less than a call each.
void TWireList::DrawBand(QPainter& painter, const QColor& colour, double width,
                         double inner) const {
    painter.setPen(QPen(colour, 0));
    std::vector<QLineF> lines;
    for (const TPiece& piece : Pieces) {
        if (!AddHairlines(lines, piece, width, inner, painter)) {
            painter.drawLines(lines.data(), int(lines.size()));
            lines.clear();
            DrawBar(painter, piece, colour, width);
        }
    }
    painter.drawLines(lines.data(), int(lines.size()));
}

// The bar reaches half its width past each end, closing the corners.
void TWireList::DrawBar(QPainter& painter, const TPiece& piece, const QColor& colour,
                        double width) {
    const double half = width / 2;
    painter.fillRect(QRectF(piece.From, piece.To).normalized().adjusted(-half, -half, half, half),
                     colour);
}

// Lays the band from `inner` to `width` wide on both sides of a slanting
// piece; the core drawn over it fills what lies inside `inner`. False for a
// level or upright piece, a bar.
bool TWireList::AddHairlines(std::vector<QLineF>& lines, const TPiece& piece, double width,
                             double inner, const QPainter& painter) {
    const QPointF span = piece.To - piece.From;
    if (span.y() == 0 || span.x() == 0)
        return false;
    const bool steep = std::abs(span.y()) > std::abs(span.x());
    const double step = 1 / painter.deviceTransform().m11();
    // The hairlines are spread across the axis the piece crosses least, as
    // far as gives the width across the piece.
    const double stretch =
        std::hypot(span.x(), span.y()) / (steep ? std::abs(span.y()) : std::abs(span.x()));
    const double outer = width / 2 * stretch;
    const double hole = inner / 2 * stretch;
    for (double offset = -outer + step / 2; offset < outer; offset += step) {
        if (std::abs(offset) < hole - step / 2)
            continue;
        const QPointF shift = steep ? QPointF(offset, 0) : QPointF(0, offset);
        lines.emplace_back(piece.From + shift, piece.To + shift);
    }
    return true;
}
