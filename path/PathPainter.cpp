#include "PathPainter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cstddef>
#include <string_view>

namespace {

constexpr int Rows = 26;
constexpr int Margin = 10;
constexpr int Gap = 18;
constexpr int HeadTop = 6;
constexpr int LineHeight = 14;
constexpr int RowTop = 46;
constexpr int Pitch = 15;
constexpr int BodyPad = 4;
constexpr int FootTop = RowTop + Rows * Pitch + 8;
constexpr int Height = FootTop + 2 * LineHeight + 6;
constexpr int StripWidth = 22;
// The two lanes of a contact: the way in runs above its middle, the way back
// below, so that both show where they share a contact or a gap.
constexpr int Lane = 2;

constexpr int WidthOf(TPathPainter::TKind kind) {
    switch (kind) {
    case TPathPainter::TKind::Reflector:
        return 58;
    case TPathPainter::TKind::Wheel:
        return 76;
    case TPathPainter::TKind::Entry:
        return 30;
    case TPathPainter::TKind::Plugboard:
        return 70;
    case TPathPainter::TKind::Keys:
        return 74;
    }
    return 0;
}

const QColor WayIn(0xE8, 0x4A, 0x27);
const QColor WayBack(0x2F, 0x8C, 0xE6);
const QColor Loop(0xF2, 0xB1, 0x34);
const QColor Heading(0xF6, 0xF1, 0xE4);
const QColor Detail(0xDA, 0xD5, 0xC7);
const QColor Cream(0xEF, 0xE7, 0xCF);
const QColor Ink(0x1C, 0x1A, 0x17);
const QColor TurnoverRed(0xB0, 0x12, 0x12);
const QColor Brass(0xB8, 0x95, 0x45);
const QColor StepMark(0xF2, 0xB1, 0x34);

const char* const Context = "TPathView";

QString Text(const char* english) {
    return QCoreApplication::translate(Context, english);
}

int RowMiddle(int row) {
    return RowTop + row * Pitch + Pitch / 2;
}

int InLane(int row) {
    return RowMiddle(row) - Lane;
}

int BackLane(int row) {
    return RowMiddle(row) + Lane;
}

QFont FaceOf(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A wire: a dark edge under the colour, so it reads on any body.
void Stroke(QPainter& painter, const QPainterPath& wire, const QColor& colour) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 150), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(wire);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(wire);
}

void StrokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
    QPainterPath wire(from);
    wire.lineTo(to);
    Stroke(painter, wire, colour);
}

// The label strip: the contacts' labels on the right of the body, where the
// current crosses from the column on the right.
QRect StripOf(const TPathPainter::TColumn& column) {
    const int width =
        column.Kind == TPathPainter::TKind::Entry ? column.Width - 2 * BodyPad : StripWidth;
    return {column.Right() - BodyPad - width, RowTop, width, Rows * Pitch};
}

QRect CellOf(const QRect& strip, int row) {
    return {strip.left(), RowTop + row * Pitch, strip.width(), Pitch};
}

