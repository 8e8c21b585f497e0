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
    painter.setPen(QPen(Edge, 0));
    for (const TPiece& piece : Pieces)
        DrawPiece(painter, piece, EdgeWidth, CoreWidth);
    painter.setPen(QPen(colour, 0));
    for (const TPiece& piece : Pieces)
        DrawPiece(painter, piece, CoreWidth, 0);
    painter.restore();
}

// Lays the band from `inner` to `width` wide on both sides of the piece; the
// core drawn over it fills what lies inside `inner`.
void TWireList::DrawPiece(QPainter& painter, const TPiece& piece, double width, double inner) {
    const QPointF span = piece.To - piece.From;
    const double half = width / 2;
    if (span.y() == 0 || span.x() == 0) {
        // The bar reaches half its width past each end, closing the corners.
        const QRectF bar =
            QRectF(piece.From, piece.To).normalized().adjusted(-half, -half, half, half);
        painter.fillRect(bar, painter.pen().color());
        return;
    }
    const bool steep = std::abs(span.y()) > std::abs(span.x());
    const double step = 1 / painter.deviceTransform().m11();
    // The hairlines are spread across the axis the piece crosses least, as
    // far as gives the width across the piece.
    const double stretch =
        std::hypot(span.x(), span.y()) / (steep ? std::abs(span.y()) : std::abs(span.x()));
    const double outer = half * stretch;
    const double hole = inner / 2 * stretch;
    for (double offset = -outer + step / 2; offset < outer; offset += step) {
        if (std::abs(offset) < hole - step / 2)
            continue;
        const QPointF shift = steep ? QPointF(offset, 0) : QPointF(0, offset);
        painter.drawLine(piece.From + shift, piece.To + shift);
    }
}
