// TheBarn scene through the driver: the propeller task's clicks, requesters,
// record and restore rules with what the aeroplane shows after each, the
// slots' texts and the mission line, the hint of the task, and the panics
// of a damaged description. Its three visits to the end are
// tests/scenes/playthroughs/the_barn.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HIDDEN_ITEM_COUNT = 284;  // u8
constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;  // u32 per slot
constexpr size_t STAGE = 716;

// Every gadget complete with its parts (none lies in the scene), no
// tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\ngadget all\n";
const std::string OPEN = "open the_barn\nwait 600\n";
const std::string RECORD = "record the_barn\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Long enough for every queued balloon to have come.
const std::string SETTLE = "wait 30000\n";

// Where to click: each object on its picture.
const char* const BLADE_1 = "83 508";
const char* const BLADE_2 = "523 448";
const char* const DISK = "517 557";
const char* const ENGINE = "190 380";
// The engine rectangle {160, 345, 60, 70}: its left and top edges are in
// it, its right and bottom edges are not.
const char* const ENGINE_TOP_LEFT = "160 345";
const char* const ENGINE_BOTTOM_RIGHT = "219 414";
const char* const ENGINE_RIGHT_EDGE = "220 380";
const char* const ENGINE_BOTTOM_EDGE = "190 415";
// The wrench's plaque on the tool rack: a set of no task.
const char* const WRENCH_ON_RACK = "64 199";
// The bare back wall: nothing there.
const char* const AWAY = "420 260";
const char* const SLOTS[] = {"145 34", "205 34", "265 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

// The propeller's wood, where the placed propeller's upper blade and blade
// 1 lying on the floor show.
const uint32_t PROPELLER_WOOD = 0xAA6E32;
const unsigned PLACED_PROBE[] = {163, 330};
const unsigned BLADE_1_PROBE[] = {83, 508};

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke the_barn " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

// Waits until the balloon of requester type info + 6 has come (the run fails
// otherwise). Balloons come one at a time, in the order of their types.
std::string balloon(unsigned info)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " 30000\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string ALL_THREE = click(BLADE_1) + click(BLADE_2) + click(DISK);

// --- The propeller task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    std::vector<unsigned> slots;  // the saved states of slots 0 to 2
    unsigned valid_clicks, total_clicks;
    bool propeller_placed, blade_1_lying;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;  // held by no line
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class BarnPropeller : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record (or on the
// opening, which saves it too): clicks that change nothing of the task
// leave it as it was.
TEST_P(BarnPropeller, ClicksRecordAndWhatShows)
{
    const TaskCase& c = GetParam();
    KxTempFolder folder("kx-barn");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(c.set_up + OPEN + c.play + "wait 20\nscreenshot " + shot + "\n" + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 2 ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& text : c.absent)
        EXPECT_EQ(std::string::npos, run.find(text)) << text << "\n" << run.text();

    Screenshot screen = read_screenshot(shot);
    ASSERT_EQ(800u, screen.width);
    uint32_t placed = screen.at(PLACED_PROBE[0], PLACED_PROBE[1]);
    uint32_t blade = screen.at(BLADE_1_PROBE[0], BLADE_1_PROBE[1]);
    EXPECT_EQ(c.propeller_placed, close_to(PROPELLER_WOOD, placed)) << std::hex << placed;
    EXPECT_EQ(c.blade_1_lying, close_to(PROPELLER_WOOD, blade)) << std::hex << blade;
}

const std::vector<unsigned> ALL_LOST = {1, 1, 1};
const std::vector<unsigned> PROPELLER_MADE = {2, 0, 0};
const std::vector<unsigned> PROPELLER_ON = {3, 0, 0};

const TaskCase TASK_CASES[] = {
    // Slot states: 0 none, 1 lost, 2 found, 3 spent.
    // Any order; each part before the last says so (7), the last makes the
    // propeller (8), and the next click puts it on without a slot click.
    {"the_third_part_makes_the_propeller_at_the_cursor", CAFKID,
     click(DISK) + balloon(1) + click(BLADE_2) + click(BLADE_1) + balloon(2), 1, PROPELLER_MADE, 3, 3, false, false,
     {"sound caf_sounds disk_take", "balloon clean_and_fix_info_1", "sound caf_sounds blade_take",
      "sound caf_sounds blade_take", "balloon clean_and_fix_info_2"},
     {"sound caf_sounds propeler_apply"}},
    {"the_propeller_goes_onto_the_engine", CAFKID,
     ALL_THREE + click(ENGINE) + "until balloon clean_and_fix_completed 30000\n", 2, PROPELLER_ON, 4, 4, true, false,
     {"sound caf_sounds blade_take", "sound caf_sounds blade_take", "sound caf_sounds disk_take",
      "sound caf_sounds propeler_apply", "balloon clean_and_fix_completed"},
     {}},
    // A found part's slot tells that it cannot be carried (9); a lost one's
    // slot is chosen but carries nothing either: the engine is then bare
    // ground.
    {"a_found_part_is_never_carried", CAFKID,
     click(BLADE_1) + SETTLE + click(SLOTS[0]) + balloon(3) + click(ENGINE) + click(SLOTS[1]) + click(ENGINE) +
         click(BLADE_2),
     0, {2, 2, 1}, 2, 2, false, false,
     {"sound caf_sounds blade_take", "sound common item_click", "balloon clean_and_fix_info_3",
      "sound common item_click", "sound caf_sounds blade_take"},
     {"sound caf_sounds propeler_apply"}},
    // Counted once, and neither is a take.
    {"empty_ground_is_swallowed_and_a_set_of_no_task_counted_once", CAFKID,
     click(AWAY) + click(WRENCH_ON_RACK) + click(BLADE_2), 0, {1, 2, 1}, 1, 2, false, true, {}, {}},
    // Dropped, the propeller is no longer at the cursor: the engine is then
    // bare ground. Its slot carries it again; the rectangle's last pixel in
    // is a hit.
    {"escape_drops_the_propeller_and_its_slot_carries_it_again", CAFKID,
     ALL_THREE + ESCAPE + click(ENGINE) + click(SLOTS[0]) + click(ENGINE_BOTTOM_RIGHT), 2, PROPELLER_ON, 4, 4, true,
     false, {"sound common item_click", "sound caf_sounds propeler_apply"}, {}},
    // The rectangle's right and bottom edges miss, and the propeller stays at
    // the cursor; its top-left corner is a hit.
    {"a_miss_keeps_the_propeller_at_the_cursor", CAFKID,
     ALL_THREE + click(ENGINE_RIGHT_EDGE) + click(ENGINE_BOTTOM_EDGE) + click(ENGINE_TOP_LEFT), 2, PROPELLER_ON, 4,
     6, true, false, {"sound caf_sounds propeler_apply"}, {}},
    {"misses_leave_the_task_as_it_was", CAFKID, ALL_THREE + click(ENGINE_RIGHT_EDGE) + click(ENGINE_BOTTOM_EDGE), 1,
     PROPELLER_MADE, 3, 3, false, false, {}, {"sound caf_sounds propeler_apply"}},
    // Saved with blade 1 and the disk found: where blade 1 lay is bare
    // floor, and blade 2 makes the propeller.
    {"a_saved_collecting_stage_goes_on", CAFKID + poke(CAF_SLOTS, 2) + poke(CAF_SLOTS + 8, 2),
     click(BLADE_1) + click(BLADE_2) + balloon(2) + click(ENGINE), 2, PROPELLER_ON, 2, 2, true, false,
     {"sound caf_sounds blade_take", "balloon clean_and_fix_info_2", "sound caf_sounds propeler_apply"},
     {"balloon clean_and_fix_info_1"}},
    // Saved with the propeller made: it waits in its slot, and no part lies
    // about.
    {"a_saved_propeller_waits_in_its_slot", CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, 2),
     click(ENGINE) + click(BLADE_1) + click(SLOTS[0]) + click(ENGINE), 2, PROPELLER_ON, 1, 1, true, false,
     {"sound common item_click", "sound caf_sounds propeler_apply"}, {"sound caf_sounds blade_take"}},
    {"a_saved_stage_1_shows_no_part", CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, 2), "", 1, PROPELLER_MADE, 0, 0,
     false, false, {}, {}},
    // Done before: the propeller is on the engine, and no task starts.
    {"a_done_task_shows_the_propeller_on", CAFKID + poke(STAGE, 2) + poke(CAF_DONE, 1, "u8") + poke(CAF_SLOTS, 3),
     "", 2, PROPELLER_ON, 0, 0, true, false, {}, {"dialog requester|scripts/requester.lua|#The aeroplane's"}},
    // A stage no task has (a damaged record) starts the task afresh.
    {"an_unknown_stage_starts_afresh", CAFKID + poke(STAGE, 7), ALL_THREE, 1, PROPELLER_MADE, 3, 3, false, false,
     {}, {}},
    // Outside the cafkid visit the propeller is on the engine and no part
    // lies about, whatever stage the record keeps.
    {"the_imp_visit_shows_the_propeller_on", PRELUDE + poke(STAGE, 1), "", 0, ALL_LOST, 0, 0, true, false, {}, {}},
    {"the_far_visit_shows_the_propeller_on", PRELUDE + poke(PROGRESS, 2) + poke(HIDDEN_ITEM_COUNT, 5, "u8"), "", 0,
     ALL_LOST, 0, 0, true, false, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(TheBarn, BarnPropeller, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- The HUD ---

// A screenshot of the scene as it opens after the set-up.
Screenshot opened(const std::string& set_up, const std::string& data = KX_DATA_DIR)
{
    KxTempFolder folder("kx-barn");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(set_up + OPEN + "screenshot " + shot + "\n", data);
    EXPECT_EQ(0, run.status) << run.text();
    return read_screenshot(shot);
}

// The ink of slot k's text: which pixels of its box are lit (the band
// behind is dark, and not the same under every slot).
std::vector<bool> slot_text(const Screenshot& screen, unsigned slot)
{
    std::vector<bool> ink;
    unsigned left = 116 + 60 * slot;
    for (unsigned y = 25; y < 44; ++y)
        for (unsigned x = left; x < left + 59; ++x) {
            uint32_t rgb = screen.at(x, y);
            ink.push_back((rgb >> 16 & 255) > 120 || (rgb >> 8 & 255) > 120 || (rgb & 255) > 120);
        }
    return ink;
}

// Both blade slots name a blade, in the same words; the disk's are others.
TEST(TheBarn, BothBladeSlotsShowOneText)
{
    Screenshot screen = opened(CAFKID);
    ASSERT_EQ(800u, screen.width);
    EXPECT_EQ(slot_text(screen, 0), slot_text(screen, 1));
    EXPECT_NE(slot_text(screen, 0), slot_text(screen, 2));
}

// The mission line asks for the parts while they are collected, and for the
// propeller to be put on once it is made: the texts are made of very
// different lengths and the line's white ink is measured.
TEST(TheBarn, TheMissionLineFollowsTheStage)
{
    DataCopy data;
    data.add_strings({{"barn_mission_hint_find_propeller_parts", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
                      {"barn_mission_hint_attach_propeller", "I"}});
    auto ink = [](const Screenshot& screen) {
        unsigned count = 0;
        for (unsigned y = 4; y < 24; ++y)
            for (unsigned x = 118; x < 728; ++x) {
                uint32_t rgb = screen.at(x, y);
                count += (rgb >> 16 & 255) > 200 && (rgb >> 8 & 255) > 200 && (rgb & 255) > 200;
            }
        return count;
    };
    Screenshot collecting = opened(CAFKID, data.path());
    Screenshot carrying = opened(CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, 2), data.path());
    ASSERT_EQ(800u, collecting.width);
    ASSERT_EQ(800u, carrying.width);
    EXPECT_GT(ink(collecting), 10 * ink(carrying) + 100);
    EXPECT_GT(ink(carrying), 0u);
}

// --- The hint ---

// The chosen slot, else the first lost one: a lost part is pointed at and
// paid for; the propeller in its slot leaves the screen's own hint, which
// has nothing to point at here.
TEST(TheBarn, TheHintPointsAtALostPart)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        unsigned hints_used;
    };
    const Case cases[] = {
        {"the first lost part", CAFKID, click(BIG_CIRCLE_BUTTON), 1},
        {"the chosen lost part", CAFKID, click(SLOTS[2]) + click(BIG_CIRCLE_BUTTON), 1},
        // A found part's slot chooses nothing: the first lost part is next.
        {"after a found part's slot", CAFKID, click(BLADE_1) + click(SLOTS[0]) + click(BIG_CIRCLE_BUTTON), 1},
        {"the propeller in its slot", CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, 2), click(BIG_CIRCLE_BUTTON), 0},
        // The button drops the carried propeller; pressed again it finds
        // nothing.
        {"the propeller carried", CAFKID, ALL_THREE + click(BIG_CIRCLE_BUTTON) + click(BIG_CIRCLE_BUTTON), 0},
    };
    for (const Case& c : cases) {
        Played run = play(c.set_up + "units 100\n" + OPEN + c.play + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, run.count("sound common big_circle_used")) << c.name;
    }
}

