#pragma once
// Where a window may stand on the screens. A window saved at a place can be
// put back there when part of its title bar lies on a screen, where it can be
// grabbed and moved; places come from the settings file and may lie anywhere,
// so they are worked out in 64 bits and never handed to a window before
// TitleOnScreen says yes. A window the program places, or one that grows,
// is kept wholly on the screen that holds it.

#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

class QWidget;

// `left` and `top` are the frame's top-left, `width` the frame's width.
bool TitleOnScreen(std::int64_t left, std::int64_t top, int width);

// The top-left for a window's outer frame that would stand at `frame`, so
// that it lies wholly on the screen holding it, given the screens' available
// areas: the one the frame covers most, else the one nearest to it. The frame
// moves by the least that brings it onto that screen; a frame wider or higher
// than the screen keeps its top or left edge on it, with the title bar. No
// screens: the frame stays.
QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& areas);

// From now on the top-level window is moved onto the screen that holds it
// whenever it shows, once the window system has framed it, and whenever it
// grows. Where the user drags it meanwhile is the user's choice.
void KeepOnScreen(QWidget& window);
