// Texts redrawn from the pixels they kept (TTextCache) must look exactly as
// when their glyphs are drawn as segments: a screen of varied texts over a
// patterned surface is compared pixel for pixel, every channel, with the
// same screen drawn by texts on their first draw (which always draws the
// segments). Under OpenGL (Xvfb and Mesa when there is no display).

#include "text_colours.h"
#include "../render/gl_fixture.h"

#include "core/render/mini_vec_draw.h"
#include "core/render/renderer.h"
#include "core/render/text_atlas.h"
#include "core/render/text_graphic.h"
#include "core/render/texture.h"
#include "gl/gl_display_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kxtest::RunWithDisplay;

namespace {

struct TLabel {
    std::string text;
    TRect rect;
    unsigned flags;
    int size;
    TColor colour;
    float scale = 1;
    int lineGap = 0;
    float alpha = 1;
    TRenderer::EBlendMode blend = TRenderer::kBlendNormal;
    float rotation = 0;
    float scroll = 0;
    bool hover = false;            // hovers the link at the text's top-left
    TRect viewport = TRect(0, 0, 0, 0);   // pushed when not empty
    TURect clip = TURect(0, 0, 0, 0);     // pushed when not empty
};

std::vector<TLabel> Screen()
{
    std::vector<TLabel> s;
    s.push_back({"Plain text over the pattern: Hello World 0123", TRect(10, 10, 500, 40), 0, 20, kBlack});
    s.push_back({"<b>Bold</b> <i>italic</i> <u>under</u> <font color='ff0000' size='28'>big red</font> "
                 "<outline size='2' color='00ff00'>outlined</outline> <b><outline color='ffff00'>both</outline></b>",
                 TRect(10, 40, 790, 90), 0, 22, TColor(0, 0, 0.6f, 1)});
    s.push_back({"<a id='go' color='ff00ff'>hovered link</a> then a tab<tab pos='260'>| after", TRect(10, 95, 500, 125), 0,
                 20, kBlack});
    s.back().hover = true;
    s.push_back({"Scaled, faded and centred\nover two lines with a gap", TRect(420, 130, 780, 230),
                 TTextGraphic::kCenter, 18, TColor(0.2f, 0.1f, 0, 1), 1.37f, 3, 0.6f});
    s.push_back({"Turned by seventeen degrees", TRect(40, 140, 400, 200), 0, 24, TColor(0.5f, 0, 0.5f, 1)});
    s.back().rotation = 17;
    s.push_back({"Added light", TRect(30, 230, 400, 270), 0, 30, TColor(1, 1, 1, 1)});
    s.back().blend = TRenderer::kBlendAdditiveAlpha;
    s.push_back({"Over the first label", TRect(14, 14, 500, 44), 0, 20, TColor(1, 0, 0, 1), 1, 0, 0.5f});
    s.push_back({"Half of this text lies off the surface", TRect(-150, 280, 300, 310), 0, 20, kBlack});
    s.push_back({"first line\nsecond line\nthird line\nfourth line", TRect(500, 250, 780, 330), 0, 20, kBlack, 1, 2, 1,
                 TRenderer::kBlendNormal, 0, 0.5f});
    s.push_back({"Wg\xE2\x82\xAC\xE2\x84\x96\xC3\x87", TRect(20, 330, 400, 420), 0, 70, TColor(0, 0.3f, 0, 1)});
    s.push_back({"Multiplied", TRect(420, 340, 780, 380), 0, 30, TColor(1, 0.5f, 0, 1)});
    s.back().blend = TRenderer::kBlendMultiply;
    s.push_back({"Nearly transparent text", TRect(420, 390, 780, 420), 0, 24, kBlack, 1, 0, 0.03f});
    s.push_back({"Cut by a clipping rectangle", TRect(20, 430, 400, 470), 0, 26, kBlack});
    s.back().clip = TURect(60, 440, 200, 460);
    s.push_back({"Inside a viewport, <b>partly</b> outside it", TRect(-20, 10, 400, 50), 0, 22, kBlack});
    s.back().viewport = TRect(300, 470, 600, 530);
    return s;
}

// Cells of many colours and alphas, so that every blend shows.
void PaintPattern()
{
    TRenderer* r = TRenderer::GetInstance();
    for (int y = 0; y < kxtest::kHeight; y += 25) {
        for (int x = 0; x < kxtest::kWidth; x += 40) {
            unsigned h = unsigned(x * 7919 + y * 104729) * 2654435761u;
            TColor c(((h >> 8) & 255) / 255.0f, ((h >> 16) & 255) / 255.0f, ((h >> 24) & 255) / 255.0f,
                     (128 + (h & 127)) / 255.0f);
            r->FillRect(TURect(x, y, x + 40, y + 25), c);
        }
    }
}

std::vector<TTextGraphic*> Make(const std::vector<TLabel>& labels)
{
    std::vector<TTextGraphic*> graphics;
    for (const TLabel& l : labels) {
        TTextGraphic* g = TTextGraphic::Create(l.text.c_str(), l.rect.right - l.rect.left, l.rect.bottom - l.rect.top,
                                               l.flags, nullptr, l.size, l.colour);
        if (l.rotation != 0)
            g->SetRotation(l.rotation, 100, 20);
        g->mScroll = l.scroll;
        if (l.hover) {
            TPoint over(20, l.size / 2);
            g->Rollover(&over, l.lineGap);
        }
        graphics.push_back(g);
    }
    return graphics;
}

void Destroy(std::vector<TTextGraphic*>& graphics)
{
    for (TTextGraphic* g : graphics)
        TTextGraphic::Destroy(g);
    graphics.clear();
}

// Draws the screen; for each label, whether its glyphs went through the
// rasterizer (they do not when the kept pixels are drawn).
std::vector<bool> DrawScreen(const std::vector<TLabel>& labels, const std::vector<TTextGraphic*>& graphics)
{
    TRenderer* r = TRenderer::GetInstance();
    TKxMiniVecDraw* d = TKxMiniVecDraw::GetInstance();
    PaintPattern();
    r->Begin2d();
    // Drawing text leaves no texture current and the filtering as it was.
    std::shared_ptr<TTexture> texture = TTexture::Create(4, 4, true);
    std::vector<bool> rasterized;
    for (size_t i = 0; i < labels.size(); ++i) {
        const TLabel& l = labels[i];
        r->SetBlendMode(l.blend);
        if (l.viewport.right > l.viewport.left)
            r->PushViewport(l.viewport);
        if (l.clip.right > l.clip.left)
            r->PushClippingRectangle(l.clip);
        unsigned before = d->GetCacheHits() + d->GetCacheMisses();
        r->SetTexture(texture);
        graphics[i]->Draw(l.rect, l.scale, l.lineGap, l.alpha);
        rasterized.push_back(d->GetCacheHits() + d->GetCacheMisses() != before);
        EXPECT_FALSE(r->GetTexture()) << l.text;
        EXPECT_EQ(TRenderer::kFilterLinear, r->GetDisplayHandler()->GetFilteringMode()) << l.text;
        if (l.clip.right > l.clip.left)
            r->PopClippingRectangle();
        if (l.viewport.right > l.viewport.left)
            r->PopViewport();
    }
    r->SetBlendMode(TRenderer::kBlendNormal);
    r->End2d();
    return rasterized;
}

// The screen drawn by the kept graphics must equal the screen drawn by new
// ones (segments), every pixel and channel.
void ExpectSameAsNew(const std::vector<TLabel>& labels, const std::vector<TTextGraphic*>& kept,
                     const std::string& what)
{
    DrawScreen(labels, kept);
    std::vector<TColor32> fromKept = kxtest::ReadScene();
    std::vector<TTextGraphic*> fresh = Make(labels);
    DrawScreen(labels, fresh);
    std::vector<TColor32> fromSegments = kxtest::ReadScene();
    Destroy(fresh);

    int differ = 0;
    for (size_t i = 0; i < fromKept.size(); ++i) {
        if (fromKept[i].argb != fromSegments[i].argb && differ++ < 5)
            ADD_FAILURE() << what << ": pixel (" << i % kxtest::kWidth << ", " << i / kxtest::kWidth << ") is "
                          << std::hex << fromKept[i].argb << " kept, " << fromSegments[i].argb << " drawn";
    }
    EXPECT_EQ(0, differ) << what;
    if (differ) {
        kxtest::SaveScene("-segments");
        DrawScreen(labels, kept);
        kxtest::SaveScene("-kept");
    }
}

} // namespace

