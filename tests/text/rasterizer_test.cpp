// The glyph rasterizer on plain pixel buffers: coverage classes, even-odd
// fill, pens, the span cache and the three ways of writing pixels.

#include "font_builder.h"
#include "text_colours.h"

#include "core/render/mini_vec_draw.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Canvas {
public:
    Canvas(int w, int h, TColor32 fill = TColor32(0u)) : w(w), h(h), pixels(size_t(w) * h, fill) {}
    TColor32& at(int x, int y) { return pixels[size_t(y) * w + x]; }
    int Alpha(int x, int y) { return at(x, y).Alpha(); }
    int CountInk()
    {
        int n = 0;
        for (TColor32 p : pixels)
            n += p.Alpha() != 0;
        return n;
    }
    int w, h;
    std::vector<TColor32> pixels;
};

// Draws one program at (x, y) pixels of the canvas, scale 1 (a font unit
// is a quarter pixel), replacing pixels.
void DrawInto(TKxMiniVecDraw& r, Canvas& c, const std::vector<unsigned char>& program, float x, float y,
              bool replace = true, bool accumulate = false)
{
    r.SetTextureModes(replace, accumulate);
    r.StartPixels(x, y, c.pixels.data(), c.w, c.h, c.w);
    r.Draw(program.data(), 0, 0);
    r.Stop();
}

} // namespace

TEST(Rasterizer, CoverageClassesOfASquare)
{
    // 16 x 16 quarter pixels from the origin. Samples on rows 0 < y <= 16
    // and on columns 0..16 both included, so the square touches a fifth
    // column and row with one sample each, and the first row has three.
    TKxMiniVecDraw r;
    r.SetColor(1, kWhite, 1);
    Canvas c(8, 8);
    auto square = FontBuilder::Rect(0, 0, 16, 16);
    DrawInto(r, c, square, 1, 1);
    struct Probe {
        int x, y, alpha;
    } probes[] = {
        {2, 2, 255},                  // 16 samples: class 15, full alpha
        {1, 1, 12 * 16 * 255 / 256},  // 3 rows x 4 columns
        {5, 2, 4 * 16 * 255 / 256},   // 4 rows x 1 column
        {5, 5, 1 * 16 * 255 / 256},   // one sample: alpha x 16 / 256
        {1, 5, 4 * 16 * 255 / 256},
        {0, 0, 0}, {6, 2, 0}, {2, 6, 0},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.alpha, c.Alpha(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(255, c.at(2, 2).Red());
}

TEST(Rasterizer, EvenOddHolesAndHorizontalSegments)
{
    TKxMiniVecDraw r;
    r.SetColor(1, kWhite, 1);
    Canvas c(12, 12);
    // An outer square of 10 pixels with an inner square of 4 cut out.
    auto ring = FontBuilder::Polygons({{0, 0, 40, 0, 40, 40, 0, 40}, {12, 12, 28, 12, 28, 28, 12, 28}});
    DrawInto(r, c, ring, 1, 1);
    EXPECT_EQ(255, c.Alpha(2, 2));
    EXPECT_EQ(0, c.Alpha(6, 6));
    EXPECT_EQ(255, c.Alpha(9, 6));

    // Only horizontal lines: no edge, no ink.
    Canvas flat(12, 12);
    std::vector<unsigned char> p = {2, 1, 4};
    FontBuilder::Put16(p, 0), FontBuilder::Put16(p, 8 * 128);
    p.push_back(5);
    FontBuilder::Put16(p, 40 * 128), FontBuilder::Put16(p, 8 * 128);
    p.push_back(8);
    DrawInto(r, flat, p, 1, 1);
    EXPECT_EQ(0, flat.CountInk());
}

TEST(Rasterizer, CacheReplaysInTheCurrentSlotColours)
{
    TKxMiniVecDraw r;
    auto square = FontBuilder::Rect(0, 0, 16, 16);
    r.SetColor(1, TColor(1, 0, 0, 1), 1);
    Canvas first(8, 8);
    DrawInto(r, first, square, 1, 1);
    EXPECT_EQ(0u, r.GetCacheHits());
    EXPECT_EQ(1u, r.GetCacheMisses());

    // Same phase, whole pixels further: a replay, in the new colour.
    r.SetColor(1, TColor(0, 0, 1, 1), 1);
    Canvas second(8, 8);
    DrawInto(r, second, square, 2, 2);
    EXPECT_EQ(1u, r.GetCacheHits());
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(first.Alpha(x, y), second.Alpha(x + 1, y + 1)) << x << "," << y;
        }
    }
    EXPECT_EQ(255, second.at(3, 3).Blue());
    EXPECT_EQ(0, second.at(3, 3).Red());

    // Another quarter-pixel phase is rasterised anew.
    Canvas third(8, 8);
    DrawInto(r, third, square, 1.25f, 1);
    EXPECT_EQ(2u, r.GetCacheMisses());
}

