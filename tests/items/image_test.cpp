// Images: descriptions and their panics, pixel hit tests as tables of
// points (plain and rotated), scale, scroll and the shown size.

#include "items_fixture.h"

#include "core/render/renderer.h"
#include "src/core/image.h"

#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// Each test builds images from small Lua descriptions, changes one property at a time and compares
// the geometry or the hit result with values worked out by hand. The "items/" argument is put
// before the file names in a description, while the constructor that takes only a name uses it as
// it stands. Several tests keep one image through many checks, so a threshold, scale or scroll
// stays in force until it is set back. The points rely on the pixel layout of the test images,
// above all hole.png, which is 10 x 6 with an opaque left half.
class Images : public itemtest::ItemTest {};

TEST_F(Images, DescriptionsPlaceAndCutTheTexture)
{
    RunItems([](gametest::LuaTables& lua) {
        struct Case {
            const char* description;
            TVec2 centre;
            TRect source;
            unsigned treshold;
            int blend;
        };
        // Positions lose their fraction towards zero: x = 10.9 gives 10 + 8 = 18 and y = -3.5
        // gives -3 + 4 = 1. With a width of 6 the source runs from 4 to 10, and the height left
        // out stays 8, so the bottom is 2 + 8 = 10, past the texture's own edge. Thresholds are
        // cut to whole numbers and held within 0 to 256.
        const Case cases[] = {
            {"{image = 'sq.png'}", {8, 4}, {0, 0, 16, 8}, 32, TRenderer::kBlendNormal},
            {"{image = 'sq.png', x = 10.9, y = -3.5}", {18, 1}, {0, 0, 16, 8}, 32, 0},
            // Keys left out of the source rectangle keep the whole texture's.
            {"{image = 'sq.png', source_rectangle = {x = 4, y = 2, width = 6}}", {3, 4}, {4, 2, 10, 10}, 32, 0},
            {"{image = 'sq.png', alpha_treshold = 300, blend = 'add'}", {8, 4}, {0, 0, 16, 8}, 256,
             TRenderer::kBlendAdditiveAlpha},
            {"{image = 'sq.png', alpha_treshold = -5, blend = 'opaque'}", {8, 4}, {0, 0, 16, 8}, 0,
             TRenderer::kBlendOpaque},
            {"{image = 'sq.png', alpha_treshold = 12.7, blend = 'sub'}", {8, 4}, {0, 0, 16, 8}, 12,
             TRenderer::kBlendSubtractive},
            {"{image = 'sq.png', blend = 'multiply'}", {8, 4}, {0, 0, 16, 8}, 32, TRenderer::kBlendMultiply},
        };
        for (const Case& c : cases) {
            auto table = lua.Make(c.description);
            Image image(*table, "items/");
            EXPECT_EQ(c.centre, image.get_center_position()) << c.description;
            EXPECT_EQ(c.source, image.get_source_rectangle()) << c.description;
            EXPECT_EQ(c.treshold, image.get_alpha_treshold()) << c.description;
            EXPECT_EQ(c.blend, image.get_blend_mode()) << c.description;
            // The described x and y go into the centre; the relative position is a separate offset
            // that starts at zero.
            EXPECT_EQ(TVec2(0, 0), image.get_relative_position()) << c.description;
        }

        Image plain(str("items/sq.png"));
        EXPECT_EQ(TVec2(8, 4), plain.get_center_position());
        EXPECT_EQ(32u, plain.get_alpha_treshold());
        EXPECT_EQ(-1, plain.get_blend_mode()) << "the blend mode is left to what is current";
    });
}

TEST_F(Images, MalformedDescriptionsPanic)
{
    RunItems([](gametest::LuaTables& lua) {
        // A missing name and an empty one give the same message. Blend names are case-sensitive,
        // so 'Add' fails where 'add' is accepted. When an alpha image is named as well, the
        // message gives both files, even if only one of them is absent.
        const std::pair<const char*, const char*> cases[] = {
            {"{x = 3}", "Name of image file must be specified"},
            {"{image = ''}", "Name of image file must be specified"},
            {"{image = 'sq.png', blend = 'Add'}", "Incorrect sprite blend mode 'Add'"},
            {"{image = 'none.png'}", "Incorrect texture file name 'items/none.png'"},
            {"{image = 'hole.png', alpha = 'none.png'}",
             "Incorrect texture file name 'items/hole.png' or 'items/none.png'"},
        };
        for (const auto& [description, message] : cases) {
            auto table = lua.Make(description);
            // The panic comes from the constructor, so the image has to be created inside the
            // lambda.
            EXPECT_EQ(message, PanicText([&] { Image image(*table, "items/"); })) << description;
        }
        EXPECT_EQ("Incorrect texture file name 'none.png'", PanicText([] { Image image(str("none.png")); }));
    });
}

// With flags 0 the texel's alpha decides; with HIT_TEST_BOUNDING_BOX the box alone does.
struct Probe {
    TPoint point;
    unsigned flags;
    bool hit;
};

