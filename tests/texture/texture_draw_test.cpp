// Textures, sprites and animated textures on a real OpenGL surface: loading
// into GPU textures, sprite quads with flips, centres and source
// rectangles, sprite trees in layer order, pixel-exact hit tests and
// animation frames, checked on the drawing surface's pixels.
#include "gl_fixture.h"

#include "core/render/animated_texture.h"
#include "core/render/renderer.h"
#include "core/render/sprite.h"
#include "core/render/texture.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"

#include "image_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstring>

namespace {

using kxtest::ExpectScene;
using kxtest::RunWithDisplay;

const TColor kBackground(0.2f, 0.4f, 0.6f, 1.0f);
// The same colour as kBackground in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. Change the
// two together.
const TColor32 kBg(51, 102, 153, 255);
const TColor32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255);

// A 16 x 16 RGBA image of four 8 x 8 quadrants: red, green / blue, white.
// The alphas of the quadrants are given in the same order.
TBytes Quadrants(std::array<uint8_t, 4> alpha = {255, 255, 255, 255})
{
    TPngFixture f;
    f.width = f.height = 16;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    const TColor32 colours[4] = {kRed, kGreen, kBlue, kWhite};
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // Rows select in steps of two and columns in steps of one: (9, 3) gives 1, green, and
            // (3, 9) gives 2, blue.
            int q = (y / 8) * 2 + x / 8;
            f.samples.insert(f.samples.end(), {colours[q].Red(), colours[q].Green(), colours[q].Blue(), alpha[q]});
        }
    return WritePng(f);
}

TBytes Solid(int w, int h, TColor32 c)
{
    return WriteSolidPng(w, h, c.argb);
}

TEST(TextureGL, LoadsImagesIntoGpuSurfaces)
{
    // The body runs inside a lambda, so a failed ASSERT returns from the lambda and not from the
    // test function.
    RunWithDisplay([](TPlatform*) {
        TPngFixture f;
        f.width = 300;
        f.height = 200;
        f.colourType = PNG_COLOR_TYPE_RGB;
        f.samples.assign(300 * 200 * 3, 40);
        // Marks the red sample of the last pixel, (299, 199), so that a wrong row length or a lost
        // edge shows up below.
        f.samples[(199 * 300 + 299) * 3] = 250;
        TMemoryImage png("gl/wide.png", WritePng(f));
        TMemoryImage jpg("gl/grey.jpg", WriteJpeg(8, 8, true, TBytes(64, 90)));

        // Asked for without an extension, the name must still find gl/wide.png; the JPEG below is
        // named in full.
        std::shared_ptr<TTexture> t = TTexture::Get("gl/wide");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetData()->mAllocWidth, 512u);
        EXPECT_EQ(t->GetInternalSize(), TPoint(512, 512));
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(t->Lock(&pixels, &pitch));
        EXPECT_EQ(pitch, 512u);
        EXPECT_EQ(pixels[0].argb, 0xFF282828u);
        // 250 is 0xFA and 40 is 0x28. The next word to the right is already margin and must be
        // zero.
        EXPECT_EQ(pixels[199 * pitch + 299].argb, 0xFFFA2828u);
        EXPECT_EQ(pixels[199 * pitch + 300].argb, 0u);
        t->Unlock();

        std::shared_ptr<TTexture> grey = TTexture::Get("gl/grey.jpg");
        ASSERT_TRUE(grey);
        ASSERT_TRUE(grey->Lock(&pixels, &pitch));
        // JPEG is lossy, so this grey is compared with a tolerance while the PNG pixels above must
        // match exactly.
        EXPECT_TRUE(kxtest::Near(pixels[9], TColor32(90, 90, 90, 255)));
        grey->Unlock();

        EXPECT_TRUE(TTexture::GetSimple("gl/wide.png")->IsSimple());
    });
}

// One drawing and the surface pixels to look at afterwards. Points on the background colour check
// that the quad ends where it should.
struct SpriteCase {
    const char* what;
    TDrawSpec drawSpec;
    std::vector<kxtest::TExpectedPixel> pixels;
};

