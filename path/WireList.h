#pragma once
// The wires of one colour, as straight pieces, and their drawing: a dark
// edge under the colour, so that they read on any body. A level or upright
// piece is two filled bars; a slanting one is hairlines laid side by side
// across its steeper axis, each a device pixel apart: the raster engine
// draws hairlines many times faster than wide strokes, and so a press's
// wires cost little more than copying its picture.

#include <QColor>
#include <QLineF>
#include <QPointF>

#include <vector>

class QPainter;

class TWireList {
  public:
    void MoveTo(double x, double y) { At = {x, y}; }
    void LineTo(double x, double y);
    void Draw(QPainter& painter, const QColor& colour) const;

  private:
    struct TPiece {
        QPointF From, To;
    };

    void DrawBand(QPainter& painter, const QColor& colour, double width, double inner) const;
    static void DrawBar(QPainter& painter, const TPiece& piece, const QColor& colour, double width);
    static bool AddHairlines(std::vector<QLineF>& lines, const TPiece& piece, double width,
                             double inner, const QPainter& painter);

    QPointF At;
    std::vector<TPiece> Pieces;
};
