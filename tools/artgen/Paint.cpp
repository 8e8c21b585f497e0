/*
 * Supplies the drawing tools for the artwork: repeatable noise, surface shaders built on it, text
 * placed on the pixel grid, and small metal parts. Shaders are functions from a 1x point to a
 * colour, and FillShader evaluates them once per device pixel, so a pattern keeps its place and
 * size at any scale and only gains detail. Text and finished layers are drawn with the painter's
 * transform reset, since they are already in device pixels. Nothing holds state between calls: the
 * same coordinates and seed give the same noise.
 */
#include "Paint.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Paint {

namespace {

std::uint32_t Hash(int x, int y, int seed) {
    // The sums wrap in unsigned arithmetic, so negative coordinates are fine. The shifts carry
    // high bits down into the low ones, which Grain uses. Changing a constant changes every
    // texture.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Smooth(double t) {
    // Eases from 0 to 1 with no slope at either end, so neighbouring noise cells meet without a
    // visible crease: 0.25 becomes about 0.156 and 0.5 stays 0.5.
    return t * t * (3.0 - 2.0 * t);
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

int Channel(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

QColor Scaled(const QColor& c, double f) {
    return QColor(Channel(c.red() * f), Channel(c.green() * f), Channel(c.blue() * f), c.alpha());
}

} // namespace

double Grain(int x, int y, int seed) {
    // The low 24 bits over 2^24 give a value from 0 up to, but not reaching, 1.
    return (Hash(x, y, seed) & 0xFFFFFF) / double(0x1000000);
}

double Noise(double x, double y, int seed) {
    // Floor, not a plain cast, keeps the cells even below zero: -0.3 lies in cell -1 at 0.7, where
    // a cast would give cell 0 and a negative fraction.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double a = Grain(ix, iy, seed);
    const double b = Grain(ix + 1, iy, seed);
    const double c = Grain(ix, iy + 1, seed);
    const double d = Grain(ix + 1, iy + 1, seed);
    // Blends the two upper corners and the two lower ones along x, then the two results along y.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Adds finer and weaker layers of noise. Three octaves weigh 0.5, 0.25 and 0.125; dividing by
// their sum, 0.875, keeps the result between 0 and 1. At least one octave is needed, or the
// division is 0 by 0.
double Fbm(double x, double y, int octaves, int seed) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int k = 0; k < octaves; ++k) {
        sum += weight * Noise(x, y, seed + 31 * k);
        total += weight;
        // The odd factor and the offsets keep the grid points of the layers from falling on each
        // other, which would show as a regular pattern.
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.7;
        weight *= 0.5;
    }
    return sum / total;
}

double Scale(const QPainter& painter) {
    // Reads the horizontal factor only, so it holds for a uniform scale without rotation.
    return painter.transform().m11();
}

void FillShader(QPainter& painter, const QRectF& rect, const TShader& shader) {
    const double s = Scale(painter);
    const QRect device = painter.transform().mapRect(rect).toAlignedRect();
    if (device.isEmpty())
        return;
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < device.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(j));
        // Samples at the pixel's middle, taken back to 1x: at scale 2 the first two rows lie 0.25
        // and 0.75 below the top.
        const double y = rect.top() + (j + 0.5) / s;
        for (int i = 0; i < device.width(); ++i) {
            const double x = rect.left() + (i + 0.5) / s;
            line[i] = qPremultiply(shader(x, y).rgba());
        }
    }
    painter.save();
    // The image is already in device pixels; under the old transform it would be scaled a second
    // time.
    painter.resetTransform();
    painter.drawImage(device.topLeft(), image);
    painter.restore();
}

QFont Font(const QPainter& painter, const QString& family, double pixelSize, int weight,
           int stretch) {
    QFont font(family);
    // The size is in device pixels, so 8 at scale 2 gives 16. Such a font must be drawn with the
    // transform reset, as Text and Glyphs do. The floor of 1 is there because Qt rejects a pixel
    // size of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize * Scale(painter)))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void Text(QPainter& painter, const QRectF& rect, int flags, const QString& text,
          const QString& family, double pixelSize, int weight, int stretch) {
    const QFont font = Font(painter, family, pixelSize, weight, stretch);
    const QRectF device = painter.transform().mapRect(rect);
    painter.save();
    painter.resetTransform();
    painter.setFont(font);
    painter.drawText(device, flags, text);
    painter.restore();
}

