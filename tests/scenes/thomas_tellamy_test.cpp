// ThomasTellamy scene through the driver: the wires and the tape click by
// click with their requesters, record and what the wire box shows; the
// safe's code taken part by part and applied, saved and restored; the
// hints; and the panics of a damaged description. Its three visits to the
// end are tests/scenes/playthroughs/thomas_tellamy.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t TAKEN_CODE_PARTS = 520;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;  // u32 per slot
constexpr size_t STAGE = 720;

// Slot states in the record.
constexpr unsigned NONE = 0, LOST = 1, FOUND = 2, SPENT = 3;
// The taken parts' mask: the complement of those still lying, so the bits
// past the three parts read as taken too.
constexpr uint32_t NO_PART_TAKEN = 0xFFFFFFF8u;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open thomas_tellamy\nwait 600\n";
const std::string RECORD = "record thomas_tellamy\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const RED_WIRE = "71 505";
const char* const BLUE_WIRE = "531 535";
const char* const TAPE = "351 324";
const char* const CODE_PARTS[] = {"60 375", "540 324", "440 580"};
// The middle of the wire box, {380, 130, 120, 120}, and its edges: left
// and top in, right and bottom out.
const char* const WIRE_BOX = "440 190";
const char* const BOX_TOP_LEFT = "380 130";
const char* const BOX_RIGHT_EDGE = "500 190";
const char* const BOX_BOTTOM_EDGE = "440 250";
// The safe's door, the rescue rectangle {652, 300, 116, 150}.
const char* const SAFE_DOOR = "710 430";
const char* const DOOR_BOTTOM_RIGHT = "767 449";
const char* const DOOR_RIGHT_EDGE = "768 420";
const char* const DOOR_BOTTOM_EDGE = "710 450";
// The bare wall: nothing there.
const char* const AWAY = "280 330";
// The pliers' plate on the shelf, where they stand mended: a set of no task.
const char* const SHELVED_PLIERS = "54 175";
const char* const SLOTS[] = {"145 34", "205 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";
const char* const HUD_BAND = "400 40";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke thomas_tellamy " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(unsigned first, unsigned second)
{
    return poke(CAF_SLOTS, first) + poke(CAF_SLOTS + 4, second);
}

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// Waits until the balloon has come (the run fails otherwise): balloons come
// one after the other, each shown for six seconds.
std::string until(const std::string& balloon, unsigned ms = 30000)
{
    return "until " + balloon + " " + std::to_string(ms) + "\n";
}

std::string kid_sound(const char* name)
{
    return std::string("sound kid_sounds ") + name;
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// The task done: the child is looked for.
const std::string TASK_DONE = CAFKID + poke(STAGE, 2) + poke(CAF_DONE, 1, "u8") + poke_slots(SPENT, NONE);
// And found: the parts of the code are to be taken.
const std::string CHILD_FOUND = TASK_DONE + poke(CHILD_STATE, 2);

// A pixel of each of the scene's sets, in a colour only it has there. The
// wires in the box: on the tape's band once insulated, bare red and blue
// below the terminals before.
const Probe RED_BARE{"red wire connected bare", 412, 166, 0xD62828};
const Probe BLUE_BARE{"blue wire connected bare", 468, 166, 0x285ADC};
const Probe RED_TAPED{"red wire insulated", 412, 166, 0x18181C};
const Probe BLUE_TAPED{"blue wire insulated", 468, 166, 0x18181C};
const Probe RED_LYING{"red wire lying", 49, 485, 0xD62828};
const Probe BLUE_LYING{"blue wire lying", 509, 515, 0x285ADC};
const Probe TAPE_LYING{"tape on the workbench", 335, 302, 0x18181C};
const Probe CODE_1_LYING{"code part 1", 46, 343, 0xF6F0D6};
const Probe CODE_3_LYING{"code part 3", 426, 548, 0xF6F0D6};

// --- The wires and the tape ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    unsigned slots[2];
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
    std::vector<Probe> shown, hidden;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class TellamyWires : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record (or on the
// opening, which saves it too): clicks that change nothing of it leave the
// record as it was.
TEST_P(TellamyWires, ClicksRequestersRecordAndWhatShows)
{
    const TaskCase& c = GetParam();
    KxTempFolder folder("kx-tellamy");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(c.set_up + OPEN + c.play + "wait 20\nscreenshot " + shot + "\n" + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 2 ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 2; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();

    Screenshot picture = read_screenshot(shot);
    ASSERT_EQ(800u, picture.width);
    for (const Probe& probe : c.shown)
        EXPECT_TRUE(close_to(probe.colour, picture.at(probe.x, probe.y)))
            << probe.what << " not shown: 0x" << std::hex << picture.at(probe.x, probe.y);
    for (const Probe& probe : c.hidden)
        EXPECT_FALSE(close_to(probe.colour, picture.at(probe.x, probe.y))) << probe.what << " shown";
}

const std::string RED_IN = click(RED_WIRE) + click(WIRE_BOX);
const std::string BOTH_IN = RED_IN + click(BLUE_WIRE) + click(WIRE_BOX);

const TaskCase TASK_CASES[] = {
    // A wire rides on the cursor as it is taken (7); the first in says so
    // (8) and shows bare in the box.
    {"a_wire_goes_onto_the_cursor_and_into_the_box", CAFKID,
     click(RED_WIRE) + until(info_balloon(1)) + click(WIRE_BOX) + until(info_balloon(2)), 0, {SPENT, LOST}, 2, 2,
     {sound("wire_take"), info_balloon(1), sound("wire_apply"), info_balloon(2)},
     {sound("tape_take"), info_balloon(3)},
     {RED_BARE, BLUE_LYING},
     {BLUE_BARE, RED_TAPED, RED_LYING, TAPE_LYING}},
    // Either order; the second in (9) turns the slots into the tape's, and
    // the tape now lies on the workbench.
    {"the_second_wire_brings_the_tape", CAFKID,
     click(BLUE_WIRE) + click(WIRE_BOX) + click(RED_WIRE) + click(WIRE_BOX) + until(info_balloon(3)), 1,
     {LOST, NONE}, 4, 4,
     {sound("wire_take"), sound("wire_apply"), sound("wire_take"), sound("wire_apply"), info_balloon(1),
      info_balloon(2), info_balloon(3)},
     {},
     {RED_BARE, BLUE_BARE, TAPE_LYING},
     {RED_TAPED, BLUE_TAPED, RED_LYING, BLUE_LYING}},
    // The tape rides on the cursor as it is taken (10); the wires stay bare
    // while it is carried.
    {"the_wires_stay_bare_while_the_tape_is_carried", CAFKID, BOTH_IN + click(TAPE) + until(info_balloon(4)), 1,
     {FOUND, NONE}, 5, 5, {sound("tape_take"), info_balloon(4)}, {sound("tape_apply")},
     {RED_BARE, BLUE_BARE},
     {RED_TAPED, BLUE_TAPED, TAPE_LYING}},
    // Applied, it insulates both (15), and lies nowhere any more.
    {"the_tape_insulates_the_wires", CAFKID,
     BOTH_IN + click(TAPE) + click(WIRE_BOX) + until("balloon clean_and_fix_completed"), 2, {SPENT, NONE}, 6, 6,
     {sound("tape_take"), sound("tape_apply"), "balloon clean_and_fix_completed"}, {},
     {RED_TAPED, BLUE_TAPED},
     {RED_BARE, BLUE_BARE, TAPE_LYING, RED_LYING, BLUE_LYING}},
    // Before the wires are in, the tape is not on the workbench: its place
    // is bare ground. So is the box with nothing carried, and with a lost
    // wire's slot chosen.
    {"nothing_applies_too_early", CAFKID,
     click(TAPE) + click(WIRE_BOX, 1010) + click(SLOTS[1], 1010) + click(WIRE_BOX, 1010) + click(BLUE_WIRE), 0,
     {LOST, FOUND}, 1, 1, {"sound common item_click", sound("wire_take")},
     {sound("tape_take"), sound("wire_apply")},
     {RED_LYING},
     {TAPE_LYING, RED_BARE, BLUE_BARE}},
    // The box's right and bottom edges miss, and the wire stays on the
    // cursor; its top-left corner is a hit. A second apart: quick misses
    // near each other would block the clicks.
    {"a_miss_keeps_the_wire_at_the_cursor", CAFKID,
     click(RED_WIRE) + click(BOX_RIGHT_EDGE, 1010) + click(BOX_BOTTOM_EDGE, 1010) + click(AWAY, 1010) +
         click(BOX_TOP_LEFT),
     0, {SPENT, LOST}, 2, 5, {sound("wire_take"), sound("wire_apply")}, {}, {RED_BARE}, {}},
    // Dropped, the wire is no longer at the cursor: the box is then bare
    // wall. Its slot carries it again.
    {"escape_drops_the_wire_and_its_slot_carries_it_again", CAFKID,
     click(RED_WIRE) + ESCAPE + click(WIRE_BOX) + click(SLOTS[0]) + click(WIRE_BOX), 0, {SPENT, LOST}, 2, 2,
     {sound("wire_take"), "sound common item_click", sound("wire_apply")}, {}, {RED_BARE}, {RED_LYING}},
    {"the_hud_drops_the_wire", CAFKID, click(RED_WIRE) + click(HUD_BAND) + click(WIRE_BOX) + click(BLUE_WIRE), 0,
     {FOUND, FOUND}, 2, 2, {sound("wire_take"), sound("wire_take")}, {sound("wire_apply")}, {},
     {RED_BARE, BLUE_BARE, RED_LYING, BLUE_LYING}},
    // Counted once, and neither is a take; nor is a code part during the
    // task.
    {"a_set_of_no_task_is_counted_once_and_bare_wall_not_at_all", CAFKID,
     click(SHELVED_PLIERS) + click(AWAY) + click(CODE_PARTS[0]) + click(RED_WIRE), 0, {FOUND, LOST}, 1, 3, {},
     {kid_sound("code_part_take")}, {CODE_1_LYING}, {}},
    // Saved with the red wire in and the blue one carried: the red wire
    // shows in the box, the blue one waits in its slot.
    {"a_saved_wire_stage_goes_on", CAFKID + poke_slots(SPENT, FOUND),
     click(SLOTS[1]) + click(WIRE_BOX) + until(info_balloon(3)), 1, {LOST, NONE}, 1, 1,
     {"sound common item_click", sound("wire_apply"), info_balloon(3)}, {sound("wire_take")},
     {RED_BARE, BLUE_BARE, TAPE_LYING}, {RED_LYING, BLUE_LYING}},
    {"a_saved_wire_in_the_box_shows_there", CAFKID + poke_slots(SPENT, LOST), "", 0, {SPENT, LOST}, 0, 0, {}, {},
     {RED_BARE, BLUE_LYING}, {RED_LYING, BLUE_BARE, TAPE_LYING}},
    // Saved in the tape's stage: no wire lies about, both show bare, and
    // the tape waits on the workbench.
    {"a_saved_tape_stage_goes_on", CAFKID + poke(STAGE, 1) + poke_slots(LOST, NONE),
     click(TAPE) + click(WIRE_BOX), 2, {SPENT, NONE}, 2, 2, {sound("tape_take"), sound("tape_apply")}, {},
     {RED_TAPED, BLUE_TAPED}, {TAPE_LYING}},
    {"a_saved_tape_stage_shows_the_bare_wires", CAFKID + poke(STAGE, 1) + poke_slots(LOST, NONE), "", 1,
     {LOST, NONE}, 0, 0, {}, {}, {RED_BARE, BLUE_BARE, TAPE_LYING}, {RED_LYING, BLUE_LYING, RED_TAPED}},
    // A stage no task has (a damaged record) starts the task afresh.
    {"an_unknown_stage_starts_afresh", CAFKID + poke(STAGE, 9), RED_IN, 0, {SPENT, LOST}, 2, 2, {}, {},
     {RED_BARE, BLUE_LYING}, {TAPE_LYING}},
    // Outside the cafkid visit the wires are insulated in the box and
    // nothing of the task or the rescue lies about, whatever the record
    // keeps.
    {"the_imp_visit_shows_the_wires_insulated", PRELUDE + poke(STAGE, 1), "", 0, {LOST, LOST}, 0, 0, {}, {},
     {RED_TAPED, BLUE_TAPED},
     {RED_BARE, BLUE_BARE, RED_LYING, BLUE_LYING, TAPE_LYING, CODE_1_LYING, CODE_3_LYING}},
    {"the_far_visit_shows_the_wires_insulated", PRELUDE + poke(PROGRESS, 2) + poke_slots(SPENT, FOUND), "", 0,
     {SPENT, FOUND}, 0, 0, {}, {}, {RED_TAPED, BLUE_TAPED},
     {RED_BARE, BLUE_BARE, RED_LYING, BLUE_LYING, TAPE_LYING, CODE_1_LYING, CODE_3_LYING}},
    // Done before: the wires are insulated, and no task starts.
    {"a_done_task_shows_the_wires_insulated", TASK_DONE, "", 2, {SPENT, NONE}, 0, 0, {},
     {"dialog requester|scripts/requester.lua|#The wires"}, {RED_TAPED, BLUE_TAPED, CODE_1_LYING},
     {TAPE_LYING, RED_LYING}},
};

INSTANTIATE_TEST_SUITE_P(ThomasTellamy, TellamyWires, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- The safe's code ---

struct CodeCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    uint32_t taken;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const CodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TellamyCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(TellamyCode, PartsTakenAndApplied)
{
    const CodeCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.taken, u32(record, TAKEN_CODE_PARTS)) << std::hex << u32(record, TAKEN_CODE_PARTS);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string ALL_PARTS = click(CODE_PARTS[0]) + click(CODE_PARTS[1]) + click(CODE_PARTS[2]);

const CodeCase CODE_CASES[] = {
    // Each part before the last says so (20); the last makes the whole code,
    // on the cursor (14, 26).
    {"a_part_is_taken_and_says_so", CHILD_FOUND, click(CODE_PARTS[1]) + until("balloon rescue_info_1"), 2,
     NO_PART_TAKEN | 0x2, 1, 1, {kid_sound("code_part_take"), "balloon rescue_info_1"},
     {"balloon rescue_item_found"}},
    {"the_last_part_puts_the_code_on_the_cursor", CHILD_FOUND,
     click(CODE_PARTS[2]) + click(CODE_PARTS[0]) + click(CODE_PARTS[1]) + until("balloon rescue_item_found"), 14,
     0xFFFFFFFFu, 3, 3,
     {kid_sound("code_part_take"), kid_sound("code_part_take"), kid_sound("code_part_take"),
      "balloon rescue_info_1", "balloon rescue_item_found"},
     {kid_sound("rescue_item_apply")}},
    {"the_code_opens_the_safe", CHILD_FOUND, ALL_PARTS + click(SAFE_DOOR), 15, 0xFFFFFFFFu, 4, 4,
     {kid_sound("code_part_take"), kid_sound("rescue_item_apply")}, {}},
    // The door's right and bottom edges miss and the code stays on the
    // cursor; its last pixel in is a hit.
    {"a_miss_keeps_the_code_at_the_cursor", CHILD_FOUND,
     ALL_PARTS + click(DOOR_RIGHT_EDGE, 1010) + click(DOOR_BOTTOM_EDGE, 1010) + click(DOOR_BOTTOM_RIGHT), 15,
     0xFFFFFFFFu, 4, 6, {kid_sound("rescue_item_apply")}, {}},
    // A part already taken is bare wall, and so is the door with nothing
    // carried: misses, which no save follows.
    {"a_part_is_taken_once", CHILD_FOUND, click(CODE_PARTS[0]) + click(CODE_PARTS[0]) + click(SAFE_DOOR), 2,
     NO_PART_TAKEN | 0x1, 1, 1, {kid_sound("code_part_take")}, {kid_sound("rescue_item_apply")}},
    // Before the child is found the parts lie there but are not taken; the
    // safe is opened by nothing. (The rescue's first requester is gone
    // first.)
    {"parts_are_not_taken_before_the_child_is_found", TASK_DONE, "wait 8000\n" + ALL_PARTS + click(SAFE_DOOR), 0,
     NO_PART_TAKEN, 0, 0, {}, {kid_sound("code_part_take"), kid_sound("rescue_item_apply")}},
    // A rescue saved on its way, with parts taken or the code carried,
    // starts again with the child found and every part lying there: three
    // takes make the code (and the door with nothing carried is a miss).
    {"a_rescue_saved_while_collecting_restores_every_part",
     CHILD_FOUND + poke(TAKEN_CODE_PARTS, NO_PART_TAKEN | 0x3), click(CODE_PARTS[0]) + click(CODE_PARTS[1]), 2,
     NO_PART_TAKEN | 0x3, 2, 2, {kid_sound("code_part_take"), kid_sound("code_part_take")},
     {"balloon rescue_item_found"}},
    {"a_rescue_saved_with_the_code_carried_restores_every_part",
     TASK_DONE + poke(CHILD_STATE, 14) + poke(TAKEN_CODE_PARTS, 0xFFFFFFFFu),
     click(SAFE_DOOR) + ALL_PARTS + click(SAFE_DOOR), 15, 0xFFFFFFFFu, 4, 5,
     {kid_sound("code_part_take"), kid_sound("code_part_take"), kid_sound("code_part_take"),
      kid_sound("rescue_item_apply")},
     {}},
    // Looked for, the child's progress keeps the parts as they were.
    {"a_search_keeps_the_stored_parts", TASK_DONE + poke(TAKEN_CODE_PARTS, NO_PART_TAKEN | 0x4), "", 0,
     NO_PART_TAKEN | 0x4, 0, 0, {}, {}},
    // Outside the cafkid visit the record keeps no parts.
    {"the_far_visit_keeps_no_parts", PRELUDE + poke(PROGRESS, 2) + poke(TAKEN_CODE_PARTS, 0x5), "", 0, 0, 0, 0, {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(ThomasTellamy, TellamyCode, ::testing::ValuesIn(CODE_CASES),
                         [](const ::testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

// The parts lie in the workshop from the start of the cafkid visit, as the
// record keeps them while the child is looked for, and all of them once it
// was found.
TEST(ThomasTellamy, ThePartsLieAsTheRecordKeepsThem)
{
    expect_probes("task under way", CAFKID + OPEN, {CODE_1_LYING, CODE_3_LYING}, {});
    expect_probes("first part taken, child looked for", TASK_DONE + poke(TAKEN_CODE_PARTS, NO_PART_TAKEN | 0x1) + OPEN,
                  {CODE_3_LYING}, {CODE_1_LYING});
    expect_probes("first part taken, child found", CHILD_FOUND + poke(TAKEN_CODE_PARTS, NO_PART_TAKEN | 0x1) + OPEN,
                  {CODE_1_LYING, CODE_3_LYING}, {});
    expect_probes("first part taken now", CHILD_FOUND + OPEN + click(CODE_PARTS[0]), {CODE_3_LYING}, {CODE_1_LYING});
}

// --- The hint ---

// The task's hint points at the chosen or first lost item, and is paid for;
// once the child is found, the screen's hint points at the first part of
// the code still lying there.
TEST(ThomasTellamy, TheHintPointsAtWhatIsLost)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        unsigned hints_used;
    };
    const Case cases[] = {
        {"the first lost wire", CAFKID, click(BIG_CIRCLE_BUTTON), 1},
        {"the chosen lost wire", CAFKID, click(SLOTS[1]) + click(BIG_CIRCLE_BUTTON), 1},
        {"a found wire's slot hints nothing", CAFKID, click(RED_WIRE) + ESCAPE + click(SLOTS[0]) + ESCAPE +
                                                          click(SLOTS[0]) + click(BIG_CIRCLE_BUTTON), 0},
        {"the tape", CAFKID + poke(STAGE, 1) + poke_slots(LOST, NONE), click(BIG_CIRCLE_BUTTON), 1},
        {"a part of the code", CHILD_FOUND, click(CODE_PARTS[0]) + click(BIG_CIRCLE_BUTTON), 1},
    };
    for (const Case& c : cases) {
        Played run = play(c.set_up + "units 100\n" + OPEN + c.play + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, run.count("sound common big_circle_used")) << c.name;
    }
}

// --- A damaged description ---

class TellamyInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(TellamyInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenTellamy", "assets/thomas_tellamy/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_wire_rectangle", "d.clean_and_fix.wire_rectangle = nil", "wire_rectangle was not specified"},
    {"a_wire_rectangle_that_is_no_table", "d.clean_and_fix.wire_rectangle = 'box'",
     "wire_rectangle was not specified"},
    {"no_red_wire_text", "d.clean_and_fix.red_wire_description = nil",
     "Required string 'red_wire_description' is empty or was not specified"},
    {"an_empty_tape_text", "d.clean_and_fix.tape_description = ''",
     "Required string 'tape_description' is empty or was not specified"},
    {"a_blue_wire_that_is_no_set", "d.clean_and_fix.incorrect_blue_wire = 'cable'",
     "Unable to retrieve item set 'cable' used by 'incorrect_blue_wire'"},
    {"a_tape_without_a_silhouette", "drop(d.hud_items, 'tape_silhouette')",
     "Unable to retrieve item set 'tape_silhouette' used by 'scene_tape'"},
    {"no_insulated_red_wire", "d.clean_and_fix.isolated_red_wire = nil",
     "Name of input set 'isolated_red_wire' can not be retrieved"},
    {"a_placed_wire_that_is_a_hud_set", "d.clean_and_fix.placed_blue_wire = 'blue_wire_hud'",
     "Unable to retrieve item set 'blue_wire_hud' used by 'placed_blue_wire'"},
    {"no_tape_at_the_cursor", "drop(d.hud_items, 'tape_hud')",
     "Unable to retrieve item set 'tape_hud' used by 'hud_tape'"},
    {"no_code_parts", "d.child_rescue.screen_specific.code_parts = nil", "No part of the safe code specified"},
    {"an_empty_list_of_code_parts", "d.child_rescue.screen_specific.code_parts = {}",
     "No part of the safe code specified"},
    // The record keeps one bit per part.
    {"thirty_three_code_parts",
     "local parts = {} for i = 1, 33 do parts[i] = 'code_part_1' end d.child_rescue.screen_specific.code_parts = "
     "parts",
     "The list 'code_parts' names 33 item sets; the record keeps at most 32"},
    {"no_complete_code", "d.child_rescue.screen_specific.complete_code = nil",
     "Name of input set 'complete_code' can not be retrieved"},
    {"no_rescue_rectangle", "d.child_rescue.screen_specific.rescue_rectangle = nil",
     "Rescue rectangle was not specified"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, TellamyInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
