// The fixture room (fixture/description.lua, which the fixture scene
// plays) drawn on a real OpenGL surface, 1.5 s into its animations: pixel
// probes of the flip-books, the parented and tinted items, the clipped
// sign, the text, the particle effect and what must not show (an invisible
// set, an item of another layer); and the sets the mouse would find at the
// same points.

#include "gl_fixture.h"

#include "gamecore/game_fixture.h"

#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/task/clock.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

using namespace torvik_interactive;
using kxtest::ExpectScene;

namespace {

const TColor32 WALL(225, 210, 170, 255);

// The pixels of a rectangle of the drawing surface, top row first.
std::vector<TColor32> ReadBlock(int left, int top, int right, int bottom)
{
    std::vector<TColor32> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.push_back(kxtest::ScenePixel(x, y));
    return pixels;
}

bool Differs(TColor32 a, TColor32 b, int by)
{
    return std::abs(a.Red() - b.Red()) > by || std::abs(a.Green() - b.Green()) > by
           || std::abs(a.Blue() - b.Blue()) > by;
}

TEST(FixtureRoomGL, DrawsTheDescriptionAsDescribed)
{
    kxtest::RunWithDisplay([](TPlatform*) {
        gametest::LuaTables lua;
        gametest::ManualTime time;
        auto description = lua.Make("dofile('fixture/description.lua')");
        ASSERT_NE(nullptr, description);
        TClock clock;
        clock.Start();
        VisualItemManager scene, hud;
        scene.initialize_items(*description, "scene_items", description->GetString("screen_directory", ""));
        scene.initialize_item_animations(*description, "scene_items", clock, 0, nullptr);
        hud.initialize_items(*description, "hud_items", description->GetString("common_hud_directory", ""));
        hud.initialize_item_animations(*description, "hud_items", clock, 0, nullptr);
        scene.set_particle_clock(clock);
        time.Set(1500);
        scene.update_time();
        hud.update_time();

        TRenderer* renderer = TRenderer::GetInstance();
        kxtest::ClearScene(TColor(0, 0, 0, 1));
        // As the window manager does for a screen covering the display.
        renderer->PushClippingRectangle(TURect(0, 0, 800, 600));
        ASSERT_TRUE(renderer->Begin2d());
        scene.draw(1);
        hud.draw(1);
        renderer->End2d();

        ExpectScene(
            {
                {60, 30, WALL},
                {100, 120, TColor32(180, 40, 50, 255)},   // the curtain's second step: drapes at the sides
                {140, 90, TColor32(120, 180, 240, 255)},  // and the sky between them
                {640, 300, TColor32(140, 90, 40, 255)},   // the door is still shut
                {361, 42, WALL},                          // the clock's corner is clear
                {380, 60, TColor32(250, 250, 240, 255)},
                {367, 375, TColor32(250, 140, 30, 255)},  // the fish, moved with its bowl
                {504, 320, TColor32(250, 207, 112, 255)}, // the lamp, tinted (1, 0.9, 0.75)
                {400, 195, TColor32(250, 220, 0, 255)},   // the sign inside its clip
                {600, 195, WALL},                         // and cut off outside it
                {60, 395, WALL},                          // the invisible cup
                {712, 112, WALL},                         // the sparkle of layer 2
                {400, 590, TColor32(39, 44, 59, 255)},    // the HUD bar over the floor
            },
            3, true);

        std::vector<TColor32> poster = ReadBlock(46, 226, 214, 334);
        bool text = false;
        for (TColor32 p : poster)
            text = text || (p.Red() > 200 && p.Green() > 200 && p.Blue() > 200);
        EXPECT_TRUE(text) << "white text on the poster";
        std::vector<TColor32> above_candle = ReadBlock(540, 250, 600, 368);
        bool smoke = false;
        for (TColor32 p : above_candle)
            smoke = smoke || Differs(p, WALL, 6);
        EXPECT_TRUE(smoke) << "smoke above the candle";
        if (!text || !smoke)
            kxtest::SaveScene();
        renderer->PopClippingRectangle();

        const std::pair<TPoint, const char*> sets[] = {
            {{100, 120}, "curtain"}, {{140, 90}, "window"}, {{367, 375}, "fish"}, {{400, 195}, "sign"},
            {{640, 300}, "door"},    {{30, 150}, ""},
        };
        for (const auto& [point, name] : sets) {
            VisualItemSet* set = scene.get_set(point);
            EXPECT_STREQ(name, set ? set->get_name().c_str() : "") << "at (" << point.x << ", " << point.y << ")";
        }
        EXPECT_NE(nullptr, scene.get_item(TPoint(30, 150))) << "the unnamed backdrop";
    });
}

} // namespace
