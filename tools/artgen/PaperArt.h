#pragma once
// The notebook's header, footer, seal and letter groups stamp, and the
// codebook's cover, open pages and the typed words of its right page.

class TArtWriter;

void DrawPaperArt(TArtWriter& writer);
