// Images and items drawn on a real OpenGL surface: place and scale with and
// without sub-pixel scrolling, the blend mode left behind, turned copies,
// the order of an item's images, and clipping that meets the current clip
// or misses it entirely.

#include "gl_fixture.h"

#include "items_fixture.h"

#include "core/render/renderer.h"
#include "src/core/image.h"
#include "src/core/visual_item.h"

#include <memory>

using namespace torvik_interactive;
using kxtest::ExpectScene;

namespace {

const TColor GREY(0.5f, 0.5f, 0.5f, 1);
const TColor32 BG(127, 127, 127, 255), RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255);

// w x h, the left half red and the right half green.
TBytes Halves(int w, int h)
{
    return itemtest::RgbaPng(w, h, [w](int x, int) { return x < w / 2 ? RED : GREEN; });
}

// Draws in 2D mode on a grey surface.
template <class F>
void DrawOnGrey(F&& draw)
{
    kxtest::ClearScene(GREY);
    TRenderer* renderer = TRenderer::GetInstance();
    ASSERT_TRUE(renderer->Begin2d());
    renderer->SetFilteringMode(TRenderer::kFilterPoint);
    draw(renderer);
    renderer->End2d();
}

TEST(ImagesGL, DrawWhereAndAsTheyAreSet)
{
    kxtest::RunWithDisplay([](TPlatform*) {
        TMemoryImage green("draw/green.png", WriteSolidPng(20, 10, 0xFF00FF00u));
        TMemoryImage halves("draw/halves.png", Halves(20, 10));
        gametest::LuaTables lua;

        // Twice the size about (200, 200): 180..220 by 190..210, the same
        // whether the texture is scrolled by whole pixels or not.
        Image image(str("draw/green.png"));
        image.set_relative_position(TVec2(190, 195));
        image.set_scale(TVec2(2, 2));
        const std::vector<kxtest::TExpectedPixel> placed = {
            {182, 200, GREEN}, {217, 200, GREEN}, {200, 192, GREEN}, {176, 200, BG}, {170, 200, BG}, {200, 186, BG}};
        DrawOnGrey([&](TRenderer*) { image.draw(); });
        ExpectScene(placed, 2, true);
        image.set_texture_rectangle_offsets(TVec2(0, 0));
        ASSERT_TRUE(image.has_sub_pixel_scroll());
        DrawOnGrey([&](TRenderer*) { image.draw(); });
        ExpectScene(placed, 2, true);

        // An image with a blend mode of its own leaves normal blending
        // behind; a fully transparent one draws nothing and leaves the mode
        // as it was, so the plain image after it is added.
        auto added = lua.Make("{image = 'green.png', blend = 'add', x = 500, y = 500}");
        Image additive(*added, "draw/");
        Image plain(str("draw/green.png"));
        plain.set_relative_position(TVec2(300, 300));
        DrawOnGrey([&](TRenderer*) {
            additive.draw();
            plain.draw();
        });
        ExpectScene({{310, 305, GREEN}, {510, 505, TColor32(127, 255, 127, 255)}}, 2, true);
        DrawOnGrey([&](TRenderer* renderer) {
            renderer->SetBlendMode(TRenderer::kBlendAdditiveAlpha);
            additive.set_transparency(0);
            additive.draw();
            plain.draw();
        });
        ExpectScene({{310, 305, TColor32(127, 255, 127, 255)}, {510, 505, BG}}, 2, true);

        // A copy half a turn round at (400, 300) shows its green half on
        // the left; the image itself stays where it was.
        Image turned(str("draw/halves.png"));
        DrawOnGrey([&](TRenderer*) { turned.draw_rotated_at(TVec2(400, 300), TVec2(2, 2), 1, 0.5f); });
        ExpectScene({{390, 300, GREEN}, {410, 300, RED}, {5, 5, BG}}, 2, true);
        EXPECT_EQ(TVec2(10, 5), turned.get_center_position());
        DrawOnGrey([&](TRenderer*) { turned.draw_at(TPoint(100, 100), 1); });
        ExpectScene({{95, 100, RED}, {105, 100, GREEN}}, 2, true);
    });
}

TEST(ItemsGL, ImagesInOrderAndClippedToWhereBothClipsMeet)
{
    kxtest::RunWithDisplay([](TPlatform*) {
        TMemoryImage red("draw/red.png", WriteSolidPng(300, 300, 0xFFFF0000u));
        TMemoryImage green("draw/green.png", WriteSolidPng(100, 100, 0xFF00FF00u));
        TMemoryImage blue("draw/blue.png", WriteSolidPng(20, 20, 0xFF0000FFu));
        gametest::LuaTables lua;
        auto layered = lua.Make("{under_image = {image = 'red.png'}, image = {image = 'green.png', x = 100, y = 100},"
                                " over_image = {image = 'blue.png', x = 140, y = 140}}");
        VisualItem item(*layered, "draw/");
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->PushClippingRectangle(TURect(0, 0, 800, 600));

        DrawOnGrey([&](TRenderer*) { item.draw(1, true); });
        ExpectScene({{20, 20, RED}, {110, 110, GREEN}, {150, 150, BLUE}, {310, 310, BG}}, 2, true);
        DrawOnGrey([&](TRenderer*) { item.draw(1, false); });
        ExpectScene({{20, 20, BG}, {150, 150, GREEN}}, 2, true);
        DrawOnGrey([&](TRenderer*) { item.draw(2, true); });
        ExpectScene({{150, 150, BG}}, 2, true);

        // Clipped to 200..250: only that square of the red image shows.
        item.enable_clip_rectangle(TRect(200, 200, 250, 250));
        DrawOnGrey([&](TRenderer*) { item.draw(1, true); });
        ExpectScene({{225, 225, RED}, {150, 150, BG}, {260, 260, BG}, {20, 20, BG}}, 2, true);

        // Under a clip of 0..100 the item's clip meets nothing: nothing is
        // drawn, and the clip is as it was.
        renderer->PushClippingRectangle(TURect(0, 0, 100, 100));
        DrawOnGrey([&](TRenderer*) { item.draw(1, true); });
        ExpectScene({{50, 50, BG}, {20, 20, BG}}, 2, true);
        TURect clip = renderer->GetClippingRectangle();
        EXPECT_EQ(100u, clip.right);
        EXPECT_EQ(100u, clip.bottom);
        renderer->PopClippingRectangle();
        renderer->PopClippingRectangle();
    });
}

} // namespace
