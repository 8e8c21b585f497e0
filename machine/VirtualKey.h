#pragma once
// The machine reads key codes in the Windows virtual-key numbering, where the
// low byte of a code is taken as a character: letters are 0x41-0x5A, the
// numeric pad 0x60-0x6F and the function keys 0x70-0x87. This translates a Qt
// key event into that numbering.

#include <Qt>

// The virtual-key code of a Qt key with its modifiers; 0 for a key that has no
// code the machine could read as a letter.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
