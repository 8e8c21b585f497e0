#pragma once
// The wires of one colour, as straight pieces, and their drawing: a dark
// edge under the colour, so that they read on any body. A level or upright
// piece is two filled bars; a slanting one is hairlines laid side by side
// across its steeper axis, each a device pixel apart, drawn once into a
// picture for its slant and colour (TWirePictures) and copied after: the
// raster engine draws hairlines many times faster than wide strokes, and
// copies a picture faster still.

#include <QColor>
#include <QHash>
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

// The pictures of the slanting pieces, for one device pixel ratio. Their
// ends lie on whole logical pixels: a piece drawn at its picture's corner is
// the piece drawn where it lies.
class TWirePictures {
  public:
    void Draw(QPainter& painter, const QLineF& piece, const QColor& colour);

  private:
    struct TKey {
        int Width, Height;
        QRgb Colour;
        bool operator==(const TKey&) const = default;
        friend size_t qHash(const TKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.Width, key.Height, key.Colour);
        }
    };

    static QPixmap Picture(const QLineF& piece, const QColor& colour, qreal ratio);

    QHash<TKey, QPixmap> Pictures;
    qreal Ratio = 0;
};

class TWireList {
  public:
    static inline const QColor Edge{0x14, 0x14, 0x15};
    static constexpr double EdgeWidth = 4;
    static constexpr double CoreWidth = 2;

    void MoveTo(double x, double y) { At = {x, y}; }
    void LineTo(double x, double y);
    // The edges of the bars, the slanting pieces whole, the bars' cores:
    // every edge lies under every core, as where they are drawn each in turn.
    void Draw(QPainter& painter, const QColor& colour, TWirePictures& pictures) const;

  private:
    void DrawBars(QPainter& painter, const QColor& colour, double width) const;
    static std::vector<QRectF> Joined(std::vector<QRectF> bars);

    QPointF At;
    std::vector<QLineF> Pieces;
};