// Centres the visible ink, not the advance box, so narrow and wide letters both sit in the middle.
// The ink's left and top edges land on whole pixels: with the centre at 30, an ink width of 17 and
// a left bearing of 1, x is 22 - 1 = 21 and the ink starts at 22.
void Glyphs(QPainter& painter, QPointF centre, const QString& text, const QFont& deviceFont) {
    const QPointF device = painter.transform().map(centre);
    const QRect ink = QFontMetrics(deviceFont).tightBoundingRect(text);
    const double x = std::round(device.x() - ink.width() / 2.0) - ink.left();
    const double y = std::round(device.y() - ink.height() / 2.0) - ink.top();
    painter.save();
    painter.resetTransform();
    painter.setFont(deviceFont);
    painter.drawText(QPointF(x, y), text);
    painter.restore();
}

// Draws into a separate transparent layer, thins that layer unevenly like worn print, and lays it
// over the picture. The layer is as large as the whole device and shares the painter's transform,
// so draw uses the usual 1x coordinates. That transform must be invertible.
void Ink(QPainter& painter, const QColor& colour, double patchiness, int seed,
         const std::function<void(QPainter&)>& draw) {
    QPaintDevice* device = painter.device();
    QImage layer(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The braces end this painter before the layer's pixels are edited below.
        QPainter ink(&layer);
        ink.setRenderHints(painter.renderHints());
        ink.setTransform(painter.transform());
        ink.setPen(colour);
        ink.setBrush(colour);
        draw(ink);
    }
    const QTransform back = painter.transform().inverted();
    for (int j = 0; j < layer.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(j));
        for (int i = 0; i < layer.width(); ++i) {
            const int alpha = qAlpha(line[i]);
            if (alpha == 0)
                continue;
            // The pattern is looked up in 1x coordinates, so the worn spots fall in the same
            // places at 1x and 2x.
            const QPointF at = back.map(QPointF(i + 0.5, j + 0.5));
            const double blot = Fbm(at.x() * 0.45, at.y() * 0.45, 3, seed);
            const double speck =
                Grain(int(std::floor(at.x() * 1.5)), int(std::floor(at.y() * 1.5)), seed + 1);
            // Patchiness 0 keeps the ink whole. With 0.5, a blot of 0.6 and a speck of 0.4 the
            // result is 1 - 0.5 * (0.4 + 0.2) = 0.7. The lower bound of 0.15 stops the ink from
            // vanishing altogether.
            const double keep =
                std::clamp(1.0 - patchiness * (1.6 * (blot - 0.35) + 0.5 * speck), 0.15, 1.0);
            // Only the layer's alpha is used; any other colour that draw sets is replaced by
            // colour.
            QColor c = colour;
            c.setAlphaF(alpha / 255.0 * keep * colour.alphaF());
            line[i] = qPremultiply(c.rgba());
        }
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, layer);
    painter.restore();
}

// The outline is in 1x units and grows with the painter, so font1x must not come from Font, which
// has the scale in it already. The path is centred by the box of its outline.
QPainterPath TextPath(const QString& text, const QFont& font1x, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, font1x, text);
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Values of t outside 0 to 1 give a plain end colour, so shaders may overshoot.
    t = Clamp01(t);
    return QColor(Channel(a.red() + (b.red() - a.red()) * t),
                  Channel(a.green() + (b.green() - a.green()) * t),
                  Channel(a.blue() + (b.blue() - a.blue()) * t),
                  Channel(a.alpha() + (b.alpha() - a.alpha()) * t));
}

QColor Shade(const QColor& colour, double factor) {
    return Scaled(colour, factor);
}

TShader Wood(TGrain grain, int seed) {
    // The settings are captured by value, because the shader is used after this function has
    // returned.
    return [grain, seed](double x, double y) {
        // u runs along the grain, v across it.
        const double u = grain == TGrain::Horizontal ? x : y;
        const double v = grain == TGrain::Horizontal ? y : x;
        // Growth rings, bent by slow waves along the board.
        const double warp = 30.0 * (Fbm(u * 0.004, v * 0.006, 3, seed) - 0.5) +
                            5.0 * (Fbm(u * 0.02, v * 0.05, 2, seed + 3) - 0.5);
        // One ring every ten units: a bent position of 37 gives 3.7, so the point is 0.7 of the
        // way through its ring.
        const double rings = (v + warp) * 0.1;
        const double phase = rings - std::floor(rings);
        // Late wood: a darker band at the end of each ring, soft at its edge.
        const double late = std::pow(phase, 3.5) * (1.0 - std::pow(phase, 40.0));
        // Slow change along the grain and fast change across it stretch the noise into fine
        // streaks.
        const double pores = Fbm(u * 0.018, v * 1.1, 3, seed + 13) - 0.5;
        const double fleck = Noise(u * 0.12, v * 1.6, seed + 29);
        const double broad = Fbm(u * 0.004, v * 0.015, 3, seed + 41) - 0.5;
        const QColor light(198, 132, 64);
        const QColor dark(88, 44, 16);
        double t = 0.24 + 0.22 * phase * phase + 0.32 * late + 0.32 * pores + 0.5 * broad;
        t += fleck > 0.9 ? 0.06 : 0.0;
        return Mix(light, dark, t);
    };
}

