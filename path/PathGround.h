#pragma once
// What the path drawing shows before any current runs, the same from press
// to press while the number of wheels and the language stay: the steel
// ground, each column's heading, body and contacts, the fixed letters of the
// entry contacts, the plugboard and the reflector, and the keys. The view
// keeps it as a picture and draws each press over it (TPathPainter).

#include "PathLayout.h"

#include <vector>

class QPainter;
struct TPathScene;

class TPathGround {
  public:
    explicit TPathGround(const TPathScene& scene);

    void Paint(QPainter& painter) const;

  private:
    void PaintSteel(QPainter& painter) const;
    void PaintTitle(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintBody(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintPins(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintLetters(QPainter& painter, const PathLayout::TColumn& column) const;
    void PaintKeys(QPainter& painter, const PathLayout::TColumn& column) const;

    const TPathScene& Scene;
    std::vector<PathLayout::TColumn> Columns;
};
