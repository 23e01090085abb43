#pragma once
// TMvecFont: one vector font in the MVC4 format, kept in memory as loaded.
// Glyph programs (moves, lines, quadratic curves and fill styles, see
// glyph_program.h) are interpreted in place by the glyph rasterizer; this
// class answers the lookups and metrics the text layout needs.
//
// File layout, little-endian: "MVC4", u16 glyph count n, six free bytes, then
// n records of 18 bytes sorted by code {u32 code, i16 minX, maxX, top, bottom,
// advance, u32 program offset}, then the programs. Coordinates are in 1/128
// of a font unit, y down (the baseline is 0).
//
// A font is only ever read through the size it was given: a record table,
// an offset or a glyph program that runs past the end, codes out of order or
// an unknown opcode make the whole font damaged. A damaged font, like one
// with the wrong magic, holds no glyphs and reports IsLoaded() false so that
// the font cache can fall back to another.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TMvecFont {
public:
    // Line spacing shares of the leading above and below the glyphs.
    static constexpr float gLSTop = 0.15f;
    static constexpr float gLSBot = 0.05f;

    // The font owns the bytes. Null data gives an empty font.
    TMvecFont(std::unique_ptr<unsigned char[]> data, size_t size);
    TMvecFont(const TMvecFont&) = delete;
    TMvecFont& operator=(const TMvecFont&) = delete;

    bool IsLoaded() const { return mLoaded; }
    int GetGlyphCount() const { return static_cast<int>(mCodes.size()); }

    // The record index of a code, or -1.
    int GetGlyphIndex(unsigned long code) const;
    // The glyph's program, null outside the table. A loaded font's programs
    // are known to end with opcode 8 inside the data.
    const unsigned char* GetGlyphData(int index) const;
    // Font units; 0 outside the table.
    float GetGlyphMinX(int index) const;
    float GetGlyphMaxX(int index) const;
    float GetGlyphAdvance(int index) const;
    // Squeezes glyphs too tall or too deep for the line; 1 outside the table.
    float GetGlyphScaleY(int index) const;

    float GetAscent() const { return mAscent; }
    float GetDescent() const { return mDescent; }
    // The share of a line taken by ascent plus descent.
    float GetLinePercent() const { return 1.0f - gLSTop - gLSBot; }
    float GetLeading(bool top) const;
    bool GetForceBold() const { return mForceBold; }
    float GetBoldScale() const { return mBoldScale; }

private:
    struct Record {
        int16_t minX, maxX, top, bottom, advance;
        uint32_t offset;
    };

    bool Parse();
    bool ProgramFits(uint32_t offset) const;
    void ComputeMetrics();
    bool ValidIndex(int index) const { return index >= 0 && index < GetGlyphCount(); }

    std::unique_ptr<unsigned char[]> mData;
    size_t mSize;
    std::vector<uint32_t> mCodes;   // kept apart so the search touches 4-byte entries
    std::vector<Record> mRecords;
    std::vector<float> mScaleY;
    float mAscent = 0;
    float mDescent = 0;
    bool mForceBold = false;
    float mBoldScale = 1.0f;
    bool mLoaded = false;
};
