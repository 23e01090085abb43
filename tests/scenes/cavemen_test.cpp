// Cavemen scene through the driver: the wheel task's clicks, requesters,
// record and restore in every stage, what the camp shows in each visit, and
// the panics of a damaged description. Its three visits to the end are
// tests/scenes/playthroughs/cavemen.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 736;
constexpr size_t HINTS_USED = 80;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open cavemen\nwait 600\n";
const std::string RECORD = "record cavemen\n";

const char* const HIDDEN_STONE = "555 360";
const char* const STICK = "235 492";
const char* const CHARCOAL = "636 530";
const char* const CORD = "152 562";
// The marked place on the carving rock: its left and top edges are in it,
// its right and bottom edges are not.
const char* const STONE_PLACE = "395 345";
const char* const STONE_PLACE_TOP_LEFT = "350 300";
const char* const STONE_PLACE_RIGHT_EDGE = "440 345";
const char* const STONE_PLACE_BOTTOM_EDGE = "395 390";
const char* const SLOT[3] = {"145 34", "205 34", "265 34"};
const char* const EMPTY_GRASS = "720 420";
// The bowl back on the tribe's rack: a set of no task.
const char* const BOWL_ON_RACK = "688 158";
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke cavemen " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string click(const char* point)
{
    return std::string("click ") + point + "\nwait 20\n";
}

// Waits until the balloon of requester type info + 6 has come (the run fails
// otherwise). Balloons come one at a time, in the order of their types.
std::string balloon(unsigned info)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " 30000\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string ESCAPE = "escape\nwait 20\n";
// Long enough for every queued balloon to have come.
const std::string SETTLE = "wait 30000\n";
const std::string COMPLETED = "until balloon clean_and_fix_completed 30000\n";
const std::string STONE_PLACED = click(HIDDEN_STONE) + click(STONE_PLACE);
const std::string PENCIL = click(STICK) + click(CHARCOAL) + click(CORD);
// A record saved in a stage, with slot 0 to 2 in the states given (0: as
// the stage makes them).
std::string saved(unsigned stage, unsigned slot0 = 0, unsigned slot1 = 0)
{
    return poke(STAGE, stage) + poke(CAF_SLOTS, slot0) + poke(CAF_SLOTS + 4, slot1);
}

