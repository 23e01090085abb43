#pragma once
// Builds MVC4 fonts and glyph programs in memory for the text tests.
// Coordinates are given in font units and stored x128.

#include <cstdint>
#include <string>
#include <vector>

class FontBuilder {
public:
    struct Glyph {
        uint32_t code;
        int minX, maxX, top, bottom, advance;   // font units
        std::vector<unsigned char> program;
    };

    // A filled rectangle program (fill style 0 = colour 1).
    static std::vector<unsigned char> Rect(float x0, float y0, float x1, float y1);
    // Any outline: a move to the first point and lines through the rest,
    // closed; several outlines in one program.
    static std::vector<unsigned char> Polygons(const std::vector<std::vector<float>>& outlines);
    static void Put16(std::vector<unsigned char>& out, int v);

    void Add(uint32_t code, int minX, int maxX, int top, int bottom, int advance,
             std::vector<unsigned char> program);
    // A box glyph: ink 0..48 wide from top to bottom, advance 64.
    void AddBox(uint32_t code, int top = -96, int bottom = 0);
    std::vector<unsigned char> Build() const;

    // The box font: A-Z and a-z boxes, 'W' reaching 100 up (the ascent),
    // 'g' 28 down (the descent), '_' 40 down, a space of advance 32.
    // At size 40 its scale is exactly one quarter pixel per font unit.
    static std::vector<unsigned char> BoxFont();

private:
    std::vector<Glyph> mGlyphs;
};
