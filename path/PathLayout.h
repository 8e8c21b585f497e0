#pragma once
// Where the path drawing puts things, and its colours: the columns of the
// machine's circuit left to right (the reflector, the wheels as they stand
// in the machine, the entry contacts, the plugboard, the keys with their
// lamps), each with its 26 contacts in rows, 'A' at the top. Everything
// lies on whole logical pixels, so that lines and text fall on device
// pixels at 1x and at 2x alike.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

#include <vector>

namespace PathLayout {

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
// The keys' column: the caps' middle from its left edge.
constexpr int KeyMiddle = 24;

enum class TKind { Reflector, Wheel, Entry, Plugboard, Keys };

struct TColumn {
    TKind Kind;
    int Wheel = 0; // for a wheel: its index, 0 the fast one
    int Left = 0;
    int Width = 0;
    int Right() const { return Left + Width; }
};

// The columns of a machine of that many wheels, left to right.
std::vector<TColumn> Columns(int wheelCount);
QSize SizeFor(int wheelCount);

inline int RowMiddle(int row) {
    return RowTop + row * Pitch + Pitch / 2;
}
inline int InLane(int row) {
    return RowMiddle(row) - Lane;
}
inline int BackLane(int row) {
    return RowMiddle(row) + Lane;
}
// The labels of a column's contacts, at the right of its body, where the
// current crosses from the column on the right; the whole body for the
// entry contacts.
QRect StripOf(const TColumn& column);
QRect CellOf(const QRect& strip, int row);
QFont FaceOf(int pixels, bool bold = false);

inline const QColor WayIn(0xE8, 0x4A, 0x27);
inline const QColor WayBack(0x2F, 0x8C, 0xE6);
inline const QColor Loop(0xF2, 0xB1, 0x34);
inline const QColor Heading(0xF6, 0xF1, 0xE4);
inline const QColor Detail(0xDA, 0xD5, 0xC7);
inline const QColor Cream(0xEF, 0xE7, 0xCF);
inline const QColor Ink(0x1C, 0x1A, 0x17);
inline const QColor TurnoverRed(0xB0, 0x12, 0x12);
inline const QColor Brass(0xB8, 0x95, 0x45);
inline const QColor LampLight(0xFF, 0xE0, 0x7A);

} // namespace PathLayout
