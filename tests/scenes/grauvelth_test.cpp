// The Grauvelth scene through the driver: the engine's task click by click
// with its requesters and record, what the deck shows in each visit and the
// running engine, the rescue with the hammer and the crowbar, the hints, and
// the panics of a damaged description. Its three visits to the end are
// tests/scenes/playthroughs/grauvelth.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t CROWBAR_PARTS_TAKEN = 516;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;

// The slots, and their states in the record.
enum Slot { PIPES_SLOT, PROPELLER_SLOT, VALVE_SLOT };
constexpr unsigned LOST = 1, FOUND = 2, SPENT = 3;
// The crowbar-part mask of a cafkid visit: the complement of the parts
// still lying there.
constexpr uint32_t NO_PART_TAKEN = 0xfffffff8u, ALL_PARTS_TAKEN = 0xffffffffu;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open grauvelth\nwait 600\n";
const std::string RECORD = "record grauvelth\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Escape that leaves the scene (opened without the hub, to the main loop):
// no screen is left to wait in.
const std::string LEAVE = "escape\n";
const std::string LEFT = "quit main_loop";

// Where to click: each object on its name plate, which is solid all across.
const char* const PIPES = "100 507";
const char* const PROPELLER = "255 573";
const char* const VALVE = "567 499";
const char* const BUTTON = "378 337";
const char* const HAMMER = "370 505";
const char* const CROWBAR[] = {"69 419", "470 575", "259 505"};
// The engine block, inside the engine rectangle (430, 200) to (720, 376).
const char* const ENGINE = "510 320";
const char* const CRATE = "725 505";
// The deck: no set.
const char* const AWAY = "160 440";
// The compass on the navigator's shelf: a set of no task.
const char* const SHELVED_COMPASS = "56 269";
// The band along the top of the screen, a HUD item, and its mission hint.
const char* const HUD_BAND = "400 40";
const char* const MISSION_HINT = "400 12";
const char* const SLOTS[] = {"145 34", "205 34", "265 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";
const char* const HEAT_SENSOR_BUTTON = "56 109";
// The child in the crate, where the heat sensor sees it.
const char* const CHILD = "725 515";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke grauvelth " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(unsigned pipes, unsigned propeller, unsigned valve)
{
    return poke(CAF_SLOTS, pipes) + poke(CAF_SLOTS + 4, propeller) + poke(CAF_SLOTS + 8, valve);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// A cafkid visit saved under way (the counters start from the record's).
const std::string SAVED_TASK = PRELUDE + poke(PROGRESS, 5);
// The engine running, and every gadget complete with its parts.
const std::string TASK_DONE = "seed 7\ntutorials off\ngadget all\n" + poke(PROGRESS, 5) +
                              poke_slots(SPENT, SPENT, SPENT) + poke(CAF_DONE, 1, "u8");

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A requester's balloon, waited for: balloons come one after the other,
// each shown for six seconds.
std::string balloon(unsigned info, unsigned ms = 8000)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " " + std::to_string(ms) + "\n";
}

std::string rescue_balloon(unsigned info, unsigned ms = 8000)
{
    return "until balloon rescue_info_" + std::to_string(info) + " " + std::to_string(ms) + "\n";
}

std::string kid_sound(const char* name)
{
    return std::string("sound kid_sounds ") + name;
}

const std::string COMPLETED = "balloon clean_and_fix_completed";
const std::string UNTIL_COMPLETED = "until " + COMPLETED + " 20000\n";
const std::string ENGINE_ON = "ambient engine on";

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned slots[3];  // pipes, propeller, valve
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class GrauvelthEngine : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on the last save of the task: clicks that change nothing
// of it leave the record as it was.
TEST_P(GrauvelthEngine, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    for (unsigned slot = 0; slot < 3; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string PIPES_IN = click(PIPES) + click(ENGINE);
const std::string ALL_IN = PIPES_IN + click(PROPELLER) + click(ENGINE) + click(VALVE) + click(ENGINE);

const TaskCase TASK_CASES[] = {
    {"a_part_goes_onto_the_cursor_and_into_the_engine", CAFKID, click(PIPES) + balloon(1) + click(ENGINE),
     {SPENT, LOST, LOST}, false, 2, 2, {sound("pipes_take"), info_balloon(1), sound("pipes_apply")}, {}},
    // Any order; the last part in tells of the button, which starts the
    // engine: its sound on, the task's end.
    {"all_three_then_the_button_starts_the_engine", CAFKID,
     click(VALVE) + click(ENGINE) + click(PROPELLER) + click(ENGINE) + click(PIPES) + click(ENGINE) +
         balloon(2, 20000) + click(BUTTON) + UNTIL_COMPLETED,
     {SPENT, SPENT, SPENT}, true, 7, 7,
     {sound("valve_take"), sound("valve_apply"), sound("propeler_take"), sound("propeler_apply"),
      sound("pipes_take"), sound("pipes_apply"), info_balloon(2), sound("button_apply"), ENGINE_ON, COMPLETED},
     {}},
    // Before every part is in, the button is a set of no task: counted once
    // (the first with the next save), not taken, and the engine stays off.
    {"the_button_before_every_part_is_in_does_nothing", CAFKID,
     click(BUTTON) + PIPES_IN + click(PROPELLER) + click(ENGINE) + click(BUTTON), {SPENT, SPENT, LOST}, false, 4, 5,
     {sound("pipes_apply"), sound("propeler_apply")}, {sound("button_apply"), ENGINE_ON, info_balloon(2)}},
    // Just outside each edge of the engine rectangle, then its first pixel.
    // A second apart: three quick misses near each other would block the
    // clicks.
    {"a_miss_keeps_the_part_at_the_cursor", CAFKID,
     click(VALVE) + click("429 300", 1010) + click("720 300", 1010) + click("510 376", 1010) +
         click("510 199", 1010) + click(AWAY, 1010) + click("430 200"),
     {LOST, LOST, SPENT}, false, 2, 7, {sound("valve_take"), sound("valve_apply")}, {}},
    {"the_engine_reaches_to_its_last_pixel", CAFKID, click(PROPELLER) + click("719 375"), {LOST, SPENT, LOST},
     false, 2, 2, {sound("propeler_apply")}, {}},
    // Dropped, the part is no longer at the cursor: the engine is then bare
    // deck, swallowed. Its slot carries it again.
    {"escape_drops_the_part_and_its_slot_carries_it_again", CAFKID,
     click(PIPES) + ESCAPE + click(ENGINE) + click(SLOTS[PIPES_SLOT]) + click(ENGINE), {SPENT, LOST, LOST}, false, 2,
     2, {sound("pipes_take"), "sound common item_click", sound("pipes_apply")}, {}},
    {"the_hud_drops_the_part", CAFKID, click(PIPES) + click(HUD_BAND) + click(ENGINE) + click(PROPELLER),
     {FOUND, FOUND, LOST}, false, 2, 2, {sound("pipes_take"), sound("propeler_take")}, {sound("pipes_apply")}},
    // A mounted part's slot is spent: its text no longer answers.
    {"a_mounted_part_s_slot_does_not_answer", CAFKID, PIPES_IN + click(SLOTS[PIPES_SLOT]) + click(ENGINE),
     {SPENT, LOST, LOST}, false, 2, 2, {sound("pipes_apply")}, {"sound common item_click"}},
    // The hammer waits for the rescue: during the task it is a set of no
    // task too.
    {"sets_of_no_task_are_counted_once_and_bare_deck_not_at_all", CAFKID,
     click(SHELVED_COMPASS) + click(AWAY) + click(HAMMER) + click(PIPES), {FOUND, LOST, LOST}, false, 1, 3,
     {sound("pipes_take")}, {}},
    // Saved with the pipes in and the propeller found: the pipes lie about
    // no more, and the propeller's slot carries it.
    {"a_saved_task_goes_on", SAVED_TASK + poke_slots(SPENT, FOUND, LOST),
     click(PIPES) + click(SLOTS[PROPELLER_SLOT]) + click(ENGINE) + click(VALVE) + click(ENGINE) + click(BUTTON),
     {SPENT, SPENT, SPENT}, true, 4, 4,
     {"sound common item_click", sound("propeler_apply"), sound("valve_take"), sound("valve_apply"),
      sound("button_apply"), ENGINE_ON},
     {sound("pipes_take")}},
    {"saved_with_every_part_in_the_button_ends_the_task", SAVED_TASK + poke_slots(SPENT, SPENT, SPENT),
     click(BUTTON) + UNTIL_COMPLETED, {SPENT, SPENT, SPENT}, true, 1, 1,
     {sound("button_apply"), ENGINE_ON, COMPLETED}, {}},
};

INSTANTIATE_TEST_SUITE_P(Grauvelth, GrauvelthEngine, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// Without an engine sound the engine starts all the same, silently.
TEST(Grauvelth, WithoutAnEngineSoundTheEngineStartsSilently)
{
    DataCopy data;
    data.add_scene("grauvelth", "d.clean_and_fix.engine_sound = nil", "ScreenGrauvelth",
                   "assets/grauvelth/description.lua");
    Played run = play(CAFKID + OPEN + ALL_IN + click(BUTTON) + UNTIL_COMPLETED + RECORD, data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(1u, run.record()[CAF_DONE]);
    EXPECT_EQ(1u, run.count(sound("button_apply")));
    EXPECT_EQ(0u, run.count(ENGINE_ON)) << run.text();
}

// The button answers anywhere in its picture's box, even under another set
// laid over it: here the hammer, moved onto the button's post.
TEST(Grauvelth, TheButtonAnswersAnywhereInItsBox)
{
    DataCopy data;
    data.add_scene("grauvelth",
                   "for _, item in ipairs(d.scene_items) do\n"
                   "  if item.name == 'hammer' then item.image.x = 350; item.image.y = 300 end\n"
                   "end",
                   "ScreenGrauvelth", "assets/grauvelth/description.lua");
    const char* const HAMMER_ON_THE_BUTTON = "380 335";
    Played run = play(SAVED_TASK + poke_slots(SPENT, SPENT, SPENT) + OPEN + click(HAMMER_ON_THE_BUTTON) + RECORD,
                      data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(1u, run.record()[CAF_DONE]) << run.text();
    EXPECT_EQ(1u, run.count(sound("button_apply")));
}

// --- What the deck shows ---

// A pixel of each of the sets, in a colour only it has there.
const Probe PIPES_MOUNTED{"pipes in the engine", 470, 214, 0xC86E32};
const Probe VALVE_MOUNTED{"valve in the engine", 513, 310, 0xC82828};
const Probe PROPELLER_MOUNTED{"propeller on its shaft", 659, 275, 0xC8A03C};
const Probe PIPES_LYING{"pipes lying", 60, 480, 0xC86E32};
const Probe PROPELLER_LYING{"propeller lying", 249, 554, 0xC8A03C};
const Probe VALVE_LYING{"valve lying", 567, 450, 0xC82828};
const Probe HAMMER_LYING{"hammer", 392, 485, 0x969BAA};
const Probe NAILS{"nails", 674, 438, 0x505564};
const Probe CROWBAR_1{"crowbar part 1", 70, 408, 0xC82828};
const Probe CROWBAR_2{"crowbar part 2", 455, 555, 0xC82828};
const Probe CROWBAR_3{"crowbar part 3", 245, 485, 0xC82828};

TEST(Grauvelth, EachVisitShowsTheDeckAsTheTaskAndTheRescueLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const std::vector<Probe> MOUNTED{PIPES_MOUNTED, VALVE_MOUNTED, PROPELLER_MOUNTED};
    const std::vector<Probe> LYING{PIPES_LYING, PROPELLER_LYING, VALVE_LYING};
    const std::vector<Probe> RESCUE{HAMMER_LYING, CROWBAR_1, CROWBAR_2, CROWBAR_3};
    auto all = [](std::initializer_list<std::vector<Probe>> lists) {
        std::vector<Probe> out;
        for (const std::vector<Probe>& list : lists)
            out.insert(out.end(), list.begin(), list.end());
        return out;
    };
    const Case cases[] = {
        // Outside the task the engine is whole and nothing of the task or
        // the rescue lies about; the crate is nailed shut.
        {"imp visit", PRELUDE + poke(PROGRESS, 0), all({MOUNTED, {NAILS}}), all({LYING, RESCUE})},
        {"far visit", PRELUDE + poke(PROGRESS, 2), all({MOUNTED, {NAILS}}), all({LYING, RESCUE})},
        // A record saved in a cafkid visit that did not end, with parts
        // taken: the later visits show the engine whole all the same, and
        // no part.
        {"far visit after a saved task",
         PRELUDE + poke(PROGRESS, 2) + poke_slots(SPENT, FOUND, LOST) + poke(CROWBAR_PARTS_TAKEN, 0xfffffffa),
         all({MOUNTED, {NAILS}}), all({LYING, RESCUE})},
        {"cafkid visit", CAFKID, all({LYING, RESCUE, {NAILS}}), MOUNTED},
        {"the pipes in", SAVED_TASK + poke_slots(SPENT, FOUND, LOST), {PIPES_MOUNTED, VALVE_LYING},
         {PIPES_LYING, PROPELLER_LYING, PROPELLER_MOUNTED, VALVE_MOUNTED}},
        {"engine running, child found", TASK_DONE + poke(CHILD_STATE, 2), all({MOUNTED, RESCUE, {NAILS}}), LYING},
        // A rescue saved under way starts again with the child found: the
        // hammer back, the crate nailed, every crowbar part back, whatever
        // the mask says.
        {"rescue saved with the nails pulled and a part taken",
         TASK_DONE + poke(CHILD_STATE, 12) + poke(CROWBAR_PARTS_TAKEN, 0xfffffffb), all({RESCUE, {NAILS}}), {}},
        {"rescue saved with the crowbar whole", TASK_DONE + poke(CHILD_STATE, 14) + poke(CROWBAR_PARTS_TAKEN, ~0u),
         all({RESCUE, {NAILS}}), {}},
        // Before the child is found the mask holds: a part taken stays
        // taken.
        {"a part taken before the child is found", TASK_DONE + poke(CROWBAR_PARTS_TAKEN, 0xfffffffa),
         {CROWBAR_1, CROWBAR_3}, {CROWBAR_2}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, c.set_up + OPEN, c.shown, c.hidden);
}

// The running engine turns the propeller and its sound is on: in the visits
// that show the engine whole and once the button has started it; mounted
// but not started, the propeller stands still and the engine is silent.
TEST(Grauvelth, TheRunningEngineTurnsThePropeller)
{
    struct Case {
        const char* name;
        std::string set_up;
        bool running;
    };
    const Case cases[] = {
        {"imp visit", PRELUDE + poke(PROGRESS, 0), true},
        {"far visit", PRELUDE + poke(PROGRESS, 2), true},
        {"every part in, not started", SAVED_TASK + poke_slots(SPENT, SPENT, SPENT), false},
        {"started", TASK_DONE, true},
    };
    // Points the blades pass: a quarter of a turn (100 ms) changes them.
    const std::vector<std::pair<unsigned, unsigned>> BLADES{{665, 232}, {708, 275}, {622, 275}, {695, 245},
                                                             {635, 305}, {695, 305}, {635, 245}};
    KxTempFolder folder("kx-grauvelth-turn");
    for (const Case& c : cases) {
        const std::string first = folder.Path() + "/first.png", second = folder.Path() + "/second.png";
        Played run = play(c.set_up + OPEN + "screenshot " + first + "\nwait 150\nscreenshot " + second + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        Screenshot before = read_screenshot(first), after = read_screenshot(second);
        ASSERT_EQ(800u, before.width) << c.name;
        bool turned = false;
        for (const auto& point : BLADES)
            turned |= before.at(point.first, point.second) != after.at(point.first, point.second);
        EXPECT_EQ(c.running, turned) << c.name;
        EXPECT_EQ(c.running ? 1u : 0u, run.count(ENGINE_ON)) << c.name << "\n" << run.text();
    }
}

// --- The child rescue ---

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    uint32_t parts_taken;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class GrauvelthRescue : public ::testing::TestWithParam<RescueCase> {};

TEST_P(GrauvelthRescue, HammerAndCrowbarOpenTheCrate)
{
    const RescueCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.parts_taken, u32(record, CROWBAR_PARTS_TAKEN));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string FOUND_CHILD = TASK_DONE + poke(CHILD_STATE, 2);
const std::string HAMMER_ON_CRATE = click(HAMMER) + click(CRATE);
const std::string CROWBAR_PARTS = click(CROWBAR[0]) + click(CROWBAR[1]) + click(CROWBAR[2]);
const std::string WHOLE_RESCUE = HAMMER_ON_CRATE + CROWBAR_PARTS + click(CRATE, 1000);
const std::string RESCUED = kid_sound("crowbar_apply");

const RescueCase RESCUE_CASES[] = {
    // Each step with its balloon: the hammer taken, the nails pulled, a
    // part of the crowbar, the crowbar whole; then the child is free.
    {"the_hammer_then_the_crowbar_free_the_child", FOUND_CHILD,
     click(HAMMER) + rescue_balloon(1) + click(CRATE) + rescue_balloon(2) + click(CROWBAR[1]) + rescue_balloon(3) +
         click(CROWBAR[2]) + click(CROWBAR[0]) + rescue_balloon(4, 14000) + click(CRATE, 1000),
     15, ALL_PARTS_TAKEN, 6, 6,
     {kid_sound("hammer_take"), "balloon rescue_info_1", kid_sound("hammer_apply"), "balloon rescue_info_2",
      kid_sound("crowbar_part_take"), "balloon rescue_info_3", kid_sound("crowbar_part_take"),
      kid_sound("crowbar_part_take"), "balloon rescue_info_4", RESCUED},
     {}},
    // Carried, the hammer misses anything but the crate; neither the HUD
    // nor the mission hint takes it. A second apart: three quick clicks
    // near each other would block the clicks.
    {"a_miss_keeps_the_hammer_at_the_cursor", FOUND_CHILD,
     click(HAMMER) + click(AWAY, 1010) + click(ENGINE, 1010) + click(HUD_BAND) + click(MISSION_HINT) +
         click(CROWBAR[0], 1010) + click(CRATE),
     12, NO_PART_TAKEN, 2, 5, {kid_sound("hammer_take"), kid_sound("hammer_apply")},
     {kid_sound("crowbar_part_take")}},
    // Before the nails are pulled a crowbar part is a set like any other,
    // and the crowbar misses anything but the crate too.
    {"a_crowbar_part_waits_for_the_nails", FOUND_CHILD,
     click(CROWBAR[0]) + HAMMER_ON_CRATE + CROWBAR_PARTS + click(AWAY, 1010) + click(HAMMER, 1010), 14,
     ALL_PARTS_TAKEN, 5, 6, {kid_sound("hammer_apply"), kid_sound("crowbar_part_take")}, {RESCUED}},
    {"a_part_taken_is_saved", FOUND_CHILD, HAMMER_ON_CRATE + click(CROWBAR[1]), 12, 0xfffffffau, 3, 3,
     {kid_sound("crowbar_part_take")}, {}},
    // Before the child is found the hammer is a set like any other.
    {"the_hammer_before_the_child_is_found", TASK_DONE, click(HAMMER) + click(HEAT_SENSOR_BUTTON) +
     click(CHILD, 700) + WHOLE_RESCUE, 15, ALL_PARTS_TAKEN, 7, 8, {"sound common kid_found_thermal",
     kid_sound("hammer_take"), RESCUED}, {}},
    // A rescue saved further starts again with the child found: the hammer,
    // the nails and every crowbar part back.
    {"a_rescue_saved_with_the_crowbar_whole_starts_again",
     TASK_DONE + poke(CHILD_STATE, 14) + poke(CROWBAR_PARTS_TAKEN, ~0u), WHOLE_RESCUE, 15, ALL_PARTS_TAKEN, 6, 6,
     {kid_sound("hammer_take"), kid_sound("hammer_apply"), kid_sound("crowbar_part_take"),
      kid_sound("crowbar_part_take"), kid_sound("crowbar_part_take"), RESCUED},
     {}},
    // Escape with a tool carried leaves the scene (the record keeps the step
    // reached); reopened, the rescue starts again with the child found and
    // every part back.
    {"escape_with_the_hammer_leaves_the_scene", FOUND_CHILD, click(HAMMER) + LEAVE + OPEN + WHOLE_RESCUE, 15,
     ALL_PARTS_TAKEN, 7, 7,
     {kid_sound("hammer_take"), LEFT, kid_sound("hammer_take"), kid_sound("hammer_apply"), RESCUED}, {}},
    {"escape_with_the_crowbar_leaves_the_scene", FOUND_CHILD,
     HAMMER_ON_CRATE + CROWBAR_PARTS + LEAVE + OPEN + WHOLE_RESCUE, 15, ALL_PARTS_TAKEN, 11, 11,
     {kid_sound("crowbar_part_take"), LEFT, kid_sound("hammer_take"), kid_sound("hammer_apply"),
      kid_sound("crowbar_part_take"), kid_sound("crowbar_part_take"), kid_sound("crowbar_part_take"), RESCUED},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Grauvelth, GrauvelthRescue, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// The child line of the mission hint follows the rescue: what to find, and
// which tool to use while it rides on the cursor. Each line's text is a row
// of a different number of letters, and the line's white ink is measured.
TEST(Grauvelth, TheChildLineFollowsTheRescue)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        unsigned letters;
    };
    const std::vector<std::pair<const char*, unsigned>> LINES{
        {"child_hint_find_tracks", 1}, {"building_grauvelth_child_hint_find_hammer", 2},
        {"building_grauvelth_child_hint_use_hammer", 4}, {"building_grauvelth_child_hint_find_crowbar", 8},
        {"building_grauvelth_child_hint_use_crowbar", 16}};
    DataCopy data;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& line : LINES)
        rows.push_back({line.first, std::string(line.second, 'M')});
    data.add_strings(rows);
    const Case cases[] = {
        {"the child still hidden", TASK_DONE, "", 1},
        {"the child found", FOUND_CHILD, "", 2},
        {"the hammer carried", FOUND_CHILD, click(HAMMER), 4},
        {"the nails pulled", FOUND_CHILD, HAMMER_ON_CRATE, 8},
        {"the crowbar carried", FOUND_CHILD, HAMMER_ON_CRATE + CROWBAR_PARTS, 16},
        {"the child rescued", FOUND_CHILD, WHOLE_RESCUE, 0},
    };
    auto ink = [](const Screenshot& screen) {
        unsigned count = 0;
        for (unsigned y = 4; y < 24; ++y)
            for (unsigned x = 118; x < 728; ++x) {
                uint32_t rgb = screen.at(x, y);
                count += (rgb >> 16 & 255) > 200 && (rgb >> 8 & 255) > 200 && (rgb & 255) > 200;
            }
        return count;
    };
    KxTempFolder folder("kx-grauvelth-line");
    const std::string shot = folder.Path() + "/line.png";
    double per_letter = 0;
    for (const Case& c : cases) {
        Played run = play(c.set_up + OPEN + c.play + "screenshot " + shot + "\n", data.path());
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        Screenshot screen = read_screenshot(shot);
        ASSERT_EQ(800u, screen.width) << c.name;
        if (per_letter == 0) {
            per_letter = ink(screen);
            ASSERT_GT(per_letter, 10.0) << c.name;
        }
        EXPECT_NEAR(double(c.letters), ink(screen) / per_letter, 0.2 * c.letters + 0.1) << c.name;
    }
}

// --- The hints ---

// The hint points at the chosen slot's part when it is lost, else at the
// first lost one; once the child is found at the hammer, and with the nails
// pulled at the first crowbar part left. Each is paid for.
TEST(Grauvelth, TheHintPointsAtWhatIsLeft)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        Probe ring;  // a point of the big circle around the hinted object
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the first lost part", CAFKID, "", {"ring round the pipes", 42, 491, HINT_YELLOW}},
        {"the chosen slot's", CAFKID, click(SLOTS[VALVE_SLOT]), {"ring round the valve", 509, 472, HINT_YELLOW}},
        {"the hammer", TASK_DONE + poke(CHILD_STATE, 2), "", {"ring round the hammer", 312, 490, HINT_YELLOW}},
        {"the first crowbar part left", TASK_DONE + poke(CHILD_STATE, 2),
         HAMMER_ON_CRATE + click(CROWBAR[0]) + "wait 7000\n", {"ring round crowbar part 2", 412, 560, HINT_YELLOW}},
    };
    KxTempFolder folder("kx-grauvelth-hint");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/hint.png";
        Played run = play(c.set_up + "units 100\n" + OPEN + c.play + click(BIG_CIRCLE_BUTTON, 30) + "screenshot " +
                          shot + "\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        Screenshot picture = read_screenshot(shot);
        EXPECT_TRUE(close_to(c.ring.colour, picture.at(c.ring.x, c.ring.y)))
            << c.name << ": 0x" << std::hex << picture.at(c.ring.x, c.ring.y);
    }
}

// --- A damaged description ---

class GrauvelthInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(GrauvelthInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenGrauvelth", "assets/grauvelth/description.lua");
}

// 33 crowbar parts, one more than the record keeps.
const std::string TOO_MANY_PARTS =
    "local parts = {}\n"
    "for i = 1, 33 do\n"
    "  table.insert(d.scene_items, { name = 'bar_' .. i, image = { image = 'crowbar_2.png', x = 0, y = 0 } })\n"
    "  parts[i] = 'bar_' .. i\n"
    "end\n"
    "d.child_rescue.screen_specific.crowbar_scene = parts";

const InitCase INIT_CASES[] = {
    {"no_engine_rectangle", "d.clean_and_fix.engine_rectangle = nil", "engine_rectangle was not specified"},
    {"an_engine_rectangle_that_is_no_table", "d.clean_and_fix.engine_rectangle = 5",
     "engine_rectangle was not specified"},
    {"an_unknown_engine_sound", "d.clean_and_fix.engine_sound = 'steam_whistle'",
     "Ambient sound of engine named 'steam_whistle' not found"},
    {"no_slot_text", "d.clean_and_fix.propeler_description = nil",
     "Required string 'propeler_description' is empty or was not specified"},
    {"no_pipes_in_the_scene", "d.clean_and_fix.incorrect_pipes = nil",
     "Name of input set 'incorrect_pipes' can not be retrieved"},
    {"a_valve_without_a_silhouette", "drop(d.hud_items, 'valve_silhouette')",
     "Unable to retrieve item set 'valve_silhouette' used by 'incorrect_valve'"},
    {"no_mounted_propeller", "d.clean_and_fix.placed_propeler = nil",
     "Name of input set 'placed_propeler' can not be retrieved"},
    {"no_button", "d.clean_and_fix.button = nil", "Name of input set 'button' can not be retrieved"},
    {"no_propeller_at_the_cursor", "drop(d.hud_items, 'propeller_hud')",
     "Unable to retrieve item set 'propeller_hud' used by 'hud_propeler'"},
    {"no_crate_rectangle", "d.child_rescue.screen_specific.crate_rectangle = nil",
     "crate_rectangle was not specified"},
    {"no_hammer", "d.child_rescue.screen_specific.hammer_scene = nil",
     "Name of input set 'hammer_scene' can not be retrieved"},
    {"no_nails", "d.child_rescue.screen_specific.nails = 'rivets'",
     "Unable to retrieve item set 'rivets' used by 'nails'"},
    {"no_crowbar_at_the_cursor", "drop(d.hud_items, 'crowbar_hud')",
     "Unable to retrieve item set 'crowbar_hud' used by 'crowbar_hud'"},
    // The crowbar could never be whole, or the record would lose parts.
    {"no_crowbar_parts", "d.child_rescue.screen_specific.crowbar_scene = {}",
     "The list 'crowbar_scene' names no item sets"},
    {"no_crowbar_list", "d.child_rescue.screen_specific.crowbar_scene = nil",
     "The list 'crowbar_scene' names no item sets"},
    {"more_crowbar_parts_than_the_record_keeps", TOO_MANY_PARTS,
     "The list 'crowbar_scene' names 33 item sets; the record keeps at most 32"},
    {"a_crowbar_part_that_is_no_set", "d.child_rescue.screen_specific.crowbar_scene = { 'crowbar_1', 'lever' }",
     "Nonexstent item set name 'lever' specified within table 'crowbar_scene'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, GrauvelthInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