TEST(TextureGL, DrawSpritePlacesFlipsAndCutsTheQuad)
{
    RunWithDisplay([](TPlatform*) {
        TMemoryImage file("gl/quadrants.png", Quadrants());
        std::shared_ptr<TTexture> t = TTexture::Get("gl/quadrants.png");
        ASSERT_TRUE(t);
        // Drawn four times enlarged at (200, 200): quadrant centres lie 16
        // pixels from the middle, or at 16 and 48 from the top-left corner.
        std::vector<SpriteCase> cases;
        // 16 pixels times 4 make a quad of 64, from 168 to 232 on both axes, so (240, 200) lies
        // outside.
        cases.push_back({"centred", TDrawSpec(TVec2(200, 200), 1, 4, 0),
                         {{184, 184, kRed}, {216, 184, kGreen}, {184, 216, kBlue}, {216, 216, kWhite},
                          {240, 200, kBg}}});
        // mCenter keeps its default, which puts the image's top-left corner at (200, 200) and the
        // far corner at (264, 264).
        TDrawSpec corner(TVec2(200, 200), 1, 4, TDrawSpec::kUseCenter);
        cases.push_back({"centre (0, 0)", corner,
                         {{216, 216, kRed}, {248, 216, kGreen}, {216, 248, kBlue}, {248, 248, kWhite},
                          {190, 210, kBg}}});
        // Flag value 3 sets both flip bits: red moves from the top left to the bottom right. The
        // next case sets bit 1 alone and swaps the columns.
        cases.push_back({"flipped both ways", TDrawSpec(TVec2(200, 200), 1, 4, 3),
                         {{184, 184, kWhite}, {216, 184, kBlue}, {184, 216, kGreen}, {216, 216, kRed}}});
        cases.push_back({"flipped horizontally", TDrawSpec(TVec2(200, 200), 1, 4, 1),
                         {{184, 184, kGreen}, {216, 184, kRed}, {184, 216, kWhite}, {216, 216, kBlue}}});
        TDrawSpec source(TVec2(200, 200), 1, 4, TDrawSpec::kUseSource | TDrawSpec::kUseCenter);
        // Cuts out the green quadrant. Enlarged, it spans 200 to 232, so points at 240 must still
        // show the background.
        source.mSource = TRect(8, 0, 16, 8);
        cases.push_back({"source rectangle", source, {{216, 216, kGreen}, {240, 216, kBg}, {216, 240, kBg}}});
        TDrawSpec faded(TVec2(200, 200), 0.5f, 4, 0);
        // The tint turns white into (255, 255, 0). Half of it over the background (51, 102, 153)
        // gives about (153, 178, 76); red gives (153, 51, 76).
        faded.mColor = TColor(1, 1, 0, 1);
        cases.push_back({"half alpha, yellow tint", faded,
                         {{216, 216, TColor32(153, 178, 76, 255)}, {184, 184, TColor32(153, 51, 76, 255)}}});

        TRenderer* r = TRenderer::GetInstance();
        for (const SpriteCase& c : cases) {
            SCOPED_TRACE(c.what);
            kxtest::ClearScene(kBackground);
            ASSERT_TRUE(r->Begin2d());
            // Point filtering keeps the enlarged texels from mixing with their neighbours, so a
            // sampled point shows one quadrant's colour.
            r->SetFilteringMode(TRenderer::kFilterPoint);
            t->DrawSprite(c.drawSpec);
            r->End2d();
            // The surface's own alpha blends too; colours are what count.
            ExpectScene(c.pixels, 2, true);
        }

        // The simple form: at (100, 100), turned a half turn about it.
        kxtest::ClearScene(kBackground);
        ASSERT_TRUE(r->Begin2d());
        // Scale 2 makes the quad 32 pixels wide, from 84 to 116. The half turn brings white to the
        // top left and red to the bottom right.
        t->DrawSprite(100, 100, 1, 2, float(M_PI), 0);
        r->End2d();
        ExpectScene({{92, 92, kWhite}, {108, 108, kRed}});

        // Not drawn: outside 2D mode, or a simple texture.
        kxtest::ClearScene(kBackground);
        // This call comes before Begin2d and the next one uses a simple texture. Either would
        // leave red and white at the two points checked below if it drew.
        t->DrawSprite(TDrawSpec(TVec2(200, 200), 1, 4, 0));
        std::shared_ptr<TTexture> simple = TTexture::GetSimple("gl/quadrants.png");
        ASSERT_TRUE(r->Begin2d());
        simple->DrawSprite(TDrawSpec(TVec2(200, 200), 1, 4, 0));
        r->End2d();
        ExpectScene({{184, 184, kBg}, {216, 216, kBg}});
    });
}

