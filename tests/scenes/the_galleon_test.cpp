// TheGalleon scene through the driver: the compass task's clicks, requesters,
// record and restore rules, what the compass shows in each visit, and the
// panics of a damaged description. Its three visits to the end are
// tests/scenes/playthroughs/the_galleon.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 644;
constexpr size_t HINTS_USED = 80;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open the_galleon\nwait 600\n";
const std::string RECORD = "record the_galleon\n";

const char* const RED_PART = "282 558";
const char* const WHITE_PART = "68 393";
const char* const GLASS = "492 420";
const char* const COMPASS = "590 300";
// The corners of the compass's square: its left and top edges are in it,
// its right and bottom edges are not.
const char* const COMPASS_TOP_LEFT = "548 258";
const char* const COMPASS_RIGHT_EDGE = "632 300";
const char* const SLOT[3] = {"145 34", "205 34", "265 34"};
const char* const EMPTY_DECK = "340 300";
// The spyglass back on the captain's rack: a set of no task.
const char* const SPYGLASS_ON_RACK = "82 183";
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value)
{
    return "poke the_galleon " + std::to_string(offset) + " u32 " + std::to_string(value) + "\n";
}

std::string click(const char* point)
{
    return std::string("click ") + point + "\nwait 20\n";
}

// Waits until the balloon of requester type info + 6 has come (the run fails
// otherwise). Balloons come one at a time, in the order of their types.
std::string balloon(unsigned info)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " 30000\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string ESCAPE = "escape\nwait 20\n";
// Long enough for every queued balloon to have come.
const std::string SETTLE = "wait 30000\n";
const std::string NEEDLE = click(RED_PART) + click(WHITE_PART);