// --- A damaged description ---

class TheBarnInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(TheBarnInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenBarn", "assets/the_barn/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_engine_rectangle", "d.clean_and_fix.engine_rectangle = nil", "engine_rectangle was not specified"},
    {"an_engine_rectangle_that_is_no_rectangle", "d.clean_and_fix.engine_rectangle = 'engine'",
     "engine_rectangle was not specified"},
    {"no_blade_text", "d.clean_and_fix.blade_description = nil",
     "Required string 'blade_description' is empty or was not specified"},
    {"an_empty_disk_text", "d.clean_and_fix.disk_description = ''",
     "Required string 'disk_description' is empty or was not specified"},
    {"no_propeller_text", "d.clean_and_fix.propeler_description = nil",
     "Required string 'propeler_description' is empty or was not specified"},
    {"no_second_blade", "d.clean_and_fix.incorrect_blade_2 = nil",
     "Name of input set 'incorrect_blade_2' can not be retrieved"},
    {"a_disk_that_is_no_set", "d.clean_and_fix.incorrect_disk = 'hubcap'",
     "Unable to retrieve item set 'hubcap' used by 'incorrect_disk'"},
    {"a_blade_without_a_silhouette", "drop(d.hud_items, 'blade_1_silhouette')",
     "Unable to retrieve item set 'blade_1_silhouette' used by 'incorrect_blade_1'"},
    {"no_placed_propeller", "d.clean_and_fix.placed_propler = nil",
     "Name of input set 'placed_propler' can not be retrieved"},
    {"a_placed_propeller_that_is_a_hud_set", "d.clean_and_fix.placed_propler = 'propeller_hud'",
     "Unable to retrieve item set 'propeller_hud' used by 'placed_propler'"},
    {"no_propeller_at_the_cursor", "drop(d.hud_items, 'propeller_hud')",
     "Unable to retrieve item set 'propeller_hud' used by 'hud_propler'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, TheBarnInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
