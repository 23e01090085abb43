// The Titanic scene through the driver: the binoculars' task click by click
// with its requesters and record, what the mount shows in each visit, the
// task's hint, and the panics of a damaged description. Its three visits to
// the end are tests/scenes/playthroughs/titanic.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;

// The slots, and their states in the record.
enum Slot { SCREWDRIVER_SLOT, LEFT_SLOT, RIGHT_SLOT };
constexpr unsigned LOST = 1, FOUND = 2, SPENT = 3;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open titanic\nwait 600\n";
const std::string RECORD = "record titanic\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const LEFT = "74 555";
const char* const RIGHT = "517 435";
const char* const SCREWDRIVER = "225 566";
// The middle of the target rectangle, (550, 255) to (690, 340).
const char* const MOUNT = "620 297";
// The wall: no set.
const char* const AWAY = "400 300";
// The logbook on the bridge shelf: a set of no task.
const char* const SHELVED_LOGBOOK = "66 341";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const SLOTS[] = {"145 34", "205 34", "265 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke titanic " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(unsigned screwdriver, unsigned left, unsigned right)
{
    return poke(CAF_SLOTS, screwdriver) + poke(CAF_SLOTS + 4, left) + poke(CAF_SLOTS + 8, right);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);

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

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned slots[3];  // screwdriver, left, right
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class Bridge : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on the last save of the task: clicks that change nothing
// of it leave the record as it was.
TEST_P(Bridge, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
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

const std::string BOTH_PLACED = click(RIGHT) + click(MOUNT) + click(LEFT) + click(MOUNT);

const TaskCase TASK_CASES[] = {
    {"a_binocular_goes_onto_the_cursor_and_onto_the_mount", "",
     click(LEFT) + balloon(1) + click(MOUNT) + balloon(2), {LOST, SPENT, LOST}, false, 2, 2,
     {sound("binocular_take"), info_balloon(1), sound("binocular_apply"), info_balloon(2)}, {}},
    // Either order; then the screwdriver is carried as soon as it is taken,
    // and it is the last thing to find.
    {"both_binoculars_then_the_screwdriver", "",
     BOTH_PLACED + balloon(4, 20000) + click(SCREWDRIVER) + balloon(5) + balloon(6) + click(MOUNT) +
         "until balloon clean_and_fix_completed 8000\n",
     {SPENT, SPENT, SPENT}, true, 6, 6,
     {sound("binocular_take"), sound("binocular_apply"), sound("binocular_take"), sound("binocular_apply"),
      info_balloon(1), info_balloon(2), info_balloon(4), sound("screwdriver_take"), info_balloon(5),
      info_balloon(6), sound("screwdriver_apply"), "balloon clean_and_fix_completed"},
     {info_balloon(3)}},
    // Found first, it waits in its slot: the next click takes a binocular.
    // The second binocular on the mount brings it onto the cursor.
    {"a_screwdriver_found_before_comes_with_the_second_binocular", "",
     click(SCREWDRIVER) + click(LEFT) + click(MOUNT) + click(RIGHT) + click(MOUNT) + click(MOUNT),
     {SPENT, SPENT, SPENT}, true, 6, 6,
     {sound("screwdriver_take"), sound("binocular_take"), sound("binocular_apply"), sound("binocular_take"),
      sound("binocular_apply"), sound("screwdriver_apply")},
     {info_balloon(5)}},
    // Nothing to fasten: a requester, and the record keeps the take alone.
    {"the_screwdriver_too_early_saves_nothing", "",
     click(SCREWDRIVER) + click(SLOTS[SCREWDRIVER_SLOT]) + click(MOUNT) + balloon(3), {FOUND, LOST, LOST}, false, 1,
     1, {sound("screwdriver_take"), "sound common item_click", info_balloon(3)}, {sound("screwdriver_apply")}},
    // Still at the cursor, it misses the binocular; dropped, the binocular
    // is taken.
    {"the_screwdriver_too_early_stays_at_the_cursor", "",
     click(SCREWDRIVER) + click(SLOTS[SCREWDRIVER_SLOT]) + click(MOUNT) + click(LEFT) + ESCAPE + click(LEFT),
     {FOUND, FOUND, LOST}, false, 2, 4, {sound("screwdriver_take"), sound("binocular_take")},
     {sound("screwdriver_apply")}},
    // Just outside each edge of the mount, then its first pixel. A second
    // apart: three quick misses near each other would block the clicks.
    {"a_miss_keeps_the_binocular_at_the_cursor", "",
     click(LEFT) + click("690 297", 1010) + click("620 340", 1010) + click("549 297", 1010) +
         click("620 254", 1010) + click(AWAY, 1010) + click("550 255"),
     {LOST, SPENT, LOST}, false, 2, 7, {sound("binocular_take"), sound("binocular_apply")}, {}},
    {"the_mount_reaches_to_its_last_pixel", "", click(RIGHT) + click("689 339"), {LOST, LOST, SPENT}, false, 2, 2,
     {sound("binocular_apply")}, {}},
    // Dropped, the binocular is no longer at the cursor: the mount is then
    // bare wall. Its slot carries it again.
    {"escape_drops_the_binocular_and_its_slot_carries_it_again", "",
     click(LEFT) + ESCAPE + click(MOUNT) + click(SLOTS[LEFT_SLOT]) + click(MOUNT), {LOST, SPENT, LOST}, false, 2, 2,
     {sound("binocular_take"), "sound common item_click", sound("binocular_apply")}, {}},
    {"the_hud_drops_the_binocular", "", click(LEFT) + click(HUD_BAND) + click(MOUNT) + click(RIGHT),
     {LOST, FOUND, FOUND}, false, 2, 2, {sound("binocular_take"), sound("binocular_take")},
     {sound("binocular_apply")}},
    {"a_set_of_no_task_is_counted_once_and_bare_wall_not_at_all", "",
     click(SHELVED_LOGBOOK) + click(AWAY) + click(LEFT), {LOST, FOUND, LOST}, false, 1, 2, {}, {}},
    // Saved with the left binocular on the mount and the screwdriver found:
    // the left binocular lies about no more, and the right one on the mount
    // brings the screwdriver.
    {"a_saved_task_goes_on", poke_slots(FOUND, SPENT, LOST),
     click(LEFT) + click(RIGHT) + click(MOUNT) + click(MOUNT), {SPENT, SPENT, SPENT}, true, 3, 3,
     {sound("binocular_take"), sound("binocular_apply"), sound("screwdriver_apply")}, {}},
};

INSTANTIATE_TEST_SUITE_P(Titanic, Bridge, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- What the bridge shows ---

// A pixel of each of the task's sets, in a colour only it has there.
const Probe LEFT_MOUNTED{"left binocular on the mount", 590, 285, 0x962828};
const Probe RIGHT_MOUNTED{"right binocular on the mount", 650, 285, 0x286E46};
const Probe SCREWS{"screws", 563, 318, 0x969BAA};
const Probe LEFT_LYING{"left binocular lying", 74, 535, 0x962828};
const Probe RIGHT_LYING{"right binocular lying", 517, 415, 0x286E46};
const Probe SCREWDRIVER_LYING{"screwdriver lying", 205, 553, 0xDC3C28};

TEST(Titanic, EachVisitShowsTheMountAsTheTaskLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const std::vector<Probe> MENDED{LEFT_MOUNTED, RIGHT_MOUNTED, SCREWS};
    const std::vector<Probe> LYING{LEFT_LYING, RIGHT_LYING, SCREWDRIVER_LYING};
    const Case cases[] = {
        {"imp visit", poke(PROGRESS, 0), MENDED, LYING},
        {"far visit", poke(PROGRESS, 2), MENDED, LYING},
        // A record saved in a cafkid visit that did not end: the later
        // visits show the bridge mended all the same.
        {"far visit after a saved task", poke(PROGRESS, 2) + poke_slots(FOUND, SPENT, LOST), MENDED, LYING},
        {"cafkid visit", poke(PROGRESS, 4), {LEFT_LYING, RIGHT_LYING, SCREWDRIVER_LYING}, MENDED},
        {"one binocular on the mount", poke(PROGRESS, 4) + poke_slots(FOUND, SPENT, LOST),
         {LEFT_MOUNTED, RIGHT_LYING}, {RIGHT_MOUNTED, SCREWS, LEFT_LYING, SCREWDRIVER_LYING}},
        {"task done", poke(PROGRESS, 4) + poke(CAF_DONE, 1, "u8") + poke_slots(SPENT, SPENT, SPENT), MENDED, LYING},
    };
    KxTempFolder folder("kx-titanic-shots");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/shot.png";
        Played run = play(PRELUDE + c.set_up + OPEN + "screenshot " + shot + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        Screenshot picture = read_screenshot(shot);
        ASSERT_EQ(800u, picture.width) << c.name;
        for (const Probe& probe : c.shown)
            EXPECT_TRUE(close_to(probe.colour, picture.at(probe.x, probe.y)))
                << c.name << ": " << probe.what << " not shown: 0x" << std::hex << picture.at(probe.x, probe.y);
        for (const Probe& probe : c.hidden)
            EXPECT_FALSE(close_to(probe.colour, picture.at(probe.x, probe.y)))
                << c.name << ": " << probe.what << " shown";
    }
}

// --- The hint ---

// The hint points at the chosen slot's object when it is lost, else at the
// first lost one, and is paid for; with the binocular carried, the hint
// button drops it and points at the first lost object.
TEST(Titanic, TheHintPointsAtALostObject)
{
    struct Case {
        const char* name;
        std::string play;
        Probe ring;  // a point of the big circle around the hinted object
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the first lost object", "", {"ring round the screwdriver", 169, 559, HINT_YELLOW}},
        {"the chosen slot's", click(SLOTS[RIGHT_SLOT]), {"ring round the right binocular", 461, 421, HINT_YELLOW}},
    };
    KxTempFolder folder("kx-titanic-hint");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/hint.png";
        Played run = play(CAFKID + "units 100\n" + OPEN + c.play + click(BIG_CIRCLE_BUTTON, 30) + "screenshot " +
                          shot + "\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(1u, run.count("sound common big_circle_used")) << c.name;
        Screenshot picture = read_screenshot(shot);
        EXPECT_TRUE(close_to(c.ring.colour, picture.at(c.ring.x, c.ring.y)))
            << c.name << ": 0x" << std::hex << picture.at(c.ring.x, c.ring.y);
    }
}

// --- A damaged description ---

class TitanicInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(TitanicInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenTitanic", "assets/titanic/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_target_rectangle", "d.clean_and_fix.target_rectangle = nil",
     "target_rectangle used to detect area of of the binocular was not specified"},
    {"a_target_rectangle_that_is_no_table", "d.clean_and_fix.target_rectangle = 5",
     "target_rectangle used to detect area of of the binocular was not specified"},
    {"no_slot_text", "d.clean_and_fix.binocular_right_description = nil",
     "Required string 'binocular_right_description' is empty or was not specified"},
    {"no_screwdriver_in_the_scene", "d.clean_and_fix.screwdriver_scene = nil",
     "Name of input set 'screwdriver_scene' can not be retrieved"},
    {"a_binocular_that_is_no_set", "d.clean_and_fix.binocular_left_scene = 'lifeboat'",
     "Unable to retrieve item set 'lifeboat' used by 'binocular_left_scene'"},
    {"a_binocular_without_a_silhouette", "drop(d.hud_items, 'binocular_right_silhouette')",
     "Unable to retrieve item set 'binocular_right_silhouette' used by 'binocular_right_scene'"},
    {"no_mounted_binocular", "d.clean_and_fix.binocular_left_correct = nil",
     "Name of input set 'binocular_left_correct' can not be retrieved"},
    {"no_screws", "d.clean_and_fix.screws = nil", "Name of input set 'screws' can not be retrieved"},
    {"no_screwdriver_at_the_cursor", "drop(d.hud_items, 'screwdriver_hud')",
     "Unable to retrieve item set 'screwdriver_hud' used by 'screwdriver_hud'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, TitanicInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