// --- The wheel task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    std::vector<unsigned> slots;  // the states of slots 0 to 2
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class WheelTask : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record.
TEST_P(WheelTask, ClicksAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 4 ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    // Slot states: 0 none, 1 lost, 2 found, 3 spent.
    {"empty_grass_is_swallowed", "", click(EMPTY_GRASS) + click(HIDDEN_STONE) + balloon(1), 1, {2, 0, 0}, 1, 1,
     {"sound caf_sounds stone_take", "balloon clean_and_fix_info_1"}, {}},
    {"a_set_of_no_task_is_counted_once", "", click(BOWL_ON_RACK) + click(HIDDEN_STONE), 1, {2, 0, 0}, 1, 2, {}, {}},
    // The stick lies in the camp from the start, but the task wants it only
    // once the stone is in place; with the stone on the cursor a click on
    // it is a miss.
    {"the_pencil_parts_are_no_task_before_the_stone_is_placed", "",
     click(STICK) + click(HIDDEN_STONE) + click(STICK), 1, {2, 0, 0}, 1, 2, {"sound caf_sounds stone_take"},
     {"sound caf_sounds stick_take"}},
    // Found, the stone rides on the cursor; put down, it counts no click.
    {"the_stone_goes_onto_the_carving_rock", "", click(HIDDEN_STONE) + balloon(1) + click(STONE_PLACE) + balloon(2),
     2, {1, 1, 1}, 1, 1,
     {"sound caf_sounds stone_take", "balloon clean_and_fix_info_1", "sound caf_sounds stone_apply",
      "balloon clean_and_fix_info_2"},
     {}},
    // A miss leaves the stone at the cursor and counts nothing; the place's
    // right and bottom edges are misses, its top-left corner a hit.
    {"a_miss_keeps_the_stone_at_the_cursor", "",
     click(HIDDEN_STONE) + click(EMPTY_GRASS) + click(STONE_PLACE_RIGHT_EDGE) + click(STONE_PLACE_BOTTOM_EDGE) +
         click(STONE_PLACE_TOP_LEFT),
     2, {1, 1, 1}, 1, 1, {"sound caf_sounds stone_apply"}, {}},
    // Escape puts the stone back into its slot: the rock takes nothing
    // until the slot carries it again.
    {"escape_drops_the_stone_and_its_slot_carries_it_again", "",
     click(HIDDEN_STONE) + ESCAPE + click(STONE_PLACE) + click(SLOT[0]) + click(STONE_PLACE), 2, {1, 1, 1}, 1, 1,
     {"sound caf_sounds stone_take", "sound common item_click", "sound caf_sounds stone_apply"}, {}},
    // A found part cannot be carried: its slot tells so, selects nothing,
    // and the rock takes nothing.
    {"a_found_part_is_never_carried", "",
     STONE_PLACED + click(STICK) + balloon(3) + SETTLE + click(SLOT[0]) + balloon(5) + click(STONE_PLACE), 2,
     {2, 1, 1}, 2, 2,
     {"sound caf_sounds stick_take", "balloon clean_and_fix_info_3", "sound common item_click",
      "balloon clean_and_fix_info_5"},
     {"sound caf_sounds pen_apply"}},
    // The last part makes the pencil, on the cursor at once; it draws on
    // the same place and ends the task.
    {"the_pencil_draws_the_wheel", "",
     STONE_PLACED + SETTLE + PENCIL + balloon(4) + click(STONE_PLACE) + COMPLETED, 4, {3, 0, 0}, 4, 4,
     {"sound caf_sounds stick_take", "sound caf_sounds charcoal_take", "sound caf_sounds cord_take",
      "balloon clean_and_fix_info_3", "balloon clean_and_fix_info_4", "sound caf_sounds pen_apply",
      "balloon clean_and_fix_completed"},
     {}},
    {"a_miss_keeps_the_pencil_at_the_cursor", "",
     STONE_PLACED + PENCIL + click(STICK) + click(STONE_PLACE_RIGHT_EDGE) + click(STONE_PLACE_TOP_LEFT), 4,
     {3, 0, 0}, 4, 4, {"sound caf_sounds pen_apply"}, {}},
    // Without the pencil the stone on the rock is a set of no task: counted
    // once.
    {"escape_drops_the_pencil_and_its_slot_carries_it_again", "",
     STONE_PLACED + PENCIL + ESCAPE + click(STONE_PLACE) + click(SLOT[0]) + click(STONE_PLACE), 4, {3, 0, 0}, 4, 5,
     {"sound caf_sounds cord_take", "sound common item_click", "sound caf_sounds pen_apply"}, {}},
    // Restored with the stone found: it lies nowhere (where it was is empty
    // grass), and its slot carries it.
    {"a_saved_stone_stage_goes_on", saved(1, 2),
     click(HIDDEN_STONE) + click(SLOT[0]) + click(STONE_PLACE) + balloon(2), 2, {1, 1, 1}, 0, 0,
     {"sound common item_click", "sound caf_sounds stone_apply", "balloon clean_and_fix_info_2"},
     {"sound caf_sounds stone_take"}},
    // Restored with the charcoal found: its slot is found, and where it lay
    // is empty grass.
    {"a_saved_parts_stage_keeps_the_found_charcoal", saved(2, 1, 2),
     click(CHARCOAL) + click(STICK) + click(CORD) + balloon(4) + click(STONE_PLACE), 4, {3, 0, 0}, 2, 2,
     {"sound caf_sounds stick_take", "sound caf_sounds cord_take", "balloon clean_and_fix_info_4",
      "sound caf_sounds pen_apply"},
     {"sound caf_sounds charcoal_take"}},
    // Restored with the pencil made: the parts lie nowhere, its slot carries
    // it.
    {"a_saved_pencil_stage_goes_on", saved(3, 2), click(STICK) + click(SLOT[0]) + click(STONE_PLACE) + COMPLETED, 4,
     {3, 0, 0}, 0, 0, {"sound caf_sounds pen_apply", "balloon clean_and_fix_completed"},
     {"sound caf_sounds stick_take"}},
    // A stage no task has (a damaged record) starts the task afresh.
    {"an_unknown_stage_starts_afresh", saved(9), click(HIDDEN_STONE), 1, {2, 0, 0}, 1, 1, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cavemen, WheelTask, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// The hint points at the first lost slot's item and is paid for; with the
// stone on the cursor the hint button drops it and hints nothing.
TEST(Cavemen, TheHintFindsTheLostItems)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        unsigned hints_used;
    };
    const Case cases[] = {
        {"the stone", "", "", 1},
        {"the charcoal after the stick", saved(2, 2), "", 1},
        {"the stone carried", saved(1, 2), click(SLOT[0]), 0},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + c.set_up + "units 100\n" + OPEN + c.play + click(BIG_CIRCLE_BUTTON) + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
    }
}

// --- What shows ---

// The carving rock is warm grey, the wheel stone cool grey, the wheel's
// outline charcoal; the things lying in the grass carry plaques.
enum class Place { ROCK, STONE, WHEEL };

