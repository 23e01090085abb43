// The Moon Landing through the driver: the valve's task click by click with
// its requesters and record, the tutorial arrow to the valve's mount, what
// each visit shows, the walkie-talkie's step before the rescue item, the
// hints, and the panics of a damaged description. Its three visits to the
// end are tests/scenes/playthroughs/moon_landing.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t WALKIE_TALKIE_TAKEN = 568;
constexpr size_t CAF_DONE = 569;
constexpr size_t VALVE_SLOT = 572;

constexpr unsigned LOST = 1, FOUND = 2, SPENT = 3;

// Every gadget assembled with its parts (none lies in the scene), no
// tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\ngadget all\n";
const std::string OPEN = "open moon_landing\nwait 600\n";
const std::string RECORD = "record moon_landing\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const VALVE = "475 395";
// The middle of the valve's placement rectangle, (256, 480) to (356, 586).
const char* const MOUNT = "306 533";
// The mounted valve's plate.
const char* const TURN = "306 547";
const char* const WALKIE_TALKIE = "561 519";
const char* const ROPE = "136 543";
// In the crater, the rope's target.
const char* const CRATER = "715 480";
// The child seen by the heat sensor, and the sensor's button.
const char* const CHILD_HEAT = "715 478";
const char* const HEAT_SENSOR_BUTTON = "56 109";
// The moon's ground: no set.
const char* const AWAY = "300 450";
// The camera in its place on the rack: a set of no task.
const char* const SHELVED_CAMERA = "512 289";
const char* const VALVE_SLOT_TEXT = "145 34";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke moon_landing " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// The valve turned and the child found: the rescue's steps wait.
const std::string CHILD_FOUND =
    CAFKID + poke(CAF_DONE, 1, "u8") + poke(VALVE_SLOT, SPENT) + poke(CHILD_STATE, 2);

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A requester's balloon, waited for: balloons come one after the other.
std::string balloon(const std::string& id, unsigned ms = 8000)
{
    return "until balloon " + id + " " + std::to_string(ms) + "\n";
}

std::string info(unsigned n)
{
    return "clean_and_fix_info_" + std::to_string(n);
}

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned valve_slot;
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class MoonValve : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on the last save of the task: clicks that change nothing
// of it leave the record as it was.
TEST_P(MoonValve, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.valve_slot, u32(record, VALVE_SLOT));
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string MOUNTED = click(VALVE) + click(MOUNT);

