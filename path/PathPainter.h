#pragma once
// Draws one press over the path drawing's ground (TPathGround): the ring
// labels of each wheel as it stands after the press's step, the wheel's
// name and window, its turnover contacts and whether it stepped, and the
// wires that carry the current, the way in and the way back each in a
// colour of its own, the reflector's loop between, the pressed key and the
// lit lamp.

#include "LabelStrips.h"
#include "PathLayout.h"
#include "PathScene.h"
#include "PathSprites.h"
#include "WireList.h"

#include <QString>

#include <vector>

class QPainter;

class TPathPainter {
  public:
    // The strips must be drawn for the painter's device pixel ratio; the
    // sprites and the wires' pictures keep what the presses before drew.
    TPathPainter(const TPathScene& scene, const TLabelStrips& strips, TPathSprites& sprites,
                 TWirePictures& wires);

    void Paint(QPainter& painter) const;

  private:
    // The rows where the current meets a column: on its right side and its
    // left side, on the way in and the way back; -1 where it does not.
    struct TEnds {
        int InRight = -1, BackRight = -1, InLeft = -1, BackLeft = -1;
    };

    TEnds EndsOf(const PathLayout::TColumn& column) const;
    void PaintDetail(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintFooter(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintRing(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintLit(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintKeys(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintCap(QPainter& painter, const PathLayout::TColumn& column, int row, bool key) const;
    void PaintNote(QPainter& painter, const PathLayout::TColumn& column, int row,
                   const QString& note, const QColor& colour) const;
    void PaintLine(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                   const QColor& colour) const;
    // The column's wires, and the gap's to the column on its left.
    void AddWires(TWireList& in, TWireList& back, TWireList& loop,
                  const PathLayout::TColumn& column) const;
    // Copies the cell of that label from a strip into the drawing.
    void CopyCell(QPainter& painter, const QPixmap& strip, int label, const QRect& cell) const;
    const TLabelStrip& StripFor(const PathLayout::TColumn& column) const;
    int LabelAt(const PathLayout::TColumn& column, int row) const;
    QString LabelText(const PathLayout::TColumn& column, int row) const;
    QString WheelDetail(const PathLayout::TColumn& column) const;
    QString TurnoverText(const PathLayout::TColumn& column) const;

    const TPathScene& Scene;
    const TLabelStrips& Strips;
    TPathSprites& Sprites;
    TWirePictures& Wires;
    std::vector<PathLayout::TColumn> Columns;
};
