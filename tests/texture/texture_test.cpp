// The texture cache and image loading, over surfaces in plain memory: cache
// handles, sharing and reloading, options and extension fallback, alpha
// decisions, masks, the size limit, allocation and offsets.
#include "core/asset/asset_manager.h"
#include "core/render/texture.h"

#include "cpu_surface.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

// Checks how textures are named, cached, sized, loaded and given alpha. Most tests encode a small
// PNG or JPEG, register its bytes under a file name with TMemoryImage, ask TTexture for that name,
// and then look at the texture's data, its entry in the asset manager and the pixels of its
// TCpuSurface. The cache shares a texture for as long as somebody holds it, so the place where a
// pointer is dropped decides whether the next request loads again. The allocation limit sMaxAlloc
// is static and outlasts a test, so a test that lowers it puts it back.
class TextureCache : public testing::Test {
protected:
    // Members are destroyed in reverse order, so mSurfaces goes first, while the asset manager
    // still exists.
    TAssetManager mAssets;
    TCpuSurfaces mSurfaces;
};

// Gives every pixel the same colour, as three samples without alpha: 4 by 4 makes 48 samples. Any
// position inside the image can then be compared with one value.
TBytes RgbPng(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    TPngFixture f;
    f.width = w;
    f.height = h;
    f.colourType = PNG_COLOR_TYPE_RGB;
    for (int i = 0; i < w * h; i++)
        f.samples.insert(f.samples.end(), {r, g, b});
    return WritePng(f);
}

// One sample a pixel; the cast makes the product a size_t. JPEG is lossy, so a test that reads
// such a value back has to allow a small difference.
TBytes GreyJpeg(int w, int h, uint8_t grey)
{
    return WriteJpeg(w, h, true, TBytes(size_t(w) * h, grey));
}

