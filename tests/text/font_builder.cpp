/*
 * Assembles a font file in memory: a 12-byte header, an 18-byte record for each glyph, then the
 * glyph programs end to end. Add and AddBox collect glyphs in any order, and Build works on a
 * sorted copy, so it can be called again after more are added. Rect and Polygons produce the
 * programs that the records point to.
 */
#include "font_builder.h"

#include <algorithm>
#include <cmath>

void FontBuilder::Put16(std::vector<unsigned char>& out, int v)
{
    // Low byte first; a negative value goes out in two's complement, so -100 x 128 = -12800
    // becomes 0x00, 0xCE.
    out.push_back(static_cast<unsigned char>(v & 255));
    out.push_back(static_cast<unsigned char>((v >> 8) & 255));
}

std::vector<unsigned char> FontBuilder::Polygons(const std::vector<std::vector<float>>& outlines)
{
    std::vector<unsigned char> p = {2, 1};
    for (const auto& pts : outlines) {
        // Runs one step past the last point, where k wraps to 0 and gives the closing line: four
        // points make one move and four lines. An outline needs at least one point and an even
        // number of floats.
        for (size_t i = 0; i <= pts.size(); i += 2) {
            size_t k = i % pts.size();
            p.push_back(i == 0 ? 4 : 5);
            Put16(p, static_cast<int>(std::lround(pts[k] * 128)));
            Put16(p, static_cast<int>(std::lround(pts[k + 1] * 128)));
        }
    }
    p.push_back(8);
    return p;
}

std::vector<unsigned char> FontBuilder::Rect(float x0, float y0, float x1, float y1)
{
    return Polygons({{x0, y0, x1, y0, x1, y1, x0, y1}});
}

void FontBuilder::Add(uint32_t code, int minX, int maxX, int top, int bottom, int advance,
                      std::vector<unsigned char> program)
{
    mGlyphs.push_back(Glyph{code, minX, maxX, top, bottom, advance, std::move(program)});
}

void FontBuilder::AddBox(uint32_t code, int top, int bottom)
{
    Add(code, 0, 48, top, bottom, 64, Rect(0, static_cast<float>(top), 48, static_cast<float>(bottom)));
}

std::vector<unsigned char> FontBuilder::Build() const
{
    std::vector<Glyph> glyphs = mGlyphs;
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
    std::vector<unsigned char> out = {'M', 'V', 'C', '4'};
    Put16(out, static_cast<int>(glyphs.size()));
    out.resize(12, 0);
    size_t offset = 12 + 18 * glyphs.size();
    std::vector<unsigned char> programs;
    for (const Glyph& g : glyphs) {
        for (int s = 0; s < 4; ++s)
            out.push_back(static_cast<unsigned char>(g.code >> (8 * s)));
        for (int v : {g.minX, g.maxX, g.top, g.bottom, g.advance})
            Put16(out, v * 128);
        // Offsets count from the start of the file: with two glyphs the first is 12 + 2 x 18 = 48.
        uint32_t at = static_cast<uint32_t>(offset + programs.size());
        for (int s = 0; s < 4; ++s)
            out.push_back(static_cast<unsigned char>(at >> (8 * s)));
        programs.insert(programs.end(), g.program.begin(), g.program.end());
    }
    out.insert(out.end(), programs.begin(), programs.end());
    return out;
}

std::vector<unsigned char> FontBuilder::BoxFont()
{
    FontBuilder b;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) {
        if (c != 'W')
            b.AddBox(c);
    }
    for (uint32_t c = 'a'; c <= 'z'; ++c) {
        if (c != 'g')
            b.AddBox(c);
    }
    b.AddBox('W', -100, 0);
    b.AddBox('g', -60, 28);
    b.AddBox('_', 30, 40);
    b.Add(' ', 0, 0, 0, 0, 32, {8});
    return b.Build();
}
