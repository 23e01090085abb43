// ValloiserBrothers scene through the driver: the furnace task click by click
// with its requesters and record, the door's pictures for every stage, door
// and spent slot, what each visit shows of the fire and the balloon, the
// task's hint, and the panics of a damaged description or record. Its three
// visits to the end are tests/scenes/playthroughs/valloiser_brothers.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HIDDEN_ITEMS_CHOSEN = 284;
constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 704;
constexpr size_t DOOR_OPEN = 708;
constexpr size_t TAKEN_LOGS = 712;

// Slot states in the record: slot 0 the fire lock, slot 1 the logs' count
// or the log heap.
constexpr unsigned NONE = 0, LOST = 1, FOUND = 2, SPENT = 3;
constexpr unsigned ALL_LOGS_LEFT = 0x1f;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open valloiser_brothers\nwait 600\n";
const std::string RECORD = "record valloiser_brothers\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Long enough for every queued balloon to have come and gone.
const std::string SETTLE = "wait 30000\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const LOGS[5] = {"67 357", "199 447", "241 567", "563 427", "595 587"};
const char* const FIRELOCK = "89 507";
// The furnace door's frame runs from (368, 438) to (432, 502); its pictures
// reach 4 pixels further all round.
const char* const DOOR = "400 470";
const char* const DOOR_TOP_LEFT = "368 438";
const char* const DOOR_PICTURE_LEFT_EDGE = "365 470";
const char* const DOOR_RIGHT_EDGE = "432 470";
// The sky: no set. The balloon: a set of no task, outside the door.
const char* const SKY = "720 180";
const char* const BALLOON = "400 200";
const char* const SLOT[2] = {"145 34", "205 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke valloiser_brothers " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(unsigned firelock, unsigned logs)
{
    return poke(CAF_SLOTS, firelock) + poke(CAF_SLOTS + 4, logs);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string DOOR_LEFT_OPEN = poke(DOOR_OPEN, 1, "u8");
// Saved with the log heap made.
const std::string STAGE_HEAP = poke(STAGE, 1) + poke(TAKEN_LOGS, ~0u);

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A requester's balloon, waited for: balloons come one after the other.
std::string balloon(unsigned info)
{
    return "until " + info_balloon(info) + " 30000\n";
}

std::string take_logs(size_t from = 0, size_t to = 5)
{
    std::string script;
    for (size_t i = from; i < to; ++i)
        script += click(LOGS[i]);
    return script;
}

const std::string ALL_LOGS = take_logs();
const std::string FIRE_NEWS = "until balloon clean_and_fix_completed 30000\n";

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    bool door_open;
    unsigned logs_left;  // bit i for log i
    unsigned slots[2];
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class ValloiserFurnace : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record: clicks that
// change nothing of it leave the record as it was.
TEST_P(ValloiserFurnace, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 2 ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.door_open ? 1u : 0u, record[DOOR_OPEN]);
    // The complement of the logs still lying about: the bits past the list
    // read as taken too.
    EXPECT_EQ(~c.logs_left, u32(record, TAKEN_LOGS));
    for (unsigned slot = 0; slot < 2; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    {"the_sky_is_swallowed", "", click(SKY) + click(LOGS[0]), 0, false, 0x1e, {LOST, LOST}, 1, 1, {}, {}},
    {"a_set_of_no_task_is_counted_once", "", click(BALLOON) + click(LOGS[0]), 0, false, 0x1e, {LOST, LOST}, 1, 2,
     {}, {}},
    // The door's picture outside its frame is a set of no task, counted
    // once; the frame's right edge is outside it, its top-left corner in.
    // A second apart: quick misses near each other would block the clicks.
    {"the_door_works_only_within_its_frame", "",
     click(DOOR_PICTURE_LEFT_EDGE, 1010) + click(DOOR_RIGHT_EDGE, 1010) + click(DOOR_TOP_LEFT), 0, true,
     ALL_LOGS_LEFT, {LOST, LOST}, 1, 3, {sound("door_open")}, {sound("door_close")}},
    {"a_second_click_shuts_the_door", "", click(DOOR) + click(DOOR), 0, false, ALL_LOGS_LEFT, {LOST, LOST}, 2, 2,
     {sound("door_open"), sound("door_close")}, {}},
    {"a_log_taken_queues_7", "", click(LOGS[2]) + balloon(1), 0, false, 0x1b, {LOST, LOST}, 1, 1,
     {sound("log_take"), info_balloon(1)}, {}},
    // The last log drops the news of the others: the heap is made (8), and
    // waits in its slot behind the shut door.
    {"the_last_log_makes_the_heap_which_waits_behind_the_shut_door", "", ALL_LOGS + balloon(2) + SETTLE, 1, false,
     0, {LOST, FOUND}, 5, 5,
     {sound("log_take"), sound("log_take"), sound("log_take"), sound("log_take"), sound("log_take"),
      info_balloon(2)},
     {info_balloon(1), "sound common item_click"}},
    // Through the open door the heap rides on the cursor at once, and goes
    // in (11), which drops the news of the heap.
    {"the_heap_rides_at_once_through_the_open_door", "", click(DOOR) + ALL_LOGS + click(DOOR) + balloon(5), 1, true,
     0, {LOST, SPENT}, 7, 7, {sound("door_open"), sound("log_take"), sound("logs_apply"), info_balloon(5)},
     {info_balloon(2)}},
    {"the_heap_kept_in_its_slot_is_carried_from_it", "",
     ALL_LOGS + click(DOOR) + click(SLOT[1]) + click(DOOR), 1, true, 0, {LOST, SPENT}, 7, 7,
     {sound("door_open"), "sound common item_click", sound("logs_apply")}, {}},
    // The shut door: 9, and once it has gone the heap is off the cursor, so
    // the next click on the door opens it.
    {"the_shut_door_queues_9_and_its_end_drops_the_item", "",
     ALL_LOGS + click(SLOT[1]) + click(DOOR) + balloon(3) + SETTLE + click(DOOR), 1, true, 0, {LOST, FOUND}, 6, 7,
     {"sound common item_click", info_balloon(3), sound("door_open")}, {sound("logs_apply")}},
    // Found before the heap is in, the fire lock waits in its slot; carried
    // from it to the furnace, it queues 10 and stays at the cursor, so the
    // door does not shut.
    {"the_fire_lock_before_the_heap_queues_10_and_stays", "",
     click(DOOR) + click(FIRELOCK) + click(SLOT[0]) + click(DOOR) + balloon(4) + click(DOOR) + ESCAPE +
         click(LOGS[0]),
     0, true, 0x1e, {FOUND, LOST}, 3, 5,
     {sound("door_open"), sound("firelock_take"), "sound common item_click", info_balloon(4), sound("log_take")},
     {sound("firelock_apply"), sound("door_close")}},
    // Both in: the fire burns (15), and its news gone, the door shuts.
    {"the_fire_lock_found_first_lights_the_heap_and_the_door_shuts_after_the_news", "",
     click(FIRELOCK) + click(DOOR) + ALL_LOGS + click(DOOR) + click(SLOT[0]) + click(DOOR) + FIRE_NEWS + SETTLE, 2,
     false, 0, {SPENT, SPENT}, 9, 9,
     {sound("firelock_take"), sound("door_open"), sound("logs_apply"), "sound common item_click",
      sound("firelock_apply"), "balloon clean_and_fix_completed"},
     {sound("door_close")}},
    {"escape_drops_the_heap_and_its_slot_carries_it_again", "",
     click(DOOR) + ALL_LOGS + ESCAPE + click(DOOR) + click(DOOR) + click(SLOT[1]) + click(DOOR), 1, true, 0,
     {LOST, SPENT}, 9, 9,
     {sound("door_open"), sound("door_close"), sound("door_open"), "sound common item_click", sound("logs_apply")},
     {}},
    // A miss in the sky or on the balloon keeps the heap at the cursor.
    {"a_miss_keeps_the_heap_at_the_cursor", "",
     click(DOOR) + ALL_LOGS + click(SKY) + click(BALLOON) + click(DOOR), 1, true, 0, {LOST, SPENT}, 7, 9,
     {sound("logs_apply")}, {}},

    // Records saved under way go on from where they were. Two logs taken
    // before: where the first lay is grass.
    {"a_saved_log_hunt_goes_on", poke(TAKEN_LOGS, ~0x1cu), click(LOGS[0]) + take_logs(2, 5), 1, false, 0,
     {LOST, FOUND}, 3, 3, {}, {}},
    // Saved outside a cafkid visit, the mask is 0: every log lies there.
    {"a_mask_of_0_shows_every_log", poke(TAKEN_LOGS, 0), ALL_LOGS, 1, false, 0, {LOST, FOUND}, 5, 5, {}, {}},
    {"a_saved_open_door_is_open", DOOR_LEFT_OPEN, click(DOOR), 0, false, ALL_LOGS_LEFT, {LOST, LOST}, 1, 1,
     {sound("door_close")}, {}},
    // With the heap in and the door open, the fire lock rides on the cursor
    // as it is taken.
    {"a_saved_heap_in_lets_the_fire_lock_ride_at_once", STAGE_HEAP + poke_slots(LOST, SPENT) + DOOR_LEFT_OPEN,
     click(FIRELOCK) + click(DOOR), 2, true, 0, {SPENT, SPENT}, 2, 2,
     {sound("firelock_take"), sound("firelock_apply")}, {}},
    // The heap in behind a shut door: the fire lock waits in its slot.
    {"a_saved_heap_in_behind_the_shut_door_keeps_the_fire_lock", STAGE_HEAP + poke_slots(LOST, SPENT),
     click(FIRELOCK) + click(DOOR), 1, true, 0, {FOUND, SPENT}, 2, 2,
     {sound("firelock_take"), sound("door_open")}, {sound("firelock_apply")}},
};

INSTANTIATE_TEST_SUITE_P(ValloiserBrothers, ValloiserFurnace, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// A task done was saved with its door open: it opens shut, and stays done.
TEST(ValloiserBrothers, ADoneTaskRestoresItsDoorShut)
{
    Played run = play(CAFKID + poke(STAGE, 2) + poke(CAF_DONE, 1, "u8") + poke_slots(SPENT, SPENT) + DOOR_LEFT_OPEN +
                      OPEN + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(0u, record[DOOR_OPEN]);
    EXPECT_EQ(2u, u32(record, STAGE));
    EXPECT_EQ(1u, record[CAF_DONE]);
    // The child's search begins.
    EXPECT_NE(std::string::npos, run.find("#A child is hiding somewhere here")) << run.text();
}

// The other visits keep no progress of the task: a stale mask is stored as
// 0, and their clicks never reach the task.
TEST(ValloiserBrothers, TheOtherVisitsStoreNoLogsTaken)
{
    Played run = play(PRELUDE + poke(TAKEN_LOGS, ~0x1cu) + OPEN + click(LOGS[4]) + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(0u, u32(record, TAKEN_LOGS));
    EXPECT_EQ(0u, u32(record, STAGE));
    EXPECT_EQ(0u, run.count(sound("log_take")));
}

// Without a fire sound, fire particles or a balloon the task still ends.
TEST(ValloiserBrothers, TheFireNeedsNoSoundParticlesOrBalloon)
{
    DataCopy data;
    data.add_scene("valloiser_brothers",
                   "d.clean_and_fix.fire_sound = nil d.clean_and_fix.fire_particles = nil d.clean_and_fix.ballon = nil",
                   "ScreenValloiserBrohers", "assets/valloiser_brothers/description.lua");
    Played run = play(CAFKID + OPEN + click(DOOR) + ALL_LOGS + click(DOOR) + click(FIRELOCK) + click(DOOR) + RECORD,
                      data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(2u, u32(run.record(), STAGE)) << run.text();
}

// --- What shows ---

// The furnace door by three pixels of its pictures: the shut door's iron
// plate and a vent below it (cold or glowing), the furnace's empty inside
// where the plate is (or flames there), and the log heap's name plate.
const Probe IRON_PLATE{"the shut door's plate", 394, 464, 0x4A4C58};
const Probe COLD_VENT{"a cold vent", 378, 488, 0x2C2E38};
const Probe HOT_VENT{"a glowing vent", 378, 488, 0xFA781E};
const Probe EMPTY_INSIDE{"the empty inside", 394, 464, 0x221616};
const Probe FLAMES{"flames inside", 394, 464, 0xFA781E};
const Probe LOG_HEAP{"the log heap inside", 424, 452, 0xFAF5DC};
// The first log's bark; the hill behind the furnace's neck, which the fire
// covers (its flames flicker: no one colour tells them); the sky just
// above the balloon, which the balloon covers once it moves.
const Probe LOG{"the first log", 50, 338, 0x8C5C34};
const Probe HILL_UNDER_FIRE{"the hill where the fire burns", 400, 330, 0x6EA05F};
const Probe SKY_OVER_BALLOON{"the sky over the still balloon", 400, 106, 0x97BFEB};

// The pictures the door table shows, by the indices it names.
enum class Furnace { SHUT /* 0 */, OPEN /* 1 */, HEAP_INSIDE /* 2 and 1 */, BURNING /* 3, or 3 and 1 */, HOT /* 4 */ };

struct Look {
    std::vector<Probe> shown, hidden;
};

Look furnace_look(Furnace furnace)
{
    switch (furnace) {
    case Furnace::SHUT:
        return {{IRON_PLATE, COLD_VENT}, {HOT_VENT, EMPTY_INSIDE, FLAMES, LOG_HEAP}};
    case Furnace::OPEN:
        return {{EMPTY_INSIDE}, {IRON_PLATE, FLAMES, LOG_HEAP, HOT_VENT}};
    case Furnace::HEAP_INSIDE:
        return {{EMPTY_INSIDE, LOG_HEAP}, {IRON_PLATE, FLAMES}};
    case Furnace::BURNING:
        return {{FLAMES}, {IRON_PLATE, EMPTY_INSIDE, LOG_HEAP}};
    case Furnace::HOT:
        return {{IRON_PLATE, HOT_VENT}, {COLD_VENT, EMPTY_INSIDE, FLAMES, LOG_HEAP}};
    }
    return {};
}

struct DoorCase {
    const char* name;
    std::string set_up, play;
    Furnace furnace;
    // The logs lie about; the fire burns and the balloon moves.
    bool logs, fire;
};

void PrintTo(const DoorCase& c, std::ostream* out)
{
    *out << c.name;
}

class ValloiserDoors : public ::testing::TestWithParam<DoorCase> {};

// A second after the scene opened (or after the last click): the balloon,
// once started, has moved.
TEST_P(ValloiserDoors, ShowTheFurnaceAsTheTaskLeftIt)
{
    const DoorCase& c = GetParam();
    Look look = furnace_look(c.furnace);
    (c.logs ? look.shown : look.hidden).push_back(LOG);
    (c.fire ? look.hidden : look.shown).push_back(HILL_UNDER_FIRE);
    (c.fire ? look.hidden : look.shown).push_back(SKY_OVER_BALLOON);
    expect_probes(c.name, c.set_up + OPEN + c.play + "move 790 590\nwait 1000\n", look.shown, look.hidden);
}

const std::string LOCK_IN = poke_slots(SPENT, FOUND);
const std::string HEAP_IN = poke_slots(LOST, SPENT);
const std::string NOTHING_IN = poke_slots(LOST, FOUND);

const DoorCase DOOR_CASES[] = {
    {"stage_0_shut", CAFKID, "", Furnace::SHUT, true, false},
    {"stage_0_open", CAFKID + DOOR_LEFT_OPEN, "", Furnace::OPEN, true, false},
    // A fire lock spent before the heap is in (a record no play leaves)
    // still shows the fire.
    {"stage_1_shut_fire_lock_in", CAFKID + STAGE_HEAP + LOCK_IN, "", Furnace::HOT, false, false},
    {"stage_1_open_fire_lock_in", CAFKID + STAGE_HEAP + LOCK_IN + DOOR_LEFT_OPEN, "", Furnace::BURNING, false, false},
    {"stage_1_shut_heap_in", CAFKID + STAGE_HEAP + HEAP_IN, "", Furnace::SHUT, false, false},
    {"stage_1_shut_nothing_in", CAFKID + STAGE_HEAP + NOTHING_IN, "", Furnace::SHUT, false, false},
    {"stage_1_open_heap_in", CAFKID + STAGE_HEAP + HEAP_IN + DOOR_LEFT_OPEN, "", Furnace::HEAP_INSIDE, false, false},
    {"stage_1_open_nothing_in", CAFKID + STAGE_HEAP + NOTHING_IN + DOOR_LEFT_OPEN, "", Furnace::OPEN, false, false},
    {"stage_2_shut", CAFKID + poke(STAGE, 2) + poke(CAF_DONE, 1, "u8") + poke_slots(SPENT, SPENT), "", Furnace::HOT,
     false, true},
    // The door open as the fire starts, before its news has gone.
    {"stage_2_open", CAFKID + STAGE_HEAP + HEAP_IN + DOOR_LEFT_OPEN, click(FIRELOCK) + click(DOOR), Furnace::BURNING,
     false, true},
    // The other visits show the fire burning behind the shut door, whatever
    // the record says of the task.
    {"imp_visit", PRELUDE, "", Furnace::HOT, false, true},
    {"imp_visit_after_a_saved_task", PRELUDE + STAGE_HEAP + HEAP_IN + DOOR_LEFT_OPEN, "", Furnace::HOT, false, true},
    {"far_visit", PRELUDE + poke(PROGRESS, 2) + poke(HIDDEN_ITEMS_CHOSEN, 4, "u8"), "", Furnace::HOT, false, true},
};

INSTANTIATE_TEST_SUITE_P(ValloiserBrothers, ValloiserDoors, ::testing::ValuesIn(DOOR_CASES),
                         [](const ::testing::TestParamInfo<DoorCase>& info) { return info.param.name; });

// The fire fades in over a second: faint at first, and only at full
// strength does it fill the balloon's mouth with yellow.
TEST(ValloiserBrothers, TheFireFadesIn)
{
    const Probe full_fire{"the full fire in the balloon's mouth", 400, 310, 0xFFFF3E};
    const std::string light = CAFKID + STAGE_HEAP + HEAP_IN + DOOR_LEFT_OPEN + OPEN + click(FIRELOCK) +
                              "move 790 590\nclick " + DOOR + "\n";
    expect_probes("just lit", light + "wait 100\n", {}, {full_fire, HILL_UNDER_FIRE});
    expect_probes("a second later", light + "wait 1100\n", {full_fire}, {HILL_UNDER_FIRE});
}

// --- The hint ---

// The logs' slot points at the next log, the lost fire lock at itself; both
// are paid for.
TEST(ValloiserBrothers, TheHintPointsAtTheNextLogOrTheFireLock)
{
    struct Case {
        const char* name;
        std::string play;
    };
    const Case cases[] = {
        {"the logs' slot chosen", click(SLOT[1])},
        {"the first lost slot: the fire lock", ""},
        {"the fire lock found: the logs", click(FIRELOCK)},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + "units 100\n" + OPEN + c.play + click(BIG_CIRCLE_BUTTON, 30) + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(1u, run.count("sound common big_circle_used")) << c.name;
    }
}

// --- A damaged description or record ---

class ValloiserBrothersInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(ValloiserBrothersInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenValloiserBrohers", "assets/valloiser_brothers/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_count_text", "d.clean_and_fix.log_count_description = nil",
     "Required string 'log_count_description' is empty or was not specified"},
    {"no_fire_lock_text", "d.clean_and_fix.firelock_description = ''",
     "Required string 'firelock_description' is empty or was not specified"},
    {"an_unknown_fire_sound", "d.clean_and_fix.fire_sound = 'bonfire'",
     "Ambient sound of fire named 'bonfire' not found"},
    {"fire_particles_that_are_no_set", "d.clean_and_fix.fire_particles = 'smoke'",
     "Unable to retrieve item set 'smoke' used by 'fire_particles'"},
    // The fire would restart an animation the balloon does not have.
    {"a_balloon_that_does_not_move", "d.scene_items_animations = {}",
     "The balloon 'balloon' needs a position animation to start with the fire"},
    {"no_fire_lock", "d.clean_and_fix.firelock_scene = nil", "Name of input set 'firelock_scene' can not be retrieved"},
    {"a_fire_lock_without_a_silhouette", "drop(d.hud_items, 'firelock_silhouette')",
     "Unable to retrieve item set 'firelock_silhouette' used by 'firelock_scene'"},
    {"no_log_heap_at_the_cursor", "drop(d.hud_items, 'log_heap_hud')",
     "Unable to retrieve item set 'log_heap_hud' used by 'log_heap_hud'"},
    // Without logs the heap could never be made; past 32 the record would
    // lose the later ones.
    {"no_logs", "d.clean_and_fix.logs = {}", "The list 'logs' names no item sets"},
    {"logs_missing", "d.clean_and_fix.logs = nil", "The list 'logs' names no item sets"},
    {"more_logs_than_the_mask_has_bits", "for i = 6, 33 do d.clean_and_fix.logs[i] = 'log_1' end",
     "The list 'logs' names 33 item sets; the record keeps at most 32"},
    {"a_log_without_a_silhouette", "drop(d.hud_items, 'log_3_silhouette')",
     "Nonexstent item set name 'log_3_silhouette' specified within table 'logs'"},
    {"no_door_rectangle", "d.clean_and_fix.door_rectangle = nil",
     "door_rectangle used to detect area of the doors was not specified"},
    {"a_door_rectangle_that_is_no_rectangle", "d.clean_and_fix.door_rectangle = 5",
     "door_rectangle used to detect area of the doors was not specified"},
    {"four_door_sets", "table.remove(d.clean_and_fix.doors)",
     "There must be exactly 5 door sets within the 'doors' entry."},
    {"six_door_sets", "table.insert(d.clean_and_fix.doors, 'balloon')",
     "There must be exactly 5 door sets within the 'doors' entry."},
    {"no_door_sets", "d.clean_and_fix.doors = nil", "There must be exactly 5 door sets within the 'doors' entry."},
    {"a_door_set_that_is_no_set", "d.clean_and_fix.doors[3] = 'oven'",
     "Nonexstent item set name 'oven' specified within table 'doors'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, ValloiserBrothersInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

// A record of a stage the task does not have stops the game with the
// stage's number.
TEST(ValloiserBrothers, AnUnknownStagePanics)
{
    Played run = play(CAFKID + poke(STAGE, 7) + "open valloiser_brothers\n");
    EXPECT_EQ(3, run.status) << run.text();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("panic Unsupported state '7'", run.lines.back());
}

} // namespace
