// Animated textures as cached assets: the lookup order of the file names,
// the folder, the handle, image overrides, frame rectangles and sizes.
#include "core/asset/asset_manager.h"
#include "core/render/animated_texture.h"

#include "anm_writer.h"
#include "cpu_surface.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

namespace {

// TAnimatedTexture::Get is static, yet its entries appear in mAssets, so the manager has to exist
// before the first Get. A new fixture for each test keeps cached textures from leaking into the
// next one.
class AnimatedTexture : public testing::Test {
protected:
    TAssetManager mAssets;
    TCpuSurfaces mSurfaces;
};

// Lays the frames side by side, each 8 by 6 at y 1, so frame 1 covers (8, 1, 16, 7).
TBytes Xml(const char* image, int frames)
{
    std::string text = std::string("<sequence name=\"x\"><img name=\"") + image + "\"/><framelist>";
    for (int i = 0; i < frames; i++)
        text += "<frame x=\"" + std::to_string(8 * i) + "\" y=\"1\" w=\"8\" h=\"6\"/>";
    text += "</framelist></sequence>";
    return TBytes(text.begin(), text.end());
}

TEST_F(AnimatedTexture, FindsTheFileUnderItsNameThenXmlThenAnm)
{
    TMemoryImage sheet("fx/sheet.png", WriteSolidPng(16, 8, 0xFF00FF00));
    TMemoryImage xml("fx/spark.xml", Xml("sheet.png", 2));
    TAnmSpec anm;
    anm.image = "sheet.png";
    // Three frames here against two in the XML file, so the frame count tells which file was read.
    anm.frames.resize(3);
    TMemoryImage binary("fx/spark.anm", WriteAnm(anm));

    std::shared_ptr<TAnimatedTexture> a = TAnimatedTexture::Get("fx/spark");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetFrameCount(), 2);   // the XML file comes first
    EXPECT_STREQ(a->GetFolder().c_str(), "fx/");
    EXPECT_STREQ(a->GetData()->mFileName.c_str(), "fx/sheet.png");
    EXPECT_TRUE(a->HasAlpha());
    // The key is the name as requested, not the file that was found, followed by the overrides,
    // both empty here.
    EXPECT_TRUE(mAssets.HasEntry("fx/spark::"));
    EXPECT_EQ(TAnimatedTexture::Get("fx/spark"), a);
    EXPECT_TRUE(a->IsKindOf(TTexture::ClassId()));
    EXPECT_TRUE(a->IsKindOf(TAsset::ClassId()));
    EXPECT_STREQ(a->GetTypeName(), "TAnimatedTexture");

    std::shared_ptr<TAnimatedTexture> b = TAnimatedTexture::Get("fx/spark.anm");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetFrameCount(), 3);
    EXPECT_NE(b, a);

    // The image is looked for in the animation's folder first, then as named.
    TMemoryImage rootImage("other.png", WriteSolidPng(4, 4, 0xFF0000FF));
    // There is no fx/other.png, so the search falls back to the plain name.
    std::shared_ptr<TAnimatedTexture> c = TAnimatedTexture::Get("fx/spark.xml", "other.png");
    ASSERT_TRUE(c);
    EXPECT_STREQ(c->GetData()->mFileName.c_str(), "other.png");
    EXPECT_TRUE(mAssets.HasEntry("fx/spark.xml:other.png:"));

    EXPECT_FALSE(TAnimatedTexture::Get("fx/absent"));
    // A missing override fails the load; the sheet.png named in the file is not used instead.
    EXPECT_FALSE(TAnimatedTexture::Get("fx/spark", "missing.png"));
    TMemoryImage plain("fx/plain.txt", Xml("sheet.png", 1));
    // Valid XML under another extension is refused: the name decides, not the contents.
    EXPECT_FALSE(TAnimatedTexture::Get("fx/plain.txt"));
}

TEST_F(AnimatedTexture, FrameRectanglesAndSizes)
{
    TMemoryImage sheet("sheet.png", WriteSolidPng(32, 8, 0xFF00FF00));
    TMemoryImage xml("walk.xml", Xml("sheet.png", 3));
    std::shared_ptr<TAnimatedTexture> a = TAnimatedTexture::Get("walk");
    ASSERT_TRUE(a);
    EXPECT_STREQ(a->GetFolder().c_str(), "");
    EXPECT_EQ(a->GetFrameRect(1), TRect(8, 1, 16, 7));
    EXPECT_EQ(a->GetFrameRect(-1), TRect());
    EXPECT_EQ(a->GetFrameRect(3), TRect());
    // The size is that of the current frame, not of the 32 by 8 sheet.
    EXPECT_EQ(a->GetWidth(), 8u);
    EXPECT_EQ(a->GetHeight(), 6u);
    // Frames run from 0 to 2; an index one past the end leaves a width of 0.
    a->SetCurrentFrame(3);
    EXPECT_EQ(a->GetWidth(), 0u);

    // No frames: no size.
    TAnmSpec empty;
    empty.image = "sheet.png";
    TMemoryImage none("none.anm", WriteAnm(empty));
    std::shared_ptr<TAnimatedTexture> n = TAnimatedTexture::Get("none");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetFrameCount(), 0);
    EXPECT_EQ(n->GetWidth(), 0u);
    EXPECT_EQ(n->GetHeight(), 0u);
}

TEST_F(AnimatedTexture, MasksComeFromTheFolderOrOverride)
{
    TMemoryImage sheet("fx/m/sheet.png", WriteSolidPng(8, 8, 0xFFFFFFFF));
    TMemoryImage mask("fx/m/mask.png", WriteSolidPng(8, 8, 0xFF400000));
    TMemoryImage other("fx/m/other.png", WriteSolidPng(8, 8, 0xFF800000));
    std::string text = "<sequence><img name=\"sheet.png\" mask=\"mask.png\"/><framelist><frame w=\"8\" h=\"8\"/>"
                       "</framelist></sequence>";
    TMemoryImage xml("fx/m/masked.xml", TBytes(text.begin(), text.end()));

    std::shared_ptr<TAnimatedTexture> a = TAnimatedTexture::Get("fx/m/masked");
    ASSERT_TRUE(a);
    // The mask's colour 0x40 becomes the alpha; the mask's own alpha of 0xFF is not used.
    EXPECT_EQ(TCpuSurface::Of(a)->At(2, 2).Alpha(), 0x40);
    std::shared_ptr<TAnimatedTexture> b = TAnimatedTexture::Get("fx/m/masked", "", "other.png");
    // An empty image override keeps the file's own image. The mask override needs a separate cache
    // entry, or this call would return a with its alpha of 0x40.
    ASSERT_TRUE(b);
    EXPECT_EQ(TCpuSurface::Of(b)->At(2, 2).Alpha(), 0x80);
}

} // namespace
