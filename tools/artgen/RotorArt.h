#pragma once
// The rotors: the bare rotors of the open chamber, the thumb wheel edges of
// the rotors and of the Greek wheel, the number or letter ring seen through a
// rotor window, the rotor number labels and the reflector plates.

class TArtWriter;

void DrawRotorArt(TArtWriter& writer);
