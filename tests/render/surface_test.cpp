// Texture surfaces: allocation, locking with the CPU copy, fills, clears,
// colour keys, copies along all four routes, and render targets into them.

#include "gl_fixture.h"

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"
#include "gl/gl_texture_data.h"

#include <vector>

namespace {

using kxtest::ExpectScene;
using kxtest::Near;
using kxtest::RunWithDisplay;

const TColor32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kClear;

// The pixel at (x, y) of a surface, through its lock.
TColor32 At(TTextureData* data, unsigned x, unsigned y)
{
    // Locks and unlocks around a single read, so the tests release their own lock first. A refused
    // lock gives a default-built colour, which then fails the comparison in the caller.
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!data->Lock(&pixels, &pitch))
        return TColor32();
    // The pitch is the allocation's width in pixels, 512 for an image 300 wide, so indexing by
    // mWidth would read the wrong row. The pixel is copied before Unlock, which may itself change
    // alpha.
    TColor32 p = pixels[size_t(y) * pitch + x];
    data->Unlock();
    return p;
}

TColor32 At(const std::shared_ptr<TTexture>& texture, unsigned x, unsigned y)
{
    return At(texture->GetData(), x, y);
}

// Paints a surface through its lock: each pixel from a function of (x, y).
template <class F>
void Paint(TTextureData* data, F colourAt)
{
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    // A failed ASSERT leaves only this helper; the test goes on and fails at its pixel checks.
    ASSERT_TRUE(data->Lock(&pixels, &pitch));
    // Covers the image alone. The margin between the image and its larger allocation is not
    // written.
    for (unsigned y = 0; y < data->mHeight; ++y)
        for (unsigned x = 0; x < data->mWidth; ++x)
            pixels[size_t(y) * pitch + x] = colourAt(x, y);
    data->Unlock();
}

// A recognisable pattern: red in x, green in y.
TColor32 Pattern(unsigned x, unsigned y)
{
    // Neighbouring pixels differ by 8, more than the default tolerance of 2, so a copy that is off
    // by one pixel is caught. (2, 3) gives (16, 24, 128). Coordinates up to 31 fit in a byte.
    return TColor32((unsigned char)(x * 8), (unsigned char)(y * 8), 128, 255);
}

struct TSizeCase {
    // Requested size, the side of the square that should be allocated, and the offsets expected
    // for it.
    unsigned w, h, side, offsetX, offsetY;
};

// The side is the larger dimension rounded up to a power of two, and each offset is half the spare
// room, rounded down. For 300 by 200 the side is 512 with offsets 212 / 2 = 106 and 312 / 2 = 156;
// for 3 by 5 it is 8 with 5 / 2 = 2 and 3 / 2 = 1. An empty 0 by 0 surface still succeeds and has
// a texture name.
TEST(Surfaces, AllocationsArePowerOfTwoSquares)
{
    const TSizeCase cases[] = {
        {300, 200, 512, 106, 156}, {256, 256, 256, 0, 0}, {1, 1, 1, 0, 0},
        {0, 0, 0, 0, 0},           {3, 5, 8, 2, 1},        {64, 16, 64, 0, 24},
    };
    RunWithDisplay([&](TPlatform*) {
        for (const TSizeCase& c : cases) {
            TGLTextureData data;
            ASSERT_TRUE(data.CreateSurface(c.w, c.h)) << c.w << "x" << c.h;
            EXPECT_EQ(data.mWidth, c.w);
            EXPECT_EQ(data.mHeight, c.h);
            EXPECT_EQ(data.mAllocWidth, c.side) << c.w << "x" << c.h;
            EXPECT_EQ(data.mAllocHeight, c.side) << c.w << "x" << c.h;
            EXPECT_EQ(data.mOffsetX, c.offsetX) << c.w << "x" << c.h;
            EXPECT_EQ(data.mOffsetY, c.offsetY) << c.w << "x" << c.h;
            EXPECT_NE(data.GetTextureName(), TGLTextureData::kNoTexture);
        }
        // A simple image wider than the display lives in client memory.
        TGLTextureData wide;
        // Set before CreateSurface, which chooses the kind of storage. At 1000 pixels the image
        // exceeds the 800-pixel display, so it gets exactly its own size, no rounding and no
        // texture name.
        wide.SetFlag(TTextureData::kSimple, true);
        ASSERT_TRUE(wide.CreateSurface(1000, 20));
        EXPECT_TRUE(wide.IsSlow());
        EXPECT_EQ(wide.mAllocWidth, 1000u);
        EXPECT_EQ(wide.mAllocHeight, 20u);
        EXPECT_EQ(wide.GetTextureName(), TGLTextureData::kNoTexture);
    });
}