// A handle is the name with its backslashes turned into slashes, then a, m and s for the flags
// that are set, then tex. Options after a question mark stay in the name and add no marker:
// bg.png?mipmap with the mipmap argument false has no :m.
TEST(TextureHandle, NamesFlagsAndMasks)
{
    struct {
        const char* name;
        bool alpha, mipmap, simple;
        const char* handle;
    } cases[] = {
        {"images\\menu\\bg.png", true, true, false, "images/menu/bg.png:a:m:tex"},
        {"images/cursor_sw.png", false, false, true, "images/cursor_sw.png:s:tex"},
        {"bg.png?mipmap", false, false, false, "bg.png?mipmap:tex"},
        {"bg.png", false, true, false, "bg.png:m:tex"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(TTextureData::TextureHandle(c.name, c.alpha, c.mipmap, c.simple).c_str(), c.handle);
    // The str wrappers select the overload that takes a mask. A bare literal converts to bool by a
    // built-in conversion, which ranks ahead of one to a class, so it could end up as the alpha
    // flag.
    EXPECT_STREQ(TTextureData::TextureHandle(str("a.jpg"), str("a_mask.jpg"), false, false).c_str(),
                 "a.jpg:a_mask.jpg:tex");
    // Backslashes stay in merged handles.
    EXPECT_STREQ(TTextureData::TextureHandle(str("x\\a.jpg"), str("m"), true, false).c_str(),
                 "x\\a.jpg:m:m:tex");
}

TEST_F(TextureCache, SharesWhileAliveAndReloadsAfterwards)
{
    TMemoryImage file("a/b.png", RgbPng(4, 4, 1, 2, 3));
    std::shared_ptr<TTexture> first = TTexture::Get("a/b.png");
    ASSERT_TRUE(first);
    // Both spellings lead to the one handle a/b.png:tex, so this finds the live texture.
    EXPECT_EQ(TTexture::Get("a\\b.png"), first);
    EXPECT_TRUE(mAssets.HasEntry("a/b.png:tex"));
    // Flag 4 is not part of the handle: a live texture is shared whatever
    // it was asked with.
    EXPECT_EQ(TTexture::Get("a/b.png", TTexture::kGetNoAlpha), first);
    // Mipmaps and alpha are.
    std::shared_ptr<TTexture> mipmapped = TTexture::Get("a/b.png", TTexture::kGetMipmap);
    ASSERT_TRUE(mipmapped);
    EXPECT_NE(mipmapped, first);
    EXPECT_TRUE(mipmapped->GetData()->HasFlag(TTextureData::kMipmap));

    // Counted while the plain and the mipmapped texture both live. first is the last pointer to
    // its texture, so the reset frees exactly one surface; a cache holding a strong pointer of its
    // own would fail here.
    int live = TCpuSurface::sLive;
    first.reset();
    EXPECT_EQ(TCpuSurface::sLive, live - 1);
    // InternalGet takes a finished handle and does not load, so it can show that the texture is
    // gone. Get then reads the image anew, which is why the file stays registered to the end of
    // the test.
    EXPECT_FALSE(TTexture::InternalGet("a/b.png:tex"));
    EXPECT_TRUE(TTexture::Get("a/b.png"));
}

TEST_F(TextureCache, ExtensionFallbackAndOptions)
{
    TMemoryImage jpg("bg.jpg", GreyJpeg(8, 8, 50));
    std::shared_ptr<TTexture> bg = TTexture::Get("bg");
    ASSERT_TRUE(bg);
    // The data records the file that was found, while the cache entry below keeps the name that
    // was asked for.
    EXPECT_STREQ(bg->GetData()->mFileName.c_str(), "bg.jpg");
    EXPECT_FALSE(bg->HasAlpha());
    EXPECT_TRUE(mAssets.HasEntry("bg:tex"));

    std::shared_ptr<TTexture> options = TTexture::Get("bg?mipmap alpha");
    ASSERT_TRUE(options);
    // The extension goes in before the question mark, not at the end of the whole name.
    EXPECT_STREQ(options->GetData()->mFileName.c_str(), "bg.jpg?mipmap alpha");
    EXPECT_TRUE(options->GetData()->HasFlag(TTextureData::kMipmap));
    EXPECT_TRUE(options->HasAlpha());
    EXPECT_TRUE(mAssets.HasEntry("bg?mipmap alpha:tex"));

    // A name with an extension that is missing does not fall back; other
    // extensions and upper-case ones are not images.
    TMemoryImage gif("pic.gif", GreyJpeg(8, 8, 50));
    // pic.gif holds valid JPEG data, so it is its extension that makes it fail, not its content.
    for (const char* missing : {"bg.png", "pic.gif", "BG.JPG", "absent", "absent?slow"})
        EXPECT_FALSE(TTexture::Get(missing)) << missing;
}

TEST_F(TextureCache, AllocationOffsetsAndSizeLimit)
{
    TMemoryImage image("wide.png", RgbPng(300, 200, 9, 8, 7));
    std::shared_ptr<TTexture> t = TTexture::Get("wide.png");
    ASSERT_TRUE(t);
    TTextureData* data = t->GetData();
    EXPECT_EQ(t->GetWidth(), 300u);
    EXPECT_EQ(t->GetHeight(), 200u);
    // The longer side, 300, is rounded up to a power of two, 512, and the other side follows it to
    // make a square. The offsets are half of what is left over: (512 - 300) / 2 = 106 and (512 -
    // 200) / 2 = 156.
    EXPECT_EQ(data->mAllocWidth, 512u);
    EXPECT_EQ(data->mAllocHeight, 512u);
    EXPECT_EQ(data->mOffsetX, 106u);
    EXPECT_EQ(data->mOffsetY, 156u);
    EXPECT_EQ(t->GetInternalSize(), TPoint(512, 512));
    TCpuSurface* surface = TCpuSurface::Of(t);
    // The pixels start at the surface's top left corner whatever the offsets say: (299, 199) is
    // the image's last pixel and column 300 is already empty margin.
    EXPECT_EQ(surface->At(299, 199).argb, 0xFF090807u);
    EXPECT_EQ(surface->At(300, 0).argb, 0u);

    // A simple texture is as tall as its image needs.
    std::shared_ptr<TTexture> simple = TTexture::GetSimple("wide.png");
    ASSERT_TRUE(simple);
    EXPECT_TRUE(simple->IsSimple());
    EXPECT_EQ(simple->GetData()->mAllocWidth, 512u);
    // Here each side is rounded by itself, so 200 gives 256 and not 512.
    EXPECT_EQ(simple->GetData()->mAllocHeight, 256u);
    EXPECT_TRUE(mAssets.HasEntry("wide.png:s:tex"));

    // The limit is inclusive: 1024 passes and 1025 does not, even with a height of 10. The slow
    // option lifts it for the 2000 wide strip, which is then laid out as a simple texture of 2048
    // by 128.
    TMemoryImage largest("largest.png", RgbPng(1024, 1024, 1, 1, 1));
    TMemoryImage tooWide("toowide.png", RgbPng(1025, 10, 1, 1, 1));
    TMemoryImage strip("strip.png", RgbPng(2000, 100, 1, 1, 1));
    EXPECT_TRUE(TTexture::Get("largest.png"));
    EXPECT_FALSE(TTexture::Get("toowide.png"));
    EXPECT_FALSE(TTexture::Get("strip.png"));
    std::shared_ptr<TTexture> slow = TTexture::Get("strip.png?slow");
    ASSERT_TRUE(slow);
    EXPECT_TRUE(slow->GetData()->HasFlag(TTextureData::kSlow));
    EXPECT_TRUE(slow->IsSimple());
    EXPECT_EQ(slow->GetData()->mAllocWidth, 2048u);
    EXPECT_EQ(slow->GetData()->mAllocHeight, 128u);

    // A surface that cannot be allocated fails the load.
    TCpuSurface::sMaxAlloc = 256;
    // The mipmap flag gives a handle that is not in use yet. Without it the live texture t would
    // be shared, and no allocation would be tried.
    EXPECT_FALSE(TTexture::Get("wide.png", TTexture::kGetMipmap));
    TCpuSurface::sMaxAlloc = 1u << 16;
}

TEST_F(TextureCache, AlphaComesFromFlagsOptionsOrTheImage)
{
    // The top byte, 0x40, is the alpha, followed by red, green and blue.
    TMemoryImage rgba("rgba.png", WriteSolidPng(2, 2, 0x40102030));
    TMemoryImage rgb("rgb.png", RgbPng(2, 2, 1, 2, 3));
    TMemoryImage jpg("grey.jpg", GreyJpeg(8, 8, 9));
    struct {
        const char* name;
        unsigned flags;
        bool alpha;
    } cases[] = {
        {"rgba.png", 0, true},
        {"rgb.png", 0, false},
        {"rgb.png", TTexture::kGetAlpha, true},
        {"rgb.png?alpha", 0, true},
        {"grey.jpg", 0, false},
        {"grey.jpg", TTexture::kGetAlpha, true},
    };
    // Each texture dies at the end of its pass, so the next row loads afresh. The request after
    // the loop needs this too: kGetNoAlpha is not part of the handle, so a living rgba.png would
    // be returned with its alpha.
    for (const auto& c : cases) {
        std::shared_ptr<TTexture> t = TTexture::Get(c.name, c.flags);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->HasAlpha(), c.alpha) << c.name << " flags " << c.flags;
    }

    // Asked without alpha, a PNG with alpha keeps its pixels until a lock
    // and unlock make the image opaque.
    std::shared_ptr<TTexture> opaque = TTexture::Get("rgba.png", TTexture::kGetNoAlpha);
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->HasAlpha());
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    ASSERT_TRUE(opaque->Lock(&pixels, &pitch));
    // The pitch counts pixels, not bytes, so pitch + 1 is the pixel at (1, 1). Its alpha is still
    // the 0x40 of the file.
    EXPECT_EQ(pixels[pitch + 1].argb, 0x40102030u);
    opaque->Unlock();
    // Only the alpha byte has changed, from 0x40 to 0xFF; the colour is kept.
    EXPECT_EQ(TCpuSurface::Of(opaque)->At(1, 1).argb, 0xFF102030u);
}

