#pragma once
// The wooden parts of the machine window: the closed lid, the side and
// bottom laths and the hinge of the plugboard flap.

class TArtWriter;

void DrawWoodArt(TArtWriter& writer);