TEST(Surfaces, LockGivesTheAllocationAndUnlockMakesTheImageOpaque)
{
    RunWithDisplay([](TPlatform*) {
        TGLTextureData data;
        ASSERT_TRUE(data.CreateSurface(300, 200));
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        // Without a place for the pixel pointer the lock is refused, and the proper lock on the
        // next line must still work.
        EXPECT_FALSE(data.Lock(nullptr, &pitch));
        ASSERT_TRUE(data.Lock(&pixels, &pitch));
        EXPECT_EQ(pitch, 512u);
        EXPECT_EQ(pixels[0].argb, 0u) << "a new surface is transparent black";
        // Inside the 300 by 200 image, so Unlock raises its alpha from 0 to 255 because the
        // surface has no alpha flag.
        pixels[5 * pitch + 5] = TColor32(10, 20, 30, 0);
        // Column 400, row 300 lies outside the image but inside the 512 by 512 allocation.
        pixels[300 * pitch + 400] = TColor32(40, 50, 60, 0);
        data.Unlock();
        // Read back from the GPU texture, not the buffer as it was left.
        EXPECT_EQ(At(&data, 5, 5).argb, TColor32(10, 20, 30, 255).argb);
        EXPECT_EQ(At(&data, 400, 300).argb, TColor32(40, 50, 60, 0).argb) << "the margin keeps its alpha";

        TGLTextureData withAlpha;
        // With the alpha flag set, Unlock leaves alpha alone, so the 4 written below comes back as
        // 4.
        withAlpha.SetFlag(TTextureData::kAlpha, true);
        ASSERT_TRUE(withAlpha.CreateSurface(8, 8));
        Paint(&withAlpha, [](unsigned, unsigned) { return TColor32(1, 2, 3, 4); });
        EXPECT_EQ(At(&withAlpha, 7, 7).argb, TColor32(1, 2, 3, 4).argb);

        data.Clear();
        // The whole value is zero, alpha included: At copies the pixel before its own Unlock can
        // make it opaque.
        EXPECT_EQ(At(&data, 5, 5).argb, 0u);
    });
}

TEST(Surfaces, ColourKeyActsOnceOverTheWholeAllocation)
{
    RunWithDisplay([](TPlatform*) {
        TGLTextureData data;
        // A 3 by 3 image gets a 4 by 4 allocation, which leaves row 3 and column 3 as margin.
        ASSERT_TRUE(data.CreateSurface(3, 3));
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(data.Lock(&pixels, &pitch));
        // Unlock makes this pixel opaque before the key is applied; the key then clears all four
        // channels to zero.
        pixels[0] = TColor32(255, 0, 255, 10);
        // Green is off by one, so this is no match: the key colour is compared exactly, without a
        // tolerance.
        pixels[1] = TColor32(255, 1, 255, 0);
        pixels[3 * pitch + 3] = TColor32(255, 0, 255, 255); // in the margin
        data.Unlock();
        data.ProcessColor();
        EXPECT_TRUE(data.HasFlag(TTextureData::kAlpha));
        EXPECT_EQ(At(&data, 0, 0).argb, 0u);
        EXPECT_EQ(At(&data, 1, 0).argb, TColor32(255, 1, 255, 255).argb);
        EXPECT_EQ(At(&data, 3, 3).argb, 0u);

        // Writes a fresh key-coloured pixel after the first pass. It must survive the second call
        // unchanged.
        ASSERT_TRUE(data.Lock(&pixels, &pitch));
        pixels[2] = TColor32(255, 0, 255, 255);
        data.Unlock();
        data.ProcessColor();
        EXPECT_EQ(At(&data, 2, 0).argb, TColor32(255, 0, 255, 255).argb) << "a second key does nothing";
    });
}