TEST(Rasterizer, GlyphsWithManyEdgesDrawCompletely)
{
    // 200 separate squares: 800 edges, beyond the first edge store.
    std::vector<std::vector<float>> squares;
    for (int i = 0; i < 200; ++i) {
        float x = (i % 20) * 12.0f, y = (i / 20) * 12.0f;
        squares.push_back({x, y, x + 4, y, x + 4, y + 4, x, y + 4});
    }
    TKxMiniVecDraw r;
    r.SetColor(1, kWhite, 1);
    Canvas c(70, 40);
    DrawInto(r, c, FontBuilder::Polygons(squares), 1, 1);
    for (int i = 0; i < 200; ++i)
        EXPECT_GT(c.Alpha(1 + (i % 20) * 3, 1 + (i / 20) * 3), 0) << i;
}

TEST(Rasterizer, PensStrokeAroundTheFill)
{
    TKxMiniVecDraw r;
    r.SetColor(1, TColor(1, 1, 1, 1), 1);
    r.SetColor(255, TColor(1, 0, 0, 1), 1);
    r.SetPenWidth(0, 1);
    Canvas c(16, 16);
    DrawInto(r, c, FontBuilder::Rect(0, 0, 32, 32), 4, 4);
    // The stroke reaches a pixel beyond the square, in the pen's colour;
    // the middle stays the fill's colour, drawn over the pen.
    EXPECT_GT(c.Alpha(3, 8), 0);
    EXPECT_EQ(255, c.at(3, 8).Red());
    EXPECT_EQ(0, c.at(3, 8).Green());
    EXPECT_EQ(255, c.at(8, 8).Green());
    EXPECT_EQ(0, c.Alpha(1, 8));
    r.SetPenWidth(0, 0);
}

TEST(Rasterizer, PixelWriteModes)
{
    TKxMiniVecDraw r;
    auto square = FontBuilder::Rect(0, 0, 16, 16);
    const TColor32 grey(100, 100, 100, 200);
    r.SetColor(1, TColor(1, 0, 0, 0.5f), 1);   // alpha 127
    struct Case {
        const char* name;
        bool replace, accumulate;
        TColor32 background;
        TColor32 expected;   // at a fully covered pixel
    } cases[] = {
        {"replace", true, false, grey, TColor32(255, 0, 0, 127)},
        {"blend keeps the alpha", false, false, grey,
         TColor32((100 * 128 + 255 * 127) / 255, 100 * 128 / 255, 100 * 128 / 255, 200)},
        {"accumulate onto transparent", false, true, TColor32(0u), TColor32(255, 0, 0, 127)},
        {"accumulate onto grey", false, true, grey,
         TColor32((100 * 200 + 255 * 127) / 327, 100 * 200 / 327, 100 * 200 / 327, 255)},
    };
    for (const Case& k : cases) {
        Canvas c(8, 8, k.background);
        DrawInto(r, c, square, 1, 1, k.replace, k.accumulate);
        EXPECT_EQ(k.expected.argb, c.at(2, 2).argb) << k.name;
        EXPECT_EQ(k.background.argb, c.at(7, 7).argb) << k.name;
    }
}

TEST(Rasterizer, ClipsAtTheBufferAndSurvivesWildInput)
{
    TKxMiniVecDraw r;
    r.SetColor(1, kWhite, 1);
    Canvas c(8, 8);
    auto square = FontBuilder::Rect(-100, -100, 100, 100);
    DrawInto(r, c, square, 2, 2);
    EXPECT_EQ(255, c.Alpha(0, 0));
    EXPECT_EQ(255, c.Alpha(7, 7));
    // Far outside, huge, negative and rotated: clipped, never a crash.
    DrawInto(r, c, square, -5000, 5000);
    r.SetScale(5000, 5000);
    DrawInto(r, c, square, 4, 4);
    r.SetScale(-3, 2);
    r.SetRotation(0.6f, 0.8f);
    r.SetItalic(true);
    DrawInto(r, c, square, 4, 4);
    // A program that ends on a byte that is no opcode just ends.
    std::vector<unsigned char> odd = FontBuilder::Rect(0, 0, 16, 16);
    odd.back() = 42;
    DrawInto(r, c, odd, 1, 1);
}
