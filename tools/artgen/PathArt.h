#pragma once
// The path plate of the closed rotor chamber, which opens the path window.

class TArtWriter;

void DrawPathArt(TArtWriter& writer);