TEST(Surfaces, FillRectWritesTheTexturesOwnPixels)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        std::shared_ptr<TTexture> alpha = TTexture::Create(64, 64, true);
        std::shared_ptr<TTexture> opaque = TTexture::Create(64, 64, false);
        ASSERT_TRUE(alpha && opaque);
        // Texture pixels: not moved by the viewport.
        r->PushViewport(TRect(100, 100, 200, 200));
        r->FillRect(TURect(8, 8, 16, 16), TColor(0, 1, 0, 0.5f), alpha);
        r->FillRect(TURect(8, 8, 16, 16), TColor(0, 1, 0, 0.5f), opaque);
        // Left 30 is greater than right 20. Pixel (25, 35), checked below, lies between the two
        // edges and must stay empty.
        r->FillRect(TURect(30, 30, 20, 40), TColor(1, 0, 0, 1), alpha);
        r->PopViewport();
        EXPECT_TRUE(Near(At(alpha, 8, 8), TColor32(0, 255, 0, 127)));
        EXPECT_TRUE(Near(At(alpha, 15, 15), TColor32(0, 255, 0, 127)));
        // (15, 15) is the last filled pixel, as right and bottom are exclusive; (16, 16) and (7,
        // 8) are the neighbours just outside.
        EXPECT_EQ(At(alpha, 16, 16).argb, 0u);
        EXPECT_EQ(At(alpha, 7, 8).argb, 0u);
        EXPECT_EQ(At(alpha, 25, 35).argb, 0u) << "an inverted rectangle fills nothing";
        EXPECT_TRUE(Near(At(opaque, 8, 8), kGreen)) << "no alpha flag: opaque fill";

        TGLTextureData slow;
        // Both flags go in before CreateSurface, so this small surface is kept in client memory
        // and tests the other fill path.
        slow.SetFlag(TTextureData::kSlow | TTextureData::kSimple, true);
        ASSERT_TRUE(slow.CreateSurface(10, 10));
        slow.FillRect(2, 2, 2, 8, TColor(1, 0, 0, 1));
        EXPECT_EQ(At(&slow, 2, 2).argb, 0u) << "left = right fills nothing";
        slow.FillRect(2, 2, 4, 4, TColor(1, 0, 0, 1));
        // Reaches past three sides and is cut to columns 0 to 9 of row 0, so (9, 0) is blue and
        // the red square below is untouched.
        slow.FillRect(-5, -5, 100, 1, TColor(0, 0, 1, 1));
        EXPECT_EQ(At(&slow, 3, 3).argb, kRed.argb);
        EXPECT_EQ(At(&slow, 9, 0).argb, kBlue.argb);
        // Nothing was filled here. The earlier At calls unlocked the surface, and that set the
        // alpha of its zero pixels to 255.
        EXPECT_EQ(At(&slow, 4, 4).argb, TColor32(0, 0, 0, 255).argb) << "unlocked without alpha: opaque";
    });
}