QString Elided(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace

TPathPainter::TPathPainter(const TPathScene& scene) : Scene(scene) {
    int left = Margin;
    const auto add = [&](TKind kind, int wheel = 0) {
        Columns.push_back({kind, wheel, left, WidthOf(kind)});
        left += WidthOf(kind) + Gap;
    };
    add(TKind::Reflector);
    for (int wheel = scene.WheelCount() - 1; wheel >= 0; --wheel)
        add(TKind::Wheel, wheel);
    add(TKind::Entry);
    add(TKind::Plugboard);
    add(TKind::Keys);
}

QSize TPathPainter::SizeFor(int wheelCount) {
    const int width = 2 * Margin + WidthOf(TKind::Reflector) + WidthOf(TKind::Entry) +
                      WidthOf(TKind::Plugboard) + WidthOf(TKind::Keys) +
                      wheelCount * WidthOf(TKind::Wheel) + (wheelCount + 3) * Gap;
    return {width, Height};
}

void TPathPainter::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const TColumn* before = nullptr;
    for (const TColumn& column : Columns) {
        PaintColumn(painter, column);
        PaintWires(painter, column, before);
        before = &column;
    }
    for (const TColumn& column : Columns) {
        if (column.Kind != TKind::Keys)
            PaintLabels(painter, column);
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

void TPathPainter::PaintColumn(QPainter& painter, const TColumn& column) const {
    PaintHeading(painter, column);
    PaintFooter(painter, column);
    if (column.Kind == TKind::Keys)
        PaintKeys(painter, column);
    else
        PaintBody(painter, column);
}

void TPathPainter::PaintHeading(QPainter& painter, const TColumn& column) const {
    QString title;
    QString detail;
    switch (column.Kind) {
    case TKind::Reflector:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Reflector"));
        detail = QString::fromUtf8(Scene.Reflector.data(), qsizetype(Scene.Reflector.size()));
        break;
    case TKind::Wheel: {
        static const char* const Places[] = {
            QT_TRANSLATE_NOOP("TPathView", "Slow"), QT_TRANSLATE_NOOP("TPathView", "Middle"),
            QT_TRANSLATE_NOOP("TPathView", "Fast"), QT_TRANSLATE_NOOP("TPathView", "Fourth")};
        title = Text(Places[Scene.Wheels[std::size_t(column.Wheel)].Place]);
        detail = WheelDetail(column);
        break;
    }
    case TKind::Entry:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Entry"));
        break;
    case TKind::Plugboard:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Plugboard"));
        break;
    case TKind::Keys:
        title = Text(QT_TRANSLATE_NOOP("TPathView", "Keyboard"));
        detail = Text(QT_TRANSLATE_NOOP("TPathView", "Lamps"));
        break;
    }
    const int width = column.Width + Gap - 2;
    const QRect titleBox(column.Left, HeadTop, width, LineHeight);
    painter.setFont(FaceOf(11, true));
    painter.setPen(Heading);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     Elided(title, painter.font(), width));
    painter.setFont(FaceOf(11));
    painter.setPen(Detail);
    painter.drawText(titleBox.translated(0, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     Elided(detail, painter.font(), width));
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
    const int width = column.Width + Gap - 2;
    const QRect first(column.Left, FootTop, width, LineHeight);
    painter.setFont(FaceOf(10));
    painter.setPen(Detail);
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                     Elided(TurnoverText(column), painter.font(), width));
    if (!wheel.Stepped)
        return;
    const bool twice = Scene.Path.DoubleStep && wheel.Place == PlaceMiddle;
    const QString mark =
        twice ? QStringLiteral("▲▲ ") + Text(QT_TRANSLATE_NOOP("TPathView", "Double step"))
              : QStringLiteral("▲ ") + Text(QT_TRANSLATE_NOOP("TPathView", "Stepped"));
    painter.setFont(FaceOf(10, true));
    painter.setPen(StepMark);
    painter.drawText(first.translated(0, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     Elided(mark, painter.font(), width));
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

void TPathPainter::PaintBody(QPainter& painter, const TColumn& column) const {
    const QRect body(column.Left, RowTop - BodyPad, column.Width, Rows * Pitch + 2 * BodyPad);
    QLinearGradient shade(body.topLeft(), body.topRight());
    if (column.Kind == TKind::Entry) {
        shade.setColorAt(0, QColor(0x8E, 0x90, 0x93));
        shade.setColorAt(0.5, QColor(0xC4, 0xC6, 0xC8));
        shade.setColorAt(1, QColor(0x80, 0x82, 0x85));
    } else if (column.Kind == TKind::Plugboard) {
        shade.setColorAt(0, QColor(0x2E, 0x27, 0x22));
        shade.setColorAt(1, QColor(0x3A, 0x31, 0x2B));
    } else {
        // A drum: dark at its edges, lit along its middle.
        shade.setColorAt(0, QColor(0x0E, 0x0E, 0x0E));
        shade.setColorAt(0.45, QColor(0x33, 0x33, 0x33));
        shade.setColorAt(1, QColor(0x0E, 0x0E, 0x0E));
    }
    painter.setPen(QPen(QColor(0, 0, 0, 170), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    PaintPins(painter, column);
}

// The contacts: brass pins on both faces, the reflector's on its right only.
void TPathPainter::PaintPins(QPainter& painter, const TColumn& column) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Brass);
    for (int row = 0; row < Rows; ++row) {
        const double y = RowMiddle(row);
        if (column.Kind != TKind::Reflector)
            painter.drawEllipse(QPointF(column.Left + 1, y), 1.75, 1.75);
        painter.drawEllipse(QPointF(column.Right() - 1, y), 1.75, 1.75);
    }
}

void TPathPainter::PaintKeys(QPainter& painter, const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const int x = column.Left + 24;
    painter.setFont(FaceOf(9, true));
    for (int row = 0; row < Rows; ++row) {
        const QRectF cap(x - 6.5, RowMiddle(row) - 6.5, 13, 13);
        const bool key = row == ends.InLeft;
        const bool lamp = row == ends.BackLeft;
        painter.setPen(QPen(key ? WayIn : QColor(0x55, 0x55, 0x55), key ? 2 : 1));
        painter.setBrush(lamp ? QColor(0xFF, 0xE0, 0x7A) : QColor(0x18, 0x18, 0x18));
        painter.drawEllipse(cap);
        painter.setPen(lamp ? Ink : QColor(0xE8, 0xE8, 0xE8));
        painter.drawText(cap, Qt::AlignCenter, QString(QChar(u'A' + row)));
    }
    painter.setFont(FaceOf(10, true));
    painter.setPen(WayIn);
    const QRect note(x + 10, 0, column.Right() - x - 10, Pitch);
    painter.drawText(note.translated(0, RowTop + ends.InLeft * Pitch),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(QT_TRANSLATE_NOOP("TPathView", "key")));
    painter.setPen(QColor(0xFF, 0xE0, 0x7A));
    painter.drawText(note.translated(0, RowTop + ends.BackLeft * Pitch),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     Text(QT_TRANSLATE_NOOP("TPathView", "lamp")));
}

void TPathPainter::PaintWires(QPainter& painter, const TColumn& column,
                              const TColumn* before) const {
    const TEnds ends = EndsOf(column);
    if (before) {
        StrokeLine(painter, {double(before->Right()), double(InLane(ends.InLeft))},
                   {double(column.Left), double(InLane(ends.InLeft))}, WayIn);
        StrokeLine(painter, {double(before->Right()), double(BackLane(ends.BackLeft))},
                   {double(column.Left), double(BackLane(ends.BackLeft))}, WayBack);
    }
    const double left = column.Left;
    const double right = column.Right();
    switch (column.Kind) {
    case TKind::Keys:
        StrokeLine(painter, {left, double(InLane(ends.InLeft))},
                   {left + 17, double(InLane(ends.InLeft))}, WayIn);
        StrokeLine(painter, {left, double(BackLane(ends.BackLeft))},
                   {left + 17, double(BackLane(ends.BackLeft))}, WayBack);
        return;
    case TKind::Reflector: {
        const double turn = left + 16;
        QPainterPath loop({right, double(InLane(ends.InRight))});
        loop.lineTo(turn, InLane(ends.InRight));
        loop.lineTo(turn, BackLane(ends.BackRight));
        loop.lineTo(right, BackLane(ends.BackRight));
        Stroke(painter, loop, Loop);
        return;
    }
    default:
        break;
    }
    const double inner = StripOf(column).left();
    QPainterPath in({right, double(InLane(ends.InRight))});
    in.lineTo(inner, InLane(ends.InRight));
    in.lineTo(left, InLane(ends.InLeft));
    Stroke(painter, in, WayIn);
    QPainterPath back({left, double(BackLane(ends.BackLeft))});
    back.lineTo(inner, BackLane(ends.BackRight));
    back.lineTo(right, BackLane(ends.BackRight));
    Stroke(painter, back, WayBack);
}

void TPathPainter::PaintLabels(QPainter& painter, const TColumn& column) const {
    const TEnds ends = EndsOf(column);
    const QRect strip = StripOf(column);
    const bool cream = column.Kind == TKind::Wheel;
    const std::uint32_t turnovers = cream ? Scene.Wheels[std::size_t(column.Wheel)].Turnover : 0U;
    painter.setPen(Qt::NoPen);
    if (cream) {
        painter.setBrush(Cream);
        painter.drawRect(strip);
    }
    for (int row = 0; row < Rows; ++row) {
        const QRect cell = CellOf(strip, row);
        const bool in = row == ends.InRight;
        const bool back = row == ends.BackRight;
        if (in || back) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(in ? WayIn : WayBack);
            painter.drawRect(cell);
            if (in && back) {
                painter.setBrush(WayBack);
                painter.drawRect(cell.adjusted(0, Pitch / 2, 0, 0));
            }
        }
        const bool turnover = (turnovers >> row & 1U) != 0;
        painter.setFont(FaceOf(10, in || back || turnover));
        painter.setPen(in || back                             ? QColor(Qt::white)
                       : turnover                             ? TurnoverRed
                       : cream || column.Kind == TKind::Entry ? Ink
                                                              : Detail);
        painter.drawText(cell, Qt::AlignCenter, LabelText(column, row));
        if (turnover) {
            // The notch: a red wedge at the ring's edge.
            painter.setPen(Qt::NoPen);
            painter.setBrush(TurnoverRed);
            const QPointF tip(cell.left() - 1, cell.center().y() + 0.5);
            painter.drawPolygon(QPolygonF{tip + QPointF(-4, -3.5), tip, tip + QPointF(-4, 3.5)});
        }
    }
    if (cream) {
        painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(strip).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

QString TPathPainter::LabelText(const TColumn& column, int row) const {
    if (column.Kind != TKind::Wheel)
        return QString(QChar(u'A' + row));
    const int label = Scene.Label(column.Wheel, row);
    if (Scene.Numbered)
        return QStringLiteral("%1").arg(label + 1, 2, 10, QLatin1Char('0'));
    return QString(QChar(u'A' + label));
}
