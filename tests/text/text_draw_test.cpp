// Text on the screen and in textures, under OpenGL (Xvfb and Mesa when
// there is no display): the calibrated line segments must cover exactly the
// pixels the rasterizer meant, and laid-out text must show its glyphs,
// underline and hovered link where the layout put them.

#include "font_builder.h"
#include "text_colours.h"

#include "../render/gl_fixture.h"

#include "core/render/mini_vec_draw.h"
#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "core/render/texture.h"

#include <gtest/gtest.h>

#include <vector>

using kxtest::RunWithDisplay;
using kxtest::ScenePixel;

namespace {

void ResetRasterizer(TKxMiniVecDraw* d)
{
    d->SetScale(1, 1);
    d->SetRotation(1, 0);
    d->SetItalic(false);
    d->SetPenWidth(0, 0);
    d->SetPenWidth(1, 0);
    d->SetTextureModes(true, false);
}

} // namespace

TEST(TextDraw, CalibratedSegmentsCoverTheirPixels)
{
    // A triangle and a ring give every coverage class and spans of many
    // lengths. Drawn to the screen (white over black) each pixel must show
    // the alpha the same spans give in a pixel buffer.
    auto shape = FontBuilder::Polygons({{2, 2, 150, 30, 40, 120}, {160, 10, 240, 10, 240, 90, 160, 90},
                                        {180, 30, 220, 30, 220, 70, 180, 70}});
    const int size = 70;
    // Three places with different quarter-pixel phases and far apart
    // columns: rounding in the line set-up differs from column to column.
    const float origins[3][2] = {{100.5f, 200.25f}, {333, 401.75f}, {611.25f, 17.5f}};
    std::vector<TColor32> reference[3];
    for (int k = 0; k < 3; ++k) {
        TKxMiniVecDraw cpu;
        ResetRasterizer(&cpu);
        cpu.SetColor(1, kWhite, 1);
        reference[k].resize(size * size);
        float fx = origins[k][0] - int(origins[k][0]), fy = origins[k][1] - int(origins[k][1]);
        cpu.StartPixels(fx, fy, reference[k].data(), size, size, size);
        cpu.Draw(shape.data(), 0, 0);
        cpu.Stop();
    }
    RunWithDisplay([&](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBlack);
        r->Begin2d();
        TKxMiniVecDraw* d = TKxMiniVecDraw::GetInstance();
        ResetRasterizer(d);
        d->SetColor(1, kWhite, 1);
        for (const auto& origin : origins) {
            d->Start(origin[0], origin[1], std::shared_ptr<TTexture>());
            d->Draw(shape.data(), 0, 0);
        }
        d->Stop();
        r->End2d();

        int wrong = 0;
        for (int k = 0; k < 3; ++k) {
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    int expected = reference[k][size_t(y) * size + x].Alpha();
                    int got = ScenePixel(int(origins[k][0]) + x, int(origins[k][1]) + y).Red();
                    if (std::abs(got - expected) > 2 && wrong++ < 5)
                        ADD_FAILURE() << "place " << k << ", pixel (" << x << ", " << y << "): expected "
                                      << expected << ", got " << got;
                }
            }
        }
        if (wrong)
            kxtest::SaveScene();
        EXPECT_EQ(0, wrong);
    });
}

