// The Velkors scene through the driver: its three visits played in one run
// to progress 6 with the record of each, the penguin hunt's clicks and
// restore rules, and the panics of a damaged description.

#include "scene_driver.h"
#include "support/file_text.h"
#include "velkors_play.h"

#include <gtest/gtest.h>

using namespace scenetest;
using namespace velkors;

namespace {

constexpr size_t GADGET_PART_FOUND = 60;
constexpr size_t CHILD_STATE = 492;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t CAUGHT_PENGUINS = 732;

const char* const TOOL_ON_BOARD = "93 215";  // the hammer back in place: a set of no task
const char* const BIG_CIRCLE_BUTTON = "675 56";
constexpr size_t HINTS_USED = 80;

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke velkors " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

TEST(Velkors, ThreeVisitsToTheEnd)
{
    Played run = play(KxReadFile(KX_SOURCE_DIR "/tests/scenes/playthroughs/velkors.txt"));
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(6u, records.size()) << run.text();

    // The improper items and the part taken; no task shows yet.
    const std::vector<uint8_t>& imp = records[0];
    EXPECT_EQ(2u, u32(imp, PROGRESS));
    EXPECT_EQ(6u, u32(imp, IMPROPER_COUNT));
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(2u, u32(imp, IMPROPER_STATES + 4 * i)) << "improper item " << i;
    EXPECT_EQ(1u, imp[GADGET_PART_FOUND]);
    EXPECT_EQ(7u, u32(imp, VALID_CLICKS));
    EXPECT_EQ(0u, imp[CAF_DONE]);
    EXPECT_EQ(0u, u32(imp, CAUGHT_PENGUINS));

    // Every tool back on its board.
    const std::vector<uint8_t>& far = records[1];
    EXPECT_EQ(4u, u32(far, PROGRESS));
    EXPECT_EQ(4u, far[HIDDEN_COUNT]);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(4u, u32(far, HIDDEN_STATES + 4 * i)) << "hidden item " << i;
    EXPECT_EQ(8u, u32(far, VALID_CLICKS));
    EXPECT_EQ(0u, u32(far, CAUGHT_PENGUINS));

    // The hunt: the count slot stays lost while penguins are left, the
    // assembled flag is found (and carried). The mask is the complement of
    // the penguins still walking, so the bits past the list are set too.
    EXPECT_EQ(5u, u32(records[2], PROGRESS));
    EXPECT_EQ(~0xcu, u32(records[2], CAUGHT_PENGUINS));
    EXPECT_EQ(0u, records[2][CAF_DONE]);
    EXPECT_EQ(1u, u32(records[2], CAF_SLOTS));
    EXPECT_EQ(~0u, u32(records[3], CAUGHT_PENGUINS));
    EXPECT_EQ(2u, u32(records[3], CAF_SLOTS));
    EXPECT_EQ(0u, records[3][CAF_DONE]);
    // The flag in place.
    EXPECT_EQ(1u, records[4][CAF_DONE]);
    EXPECT_EQ(~0u, u32(records[4], CAUGHT_PENGUINS));
    EXPECT_EQ(5u, u32(records[4], VALID_CLICKS));
    EXPECT_EQ(5u, u32(records[4], TOTAL_CLICKS));
    // The child rescued, the scene done.
    const std::vector<uint8_t>& done = records[5];
    EXPECT_EQ(6u, u32(done, PROGRESS));
    EXPECT_EQ(15u, u32(done, CHILD_STATE));
    EXPECT_EQ(1u, done[CAF_DONE]);
    EXPECT_EQ(~0u, u32(done, CAUGHT_PENGUINS));

    EXPECT_EQ("", run.missing_in_order({"dialog requester|scripts/requester.lua|#The penguins have run off",
                                        "sound caf_sounds flag_part_take", "sound caf_sounds flag_part_take",
                                        "sound caf_sounds flag_part_take", "sound caf_sounds flag_part_take",
                                        "sound caf_sounds flag_apply", "balloon clean_and_fix_completed",
                                        "sound common heat_sensor_activated", "sound common kid_found_thermal",
                                        "balloon child_rescue_tasks", "sound kid_sounds rescue_item_take",
                                        "sound kid_sounds rescue_item_apply", "dialog statistics_info",
                                        "quit time_machine"}))
        << run.text();
    EXPECT_EQ(3u, run.count("quit time_machine"));
}

// --- The penguin hunt ---

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string CAUGHT_ALL = catch_penguins(0, 4);
const std::string ESCAPE = "escape\nwait 20\n";

struct HuntCase {
    const char* name;
    std::string set_up, play;
    unsigned walking;  // the penguins left, bit i for penguin i
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
};

void PrintTo(const HuntCase& c, std::ostream* out)
{
    *out << c.name;
}

class Hunt : public ::testing::TestWithParam<HuntCase> {};

// Each case ends on a step of the task, which saves the record: clicks that
// change nothing of the task leave it as it was.
TEST_P(Hunt, ClicksAndRecord)
{
    const HuntCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(~c.walking, u32(record, CAUGHT_PENGUINS));
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
}

const HuntCase HUNT_CASES[] = {
    {"empty_snow_is_swallowed", "", click(AWAY) + click(PENGUINS[0]), 0xe, false, 1, 1, {}},
    {"a_set_of_no_task_is_counted_once", "", click(TOOL_ON_BOARD) + click(WRONG_FLAG) + click(PENGUINS[0]), 0xe,
     false, 1, 3, {}},
    {"the_flag_is_carried_at_once", "", CAUGHT_ALL + click(WRONG_FLAG), 0, true, 5, 5,
     {"sound caf_sounds flag_part_take", "sound caf_sounds flag_apply"}},
    // Dropped, the flag is no longer at the cursor: the wrong flag is then
    // a set like any other. Its slot carries it again.
    {"escape_drops_the_flag", "",
     CAUGHT_ALL + ESCAPE + click(WRONG_FLAG) + click(FIRST_SLOT) + click(WRONG_FLAG), 0, true, 5, 6,
     {"sound common item_click", "sound caf_sounds flag_apply"}},
    {"a_miss_keeps_the_flag_at_the_cursor", "", CAUGHT_ALL + click(AWAY) + click(WRONG_FLAG), 0, true, 5, 6,
     {"sound caf_sounds flag_apply"}},
    // Caught before: the first two penguins are gone, and where the first
    // walks is empty snow.
    {"a_saved_hunt_goes_on", poke(PROGRESS, 5) + poke(CAUGHT_PENGUINS, ~0xcu),
     click(PENGUINS[0]) + catch_penguins(2, 4), 0, false, 2, 2, {}},
    // Saved outside a cafkid visit, the mask is 0: every penguin walks.
    {"a_mask_of_0_shows_every_penguin", poke(CAUGHT_PENGUINS, 0), CAUGHT_ALL, 0, false, 4, 4, {}},
};

INSTANTIATE_TEST_SUITE_P(Velkors, Hunt, ::testing::ValuesIn(HUNT_CASES),
                         [](const ::testing::TestParamInfo<HuntCase>& info) { return info.param.name; });

TEST(Velkors, TheHintPointsAtThePenguins)
{
    Played run = play(CAFKID + "units 100\n" + OPEN + click(BIG_CIRCLE_BUTTON) + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << run.text();
    EXPECT_EQ(1u, run.count("sound common big_circle_used")) << run.text();
}

// Penguins 1, 2 and 4 at 600 ms walking three times as fast: about 40
// pixels on from where they walk at normal speed.
const char* const PENGUINS_FAST[] = {"420 365", "201 435", "262 555"};

TEST(Velkors, TheCursorSpeedsThePenguinsUp)
{
    struct Case {
        const char* name;
        std::string change;  // of the sample description
        const char* const* points;  // where to catch penguins 1 and 2
        unsigned walking;
        const char* last;  // where to catch penguin 4, which saves
    };
    const Case cases[] = {
        {"normal speed, caught where they walk", "", PENGUINS, 0x4, PENGUINS[3]},
        {"normal speed, not yet that far", "", PENGUINS_FAST, 0x7, PENGUINS[3]},
        // Equal distances make a step: the cursor anywhere within them
        // triples the speed.
        {"three times as fast",
         "d.clean_and_fix.normal_speed_distance = 10000 d.clean_and_fix.full_speed_distance = 10000 "
         "d.clean_and_fix.full_speed_multiplier = 3",
         PENGUINS_FAST, 0x4, PENGUINS_FAST[2]},
    };
    for (const Case& c : cases) {
        DataCopy data;
        data.add_scene("velkors", c.change, "ScreenVelkors", "assets/velkors/description.lua");
        Played run =
            play(CAFKID + OPEN + click(c.points[0]) + click(c.points[1]) + click(c.last) + RECORD, data.path());
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        EXPECT_EQ(~c.walking, u32(record, CAUGHT_PENGUINS)) << c.name;
    }
}

// --- A damaged description ---

class VelkorsInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(VelkorsInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenVelkors", "assets/velkors/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_penguins", "d.clean_and_fix.penguins = {}", "There must be more than one penquin with a flag."},
    {"penguins_missing", "d.clean_and_fix.penguins = nil", "There must be more than one penquin with a flag."},
    {"more_penguins_than_the_mask_has_bits",
     "for i = 5, 33 do d.clean_and_fix.penguins[i] = 'penguin_1' end",
     "The list 'penguins' names 33 item sets; the record keeps at most 32"},
    {"a_penguin_that_is_no_set", "d.clean_and_fix.penguins[2] = 'walrus'",
     "Nonexstent item set name 'walrus' specified within table 'penguins'"},
    {"a_penguin_without_a_silhouette", "drop(d.hud_items, 'penguin_3_silhouette')",
     "Nonexstent item set name 'penguin_3_silhouette' specified within table 'penguins'"},
    {"a_penguin_that_does_not_walk", "table.remove(d.scene_items_animations, 1)",
     "Penguin 'penguin_1' needs an image and a position animation with a sequencer"},
    {"no_wrong_flag", "d.clean_and_fix.incorrect_flag_scene = nil",
     "Name of input set 'incorrect_flag_scene' can not be retrieved"},
    {"no_flag_at_the_cursor", "drop(d.hud_items, 'flag_hud')",
     "Unable to retrieve item set 'flag_hud' used by 'flag_hud'"},
    {"no_count_text", "d.clean_and_fix.flag_part_count_description = nil",
     "Required string 'flag_part_count_description' is empty or was not specified"},
    {"full_speed_beyond_normal_speed", "d.clean_and_fix.full_speed_distance = 221",
     "Table element 'full_speed_distance' can not be bigger than 220.000000."},
    {"normal_speed_distance_negative", "d.clean_and_fix.normal_speed_distance = -1",
     "Table element 'normal_speed_distance' can not be smaller than 0.000000."},
    {"multiplier_below_one", "d.clean_and_fix.full_speed_multiplier = 0.5",
     "Table element 'full_speed_multiplier' can not be smaller than 1.000000."},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, VelkorsInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