void ExpectProbes(const Image& image, const std::vector<Probe>& probes, const char* what)
{
    for (const Probe& p : probes)
        EXPECT_EQ(p.hit, image.is_on_image(p.point, p.flags))
            << what << " at (" << p.point.x << ", " << p.point.y << ") flags " << p.flags;
}

TEST_F(Images, PixelHitTestsReadTheTexelUnderThePoint)
{
    RunItems([](gametest::LuaTables& lua) {
        // hole.png at (20, 30): centre (25, 33); columns 20-24 opaque, 25 at
        // alpha 40, 26-29 clear; the box reaches from 20 to 30 and 30 to 36.
        auto table = lua.Make("{image = 'hole.png', x = 20, y = 30}");
        Image image(*table, "items/");
        const unsigned box = HIT_TEST_BOUNDING_BOX;
        ExpectProbes(image,
                     {
                         {{22, 33}, 0, true},
                         {{20, 30}, 0, true},     // the top-left corner
                         {{25, 33}, 0, true},     // alpha 40 reaches 32
                         {{27, 33}, 0, false},
                         {{27, 33}, box, true},
                         {{30, 33}, 0, false},    // the right edge passes the box, its texel lies outside
                         {{30, 36}, box, true},   // edges count as inside
                         {{31, 33}, box, false},
                         {{22, 37}, box, false},
                         {{19, 33}, box, false},
                     },
                     "threshold 32");

        // The texel at x = 25 has alpha 40: enough for a threshold of 32, one short of 41.
        image.set_alpha_treshold(41);
        ExpectProbes(image, {{{25, 33}, 0, false}, {{22, 33}, 0, true}}, "threshold 41");
        // At 0 even a clear texel such as the one at x = 28 counts, but the point must still lie
        // in the box.
        image.set_alpha_treshold(0);
        ExpectProbes(image, {{{28, 33}, 0, true}, {{31, 33}, 0, false}}, "threshold 0: the box");
        // Alpha ends at 255, so no texel can reach 256; the box test ignores the threshold and
        // still hits.
        image.set_alpha_treshold(256);
        ExpectProbes(image, {{{22, 33}, 0, false}, {{22, 33}, box, true}}, "threshold 256: never a texel");
        // Back to the default, since the probes below count on alpha 0 missing and opaque texels
        // hitting.
        image.set_alpha_treshold(32);

        // Twice the size: the box doubles and each texel covers two pixels.
        image.set_scale(TVec2(2, 2));
        EXPECT_EQ(TVec2(20, 12), image.get_size());
        // The image grows about its centre, so the box now starts at x = 15. Point 17 reads column
        // (17 - 15) / 2 = 1, which is opaque, and point 33 reads column 9, which is clear.
        ExpectProbes(image, {{{17, 33}, 0, true}, {{16, 33}, box, true}, {{33, 33}, 0, false}}, "scale 2");
        image.set_scale(TVec2(1, 1));

        // Scrolled five texels left: the clear columns come into view on the
        // right and the left half reads outside the texture.
        image.set_texture_rectangle_offsets(TPoint(-5, 0));
        // Point 22 would read column 2 - 5 = -3, outside the texture, and misses; point 27 reads
        // column 7 - 5 = 2 and hits.
        ExpectProbes(image, {{{22, 33}, 0, false}, {{27, 33}, 0, true}}, "scrolled");
        image.set_texture_rectangle_offsets(TPoint(0, 0));

        // The offset is added to the described position, so x = 122 now reads the column that x =
        // 22 read before.
        image.set_relative_position(TVec2(100, 0));
        ExpectProbes(image, {{{22, 33}, 0, false}, {{122, 33}, 0, true}}, "moved");
    });
}

TEST_F(Images, TexturesWithoutAlphaOrMemoryAreOpaque)
{
    RunItems([](gametest::LuaTables& lua) {
        auto rgb = lua.Make("{image = 'rgb.png'}");
        Image opaque(*rgb, "items/");
        EXPECT_TRUE(opaque.is_on_image(TPoint(7, 7), 0));

        // The alpha image makes every texel clear.
        auto masked = lua.Make("{image = 'hole.png', alpha = 'mask.png'}");
        Image clear(*masked, "items/");
        // Column 1 of hole.png is opaque by its own alpha, so a miss here shows that the mask's
        // alpha is the one used.
        EXPECT_FALSE(clear.is_on_image(TPoint(1, 1), 0));

        auto hole = lua.Make("{image = 'hole.png'}");
        Image image(*hole, "items/");
        // The flag is static and affects more than this image, so the result is stored and the
        // flag cleared before anything is checked. Column 8 is clear, so a hit can only come from
        // the missing pixels, and the last check shows the same image reads its texels again
        // afterwards.
        TCpuSurface::sNoMemory = true;
        bool without_memory = image.is_on_image(TPoint(8, 3), 0);
        TCpuSurface::sNoMemory = false;
        EXPECT_TRUE(without_memory) << "pixels only the GPU has count as opaque";
        EXPECT_FALSE(image.is_on_image(TPoint(8, 3), 0));
    });
}

