#pragma once
// Whether a window saved at a place can be put back there: part of its
// title bar must lie on a screen, where it can be grabbed and moved. Places
// come from the settings file and may lie anywhere; they are worked out in
// 64 bits, and never handed to a window before this says yes.

#include <cstdint>

// `left` and `top` are the frame's top-left, `width` the frame's width.
bool TitleOnScreen(std::int64_t left, std::int64_t top, int width);
