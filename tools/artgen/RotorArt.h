#pragma once
// The rotors: the bare rotors of the open chamber, the thumb wheel edge, the
// number ring seen through a rotor window, and the rotor number labels.

class TArtWriter;

void DrawRotorArt(TArtWriter& writer);
