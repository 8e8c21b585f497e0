/*
 * Paints the background of the path drawing. The constructor lays out the columns for the scene's
 * number of wheels; Paint puts down the steel first and then goes through the columns from left to
 * right, building each one up from its heading to its body, pins and letters. Headings are
 * translated while painting, so another language shows at the next Paint. The scene is kept by
 * reference and must outlive this object.
 */
#include "PathGround.h"

#include "PathScene.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <cstddef>

using namespace PathLayout;

namespace {

// Must be the context spelled out in the QT_TRANSLATE_NOOP marks, since Qt's tools file the texts
// under that one; a lookup under another context would give back the English.
const char* const Context = "TPathView";

QString Text(const char* english) {
    return QCoreApplication::translate(Context, english);
}

// The places of the settings, as the headings name them.
const char* const PlaceNames[] = {
    QT_TRANSLATE_NOOP("TPathView", "Slow"), QT_TRANSLATE_NOOP("TPathView", "Middle"),
    QT_TRANSLATE_NOOP("TPathView", "Fast"), QT_TRANSLATE_NOOP("TPathView", "Fourth")};

QLinearGradient BodyShade(const QRect& body, TKind kind) {
    QLinearGradient shade(body.topLeft(), body.topRight());
    if (kind == TKind::Entry) {
        shade.setColorAt(0, QColor(0x8E, 0x90, 0x93));
        shade.setColorAt(0.5, QColor(0xC4, 0xC6, 0xC8));
        shade.setColorAt(1, QColor(0x80, 0x82, 0x85));
    } else if (kind == TKind::Plugboard) {
        shade.setColorAt(0, QColor(0x2E, 0x27, 0x22));
        shade.setColorAt(1, QColor(0x3A, 0x31, 0x2B));
    } else {
        // A drum: dark at its edges, lit along its middle.
        shade.setColorAt(0, QColor(0x0E, 0x0E, 0x0E));
        shade.setColorAt(0.45, QColor(0x33, 0x33, 0x33));
        shade.setColorAt(1, QColor(0x0E, 0x0E, 0x0E));
    }
    return shade;
}

} // namespace

// The columns are laid out once, here, while PaintSteel asks the scene for its wheel count at
// every call: a scene that gains or loses a wheel needs a new ground.
TPathGround::TPathGround(const TPathScene& scene)
    : Scene(scene), Columns(PathLayout::Columns(scene.WheelCount())) {}

void TPathGround::Paint(QPainter& painter) const {
    PaintSteel(painter);
    // Turned on only after the steel, whose straight edge line needs no smoothing; the round
    // shapes below do.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TColumn& column : Columns) {
        PaintTitle(painter, column);
        if (column.Kind == TKind::Keys) {
            PaintKeys(painter, column);
            continue;
        }
        PaintBody(painter, column);
        PaintPins(painter, column);
        // A wheel's labels move as it turns, so TPathPainter draws them with each press.
        if (column.Kind != TKind::Wheel)
            PaintLetters(painter, column);
    }
}

// The machine's grey steel, darkened under the light wires, with a dark
// line round its edge.
void TPathGround::PaintSteel(QPainter& painter) const {
    const QRect all(QPoint(0, 0), SizeFor(Scene.WheelCount()));
    QLinearGradient steel(0, 0, 0, all.height());
    steel.setColorAt(0, QColor(0x5E, 0x61, 0x65));
    steel.setColorAt(1, QColor(0x45, 0x48, 0x4C));
    painter.fillRect(all, steel);
    painter.setPen(QColor(0, 0, 0, 160));
    // A one-pixel outline reaches one pixel past the rectangle's width and height; without the -1
    // its right and bottom sides would fall outside the picture.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

void TPathGround::PaintTitle(QPainter& painter, const TColumn& column) const {
    QString title;
    switch (column.Kind) {
    case TKind::Reflector:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Reflector"));
        break;
    case TKind::Wheel:
        // The table is indexed by the wheel's place, not by its index in the machine, so
        // PlaceNames must keep the order of the place values.
        title = Text(PlaceNames[Scene.Wheels[std::size_t(column.Wheel)].Place]);
        break;
    case TKind::Entry:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Entry"));
        break;
    case TKind::Plugboard:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Plugboard"));
        break;
    case TKind::Keys:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Keyboard"));
        break;
    }
    // A heading may run on into the gap at its right, less 2 pixels to keep it off the next: 76 +
    // 18 - 2 = 92 for a wheel.
    const int width = column.Width + Gap - 2;
    painter.setFont(FaceOf(11, true));
    painter.setPen(Heading);
    painter.drawText(QRect(column.Left, HeadTop, width, LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font()).elidedText(title, Qt::ElideRight, width));
}

void TPathGround::PaintBody(QPainter& painter, const TColumn& column) const {
    const QRect body(column.Left, RowTop - BodyPad, column.Width, Rows * Pitch + 2 * BodyPad);
    painter.setPen(QPen(QColor(0, 0, 0, 170), 1));
    painter.setBrush(BodyShade(body, column.Kind));
    // The half pixel puts the middle of the one-pixel outline on pixel centres, which keeps it
    // sharp under antialiasing at 1x.
    painter.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// The contacts: brass pins on both faces, the reflector's on its right only.
void TPathGround::PaintPins(QPainter& painter, const TColumn& column) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Brass);
    for (int row = 0; row < Rows; ++row) {
        const double y = RowMiddle(row);
        if (column.Kind != TKind::Reflector)
            painter.drawEllipse(QPointF(column.Left + 1, y), 1.75, 1.75);
        painter.drawEllipse(QPointF(column.Right() - 1, y), 1.75, 1.75);
    }
}

// The fixed contacts are named by the letters of the entry frame.
void TPathGround::PaintLetters(QPainter& painter, const TColumn& column) const {
    const QRect strip = StripOf(column);
    painter.setFont(FaceOf(10));
    painter.setPen(column.Kind == TKind::Entry ? Ink : Detail);
    for (int row = 0; row < Rows; ++row)
        painter.drawText(CellOf(strip, row), Qt::AlignCenter, QString(QChar(u'A' + row)));
}

void TPathGround::PaintKeys(QPainter& painter, const TColumn& column) const {
    painter.setFont(FaceOf(11));
    painter.setPen(Detail);
    painter.drawText(QRect(column.Left, HeadTop + LineHeight, column.Width + Gap - 2, LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     Text(QT_TRANSLATE_NOOP("TPathView", "Lamps")));
    painter.setFont(FaceOf(9, true));
    const int x = column.Left + KeyMiddle;
    for (int row = 0; row < Rows; ++row) {
        // 13 pixels in rows of 15 leave 2 between neighbouring caps. TPathPainter::PaintCap uses
        // the same rectangle to cover this cap when its key or lamp is in use, so the two must
        // change together.
        const QRectF cap(x - 6.5, RowMiddle(row) - 6.5, 13, 13);
        painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        painter.setBrush(QColor(0x18, 0x18, 0x18));
        painter.drawEllipse(cap);
        painter.setPen(QColor(0xE8, 0xE8, 0xE8));
        painter.drawText(cap, Qt::AlignCenter, QString(QChar(u'A' + row)));
    }
}
