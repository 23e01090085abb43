// Stellick's Observatory through the driver: the telescope's weight, tube
// and wheel found and mounted in turn, with the record and the requesters of
// each step; what shows of the telescope in each visit; and the panics of a
// damaged description. Its three visits to the end are
// tests/scenes/playthroughs/stellicks_observatory.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t FIRST_SLOT_STATE = 572;
constexpr size_t STAGE = 648;

// Slot states.
constexpr unsigned NO_SLOT = 0, LOST = 1, FOUND = 2;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open stellicks_observatory\nwait 600\n";
const std::string RECORD = "record stellicks_observatory\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Each part where it lies (its middle), and the middle of its mounted
// picture at the telescope.
const char* const WEIGHT = "62 485";
const char* const WEIGHT_PLACE = "559 398";
const char* const TUBE = "220 559";
const char* const TUBE_PLACE = "546 315";
const char* const WHEEL = "726 387";
const char* const WHEEL_PLACE = "472 457";
const char* const FIRST_SLOT = "145 34";
// The bare wall: no set lies there.
const char* const AWAY = "300 420";
// The tube's faint shape on the mount, outside the weight's place.
const char* const TUBE_SHAPE = "450 370";
// Within the box of the mounted tube's picture but on none of its pixels,
// and on no other set: only the box finds the (hidden) place.
const char* const TUBE_BOX_CORNER = "380 240";
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value)
{
    return "poke stellicks_observatory " + std::to_string(offset) + " u32 " + std::to_string(value) + "\n";
}

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A cafkid visit just begun, and one under way (as a record saved mid-task
// restores it).
const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string UNDER_WAY = poke(PROGRESS, 5);

// Long enough for each step's balloon to be shown and gone.
const unsigned READ = 7000;
// Long enough for the next requester to come.
const unsigned NEXT = 1000;

const std::string ALL_THREE = click(WEIGHT) + click(WEIGHT_PLACE) + click(TUBE) + click(TUBE_PLACE) + click(WHEEL) +
                              click(WHEEL_PLACE, NEXT);

std::string balloon(unsigned info)
{
    return "balloon clean_and_fix_info_" + std::to_string(info);
}

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage, first_slot;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;   // in order
    std::vector<std::string> absent;  // never printed
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class Telescope : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record: clicks that
// change nothing of the task leave it as it was.
TEST_P(Telescope, ClicksAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 3 ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.first_slot, u32(record, FIRST_SLOT_STATE));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    {"three_parts_in_turn", "", ALL_THREE, 3, NO_SLOT, 6, 6,
     {sound("weight_take"), sound("weight_apply"), sound("tube_take"), sound("tube_apply"), sound("wheel_take"),
      sound("wheel_apply"), "balloon clean_and_fix_completed"},
     {}},
    // Each take tells where its part goes, each mounting which part is
    // next; the wheel's ends the task.
    {"each_step_has_its_requester", "",
     click(WEIGHT, READ) + click(WEIGHT_PLACE, READ) + click(TUBE, READ) + click(TUBE_PLACE, READ) +
         click(WHEEL, READ) + click(WHEEL_PLACE, READ),
     3, NO_SLOT, 6, 6,
     {sound("weight_take"), balloon(1), sound("weight_apply"), balloon(2), sound("tube_take"), balloon(3),
      sound("tube_apply"), balloon(4), sound("wheel_take"), balloon(5), sound("wheel_apply"),
      "balloon clean_and_fix_completed"},
     {}},
    // Taken before the weight's requesters came, the tube drops them.
    {"a_take_drops_the_information_still_pending", "",
     click(WEIGHT) + click(WEIGHT_PLACE) + click(TUBE, READ), 1, FOUND, 3, 3, {sound("tube_take"), balloon(3)},
     {balloon(1), balloon(2)}},
    {"the_bare_wall_is_swallowed", "", click(AWAY) + click(WEIGHT), 0, FOUND, 1, 1, {sound("weight_take")}, {}},
    // The parts are asked for one after the other: until then a part is a
    // set of no task, and its click is counted once.
    {"a_part_not_yet_asked_for_is_left_alone", "", click(TUBE) + click(WHEEL) + click(WEIGHT), 0, FOUND, 1, 3,
     {sound("weight_take")}, {sound("tube_take"), sound("wheel_take")}},
    {"a_miss_keeps_the_part_at_the_cursor", "", click(WEIGHT) + click(AWAY) + click(WEIGHT_PLACE), 1, LOST, 2, 3,
     {sound("weight_apply")}, {}},
    // The weight carried onto the tube's place: only the part asked for has
    // a place.
    {"the_weight_does_not_go_into_the_clamps", "", click(WEIGHT) + click(TUBE_SHAPE) + click(WEIGHT_PLACE), 1, LOST,
     2, 3, {sound("weight_apply")}, {}},
    {"the_hidden_place_is_hit_by_its_box", UNDER_WAY + poke(STAGE, 1), click(TUBE) + click(TUBE_BOX_CORNER), 2, LOST,
     2, 2, {sound("tube_take"), sound("tube_apply")}, {}},
    // Dropped, the weight is no longer at the cursor: its place is then
    // the mount, a set of no task. Its slot carries it again.
    {"escape_drops_the_part_and_its_slot_carries_it_again", "",
     click(WEIGHT) + ESCAPE + click(WEIGHT_PLACE) + click(FIRST_SLOT) + click(WEIGHT_PLACE), 1, LOST, 2, 3,
     {"sound common item_click", sound("weight_apply")}, {}},
    // Saved with the tube taken: it is in the slot, not at the cursor.
    {"a_record_saved_with_a_part_taken_goes_on", UNDER_WAY + poke(STAGE, 1) + poke(FIRST_SLOT_STATE, FOUND),
     click(TUBE_PLACE) + click(FIRST_SLOT) + click(TUBE_PLACE), 2, LOST, 1, 2,
     {"sound common item_click", sound("tube_apply")}, {sound("tube_take")}},
    {"the_last_part_saved_in_its_slot_ends_the_task", UNDER_WAY + poke(STAGE, 2) + poke(FIRST_SLOT_STATE, FOUND),
     click(FIRST_SLOT) + click(WHEEL_PLACE, NEXT), 3, NO_SLOT, 1, 1,
     {sound("wheel_apply"), "balloon clean_and_fix_completed"}, {}},
    // No stage of the task: it starts again from the weight.
    {"a_damaged_stage_starts_afresh", UNDER_WAY + poke(STAGE, 9), click(WEIGHT) + click(WEIGHT_PLACE), 1, LOST, 2,
     2, {sound("weight_take"), sound("weight_apply")}, {}},
};