TShader Crinkle(const QColor& base, int seed) {
    return [base, seed](double x, double y) {
        // Wrinkles about two pixels across, lit from the top left.
        const double f = 0.55;
        const double e = 0.3;
        auto height = [&](double u, double v) {
            return Fbm(u * f, v * f, 3, seed) + 0.35 * Noise(u * f * 0.37, v * f * 0.53, seed + 8);
        };
        const double h = height(x, y);
        // Height differences over a small step to the right and downwards; a sum of 0.1 makes
        // light 0.85. Each point costs three height lookups.
        const double slope = (height(x + e, y) - h) + (height(x, y + e) - h);
        const double light = 1.0 - 1.5 * slope;
        const double speck =
            0.04 * (Grain(int(std::floor(x * 2)), int(std::floor(y * 2)), seed + 3) - 0.5);
        const double cloud = 0.08 * (Fbm(x * 0.02, y * 0.02, 3, seed + 5) - 0.5);
        return Scaled(base, std::clamp(light + speck + cloud, 0.7, 1.3));
    };
}

TShader Paper(const QColor& base, int seed) {
    return [base, seed](double x, double y) {
        const double blot = Fbm(x * 0.04, y * 0.04, 4, seed) - 0.5;
        const double fibre = Noise(x * 0.6, y * 0.08, seed + 9) - 0.5;
        const double tooth = Grain(int(std::floor(x * 2)), int(std::floor(y * 2)), seed + 1) - 0.5;
        // The three parts together stay within about 0.053 of 1, so the paper never strays far
        // from its base colour.
        return Scaled(base, 1.0 + 0.06 * blot + 0.025 * fibre + 0.02 * tooth);
    };
}

TShader Leather(const QColor& base, int seed) {
    return [base, seed](double x, double y) {
        // Folding the noise at its middle value turns each crossing of 0.5 into a dark crease
        // between lighter pebbles.
        const double pebble = std::abs(Fbm(x * 0.55, y * 0.55, 3, seed) - 0.5) * 2.0;
        const double wear = Fbm(x * 0.03, y * 0.03, 3, seed + 4) - 0.5;
        return Scaled(base, 0.82 + 0.35 * pebble + 0.3 * wear);
    };
}

// The stops run between the two points in the painter's own coordinates, so callers pass the
// corners of the part being painted. Beyond them the end colours continue.
QLinearGradient Brass(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(120, 86, 30));
    g.setColorAt(0.3, QColor(226, 190, 110));
    g.setColorAt(0.45, QColor(248, 226, 160));
    g.setColorAt(0.7, QColor(178, 136, 58));
    g.setColorAt(1.0, QColor(104, 72, 24));
    return g;
}

QLinearGradient Steel(QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(70, 72, 76));
    g.setColorAt(0.35, QColor(206, 210, 214));
    g.setColorAt(0.5, QColor(236, 238, 240));
    g.setColorAt(0.75, QColor(140, 144, 150));
    g.setColorAt(1.0, QColor(56, 58, 62));
    return g;
}

void Screw(QPainter& painter, QPointF centre, double radius, double slotAngle) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawEllipse(centre + QPointF(0.4, 0.6), radius + 0.4, radius + 0.4);
    QRadialGradient head(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    head.setColorAt(0.0, QColor(240, 240, 236));
    head.setColorAt(0.5, QColor(160, 160, 158));
    head.setColorAt(1.0, QColor(70, 70, 72));
    painter.setBrush(head);
    painter.setPen(QPen(QColor(40, 40, 42), 0.5));
    painter.drawEllipse(centre, radius, radius);
    // Moving the origin to the centre first makes the slot turn about the middle of the head; the
    // angle is in degrees.
    painter.translate(centre);
    painter.rotate(slotAngle);
    painter.setPen(
        QPen(QColor(30, 30, 32), std::max(0.6, radius * 0.32), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(-radius * 0.8, 0), QPointF(radius * 0.8, 0));
    painter.restore();
}

void Recess(QPainter& painter, const QRectF& rect, double radius) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    // Both outlines run outside rect, leaving its area free for the content.
    painter.drawRoundedRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    // The light line shares the dark one's left and top edges but reaches 1.5 units further right
    // and down, so it shows as a lit lower right lip.
    painter.drawRoundedRect(rect.adjusted(-1.5, -1.5, 1.0, 1.0).translated(1.0, 1.0), radius + 1,
                            radius + 1);
    painter.restore();
}

} // namespace Paint