// --- The compass task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    std::vector<unsigned> slots;  // the states of slots 0 to 2
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class Compass : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record.
TEST_P(Compass, ClicksAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 2 ? 1u : 0u, record[CAF_DONE]);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    // Slot states: 0 none, 1 lost, 2 found, 3 spent.
    {"empty_deck_is_swallowed", "", click(EMPTY_DECK) + click(RED_PART), 0, {1, 2, 1}, 1, 1, {}, {}},
    {"a_set_of_no_task_is_counted_once", "", click(SPYGLASS_ON_RACK) + click(RED_PART), 0, {1, 2, 1}, 1, 2, {}, {}},
    // The first part queues nothing; its slot then tells that it cannot be
    // carried, and the compass does not take what is not carried.
    {"a_found_part_is_never_carried", "",
     click(RED_PART) + SETTLE + click(SLOT[1]) + balloon(1) + click(COMPASS) + click(GLASS), 0, {2, 2, 1}, 2, 2,
     {"sound caf_sounds needle_part_take", "sound common item_click", "balloon clean_and_fix_info_1",
      "sound caf_sounds glass_take"},
     {"sound caf_sounds needle_apply"}},
    {"the_glass_goes_in_before_the_needle", "", click(GLASS) + click(COMPASS) + balloon(4), 0, {3, 1, 1}, 2, 2,
     {"sound caf_sounds glass_take", "sound caf_sounds glass_apply", "balloon clean_and_fix_info_4"}, {}},
    // The needle is whole and carried at once; with the glass still lost
    // there is no news of one thing left.
    {"both_parts_make_the_needle", "", NEEDLE + balloon(2) + click(COMPASS) + balloon(3) + SETTLE, 1, {1, 3, 0}, 3,
     3,
     {"sound caf_sounds needle_part_take", "sound caf_sounds needle_part_take", "balloon clean_and_fix_info_2",
      "sound caf_sounds needle_apply", "balloon clean_and_fix_info_3"},
     {"balloon clean_and_fix_info_5"}},
    // Taken after the needle, the glass is the one thing left (11); the
    // needle's placement never said so.
    {"the_needle_goes_in_first", "",
     NEEDLE + click(COMPASS) + balloon(3) + SETTLE + click(GLASS) + balloon(5) + click(COMPASS) +
         "until balloon clean_and_fix_completed 30000\n",
     2, {0, 0, 0}, 5, 5,
     {"balloon clean_and_fix_info_2", "balloon clean_and_fix_info_3", "sound caf_sounds glass_take",
      "balloon clean_and_fix_info_5", "sound caf_sounds glass_apply", "balloon clean_and_fix_completed"},
     {}},
    // The needle assembled with the glass in hand: both news, in order.
    // The HUD drops the needle, and each slot carries its item again.
    {"escape_drops_the_glass_and_the_slots_carry_again", "",
     click(GLASS) + ESCAPE + click(COMPASS) + NEEDLE + balloon(2) + balloon(5) + click(SLOT[0]) + click(SLOT[0]) +
         click(COMPASS) + click(SLOT[1]) + click(COMPASS),
     2, {0, 0, 0}, 5, 5,
     {"sound caf_sounds glass_take", "sound caf_sounds needle_part_take", "sound caf_sounds needle_part_take",
      "balloon clean_and_fix_info_2", "balloon clean_and_fix_info_5", "sound caf_sounds glass_apply",
      "sound caf_sounds needle_apply"},
     {}},
    // A miss leaves the glass at the cursor; the square's right edge is a
    // miss, its top-left corner a hit.
    {"a_miss_keeps_the_glass_at_the_cursor", "",
     click(GLASS) + click(EMPTY_DECK) + click(COMPASS_RIGHT_EDGE) + click(COMPASS_TOP_LEFT), 0, {3, 1, 1}, 2, 4,
     {"sound caf_sounds glass_apply"}, {}},
    // Saved with the glass in place: the needle, once whole, is all that is
    // left (11), and it ends the task.
    {"the_glass_placed_before_is_kept_into_the_needle_stage", poke(CAF_SLOTS, 3),
     NEEDLE + balloon(2) + balloon(5) + click(COMPASS), 2, {0, 0, 0}, 3, 3,
     {"balloon clean_and_fix_info_2", "balloon clean_and_fix_info_5", "sound caf_sounds needle_apply"}, {}},
    // Saved with the needle whole: the halves lie nowhere any more (where
    // the red one was is empty deck), the glass is lost again and the
    // needle's slot carries it.
    {"a_saved_needle_stage_goes_on", poke(STAGE, 1) + poke(CAF_SLOTS + 4, 2),
     click(RED_PART) + click(SLOT[1]) + click(COMPASS) + click(GLASS) + click(COMPASS), 2, {0, 0, 0}, 3, 3,
     {"sound caf_sounds needle_apply", "sound caf_sounds glass_take", "sound caf_sounds glass_apply"}, {}},
    // A stage no task has (a damaged record) starts the task afresh.
    {"an_unknown_stage_starts_afresh", poke(STAGE, 7), NEEDLE, 1, {1, 2, 0}, 2, 2, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(TheGalleon, Compass, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// Restored in the needle stage, the glass's slot is lost again and the hint
// points at the glass (and is paid for).
TEST(TheGalleon, TheHintFindsTheRestoredGlass)
{
    Played run = play(CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS + 4, 2) + "units 100\n" + OPEN +
                      click(BIG_CIRCLE_BUTTON) + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << run.text();
    EXPECT_EQ(1u, run.count("sound common big_circle_used")) << run.text();
}

// --- What shows ---

bool is_needle_red(uint32_t rgb)
{
    int r = int(rgb >> 16 & 0xff), g = int(rgb >> 8 & 0xff);
    return r - g > 80;
}

bool is_glass_rim(uint32_t rgb)
{
    return (rgb & 0xff) > 200 && (rgb >> 16 & 0xff) < 160;
}

// The needle's red half in the compass, the glass's rim on it, the red half
// of the needle lying on deck.
const unsigned NEEDLE_IN_COMPASS[2] = {590, 290};
const unsigned GLASS_ON_COMPASS[2] = {590, 263};
const unsigned RED_PART_ON_DECK[2] = {278, 555};

TEST(TheGalleon, TheCompassShowsWhatIsInIt)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        bool needle, glass, red_part;
    };
    const Case cases[] = {
        {"imp visit: mended", PRELUDE, "", true, true, false},
        {"far visit: mended", PRELUDE + poke(PROGRESS, 2), "", true, true, false},
        {"cafkid visit: empty", CAFKID, "", false, false, true},
        {"the glass in", CAFKID, click(GLASS) + click(COMPASS), false, true, true},
        {"the needle in", CAFKID, NEEDLE + click(COMPASS), true, false, false},
        {"a needle stage restored", CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS + 4, 2), "", false, false, false},
        {"done", CAFKID, NEEDLE + click(COMPASS) + click(GLASS) + click(COMPASS), true, true, false},
    };
    KxTempFolder work("kx-galleon");
    for (const Case& c : cases) {
        std::string shot = work.Path() + "/shot.png";
        Played run = play(c.set_up + OPEN + c.play + "screenshot " + shot + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        Screenshot picture = read_screenshot(shot);
        ASSERT_FALSE(picture.empty()) << c.name;
        EXPECT_EQ(c.needle, is_needle_red(picture.at(NEEDLE_IN_COMPASS[0], NEEDLE_IN_COMPASS[1]))) << c.name;
        EXPECT_EQ(c.glass, is_glass_rim(picture.at(GLASS_ON_COMPASS[0], GLASS_ON_COMPASS[1]))) << c.name;
        EXPECT_EQ(c.red_part, is_needle_red(picture.at(RED_PART_ON_DECK[0], RED_PART_ON_DECK[1]))) << c.name;
    }
}

