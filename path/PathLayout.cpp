/*
 * Works out the columns and the boxes within them from the constants in the header, so that ground
 * and painter agree on every place without sharing any state.
 */
#include "PathLayout.h"

namespace PathLayout {

namespace {

constexpr int WidthOf(TKind kind) {
    switch (kind) {
    case TKind::Reflector:
        return 58;
    case TKind::Wheel:
        return 76;
    case TKind::Entry:
        return 30;
    case TKind::Plugboard:
        return 70;
    case TKind::Keys:
        return 86;
    }
    return 0;
}

} // namespace

// Three wheels give left edges 10, 86, 180, 274, 368, 416 and 504. Wheel 0 comes last of the
// wheels, next to the entry contacts.
std::vector<TColumn> Columns(int wheelCount) {
    std::vector<TColumn> columns;
    int left = Margin;
    const auto add = [&](TKind kind, int wheel = 0) {
        columns.push_back({kind, wheel, left, WidthOf(kind)});
        left += WidthOf(kind) + Gap;
    };
    add(TKind::Reflector);
    for (int wheel = wheelCount - 1; wheel >= 0; --wheel)
        add(TKind::Wheel, wheel);
    add(TKind::Entry);
    add(TKind::Plugboard);
    add(TKind::Keys);
    return columns;
}

QSize SizeFor(int wheelCount) {
    const TColumn last = Columns(wheelCount).back();
    return {last.Right() + Margin, Height};
}

QRect StripOf(const TColumn& column) {
    const int width = column.Kind == TKind::Entry ? column.Width - 2 * BodyPad : StripWidth;
    return {column.Right() - BodyPad - width, RowTop, width, Rows * Pitch};
}

// Only the strip's left edge and width count; the height comes from the row.
QRect CellOf(const QRect& strip, int row) {
    return {strip.left(), RowTop + row * Pitch, strip.width(), Pitch};
}

// Sized in pixels, so the text fits its rows whatever the screen's DPI.
QFont FaceOf(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace PathLayout
