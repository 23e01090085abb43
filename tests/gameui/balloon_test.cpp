// Speech balloons: the frame's geometry, moved onto the screen near its
// edges, the timing of the display and the fade on a hand-stepped clock with
// and without a voice, the list's defaults, and the middle image that cannot
// tile.

#include "ui_fixture.h"

#include "core/render/text_graphic.h"
#include "core/task/clock.h"
#include "src/core/balloon.h"
#include "src/core/image.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"

#include <memory>
#include <string>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

class Balloons : public uitest::UiTest {
protected:
    // The frame: top 16 x 8, middle 10 x 6, bottom 8 x 8.
    struct Frame {
        Image top{"items/sq.png"};
        Image middle{"items/hole.png"};
        Image bottom{"items/rgb.png"};
    };
};

const TColor WHITE(1, 1, 1, 1);

int TextHeight(const char* text, int width)
{
    TTextGraphic* graphic = TTextGraphic::Create(text, width, 600, 1, "", 17, WHITE);
    TRect bounds;
    graphic->GetTextBounds(&bounds);
    TTextGraphic::Destroy(graphic);
    return bounds.bottom - bounds.top;
}

TEST_F(Balloons, FrameIsLaidOutAroundTheText)
{
    RunUi([this](gametest::LuaTables&) {
        Frame frame;
        TClock clock;
        const char* text = "Three short lines of text, wrapped in a narrow box";
        const int height = TextHeight(text, 101);
        ASSERT_GT(height, 6);
        Balloon balloon(TPoint(100, 50), text, nullptr, 1000, 500, clock, &frame.top, &frame.middle,
                        &frame.bottom, "", 17, WHITE, 101);

        const unsigned count = unsigned((height + 5) / 6);
        EXPECT_EQ(count, balloon.get_middle_count());
        EXPECT_EQ(TVec2(100, 54), balloon.get_top_center());
        EXPECT_EQ(TVec2(100, 61), balloon.get_first_middle_center());
        EXPECT_EQ(TVec2(100, 61 + 6.0f * count - 3 + 4), balloon.get_bottom_center());
        // The odd width's extra pixel goes to the right.
        EXPECT_EQ(TRect(50, 58, 151, 58 + height), balloon.get_text_rectangle());

        // One line under a middle image taller than it: the middle once.
        Image tall("items/big.png");
        Balloon one_line(TPoint(0, 0), "Hi", nullptr, 1000, 500, clock, &frame.top, &tall, &frame.bottom,
                         "", 17, WHITE, 200);
        EXPECT_EQ(1u, one_line.get_middle_count());
    });
}

// Where a balloon asked for at a point ends up, along one axis: where asked
// (hanging from the point, centred under it), or against the 800 x 600
// screen's near or far edge.
enum class Lands { AsAsked, NearEdge, FarEdge };

int landing(Lands lands, int asked, int extent, int screen_extent)
{
    switch (lands) {
    case Lands::NearEdge:
        return 0;
    case Lands::FarEdge:
        return screen_extent - extent;
    default:
        return asked;
    }
}

struct EdgeCase {
    const char* name;
    TPoint point;
    int lines;  // of text
    Lands x, y;
};

// The hub's tooltips hang under buttons near the bottom (the album's at
// y 558) and the left edge (the exit's at x 100).
const EdgeCase EDGES[] = {
    {"middle", TPoint(400, 300), 3, Lands::AsAsked, Lands::AsAsked},
    {"left_edge", TPoint(30, 300), 3, Lands::NearEdge, Lands::AsAsked},
    {"right_edge", TPoint(780, 300), 3, Lands::FarEdge, Lands::AsAsked},
    {"above_the_top", TPoint(400, -30), 3, Lands::AsAsked, Lands::NearEdge},
    {"bottom_edge", TPoint(400, 558), 3, Lands::AsAsked, Lands::FarEdge},
    {"top_left_corner", TPoint(0, 0), 3, Lands::NearEdge, Lands::AsAsked},
    {"top_right_corner", TPoint(800, 0), 3, Lands::FarEdge, Lands::AsAsked},
    {"bottom_left_corner", TPoint(0, 600), 3, Lands::NearEdge, Lands::FarEdge},
    {"bottom_right_corner", TPoint(800, 600), 3, Lands::FarEdge, Lands::FarEdge},
    // Taller than the screen: its first lines stay in sight.
    {"taller_than_the_screen", TPoint(400, 300), 120, Lands::AsAsked, Lands::NearEdge},
};

TEST_F(Balloons, NearAnEdgeTheWholeBalloonMovesOntoTheScreen)
{
    RunUi([this](gametest::LuaTables&) {
        Frame frame;
        TClock clock;
        for (const EdgeCase& c : EDGES) {
            SCOPED_TRACE(c.name);
            std::string text;
            for (int i = 0; i < c.lines; ++i)
                text += "Line\n";
            const int text_height = TextHeight(text.c_str(), 101);
            const int count = (text_height + 5) / 6;
            Balloon balloon(c.point, text.c_str(), nullptr, 1000, 500, clock, &frame.top, &frame.middle,
                            &frame.bottom, "", 17, WHITE, 101);
            // The text is the widest part; 8 + 6 x count + 8 tall.
            const int w = 101, h = 8 + 6 * count + 8;
            const TPoint asked(c.point.x - 50, c.point.y);
            const TPoint corner(landing(c.x, asked.x, w, 800), landing(c.y, asked.y, h, 600));
            EXPECT_EQ(TRect(corner.x, corner.y, corner.x + w, corner.y + h), balloon.get_frame_rectangle());
            // Every part moves with the frame.
            EXPECT_EQ(TVec2(corner.x + 50.0f, corner.y + 4.0f), balloon.get_top_center());
            EXPECT_EQ(TVec2(corner.x + 50.0f, corner.y + 11.0f), balloon.get_first_middle_center());
            EXPECT_EQ(TRect(corner.x, corner.y + 8, corner.x + w, corner.y + 8 + text_height),
                      balloon.get_text_rectangle());
        }
    });
}

