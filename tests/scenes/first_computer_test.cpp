// The FirstComputer scene through the driver: the punch card and the three
// blinking computers click by click with their requesters, record and what
// shows (the card's holes at the cursor, the lights, the main computer's
// screen); the lights and the ventilator running or standing; the
// grandfather's rescue step by step, records saved on its way restored,
// and Escape with a tool in hand; and the panics of a damaged description.
// Its three visits to the end are tests/scenes/playthroughs/first_computer.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HIDDEN_ITEM_COUNT = 284;  // u8
constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;  // u32 per slot
constexpr size_t STAGE = 668;
constexpr size_t STOPPED_COMPUTERS = 672;
constexpr size_t LADDER_PARTS_TAKEN = 692;

constexpr unsigned LOST = 1, FOUND = 2;
constexpr unsigned ALL_STOPPED = 0x7;

// Every gadget complete with its parts (none lies in the scene), no
// tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\ngadget all\n";
const std::string OPEN = "open first_computer\nwait 600\n";
const std::string RECORD = "record first_computer\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Escape with a rescue tool in hand: the scene is left at once.
const std::string LEAVE = "escape\n";
const std::string LEFT = "quit main_loop";

// Where to click: each object on its name plaque, the computers anywhere on
// their cabinets.
const char* const CARD = "487 475";
const char* const COMPUTERS[] = {"202 330", "294 330", "386 330"};
const char* const CARD_SLOT = "509 328";
const char* const KEY = "53 465";
const char* const FUSE_BOX = "631 300";
const char* const FUSE_1 = "630 254";
const char* const LADDER_PARTS[] = {"185 525", "365 575", "560 565"};
const char* const VENT = "740 150";
const char* const SCREWDRIVER = "635 570";
// The floor: no set.
const char* const AWAY = "300 445";
const char* const SLOT = "145 34";
const char* const MISSION_HINT = "400 12";
const char* const BIG_CIRCLE_BUTTON = "675 56";
const char* const HEAT_SENSOR_BUTTON = "56 109";
const char* const GRANDPA = "736 154";

// The card rides centred on the cursor, moved here for a look at it.
const std::string LOOK_AT_THE_CARD = "move 300 470\nwait 20\n";
const Probe CARD_BODY = {"the card at the cursor", 302, 459, 0xECD6A0};
// The first hole of each row: a computer punches one row.
const Probe HOLES[] = {{"the first row of holes", 279, 463, 0x3C3228},
                       {"the second row of holes", 279, 471, 0x3C3228},
                       {"the third row of holes", 285, 479, 0x3C3228}};
const Probe CARD_LYING = {"the card on the floor", 489, 444, 0xECD6A0};
// The first lamp of each computer's lights: green at rest, red in alarm.
const Probe AT_REST[] = {{"computer 1 at rest", 180, 192, 0x3CC85A},
                         {"computer 2 at rest", 272, 192, 0x3CC85A},
                         {"computer 3 at rest", 364, 192, 0x3CC85A}};
const Probe GOOD_SCREEN = {"the main computer working", 559, 280, 0x147832};

const Probe KEY_LYING = {"the box key", 60, 450, 0xF0C828};
const Probe FUSE_BOX_CLOSED = {"the fuse box closed", 606, 286, 0x78966E};
const Probe FUSE_BOX_OPEN = {"the fuse box open", 606, 286, 0x242832};
const Probe FUSE_IN = {"fuse 1 in its socket", 617, 250, 0xE6E6DC};
const Probe FUSE_OUT = {"fuse 1 pulled", 617, 347, 0xE6E6DC};
const Probe LADDER_PART_1 = {"ladder part 1", 172, 460, 0x966437};
const Probe PLACED_LADDER = {"the ladder at the vent", 722, 300, 0x966437};
const Probe SCREWDRIVER_LYING = {"the screwdriver", 616, 555, 0xC82828};
const Probe LIT_WALL = {"the wall in the light", 770, 410, 0xC4CEC4};