const TaskCase TASK_CASES[] = {
    {"the_valve_goes_onto_the_cursor_and_into_its_mount", "",
     click(VALVE) + balloon(info(1)) + click(MOUNT) + balloon(info(2)), SPENT, false, 2, 2,
     {sound("valve_take"), info_balloon(1), sound("valve_apply"), info_balloon(2)}, {}},
    // Mounted before its balloon came, the valve's first information is
    // dropped for the second.
    {"mounted_at_once_the_first_information_is_dropped", "", MOUNTED + balloon(info(2)), SPENT, false, 2, 2,
     {sound("valve_take"), sound("valve_apply"), info_balloon(2)}, {info_balloon(1)}},
    {"the_mounted_valve_turns_and_ends_the_task", "",
     MOUNTED + click(TURN) + balloon("clean_and_fix_completed"), SPENT, true, 3, 3,
     {sound("valve_take"), sound("valve_apply"), sound("valve_turned"), "balloon clean_and_fix_completed"},
     {info_balloon(2)}},
    // Before it is mounted nothing is there to turn: the click falls on
    // bare ground.
    {"turning_before_mounting_does_nothing", "", click(TURN) + click(VALVE), FOUND, false, 1, 1,
     {sound("valve_take")}, {sound("valve_turned")}},
    // Just outside each edge of the mount, then its first pixel. A second
    // apart: three quick misses near each other would block the clicks.
    {"a_miss_keeps_the_valve_at_the_cursor", "",
     click(VALVE) + click("356 532", 1010) + click("306 586", 1010) + click("255 532", 1010) +
         click("306 479", 1010) + click("256 480"),
     SPENT, false, 2, 6, {sound("valve_take"), sound("valve_apply")}, {}},
    {"the_mount_reaches_to_its_last_pixel", "", click(VALVE) + click("355 585"), SPENT, false, 2, 2,
     {sound("valve_apply")}, {}},
    // Dropped, the valve is no longer at the cursor: the mount is then bare
    // ground. Its slot carries it again.
    {"escape_drops_the_valve_and_its_slot_carries_it_again", "",
     click(VALVE) + ESCAPE + click(MOUNT) + click(VALVE_SLOT_TEXT) + click(MOUNT), SPENT, false, 2, 2,
     {sound("valve_take"), "sound common item_click", sound("valve_apply")}, {}},
    {"the_hud_drops_the_valve", "", click(VALVE) + click(HUD_BAND) + click(MOUNT) + click(VALVE_SLOT_TEXT) +
                                        click(MOUNT),
     SPENT, false, 2, 2, {sound("valve_take"), "sound common item_click", sound("valve_apply")}, {}},
    // Before and after mounting, a set of no task is the screen's, counted
    // once; bare ground is not counted at all.
    {"a_set_of_no_task_is_counted_once_and_bare_ground_not_at_all", "",
     click(SHELVED_CAMERA) + click(AWAY) + click(VALVE), FOUND, false, 1, 2, {}, {}},
    {"a_click_off_the_mounted_valve_is_left_to_the_screen", "",
     MOUNTED + click(WALKIE_TALKIE) + click(SHELVED_CAMERA, 1010) + click(TURN), SPENT, true, 3, 5,
     {sound("valve_turned")}, {"sound kid_sounds walkie_item_take"}},
    // The valve turns on its own picture only: a clear corner of it is bare
    // ground.
    {"the_valve_turns_on_its_picture_only", "", MOUNTED + click("270 502") + click(TURN), SPENT, true, 3, 3,
     {sound("valve_turned")}, {}},
    // Saved with the valve found: it lies about no more, and its slot
    // carries it.
    {"a_found_valve_saved_is_carried_from_its_slot", poke(VALVE_SLOT, FOUND),
     click(VALVE) + click(VALVE_SLOT_TEXT) + click(MOUNT), SPENT, false, 1, 1,
     {"sound common item_click", sound("valve_apply")}, {sound("valve_take")}},
    {"a_mounted_valve_saved_is_turned", poke(VALVE_SLOT, SPENT), click(TURN), SPENT, true, 1, 1,
     {sound("valve_turned")}, {sound("valve_take")}},
};

