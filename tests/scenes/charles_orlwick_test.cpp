// CharlesOrlwick scene through the driver: the sign task click by click with
// its requesters and record, the record restored in every stage, what the
// plane shows in each visit, the task's hint, and the panics of a damaged
// description. Its three visits to the end are
// tests/scenes/playthroughs/charles_orlwick.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 640;

// Slot states in the record.
constexpr unsigned NONE = 0, LOST = 1, FOUND = 2, SPENT = 3;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open charles_orlwick\nwait 600\n";
const std::string RECORD = "record charles_orlwick\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Long enough for every queued balloon to have come.
const std::string SETTLE = "wait 30000\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const RAG = "247 454";
const char* const THINNER = "53 529";
const char* const MASK = "590 455";
const char* const SPRAY = "469 523";
// The middle of the spot on the plane's side where the sign goes: the wrong
// sign, the mask laid there and the correct sign all cover it.
const char* const SIGN = "540 330";
// Grass: no set.
const char* const GRASS = "440 390";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const SLOT[] = {"145 34", "205 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke charles_orlwick " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(unsigned first, unsigned second)
{
    return poke(CAF_SLOTS, first) + poke(CAF_SLOTS + 4, second);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A requester's balloon, waited for: balloons come one after the other.
std::string balloon(unsigned info)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " 30000\n";
}

// The rag and the thinner: the rag with thinner rides on the cursor.
const std::string RAG_WITH_THINNER = click(RAG) + click(THINNER);
const std::string STAGE_WIPE = poke(STAGE, 1) + poke_slots(FOUND, NONE);
const std::string STAGE_MASK_AND_SPRAY = poke(STAGE, 2);

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    unsigned slots[2];
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class OrlwickSign : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record: clicks that
// change nothing of it leave the record as it was.
TEST_P(OrlwickSign, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 3 ? 1u : 0u, record[CAF_DONE]);
    for (unsigned slot = 0; slot < 2; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    // The first part queues nothing; grass swallows the click.
    {"the_first_part_queues_nothing", "", click(GRASS) + click(RAG) + SETTLE, 0, {FOUND, LOST}, 1, 1,
     {sound("rag_take")}, {info_balloon(1), info_balloon(2), info_balloon(3), info_balloon(4)}},
    // The mask lies about from the start, but is none of the task's items
    // before the sign is wiped: counted once, not taken.
    {"the_mask_before_the_wipe_is_a_set_of_no_task", "", click(MASK) + click(RAG), 0, {FOUND, LOST}, 1, 2,
     {sound("rag_take")}, {sound("mask_take")}},
    // A found part's slot says it is not carried and selects nothing: the
    // wrong sign is then a set of no task.
    {"a_found_part_is_never_carried", "",
     click(RAG) + click(SLOT[0]) + balloon(4) + click(SIGN) + click(THINNER), 1, {FOUND, NONE}, 2, 3,
     {sound("rag_take"), "sound common item_click", info_balloon(4), sound("thinner_take")},
     {sound("rag_with_thinner_apply")}},
    // Either order: the second part makes the rag with thinner, on the
    // cursor at once, and it wipes the wrong sign off.
    {"both_parts_make_the_rag_with_thinner_which_wipes_the_sign", "",
     click(THINNER) + click(RAG) + balloon(1) + click(SIGN) + balloon(2), 2, {LOST, LOST}, 3, 3,
     {sound("thinner_take"), sound("rag_take"), info_balloon(1), sound("rag_with_thinner_apply"), info_balloon(2)},
     {}},
    // Misses a second apart (three quick ones near each other would block
    // the clicks): grass, and the mask lying in the field, which the rag
    // does not take.
    {"a_miss_keeps_the_rag_with_thinner_at_the_cursor", "",
     RAG_WITH_THINNER + click(GRASS, 1010) + click(MASK, 1010) + click(SIGN), 2, {LOST, LOST}, 3, 5,
     {sound("rag_with_thinner_apply")}, {sound("mask_take")}},
    {"escape_drops_the_rag_with_thinner_and_its_slot_carries_it_again", "",
     RAG_WITH_THINNER + ESCAPE + click(SIGN) + click(SLOT[0]) + click(SIGN), 2, {LOST, LOST}, 3, 4,
     {sound("thinner_take"), "sound common item_click", sound("rag_with_thinner_apply")}, {}},
    {"the_hud_drops_the_rag_with_thinner", "",
     RAG_WITH_THINNER + click(HUD_BAND) + click(SIGN) + click(SLOT[0]) + click(SIGN), 2, {LOST, LOST}, 3, 4,
     {sound("rag_with_thinner_apply")}, {}},
    // The mask rides on the cursor as it is taken and lies on the plane;
    // the spray, taken then, rides on the cursor too and ends the task.
    {"the_mask_goes_on_the_plane_and_the_spray_through_it", STAGE_MASK_AND_SPRAY,
     click(MASK) + click(SIGN) + click(SPRAY) + click(SIGN) + "until balloon clean_and_fix_completed 30000\n", 3,
     {LOST, LOST}, 4, 4,
     {sound("mask_take"), sound("mask_apply"), sound("spray_take"), sound("spray_apply"),
      "balloon clean_and_fix_completed"},
     {info_balloon(3)}},
    // Taken before the mask lies on the plane, the spray waits in its slot:
    // the next click takes the mask. Once the mask lies there, the spray's
    // slot carries it.
    {"the_spray_found_first_waits_in_its_slot", STAGE_MASK_AND_SPRAY,
     click(SPRAY) + click(MASK) + click(SIGN) + click(SLOT[1]) + click(SIGN), 3, {LOST, LOST}, 4, 4,
     {sound("spray_take"), sound("mask_take"), sound("mask_apply"), "sound common item_click", sound("spray_apply")},
     {}},
    // Carried from its slot before the mask, the spray queues 9 on the
    // mask's place and stays at the cursor: the mask lying in the field is
    // then a miss. Nothing changed that the record keeps.
    {"the_spray_before_the_mask_queues_9_and_stays_at_the_cursor", STAGE_MASK_AND_SPRAY,
     click(SPRAY) + click(SLOT[1]) + click(SIGN) + balloon(3) + click(MASK), 2, {LOST, FOUND}, 1, 1,
     {sound("spray_take"), "sound common item_click", info_balloon(3)},
     {sound("spray_apply"), sound("mask_take")}},

    // Records saved in each stage go on from where they were. A found rag
    // lies in the field no more: its place is grass.
    {"a_saved_rag_found_goes_on", poke_slots(FOUND, LOST), click(RAG) + click(THINNER) + balloon(1), 1,
     {FOUND, NONE}, 1, 1, {sound("thinner_take"), info_balloon(1)}, {sound("rag_take")}},
    // The rag with thinner waits in its slot: the wrong sign is a set of no
    // task until the slot carries it.
    {"a_saved_wipe_stage_carries_from_its_slot", STAGE_WIPE, click(SIGN) + click(SLOT[0]) + click(SIGN), 2,
     {LOST, LOST}, 1, 2, {"sound common item_click", sound("rag_with_thinner_apply")}, {}},
    {"a_saved_mask_on_the_plane_lets_the_spray_ride_at_once", STAGE_MASK_AND_SPRAY + poke_slots(SPENT, LOST),
     click(SPRAY) + click(SIGN), 3, {LOST, LOST}, 2, 2, {sound("spray_take"), sound("spray_apply")}, {}},
    {"a_saved_spray_found_waits_for_the_mask", STAGE_MASK_AND_SPRAY + poke_slots(LOST, FOUND),
     click(MASK) + click(SIGN) + click(SLOT[1]) + click(SIGN), 3, {LOST, LOST}, 3, 3,
     {sound("mask_take"), sound("mask_apply"), sound("spray_apply")}, {}},
    // A stage no task has (a damaged record) starts the task afresh.
    {"an_unknown_stage_starts_afresh", poke(STAGE, 7), RAG_WITH_THINNER, 1, {FOUND, NONE}, 2, 2, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(CharlesOrlwick, OrlwickSign, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- What the plane shows ---

// What covers the spot where the sign goes, by the colour of one pixel of
// it: the wrong sign's red, the mask's card, the correct sign's white
// ground, or the plane's own silver.
enum class Spot { WRONG_SIGN, MASK, CORRECT_SIGN, BARE };
const unsigned SPOT[2] = {475, 350};

const char* spot_name(Spot spot)
{
    switch (spot) {
    case Spot::WRONG_SIGN:
        return "wrong sign";
    case Spot::MASK:
        return "mask";
    case Spot::CORRECT_SIGN:
        return "correct sign";
    default:
        return "bare";
    }
}

Spot spot_of(uint32_t rgb)
{
    if (close_to(rgb, 0xC82828))
        return Spot::WRONG_SIGN;
    if (close_to(rgb, 0xCDAA6E))
        return Spot::MASK;
    if (close_to(rgb, 0xF5F5FA))
        return Spot::CORRECT_SIGN;
    return Spot::BARE;
}

// A pixel of the rag's cloth and of the mask's card where they lie.
const unsigned RAG_LYING[2] = {240, 435};
const unsigned MASK_LYING[2] = {590, 440};

TEST(CharlesOrlwick, EachVisitShowsThePlaneAsTheTaskLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        Spot spot;
        bool rag, mask;
    };
    const Case cases[] = {
        {"imp visit: the correct sign", PRELUDE, "", Spot::CORRECT_SIGN, false, false},
        {"far visit: the correct sign", PRELUDE + poke(PROGRESS, 2), "", Spot::CORRECT_SIGN, false, false},
        // Saved with the mask on the plane in a cafkid visit that did not
        // end: the other visits show the correct sign alone all the same.
        {"imp visit after a saved task", PRELUDE + STAGE_MASK_AND_SPRAY + poke_slots(SPENT, LOST), "",
         Spot::CORRECT_SIGN, false, false},
        {"cafkid visit: the wrong sign", CAFKID, "", Spot::WRONG_SIGN, true, true},
        {"a saved rag found", CAFKID + poke_slots(FOUND, LOST), "", Spot::WRONG_SIGN, false, true},
        {"the rag with thinner made", CAFKID, RAG_WITH_THINNER, Spot::WRONG_SIGN, false, true},
        {"a saved wipe stage", CAFKID + STAGE_WIPE, "", Spot::WRONG_SIGN, false, true},
        {"the sign wiped", CAFKID, RAG_WITH_THINNER + click(SIGN), Spot::BARE, false, true},
        // The mask is carried: its place on the plane shows only once it is
        // laid there.
        {"the mask carried", CAFKID + STAGE_MASK_AND_SPRAY, click(MASK), Spot::BARE, false, false},
        {"the mask on the plane", CAFKID + STAGE_MASK_AND_SPRAY, click(MASK) + click(SIGN), Spot::MASK, false,
         false},
        {"a saved mask on the plane", CAFKID + STAGE_MASK_AND_SPRAY + poke_slots(SPENT, LOST), "", Spot::MASK,
         false, false},
        {"sprayed", CAFKID + STAGE_MASK_AND_SPRAY, click(MASK) + click(SIGN) + click(SPRAY) + click(SIGN),
         Spot::CORRECT_SIGN, false, false},
        {"a saved task done", CAFKID + poke(STAGE, 3) + poke(CAF_DONE, 1, "u8"), "", Spot::CORRECT_SIGN, false,
         false},
    };
    KxTempFolder folder("kx-orlwick-shots");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/shot.png";
        Played run = play(c.set_up + OPEN + c.play + "move 400 560\nwait 20\nscreenshot " + shot + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        Screenshot picture = read_screenshot(shot);
        ASSERT_EQ(800u, picture.width) << c.name;
        Spot spot = spot_of(picture.at(SPOT[0], SPOT[1]));
        EXPECT_EQ(c.spot, spot) << c.name << ": " << spot_name(spot) << ", 0x" << std::hex
                                << picture.at(SPOT[0], SPOT[1]);
        EXPECT_EQ(c.rag, close_to(0xEBE1C3, picture.at(RAG_LYING[0], RAG_LYING[1]))) << c.name;
        EXPECT_EQ(c.mask, close_to(0xCDAA6E, picture.at(MASK_LYING[0], MASK_LYING[1]))) << c.name;
    }
}

// --- The hint ---

// The hint points at the first lost item and is paid for: the rag, or the
// spray once the mask lies on the plane.
TEST(CharlesOrlwick, TheHintPointsAtTheFirstLostItem)
{
    struct Case {
        const char* name;
        std::string set_up;
    };
    const Case cases[] = {
        {"the rag", ""},
        {"the spray", STAGE_MASK_AND_SPRAY + poke_slots(SPENT, LOST)},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + c.set_up + "units 100\n" + OPEN + click(BIG_CIRCLE_BUTTON, 30) + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(1u, run.count("sound common big_circle_used")) << c.name;
    }
}

// --- A damaged description ---

class CharlesOrlwickInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(CharlesOrlwickInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenCharlesOrlwick", "assets/charles_orlwick/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_rag_text", "d.clean_and_fix.rag_description = nil",
     "Required string 'rag_description' is empty or was not specified"},
    // The key is spelled as the description has it.
    {"no_rag_with_thinner_text", "d.clean_and_fix.rag_with_tinner_description = ''",
     "Required string 'rag_with_tinner_description' is empty or was not specified"},
    {"no_wrong_sign", "d.clean_and_fix.incorrect_sign = nil",
     "Name of input set 'incorrect_sign' can not be retrieved"},
    {"a_mask_on_the_plane_that_is_no_set", "d.clean_and_fix.mask_on_plane = 'propeller'",
     "Unable to retrieve item set 'propeller' used by 'mask_on_plane'"},
    {"no_correct_sign", "d.clean_and_fix.correct_sign = nil",
     "Name of input set 'correct_sign' can not be retrieved"},
    {"no_thinner_in_the_scene", "d.clean_and_fix.thinner_scene = nil",
     "Name of input set 'thinner_scene' can not be retrieved"},
    {"a_spray_without_a_silhouette", "drop(d.hud_items, 'spray_silhouette')",
     "Unable to retrieve item set 'spray_silhouette' used by 'spray_scene'"},
    // Read though never shown: the stage-0 slots carry nothing.
    {"no_thinner_at_the_cursor", "drop(d.hud_items, 'thinner_hud')",
     "Unable to retrieve item set 'thinner_hud' used by 'thinner_hud'"},
    {"no_mask_at_the_cursor", "d.clean_and_fix.mask_hud = nil", "Name of input set 'mask_hud' can not be retrieved"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, CharlesOrlwickInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