TEST_F(TextureCache, MasksGiveAlphaFromTheirRedChannel)
{
    TMemoryImage image("a.jpg", WriteJpeg(8, 8, false, TBytes(8 * 8 * 3, 200)));
    // Green and blue are 0, so an alpha of 77 can only have come from red.
    TMemoryImage pngMask("m.png", RgbPng(8, 8, 77, 0, 0));
    TMemoryImage smallMask("small.png", RgbPng(2, 2, 10, 0, 0));
    TMemoryImage badMask("bad.png", TBytes{'n', 'o', 'p', 'e'});

    std::shared_ptr<TTexture> merged = TTexture::GetMerged("a.jpg", "m");
    ASSERT_TRUE(merged);
    EXPECT_TRUE(mAssets.HasEntry("a.jpg:m:tex"));
    EXPECT_TRUE(merged->HasAlpha());
    EXPECT_STREQ(merged->GetData()->mMaskName.c_str(), "m.png");
    EXPECT_EQ(TCpuSurface::Of(merged)->At(3, 3).Alpha(), 77);
    // Outside the image the mask's zero margin gives alpha 0 as well.
    EXPECT_EQ(TCpuSurface::Of(merged)->At(7, 7).Alpha(), 77);
    // Has to go before the next request, which has the same handle, a.jpg:m:tex, and would
    // otherwise get this texture with the PNG mask.
    merged.reset();

    {
        // A JPEG mask of the same name wins over the PNG one.
        TMemoryImage jpgMask("m.jpg", GreyJpeg(8, 8, 150));
        std::shared_ptr<TTexture> fromJpg = TTexture::GetMerged("a.jpg", "m");
        ASSERT_TRUE(fromJpg);
        EXPECT_STREQ(fromJpg->GetData()->mMaskName.c_str(), "m.jpg");
        EXPECT_NEAR(TCpuSurface::Of(fromJpg)->At(3, 3).Alpha(), 150, 2);
    }

    // A mask of another side is not applied: the JPEG's alpha stays 255.
    std::shared_ptr<TTexture> unmasked = TTexture::GetMerged("a.jpg", "small.png");
    // A mask of the wrong size still gives a texture, whereas a mask that is missing or cannot be
    // decoded, as below, fails the whole request.
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(TCpuSurface::Of(unmasked)->At(3, 3).Alpha(), 255);

    EXPECT_FALSE(TTexture::GetMerged("a.jpg", "absent.png"));
    EXPECT_FALSE(TTexture::GetMerged("a.jpg", "absent"));
    EXPECT_FALSE(TTexture::GetMerged("a.jpg", "bad.png"));
}

