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

void DrawLine(QPainter& painter, const QRect& box, const QString& text) {
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, box.width()));
}

QRect LineBox(const TColumn& column, int top) {
    return {column.Left, top, column.Width + Gap - 2, LineHeight};
}

} // namespace

TPathPainter::TPathPainter(const TPathScene& scene, const TLabelStrips& strips)
    : Scene(scene), Strips(strips), Columns(PathLayout::Columns(scene.WheelCount())) {}

void TPathPainter::Paint(QPainter& painter) const {
    TWireList in, back, loop;
    for (const TColumn& column : Columns) {
        PaintDetail(painter, column);
        PaintFooter(painter, column);
        if (column.Kind == TKind::Wheel)
            PaintRing(painter, column);
        AddWires(in, back, loop, column);
    }
    in.Draw(painter, WayIn);
    back.Draw(painter, WayBack);
    loop.Draw(painter, Loop);
    for (const TColumn& column : Columns) {
        if (column.Kind == TKind::Keys)
            PaintKeys(painter, column);
        else
            PaintLit(painter, column);
    }
}

TPathPainter::TEnds TPathPainter::EndsOf(const TColumn& column) const {
    const TPressPath& path = Scene.Path;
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
        detail = QString::fromLatin1(Scene.Reflector.data(), qsizetype(Scene.Reflector.size()));
    if (detail.isEmpty())
        return;
    painter.setFont(FaceOf(11));
    painter.setPen(Detail);
    DrawLine(painter, LineBox(column, HeadTop + LineHeight), detail);
}

// The wheel's name as its sign shows it, and the label in its window.
QString TPathPainter::WheelDetail(const TColumn& column) const {
    const std::string_view name = Scene.Wheels[std::size_t(column.Wheel)].Name;
    const QString sign = name == "Beta" ? QStringLiteral("β")
                         : name == "Gamma"
                             ? QStringLiteral("γ")
                             : QString::fromLatin1(name.data(), qsizetype(name.size()));
    return sign + QStringLiteral(" · ") + LabelText(column, 0);
}

void TPathPainter::PaintFooter(QPainter& painter, const TColumn& column) const {
    if (column.Kind != TKind::Wheel)
        return;
    const TPathWheel& wheel = Scene.Wheels[std::size_t(column.Wheel)];
    painter.setFont(FaceOf(10));
    painter.setPen(Detail);
    DrawLine(painter, LineBox(column, FootTop), TurnoverText(column));
    if (!wheel.Stepped)
        return;
    const bool twice = Scene.Path.DoubleStep && wheel.Place == PlaceMiddle;
    painter.setFont(FaceOf(10, true));
    painter.setPen(StepMark);
    DrawLine(painter, LineBox(column, FootTop + LineHeight),
             twice ? QStringLiteral("▲▲ ") + Text(QT_TRANSLATE_NOOP("TPathView", "Double step"))
                   : QStringLiteral("▲ ") + Text(QT_TRANSLATE_NOOP("TPathView", "Stepped")));
}

QString TPathPainter::TurnoverText(const TColumn& column) const {
    const TPathWheel& wheel = Scene.Wheels[std::size_t(column.Wheel)];
    if (wheel.Fixed)
        return Text(QT_TRANSLATE_NOOP("TPathView", "Never steps"));
    QStringList labels;
    for (int row = 0; row < Rows; ++row) {
        if ((wheel.Turnover >> row & 1U) != 0)
            labels << LabelText(column, row);
    }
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
        const QPointF tip(cell.left() - 1, cell.center().y() + 0.5);
        painter.drawPolygon(QPolygonF{tip + QPointF(-4, -3.5), tip, tip + QPointF(-4, 3.5)});
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

// The labels where the current meets the column on its right, filled in the
// colour of the way that meets it there.
void TPathPainter::PaintLit(QPainter& painter, const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const QRect strip = StripOf(column);
    const TLabelStrip& labels = StripFor(column);
    for (const int row : {ends.InRight, ends.BackRight}) {
        const QRect cell = CellOf(strip, row);
        painter.fillRect(cell, row == ends.InRight ? WayIn : WayBack);
        if (ends.InRight == ends.BackRight)
            painter.fillRect(cell.adjusted(0, Pitch / 2, 0, 0), WayBack);
        CopyCell(painter, labels.Lit, LabelAt(column, row), cell);
    }
}

void TPathPainter::PaintKeys(QPainter& painter, const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const int x = column.Left + KeyMiddle;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FaceOf(9, true));
    for (const int row : {ends.InLeft, ends.BackLeft}) {
        const bool key = row == ends.InLeft;
        const QRectF cap(x - 6.5, RowMiddle(row) - 6.5, 13, 13);
        painter.setPen(QPen(key ? WayIn : QColor(0x55, 0x55, 0x55), key ? 2 : 1));
        painter.setBrush(key ? QColor(0x18, 0x18, 0x18) : LampLight);
        painter.drawEllipse(cap);
        painter.setPen(key ? QColor(0xE8, 0xE8, 0xE8) : Ink);
        painter.drawText(cap, Qt::AlignCenter, QString(QChar(u'A' + row)));
    }
    painter.setFont(FaceOf(10, true));
    const QRect note(x + 10, 0, column.Right() - x - 10, Pitch);
    painter.setPen(WayIn);
    painter.drawText(note.translated(0, RowTop + ends.InLeft * Pitch),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(QT_TRANSLATE_NOOP("TPathView", "key")));
    painter.setPen(LampLight);
    painter.drawText(note.translated(0, RowTop + ends.BackLeft * Pitch),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     Text(QT_TRANSLATE_NOOP("TPathView", "lamp")));
}

void TPathPainter::AddWires(TWireList& in, TWireList& back, TWireList& loop,
                            const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const double left = column.Left;
    const double right = column.Right();
    if (column.Kind == TKind::Reflector) {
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
        in.LineTo(left + KeyMiddle - 7, InLane(ends.InLeft));
        back.LineTo(left + KeyMiddle - 7, BackLane(ends.BackLeft));
        return;
    }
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
    return column.Kind == TKind::Wheel && Scene.Numbered ? Strips.Numbers : Strips.Letters;
}

int TPathPainter::LabelAt(const TColumn& column, int row) const {
    return column.Kind == TKind::Wheel ? Scene.Label(column.Wheel, row) : row;
}

QString TPathPainter::LabelText(const TColumn& column, int row) const {
    const int label = LabelAt(column, row);
    if (column.Kind == TKind::Wheel && Scene.Numbered)
        return QStringLiteral("%1").arg(label + 1, 2, 10, QLatin1Char('0'));
    return QString(QChar(u'A' + label));
}