INSTANTIATE_TEST_SUITE_P(StellicksObservatory, Telescope, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

TEST(StellicksObservatory, TheHintPointsAtThePartAskedFor)
{
    Played run = play(CAFKID + UNDER_WAY + poke(STAGE, 1) + "units 100\n" + OPEN + click(BIG_CIRCLE_BUTTON) +
                      click(TUBE) + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << run.text();
    EXPECT_EQ(1u, run.count("sound common big_circle_used")) << run.text();
}

// --- What shows of the telescope ---

// A pixel of each part mounted, and of the weight where it lies.
struct Probe {
    unsigned x, y;
    uint32_t colour;
};
const Probe WEIGHT_MOUNTED = {572, 405, 0xc49c3e};
const Probe TUBE_MOUNTED = {450, 370, 0x283c82};
const Probe WHEEL_MOUNTED = {450, 452, 0xb43a30};
const Probe WEIGHT_LYING = {70, 490, 0xc49c3e};

TEST(StellicksObservatory, WhatShowsInEachVisit)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        bool weight_mounted, tube_mounted, wheel_mounted, weight_lying;
    };
    const Case cases[] = {
        // The other visits see the telescope whole, and no part lying.
        {"imp visit", "", "", true, true, true, false},
        {"far visit", poke(PROGRESS, 2), "", true, true, true, false},
        // The cafkid visit: the mount alone, each part shown once mounted.
        {"cafkid visit begun", poke(PROGRESS, 4), "", false, false, false, true},
        {"weight mounted", poke(PROGRESS, 4), click(WEIGHT) + click(WEIGHT_PLACE), true, false, false, false},
        {"restored with every part mounted", UNDER_WAY + poke(STAGE, 3), "", true, true, true, false},
    };
    KxTempFolder work("kx-stellicks");
    for (const Case& c : cases) {
        Played run = play(PRELUDE + c.set_up + OPEN + c.play + "wait 100\nscreenshot shot.png\n", KX_DATA_DIR,
                          work.Path());
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        Screenshot shot = read_screenshot(work.Path() + "/shot.png");
        ASSERT_FALSE(shot.empty()) << c.name;
        const std::pair<Probe, bool> probes[] = {{WEIGHT_MOUNTED, c.weight_mounted},
                                                 {TUBE_MOUNTED, c.tube_mounted},
                                                 {WHEEL_MOUNTED, c.wheel_mounted},
                                                 {WEIGHT_LYING, c.weight_lying}};
        for (const auto& [probe, shown] : probes)
            EXPECT_EQ(shown, shot.at(probe.x, probe.y) == probe.colour)
                << c.name << " at " << probe.x << " " << probe.y << ": " << std::hex << shot.at(probe.x, probe.y);
    }
}

// --- A damaged description ---

class StellicksObservatoryInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(StellicksObservatoryInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenStellicksObservatory", "assets/stellicks_observatory/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_weight_text", "d.clean_and_fix.weight_description = nil",
     "Required string 'weight_description' is empty or was not specified"},
    {"no_wheel_text", "d.clean_and_fix.wheel_description = ''",
     "Required string 'wheel_description' is empty or was not specified"},
    {"no_tube_lying", "d.clean_and_fix.tube_incorrect = nil",
     "Name of input set 'tube_incorrect' can not be retrieved"},
    {"a_lying_part_that_is_no_set", "d.clean_and_fix.weight_incorrect = 'comet'",
     "Unable to retrieve item set 'comet' used by 'weight_incorrect'"},
    {"a_part_without_a_silhouette", "drop(d.hud_items, 'wheel_lying_silhouette')",
     "Unable to retrieve item set 'wheel_lying_silhouette' used by 'wheel_incorrect'"},
    {"no_place_for_the_weight", "d.clean_and_fix.weight_placed = nil",
     "Name of input set 'weight_placed' can not be retrieved"},
    // The cursor pictures are HUD sets, the places scene sets.
    {"a_place_in_the_hud", "d.clean_and_fix.tube_placed = 'tube_hud'",
     "Unable to retrieve item set 'tube_hud' used by 'tube_placed'"},
    {"no_wheel_at_the_cursor", "drop(d.hud_items, 'wheel_hud')",
     "Unable to retrieve item set 'wheel_hud' used by 'wheel_hud'"},
    {"no_broken_telescope", "d.clean_and_fix.broken_binocular = nil",
     "Name of input set 'broken_binocular' can not be retrieved"},
    {"no_whole_telescope", "drop(d.scene_items, 'telescope_fixed')",
     "Unable to retrieve item set 'telescope_fixed' used by 'fixed_binocular'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, StellicksObservatoryInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