Place place_at(uint32_t rgb)
{
    int r = int(rgb >> 16 & 0xff), g = int(rgb >> 8 & 0xff), b = int(rgb & 0xff);
    if (r < 50 && g < 50 && b < 50)
        return Place::WHEEL;
    return b > r + 10 ? Place::STONE : Place::ROCK;
}

bool is_plaque(uint32_t rgb)
{
    return (rgb >> 16 & 0xff) > 240 && (rgb >> 8 & 0xff) > 230 && (rgb & 0xff) > 200;
}

// The middle of the stone's place, and the plaques of the hidden stone, the
// stick, the charcoal and the cord (left of their names).
const unsigned PLACE_MIDDLE[2] = {395, 345};
const unsigned PLAQUES[4][2] = {{521, 391}, {205, 492}, {611, 545}, {133, 580}};

TEST(Cavemen, TheCampShowsTheTasksProgress)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        Place place;
        bool hidden_stone, stick, charcoal, cord;
    };
    const Case cases[] = {
        {"imp visit: the wheel", PRELUDE, "", Place::WHEEL, false, false, false, false},
        {"far visit: the wheel", PRELUDE + poke(PROGRESS, 2), "", Place::WHEEL, false, false, false, false},
        {"cafkid visit: all lying about", CAFKID, "", Place::ROCK, true, true, true, true},
        {"the stone carried", CAFKID, click(HIDDEN_STONE), Place::ROCK, false, true, true, true},
        {"the stone placed", CAFKID, STONE_PLACED, Place::STONE, false, true, true, true},
        {"the stick found", CAFKID, STONE_PLACED + click(STICK), Place::STONE, false, false, true, true},
        {"a parts stage restored", CAFKID + saved(2, 1, 2), "", Place::STONE, false, true, false, true},
        {"a pencil stage restored", CAFKID + saved(3, 2), "", Place::STONE, false, false, false, false},
        {"done", CAFKID, STONE_PLACED + PENCIL + click(STONE_PLACE), Place::WHEEL, false, false, false, false},
        {"a done stage restored", CAFKID + saved(4, 3) + poke(CAF_DONE, 1, "u8"), "", Place::WHEEL, false, false,
         false, false},
    };
    KxTempFolder work("kx-cavemen");
    for (const Case& c : cases) {
        std::string shot = work.Path() + "/shot.png";
        // Away from the things, so that a carried picture covers none.
        Played run = play(c.set_up + OPEN + c.play + "move 780 590\nwait 20\nscreenshot " + shot + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        Screenshot picture = read_screenshot(shot);
        ASSERT_FALSE(picture.empty()) << c.name;
        EXPECT_EQ(int(c.place), int(place_at(picture.at(PLACE_MIDDLE[0], PLACE_MIDDLE[1])))) << c.name;
        const bool shown[4] = {c.hidden_stone, c.stick, c.charcoal, c.cord};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(shown[i], is_plaque(picture.at(PLAQUES[i][0], PLAQUES[i][1]))) << c.name << ", thing " << i;
    }
}

// --- A damaged description ---

class CavemenInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(CavemenInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenCavemen", "assets/cavemen/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_stone_rectangle", "d.clean_and_fix.stone_rectangle = nil", "stone_rectangle was not specified"},
    {"a_stone_rectangle_that_is_no_rectangle", "d.clean_and_fix.stone_rectangle = 'rock'",
     "stone_rectangle was not specified"},
    {"no_stone_text", "d.clean_and_fix.stone_description = nil",
     "Required string 'stone_description' is empty or was not specified"},
    {"no_pencil_text", "d.clean_and_fix.pencil_description = ''",
     "Required string 'pencil_description' is empty or was not specified"},
    {"no_hidden_stone", "d.clean_and_fix.wheel_stone_hidden = nil",
     "Name of input set 'wheel_stone_hidden' can not be retrieved"},
    {"a_wheel_that_is_no_set", "d.clean_and_fix.wheel_stone_circle = 'whale'",
     "Unable to retrieve item set 'whale' used by 'wheel_stone_circle'"},
    {"no_placed_stone", "drop(d.scene_items, 'wheel_stone')",
     "Unable to retrieve item set 'wheel_stone' used by 'wheel_stone'"},
    {"a_cord_without_a_silhouette", "drop(d.hud_items, 'cord_silhouette')",
     "Unable to retrieve item set 'cord_silhouette' used by 'cord'"},
    {"no_pencil_at_the_cursor", "drop(d.hud_items, 'pencil_hud')",
     "Unable to retrieve item set 'pencil_hud' used by 'hud_pencil'"},
    {"no_stone_at_the_cursor", "d.clean_and_fix.hud_wheel_stone = nil",
     "Name of input set 'hud_wheel_stone' can not be retrieved"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, CavemenInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
