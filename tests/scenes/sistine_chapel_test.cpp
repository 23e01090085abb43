// The Sistine Chapel scene through the driver: the paint cans and the brush
// collected into the coloured brush, which paints over the green spot, with
// the record and what shows after each case; the hint of the task; and the
// panics of a damaged description. Its three visits to the end are
// tests/scenes/playthroughs/sistine_chapel.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HIDDEN_ITEM_COUNT = 284;  // u8
constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;  // u32 per slot
constexpr size_t STAGE = 636;

// Every gadget complete with its parts (none lies in the scene), no
// tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\ngadget all\n";
const std::string OPEN = "open sistine_chapel\nwait 600\n";
const std::string RECORD = "record sistine_chapel\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its picture.
const char* const YELLOW = "78 484";
const char* const WHITE = "235 585";
const char* const RED = "499 516";
const char* const BRUSH = "365 498";
const char* const GREEN = "148 282";
// The chalice on the altar: a set of no task.
const char* const CHALICE = "411 329";
// The bare wall: nothing there.
const char* const AWAY = "400 300";
const char* const SLOTS[] = {"145 34", "205 34", "265 34", "325 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

// The colours of the green spot and of the yellow can's band, and where
// they show.
const uint32_t SPOT_GREEN = 0x28AA3C;
const uint32_t PAINT_YELLOW = 0xF5CD28;
const unsigned SPOT_PROBE[] = {148, 282};
const unsigned PAINT_PROBE[] = {78, 484};

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke sistine_chapel " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string ALL_FOUR = click(YELLOW) + click(WHITE) + click(RED) + click(BRUSH);

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    bool done;
    std::vector<unsigned> slots;  // the saved state of slots 0..3
    unsigned valid_clicks, total_clicks;
    bool spot_shown, paint_shown;
    std::vector<std::string> lines;  // in order
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class Fresco : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record (or on the
// opening, which saves it too): clicks that change nothing of the task
// leave it as it was.
TEST_P(Fresco, ClicksRecordAndWhatShows)
{
    const TaskCase& c = GetParam();
    KxTempFolder folder("kx-sistine");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(c.set_up + OPEN + c.play + "wait 20\nscreenshot " + shot + "\n" + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();

    Screenshot screen = read_screenshot(shot);
    ASSERT_EQ(800u, screen.width);
    uint32_t spot = screen.at(SPOT_PROBE[0], SPOT_PROBE[1]), paint = screen.at(PAINT_PROBE[0], PAINT_PROBE[1]);
    EXPECT_EQ(c.spot_shown, close_to(SPOT_GREEN, spot)) << std::hex << spot;
    EXPECT_EQ(c.paint_shown, close_to(PAINT_YELLOW, paint)) << std::hex << paint;
}

const std::vector<unsigned> ALL_LOST = {1, 1, 1, 1};
const std::vector<unsigned> BRUSH_MADE = {2, 0, 0, 0};

const TaskCase TASK_CASES[] = {
    // Any order; the last of the four makes the coloured brush, which the
    // next click puts on the spot without a slot click.
    {"the_fourth_makes_the_brush_at_the_cursor", CAFKID,
     click(BRUSH) + click(YELLOW) + click(WHITE) + click(RED, 1000), 1, false, BRUSH_MADE, 4, 4, true, false,
     {"sound caf_sounds brush_take", "sound caf_sounds can_take", "sound caf_sounds can_take",
      "sound caf_sounds can_take", "balloon clean_and_fix_info_1"}},
    {"the_brush_paints_over_the_spot", CAFKID, ALL_FOUR + click(GREEN, 1000), 1, true, BRUSH_MADE, 5, 5, false,
     false, {"sound caf_sounds brush_apply", "balloon clean_and_fix_completed"}},
    // A found can stays in its slot: its click says so and unselects, and
    // the spot is then a set like any other.
    {"a_found_can_is_not_carried", CAFKID,
     click(YELLOW) + click(SLOTS[0], 600) + click(GREEN) + click(WHITE), 0, false, {2, 2, 1, 1}, 2, 3, true, false,
     {"sound caf_sounds can_take", "sound common item_click", "balloon clean_and_fix_info_2",
      "sound common empty_scene_click", "sound caf_sounds can_take"}},
    {"empty_ground_is_swallowed_and_a_set_of_no_task_counted_once", CAFKID,
     click(AWAY) + click(CHALICE) + click(YELLOW), 0, false, {2, 1, 1, 1}, 1, 2, true, false, {}},
    // Dropped, the brush is no longer at the cursor: the spot is then a
    // set like any other. Its slot carries it again.
    {"escape_drops_the_brush_and_its_slot_carries_it_again", CAFKID,
     ALL_FOUR + ESCAPE + click(GREEN) + click(SLOTS[0]) + click(GREEN), 1, true, BRUSH_MADE, 5, 6, false, false,
     {"sound common empty_scene_click", "sound common item_click", "sound caf_sounds brush_apply"}},
    {"a_miss_keeps_the_brush_at_the_cursor", CAFKID, ALL_FOUR + click(CHALICE) + click(GREEN), 1, true, BRUSH_MADE,
     5, 6, false, false, {"sound caf_sounds brush_apply"}},
    // Saved with the yellow and the red found: only the other two lie
    // about, and where the yellow lay is bare floor.
    {"a_saved_task_goes_on", CAFKID + poke(CAF_SLOTS, 2) + poke(CAF_SLOTS + 8, 2),
     click(YELLOW) + click(WHITE) + click(BRUSH), 1, false, BRUSH_MADE, 2, 2, true, false,
     {"sound caf_sounds can_take", "sound caf_sounds brush_take"}},
    // Saved with the brush made: it waits in its slot.
    {"a_saved_brush_is_carried_from_its_slot", CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, 2),
     click(GREEN) + click(SLOTS[0]) + click(GREEN), 1, true, BRUSH_MADE, 1, 2, false, false,
     {"sound common empty_scene_click", "sound caf_sounds brush_apply"}},
    // Done before: no spot, no paint.
    {"a_done_task_shows_the_fresco_whole", CAFKID + poke(STAGE, 1) + poke(CAF_DONE, 1, "u8") + poke(CAF_SLOTS, 2),
     "", 1, true, BRUSH_MADE, 0, 0, false, false, {}},
    // Outside the cafkid visit neither the spot nor the task's paint shows,
    // whatever stage the record keeps.
    {"the_imp_visit_shows_the_fresco_whole", PRELUDE, "", 0, false, ALL_LOST, 0, 0, false, false, {}},
    {"the_far_visit_shows_the_fresco_whole", PRELUDE + poke(PROGRESS, 2) + poke(HIDDEN_ITEM_COUNT, 4, "u8"), "", 0,
     false, ALL_LOST, 0, 0, false, false, {}},
};

INSTANTIATE_TEST_SUITE_P(SistineChapel, Fresco, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- The hint ---

// A lost slot points at its item and is paid for; the coloured brush has
// nothing to point at, and the hint button only drops it.
TEST(SistineChapel, TheHintPointsAtTheLostPaint)
{
    struct Case {
        const char* name;
        std::string play;
        unsigned hints_used;
    };
    const Case cases[] = {
        {"the first lost paint", click(BIG_CIRCLE_BUTTON) + click(YELLOW), 1},
        // Were the found can still selected, the hint would leave it alone.
        {"a found can unselected by its slot",
         click(YELLOW) + click(SLOTS[0]) + click(BIG_CIRCLE_BUTTON) + click(WHITE), 1},
        {"the brush dropped by the button, then no paint left",
         ALL_FOUR + click(BIG_CIRCLE_BUTTON) + click(BIG_CIRCLE_BUTTON) + click(SLOTS[0]) + click(GREEN), 0},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + "units 100\n" + OPEN + c.play + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, run.count("sound common big_circle_used")) << c.name;
    }
}

// --- A damaged description ---

class SistineChapelInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(SistineChapelInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenSistineChapel", "assets/sistine_chapel/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_brush_text", "d.clean_and_fix.brush_description = nil",
     "Required string 'brush_description' is empty or was not specified"},
    {"an_empty_red_text", "d.clean_and_fix.red_description = ''",
     "Required string 'red_description' is empty or was not specified"},
    {"no_yellow_can", "d.clean_and_fix.yellow_color = nil", "Name of input set 'yellow_color' can not be retrieved"},
    {"a_white_can_that_is_no_set", "d.clean_and_fix.white_color = 'paint_pot'",
     "Unable to retrieve item set 'paint_pot' used by 'white_color'"},
    {"a_can_without_a_silhouette", "drop(d.hud_items, 'red_color_silhouette')",
     "Unable to retrieve item set 'red_color_silhouette' used by 'red_color'"},
    {"no_brush", "d.clean_and_fix.brush = nil", "Name of input set 'brush' can not be retrieved"},
    {"no_spot", "d.clean_and_fix.green = nil", "Name of input set 'green' can not be retrieved"},
    {"a_spot_that_is_a_hud_set", "d.clean_and_fix.green = 'brush_with_color'",
     "Unable to retrieve item set 'brush_with_color' used by 'green'"},
    {"no_brush_at_the_cursor", "drop(d.hud_items, 'brush_with_color')",
     "Unable to retrieve item set 'brush_with_color' used by 'brush_with_color'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, SistineChapelInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