TEST(SpriteGL, TreesDrawInLayerOrder)
{
    RunWithDisplay([](TPlatform*) {
        // Centred on the same point, the squares reach 8, 16 and 2 pixels out for red, blue and
        // green, so points further from the middle show the lower sprites.
        TMemoryImage red("gl/red.png", Solid(16, 16, kRed));
        TMemoryImage blue("gl/blue.png", Solid(32, 32, kBlue));
        TMemoryImage green("gl/green.png", Solid(4, 4, kGreen));
        std::shared_ptr<TSprite> root = TSprite::Create(0, TTexture::Get("gl/red.png"));
        root->GetSpec() = TDrawSpec(TVec2(300, 300), 1, 1, 0);
        std::shared_ptr<TSprite> under = TSprite::Create(-1, TTexture::Get("gl/blue.png"));
        std::shared_ptr<TSprite> over = TSprite::Create(1, TTexture::Get("gl/green.png"));
        // Added against the layer order on purpose: drawing in the order of insertion would let
        // blue cover everything. Layer -1 goes beneath the parent's own image and layer 1 above
        // it.
        root->AddChild(over);
        root->AddChild(under);

        TRenderer* r = TRenderer::GetInstance();
        // Depth -1 draws the whole tree and depth 0 the root alone, which leaves red in the middle
        // and background at 313.
        struct {
            int depth;
            std::vector<kxtest::TExpectedPixel> pixels;
        } cases[] = {
            {-1, {{300, 300, kGreen}, {305, 300, kRed}, {313, 300, kBlue}, {320, 300, kBg}}},
            {0, {{300, 300, kRed}, {305, 300, kRed}, {313, 300, kBg}}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.depth);
            kxtest::ClearScene(kBackground);
            ASSERT_TRUE(r->Begin2d());
            root->Draw(TDrawSpec(), c.depth);
            r->End2d();
            ExpectScene(c.pixels);
        }

        // A hidden sprite hides its subtree; a parent's placement moves it.
        kxtest::ClearScene(kBackground);
        ASSERT_TRUE(r->Begin2d());
        under->SetVisible(false);
        // The tree moves 100 pixels left. At 213 the blue square would show if hiding it had
        // failed, and the old place must be empty.
        root->Draw(TDrawSpec(TVec2(-100, 0), 1, 1, 0), -1);
        r->End2d();
        ExpectScene({{200, 300, kGreen}, {205, 300, kRed}, {213, 300, kBg}, {300, 300, kBg}});
    });
}

