// The Velkors scene through the driver: its three visits played in one run
// to progress 6 with the record of each, the penguin hunt's clicks and
// restore rules, and the panics of a damaged description.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t GADGET_PART_FOUND = 60;
constexpr size_t CHILD_STATE = 492;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t CAUGHT_PENGUINS = 732;

// Every gadget assembled, no tutorials; the cursor far from the penguins, so
// that they walk at their normal speed until the first click.
const std::string PRELUDE =
    "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\nmove 790 590\n";
const std::string OPEN = "open velkors\nwait 600\n";
const std::string RECORD = "record velkors\n";
// Empty snow: closes a pick-up overlay.
const char* const AWAY = "400 300";
const char* const FIRST_SLOT = "145 34";
const char* const HEAT_SENSOR = "751 63";
const char* const CHILD = "720 500";  // in the igloo, inside the shovel's target
const char* const SHOVEL = "74 359";
const char* const WRONG_FLAG = "702 162";
const char* const WORKSHOP_DOOR = "210 315";  // the workshop: a scene set of no task

// The improper items and the gadget part.
const char* const IMPROPER[] = {"356 402", "588 491", "122 551", "448 138", "278 420", "595 273", "705 355"};
// Each misplaced tool, then its place on the board.
const std::pair<const char*, const char*> TOOLS[] = {
    {"377 563", "93 215"}, {"549 351", "165 217"}, {"43 443", "249 215"}, {"497 463", "137 271"}};
// The penguins 600 ms after the scene opened at normal speed, in the order
// of the list: each has walked about 20 pixels to the right.
const char* const PENGUINS[] = {"375 365", "162 435", "442 495", "222 555"};

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke velkors " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

// A visit's end: the last requesters and the statistics, then the hub.
const std::string VISIT_ENDS = "wait 7000\n";

std::string imp_visit()
{
    std::string script = OPEN;
    for (const char* item : IMPROPER)
        script += click(item) + click(AWAY, 600);
    return script + VISIT_ENDS + RECORD;
}

std::string far_visit()
{
    std::string script = OPEN;
    for (const auto& [tool, place] : TOOLS)
        script += click(tool) + click(AWAY, 400) + click(FIRST_SLOT) + click(place, 200);
    return script + VISIT_ENDS + RECORD;
}

std::string catch_penguins(size_t from, size_t to)
{
    std::string script;
    for (size_t i = from; i < to; ++i)
        script += click(PENGUINS[i]);
    return script;
}

TEST(Velkors, ThreeVisitsToTheEnd)
{
    // Two penguins, then the other two: the last brings the flag onto the
    // cursor at once. The child found shows its balloon, which holds the
    // shovel's back for 6 s.
    const std::string cafkid = OPEN + catch_penguins(0, 2) + RECORD + catch_penguins(2, 4) + RECORD +
                               click(WRONG_FLAG) + RECORD + "wait 8000\n" + click(HEAT_SENSOR) +
                               click(CHILD, 700) + click(SHOVEL, 6600) + click(CHILD) + "wait 12000\n" + RECORD;
    Played run = play(PRELUDE + imp_visit() + "move 790 590\n" + far_visit() + "move 790 590\n" + cafkid);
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

} // namespace