TEST_F(Balloons, MiddleImageWithoutHeightPanicsNamingIt)
{
    RunUi([this](gametest::LuaTables& lua) {
        Frame frame;
        TClock clock;
        Image flat(*lua.Make("{ image = 'hole.png', source_rectangle = { height = 0 } }"), "items/");
        EXPECT_EQ("Middle image 'items/hole.png' of a balloon has no height", PanicText([&] {
                      Balloon(TPoint(0, 0), "Hi", nullptr, 1000, 500, clock, &frame.top, &flat, &frame.bottom,
                              "", 17, WHITE, 100);
                  }));
    });
}

TEST_F(Balloons, WithoutVoiceShowsThenFades)
{
    RunUi([this](gametest::LuaTables&) {
        Frame frame;
        TClock clock;
        clock.Start();
        BalloonList list(&frame.top, &frame.middle, &frame.bottom, "", 17, 2000, 1000, clock, WHITE, 200);
        list.add_ballon(TPoint(100, 100), "Hello");
        struct Tick {
            unsigned at;
            float visibility;   // -1: removed
        };
        const Tick ticks[] = {{0, 1}, {1000, 1}, {1999, 1}, {2000, 1}, {2500, 0.5f}, {2900, 0.1f}, {3000, -1}};
        unsigned now = 0;
        for (const Tick& tick : ticks) {
            Time().Advance(tick.at - now);
            now = tick.at;
            list.update_balloons();
            if (tick.visibility < 0) {
                EXPECT_TRUE(list.get_balloons().empty()) << tick.at;
                continue;
            }
            ASSERT_EQ(1u, list.get_balloons().size()) << tick.at;
            EXPECT_NEAR(tick.visibility, list.get_balloons().front()->get_visibility(), 1e-3) << tick.at;
        }
    });
}

TEST_F(Balloons, VoiceHoldsTheBalloonUntilItEnds)
{
    RunUi([this](gametest::LuaTables&) {
        Frame frame;
        TClock clock;
        clock.Start();
        BalloonList list(&frame.top, &frame.middle, &frame.bottom, "", 17, 2000, 1000, clock, WHITE, 200);
        auto voice = ExtendedSound::create(soundworld::TRACK_A, true, SOUND_VOLUME_VOICE)
                         ->play(false, 1.0f, 0, 0, 0, nullptr);
        list.add_ballon(TPoint(100, 100), "Hello", voice);
        Balloon* balloon = list.get_balloons().front();

        // The display time does not count while the voice plays.
        Time().Advance(5000);
        list.update_balloons();
        ASSERT_EQ(1u, list.get_balloons().size());
        EXPECT_EQ(1.0f, balloon->get_visibility());

        PlayOut(2000);
        ASSERT_TRUE(voice->is_complete());
        list.update_balloons();
        EXPECT_EQ(1.0f, balloon->get_visibility());
        Time().Advance(500);
        list.update_balloons();
        EXPECT_NEAR(0.5f, balloon->get_visibility(), 1e-3);
        Time().Advance(500);
        list.update_balloons();
        EXPECT_TRUE(list.get_balloons().empty());

        // Taking the list down stops a voice still playing.
        auto second = ExtendedSound::create(soundworld::TRACK_B, true, SOUND_VOLUME_VOICE)
                          ->play(false, 1.0f, 0, 0, 0, nullptr);
        list.add_ballon(TPoint(100, 100), "Again", second);
        ASSERT_FALSE(second->is_complete());
        list.destroy_balloons();
        EXPECT_TRUE(second->is_complete());
    });
}

TEST_F(Balloons, ArgumentsNotGivenTakeTheListsDefaults)
{
    RunUi([this](gametest::LuaTables&) {
        Frame frame;
        Image tall("items/big.png");
        TClock list_clock, own_clock;
        list_clock.Start();
        BalloonList list(&frame.top, &frame.middle, &frame.bottom, "", 17, 2000, 1000, list_clock, WHITE, 200);
        Balloon* defaults = list.add_ballon(TPoint(100, 100), "Hello", nullptr, -1, -1, nullptr, nullptr,
                                            nullptr, "", 0, nullptr, TColor(1, 0, 0, 0), 0);
        Balloon* own = list.add_ballon(TPoint(100, 100), "Hello", nullptr, 100, 100, &tall, &tall, &tall,
                                       "", 17, &own_clock, WHITE, 51);
        EXPECT_EQ(TVec2(100, 104), defaults->get_top_center());
        EXPECT_EQ(TRect(0, 108, 200, 108 + TextHeight("Hello", 200)), defaults->get_text_rectangle());
        EXPECT_EQ(TVec2(100, 150), own->get_top_center());
        EXPECT_EQ(TRect(75, 200, 126, 200 + TextHeight("Hello", 51)), own->get_text_rectangle());

        // The list's clock runs; the other one is paused, so its balloon
        // does not age.
        Time().Advance(2500);
        list.update_balloons();
        EXPECT_NEAR(0.5f, defaults->get_visibility(), 1e-3);
        EXPECT_EQ(1.0f, own->get_visibility());
    });
}

} // namespace