TEST(Surfaces, CopiesBetweenTexturesAndToTheSurface)
{
    RunWithDisplay([](TPlatform*) {
        std::shared_ptr<TTexture> source = TTexture::Create(16, 16, false);
        std::shared_ptr<TTexture> gpu = TTexture::Create(32, 32, false);
        ASSERT_TRUE(source && gpu);
        Paint(source->GetData(), Pattern);

        // GPU to GPU, through the scratch framebuffers.
        TRect part(2, 3, 10, 9);
        // The part is 8 by 6 pixels, so it fills (20, 4) up to but not including (28, 10). Its
        // last pixel (27, 9) comes from (2 + 7, 3 + 5) = (9, 8); columns 19 and 28 must stay
        // black.
        source->GetData()->CopyPixels(20, 4, &part, gpu);
        EXPECT_EQ(At(gpu, 20, 4).argb, Pattern(2, 3).argb);
        EXPECT_EQ(At(gpu, 27, 9).argb, Pattern(9, 8).argb);
        EXPECT_EQ(At(gpu, 28, 4).argb, TColor32(0, 0, 0, 255).argb);
        EXPECT_EQ(At(gpu, 19, 4).argb, TColor32(0, 0, 0, 255).argb);

        // Client memory to GPU.
        TGLTextureData slow;
        slow.SetFlag(TTextureData::kSlow | TTextureData::kSimple, true);
        ASSERT_TRUE(slow.CreateSurface(16, 16));
        Paint(&slow, Pattern);
        TRect all(0, 0, 16, 16);
        // Only 4 by 4 of the 16 by 16 pixels fit between (28, 28) and the edge of the 32 by 32
        // texture; the rest is cut. (31, 30) shows source pixel (3, 2).
        slow.CopyPixels(28, 28, &all, gpu);
        EXPECT_EQ(At(gpu, 28, 28).argb, Pattern(0, 0).argb);
        EXPECT_EQ(At(gpu, 31, 30).argb, Pattern(3, 2).argb);

        // Into a slow texture: nothing.
        std::shared_ptr<TTexture> slowTexture = TTexture::Create(4, 4, false);
        ASSERT_TRUE(slowTexture);
        slowTexture->GetData()->SetFlag(TTextureData::kSlow, true);
        // No pixel is checked after these two calls; they only have to return for both kinds of
        // source.
        source->GetData()->CopyPixels(0, 0, nullptr, slowTexture);
        slow.CopyPixels(0, 0, nullptr, slowTexture);

        // Both kinds to the drawing surface, top-left corner at (x, y).
        kxtest::ClearScene(TColor(0, 0, 0, 1));
        // A null rectangle copies the whole image and an empty texture pointer means the drawing
        // surface, so the 16 by 16 image ends at (115, 65).
        source->GetData()->CopyPixels(100, 50, nullptr, std::shared_ptr<TTexture>());
        TRect slowPart(4, 4, 12, 12);
        // The part starts at (4, 4), so that pixel lands on (300, 200) and (307, 203) shows (11,
        // 7).
        slow.CopyPixels(300, 200, &slowPart, std::shared_ptr<TTexture>());
        ExpectScene({{100, 50, Pattern(0, 0)}, {101, 52, Pattern(1, 2)}, {115, 65, Pattern(15, 15)},
                     {116, 50, TColor32(0, 0, 0, 255)}, {300, 200, Pattern(4, 4)}, {307, 203, Pattern(11, 7)},
                     {308, 200, TColor32(0, 0, 0, 255)}, {299, 200, TColor32(0, 0, 0, 255)}});
    });
}

