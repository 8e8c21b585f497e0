/*
 * Draws what one press adds to the ground. Paint goes through the columns twice: the first pass
 * writes the texts and rings and gathers the wires into three lists, which are then drawn over
 * them, and the second lays the lit labels and the two key caps on top of the wires. EndsOf turns
 * the letters of the press into contact rows, and both the wires and the lit labels are placed
 * from it, so they meet at the same contacts. Texts, caps and notes go through the sprites, ring
 * labels are copied from the strips.
 */
#include "PathPainter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <cstddef>
#include <string_view>

using namespace PathLayout;

namespace {

const QColor StepMark(0xF2, 0xB1, 0x34);

QString Text(const char* english) {
    return QCoreApplication::translate("TPathView", english);
}

QRect LineBox(const TColumn& column, int top) {
    return {column.Left, top, column.Width + Gap - 2, LineHeight};
}

} // namespace

// Scene, strips, sprites and wire pictures are held by reference and must outlive the painter; the
// columns are fixed here for the scene's present number of wheels.
TPathPainter::TPathPainter(const TPathScene& scene, const TLabelStrips& strips,
                           TPathSprites& sprites, TWirePictures& wires)
    : Scene(scene), Strips(strips), Sprites(sprites), Wires(wires),
      Columns(PathLayout::Columns(scene.WheelCount())) {}

void TPathPainter::Paint(QPainter& painter) const {
    TWireList in, back, loop;
    for (const TColumn& column : Columns) {
        PaintDetail(painter, column);
        PaintFooter(painter, column);
        if (column.Kind == TKind::Wheel)
            PaintRing(painter, column);
        AddWires(in, back, loop, column);
    }
    // Drawn only when every column has its ring, as a wire drawn earlier would disappear under the
    // label strip it crosses. Of the three, a later list covers an earlier one where they cross.
    in.Draw(painter, WayIn, Wires);
    back.Draw(painter, WayBack, Wires);
    loop.Draw(painter, Loop, Wires);
    for (const TColumn& column : Columns) {
        if (column.Kind == TKind::Keys)
            PaintKeys(painter, column);
        else
            PaintLit(painter, column);
    }
}

// Neighbours share their rows: what a column has on its left is what the next one to the left has
// on its right. With three wheels, wheel 0 takes PlugIn in and passes Forward[0] on, which wheel 1
// takes in; on the way back wheel 2 gets Reflected and gives Backward[2] to wheel 1. The values
// are in the order of TEnds: in and back on the right, then in and back on the left.
TPathPainter::TEnds TPathPainter::EndsOf(const TColumn& column) const {
    const TPressPath& path = Scene.Path;
    // Counts on capital letters: 'A' is row 0 and 'Z' row 25.
    const auto row = [](char letter) { return letter - 'A'; };
    const auto forward = [&](int wheel) { return row(path.Forward[std::size_t(wheel)]); };
    const auto backward = [&](int wheel) { return row(path.Backward[std::size_t(wheel)]); };
    const int last = Scene.WheelCount() - 1;
    switch (column.Kind) {
    case TKind::Keys:
        return {-1, -1, row(path.Key), row(path.Lamp)};
    case TKind::Plugboard:
        return {row(path.Key), row(path.Lamp), row(path.PlugIn), backward(0)};
    case TKind::Entry:
        // The entry contacts lead straight through, so both sides have the same rows.
        return {row(path.PlugIn), backward(0), row(path.PlugIn), backward(0)};
    case TKind::Reflector:
        return {forward(last), row(path.Reflected), -1, -1};
    case TKind::Wheel:
        break;
    }
    const int wheel = column.Wheel;
    return {wheel == 0 ? row(path.PlugIn) : forward(wheel - 1), backward(wheel), forward(wheel),
            wheel == last ? row(path.Reflected) : backward(wheel + 1)};
}