// The probe's object seen through the darkness laid over the hall without
// power: its colour blended with the darkness's (8, 10, 28) at 160/255.
Probe in_the_dark(const Probe& probe)
{
    const unsigned dark[] = {8, 10, 28};
    uint32_t colour = 0;
    for (int channel = 0; channel < 3; ++channel) {
        unsigned shift = 16 - 8 * channel;
        unsigned lit = (probe.colour >> shift) & 0xff;
        colour |= ((lit * 95 + dark[channel] * 160) / 255) << shift;
    }
    return {probe.what, probe.x, probe.y, colour};
}

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke first_computer " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string kid_sound(const char* name)
{
    return std::string("sound kid_sounds ") + name;
}

std::string rescue_balloon(unsigned info)
{
    return "balloon rescue_info_" + std::to_string(info);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
const std::string BARCODE = sound("card_barcode");

// The screenshot of the script's end, each probe shown or not.
void check_probes(const std::string& shot, const std::vector<Probe>& shown, const std::vector<Probe>& hidden)
{
    Screenshot screen = read_screenshot(shot);
    ASSERT_EQ(800u, screen.width);
    for (const Probe& probe : shown)
        EXPECT_TRUE(close_to(probe.colour, screen.at(probe.x, probe.y)))
            << probe.what << " hidden: " << std::hex << screen.at(probe.x, probe.y);
    for (const Probe& probe : hidden)
        EXPECT_FALSE(close_to(probe.colour, screen.at(probe.x, probe.y))) << probe.what << " shown";
}

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    unsigned stopped;     // the computers stopped, as the record keeps them
    unsigned card_state;  // the saved state of the card's slot
    unsigned valid_clicks, total_clicks;
    unsigned barcodes;               // computers punching the card
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
    std::vector<Probe> shown, hidden;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstComputerTask : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record (or on the
// opening, which saves it too): clicks that change nothing of the task
// leave it as it was.
TEST_P(FirstComputerTask, ClicksRecordAndWhatShows)
{
    const TaskCase& c = GetParam();
    KxTempFolder folder("kx-first-computer");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(c.set_up + OPEN + c.play + "wait 20\nscreenshot " + shot + "\n" + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage == 3 ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.stopped, u32(record, STOPPED_COMPUTERS));
    EXPECT_EQ(c.card_state, u32(record, CAF_SLOTS));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ(c.barcodes, run.count(BARCODE)) << run.text();
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
    check_probes(shot, c.shown, c.hidden);
}

const std::string THREE_COMPUTERS = click(COMPUTERS[1]) + click(COMPUTERS[0]) + click(COMPUTERS[2]);

const TaskCase TASK_CASES[] = {
    {"the_card_is_carried_at_once_blank", CAFKID, click(CARD, 600) + LOOK_AT_THE_CARD, 1, 0, FOUND, 1, 1, 0,
     {sound("card_take"), info_balloon(1)}, {}, {CARD_BODY}, {HOLES[0], HOLES[1], HOLES[2], CARD_LYING}},
    // Any computer first; each punches a row and stops its lights.
    {"each_computer_punches_a_row", CAFKID,
     click(CARD) + click(COMPUTERS[1], 600) + click(COMPUTERS[0]) + LOOK_AT_THE_CARD, 1, 0x3, FOUND, 3, 3, 2,
     {sound("card_take"), BARCODE, info_balloon(2), BARCODE}, {}, {CARD_BODY, HOLES[0], HOLES[1], AT_REST[0],
     AT_REST[1]}, {HOLES[2]}},
    {"the_third_computer_calls_for_the_card_slot", CAFKID, click(CARD) + THREE_COMPUTERS + "wait 600\n" +
     LOOK_AT_THE_CARD, 2, ALL_STOPPED, FOUND, 4, 4, 3, {BARCODE, BARCODE, BARCODE, info_balloon(4)}, {},
     {HOLES[0], HOLES[1], HOLES[2], AT_REST[0], AT_REST[1], AT_REST[2]}, {GOOD_SCREEN}},
    {"a_stopped_computer_does_nothing", CAFKID,
     click(CARD) + click(COMPUTERS[0]) + click(COMPUTERS[0]) + click(COMPUTERS[2]) + LOOK_AT_THE_CARD, 1, 0x5,
     FOUND, 3, 4, 2, {}, {}, {HOLES[1]}, {HOLES[2]}},
    // The card slot takes the card only once all three have punched it.
    {"the_card_slot_before_the_third_does_nothing", CAFKID,
     click(CARD) + click(COMPUTERS[0]) + click(CARD_SLOT) + click(COMPUTERS[1]), 1, 0x3, FOUND, 3, 4, 2, {},
     {sound("card_apply")}, {}, {GOOD_SCREEN}},
    {"a_miss_keeps_the_card", CAFKID, click(CARD) + click(AWAY) + click(VENT) + click(COMPUTERS[2]), 1, 0x4, FOUND,
     2, 4, 1, {}, {}, {AT_REST[2]}, {}},
    {"the_card_goes_into_the_slot", CAFKID, click(CARD) + THREE_COMPUTERS + click(CARD_SLOT, 1000), 3, ALL_STOPPED,
     FOUND, 5, 5, 3, {BARCODE, sound("card_apply"), "balloon clean_and_fix_completed"}, {}, {GOOD_SCREEN},
     {CARD_LYING}},
    // Dropped, the card is no longer at the cursor: a computer is then a set
    // like any other. Its slot, clicked without a sound, carries it again.
    {"escape_drops_the_card_and_its_slot_carries_it_again_silently", CAFKID,
     click(CARD) + ESCAPE + click(COMPUTERS[0]) + click(SLOT) + click(COMPUTERS[0]), 1, 0x1, FOUND, 2, 3, 1,
     {sound("card_take"), BARCODE}, {"sound common item_click"}, {AT_REST[0]}, {}},
    {"empty_floor_is_swallowed_and_a_set_of_no_task_counted_once", CAFKID,
     click(AWAY) + click(COMPUTERS[0]) + click(VENT) + click(CARD), 1, 0, FOUND, 1, 3, 0, {sound("card_take")}, {},
     {}, {CARD_LYING}},
    // Saved with two computers stopped: the card waits in its slot punched
    // twice, and the third computer makes it ready.
    {"a_saved_card_comes_back_punched", CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, FOUND) + poke(STOPPED_COMPUTERS, 0x3),
     click(SLOT) + LOOK_AT_THE_CARD, 1, 0x3, FOUND, 0, 0, 0, {}, {}, {HOLES[0], HOLES[1], AT_REST[0], AT_REST[1]},
     {HOLES[2], CARD_LYING}},
    {"a_saved_task_goes_on_to_the_slot",
     CAFKID + poke(STAGE, 1) + poke(CAF_SLOTS, FOUND) + poke(STOPPED_COMPUTERS, 0x3),
     click(SLOT) + click(COMPUTERS[2]) + click(CARD_SLOT), 3, ALL_STOPPED, FOUND, 2, 2, 1,
     {BARCODE, sound("card_apply")}, {}, {GOOD_SCREEN}, {}},
    {"a_done_task_shows_the_hall_right",
     CAFKID + poke(STAGE, 3) + poke(CAF_DONE, 1, "u8") + poke(STOPPED_COMPUTERS, ALL_STOPPED), "", 3, ALL_STOPPED,
     FOUND, 0, 0, 0, {}, {}, {GOOD_SCREEN, AT_REST[0], AT_REST[1], AT_REST[2]}, {CARD_LYING}},
    // Outside the cafkid visit every computer runs and the main computer
    // works, whatever the record kept; it keeps no computer stopped.
    {"the_imp_visit_shows_the_hall_right", PRELUDE + poke(STOPPED_COMPUTERS, 0), "", 0, 0, LOST, 0, 0, 0, {}, {},
     {GOOD_SCREEN, AT_REST[0], AT_REST[1], AT_REST[2]}, {CARD_LYING, KEY_LYING, SCREWDRIVER_LYING, LADDER_PART_1}},
    {"the_far_visit_shows_the_hall_right",
     PRELUDE + poke(PROGRESS, 2) + poke(HIDDEN_ITEM_COUNT, 4, "u8") + poke(STOPPED_COMPUTERS, 0x2), "", 0, 0, LOST,
     0, 0, 0, {}, {}, {GOOD_SCREEN, AT_REST[0], AT_REST[1], AT_REST[2]},
     {CARD_LYING, KEY_LYING, SCREWDRIVER_LYING, LADDER_PART_1}},
};

INSTANTIATE_TEST_SUITE_P(FirstComputer, FirstComputerTask, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// The hint points at the card while it lies in the hall, and costs nothing
// once it is found.
TEST(FirstComputer, TheHintPointsAtTheCard)
{
    struct Case {
        const char* name;
        std::string play;
        unsigned hints_used;
    };
    const Case cases[] = {
        {"the card lost", click(BIG_CIRCLE_BUTTON) + click(CARD), 1},
        {"the card found, back in its slot", click(CARD) + ESCAPE + click(BIG_CIRCLE_BUTTON) + click(SLOT) +
                                                 click(COMPUTERS[0]), 0},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + "units 100\n" + OPEN + c.play + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, run.count("sound common big_circle_used")) << c.name;
        EXPECT_EQ(1u, u32(run.record(), STAGE)) << c.name;
    }
}

// --- What runs and what stands still ---

// Whether the box's pixels differ between any two of the screenshots.
bool changes(const std::vector<Screenshot>& shots, unsigned x0, unsigned y0, unsigned x1, unsigned y1)
{
    for (const Screenshot& shot : shots)
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x)
                if (shot.at(x, y) != shots.front().at(x, y))
                    return true;
    return false;
}