TEST(TextDraw, MarkedUpTextShowsGlyphsUnderlineAndHoveredLink)
{
    RunWithDisplay([&](TPlatform*) {
        TTextGraphic* g = TTextGraphic::Create("<u>Hello</u> <a id='go' color='ff0000'>link</a>", 400, 100, 0,
                                               nullptr, 24, kBlack);
        ASSERT_EQ(1, g->GetLineCount());
        const TTextLine& line = *g->GetLines()[0];
        // The runs: "" (before <u>), "Hello", " ", "link", "" (after </a>).
        auto find = [&](auto test) {
            for (const TTextRun& run : line.runs)
                if (test(run))
                    return &run;
            return &line.runs[0];
        };
        const TTextRun& hello = *find([](const TTextRun& r) { return r.underline; });
        const TTextRun& link = *find([](const TTextRun& r) { return r.linkId.length() > 0; });
        ASSERT_STREQ("go", link.linkId.c_str());

        const TRect box(50, 50, 450, 150);
        auto draw = [&] {
            TRenderer* r = TRenderer::GetInstance();
            kxtest::ClearScene(kWhite);
            r->Begin2d();
            g->Draw(box, 1, 0, 1);
            r->End2d();
        };
        draw();

        const int baseline = box.top + line.ascent / 4;
        const float left = box.left + line.anchor + line.xOffset;
        auto dark = [](TColor32 p) { return p.Red() < 128 && p.Green() < 128; };
        // Ink inside the first run, above the baseline.
        int ink = 0;
        for (int y = box.top; y < baseline; ++y) {
            for (int x = int(left + hello.xStart); x < int(left + hello.xEnd); ++x)
                ink += dark(ScenePixel(x, y));
        }
        EXPECT_GT(ink, 40);
        // The underline, two pixels below the baseline, runs under "Hello".
        for (int x = int(left + hello.xStart) + 3; x < int(left + hello.xEnd) - 3; x += 3)
            EXPECT_TRUE(dark(ScenePixel(x, baseline + 2))) << "underline at x " << x;
        // Nothing left of the text, below the line or beyond its end.
        kxtest::ExpectScene({{box.left - 3, baseline - 5, TColor32(255, 255, 255, 255)},
                             {int(left + hello.xStart) + 5, box.top + line.height + 3, TColor32(255, 255, 255, 255)},
                             {int(left + link.xEnd) + 8, baseline - 5, TColor32(255, 255, 255, 255)}},
                            2, true);

        // Hovering the link draws it in its link colour.
        TPoint over(int(line.anchor + line.xOffset + (link.xStart + link.xEnd) / 2), line.height / 2);
        EXPECT_TRUE(g->Rollover(&over, 0));
        draw();
        int red = 0;
        for (int y = box.top; y < baseline; ++y) {
            for (int x = int(left + link.xStart); x < int(left + link.xEnd); ++x) {
                TColor32 p = ScenePixel(x, y);
                red += p.Red() > 200 && p.Green() < 100;
            }
        }
        EXPECT_GT(red, 20);
        if (HasFailure())
            kxtest::SaveScene();
        TTextGraphic::Destroy(g);
    });
}

TEST(TextDraw, TextIntoATextureAccumulatesAlpha)
{
    RunWithDisplay([&](TPlatform*) {
        std::shared_ptr<TTexture> texture = TTexture::Create(256, 64, true);
        ASSERT_TRUE(texture);
        TTextGraphic* g = TTextGraphic::Create("Texture", 256, 64, 0, nullptr, 30, TColor(0, 0, 1, 1));
        g->mAccumulateAlpha = true;
        g->Draw(TRect(0, 0, 256, 64), 1, 0, 1, texture);

        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(texture->Lock(&pixels, &pitch));
        int opaque = 0, stray = 0;
        const int end = int(g->GetLines()[0]->anchor + g->GetLines()[0]->xOffset + g->GetLines()[0]->runs[0].xEnd);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 256; ++x) {
                TColor32 p = pixels[size_t(y) * pitch + x];
                if (x > end + 4 || y > 40)
                    stray += p.Alpha() != 0;
                else if (p.Alpha() == 255)
                    opaque += p.Blue() == 255 && p.Red() == 0;
            }
        }
        texture->Unlock();
        EXPECT_GT(opaque, 50);
        EXPECT_EQ(0, stray);
        TTextGraphic::Destroy(g);
    });
}

TEST(TextDraw, BoldAndOutlinePensWidenTheInk)
{
    RunWithDisplay([&](TPlatform*) {
        TTextGraphic* g = TTextGraphic::Create(
            "Hello world\n<b>Hello world</b>\n<outline size='2' color='ff0000'>Hello world</outline>\n"
            "<i>Hello world</i>",
            600, 300, 0, nullptr, 40, kBlack);
        ASSERT_EQ(4, g->GetLineCount());
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kWhite);
        r->Begin2d();
        g->Draw(TRect(20, 20, 620, 320), 1, 0, 1);
        r->End2d();

        // Ink (dark) and outline (red) pixels of each 40-pixel line.
        int dark[4] = {0, 0, 0, 0}, red[4] = {0, 0, 0, 0};
        for (int line = 0; line < 4; ++line) {
            for (int y = 20 + 40 * line; y < 60 + 40 * line; ++y) {
                for (int x = 20; x < 400; ++x) {
                    TColor32 p = ScenePixel(x, y);
                    dark[line] += p.Red() < 100 && p.Green() < 100;
                    red[line] += p.Red() > 200 && p.Green() < 60;
                }
            }
        }
        EXPECT_GT(dark[0], 300);
        EXPECT_GT(dark[1], dark[0] * 5 / 4) << "bold";
        EXPECT_GT(red[2], dark[0] / 2) << "outline";
        EXPECT_EQ(0, red[0]);
        EXPECT_GT(dark[3], dark[0] * 3 / 4) << "italic";
        EXPECT_LT(dark[3], dark[0] * 5 / 4) << "italic";
        if (HasFailure())
            kxtest::SaveScene();
        TTextGraphic::Destroy(g);
    });
}
