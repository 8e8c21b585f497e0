#pragma once
// The painted metal of the machine window: panel grounds, keyboard strips,
// the lock bolt of the rotor chamber and the window icons.

#include <QColor>

class TArtWriter;

// The grey crinkle paint of the panels and the black of the open chamber.
inline const QColor PanelGrey(112, 115, 118);
inline const QColor ChamberBlack(30, 30, 31);

class QPainter;

void DrawPanelArt(TArtWriter& writer);
// The ground of the open rotor chamber (310 x 110), for the pictures that
// stand on it.
void ChamberGround(QPainter& painter);