// The computers' lights blink until the card stops them; the ventilator
// turns, but not in the dark. Six screenshots 100 ms apart: every blinking
// light and the turning blades change within them.
TEST(FirstComputer, TheLightsBlinkAndTheVentilatorTurns)
{
    const std::string task_done = CAFKID + poke(PROGRESS, 5) + poke(STAGE, 3) + poke(CAF_DONE, 1, "u8") +
                                  poke(STOPPED_COMPUTERS, ALL_STOPPED) + poke(CHILD_STATE, 2);
    const std::string dark = click(KEY) + click(FUSE_BOX) + click(FUSE_1);
    struct Case {
        const char* name;
        std::string set_up, play;
        bool blinking[3];
        bool turning;
    };
    const Case cases[] = {
        {"the task to do", CAFKID, "", {true, true, true}, true},
        {"computer 2 stopped", CAFKID, click(CARD) + click(COMPUTERS[1]), {true, false, true}, true},
        {"the imp visit", PRELUDE, "", {false, false, false}, true},
        {"the fuse pulled", task_done, dark, {false, false, false}, false},
        {"the ladder up", task_done,
         dark + click(LADDER_PARTS[0]) + click(LADDER_PARTS[1]) + click(LADDER_PARTS[2]) + click(VENT),
         {false, false, false}, false},
        {"the grandfather out", task_done,
         dark + click(LADDER_PARTS[0]) + click(LADDER_PARTS[1]) + click(LADDER_PARTS[2]) + click(VENT) +
             click(SCREWDRIVER) + click(VENT),
         {false, false, false}, true},
    };
    for (const Case& c : cases) {
        KxTempFolder folder("kx-first-computer");
        std::string script = c.set_up + OPEN + c.play + "move 300 470\n";
        for (int i = 0; i < 6; ++i)
            script += "wait 100\nscreenshot " + folder.Path() + "/" + std::to_string(i) + ".png\n";
        Played run = play(script);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        std::vector<Screenshot> shots;
        for (int i = 0; i < 6; ++i)
            shots.push_back(read_screenshot(folder.Path() + "/" + std::to_string(i) + ".png"));
        for (unsigned computer = 0; computer < 3; ++computer) {
            unsigned left = 172 + 92 * computer;
            EXPECT_EQ(c.blinking[computer], changes(shots, left, 184, left + 60, 248))
                << c.name << ": computer " << computer + 1;
        }
        EXPECT_EQ(c.turning, changes(shots, 592, 112, 662, 182)) << c.name << ": the ventilator";
    }
}

