#pragma once
// The labels of the contacts drawn once, as strips of cells a contact high:
// a press then copies the window of each ring it needs instead of writing
// 26 labels per wheel. Each strip holds the 26 labels twice over, so that
// the 26 rows from any label on lie in one piece.

#include <QPixmap>

struct TLabelStrip {
    QPixmap Plain;    // ink on the ring's cream
    QPixmap Lit;      // white, bold, on nothing: over a wire's colour
    QPixmap Turnover; // red, bold, on cream
};

struct TLabelStrips {
    TLabelStrip Letters, Numbers;
    qreal Ratio = 0; // the device pixel ratio they were drawn for
};

TLabelStrips MakeLabelStrips(qreal ratio);
