#pragma once
// Drawing helpers shared by all artwork: deterministic noise, per-pixel
// shaders evaluated at the painter's own resolution, hinted text, and the
// materials of the machine (wood, crinkle paint, metal).
//
// Every drawing works in the picture's 1x coordinates; the painter carries
// the scale (1 or 2). Shaders and text are evaluated in device pixels, so the
// 2x picture is drawn at its own resolution, never enlarged.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace Paint {

// A colour for a point given in 1x coordinates.
using TShader = std::function<QColor(double x, double y)>;

// Smooth value noise in 0..1; the same seed gives the same field.
double Noise(double x, double y, int seed);
// Fractal sum of octaves of Noise, in 0..1.
double Fbm(double x, double y, int octaves, int seed);
// White noise in 0..1 for one lattice point.
double Grain(int x, int y, int seed);

// Fills rect (1x coordinates) by evaluating shader at the centre of every
// device pixel. Clipping of the painter applies.
void FillShader(QPainter& painter, const QRectF& rect, const TShader& shader);

// The painter's scale factor (device pixels per 1x pixel).
double Scale(const QPainter& painter);

// A font of the given family at a pixel size in 1x units, scaled to the
// painter and fully hinted.
QFont Font(const QPainter& painter, const QString& family, double pixelSize,
           int weight = QFont::Normal, int stretch = 100);

// Draws text in rect with the painter's pen, rendered untransformed at the
// device resolution so small letters stay crisp.
void Text(QPainter& painter, const QRectF& rect, int flags, const QString& text,
          const QString& family, double pixelSize, int weight = QFont::Normal, int stretch = 100);

// Draws text with its inked box centred on centre, the baseline snapped to
// a whole device pixel (for single letters and numbers on caps and labels).
void Glyphs(QPainter& painter, QPointF centre, const QString& text, const QFont& deviceFont);

// Draws with draw (in 1x coordinates, pen and brush set to colour) into a
// layer, breaks the layer up like ink from a rubber stamp or a typewriter
// ribbon (patchiness 0 leaves it solid), and lays it over the picture.
void Ink(QPainter& painter, const QColor& colour, double patchiness, int seed,
         const std::function<void(QPainter&)>& draw);

// Text as an outline path in 1x coordinates, centred on centre.
QPainterPath TextPath(const QString& text, const QFont& font1x, QPointF centre);

// Linear blend of two colours (t = 0 gives a).
QColor Mix(const QColor& a, const QColor& b, double t);
// Colour scaled in brightness by factor (1 leaves it alone).
QColor Shade(const QColor& colour, double factor);

// Materials.
enum class TGrain { Horizontal, Vertical };
// Varnished oak; seed picks the board.
TShader Wood(TGrain grain, int seed);
// Crinkle-painted metal of the given base colour.
TShader Crinkle(const QColor& base, int seed);
// Cream paper with fibres.
TShader Paper(const QColor& base, int seed);
// Fine-grained leather.
TShader Leather(const QColor& base, int seed);

// A polished brass gradient from one point to another.
QLinearGradient Brass(QPointF from, QPointF to);
// A bright steel gradient from one point to another.
QLinearGradient Steel(QPointF from, QPointF to);

// A slotted screw head of the given radius; angle of the slot in degrees.
void Screw(QPainter& painter, QPointF centre, double radius, double slotAngle);

// A soft recess: the inner edge darker at the top left, lighter at the
// bottom right, as a hole pressed into the panel.
void Recess(QPainter& painter, const QRectF& rect, double radius);

} // namespace Paint