// A slot chosen before its item is taken stays the chosen one, drawn so (its
// found item's text green), whatever takes its place: the glass, or the
// needle in the place of the red part taken last.
TEST(TheGalleon, ASlotChosenBeforeTheTakeIsDrawnChosen)
{
    struct Case {
        const char* name;
        std::string play;
        unsigned slot;  // its text drawn chosen
    };
    const Case cases[] = {
        {"the glass", click(SLOT[0]) + click(GLASS), 0},
        {"the needle", click(WHITE_PART) + click(SLOT[1]) + click(RED_PART), 1},
    };
    KxTempFolder work("kx-galleon");
    for (const Case& c : cases) {
        std::string shot = work.Path() + "/shot.png";
        // Put in, the item saves the record: it was the one carried.
        Played run = play(CAFKID + OPEN + c.play + "screenshot " + shot + "\n" + click(COMPASS) + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(3u, u32(run.record(), CAF_SLOTS + 4 * c.slot)) << c.name << "\n" << run.text();
        Screenshot picture = read_screenshot(shot);
        ASSERT_FALSE(picture.empty()) << c.name;
        unsigned green = 0;
        unsigned left = 116 + 60 * c.slot;
        for (unsigned y = 25; y < 44; ++y)
            for (unsigned x = left; x < left + 59; ++x) {
                uint32_t rgb = picture.at(x, y);
                green += (rgb >> 8 & 0xff) > 200 && (rgb >> 16 & 0xff) < 60 && (rgb & 0xff) < 60;
            }
        EXPECT_GT(green, 10u) << c.name;
    }
}

// --- A damaged description ---

class TheGalleonInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(TheGalleonInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenTheGalleon", "assets/the_galleon/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_correct_placement", "d.clean_and_fix.correct_placement = nil",
     "Unable to find placement_rectangle marking correct placement of CaF items"},
    {"a_correct_placement_that_is_no_rectangle", "d.clean_and_fix.correct_placement = 5",
     "Unable to find placement_rectangle marking correct placement of CaF items"},
    {"no_red_needle_text", "d.clean_and_fix.red_needle_description = nil",
     "Required string 'red_needle_description' is empty or was not specified"},
    {"no_glass_text", "d.clean_and_fix.glass_description = ''",
     "Required string 'glass_description' is empty or was not specified"},
    {"no_lost_glass", "d.clean_and_fix.incorrect_glass = nil",
     "Name of input set 'incorrect_glass' can not be retrieved"},
    {"a_white_needle_that_is_no_set", "d.clean_and_fix.incorrect_white_needle = 'whale'",
     "Unable to retrieve item set 'whale' used by 'incorrect_white_needle'"},
    {"a_red_needle_without_a_silhouette", "drop(d.hud_items, 'red_needle_silhouette')",
     "Unable to retrieve item set 'red_needle_silhouette' used by 'incorrect_red_needle'"},
    {"no_placed_needle", "d.clean_and_fix.placed_needle = nil",
     "Name of input set 'placed_needle' can not be retrieved"},
    {"no_needle_at_the_cursor", "drop(d.hud_items, 'needle_hud')",
     "Unable to retrieve item set 'needle_hud' used by 'hud_needle'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, TheGalleonInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