TEST_F(Images, RotatedHitTestsFollowThePlacedCopy)
{
    RunItems([](gametest::LuaTables& lua) {
        auto table = lua.Make("{image = 'hole.png'}");
        Image image(*table, "items/");
        // Turns are whole revolutions, so 0.25 is a quarter turn. The unturned copy covers x 95 to
        // 105 and y 97 to 103; a quarter turn swaps the extents to 97 to 103 and 95 to 105, which
        // leaves (96, 100) outside. At double width it starts at x = 90, so 92 is inside and 89 is
        // not.
        struct Case {
            TVec2 scale;
            float turns;
            TPoint point;
            bool hit;
        };
        // The copy is centred on (100, 100); its opaque half lies left of
        // the centre unturned.
        const Case cases[] = {
            {{1, 1}, 0, {97, 100}, true},
            {{1, 1}, 0, {102, 100}, false},
            {{1, 1}, 0.5f, {97, 100}, false},
            {{1, 1}, 0.5f, {102, 100}, true},
            // A quarter turn clockwise takes the left half upwards.
            {{1, 1}, 0.25f, {100, 97}, true},
            {{1, 1}, 0.25f, {100, 102}, false},
            {{1, 1}, 0.25f, {96, 100}, false},  // outside the turned quad
            {{2, 1}, 0, {92, 100}, true},
            {{2, 1}, 0, {89, 100}, false},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.hit, image.is_on_rotated_image(c.point, 0, TVec2(100, 100), c.scale, c.turns))
                << "turns " << c.turns << " scale " << c.scale.x << " at (" << c.point.x << ", " << c.point.y << ")";

        // The copy is tested as it is drawn: its transparency weighs in.
        image.set_transparency(0.5f);
        // Half transparency takes the opaque alpha of 255 down to about 127, which still reaches
        // 32 but not the 200 set next. At full strength the same texel would pass 200.
        EXPECT_TRUE(image.is_on_rotated_image(TPoint(97, 100), 0, TVec2(100, 100), TVec2(1, 1), 0));
        image.set_alpha_treshold(200);
        EXPECT_FALSE(image.is_on_rotated_image(TPoint(97, 100), 0, TVec2(100, 100), TVec2(1, 1), 0));
        image.set_alpha_treshold(256);
        image.set_transparency(1);
        EXPECT_FALSE(image.is_on_rotated_image(TPoint(97, 100), 0, TVec2(100, 100), TVec2(1, 1), 0));
        EXPECT_FALSE(image.is_on_rotated_image(TPoint(100, 100), 0, TVec2(100, 100), TVec2(0, 0), 0));
        EXPECT_EQ("There are some troubles with hit test using only bounding box test. Investigate.",
                  PanicText([&] {
                      // Asking for the box alone is not supported for rotated copies and panics,
                      // although is_on_image accepts the same flag.
                      image.is_on_rotated_image(TPoint(97, 100), HIT_TEST_BOUNDING_BOX, TVec2(100, 100),
                                                TVec2(1, 1), 0);
                  }));
    });
}

TEST_F(Images, ScrollScaleAndPlace)
{
    RunItems([](gametest::LuaTables& lua) {
        auto table = lua.Make("{image = 'hole.png', x = 20, y = 30, source_rectangle = {x = 1, y = 1, width = 6, height = 4}}");
        Image image(*table, "items/");

        // The source starts at (1, 1), so the scroll leads to (3.25, 0.5). The rectangle takes the
        // whole part rounded down, (3, 0), and the texture offset keeps the rest, (0.25, 0.5),
        // which is never negative here even though the y scroll is.
        image.set_texture_rectangle_offsets(TVec2(2.25f, -0.5f));
        EXPECT_EQ(TRect(3, 0, 9, 4), image.get_source_rectangle());
        EXPECT_EQ(TVec2(0.25f, 0.5f), image.get_texture_offset());
        EXPECT_TRUE(image.has_sub_pixel_scroll());
        // Offsets count from the described rectangle, not from the last scroll: 1 - 1 = 0 and 1 +
        // 2 = 3. Whole numbers leave no fraction, so the sub-pixel scroll ends.
        image.set_texture_rectangle_offsets(TPoint(-1, 2));
        EXPECT_EQ(TRect(0, 3, 6, 7), image.get_source_rectangle());
        EXPECT_EQ(TVec2(0, 0), image.get_texture_offset());
        EXPECT_FALSE(image.has_sub_pixel_scroll());

        image.set_scale(TVec2(0.55f, -1.5f));
        // 6 x 0.55 = 3.3 is cut to 3, and 4 x 1.5 = 6 drops the sign of the scale. The original
        // size stays that of the unscaled source.
        EXPECT_EQ(TVec2(3, 6), image.get_size()) << "whole pixels of the magnitude";
        EXPECT_EQ(TPoint(6, 4), image.get_original_size());

        image.set_relative_position(TVec2(-4, 2.5f));
        // The described centre is (20 + 3, 30 + 2) = (23, 32), taken from the unscaled size;
        // adding (-4, 2.5) gives (19, 34.5), so the scale set above has not moved it.
        EXPECT_EQ(TVec2(19, 34.5f), image.get_center_position());
        EXPECT_EQ(TVec2(-4, 2.5f), image.get_relative_position());
    });
}

} // namespace