TEST(TextKept, RedrawsExactlyWhatTheSegmentsDraw)
{
    RunWithDisplay([](TPlatform*) {
        ASSERT_TRUE(TKxMiniVecDraw::GetInstance()->IsCalibrated());
        std::vector<TLabel> labels = Screen();
        std::vector<TTextGraphic*> graphics = Make(labels);
        ASSERT_STREQ("go", graphics[2]->GetHoveredLink().c_str());

        // The first draw draws segments, the second keeps them, the third
        // draws what was kept: everything but the multiplied text.
        DrawScreen(labels, graphics);
        DrawScreen(labels, graphics);
        std::vector<bool> rasterized = DrawScreen(labels, graphics);
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i].blend == TRenderer::kBlendMultiply, rasterized[i]) << labels[i].text;
        ExpectSameAsNew(labels, graphics, "unchanged");

        // Every change shows at the next draw.
        labels[0].text = "Another text";
        graphics[0]->SetText(labels[0].text.c_str());
        labels[1].colour = TColor(0.7f, 0, 0, 1);
        graphics[1]->SetColor(labels[1].colour);
        labels[2].hover = false;
        graphics[2]->Rollover(nullptr, 0);
        TRect& moved = labels[3].rect;
        moved = TRect(moved.left + 1, moved.top, moved.right + 1, moved.bottom);
        labels[5].alpha = 0.5f;
        labels[8].scroll = 1;
        graphics[8]->mScroll = 1;
        ExpectSameAsNew(labels, graphics, "changed");
        Destroy(graphics);
    });
}