TEST_F(TextureCache, CreatedTexturesLiveUnderTheirAddress)
{
    std::shared_ptr<TTexture> t = TTexture::Create(300, 20, true);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->HasAlpha());
    EXPECT_EQ(t->GetWidth(), 300u);
    // The handle is built while t is alive, since it needs the address and is looked up again
    // after the reset.
    str handle = str::getFormatted("%lx:tex:r", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(t.get())));
    EXPECT_EQ(TTexture::InternalGet(handle), t);
    t.reset();
    EXPECT_FALSE(mAssets.HasEntry(handle));

    TCpuSurface::sMaxAlloc = 8;
    // A side of 9 is just over the limit of 8.
    EXPECT_FALSE(TTexture::Create(9, 9, false));
    TCpuSurface::sMaxAlloc = 1u << 16;
}

TEST_F(TextureCache, CopyPixelsClampsTheSourceToTheImage)
{
    std::shared_ptr<TTexture> t = TTexture::Create(30, 20, false);
    ASSERT_TRUE(t);
    // Every edge is clamped by itself: left -5 and top -6 become 0, right 40 becomes the width 30,
    // and bottom 10 stays because it is within the height of 20.
    TRect outside(-5, -6, 40, 10);
    t->CopyPixels(0, 0, &outside);
    EXPECT_EQ(TCpuSurface::Of(t)->mCopied, TRect(0, 0, 30, 10));
    // A null source means the whole image, 30 by 20, and not the allocated surface.
    t->CopyPixels(0, 0, nullptr);
    EXPECT_EQ(TCpuSurface::Of(t)->mCopied, TRect(0, 0, 30, 20));
}

} // namespace
