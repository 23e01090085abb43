// The Horse of Troy through the driver: the wheel task's clicks, requesters,
// record and restore rules, the rescue with the pliers, what the horse shows
// in each visit, the hints, and the panics of a damaged description. Its
// three visits to the end are tests/scenes/playthroughs/troy.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t CHILD_STATE = 492;
constexpr size_t NAILS_PULLED = 528;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 688;
constexpr size_t COUNTER = 700;
constexpr size_t HINTS_USED = 80;

// Slot states in the record.
constexpr unsigned EMPTY = 0, LOST = 1, FOUND = 2, SPENT = 3;
// The nails' mask with every nail in: the bits past the four read as pulled.
constexpr unsigned ALL_NAILS_IN = ~0xfu;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open troy\nwait 600\n";
const std::string RECORD = "record troy\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each wheel on its number, the other objects on their name
// plates, solid all across.
const char* const WHEELS[] = {"58 488", "178 548", "728 298", "728 428"};
const char* const PLACES[] = {"320 498", "410 498", "500 498", "590 498"};
const char* const SLOTS[] = {"145 34", "205 34", "265 34", "325 34"};
const char* const HAMMER = "68 580";
const char* const PLIERS = "354 583";
const char* const NAILS[] = {"619 147", "661 175", "703 147", "703 193"};
// The horse's head, a set of the rescue and of no task.
const char* const HEAD = "650 219";
// The horse's body: no set.
const char* const AWAY = "400 300";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke troy " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke_slots(std::vector<unsigned> states)
{
    std::string pokes;
    for (size_t slot = 0; slot < states.size(); ++slot)
        pokes += poke(CAF_SLOTS + 4 * slot, states[slot]);
    return pokes;
}