TEST(SpriteGL, HitTestsReadTheAlphaUnderThePoint)
{
    RunWithDisplay([](TPlatform*) {
        // Opaque left half, alpha 100 top right, transparent bottom right.
        TMemoryImage file("gl/hit.png", Quadrants({255, 100, 255, 0}));
        std::shared_ptr<TSprite> s = TSprite::Create(0, TTexture::Get("gl/hit.png"));
        ASSERT_TRUE(s->GetTexture());
        // Scale 2 gives a 32-pixel quad from (384, 284) up to, but not including, (416, 316).
        s->GetSpec() = TDrawSpec(TVec2(400, 300), 1, 2, 0);
        // Quadrant centres at +-8 from (400, 300).
        struct {
            int x, y, threshold;
            bool hit;
        } cases[] = {
            {392, 292, 1, true},    {408, 308, 1, false},  {408, 292, 1, true},
            {408, 292, 100, true},  {408, 292, 101, false}, {392, 308, 256, false},
            {408, 308, -1, true},   {416, 300, -1, false}, {392, 292, 0, true},
        };
        for (const auto& c : cases)
            EXPECT_EQ(s->HitTest(TPoint(c.x, c.y), TDrawSpec(), c.threshold, -1), c.hit)
                << "(" << c.x << ", " << c.y << ") threshold " << c.threshold;
        // Reading alpha goes through a shared pick target, which must exist once the cases above
        // have run.
        EXPECT_TRUE(gPickTarget);

        // Children count: a child covering the transparent corner makes it hit.
        TMemoryImage patch("gl/patch.png", Solid(4, 4, kGreen));
        std::shared_ptr<TSprite> child = TSprite::Create(1, TTexture::Get("gl/patch.png"));
        // The offset is in the parent's space and doubles with it: 400 + 2 * 4 = 408 and 300 + 2 *
        // 4 = 308, the middle of the transparent quadrant.
        child->GetSpec() = TDrawSpec(TVec2(4, 4), 1, 1, 0);
        s->AddChild(child);
        EXPECT_TRUE(s->HitTest(TPoint(408, 308), TDrawSpec(), 1, -1));
        // Depth 0 leaves the child out, so the same point falls back to the parent's own alpha of
        // 0.
        EXPECT_FALSE(s->HitTest(TPoint(408, 308), TDrawSpec(), 1, 0));

        // Inside a frame the pick target is refused.
        TRenderer* r = TRenderer::GetInstance();
        ASSERT_TRUE(r->BeginDraw(false));
        // This point hit in the first case above, so the miss comes from the open frame and not
        // from the image.
        EXPECT_FALSE(s->HitTest(TPoint(392, 292), TDrawSpec(), 1, -1));
        r->EndDraw(false);
    });
}

// Three frames for the three things tested: a registration point in the middle, one at the corner
// with half alpha, and a 16 x 16 cut that its own matrix doubles. The image name has no folder;
// the sheet is registered beside the XML.
const char* kSheetXml =
    "<sequence name=\"sheet\">\n"
    "  <img name=\"sheet.png\" w=\"64\" h=\"32\"/>\n"
    "  <framelist>\n"
    "    <frame x=\"0\" y=\"0\" w=\"32\" h=\"32\" regx=\"16\" regy=\"16\"/>\n"
    "    <frame x=\"32\" y=\"0\" w=\"32\" h=\"32\" regx=\"0\" regy=\"0\" alpha=\"0.5\"/>\n"
    "    <frame x=\"32\" y=\"0\" w=\"16\" h=\"16\" regx=\"0\" regy=\"0\" xform=\"2 0 0 2\"/>\n"
    "  </framelist>\n"
    "</sequence>\n";

// A 64 x 32 sheet: the left 32 x 32 red, the right green.
TBytes Sheet()
{
    // Each half has one colour, so the colour drawn tells which part of the sheet a frame was cut
    // from.
    TPngFixture f;
    f.width = 64;
    f.height = 32;
    f.colourType = PNG_COLOR_TYPE_RGB;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 64; x++)
            f.samples.insert(f.samples.end(), {uint8_t(x < 32 ? 255 : 0), uint8_t(x < 32 ? 0 : 255), 0});
    return WritePng(f);
}

