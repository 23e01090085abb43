// The Egypt scene through the driver: the chisel and the hammer made into
// the cleaning kit, which chisels the wrong hieroglyphs off the wall, click
// by click with its requesters, record and what shows; the hint with and
// without the kit in hand; the ladder put together from its parts once the
// child is found, and rescue records restored; and the panics of a damaged
// description. Its three visits to the end are
// tests/scenes/playthroughs/egypt.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HIDDEN_ITEM_COUNT = 284;  // u8
constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t LADDER_PARTS_TAKEN = 524;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;  // u32 per slot
constexpr size_t STAGE = 724;
constexpr size_t HIEROGLYPHS_REMOVED = 728;

constexpr unsigned LOST = 1, FOUND = 2;

// Every gadget complete with its parts (none lies in the scene), no
// tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\ngadget all\n";
const std::string OPEN = "open egypt\nwait 600\n";
const std::string RECORD = "record egypt\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its name plaque, which is solid all
// across.
const char* const CHISEL = "220 461";
const char* const HAMMER = "528 579";
// The wrong hieroglyphs in the order of their list: the car, the phone, the
// bulb, the smiley, the robot.
const char* const GLYPHS[] = {"246 169", "426 233", "186 297", "365 297", "486 361"};
const char* const LADDER_PARTS[] = {"591 399", "155 574", "275 574"};
// The canopic jar back on its shelf: a set of no task.
const char* const JAR_ON_THE_SHELF = "49 256";
// The bare hieroglyph wall between the glyphs: no set.
const char* const AWAY = "400 300";
// The wall under the high niche, inside the rescue rectangle, and the floor
// outside it.
const char* const UNDER_THE_NICHE = "700 300";
const char* const SLOTS[] = {"145 34", "205 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

// The wrong hieroglyphs' blue paint on the car's body, the chisel's handle
// and the first ladder part's rail, and where they show.
const Probe CAR = {"the car hieroglyph", 246, 148, 0x285AD2};
const Probe ROBOT = {"the robot hieroglyph", 486, 342, 0x285AD2};
const Probe CHISEL_HANDLE = {"the chisel", 200, 448, 0x966437};
const Probe LADDER_RAIL = {"ladder part 1", 579, 334, 0x966437};

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke egypt " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

// The record's mask of a list of n sets with the ones in `left` still shown.
constexpr unsigned taken(unsigned left)
{
    return ~left;
}
constexpr unsigned ALL_GLYPHS = 0x1f;
constexpr unsigned ALL_PARTS = 0x7;

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string KIT = click(CHISEL) + click(HAMMER);
std::string all_glyphs()
{
    std::string clicks;
    for (const char* glyph : GLYPHS)
        clicks += click(glyph);
    return clicks;
}

const std::string APPLY = sound("chisel_and_hammer_apply");

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    std::vector<unsigned> slots;  // the saved state of slots 0 and 1
    unsigned glyphs_removed;      // as the record keeps them
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<Probe> shown, hidden;
    std::string change = "";  // of the description, when not empty
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class EgyptTemple : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record (or on the
// opening, which saves it too): clicks that change nothing of the task
// leave it as it was.
TEST_P(EgyptTemple, ClicksRecordAndWhatShows)
{
    const TaskCase& c = GetParam();
    KxTempFolder folder("kx-egypt");
    const std::string shot = folder.Path() + "/shot.png";
    DataCopy data;
    if (!c.change.empty())
        data.add_scene("egypt", c.change, "ScreenEgypt", "assets/egypt/description.lua");
    Played run = play(c.set_up + OPEN + c.play + "wait 20\nscreenshot " + shot + "\n" + RECORD,
                      c.change.empty() ? KX_DATA_DIR : data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 2 ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 2; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.glyphs_removed, u32(record, HIEROGLYPHS_REMOVED));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();

    Screenshot screen = read_screenshot(shot);
    ASSERT_EQ(800u, screen.width);
    for (const Probe& probe : c.shown)
        EXPECT_TRUE(close_to(probe.colour, screen.at(probe.x, probe.y)))
            << probe.what << " hidden: " << std::hex << screen.at(probe.x, probe.y);
    for (const Probe& probe : c.hidden)
        EXPECT_FALSE(close_to(probe.colour, screen.at(probe.x, probe.y))) << probe.what << " shown";
}

const std::vector<unsigned> TOOLS_LOST = {LOST, LOST};
const std::vector<unsigned> KIT_MADE = {FOUND, LOST};
const std::vector<unsigned> NO_SLOTS = {0, 0};

const TaskCase TASK_CASES[] = {
    // Either order; the second tool makes the kit, which the next click
    // uses without a slot click, and which stays for the one after.
    {"the_tools_make_the_kit_which_stays_at_the_cursor", CAFKID,
     click(HAMMER) + click(CHISEL) + click(GLYPHS[0]) + click(GLYPHS[4], 1000), 1, KIT_MADE, taken(0x0e), 4, 4,
     {sound("hammer_take"), sound("chisel_take"), APPLY, APPLY, info_balloon(2)},
     {LADDER_RAIL},
     {CAR, ROBOT, CHISEL_HANDLE}},
    {"the_last_hieroglyph_ends_the_task", CAFKID, KIT + all_glyphs() + "wait 1000\n", 2, NO_SLOTS, taken(0), 7, 7,
     {APPLY, APPLY, APPLY, APPLY, APPLY, "balloon clean_and_fix_completed"}, {}, {CAR, ROBOT, CHISEL_HANDLE}},
    // A found tool stays in its slot: its click says so and unselects, and
    // a hieroglyph is then a set like any other.
    {"a_found_tool_is_not_carried", CAFKID,
     click(CHISEL) + click(SLOTS[0], 600) + click(GLYPHS[0]) + click(HAMMER), 1, KIT_MADE, taken(ALL_GLYPHS), 2, 3,
     {sound("chisel_take"), "sound common item_click", info_balloon(1), sound("hammer_take")}, {CAR}, {}},
    // Parts of the ladder lie about from the start, but during the task
    // they are sets like any other.
    {"empty_wall_is_swallowed_and_a_set_of_no_task_counted_once", CAFKID,
     click(AWAY) + click(LADDER_PARTS[0]) + click(JAR_ON_THE_SHELF) + click(CHISEL), 0, {FOUND, LOST}, taken(ALL_GLYPHS),
     1, 3, {}, {CAR, LADDER_RAIL}, {CHISEL_HANDLE}},
    // With the kit, a miss keeps it; a hieroglyph gone is bare wall.
    {"a_miss_keeps_the_kit", CAFKID,
     KIT + click(AWAY) + click(JAR_ON_THE_SHELF) + click(GLYPHS[0]) + click(GLYPHS[0]) + click(GLYPHS[1]), 1,
     KIT_MADE, taken(0x1c), 4, 7, {APPLY, APPLY}, {ROBOT}, {CAR}},
    // Dropped, the kit is no longer at the cursor: a hieroglyph is then a
    // set like any other. Its slot carries it again.
    {"escape_drops_the_kit_and_its_slot_carries_it_again", CAFKID,
     KIT + ESCAPE + click(GLYPHS[0]) + click(SLOTS[0]) + click(GLYPHS[0]), 1, KIT_MADE, taken(0x1e), 3, 4,
     {"sound common empty_scene_click", "sound common item_click", APPLY}, {}, {CAR}},
    {"the_count_slot_drops_the_kit", CAFKID,
     KIT + click(SLOTS[1]) + click(GLYPHS[0]) + click(SLOTS[0]) + click(GLYPHS[1]), 1, KIT_MADE, taken(0x1d), 3, 4,
     {"sound common empty_scene_click", APPLY}, {CAR}, {}},
    // A hieroglyph that cannot be selected is not chiselled.
    {"an_unselectable_hieroglyph_stays", CAFKID, KIT + click(GLYPHS[0]) + click(GLYPHS[1]), 1, KIT_MADE, taken(0x1d), 3,
     4, {APPLY}, {CAR}, {},
     "for _, item in ipairs(d.scene_items) do if item.name == 'glyph_car' then item.selectable = false end end"},
    // Saved with the chisel found: only the hammer lies about.
    {"a_saved_task_goes_on", CAFKID + poke(CAF_SLOTS, FOUND),
     click(CHISEL) + click(HAMMER) + click(GLYPHS[0], 1000), 1, KIT_MADE, taken(0x1e), 2, 2,
     {sound("hammer_take"), APPLY, info_balloon(2)}, {}, {CHISEL_HANDLE, CAR}},
    // Saved with the kit made and the car and phone gone: the kit waits in
    // its slot, and where the car was is bare wall.
    {"a_saved_kit_is_carried_from_its_slot",
     CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, FOUND) + poke(HIEROGLYPHS_REMOVED, taken(0x1c)),
     click(GLYPHS[0]) + click(SLOTS[0]) + click(GLYPHS[2], 1000), 1, KIT_MADE, taken(0x18), 1, 1,
     {APPLY, info_balloon(3)}, {ROBOT},
     {CAR, CHISEL_HANDLE}},
    // A stage the task does not have starts it afresh.
    {"a_damaged_stage_starts_afresh", CAFKID + poke(STAGE, 3), KIT, 1, KIT_MADE, taken(ALL_GLYPHS), 2, 2,
     {sound("chisel_take"), sound("hammer_take")}, {CAR}, {}},
    {"a_done_task_shows_the_wall_right",
     CAFKID + poke(STAGE, 2) + poke(CAF_DONE, 1, "u8") + poke(HIEROGLYPHS_REMOVED, taken(0)), "", 2, NO_SLOTS, taken(0),
     0, 0, {}, {}, {CAR, ROBOT, CHISEL_HANDLE}},
    // Outside the cafkid visit no task item shows and the record keeps no
    // hieroglyph taken, whatever it kept before.
    {"the_imp_visit_shows_the_wall_right", PRELUDE + poke(HIEROGLYPHS_REMOVED, taken(0x1c)), "", 0, TOOLS_LOST,
     0, 0, 0, {}, {}, {CAR, ROBOT, CHISEL_HANDLE, LADDER_RAIL}},
    {"the_far_visit_shows_the_wall_right",
     PRELUDE + poke(PROGRESS, 2) + poke(HIDDEN_ITEM_COUNT, 4, "u8") + poke(HIEROGLYPHS_REMOVED, taken(0x1c)), "", 0,
     TOOLS_LOST, 0, 0, 0, {}, {}, {CAR, ROBOT, CHISEL_HANDLE, LADDER_RAIL}},
};

INSTANTIATE_TEST_SUITE_P(Egypt, EgyptTemple, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- The hint ---

// A lost tool is pointed at and paid for; with the kit made, in hand or in
// its slot, the next wrong hieroglyph is, and the kit stays where it is.
TEST(Egypt, TheHintPointsAtWhatIsLeft)
{
    struct Case {
        const char* name;
        std::string play;
        unsigned hints_used;
        unsigned glyphs_left;
    };
    const Case cases[] = {
        {"the first lost tool", click(BIG_CIRCLE_BUTTON) + click(CHISEL), 1, ALL_GLYPHS},
        {"between two hieroglyphs, the kit kept",
         KIT + click(GLYPHS[0]) + click(BIG_CIRCLE_BUTTON) + click(GLYPHS[1]) + click(GLYPHS[2]), 1, 0x18},
        {"the kit back in its slot", KIT + ESCAPE + click(BIG_CIRCLE_BUTTON) + click(SLOTS[0]) + click(GLYPHS[3]), 1,
         0x17},
        {"the task done", KIT + all_glyphs() + click(BIG_CIRCLE_BUTTON), 0, 0},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + "units 100\n" + OPEN + c.play + "wait 20\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, run.count("sound common big_circle_used")) << c.name;
        EXPECT_EQ(taken(c.glyphs_left), u32(run.record(), HIEROGLYPHS_REMOVED)) << c.name;
    }
}

// --- The ladder ---

// The task done, the child found or not: the state pokes say.
const std::string TASK_DONE = CAFKID + poke(PROGRESS, 5) + poke(STAGE, 2) + poke(CAF_DONE, 1, "u8") +
                              poke(HIEROGLYPHS_REMOVED, taken(0));

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    unsigned parts_left;  // bit i for ladder part i
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class EgyptLadder : public ::testing::TestWithParam<RescueCase> {};

TEST_P(EgyptLadder, ThePartsMakeTheLadder)
{
    const RescueCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(taken(c.parts_left), u32(record, LADDER_PARTS_TAKEN));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string PART_TAKEN = "sound kid_sounds ladder_part_take";
const std::string LADDER_UP = "sound kid_sounds rescue_item_apply";
const std::string ALL_THREE = click(LADDER_PARTS[0]) + click(LADDER_PARTS[1]) + click(LADDER_PARTS[2], 600);

const RescueCase RESCUE_CASES[] = {
    {"each_part_taken_the_last_carries_the_ladder", TASK_DONE + poke(CHILD_STATE, 2),
     click(LADDER_PARTS[1]) + click(LADDER_PARTS[0], 600), 2, 0x4, {PART_TAKEN, PART_TAKEN, "balloon rescue_info_1"},
     {"balloon rescue_item_found"}},
    {"the_last_part_makes_the_ladder", TASK_DONE + poke(CHILD_STATE, 2), ALL_THREE + "wait 8000\n", 14, 0,
     {PART_TAKEN, PART_TAKEN, PART_TAKEN, "balloon rescue_info_1", "balloon rescue_item_found"}, {}},
    {"the_ladder_put_up_under_the_niche", TASK_DONE + poke(CHILD_STATE, 2), ALL_THREE + click(UNDER_THE_NICHE, 1000),
     15, 0, {PART_TAKEN, PART_TAKEN, PART_TAKEN, LADDER_UP}, {}},
    // The HUD and the floor outside the rectangle keep the ladder on the
    // cursor.
    {"a_miss_keeps_the_ladder", TASK_DONE + poke(CHILD_STATE, 2),
     ALL_THREE + click(SLOTS[0]) + click(CHISEL) + click(UNDER_THE_NICHE), 15, 0, {LADDER_UP}, {}},
    // Before the child is found a part is a set like any other.
    {"parts_stay_before_the_child_is_found", TASK_DONE + poke(CHILD_STATE, 0), ALL_THREE, 0, ALL_PARTS, {},
     {PART_TAKEN}},
    // A rescue saved under way starts again from the child found with
    // every part back.
    {"a_rescue_saved_with_parts_taken_has_them_back",
     TASK_DONE + poke(CHILD_STATE, 2) + poke(LADDER_PARTS_TAKEN, taken(0x1)), click(LADDER_PARTS[2]), 2, 0x3,
     {PART_TAKEN}, {}},
    {"a_rescue_saved_with_the_ladder_carried_has_every_part_back",
     TASK_DONE + poke(CHILD_STATE, 14) + poke(LADDER_PARTS_TAKEN, taken(0)), ALL_THREE + click(UNDER_THE_NICHE), 15,
     0, {PART_TAKEN, PART_TAKEN, PART_TAKEN, LADDER_UP}, {}},
};

INSTANTIATE_TEST_SUITE_P(Egypt, EgyptLadder, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// The hint once the child is found points at the first part left.
TEST(Egypt, TheRescueHintPointsAtAPartLeft)
{
    Played run = play(TASK_DONE + poke(CHILD_STATE, 2) + "units 100\n" + OPEN + click(LADDER_PARTS[0]) +
                      click(BIG_CIRCLE_BUTTON) + click(LADDER_PARTS[1]) + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << run.text();
    EXPECT_EQ(taken(0x4), u32(run.record(), LADDER_PARTS_TAKEN));
}

// --- A damaged description ---

class EgyptInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(EgyptInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenEgypt", "assets/egypt/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_hieroglyphs", "d.clean_and_fix.hieroglyphs = {}", "No hieroglyphs were specified"},
    {"hieroglyphs_missing", "d.clean_and_fix.hieroglyphs = nil", "No hieroglyphs were specified"},
    {"more_hieroglyphs_than_the_mask_has_bits",
     "for i = 6, 33 do d.clean_and_fix.hieroglyphs[i] = 'glyph_car' end",
     "The list 'hieroglyphs' names 33 item sets; the record keeps at most 32"},
    {"a_hieroglyph_that_is_no_set", "d.clean_and_fix.hieroglyphs[2] = 'sphinx'",
     "Nonexstent item set name 'sphinx' specified within table 'hieroglyphs'"},
    {"a_hieroglyph_without_a_silhouette", "drop(d.hud_items, 'glyph_bulb_silhouette')",
     "Nonexstent item set name 'glyph_bulb_silhouette' specified within table 'hieroglyphs'"},
    {"no_chisel_text", "d.clean_and_fix.chisel_description = nil",
     "Required string 'chisel_description' is empty or was not specified"},
    {"no_count_text", "d.clean_and_fix.hieroglyphs_description = ''",
     "Required string 'hieroglyphs_description' is empty or was not specified"},
    {"no_hammer", "d.clean_and_fix.hammer_scene = nil", "Name of input set 'hammer_scene' can not be retrieved"},
    {"a_chisel_without_a_silhouette", "drop(d.hud_items, 'chisel_silhouette')",
     "Unable to retrieve item set 'chisel_silhouette' used by 'chisel_scene'"},
    {"no_kit_at_the_cursor", "drop(d.hud_items, 'cleaning_kit')",
     "Unable to retrieve item set 'cleaning_kit' used by 'cleaning_kit_hud'"},
    {"no_ladder_parts", "d.child_rescue.screen_specific.ladder_parts = {}", "No part of the ladder specified"},
    {"ladder_parts_missing", "d.child_rescue.screen_specific.ladder_parts = nil", "No part of the ladder specified"},
    {"more_ladder_parts_than_the_mask_has_bits",
     "for i = 4, 33 do d.child_rescue.screen_specific.ladder_parts[i] = 'ladder_part_1' end",
     "The list 'ladder_parts' names 33 item sets; the record keeps at most 32"},
    {"no_ladder_at_the_cursor", "d.child_rescue.screen_specific.complete_ladder = nil",
     "Name of input set 'complete_ladder' can not be retrieved"},
    {"no_rescue_rectangle", "d.child_rescue.screen_specific.rescue_rectangle = nil",
     "Rescue rectangle was not specified"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, EgyptInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