void TPathPainter::PaintDetail(QPainter& painter, const TColumn& column) const {
    QString detail;
    if (column.Kind == TKind::Wheel)
        detail = WheelDetail(column);
    else if (column.Kind == TKind::Reflector)
        detail = QString::fromStdString(Scene.Reflector);
    if (!detail.isEmpty())
        PaintLine(painter, LineBox(column, HeadTop + LineHeight), detail, FaceOf(11), Detail);
}

// The wheel's name as its sign shows it, and the label in its window.
QString TPathPainter::WheelDetail(const TColumn& column) const {
    const std::string_view name = Scene.Wheels[std::size_t(column.Wheel)].Name;
    const QString sign = name == "Beta" ? QStringLiteral("β")
                         : name == "Gamma"
                             ? QStringLiteral("γ")
                             : QString::fromLatin1(name.data(), qsizetype(name.size()));
    // Row 0 is the row of the window.
    return sign + QStringLiteral(" · ") + LabelText(column, 0);
}

void TPathPainter::PaintFooter(QPainter& painter, const TColumn& column) const {
    if (column.Kind != TKind::Wheel)
        return;
    const TPathWheel& wheel = Scene.Wheels[std::size_t(column.Wheel)];
    PaintLine(painter, LineBox(column, FootTop), TurnoverText(column), FaceOf(10), Detail);
    if (!wheel.Stepped)
        return;
    // On a double step the other wheels that moved still get the plain mark; only the middle one
    // gets the double one.
    const bool twice = Scene.Path.DoubleStep && wheel.Place == PlaceMiddle;
    PaintLine(painter, LineBox(column, FootTop + LineHeight),
              twice ? QStringLiteral("▲▲ ") + Text(QT_TRANSLATE_NOOP("TPathView", "Double step"))
                    : QStringLiteral("▲ ") + Text(QT_TRANSLATE_NOOP("TPathView", "Stepped")),
              FaceOf(10, true), StepMark);
}

// One line of text, cut short with an ellipsis where it is wider than its box.
void TPathPainter::PaintLine(QPainter& painter, const QRect& box, const QString& text,
                             const QFont& font, const QColor& colour) const {
    // The font and colour are not handed to the sprites. Box and text are enough to tell the lines
    // apart because the three kinds of line, the detail and the two of the footer, have different
    // tops and each keeps one font and colour. A new line in an old box with another look would
    // break that.
    Sprites.Draw(painter, box, text, [&](QPainter& sprite) {
        sprite.setFont(font);
        sprite.setPen(colour);
        sprite.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
    });
}

QString TPathPainter::TurnoverText(const TColumn& column) const {
    const TPathWheel& wheel = Scene.Wheels[std::size_t(column.Wheel)];
    if (wheel.Fixed)
        return Text(QT_TRANSLATE_NOOP("TPathView", "Never steps"));
    QStringList labels;
    for (int row = 0; row < Rows; ++row) {
        // Bit `row` stands for the contact now at that row, not for a label; LabelText finds the
        // label there.
        if ((wheel.Turnover >> row & 1U) != 0)
            labels << LabelText(column, row);
    }
    // The rows start at the window, so without sorting the same wheel would list its labels in
    // another order as it turns. Numbers sort rightly as text because they are padded: 09 comes
    // before 13.
    labels.sort();
    const QString list = labels.join(QLatin1Char(' '));
    return Scene.OwnNotches ? Text(QT_TRANSLATE_NOOP("TPathView", "Notch %1")).arg(list)
                            : Text(QT_TRANSLATE_NOOP("TPathView", "Turnover %1")).arg(list);
}