TEST(Surfaces, TexturedDrawsSampleTheImageInTheTopLeftCorner)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        std::shared_ptr<TTexture> texture = TTexture::Create(4, 2, false);
        ASSERT_TRUE(texture);
        Paint(texture->GetData(), [](unsigned x, unsigned y) { return x < 2 ? (y == 0 ? kRed : kGreen) : kBlue; });
        // The 4 by 2 image sits in a 4 by 4 allocation. Texture coordinates refer to the
        // allocation, so the image's far corner is (4 / 4, 2 / 4) = (1, 0.5).
        const float aw = float(texture->GetData()->mAllocWidth), ah = float(texture->GetData()->mAllocHeight);
        kxtest::ClearScene(TColor(0, 0, 0, 1));
        r->Begin2d();
        r->SetTexture(texture);
        // Point sampling keeps the colour borders sharp; linear filtering would mix neighbouring
        // texels and the margin into the edges.
        r->SetFilteringMode(TRenderer::kFilterPoint);
        // Scaled by 10, at (100, 100).
        TVec2 corners[4] = {TVec2(0, 0), TVec2(40, 0), TVec2(40, 20), TVec2(0, 20)};
        const TVec2 uv[2] = {TVec2(0, 0), TVec2(4 / aw, 2 / ah)};
        TTransformedLitVert v[4];
        // Gives a quad from (100, 100) to (140, 120), with each texel a 10 by 10 block. (105, 115)
        // is therefore texel (0, 1), green, and (125, 105) is texel (2, 0), blue.
        CreateVertsFromRect(TVec2(100, 100), v, corners, uv, TMat3(), 1.0f, TColor(1, 1, 1, 1));
        TVertexSet set(v, 4);
        r->DrawVertices(TRenderer::kDrawTriangleFan, set);
        // Lines never use the texture.
        TTransformedLitVert line[2];
        // Half a pixel down puts the line through the centre of row 200, so rounding cannot move
        // it to a neighbouring row.
        line[0].position = TVec3(100, 200.5f, 0.1f);
        line[1].position = TVec3(200, 200.5f, 0.1f);
        line[0].diffuse = line[1].diffuse = TColor32(255, 255, 0, 255);
        // These coordinates point into the margin below the image, so a textured line would not
        // come out in the plain yellow of its vertices.
        line[0].uv = line[1].uv = TVec2(0.9f, 0.9f);
        TVertexSet lines(line, 2);
        r->DrawVertices(TRenderer::kDrawLines, lines);
        r->SetTexture(std::shared_ptr<TTexture>());
        r->End2d();
        ExpectScene({{105, 105, kRed}, {105, 115, kGreen}, {125, 105, kBlue}, {139, 119, kBlue},
                     {150, 200, TColor32(255, 255, 0, 255)}});
    });
}

// A 4 x 4 texture drawn as a quad whose texture coordinates span 0..2, so
// that the address mode decides what the right half shows.
void DrawRepeated(TRenderer* r, float x, float y)
{
    // At 80 pixels for two repeats, one copy of the image is 40 wide and one texel 10. The caller
    // chooses texture, filter and address mode and must be in 2D mode.
    TVec2 corners[4] = {TVec2(0, 0), TVec2(80, 0), TVec2(80, 40), TVec2(0, 40)};
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(2, 1)};
    TTransformedLitVert v[4];
    CreateVertsFromRect(TVec2(x, y), v, corners, uv, TMat3(), 1.0f, TColor(1, 1, 1, 1));
    TVertexSet set(v, 4);
    r->DrawVertices(TRenderer::kDrawTriangleFan, set);
}

TEST(Surfaces, MipmapsAndTextureAddressModes)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        // Left half red, right half blue.
        std::shared_ptr<TTexture> texture = TTexture::Create(4, 4, false);
        ASSERT_TRUE(texture);
        Paint(texture->GetData(), [](unsigned x, unsigned) { return x < 2 ? kRed : kBlue; });

        // A mipmapped surface keeps its pixels at level 0 and minifies
        // through the smaller levels.
        TGLTextureData mipmapped;
        mipmapped.SetFlag(TTextureData::kMipmap, true);
        ASSERT_TRUE(mipmapped.CreateSurface(4, 4));
        std::vector<TColor32> green(16, kGreen);
        // The source is 16 colours, one for each pixel of the 4 by 4 image.
        ASSERT_TRUE(mipmapped.FillSurface(4, 4, green.data()));
        EXPECT_EQ(At(&mipmapped, 3, 3).argb, kGreen.argb);

        kxtest::ClearScene(TColor(0, 0, 0, 1));
        r->Begin2d();
        r->SetTexture(texture);
        r->SetFilteringMode(TRenderer::kFilterPoint);
        // At x = 145 the coordinate is 45 / 40 = 1.125. Wrap turns it into 0.125, red; clamp stops
        // at the last column, blue; mirror gives 0.875, blue. At x = 175 it is 1.875, which wrap
        // leaves blue and mirror turns into 0.125, red.
        r->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
        DrawRepeated(r, 100, 100);
        r->SetTextureMapMode(TRenderer::kMapClamp, TRenderer::kMapClamp);
        DrawRepeated(r, 100, 200);
        r->SetTextureMapMode(TRenderer::kMapMirror, TRenderer::kMapClamp);
        DrawRepeated(r, 100, 300);
        r->SetTexture(std::shared_ptr<TTexture>());
        // The mipmapped surface is a bare TGLTextureData with no TTexture around it, so it is
        // handed straight to the display handler.
        TGLDisplayHandler::GetInstance()->SetTextureData(&mipmapped);
        TTransformedLitVert v[4];
        // One pixel for the whole 4 by 4 image, which forces the smaller levels to be sampled.
        // Green there means that FillSurface filled them too, not only level 0.
        TVec2 corners[4] = {TVec2(0, 0), TVec2(1, 0), TVec2(1, 1), TVec2(0, 1)};
        const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
        CreateVertsFromRect(TVec2(400, 100), v, corners, uv, TMat3(), 1.0f, TColor(1, 1, 1, 1));
        TVertexSet set(v, 4);
        r->SetFilteringMode(TRenderer::kFilterLinear);
        r->DrawVertices(TRenderer::kDrawTriangleFan, set);
        // Detaches the local surface before it goes out of scope.
        TGLDisplayHandler::GetInstance()->SetTextureData(nullptr);
        r->End2d();
        // Wrap repeats the image; clamp stretches its last column; mirror
        // repeats it backwards.
        ExpectScene({{105, 105, kRed}, {135, 105, kBlue}, {145, 105, kRed}, {175, 105, kBlue},
                     {105, 205, kRed}, {135, 205, kBlue}, {145, 205, kBlue}, {175, 205, kBlue},
                     {145, 305, kBlue}, {175, 305, kRed}, {400, 100, kGreen}});
    });
}

