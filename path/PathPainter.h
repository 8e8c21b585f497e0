#pragma once
// Draws one press's path as the machine's circuit seen from above: the
// reflector at the left, then the wheels as they stand in the machine (the
// M4's Greek wheel, slow, middle, fast), the entry contacts, the plugboard
// and the keys with their lamps at the right. Each column shows its 26
// contacts in rows, 'A' at the top; only the wires that carry the current
// are drawn, the way in and the way back each in a colour of its own.
//
// Everything is laid out in whole logical pixels, so that lines and text
// fall on device pixels at 1x and at 2x alike.

#include "PathScene.h"

#include <QSize>
#include <QString>

#include <vector>

class QPainter;
class QRect;

class TPathPainter {
  public:
    // The column kinds, left to right.
    enum class TKind { Reflector, Wheel, Entry, Plugboard, Keys };
    struct TColumn {
        TKind Kind;
        int Wheel = 0; // for a wheel: its index in the scene
        int Left = 0;
        int Width = 0;
        int Right() const { return Left + Width; }
    };

    explicit TPathPainter(const TPathScene& scene);

    // The size the columns of that many wheels take.
    static QSize SizeFor(int wheelCount);
    void Paint(QPainter& painter) const;

  private:
    // The rows where the current meets a column: on its right side and its
    // left side, on the way in and the way back; -1 where it does not.
    struct TEnds {
        int InRight = -1, BackRight = -1, InLeft = -1, BackLeft = -1;
    };

    TEnds EndsOf(const TColumn& column) const;
    void PaintColumn(QPainter& painter, const TColumn& column) const;
    void PaintHeading(QPainter& painter, const TColumn& column) const;
    void PaintFooter(QPainter& painter, const TColumn& column) const;
    void PaintBody(QPainter& painter, const TColumn& column) const;
    void PaintPins(QPainter& painter, const TColumn& column) const;
    void PaintLabels(QPainter& painter, const TColumn& column) const;
    void PaintKeys(QPainter& painter, const TColumn& column) const;
    void PaintWires(QPainter& painter, const TColumn& column, const TColumn* before) const;
    QString LabelText(const TColumn& column, int row) const;
    QString WheelDetail(const TColumn& column) const;
    QString TurnoverText(const TColumn& column) const;

    const TPathScene& Scene;
    std::vector<TColumn> Columns;
};