INSTANTIATE_TEST_SUITE_P(MoonLanding, MoonValve, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- What the module shows ---

// A pixel of each of the task's sets, in a colour only it has there.
const Probe VALVE_OPEN{"valve open (its green lamp)", 336, 508, 0x3CC85A};
const Probe VALVE_SHUT{"valve shut (its red lamp)", 336, 508, 0xE63C28};
const Probe FOGGED{"fogged glass", 188, 258, 0xD7DCE1};
const Probe CLEAR_WINDOW{"clear window", 188, 258, 0x78BEF0};
const Probe VALVE_LYING{"valve lying", 492, 370, 0xC82828};
const Probe WALKIE_TALKIE_LYING{"walkie-talkie lying", 560, 506, 0xF0C828};
// A pixel of the shaft of the valve's tutorial arrow (drawn for the point
// (376, 526)).
const Probe VALVE_ARROW{"arrow to the mount", 283, 517, 0xFFE63C};

TEST(MoonLanding, EachVisitShowsTheModuleAsTheTaskLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const std::vector<Probe> MENDED{VALVE_OPEN, CLEAR_WINDOW};
    const std::vector<Probe> TASK{VALVE_SHUT, FOGGED, VALVE_LYING, WALKIE_TALKIE_LYING};
    const std::string DONE = poke(CAF_DONE, 1, "u8") + poke(VALVE_SLOT, SPENT);
    const Case cases[] = {
        {"imp visit", poke(PROGRESS, 0), MENDED, TASK},
        // A record of a task left on its way: the later visits show the
        // module mended all the same.
        {"far visit after a saved task", poke(PROGRESS, 2) + poke(VALVE_SLOT, SPENT), MENDED, TASK},
        {"cafkid visit", poke(PROGRESS, 4), {FOGGED, VALVE_LYING, WALKIE_TALKIE_LYING}, {VALVE_OPEN, VALVE_SHUT}},
        {"valve mounted", poke(PROGRESS, 4) + poke(VALVE_SLOT, SPENT), {VALVE_SHUT, FOGGED},
         {VALVE_OPEN, VALVE_LYING}},
        {"task done", poke(PROGRESS, 4) + DONE, {VALVE_OPEN, CLEAR_WINDOW, WALKIE_TALKIE_LYING},
         {VALVE_SHUT, FOGGED, VALVE_LYING}},
        {"walkie-talkie taken while the child is looked for",
         poke(PROGRESS, 4) + DONE + poke(WALKIE_TALKIE_TAKEN, 1, "u8"), MENDED, {WALKIE_TALKIE_LYING}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, PRELUDE + c.set_up + OPEN, c.shown, c.hidden);
}

// Turned, the valve clears the glass over 300 ms: fogged just after the
// click, clear once the time is up.
TEST(MoonLanding, TheFoggedGlassFadesOutOnceTheValveTurns)
{
    const std::string turned = CAFKID + OPEN + MOUNTED + click(TURN, 10);
    expect_probes("just turned", turned, {FOGGED}, {CLEAR_WINDOW});
    expect_probes("300 ms on", turned + "wait 300\n", {CLEAR_WINDOW}, {FOGGED});
}

// The arrow shows the carried valve its mount, and stays while the valve
// waits found in its slot; neither before it is found nor once mounted.
TEST(MoonLanding, TheArrowPointsToTheMountWhileTheValveIsFound)
{
    struct Case {
        const char* name;
        std::string play;
        bool arrow;
    };
    const Case cases[] = {
        {"valve lying", "", false},
        {"valve carried", click(VALVE), true},
        {"valve dropped into its slot", click(VALVE) + ESCAPE, true},
        {"valve mounted", MOUNTED, false},
    };
    const std::vector<Probe> arrow{VALVE_ARROW}, none;
    // The cursor away, so that the carried valve hides nothing.
    for (const Case& c : cases)
        expect_probes(c.name, CAFKID + OPEN + c.play + "move 700 580\nwait 20\n", c.arrow ? arrow : none,
                      c.arrow ? none : arrow);
}

// --- The rescue: the walkie-talkie, then the rope ---

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    bool walkie_talkie_taken;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class MoonRescue : public ::testing::TestWithParam<RescueCase> {};

TEST_P(MoonRescue, ClicksAndRecord)
{
    const RescueCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.walkie_talkie_taken ? 1u : 0u, record[WALKIE_TALKIE_TAKEN]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string WALKIE_TAKE = "sound kid_sounds walkie_item_take";
const std::string ROPE_TAKE = "sound kid_sounds rescue_item_take";
const std::string ROPE_APPLY = "sound kid_sounds rescue_item_apply";
// Taken, then the screen's rescue: the rope onto the cursor and into the
// crater.
const std::string WALKIE_THEN_ROPE = click(WALKIE_TALKIE) + click(ROPE) + click(CRATER);

const RescueCase RESCUE_CASES[] = {
    // The rope is a set of no use until the walkie-talkie is in hand.
    {"the_rope_waits_for_the_walkie_talkie", CHILD_FOUND,
     click(ROPE) + click(WALKIE_TALKIE) + balloon("rescue_info_1"), 2, true, 1, 2,
     {WALKIE_TAKE, "balloon rescue_info_1"}, {ROPE_TAKE}},
    {"then_the_rope_frees_the_child", CHILD_FOUND, WALKIE_THEN_ROPE, 15, true, 3, 3,
     {WALKIE_TAKE, ROPE_TAKE, ROPE_APPLY}, {}},
    // Found with the heat sensor: the walkie-talkie's step comes first all
    // the same.
    {"found_by_the_heat_sensor", CHILD_FOUND + poke(CHILD_STATE, 0),
     click(HEAT_SENSOR_BUTTON) + click(CHILD_HEAT) + click(ROPE) + click(WALKIE_TALKIE) + click(ROPE), 14, true, 3,
     4, {"sound common kid_found_thermal", WALKIE_TAKE, ROPE_TAKE}, {}},
    // A rescue saved on its way, the rescued one too, starts again with
    // the child found and the walkie-talkie lying where it was.
    {"saved_with_the_walkie_talkie_taken", CHILD_FOUND + poke(WALKIE_TALKIE_TAKEN, 1, "u8"),
     click(ROPE) + click(WALKIE_TALKIE), 2, true, 1, 2, {WALKIE_TAKE}, {ROPE_TAKE}},
    {"saved_with_the_rope_taken", CHILD_FOUND + poke(WALKIE_TALKIE_TAKEN, 1, "u8") + poke(CHILD_STATE, 14),
     click(ROPE) + WALKIE_THEN_ROPE, 15, true, 3, 4, {WALKIE_TAKE, ROPE_TAKE, ROPE_APPLY}, {}},
    {"saved_rescued", CHILD_FOUND + poke(WALKIE_TALKIE_TAKEN, 1, "u8") + poke(CHILD_STATE, 15),
     click(ROPE) + click(WALKIE_TALKIE), 2, true, 1, 2, {WALKIE_TAKE}, {ROPE_TAKE}},
    // While the child is looked for, a taken walkie-talkie stays taken:
    // once found, the rope is taken at once.
    {"taken_before_the_child_was_found",
     CHILD_FOUND + poke(WALKIE_TALKIE_TAKEN, 1, "u8") + poke(CHILD_STATE, 0),
     click(HEAT_SENSOR_BUTTON) + click(CHILD_HEAT) + click(ROPE), 14, true, 2, 2,
     {"sound common kid_found_thermal", ROPE_TAKE}, {WALKIE_TAKE}},
};

INSTANTIATE_TEST_SUITE_P(MoonLanding, MoonRescue, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// --- The hints ---

// The task's hint points at the lying valve; once the child is found, the
// hint points at the walkie-talkie before the rope. Each is paid for.
TEST(MoonLanding, TheHintPointsAtTheValveThenAtTheWalkieTalkie)
{
    struct Case {
        const char* name;
        std::string set_up;
        Probe ring;  // a point of the big circle around the hinted object
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the valve lying", CAFKID, {"ring round the valve", 417, 375, HINT_YELLOW}},
        {"the child found", CHILD_FOUND, {"ring round the walkie-talkie", 503, 497, HINT_YELLOW}},
    };
    KxTempFolder folder("kx-moon-hint");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/hint.png";
        Played run = play(c.set_up + "units 100\n" + OPEN + click(BIG_CIRCLE_BUTTON, 30) + "screenshot " + shot +
                          "\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(1u, run.count("sound common big_circle_used")) << c.name;
        Screenshot picture = read_screenshot(shot);
        EXPECT_TRUE(close_to(c.ring.colour, picture.at(c.ring.x, c.ring.y)))
            << c.name << ": 0x" << std::hex << picture.at(c.ring.x, c.ring.y);
    }
}

// --- A damaged description ---

class MoonInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(MoonInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenMoonLanding", "assets/moon_landing/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_placement_rectangle", "d.clean_and_fix.valve_placement_rectangle = nil",
     "valve_placement_rectangle must be specified"},
    {"a_placement_rectangle_that_is_no_table", "d.clean_and_fix.valve_placement_rectangle = 5",
     "valve_placement_rectangle must be specified"},
    {"no_slot_text", "d.clean_and_fix.valve_description = nil",
     "Required string 'valve_description' is empty or was not specified"},
    {"no_valve_in_the_scene", "d.clean_and_fix.valve_scene = nil",
     "Name of input set 'valve_scene' can not be retrieved"},
    {"a_valve_that_is_no_set", "d.clean_and_fix.valve_scene = 'moon_buggy'",
     "Unable to retrieve item set 'moon_buggy' used by 'valve_scene'"},
    {"a_valve_without_a_silhouette", "drop(d.hud_items, 'valve_silhouette')",
     "Unable to retrieve item set 'valve_silhouette' used by 'valve_scene'"},
    {"no_shut_valve", "d.clean_and_fix.valve_closed = nil", "Name of input set 'valve_closed' can not be retrieved"},
    {"no_open_valve", "d.clean_and_fix.valve_opened = nil", "Name of input set 'valve_opened' can not be retrieved"},
    {"no_bad_glass", "d.clean_and_fix.bad_glass = nil", "Name of input set 'bad_glass' can not be retrieved"},
    {"no_valve_at_the_cursor", "drop(d.hud_items, 'valve_hud')",
     "Unable to retrieve item set 'valve_hud' used by 'valve_hud'"},
    {"no_walkie_talkie", "d.child_rescue.screen_specific.walkie_talkie_scene = nil",
     "Name of input set 'walkie_talkie_scene' can not be retrieved"},
    // The rescue item's keys are read after the walkie-talkie's.
    {"no_rescue_target", "d.child_rescue.screen_specific.rescue_item_target_rectangle = nil",
     "Rescue item target set or rectangle was not specified"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, MoonInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
