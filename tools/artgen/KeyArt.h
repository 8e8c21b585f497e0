#pragma once
// Keys, lamps and the halt lamp of the machine window.

class TArtWriter;

void DrawKeyArt(TArtWriter& writer);