// The ring's labels from the one in the window down, its turnover labels in
// red with the notch's wedge at the ring's edge.
void TPathPainter::PaintRing(QPainter& painter, const TColumn& column) const {
    const QRect strip = StripOf(column);
    const TLabelStrip& labels = StripFor(column);
    const qreal ratio = Strips.Ratio;
    const int window = Scene.Wheels[std::size_t(column.Wheel)].Window;
    // The target is in logical pixels, the source in the pixmap's own, hence the ratio. Window 25
    // at ratio 2 copies from 750 to 1530 of the strip's 1560 pixels.
    painter.drawPixmap(QRectF(strip), labels.Plain,
                       QRectF(0, window * Pitch * ratio, StripWidth * ratio, Rows * Pitch * ratio));
    const std::uint32_t turnovers = Scene.Wheels[std::size_t(column.Wheel)].Turnover;
    for (int row = 0; row < Rows; ++row) {
        if ((turnovers >> row & 1U) == 0)
            continue;
        const QRect cell = CellOf(strip, row);
        CopyCell(painter, labels.Turnover, LabelAt(column, row), cell);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(TurnoverRed);
        // The wedge points right at the label. In a cell 15 high, center() is 7 below the top, and
        // the half pixel makes it the true middle.
        const QPointF tip(cell.left() - 1, cell.center().y() + 0.5);
        painter.drawPolygon(QPolygonF{tip + QPointF(-4, -3.5), tip, tip + QPointF(-4, 3.5)});
        // Switched off again so that the cells and rings copied next are drawn as before.
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

// The labels where the current meets the column on its right, filled in the
// colour of the way that meets it there.
void TPathPainter::PaintLit(QPainter& painter, const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const QRect strip = StripOf(column);
    const TLabelStrip& labels = StripFor(column);
    // Every column but the keys comes here, and each of those has both right-hand rows, so no -1
    // reaches CellOf.
    for (const int row : {ends.InRight, ends.BackRight}) {
        const QRect cell = CellOf(strip, row);
        painter.fillRect(cell, row == ends.InRight ? WayIn : WayBack);
        // When both ways meet at one contact, the cell is split like the lanes: the upper 7 pixels
        // for the way in, the lower 8 for the way back. Both passes then paint the same cell
        // alike.
        if (ends.InRight == ends.BackRight)
            painter.fillRect(cell.adjusted(0, Pitch / 2, 0, 0), WayBack);
        // The lit labels have a transparent ground, so the fill must come first and shows around
        // them.
        CopyCell(painter, labels.Lit, LabelAt(column, row), cell);
    }
}

void TPathPainter::PaintKeys(QPainter& painter, const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    PaintCap(painter, column, ends.InLeft, true);
    PaintCap(painter, column, ends.BackLeft, false);
    PaintNote(painter, column, ends.InLeft, Text(QT_TRANSLATE_NOOP("TPathView", "key")), WayIn);
    PaintNote(painter, column, ends.BackLeft, Text(QT_TRANSLATE_NOOP("TPathView", "lamp")),
              LampLight);
}

// The pressed key's cap ringed in the way in's colour, or the lit lamp's.
void TPathPainter::PaintCap(QPainter& painter, const TColumn& column, int row, bool key) const {
    const int x = column.Left + KeyMiddle;
    // Holds the cap with its ring: a radius of 6.5 and half of the 2-pixel pen make 7.5, within
    // the 8 on each side.
    const QRect box(x - 8, RowMiddle(row) - 8, 16, 16);
    // The letter needs no part in the name, since the box already differs from row to row.
    Sprites.Draw(painter, box, key ? QStringLiteral("key") : QStringLiteral("lamp"),
                 [&](QPainter& sprite) {
                     const QRectF cap(x - 6.5, RowMiddle(row) - 6.5, 13, 13);
                     sprite.setRenderHint(QPainter::Antialiasing);
                     sprite.setFont(FaceOf(9, true));
                     sprite.setPen(QPen(key ? WayIn : QColor(0x55, 0x55, 0x55), key ? 2 : 1));
                     sprite.setBrush(key ? QColor(0x18, 0x18, 0x18) : LampLight);
                     sprite.drawEllipse(cap);
                     sprite.setPen(key ? QColor(0xE8, 0xE8, 0xE8) : Ink);
                     sprite.drawText(cap, Qt::AlignCenter, QString(QChar(u'A' + row)));
                 });
}

void TPathPainter::PaintNote(QPainter& painter, const TColumn& column, int row, const QString& note,
                             const QColor& colour) const {
    // Starts 2 pixels right of the cap's box and ends at the column's edge, 52 pixels in all.
    const int x = column.Left + KeyMiddle + 10;
    const QRect box(x, RowTop + row * Pitch, column.Right() - x, Pitch);
    Sprites.Draw(painter, box, note, [&](QPainter& sprite) {
        sprite.setFont(FaceOf(10, true));
        sprite.setPen(colour);
        sprite.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, note);
    });
}

// Each column adds the gap on its left, so every gap is drawn once and the reflector, the
// leftmost, has none to add. Within a gap the wires run level, as both neighbours have the same
// rows there.
void TPathPainter::AddWires(TWireList& in, TWireList& back, TWireList& loop,
                            const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const double left = column.Left;
    const double right = column.Right();
    if (column.Kind == TKind::Reflector) {
        // The loop comes in on the way in's lane, runs down or up at 16 pixels from the left edge,
        // and leaves on the way back's lane, joining the two wires of the gap beside it.
        const double turn = left + 16;
        loop.MoveTo(right, InLane(ends.InRight));
        loop.LineTo(turn, InLane(ends.InRight));
        loop.LineTo(turn, BackLane(ends.BackRight));
        loop.LineTo(right, BackLane(ends.BackRight));
        return;
    }
    // The gap to the column on the left, then across this one.
    const double before = left - Gap;
    in.MoveTo(before, InLane(ends.InLeft));
    in.LineTo(left, InLane(ends.InLeft));
    back.MoveTo(before, BackLane(ends.BackLeft));
    back.LineTo(left, BackLane(ends.BackLeft));
    if (column.Kind == TKind::Keys) {
        // Ends at the cap's edge: the cap reaches 6.5 pixels left of its middle.
        in.LineTo(left + KeyMiddle - 7, InLane(ends.InLeft));
        back.LineTo(left + KeyMiddle - 7, BackLane(ends.BackLeft));
        return;
    }
    // The wire stays level under the labels and slants only from there to the left edge. With
    // three wheels, a current entering wheel 0 at row 4 and leaving at row 10 goes from (350, 111)
    // to (324, 111) and on to (274, 201).
    const double inner = StripOf(column).left();
    in.MoveTo(right, InLane(ends.InRight));
    in.LineTo(inner, InLane(ends.InRight));
    in.LineTo(left, InLane(ends.InLeft));
    back.MoveTo(left, BackLane(ends.BackLeft));
    back.LineTo(inner, BackLane(ends.BackRight));
    back.LineTo(right, BackLane(ends.BackRight));
}

void TPathPainter::CopyCell(QPainter& painter, const QPixmap& strip, int label,
                            const QRect& cell) const {
    const qreal ratio = Strips.Ratio;
    painter.drawPixmap(QRectF(cell), strip,
                       QRectF(0, label * Pitch * ratio, StripWidth * ratio, Pitch * ratio));
}

const TLabelStrip& TPathPainter::StripFor(const TColumn& column) const {
    // Numbers appear on wheels only; the fixed contacts keep their letters even when the rings are
    // numbered.
    return column.Kind == TKind::Wheel && Scene.Numbered ? Strips.Numbers : Strips.Letters;
}

// For a wheel the scene works out which label has turned to this row; a fixed column's row is its
// label.
int TPathPainter::LabelAt(const TColumn& column, int row) const {
    return column.Kind == TKind::Wheel ? Scene.Label(column.Wheel, row) : row;
}

QString TPathPainter::LabelText(const TColumn& column, int row) const {
    const int label = LabelAt(column, row);
    // Written as the strips write it, so that texts and ring agree: label 0 is 01 or A.
    if (column.Kind == TKind::Wheel && Scene.Numbered)
        return QStringLiteral("%1").arg(label + 1, 2, 10, QLatin1Char('0'));
    return QString(QChar(u'A' + label));
}