// Waits until the balloon of requester type info + 6 has come. Balloons come
// one at a time, in the order of their types.
std::string balloon(unsigned info)
{
    return "until " + info_balloon(info) + " 30000\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// Restored in a stage: its counter and slot states with it.
std::string saved(unsigned stage, unsigned counter, std::vector<unsigned> slots)
{
    return PRELUDE + poke(PROGRESS, 5) + poke(STAGE, stage) + poke(COUNTER, counter) + poke_slots(slots);
}
const std::string FIT_STAGE = saved(2, 1, {FOUND, FOUND, FOUND, FOUND});
const std::string ALL_WHEELS = click(WHEELS[0]) + click(WHEELS[1]) + click(WHEELS[2]) + click(WHEELS[3]);

// --- The wheels ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage, counter;
    std::vector<unsigned> slots;  // the states of slots 0 to 3
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class TroyWheels : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record.
TEST_P(TroyWheels, ClicksAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.counter, u32(record, COUNTER));
    EXPECT_EQ(c.stage == 4 ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    {"empty_ground_is_swallowed", CAFKID, click(AWAY) + click(WHEELS[0]), 0, 1, {FOUND, LOST, LOST, LOST}, 1, 1,
     {sound("wheel_take")}, {}},
    // The hammer lies there from the start, but it is no task item before
    // the four wheels are taken.
    {"a_set_of_no_task_is_counted_once", CAFKID, click(HEAD) + click(HAMMER) + click(WHEELS[0]), 0, 1,
     {FOUND, LOST, LOST, LOST}, 1, 3, {}, {sound("hammer_take")}},
    // A taken wheel's slot tells that it cannot be carried yet, and its
    // place does not take what is not carried.
    {"a_wheel_is_not_carried_before_the_hammer", CAFKID,
     click(WHEELS[0]) + click(SLOTS[0]) + balloon(3) + click(PLACES[0]) + click(WHEELS[1]), 0, 2,
     {FOUND, FOUND, LOST, LOST}, 2, 2, {sound("wheel_take"), "sound common item_click", info_balloon(3)},
     {sound("wheel_apply")}},
    // The fourth wheel carries nothing: the slots are the hammer's, lost.
    {"the_fourth_wheel_calls_for_the_hammer", CAFKID,
     ALL_WHEELS + balloon(1) + click(PLACES[0]) + click(HAMMER) + balloon(2),
     2, 1, {FOUND, FOUND, FOUND, FOUND}, 5, 5,
     {sound("wheel_take"), sound("wheel_take"), sound("wheel_take"), sound("wheel_take"), info_balloon(1),
      sound("hammer_take"), info_balloon(2)},
     {sound("wheel_apply")}},
    {"the_hammer_makes_the_wheels_carriable", CAFKID,
     ALL_WHEELS + click(HAMMER) + balloon(2) + click(SLOTS[0]) + click(PLACES[0]), 2, 2,
     {SPENT, FOUND, FOUND, FOUND}, 6, 6, {sound("hammer_take"), info_balloon(2), "sound common item_click",
                                         sound("wheel_apply")},
     {info_balloon(3)}},
    // Wheel 2 on place 1 stays at the cursor; its own place takes it.
    {"each_wheel_fits_only_its_own_place", FIT_STAGE,
     click(SLOTS[1]) + click(PLACES[0]) + click(PLACES[2]) + click(PLACES[1]), 2, 3, {FOUND, SPENT, FOUND, FOUND},
     1, 3, {sound("wheel_apply")}, {}},
    // A miss keeps the wheel at the cursor, the HUD drops it; dropped, its
    // place is bare ground, and the slot carries it again.
    {"a_miss_keeps_the_wheel_and_the_hud_drops_it", FIT_STAGE,
     click(SLOTS[0]) + click(AWAY) + click(HUD_BAND) + click(PLACES[0]) + click(SLOTS[0]) + click(PLACES[0]), 2, 2,
     {SPENT, FOUND, FOUND, FOUND}, 1, 2, {sound("wheel_apply")}, {}},
    {"escape_drops_the_wheel_and_its_slot_carries_again", FIT_STAGE,
     click(SLOTS[2]) + ESCAPE + click(PLACES[2]) + click(SLOTS[2]) + click(PLACES[2]), 2, 5,
     {FOUND, FOUND, SPENT, FOUND}, 1, 1, {sound("wheel_apply")}, {}},
    // 30 holds wheels 1, 2 and 3: wheel 4 makes 210, past 200.
    {"the_last_wheel_ends_the_task", saved(2, 30, {SPENT, SPENT, SPENT, FOUND}),
     click(SLOTS[3]) + click(PLACES[3]) + "until balloon clean_and_fix_completed 30000\n", 4, 210,
     {EMPTY, EMPTY, EMPTY, EMPTY}, 1, 1, {sound("wheel_apply"), "balloon clean_and_fix_completed"}, {}},
    // Saved looking for the hammer: the wheels lie nowhere any more (where
    // the first lay is bare ground).
    {"a_saved_hammer_stage_goes_on", saved(1, 1, {LOST, EMPTY, EMPTY, EMPTY}),
     click(WHEELS[0]) + click(HAMMER) + balloon(2), 2,
     1, {FOUND, FOUND, FOUND, FOUND}, 1, 1, {sound("hammer_take"), info_balloon(2)}, {sound("wheel_take")}},
    // Saved with two wheels taken: two more call for the hammer.
    {"a_saved_wheel_count_goes_on", saved(0, 2, {FOUND, FOUND, LOST, LOST}),
     click(WHEELS[0]) + click(WHEELS[2]) + click(WHEELS[3]) + balloon(1), 1, 1, {LOST, EMPTY, EMPTY, EMPTY}, 2, 2,
     {sound("wheel_take"), sound("wheel_take"), info_balloon(1)}, {}},
    // A stage the task does not have (3 is unused) is a damaged record: the
    // task starts afresh.
    {"an_unknown_stage_starts_afresh", saved(3, 6, {}), click(WHEELS[0]), 0, 1,
     {FOUND, LOST, LOST, LOST}, 1, 1, {sound("wheel_take")}, {}},
};

INSTANTIATE_TEST_SUITE_P(HorseofTroy, TroyWheels, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- The child rescue: the pliers and the nails ---

// The task done, and every gadget complete with its parts: this scene's
// tracking-device part was found in its imp visit.
const std::string TASK_DONE = "seed 7\ntutorials off\ngadget all\n" + poke(PROGRESS, 5) + poke(STAGE, 4) +
                              poke(COUNTER, 210) + poke(CAF_DONE, 1, "u8");
const std::string CHILD_FOUND = TASK_DONE + poke(CHILD_STATE, 2);
const std::string PULL_ALL = click(NAILS[0]) + click(NAILS[1]) + click(NAILS[2]) + click(NAILS[3]);

const std::string PLIERS_TAKEN = "sound kid_sounds pliers_take";
const std::string NAIL_PULLED = "sound kid_sounds nail_removed";
const std::string FREED = "sound kid_sounds child_rescued_sound";
// The child in the horse's head, where the heat sensor sees it.
const std::string FIND_WITH_HEAT_SENSOR = click("56 109") + click("650 173", 700);

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state, nails_pulled;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    size_t nails_heard;
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class TroyRescue : public ::testing::TestWithParam<RescueCase> {};

TEST_P(TroyRescue, ThePliersPullTheNails)
{
    const RescueCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.nails_pulled, u32(record, NAILS_PULLED));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    EXPECT_EQ(c.nails_heard, run.count(NAIL_PULLED)) << run.text();
}

const RescueCase RESCUE_CASES[] = {
    // Each nail keeps the pliers on the cursor: the next one comes out too.
    {"the_pliers_pull_every_nail", CHILD_FOUND,
     click(PLIERS) + PULL_ALL + "until sound common kid_completed 30000\n", 15, ~0u, 5, 5,
     {PLIERS_TAKEN, NAIL_PULLED, NAIL_PULLED, NAIL_PULLED, FREED, "sound common kid_completed"},
     3},
    {"a_pulled_nail_is_saved", CHILD_FOUND, click(PLIERS) + click(NAILS[1]) + "until balloon rescue_info_2 30000\n",
     14, ALL_NAILS_IN | 0x2, 2, 2, {PLIERS_TAKEN, NAIL_PULLED, "balloon rescue_info_1", "balloon rescue_info_2"},
     1},
    // Without the pliers a nail is a set like any other; with them a miss
    // and the HUD leave them on the cursor.
    {"a_nail_without_the_pliers_and_a_miss_with_them", CHILD_FOUND,
     click(NAILS[0]) + click(PLIERS) + click(AWAY) + click(HUD_BAND) + click(HEAD) + PULL_ALL, 15, ~0u, 5, 8,
     {PLIERS_TAKEN, FREED}, 3},
    // Before the child is found the pliers lie there, a set like any other.
    {"the_pliers_before_the_child_is_found", TASK_DONE,
     click(PLIERS) + click(NAILS[0]) + FIND_WITH_HEAT_SENSOR + click(PLIERS), 14, ALL_NAILS_IN, 2, 4,
     {"sound common kid_found_thermal", "balloon child_rescue_tasks", PLIERS_TAKEN}, 0},
};

INSTANTIATE_TEST_SUITE_P(HorseofTroy, TroyRescue, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// Escape with the pliers on the cursor leaves the scene, dropping nothing;
// reopened, the rescue starts again with the child found, the pliers lying
// there and every nail back in, and it goes on to the end.
TEST(HorseofTroy, EscapeWithThePliersLeavesTheScene)
{
    Played run = play(CHILD_FOUND + OPEN + click(PLIERS) + click(NAILS[0]) + "escape\n" + OPEN + RECORD +
                      click(PLIERS) + PULL_ALL + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(2u, records.size()) << run.text();
    EXPECT_EQ(2u, u32(records[0], CHILD_STATE));
    EXPECT_EQ(ALL_NAILS_IN, u32(records[0], NAILS_PULLED));
    EXPECT_EQ(15u, u32(records[1], CHILD_STATE));
    EXPECT_EQ(~0u, u32(records[1], NAILS_PULLED));
    EXPECT_EQ(7u, u32(records[1], VALID_CLICKS));
    EXPECT_EQ(7u, u32(records[1], TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order({PLIERS_TAKEN, NAIL_PULLED, "quit ", "screen game_dialog HorseofTroy",
                                        PLIERS_TAKEN, NAIL_PULLED, NAIL_PULLED, NAIL_PULLED, FREED}))
        << run.text();
}

// A rescue saved under way (child state 2 to 15) starts again with the child
// found and every nail back; the nails kept in the record count otherwise.
TEST(HorseofTroy, ARestoredRescueStartsWithEveryNail)
{
    struct Case {
        unsigned child_state, stored, restored;
    };
    const Case cases[] = {
        {2, ~0x3u, ALL_NAILS_IN}, {9, ~0x3u, ALL_NAILS_IN}, {14, ~0x7u, ALL_NAILS_IN},
        {15, ~0u, ALL_NAILS_IN},  {0, ~0xeu, ~0xeu},         {1, ALL_NAILS_IN | 0x8, ALL_NAILS_IN | 0x8},
    };
    for (const Case& c : cases) {
        Played run = play(TASK_DONE + poke(CHILD_STATE, c.child_state) + poke(NAILS_PULLED, c.stored) + OPEN + RECORD);
        ASSERT_EQ(0, run.status) << c.child_state << "\n" << run.text();
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << run.text();
        EXPECT_EQ(c.restored, u32(record, NAILS_PULLED)) << "saved in state " << c.child_state;
        EXPECT_EQ(c.child_state >= 2 ? 2u : c.child_state, u32(record, CHILD_STATE));
    }
}

// --- What shows ---

const uint32_t PALE_WOOD = 0xC8965A;  // a wheel between its spokes
const uint32_t IRON = 0x555A64;       // the hammer's head
const uint32_t NAIL = 0x969BA5;
const uint32_t EYE = 0xFAFAF0;        // the horse's eye, on its head
const uint32_t PLIERS_RED = 0xC82828;

const Probe FITTED[] = {{"wheel 1 fitted", 320, 513, PALE_WOOD},
                        {"wheel 2 fitted", 410, 513, PALE_WOOD},
                        {"wheel 3 fitted", 500, 513, PALE_WOOD},
                        {"wheel 4 fitted", 590, 513, PALE_WOOD}};
const Probe LYING[] = {{"wheel 1 lying", 58, 503, PALE_WOOD},
                       {"wheel 2 lying", 178, 563, PALE_WOOD},
                       {"wheel 3 lying", 728, 313, PALE_WOOD},
                       {"wheel 4 lying", 728, 443, PALE_WOOD}};
const Probe HAMMER_LYING = {"the hammer", 87, 565, IRON};
const Probe PLIERS_LYING = {"the pliers", 347, 560, PLIERS_RED};
const Probe HEAD_ON = {"the horse's head", 590, 142, EYE};
const Probe NAIL_IN[] = {{"nail 1", 619, 132, NAIL}, {"nail 2", 661, 160, NAIL}, {"nail 3", 703, 132, NAIL},
                         {"nail 4", 703, 178, NAIL}};

std::vector<Probe> all(const Probe (&probes)[4])
{
    return std::vector<Probe>(std::begin(probes), std::end(probes));
}

std::vector<Probe> operator+(std::vector<Probe> a, const std::vector<Probe>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(HorseofTroy, TheHorseShowsWhatItHas)
{
    struct Case {
        const char* name;
        std::string script;
        std::vector<Probe> shown, hidden;
    };
    const Case cases[] = {
        // The other visits show the horse on its wheels, nothing lying about.
        {"imp visit", PRELUDE + OPEN, all(FITTED) + all(NAIL_IN) + std::vector<Probe>{HEAD_ON},
         all(LYING) + std::vector<Probe>{HAMMER_LYING, PLIERS_LYING}},
        {"far visit", PRELUDE + poke(PROGRESS, 2) + OPEN, all(FITTED) + std::vector<Probe>{HEAD_ON},
         all(LYING) + std::vector<Probe>{HAMMER_LYING, PLIERS_LYING}},
        {"cafkid visit", CAFKID + OPEN, all(LYING) + std::vector<Probe>{HAMMER_LYING, PLIERS_LYING, HEAD_ON},
         all(FITTED)},
        {"the hammer to find", saved(1, 1, {LOST, EMPTY, EMPTY, EMPTY}) + OPEN, {HAMMER_LYING},
         all(LYING) + all(FITTED)},
        // 30 = 2 * 3 * 5: wheels 1 to 3 fitted, exactly.
        {"a restored counter of 30", saved(2, 30, {SPENT, SPENT, SPENT, FOUND}) + OPEN,
         {FITTED[0], FITTED[1], FITTED[2]}, all(LYING) + std::vector<Probe>{FITTED[3], HAMMER_LYING}},
        {"a restored counter of 14", saved(2, 14, {SPENT, FOUND, FOUND, SPENT}) + OPEN, {FITTED[0], FITTED[3]},
         {FITTED[1], FITTED[2]}},
        {"a wheel fitted", FIT_STAGE + OPEN + click(SLOTS[2]) + click(PLACES[2]), {FITTED[2]},
         {FITTED[0], FITTED[1], FITTED[3]}},
        {"done", saved(4, 210, {EMPTY, EMPTY, EMPTY, EMPTY}) + poke(CAF_DONE, 1, "u8") + OPEN, all(FITTED),
         all(LYING) + std::vector<Probe>{HAMMER_LYING}},
        // Saved with two nails out, a rescue starts again with all of them.
        {"a rescue saved with nails out", CHILD_FOUND + poke(NAILS_PULLED, ~0x3u) + OPEN,
         all(NAIL_IN) + std::vector<Probe>{PLIERS_LYING, HEAD_ON}, {}},
        {"the child freed", CHILD_FOUND + OPEN + click(PLIERS) + PULL_ALL, {},
         all(NAIL_IN) + std::vector<Probe>{HEAD_ON}},
        // Outside a rescue the nails the record keeps stay out.
        {"a far visit with nails out", PRELUDE + poke(PROGRESS, 2) + poke(NAILS_PULLED, ~0xcu) + OPEN,
         {NAIL_IN[2], NAIL_IN[3]}, {NAIL_IN[0], NAIL_IN[1]}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, c.script, c.shown, c.hidden);
}

// The hint points at the first lost wheel, at the hammer once it is to be
// found, and once the child is found at the pliers; each is paid for.
TEST(HorseofTroy, TheHintPointsAtWhatIsToBeTaken)
{
    struct Case {
        const char* name;
        std::string set_up;
        Probe ring;  // a point of the big circle around the hinted object
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the first lost wheel", saved(0, 1, {FOUND, LOST, LOST, LOST}), {"ring round wheel 2", 120, 553, HINT_YELLOW}},
        {"the hammer", saved(1, 1, {LOST, EMPTY, EMPTY, EMPTY}), {"ring round the hammer", 125, 565, HINT_YELLOW}},
        {"the pliers", CHILD_FOUND, {"ring round the pliers", 411, 569, HINT_YELLOW}},
    };
    KxTempFolder folder("kx-troy-hint");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/hint.png";
        Played run = play(c.set_up + "units 100\n" + OPEN + click(BIG_CIRCLE_BUTTON, 30) + "screenshot " + shot +
                          "\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        Screenshot picture = read_screenshot(shot);
        EXPECT_TRUE(close_to(c.ring.colour, picture.at(c.ring.x, c.ring.y)))
            << c.name << ": 0x" << std::hex << picture.at(c.ring.x, c.ring.y);
    }
}

// --- The imp visit ---

// The red balloon is the one improper item every imp visit of this scene
// has: among fourteen, of which a visit shows eight, it is always shown, and
// the first tutorial names it and points at it.
TEST(HorseofTroy, TheRedBalloonIsInEveryImpVisit)
{
    DataCopy data;
    data.add_scene("troy",
                   "for i = 1, 4 do\n"
                   "  table.insert(d.improper_items, { item_set = 'wheel_placed_' .. i })\n"
                   "  table.insert(d.improper_items, { item_set = 'nail_' .. i })\n"
                   "end",
                   "ScreenHorseofTroy", "assets/troy/description.lua");
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // The tutorial follows the visit's tasks.
        Played run =
            play("seed " + std::to_string(seed) + "\ntutorials on\n" + OPEN + "wait 600\n" + RECORD, data.path());
        ASSERT_EQ(0, run.status) << seed << "\n" << run.errors << run.text();
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << run.text();
        ASSERT_EQ(14u, record[IMPROPER_COUNT]);
        unsigned shown = 0;
        for (size_t i = 0; i < 14; ++i)
            shown += u32(record, IMPROPER_STATES + 4 * i) == 1;
        EXPECT_EQ(8u, shown) << "seed " << seed;
        EXPECT_EQ(1u, u32(record, IMPROPER_STATES)) << "the balloon, seed " << seed;
        EXPECT_NE(std::string::npos, run.find("#That red balloon does not belong")) << run.text();
        EXPECT_EQ(1u, run.count("arrows 35 405,150")) << run.text();
    }
}

// --- A damaged description ---

class TroyInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(TroyInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenHorseofTroy", "assets/troy/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_wheel_text", "d.clean_and_fix.wheel_description_3 = nil",
     "Required string 'wheel_description_3' is empty or was not specified"},
    {"no_hammer_text", "d.clean_and_fix.hammer_description = ''",
     "Required string 'hammer_description' is empty or was not specified"},
    {"no_lying_wheel", "d.clean_and_fix.wheel_incorrect_2 = nil",
     "Name of input set 'wheel_incorrect_2' can not be retrieved"},
    {"a_wheel_without_a_silhouette", "drop(d.hud_items, 'wheel_4_silhouette')",
     "Unable to retrieve item set 'wheel_4_silhouette' used by 'wheel_incorrect_4'"},
    {"no_hidden_hammer", "d.clean_and_fix.hammer_hidden = nil",
     "Name of input set 'hammer_hidden' can not be retrieved"},
    {"a_placed_wheel_that_is_no_set", "d.clean_and_fix.wheel_placed_1 = 'cart'",
     "Unable to retrieve item set 'cart' used by 'wheel_placed_1'"},
    {"no_wheel_at_the_cursor", "drop(d.hud_items, 'wheel_3_hud')",
     "Unable to retrieve item set 'wheel_3_hud' used by 'wheel_hud_3'"},
    {"no_hammer_at_the_cursor", "d.clean_and_fix.hammer_hud = nil",
     "Name of input set 'hammer_hud' can not be retrieved"},
    {"no_pliers", "d.child_rescue.screen_specific.pliers = nil", "Name of input set 'pliers' can not be retrieved"},
    {"no_pliers_at_the_cursor", "drop(d.hud_items, 'pliers_hud')",
     "Unable to retrieve item set 'pliers_hud' used by 'pliers_hud'"},
    {"no_horse_head", "d.child_rescue.screen_specific.horse_head = 'mane'",
     "Unable to retrieve item set 'mane' used by 'horse_head'"},
    // The rescue could never end.
    {"no_nails", "d.child_rescue.screen_specific.nails_scene = {}", "The list 'nails_scene' names no item sets"},
    {"nails_missing", "d.child_rescue.screen_specific.nails_scene = nil", "The list 'nails_scene' names no item sets"},
    // The record would lose the nails past the 32nd.
    {"more_nails_than_the_mask_has_bits",
     "for i = 5, 33 do d.child_rescue.screen_specific.nails_scene[i] = 'nail_1' end",
     "The list 'nails_scene' names 33 item sets; the record keeps at most 32"},
    {"a_nail_that_is_no_set", "d.child_rescue.screen_specific.nails_scene[2] = 'rivet'",
     "Nonexstent item set name 'rivet' specified within table 'nails_scene'"},
    {"no_screen_specific_table", "d.child_rescue.screen_specific = nil",
     "Screen specific configuration of child rescue was not found."},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, TroyInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