TEST(AnimatedTextureGL, DrawsTheCurrentFrameAboutItsRegistrationPoint)
{
    RunWithDisplay([](TPlatform*) {
        // strlen leaves out the terminating zero, so the file holds the XML text alone. Both files
        // must be registered before the texture is requested.
        TMemoryImage xml("gl/anim/sheet.xml", TBytes(kSheetXml, kSheetXml + strlen(kSheetXml)));
        TMemoryImage png("gl/anim/sheet.png", Sheet());
        std::shared_ptr<TAnimatedTexture> a = TAnimatedTexture::Get("gl/anim/sheet");
        ASSERT_TRUE(a);
        TRenderer* r = TRenderer::GetInstance();
        // Green at alpha 0.5 over the background: half of 51 is 25, (255 + 102) / 2 is 178 and
        // half of 153 is 76, rounded down.
        const TColor32 halfGreen(25, 178, 76, 255);
        // All cases draw at (500, 300). Frame 0 is centred there and spans 484 to 516 across.
        // Frame 1 extends right and down to (532, 332); mirrored, it extends left from 500
        // instead. Frame 2 covers the same area as frame 1, because its matrix doubles the 16 x 16
        // cut before it is placed.
        struct {
            const char* what;
            int frame;
            unsigned flags;
            std::vector<kxtest::TExpectedPixel> pixels;
        } cases[] = {
            {"registration at the middle", 0, 0,
             {{500, 300, kRed}, {485, 285, kRed}, {514, 314, kRed}, {518, 300, kBg}, {482, 300, kBg}}},
            {"registration at the corner, half alpha", 1, 0,
             {{505, 305, halfGreen}, {530, 330, halfGreen}, {495, 305, kBg}}},
            {"mirrored registration", 1, TDrawSpec::kFlipX,
             {{490, 305, halfGreen}, {505, 305, kBg}}},
            {"frame transform first", 2, 0, {{530, 330, kGreen}, {534, 300, kBg}}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The current frame is kept in the texture object, so each case has to select its own
            // before drawing.
            a->SetCurrentFrame(c.frame);
            kxtest::ClearScene(kBackground);
            ASSERT_TRUE(r->Begin2d());
            r->SetFilteringMode(TRenderer::kFilterPoint);
            a->DrawSprite(500, 300, 1, 1, 0, c.flags);
            r->End2d();
            ExpectScene(c.pixels, 2, true);
        }

        // Frame -1 draws nothing.
        a->SetCurrentFrame(-1);
        kxtest::ClearScene(kBackground);
        ASSERT_TRUE(r->Begin2d());
        a->DrawSprite(500, 300, 1, 1, 0, 0);
        r->End2d();
        ExpectScene({{500, 300, kBg}});
    });
}

} // namespace

namespace {

// Unlike the tests above, this one registers no memory files: the two samples have to be present
// in the asset folder.
TEST(AnimatedTextureGL, SampleSheetLoadsFromTheAssetFolder)
{
    RunWithDisplay([](TPlatform*) {
        std::shared_ptr<TAnimatedTexture> xml = TAnimatedTexture::Get("samples/anim/sheet");
        ASSERT_TRUE(xml);
        std::shared_ptr<TAnimatedTexture> binary = TAnimatedTexture::Get("samples/anim/sheet_bin");
        ASSERT_TRUE(binary);
        // Assertions rather than expectations, because the lines after them index frame 0 and its
        // first anchor.
        ASSERT_EQ(binary->GetFrameCount(), 2);
        ASSERT_EQ(binary->GetFrame(0)->anchors.size(), 1u);
        EXPECT_STREQ(binary->GetFrame(0)->anchors[0].name.c_str(), "top");
        // The stored mask name carries the sheet's folder.
        EXPECT_STREQ(xml->GetData()->mMaskName.c_str(), "samples/anim/sheet_mask.png");

        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBackground);
        ASSERT_TRUE(r->Begin2d());
        // No frame was selected for this one, so it draws the frame it starts with; the binary
        // sheet is switched to its second frame.
        xml->DrawSprite(600, 300, 1, 1, 0, 0);
        binary->SetCurrentFrame(1);
        binary->DrawSprite(700, 300, 1, 1, 0, 0);
        r->End2d();
        // The disc's middle; the ring's hole and its band at three quarters.
        const TColor32 band(40 * 3 / 4 + 51 / 4, 200 * 3 / 4 + 102 / 4, 60 * 3 / 4 + 153 / 4, 255);
        ExpectScene({{600, 300, TColor32(230, 40, 30, 255)}, {620, 320, kBg}, {700, 300, kBg},
                     {711, 300, band}}, 3, true);
    });
}

} // namespace