TEST(TextKept, AtlasEmptiesOnlyWhenMostlyUnused)
{
    RunWithDisplay([](TPlatform*) {
        std::shared_ptr<TTextAtlas> atlas = TTextAtlas::Get();
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas, TTextAtlas::Get());
        // Shelves of heights rounded up to eight: 20 and 22 share one.
        TRect a, b, c;
        ASSERT_TRUE(atlas->Allocate(600, 20, &a));
        ASSERT_TRUE(atlas->Allocate(400, 22, &b));
        ASSERT_TRUE(atlas->Allocate(100, 30, &c));
        EXPECT_EQ(TRect(0, 0, 600, 20), a);
        EXPECT_EQ(TRect(600, 0, 1000, 22), b);
        EXPECT_EQ(TRect(0, 24, 100, 54), c);
        EXPECT_FALSE(atlas->Allocate(1025, 10, &a));

        // Full of pixels in use: a request fails and nothing is emptied.
        const unsigned generation = atlas->GetGeneration();
        ASSERT_TRUE(atlas->Allocate(1024, 900, &a));
        EXPECT_FALSE(atlas->Allocate(1024, 100, &b));
        EXPECT_EQ(generation, atlas->GetGeneration());
        // Mostly released: the next request that finds no room empties it.
        atlas->Release(1024 * 900, generation);
        EXPECT_FALSE(atlas->Allocate(1024, 100, &b));
        EXPECT_EQ(generation + 1, atlas->GetGeneration());
        ASSERT_TRUE(atlas->Allocate(1024, 100, &b));
        EXPECT_EQ(TRect(0, 0, 1024, 100), b);
    });
}
