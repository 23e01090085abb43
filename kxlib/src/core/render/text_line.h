#pragma once
// The laid-out form of a marked-up text: lines of runs, each run one stretch
// of text in one style. Layout fills them (TTextGraphic::RenderText);
// drawing, picking and measuring only read them.

#include "core/base/color.h"
#include "core/base/str.h"

#include <vector>

class TMvecFont;

struct TTextRun {
    TMvecFont* font = nullptr;          // owned by the font cache
    // Set when the run is drawn with the default font in place of its own
    // face; it then holds the face's font.
    TMvecFont* alternateFont = nullptr;
    float scale = 0;                    // quarter pixels per font unit
    int size = 0;                       // pixels
    int ascentHeight = 0;               // quarter pixels
    TColor colour;
    bool bold = false, italic = false, underline = false, cursor = false;
    // Byte positions, the last inclusive; a run whose last index is below
    // its first is empty. -2 while the run is being built.
    int firstIndex = 0, lastIndex = -2;
    int xStart = 0, xEnd = 0;           // pixels from the line's start
    str linkId;
    TColor linkColor;
    float outlineSize = 0;
    TColor outlineColor;
    int tab = 0;                        // quarter pixels; 0 = none
};

struct TTextLine {
    int height = 0;     // pixels: the largest run size plus a br tag's pad
    int ascent = 0;     // quarter pixels: the largest run ascent height
    int anchor = 0;     // pixels
    float xOffset = 0;  // pixels, scaled with the drawing
    std::vector<TTextRun> runs;
};
