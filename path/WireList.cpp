#include "WireList.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Past its ends, a slanting piece's band reaches less than this far.
constexpr int Reach = 4;

bool IsBar(const QLineF& piece) {
    return piece.dx() == 0 || piece.dy() == 0;
}

// Lays the band from `inner` to `width` wide on both sides of a slanting
// piece; the core drawn over it fills what lies inside `inner`.
void AddHairlines(std::vector<QLineF>& lines, const QLineF& piece, double width, double inner,
                  qreal ratio) {
    const bool steep = std::abs(piece.dy()) > std::abs(piece.dx());
    const double step = 1 / ratio;
    // The hairlines are spread across the axis the piece crosses least, as
    // far as gives the width across the piece.
    const double stretch = piece.length() / std::abs(steep ? piece.dy() : piece.dx());
    const double outer = width / 2 * stretch;
    const double hole = inner / 2 * stretch;
    for (double offset = -outer + step / 2; offset < outer; offset += step) {
        if (std::abs(offset) < hole - step / 2)
            continue;
        lines.push_back(piece.translated(steep ? QPointF(offset, 0) : QPointF(0, offset)));
    }
}

void DrawHairlines(QPainter& painter, const QLineF& piece, const QColor& colour, double width,
                   double inner, qreal ratio) {
    std::vector<QLineF> lines;
    AddHairlines(lines, piece, width, inner, ratio);
    painter.setPen(QPen(colour, 0));
    painter.drawLines(lines.data(), int(lines.size()));
}

QRect PictureBox(const QLineF& piece) {
    return QRectF(piece.p1(), piece.p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-Reach, -Reach, Reach, Reach);
}

} // namespace

void TWirePictures::Draw(QPainter& painter, const QLineF& piece, const QColor& colour) {
    const qreal ratio = painter.deviceTransform().m11();
    if (ratio != Ratio) {
        Pictures.clear();
        Ratio = ratio;
    }
    const TKey key{int(piece.dx()), int(piece.dy()), colour.rgb()};
    auto found = Pictures.find(key);
    if (found == Pictures.end())
        found = Pictures.insert(key, Picture(piece, colour, ratio));
    painter.drawPixmap(PictureBox(piece).topLeft(), *found);
}

QPixmap TWirePictures::Picture(const QLineF& piece, const QColor& colour, qreal ratio) {
    const QRect box = PictureBox(piece);
    QPixmap picture(box.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    DrawHairlines(painter, piece, TWireList::Edge, TWireList::EdgeWidth, TWireList::CoreWidth,
                  ratio);
    DrawHairlines(painter, piece, colour, TWireList::CoreWidth, 0, ratio);
    painter.end();
    return picture;
}

void TWireList::LineTo(double x, double y) {
    const QPointF to(x, y);
    Pieces.emplace_back(At, to);
    At = to;
}

void TWireList::Draw(QPainter& painter, const QColor& colour, TWirePictures& pictures) const {
    DrawBars(painter, Edge, EdgeWidth);
    for (const QLineF& piece : Pieces) {
        if (!IsBar(piece))
            pictures.Draw(painter, piece, colour);
    }
    DrawBars(painter, colour, CoreWidth);
}

// A bar reaches half its width past each end, closing the corners. Its ends
// and widths are whole pixels: filled without smoothing, it is the same bar
// at a fraction of the cost. Bars that meet end to end on one line, as the
// current's run through the columns and the gaps between them, are filled
// as one.
void TWireList::DrawBars(QPainter& painter, const QColor& colour, double width) const {
    const double half = width / 2;
    std::vector<QRectF> bars;
    for (const QLineF& piece : Pieces) {
        if (IsBar(piece))
            bars.push_back(
                QRectF(piece.p1(), piece.p2()).normalized().adjusted(-half, -half, half, half));
    }
    for (const QRectF& bar : Joined(std::move(bars)))
        painter.fillRect(bar, colour);
}

// Level bars of one height and upright bars of one width that touch or
// overlap along their line cover what one bar over both does.
std::vector<QRectF> TWireList::Joined(std::vector<QRectF> bars) {
    std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) {
        return std::tuple(a.top(), a.height(), a.left(), a.width()) <
               std::tuple(b.top(), b.height(), b.left(), b.width());
    });
    std::vector<QRectF> joined;
    for (const QRectF& bar : bars) {
        if (!joined.empty()) {
            QRectF& last = joined.back();
            if (last.top() == bar.top() && last.height() == bar.height() &&
                bar.left() <= last.right()) {
                last.setRight(std::max(last.right(), bar.right()));
                continue;
            }
        }
        joined.push_back(bar);
    }
    return joined;
}
