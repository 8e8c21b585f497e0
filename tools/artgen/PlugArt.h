#pragma once
// The plugboard: sockets with and without a plug, their number labels and
// the six cable templates from which the machine window builds cables.

class TArtWriter;

void DrawPlugArt(TArtWriter& writer);
