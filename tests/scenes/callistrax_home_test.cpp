// The CallistraxHome scene through the driver: the ink, parchments and
// paintings task click by click with its requesters and record, what each
// visit shows, the plug that frees the child, the hints, and the panics of a
// damaged description. Its three visits to the end are
// tests/scenes/playthroughs/callistrax_home.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t PAINTINGS_TAKEN = 696;

// The slots, and their states in the record.
enum Slot { INK_SLOT, PARCHMENTS_SLOT, PAINTINGS_SLOT };
constexpr unsigned LOST = 1, FOUND = 2, SPENT = 3;
constexpr unsigned ALL_PAINTINGS = 0xf;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open callistrax_home\nwait 600\n";
const std::string RECORD = "record callistrax_home\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const INK = "154 511";
const char* const PARCHMENTS = "183 580";
const char* const DESK = "410 460";
const char* const PAINTINGS[] = {"73 157", "183 167", "473 177", "578 163"};
const char* const PLUG = "745 473";
const char* const INK_ON_THE_DESK = "345 365";
// The wall: no set.
const char* const AWAY = "400 300";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const SLOTS[] = {"145 34", "205 34", "265 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";
const char* const HEAT_SENSOR_BUTTON = "56 109";
// The child in the bath, where the heat sensor sees it.
const char* const CHILD = "670 440";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke callistrax_home " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(unsigned ink, unsigned parchments, unsigned paintings)
{
    return poke(CAF_SLOTS, ink) + poke(CAF_SLOTS + 4, parchments) + poke(CAF_SLOTS + 8, paintings);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// A cafkid visit saved under way (the counters start from the record's).
const std::string SAVED_TASK = PRELUDE + poke(PROGRESS, 5);

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string take_paintings(std::initializer_list<int> which)
{
    std::string script;
    for (int i : which)
        script += click(PAINTINGS[i]);
    return script;
}

// A requester's balloon, waited for: balloons come one after the other,
// each shown for six seconds.
std::string balloon(unsigned info, unsigned ms = 8000)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " " + std::to_string(ms) + "\n";
}

const std::string COMPLETED = "balloon clean_and_fix_completed";
const std::string UNTIL_COMPLETED = "until " + COMPLETED + " 20000\n";

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned slots[3];  // ink, parchments, paintings
    unsigned taken;     // the paintings mask
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class CallistraxTask : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on the last save of the task: clicks that change nothing
// of it leave the record as it was.
TEST_P(CallistraxTask, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    for (unsigned slot = 0; slot < 3; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.taken, u32(record, PAINTINGS_TAKEN));
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string INK_ON_DESK = click(INK) + click(DESK);
const std::string PARCHMENTS_ON_DESK = click(PARCHMENTS) + click(DESK);

const TaskCase TASK_CASES[] = {
    {"the_ink_goes_onto_the_cursor_and_onto_the_desk", CAFKID, click(INK) + balloon(1) + click(DESK),
     {SPENT, LOST, LOST}, 0, false, 2, 2, {sound("inkwell_take"), info_balloon(1), sound("inkwell_apply")}, {}},
    {"the_parchments_likewise", CAFKID, click(PARCHMENTS) + balloon(2) + click(DESK), {LOST, SPENT, LOST}, 0, false,
     2, 2, {sound("parchment_take"), info_balloon(2), sound("parchment_apply")}, {}},
    // Both on the desk before the last painting: their requester, not the
    // task's end.
    {"ink_and_parchments_on_the_desk_with_a_painting_left", CAFKID,
     take_paintings({2}) + PARCHMENTS_ON_DESK + take_paintings({0}) + INK_ON_DESK + take_paintings({1}) +
         balloon(8, 20000),
     {SPENT, SPENT, LOST}, 0x7, false, 7, 7,
     {sound("painting_take"), sound("parchment_take"), sound("parchment_apply"), sound("painting_take"),
      sound("inkwell_take"), sound("inkwell_apply"), sound("painting_take"), info_balloon(8)},
     {info_balloon(7), COMPLETED}},
    // ... and the last painting then ends it.
    {"the_last_painting_ends_the_task", CAFKID,
     take_paintings({2}) + PARCHMENTS_ON_DESK + take_paintings({0}) + INK_ON_DESK + take_paintings({1}) +
         balloon(8, 20000) + take_paintings({3}) + UNTIL_COMPLETED,
     {SPENT, SPENT, SPENT}, ALL_PAINTINGS, true, 8, 8,
     {info_balloon(8), sound("painting_take"), info_balloon(7), COMPLETED}, {}},
    // The paintings first: the last one spends their slot, and the desk's
    // second item ends the task.
    {"paintings_first_then_the_desk", CAFKID,
     take_paintings({3, 1, 0, 2}) + balloon(7) + INK_ON_DESK + PARCHMENTS_ON_DESK + UNTIL_COMPLETED,
     {SPENT, SPENT, SPENT}, ALL_PAINTINGS, true, 8, 8,
     {sound("painting_take"), info_balloon(7), sound("inkwell_apply"), sound("parchment_apply"), info_balloon(8),
      COMPLETED},
     {}},
    {"the_last_painting_alone_does_not_end_the_task", CAFKID, take_paintings({0, 1, 2, 3}) + balloon(7),
     {LOST, LOST, SPENT}, ALL_PAINTINGS, false, 4, 4, {info_balloon(7)}, {info_balloon(8), COMPLETED}},
    // Carried, the ink misses anything but the desk: a painting under it is
    // not taken, and it stays at the cursor.
    {"a_miss_keeps_the_ink_at_the_cursor", CAFKID, click(INK) + click(AWAY) + click(PAINTINGS[0]) + click(DESK),
     {SPENT, LOST, LOST}, 0, false, 2, 4, {sound("inkwell_take"), sound("inkwell_apply")}, {sound("painting_take")}},
    // Dropped, the ink is no longer at the cursor: the desk is then a set of
    // no task, counted once. Its slot carries it again.
    {"escape_drops_the_ink_and_its_slot_carries_it_again", CAFKID,
     click(INK) + ESCAPE + click(DESK) + click(SLOTS[INK_SLOT]) + click(DESK), {SPENT, LOST, LOST}, 0, false, 2, 3,
     {sound("inkwell_take"), "sound common item_click", sound("inkwell_apply")}, {}},
    // The HUD drops it too; found but not carried, it waits in its slot.
    {"the_hud_drops_the_ink", CAFKID, click(INK) + click(HUD_BAND) + click(DESK) + click(PARCHMENTS),
     {FOUND, FOUND, LOST}, 0, false, 2, 3, {sound("inkwell_take"), sound("parchment_take")},
     {sound("inkwell_apply")}},
    {"sets_of_no_task_are_counted_once_and_bare_wall_not_at_all", CAFKID,
     click(DESK) + click(PLUG) + click(AWAY) + click(PAINTINGS[1]), {LOST, LOST, LOST}, 0x2, false, 1, 3,
     {sound("painting_take")}, {}},
    // Saved with the ink on the desk, the parchments found and paintings 1
    // and 3 off the walls: where painting 1 hung is bare wall now. The last
    // two steps come at once: the balloons follow their numbers.
    {"a_saved_task_goes_on", SAVED_TASK + poke_slots(SPENT, FOUND, LOST) + poke(PAINTINGS_TAKEN, 0x5),
     click(PAINTINGS[0]) + click(SLOTS[PARCHMENTS_SLOT]) + click(DESK) + take_paintings({1, 3}) + UNTIL_COMPLETED,
     {SPENT, SPENT, SPENT}, ALL_PAINTINGS, true, 3, 3,
     {"sound common item_click", sound("parchment_apply"), sound("painting_take"), sound("painting_take"),
      info_balloon(7), info_balloon(8), COMPLETED},
     {}},
    // Saved with every painting taken: the count slot is spent from the
    // start, whatever state the record gave it ...
    {"every_painting_taken_before_spends_the_count_slot",
     SAVED_TASK + poke_slots(LOST, LOST, LOST) + poke(PAINTINGS_TAKEN, ALL_PAINTINGS), click(INK),
     {FOUND, LOST, SPENT}, ALL_PAINTINGS, false, 1, 1, {sound("inkwell_take")}, {}},
    // ... and ink and parchments then end the task.
    {"every_painting_taken_before_then_the_desk_ends_the_task",
     SAVED_TASK + poke_slots(LOST, LOST, LOST) + poke(PAINTINGS_TAKEN, ALL_PAINTINGS),
     INK_ON_DESK + PARCHMENTS_ON_DESK + UNTIL_COMPLETED, {SPENT, SPENT, SPENT}, ALL_PAINTINGS, true, 4, 4,
     {sound("inkwell_apply"), sound("parchment_apply"), info_balloon(8), COMPLETED}, {info_balloon(7)}},
    // A damaged mask: its bits past the four paintings are dropped, so the
    // two paintings left still end their slot.
    {"a_mask_with_bits_past_the_paintings", SAVED_TASK + poke(PAINTINGS_TAKEN, 0xfffffff3u),
     take_paintings({2, 3}) + balloon(7), {LOST, LOST, SPENT}, ALL_PAINTINGS, false, 2, 2,
     {sound("painting_take"), sound("painting_take"), info_balloon(7)}, {}},
};

INSTANTIATE_TEST_SUITE_P(CallistraxHome, CallistraxTask, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// A description without paintings is no fault: the count slot starts spent,
// and ink and parchments alone end the task.
TEST(CallistraxHome, NoPaintingsLeavesInkAndParchments)
{
    DataCopy data;
    data.add_scene("callistrax_home", "d.clean_and_fix.paintings = {}", "ScreenCallistraxHome",
                   "assets/callistrax_home/description.lua");
    Played run = play(CAFKID + OPEN + INK_ON_DESK + PARCHMENTS_ON_DESK + UNTIL_COMPLETED + RECORD, data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    for (unsigned slot = 0; slot < 3; ++slot)
        EXPECT_EQ(SPENT, u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(1u, record[CAF_DONE]);
    EXPECT_EQ(0u, u32(record, PAINTINGS_TAKEN));
    EXPECT_EQ(0u, run.count(info_balloon(7))) << run.text();
}

// --- What each visit shows ---

// A pixel of each of the sets, in a colour only it has there.
const Probe PAINTING_1{"painting 1", 43, 103, 0xD6AC3C};
const Probe PAINTING_2{"painting 2", 166, 129, 0xAA6E8C};
const Probe INK_LOST{"ink lying", 155, 497, 0x1E2878};
const Probe INK_PLACED{"ink on the desk", 345, 365, 0x1E2878};
const Probe PARCHMENTS_LOST{"parchments lying", 198, 565, 0xBE1E1E};
const Probe PARCHMENTS_PLACED{"parchments on the desk", 468, 364, 0xBE1E1E};
const Probe PLUG_IN{"plug in", 737, 461, 0x28282E};
const Probe BATH_DRAINED{"bath drained", 700, 452, 0x824624};

TEST(CallistraxHome, EachVisitShowsTheStudyAsTheTaskLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const std::vector<Probe> TASK_ITEMS{PAINTING_1, PAINTING_2, INK_LOST, PARCHMENTS_LOST};
    const std::vector<Probe> ON_THE_DESK{INK_PLACED, PARCHMENTS_PLACED};
    const Case cases[] = {
        // Outside the task the walls are bare and nothing lies about; the
        // desk shows only what a slot spent has put there.
        {"imp visit", PRELUDE + poke(PROGRESS, 0), {PLUG_IN}, {PAINTING_1, PAINTING_2, INK_LOST, PARCHMENTS_LOST,
                                                              INK_PLACED, PARCHMENTS_PLACED, BATH_DRAINED}},
        {"far visit", PRELUDE + poke(PROGRESS, 2), {PLUG_IN}, {PAINTING_1, PAINTING_2, INK_LOST, PARCHMENTS_LOST,
                                                              INK_PLACED, PARCHMENTS_PLACED}},
        // The mask is kept in every visit, yet outside the task no painting
        // shows.
        {"far visit with a mask", PRELUDE + poke(PROGRESS, 2) + poke(PAINTINGS_TAKEN, 0x1), {}, {PAINTING_2}},
        {"cafkid visit", CAFKID, {PAINTING_1, PAINTING_2, INK_LOST, PARCHMENTS_LOST, PLUG_IN}, ON_THE_DESK},
        {"ink on the desk, painting 1 taken",
         SAVED_TASK + poke_slots(SPENT, LOST, LOST) + poke(PAINTINGS_TAKEN, 0x1),
         {PAINTING_2, INK_PLACED, PARCHMENTS_LOST}, {PAINTING_1, INK_LOST, PARCHMENTS_PLACED}},
        {"task done, child found",
         SAVED_TASK + poke_slots(SPENT, SPENT, SPENT) + poke(PAINTINGS_TAKEN, ALL_PAINTINGS) +
             poke(CAF_DONE, 1, "u8") + poke(CHILD_STATE, 2),
         {INK_PLACED, PARCHMENTS_PLACED, PLUG_IN}, {PAINTING_1, PAINTING_2, BATH_DRAINED}},
        // A rescue saved with the child freed shows the plug pulled; one
        // saved under way puts it back.
        {"child rescued",
         SAVED_TASK + poke_slots(SPENT, SPENT, SPENT) + poke(PAINTINGS_TAKEN, ALL_PAINTINGS) +
             poke(CAF_DONE, 1, "u8") + poke(CHILD_STATE, 15),
         {BATH_DRAINED}, {PLUG_IN}},
        {"rescue saved in state 14",
         SAVED_TASK + poke_slots(SPENT, SPENT, SPENT) + poke(PAINTINGS_TAKEN, ALL_PAINTINGS) +
             poke(CAF_DONE, 1, "u8") + poke(CHILD_STATE, 14),
         {PLUG_IN}, {BATH_DRAINED}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, c.set_up + OPEN, c.shown, c.hidden);
}

// --- The child rescue ---

// The task done, and every gadget complete with its parts: this scene's
// heart-beat part was found in its imp visit.
const std::string TASK_DONE = "seed 7\ntutorials off\ngadget all\n" + poke(PROGRESS, 5) +
                              poke_slots(SPENT, SPENT, SPENT) + poke(PAINTINGS_TAKEN, ALL_PAINTINGS) +
                              poke(CAF_DONE, 1, "u8");

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class CallistraxRescue : public ::testing::TestWithParam<RescueCase> {};

TEST_P(CallistraxRescue, ThePlugFreesTheChild)
{
    const RescueCase& c = GetParam();
    Played run = play(c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
}

const std::string FIND_WITH_HEAT_SENSOR = click(HEAT_SENSOR_BUTTON) + click(CHILD, 700);
const std::string FREED = "sound kid_sounds plug_pulled";

const RescueCase RESCUE_CASES[] = {
    {"the_plug_frees_the_found_child", TASK_DONE + poke(CHILD_STATE, 2), click(PLUG, 1000), 15, 1, 1,
     {FREED, "sound common kid_completed"}},
    // Once the child is found any other click, on a set or on bare wall,
    // does nothing: only the plug counts as valid. A second apart: three
    // quick clicks near each other would block the clicks.
    {"other_clicks_do_nothing", TASK_DONE + poke(CHILD_STATE, 2),
     click(DESK, 1010) + click(INK_ON_THE_DESK, 1010) + click(AWAY, 1010) + click(PLUG), 15, 1, 4, {FREED}},
    // A rescue saved taken further starts again with the child found, the
    // plug back in.
    {"a_rescue_saved_in_state_14_starts_with_the_child_found", TASK_DONE + poke(CHILD_STATE, 14), click(PLUG), 15,
     1, 1, {FREED}},
    // Before the child is found the plug is a set like any other.
    {"the_plug_before_the_child_is_found", TASK_DONE + poke(CHILD_STATE, 0),
     click(PLUG) + FIND_WITH_HEAT_SENSOR + click(PLUG), 15, 2, 3,
     {"sound common kid_found_thermal", "balloon child_rescue_tasks", FREED}},
    // A state no rescue reaches is a damaged record: the search starts
    // again, and with it the plug is back in.
    {"a_damaged_child_state_starts_the_search_again", TASK_DONE + poke(CHILD_STATE, 16),
     FIND_WITH_HEAT_SENSOR + click(PLUG), 15, 2, 2, {"sound common kid_found_thermal", FREED}},
};

INSTANTIATE_TEST_SUITE_P(CallistraxHome, CallistraxRescue, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// --- The hints ---

// The hint points at the chosen slot's item when it is lost, else at the
// first lost one: for the paintings' slot the first painting left, and once
// the child is found the plug; each is paid for.
TEST(CallistraxHome, TheHintPointsAtWhatIsLeft)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        Probe ring;  // a point of the big circle around the hinted object
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the first lost slot's item", CAFKID, "", {"ring round the ink", 97, 498, HINT_YELLOW}},
        {"the first painting left", SAVED_TASK + poke(PAINTINGS_TAKEN, 0x1), click(SLOTS[PAINTINGS_SLOT]),
         {"ring round painting 2", 126, 134, HINT_YELLOW}},
        {"the plug", TASK_DONE + poke(CHILD_STATE, 2), "", {"ring round the plug", 688, 465, HINT_YELLOW}},
    };
    KxTempFolder folder("kx-callistrax-hint");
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

class CallistraxInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(CallistraxInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenCallistraxHome", "assets/callistrax_home/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_ink_text", "d.clean_and_fix.ink_description = nil",
     "Required string 'ink_description' is empty or was not specified"},
    {"no_paintings_text", "d.clean_and_fix.paintings_description = nil",
     "Required string 'paintings_description' is empty or was not specified"},
    {"no_writing_desk", "d.clean_and_fix.write_desk = nil", "Name of input set 'write_desk' can not be retrieved"},
    {"lost_parchments_that_are_no_set", "d.clean_and_fix.incorrect_parchments = 'quill'",
     "Unable to retrieve item set 'quill' used by 'incorrect_parchments'"},
    {"lost_ink_without_a_silhouette", "drop(d.hud_items, 'ink_silhouette')",
     "Unable to retrieve item set 'ink_silhouette' used by 'incorrect_ink'"},
    {"no_placed_parchments", "d.clean_and_fix.placed_parchments = nil",
     "Name of input set 'placed_parchments' can not be retrieved"},
    {"no_ink_at_the_cursor", "drop(d.hud_items, 'ink_hud')", "Unable to retrieve item set 'ink_hud' used by 'hud_ink'"},
    {"no_paintings_list", "d.clean_and_fix.paintings = nil", "Table 'paintings' was not found"},
    {"a_painting_that_is_no_set", "d.clean_and_fix.paintings[2] = 'mirror'",
     "Nonexstent item set name 'mirror' specified within table 'paintings'"},
    {"a_painting_without_a_silhouette", "drop(d.hud_items, 'painting_3_silhouette')",
     "Nonexstent item set name 'painting_3_silhouette' specified within table 'paintings'"},
    // The completion test builds 2^n - 1 in 32 bits.
    {"more_paintings_than_the_mask_takes", "for i = 5, 32 do d.clean_and_fix.paintings[i] = 'painting_1' end",
     "The list 'paintings' names 32 item sets; the record keeps at most 31"},
    {"no_closed_plug", "d.child_rescue.screen_specific.plug_closed = nil",
     "Name of input set 'plug_closed' can not be retrieved"},
    {"an_opened_plug_that_is_no_set", "d.child_rescue.screen_specific.plug_opened = 'drain'",
     "Unable to retrieve item set 'drain' used by 'plug_opened'"},
    {"no_screen_specific_table", "d.child_rescue.screen_specific = nil",
     "Screen specific configuration of child rescue was not found."},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, CallistraxInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

// Thirty-one paintings are as many as the mask takes: the scene opens.
TEST(CallistraxHome, ThirtyOnePaintingsAreAccepted)
{
    Played run = play_variant("seed 7\nopen variant\nwait 100\n",
                              "for i = 5, 31 do d.clean_and_fix.paintings[i] = 'painting_1' end",
                              "ScreenCallistraxHome", "assets/callistrax_home/description.lua");
    EXPECT_EQ(0, run.status) << run.errors << run.text();
}

} // namespace