// --- The grandfather's rescue ---

const std::string TASK_DONE = CAFKID + poke(PROGRESS, 5) + poke(STAGE, 3) + poke(CAF_DONE, 1, "u8") +
                              poke(STOPPED_COMPUTERS, ALL_STOPPED);
const std::string FOUND_HIM = TASK_DONE + poke(CHILD_STATE, 2);
// The rescue's steps up to each state.
const std::string TO_4 = click(KEY) + click(FUSE_BOX);
const std::string TO_5 = TO_4 + click(FUSE_1);
const std::string TO_8 = TO_5 + click(LADDER_PARTS[0]) + click(LADDER_PARTS[1]) + click(LADDER_PARTS[2]);
const std::string TO_9 = TO_8 + click(VENT);
// Every part still lying in the hall, and none.
constexpr unsigned ALL_PARTS_LEFT = ~0x7u;
constexpr unsigned NO_PART_LEFT = ~0u;

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    unsigned parts_taken;  // as the record keeps them
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
    std::vector<Probe> shown, hidden;
    std::string change = "";  // of the description, when not empty
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstComputerRescue : public ::testing::TestWithParam<RescueCase> {};

// Misses are a second apart where three in a row would come near each
// other: quick clicks around one spot block the clicks.
TEST_P(FirstComputerRescue, StepByStep)
{
    const RescueCase& c = GetParam();
    KxTempFolder folder("kx-first-computer");
    const std::string shot = folder.Path() + "/shot.png";
    DataCopy data;
    if (!c.change.empty())
        data.add_scene("first_computer", c.change, "ScreenFirstComputer", "assets/first_computer/description.lua");
    Played run = play(c.set_up + OPEN + c.play + "move 300 470\nwait 20\nscreenshot " + shot + "\n" + RECORD,
                      c.change.empty() ? KX_DATA_DIR : data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.parts_taken, u32(record, LADDER_PARTS_TAKEN));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
    check_probes(shot, c.shown, c.hidden);
}