struct TTargetCase {
    TRenderer::ERenderTargetMode mode;
    bool alphaTexture;
    unsigned char fillAlpha;   // alpha of the filled area afterwards
    bool keepsOldImage;        // the texture's previous pixels survive outside the fill
};

// The fill has alpha 0.5, stored as 127 by the modes that keep alpha and as 255 by the opaque
// ones. The last case asks to keep alpha on a texture without an alpha flag and must still end up
// with 255.
TEST(Surfaces, RenderTargetModesStoreTheirResult)
{
    const TTargetCase cases[] = {
        {TRenderer::kRenderTargetOpaque, true, 255, false},
        {TRenderer::kRenderTargetKeepAlpha, true, 127, false},
        {TRenderer::kRenderTargetFromTextureOpaque, true, 255, true},
        {TRenderer::kRenderTargetFromTexture, true, 127, true},
        {TRenderer::kRenderTargetKeepAlpha, false, 255, false},
    };
    RunWithDisplay([&](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        for (const TTargetCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.alphaTexture ? " alpha" : ""));
            std::shared_ptr<TTexture> target = TTexture::Create(64, 32, c.alphaTexture);
            ASSERT_TRUE(target);
            // Blue with alpha 200 marks the old image, distinct from both the red fill and the
            // cleared surface.
            Paint(target->GetData(), [](unsigned, unsigned) { return TColor32(0, 0, 255, 200); });
            // Wipes what the previous case drew, so blue below the fill can only come from this
            // case's texture.
            kxtest::ClearScene(TColor(0, 0, 0, 0));
            ASSERT_TRUE(r->BeginRenderTarget(target, c.mode));
            r->Begin2d();
            // Rows 0-3 (the top of the image) red at half alpha.
            r->FillRect(TURect(0, 0, 64, 4), TColor(1, 0, 0, 0.5f));
            r->End2d();
            r->EndRenderTarget();
            EXPECT_TRUE(Near(At(target, 10, 0), TColor32(255, 0, 0, c.fillAlpha)));
            EXPECT_TRUE(Near(At(target, 63, 3), TColor32(255, 0, 0, c.fillAlpha)));
            // Row 20 is well below the filled rows. Old image kept: blue, with alpha 200 or forced
            // to 255. Not kept: black, with alpha 0 only when an alpha texture keeps its alpha.
            TColor32 below = At(target, 10, 20);
            if (c.keepsOldImage)
                EXPECT_TRUE(Near(below, TColor32(0, 0, 255, c.fillAlpha == 255 ? 255 : 200)));
            else
                EXPECT_TRUE(Near(below, TColor32(0, 0, 0, c.alphaTexture && c.fillAlpha != 255 ? 0 : 255)));
        }
    });
}

