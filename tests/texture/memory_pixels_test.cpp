// The pixels an OpenGL texture keeps in memory for readers that must not
// wait for the GPU: the loaded image is there at once, drawing into the
// texture on the GPU side makes the copy stale, and a lock brings it back.
#include "gl_fixture.h"

#include "core/render/renderer.h"
#include "core/render/texture.h"

#include "image_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

using kxtest::RunWithDisplay;

// A 6 x 4 RGBA image whose alpha is 10 * x + y, so that every texel tells
// where it came from.
TBytes Numbered()
{
    TPngFixture f;
    f.width = 6;
    f.height = 4;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < f.height; y++)
        for (int x = 0; x < f.width; x++)
            f.samples.insert(f.samples.end(), {200, 100, 50, uint8_t(10 * x + y)});
    return WritePng(f);
}

TEST(TextureMemory, LoadedImageIsReadableWithoutTheGpuUntilDrawnInto)
{
    RunWithDisplay([](TPlatform*) {
        TMemoryImage png("memory/numbered.png", Numbered());
        std::shared_ptr<TTexture> t = TTexture::Get("memory/numbered.png");
        ASSERT_TRUE(t);

        unsigned pitch = 0;
        const TColor32* pixels = t->PeekPixels(&pitch);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(8u, pitch) << "the pitch is the allocation's width";
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 6; x++)
                EXPECT_EQ(10 * x + y, pixels[y * pitch + x].Alpha()) << "at " << x << ", " << y;
        EXPECT_EQ(200, pixels[3 * pitch + 5].Red());

        // A fill runs on the GPU: the copy no longer matches the texture.
        TRenderer::GetInstance()->FillRect(TURect(0, 0, 2, 2), TColor(0, 0, 0, 0), t);
        EXPECT_EQ(nullptr, t->PeekPixels(&pitch));

        // A lock reads the texture back, and the copy is current again.
        TColor32* locked = nullptr;
        ASSERT_TRUE(t->Lock(&locked, &pitch));
        t->Unlock();
        pixels = t->PeekPixels(&pitch);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(0, pixels[pitch + 1].Alpha());
        EXPECT_EQ(52, pixels[2 * pitch + 5].Alpha());
        // The texture was made from memory at the fill: the image went up,
        // the rest of the allocation is transparent black.
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                if (x >= 6 || y >= 4) {
                    EXPECT_EQ(0u, pixels[y * pitch + x].argb) << "at " << x << ", " << y;
                }
    });
}

TEST(TextureMemory, WritesThroughALockBeforeTheFirstDrawReachTheTexture)
{
    RunWithDisplay([](TPlatform*) {
        TMemoryImage png("memory/numbered.png", Numbered());
        std::shared_ptr<TTexture> t = TTexture::Get("memory/numbered.png");
        ASSERT_TRUE(t);
        TColor32* locked = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(t->Lock(&locked, &pitch));
        EXPECT_EQ(23, locked[3 * pitch + 2].Alpha());
        EXPECT_EQ(0u, locked[6 * pitch + 7].argb);
        locked[1 * pitch + 1] = TColor32(1, 2, 3, 4);
        locked[6 * pitch + 7] = TColor32(5, 6, 7, 8); // below the image
        t->Unlock();

        // Memory shows the writes at once.
        unsigned peekPitch = 0;
        const TColor32* pixels = t->PeekPixels(&peekPitch);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(TColor32(1, 2, 3, 4).argb, pixels[pitch + 1].argb);

        // Drawing into it makes the texture from what memory holds now.
        TRenderer::GetInstance()->FillRect(TURect(0, 0, 1, 1), TColor(0, 0, 0, 0), t);
        ASSERT_TRUE(t->Lock(&locked, &pitch));
        EXPECT_EQ(0u, locked[0].argb);
        EXPECT_EQ(TColor32(1, 2, 3, 4).argb, locked[pitch + 1].argb);
        EXPECT_EQ(TColor32(5, 6, 7, 8).argb, locked[6 * pitch + 7].argb);
        EXPECT_EQ(52, locked[2 * pitch + 5].Alpha());
        EXPECT_EQ(0u, locked[7 * pitch + 0].argb);
        t->Unlock();
    });
}

} // namespace
