#pragma once
// TTextState: the markup state while a text is laid out: the font and
// alignment stacks, the style flags, the current link and the outline. It
// reads one tag at a time (ParseTag); the layout asks it for the current
// font entry when a run begins.
//
// Tags are matched by prefix in a fixed order, so "big" is bold, "img" is
// italic and "br" wins over "b"; unknown tags are consumed without effect.
// Stacks are 32 deep: a push beyond that still counts (so the matching pop
// balances) but stores nothing, and reads keep the last stored entry.

#include "core/base/color.h"
#include "core/base/str.h"

#include <cstddef>

struct TFontEntry {
    str face;
    int size = 0;     // pixels
    TColor colour;
};

class TTextState {
public:
    static const int kStackDepth = 32;
    // A tag longer than this is cut there and read from what was copied.
    static const int kMaxTag = 128;
    // Markup numbers are clamped so that no layout sum can overflow: font
    // sizes and br padding to this many pixels, tab positions to kMaxTab.
    static const int kMaxSize = 2048;
    static const int kMaxTab = 1 << 20;

    // Back to the start of a layout: the graphic's own font, size and colour.
    void Reset(str face, int size, const TColor& colour);

    // Reads the tag at text (NUL-terminated). False when text holds no
    // tag: no '<', or no '>' before the end. Otherwise *consumed is the
    // number of source bytes taken; the outputs are set only by the tags
    // they belong to (br and /p set *lineBreak, br's "pad" sets *pad,
    // cursor sets *cursor, the six alignment tags set *alignChanged), and
    // *tab is cleared first and set by a tab tag (quarter pixels).
    bool ParseTag(const char* text, int* consumed, bool* lineBreak, int* pad, bool* cursor,
                  bool* alignChanged, int* tab);

    // The value of an attribute of a copied tag: the name is found anywhere
    // in the tag (so "color" is found in "bgcolor"), the value is quoted with
    // double quotes, else apostrophes. False when absent or unclosed.
    static bool GetAttribute(const char* tag, const char* name, char* value, size_t valueSize);
    // Hexadecimal colour, '#' optional; RRGGBB with alpha 1, or RRGGBBAA
    // when allowAlpha and exactly eight digits are given.
    static TColor ParseColor(const char* value, bool allowAlpha);

    const TFontEntry& CurrentFont() const;
    // -1 (the graphic's flags), 0 left, 1 centre, 2 right.
    int CurrentAlignment() const;

    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    str mLinkId;
    TColor mLinkColor;
    float mOutlineSize = 0;
    TColor mOutlineColor;

private:
    void PushFont();
    void PopFont();
    void PushAlignment(int alignment);
    void PopAlignment();
    void ApplyTag(const char* tag, bool* lineBreak, int* pad, bool* cursor, bool* alignChanged,
                  int* tab);

    TFontEntry mFonts[kStackDepth];
    int mFontIndex = 0;
    int mAlignments[kStackDepth] = {-1};
    int mAlignIndex = 0;
};