TEST(Surfaces, AlphaMaskTargetsReplaceOnlyTheAlphaByCoverage)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        std::shared_ptr<TTexture> mask = TTexture::Create(32, 16, true);
        ASSERT_TRUE(mask);
        // Starts fully opaque, so an alpha of 0 afterwards must come from the mask and not from
        // the old pixels. The blue must survive all the white drawing.
        Paint(mask->GetData(), [](unsigned, unsigned) { return TColor32(0, 0, 255, 255); });
        ASSERT_TRUE(r->BeginRenderTarget(mask, TRenderer::kRenderTargetAlphaMask));
        r->Begin2d();
        // Sets the alpha of columns 0 to 7 to 127 directly; the quads after it add to what is
        // there.
        r->FillRect(TURect(0, 0, 8, 16), TColor(1, 1, 1, 0.5f));
        // Normal and additive blending both add the vertex alpha; the two
        // quads overlap in columns 12-15.
        TColor32 quarter(255, 255, 255, 63);
        kxtest::DrawQuad(8, 0, 16, 16, quarter);
        r->SetBlendMode(TRenderer::kBlendAdditiveAlpha);
        // Overlaps the first quad, so column 13 collects 63 + 63 = 126, while column 9 has 63 from
        // the first alone.
        kxtest::DrawQuad(12, 0, 20, 16, quarter);
        r->End2d();
        r->EndRenderTarget();
        EXPECT_TRUE(Near(At(mask, 2, 2), TColor32(0, 0, 255, 127)));
        EXPECT_TRUE(Near(At(mask, 9, 2), TColor32(0, 0, 255, 63)));
        EXPECT_TRUE(Near(At(mask, 13, 2), TColor32(0, 0, 255, 126)));
        // No drawing reached column 25, so its coverage is zero and the texture's former 255 is
        // replaced.
        EXPECT_TRUE(Near(At(mask, 25, 2), TColor32(0, 0, 255, 0)));
    });
}

TEST(Surfaces, CaptureTextureGetsTheFrameTopRowFirst)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        std::shared_ptr<TTexture> capture = TTexture::Create(800, 600, false);
        // One pixel narrower than the display, to show that only an exact match is accepted and
        // that a refused texture does not displace the earlier one.
        std::shared_ptr<TTexture> narrow = TTexture::Create(799, 600, false);
        ASSERT_TRUE(capture && narrow);
        r->SetCaptureTexture(capture);
        r->SetCaptureTexture(narrow);
        EXPECT_EQ(r->GetCaptureTexture(), capture) << "a texture of another size is ignored";

        ASSERT_TRUE(r->BeginDraw(false));
        r->Begin2d();
        r->FillRect(TURect(0, 0, 800, 300), TColor(1, 0, 0, 1));
        r->FillRect(TURect(0, 300, 800, 600), TColor(0, 0, 1, 1));
        // A mark in one corner makes orientation visible: in an upside-down capture (5, 5) would
        // be blue, and in one mirrored sideways it would be red.
        r->FillRect(TURect(0, 0, 10, 10), TColor(0, 1, 0, 1));
        r->End2d();
        // The capture must be finished when this returns, with the request dropped and the texture
        // and blend mode it needed put back, as the next checks confirm.
        r->EndDraw(true);
        EXPECT_FALSE(r->GetCaptureTexture()) << "a capture is taken once";
        EXPECT_FALSE(r->GetTexture()) << "the capture gives the current texture back";
        EXPECT_EQ(r->GetDisplayHandler()->GetBlendMode(), TRenderer::kBlendNormal);
        EXPECT_TRUE(Near(At(capture, 5, 5), kGreen));
        EXPECT_TRUE(Near(At(capture, 400, 10), kRed));
        EXPECT_TRUE(Near(At(capture, 400, 599), kBlue));
        // The frame itself is left as it was drawn.
        ExpectScene({{5, 5, kGreen}, {400, 10, kRed}, {400, 599, kBlue}}, 2, true);
    });
}

} // namespace