const RescueCase RESCUE_CASES[] = {
    // Before the key, the fuse box and a ladder part do nothing; with the
    // key in hand, neither the floor nor the mission hint takes it.
    {"the_key_opens_the_fuse_box", FOUND_HIM,
     click(LADDER_PARTS[0]) + click(FUSE_BOX, 1010) + click(KEY, 600) + click(AWAY, 1010) + click(MISSION_HINT) +
         click(FUSE_BOX, 600),
     4, ALL_PARTS_LEFT, 2, 5,
     {kid_sound("key_take"), rescue_balloon(1), kid_sound("key_apply"), rescue_balloon(2)}, {},
     {FUSE_BOX_OPEN, FUSE_IN, LIT_WALL, LADDER_PART_1}, {KEY_LYING, FUSE_BOX_CLOSED}},
    {"fuse_1_pulled_darkens_the_hall", FOUND_HIM, TO_4 + click(LADDER_PARTS[0], 1010) + click(FUSE_1, 600), 5,
     ALL_PARTS_LEFT, 3, 4, {kid_sound("fuse_removed"), rescue_balloon(3)}, {},
     {in_the_dark(FUSE_OUT), in_the_dark(FUSE_BOX_OPEN), in_the_dark(LADDER_PART_1)}, {LIT_WALL, FUSE_IN}},
    // The first two parts leave the pending balloon queued; the third drops
    // what is pending and makes the ladder.
    {"three_parts_in_any_order_make_the_ladder", FOUND_HIM,
     TO_5 + click(LADDER_PARTS[2]) + click(LADDER_PARTS[0]) + click(LADDER_PARTS[1], 600), 8, NO_PART_LEFT, 6, 6,
     {kid_sound("ladder_part_take"), kid_sound("ladder_part_take"), kid_sound("ladder_part_take"),
      rescue_balloon(6)},
     {rescue_balloon(5)}, {}, {in_the_dark(LADDER_PART_1)}},
    // Part 2 taken: its bit set, the bits of the others still clear.
    {"a_part_taken_calls_for_the_others", FOUND_HIM, TO_5 + "wait 6000\n" + click(LADDER_PARTS[1], 600), 6,
     ~0x5u, 4, 4, {rescue_balloon(3), kid_sound("ladder_part_take"), rescue_balloon(5)}, {},
     {in_the_dark(LADDER_PART_1)}, {}},
    // With the ladder in hand the fuse box and the floor do nothing.
    {"the_ladder_goes_up_at_the_vent", FOUND_HIM, TO_8 + click(AWAY, 1010) + click(FUSE_BOX, 1010) + click(VENT, 600),
     9, NO_PART_LEFT, 7, 9, {kid_sound("ladder_apply"), rescue_balloon(4)}, {},
     {in_the_dark(PLACED_LADDER), in_the_dark(SCREWDRIVER_LYING)}, {LIT_WALL}},
    // The vent does nothing before the screwdriver is in hand.
    {"the_screwdriver_opens_the_vent", FOUND_HIM,
     TO_9 + click(VENT, 1010) + click(SCREWDRIVER, 600) + click(AWAY, 1010) + click(VENT, 1000), 15, NO_PART_LEFT, 9,
     11,
     {kid_sound("screwdriver_take"), "balloon rescue_item_found", kid_sound("screwdriver_apply")},
     {}, {LIT_WALL, PLACED_LADDER, FUSE_BOX_OPEN, FUSE_OUT}, {SCREWDRIVER_LYING, FUSE_IN}},
    // Without a placed ladder in the description the step shows nothing
    // new, and the rescue goes on.
    {"no_placed_ladder", FOUND_HIM, TO_9 + click(SCREWDRIVER) + click(VENT), 15, NO_PART_LEFT, 9, 9,
     {kid_sound("ladder_apply"), kid_sound("screwdriver_apply")}, {}, {LIT_WALL}, {PLACED_LADDER},
     "d.child_rescue.screen_specific.placed_ladder = nil drop(d.scene_items, 'ladder_placed')"},
    // Before the grandfather is found, the rescue's things are sets like
    // any other.
    {"nothing_before_he_is_found", TASK_DONE,
     click(KEY) + click(HEAT_SENSOR_BUTTON) + click(GRANDPA, 700) + click(KEY), 3, ALL_PARTS_LEFT, 2, 3,
     {"sound common kid_found_thermal", kid_sound("key_take")}, {}, {}, {KEY_LYING}},
    // Escape with a tool in hand leaves the scene; reopened, the rescue
    // starts again with him found and everything back.
    {"escape_with_the_key_leaves_the_scene", FOUND_HIM, click(KEY) + LEAVE + OPEN + TO_4, 4, ALL_PARTS_LEFT, 3, 3,
     {kid_sound("key_take"), LEFT, kid_sound("key_take"), kid_sound("key_apply")}, {},
     {FUSE_BOX_OPEN, LIT_WALL}, {}},
    {"escape_with_the_ladder_leaves_the_scene", FOUND_HIM, TO_8 + LEAVE + OPEN + TO_8, 8, NO_PART_LEFT, 12, 12,
     {kid_sound("ladder_part_take"), LEFT, kid_sound("key_take"), kid_sound("ladder_part_take")}, {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(FirstComputer, FirstComputerRescue, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// A rescue saved on its way, whatever its step, starts again with him
// found: the key, the closed fuse box, fuse 1, the lights and every ladder
// part back, the ladder down; the key then works as at first.
TEST(FirstComputer, ARescueSavedOnItsWayStartsAgain)
{
    for (unsigned state = 3; state <= 10; ++state) {
        SCOPED_TRACE("saved in child state " + std::to_string(state));
        KxTempFolder folder("kx-first-computer");
        const std::string shot = folder.Path() + "/shot.png";
        // Kept as taken, the parts come back all the same.
        Played run = play(TASK_DONE + poke(CHILD_STATE, state) + poke(LADDER_PARTS_TAKEN, NO_PART_LEFT) + OPEN +
                          "screenshot " + shot + "\n" + click(KEY) + RECORD);
        ASSERT_EQ(0, run.status) << run.errors << run.text();
        check_probes(shot, {KEY_LYING, FUSE_BOX_CLOSED, LIT_WALL, LADDER_PART_1, SCREWDRIVER_LYING},
                     {PLACED_LADDER, FUSE_OUT});
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << run.text();
        EXPECT_EQ(3u, u32(record, CHILD_STATE));
        EXPECT_EQ(ALL_PARTS_LEFT, u32(record, LADDER_PARTS_TAKEN));
        EXPECT_EQ(1u, run.count(kid_sound("key_take")));
    }
}

// The rescue's hint points at the step's object, and leaves a tool in hand
// where it is.
TEST(FirstComputer, TheRescueHintPointsAtTheStep)
{
    struct Case {
        const char* name;
        std::string play;
        unsigned hints_used;
        unsigned child_state;
    };
    const Case cases[] = {
        {"the key", click(BIG_CIRCLE_BUTTON) + click(KEY), 1, 3},
        {"the key in hand", click(KEY) + click(BIG_CIRCLE_BUTTON) + click(FUSE_BOX), 0, 4},
        {"a ladder part", TO_5 + click(LADDER_PARTS[0]) + click(BIG_CIRCLE_BUTTON) + click(LADDER_PARTS[1]), 1, 7},
        {"the screwdriver", TO_9 + click(BIG_CIRCLE_BUTTON) + click(SCREWDRIVER), 1, 10},
    };
    for (const Case& c : cases) {
        Played run = play(FOUND_HIM + "units 100\n" + OPEN + c.play + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.child_state, u32(run.record(), CHILD_STATE)) << c.name;
    }
}

// --- A damaged description ---

class FirstComputerInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(FirstComputerInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenFirstComputer", "assets/first_computer/description.lua");
}

// Removes the animation entry of the named set.
std::string still(const char* set)
{
    return std::string("for i, entry in ipairs(d.scene_items_animations) do if entry.name == '") + set +
           "' then table.remove(d.scene_items_animations, i) break end end";
}

const InitCase INIT_CASES[] = {
    {"no_card_slot", "d.clean_and_fix.main_comp_target_rectangle = nil", "Comp rectangle was not specified"},
    {"no_card_text", "d.clean_and_fix.punchcard_description = nil",
     "Required string 'punchcard_description' is empty or was not specified"},
    {"a_card_without_a_silhouette", "drop(d.hud_items, 'punchcard_silhouette')",
     "Unable to retrieve item set 'punchcard_silhouette' used by 'punchcard_hidden'"},
    {"no_card_punched_twice", "d.clean_and_fix.punchard_hud_p2 = nil",
     "Name of input set 'punchard_hud_p2' can not be retrieved"},
    {"no_third_computer", "d.clean_and_fix.third_comp = 'abacus'",
     "Unable to retrieve item set 'abacus' used by 'third_comp'"},
    {"lights_that_do_not_blink", still("lights_2"),
     "The set 'lights_2' needs an animation: the scene starts and stops it"},
    {"a_ventilator_that_does_not_turn", still("ventilator"),
     "The set 'ventilator' needs an animation: the scene starts and stops it"},
    {"no_ladder", "d.child_rescue.screen_specific.ladder = nil", "The list 'ladder' names no item sets"},
    {"an_empty_ladder", "d.child_rescue.screen_specific.ladder = {}", "The list 'ladder' names no item sets"},
    {"two_ladder_parts", "d.child_rescue.screen_specific.ladder = { 'ladder_part_1', 'ladder_part_2' }",
     "The list 'ladder' names 2 item sets; the ladder takes 3 parts"},
    {"more_ladder_parts_than_the_mask_has_bits",
     "for i = 4, 33 do d.child_rescue.screen_specific.ladder[i] = 'ladder_part_1' end",
     "The list 'ladder' names 33 item sets; the record keeps at most 32"},
    {"a_ladder_part_that_is_no_set", "d.child_rescue.screen_specific.ladder[2] = 'stool'",
     "Nonexstent item set name 'stool' specified within table 'ladder'"},
    {"no_lights", "d.child_rescue.screen_specific.volum = nil", "Name of input set 'volum' can not be retrieved"},
    {"no_ladder_at_the_cursor", "drop(d.hud_items, 'ladder_hud')",
     "Unable to retrieve item set 'ladder_hud' used by 'ladder_comp_hud'"},
    {"a_placed_ladder_that_is_no_set", "d.child_rescue.screen_specific.placed_ladder = 'stepladder'",
     "Unable to retrieve item set 'stepladder' used by 'placed_ladder'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, FirstComputerInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
