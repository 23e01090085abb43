// The FirstTV scene through the driver: the show's name laid letter by
// letter, click by click with its requesters, record and what shows
// (occupied places, the first free place, both orders of the two H, letters
// picked up off the floor, records restored, the first two visits); the
// hints; the blueprints, the key and the cabinet of the rescue, with rescue
// records restored; and the panics of a damaged description. Its three
// visits to the end are tests/scenes/playthroughs/first_tv.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t BLUEPRINTS_TAKEN = 504;
constexpr size_t PLACES = 532;  // nine u32
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;  // u32 per slot
constexpr size_t STAGE = 656;

constexpr unsigned LOST = 1, FOUND = 2;
constexpr unsigned LETTERS = 9;
using Nine = std::vector<unsigned>;

// Every gadget complete with its parts (none lies in the scene), no
// tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\ngadget all\n";
const std::string OPEN = "open first_tv\nwait 600\n";
const std::string RECORD = "record first_tv\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Escape with the key carried leaves the scene (opened without the hub, to
// the main loop).
const std::string LEAVE = "escape\n";
const std::string LEFT = "quit main_loop";

// Letter i of NIGHTSHOW: where it lies in the studio (the top-left corner
// of its 64-pixel tile) and its tile's colour.
const unsigned STUDIO[LETTERS][2] = {{30, 488},  {565, 100}, {190, 488}, {140, 100}, {350, 488},
                                     {455, 100}, {510, 488}, {345, 100}, {670, 488}};
const uint32_t COLOUR[LETTERS] = {0xC83232, 0xE6821E, 0xBEAA1E, 0x3CA046, 0x2896A0,
                                  0x325AC8, 0x7846BE, 0xBE3C96, 0x825A32};
// An empty place's painted ground.
const uint32_t EMPTY_PLACE = 0x686672;
const unsigned N = 0, I = 1, G = 2, H1 = 3, T = 4, S = 5, H2 = 6, O = 7, W = 8;

std::string point(unsigned x, unsigned y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

// Where to click: a letter on its tile, a slot on its text (slot s holds
// letter 8 - s), a place in its middle.
std::string in_studio(unsigned letter)
{
    return point(STUDIO[letter][0] + 32, STUDIO[letter][1] + 32);
}
std::string slot_of(unsigned letter)
{
    return point(145 + 60 * (8 - letter), 34);
}
std::string place(unsigned k)
{
    return point(76 + 80 * k, 398);
}

const char* const BLUEPRINTS[] = {"202 203", "362 203", "522 203"};
const char* const KEY = "136 583";
// The props cabinet's doors: the hideout rectangle (672, 108) to (786, 336).
const char* const CABINET = "729 300";
// The bare floor between the places and the front of the studio: no set.
const char* const AWAY = "400 462";
const char* const HUD_BAND = "400 40";
const char* const MISSION_HINT = "400 12";
const char* const BIG_CIRCLE_BUTTON = "675 56";
const char* const HEAT_SENSOR_BUTTON = "56 109";
const char* const CHILD = "729 274";

// What shows: a letter's tile in the studio or in a place, an empty place,
// a blueprint's paper, the keyhole's brass plate, the key's name plate.
Probe studio_letter(unsigned letter)
{
    return {"a letter in the studio", STUDIO[letter][0] + 6, STUDIO[letter][1] + 6, COLOUR[letter]};
}
Probe laid(unsigned letter, unsigned k)
{
    return {"a letter on the floor", 50 + 80 * k, 372, COLOUR[letter]};
}
Probe empty(unsigned k)
{
    return {"an empty place", 50 + 80 * k, 372, EMPTY_PLACE};
}
const Probe BLUEPRINT_1 = {"blueprint 1", 172, 178, 0x2850AA};
const Probe BLUEPRINT_2 = {"blueprint 2", 332, 178, 0x2850AA};
const Probe KEYHOLE = {"the keyhole", 718, 153, 0xDEB640};
const Probe KEY_SHOWN = {"the key", 114, 584, 0xFAF5DC};

std::string click(const std::string& at, unsigned wait = 20)
{
    return "click " + at + "\nwait " + std::to_string(wait) + "\n";
}

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke first_tv " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_nine(size_t offset, const Nine& values)
{
    std::string pokes;
    for (size_t i = 0; i < values.size(); ++i)
        pokes += poke(offset + 4 * i, values[i]);
    return pokes;
}

// Taking a letter out of the studio; carrying it from its slot onto a
// place.
std::string take(unsigned letter)
{
    return click(in_studio(letter));
}
std::string lay(unsigned letter, unsigned k)
{
    return click(slot_of(letter)) + click(place(k));
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// The place values of the word laid (place k holds slot + 1 of letter k).
const Nine WORD = {9, 8, 7, 6, 5, 4, 3, 2, 1};
const Nine NO_LETTER_LAID(LETTERS, 0);
const Nine ALL_LOST(LETTERS, LOST);

const std::string TAKE = sound("letter_take");
const std::string APPLY = sound("letter_apply");
const std::string COMPLETED = "balloon clean_and_fix_completed";

// --- The word ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    Nine places;
    Nine slots;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
    std::vector<Probe> shown, hidden;
    std::string change = "";  // of the description, when not empty
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstTvWord : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record (or on the
// opening, which saves it too): clicks that change nothing of the task
// leave it as it was.
TEST_P(FirstTvWord, ClicksRecordAndWhatShows)
{
    const TaskCase& c = GetParam();
    KxTempFolder folder("kx-first-tv");
    const std::string shot = folder.Path() + "/shot.png";
    DataCopy data;
    if (!c.change.empty())
        data.add_scene("first_tv", c.change, "ScreenFirstTV", "assets/first_tv/description.lua");
    Played run = play(c.set_up + OPEN + c.play + "wait 20\nscreenshot " + shot + "\n" + RECORD,
                      c.change.empty() ? KX_DATA_DIR : data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.stage, unsigned(record[CAF_DONE]));
    for (size_t k = 0; k < LETTERS; ++k) {
        EXPECT_EQ(c.places[k], u32(record, PLACES + 4 * k)) << "place " << k;
        EXPECT_EQ(c.slots[k], u32(record, CAF_SLOTS + 4 * k)) << "slot " << k;
    }
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();

    Screenshot screen = read_screenshot(shot);
    ASSERT_EQ(800u, screen.width);
    for (const Probe& probe : c.shown)
        EXPECT_TRUE(close_to(probe.colour, screen.at(probe.x, probe.y)))
            << probe.what << " at " << probe.x << " " << probe.y << " hidden: " << std::hex
            << screen.at(probe.x, probe.y);
    for (const Probe& probe : c.hidden)
        EXPECT_FALSE(close_to(probe.colour, screen.at(probe.x, probe.y)))
            << probe.what << " at " << probe.x << " " << probe.y << " shown";
}

// Slots in their states, slot 0 (W) first.
Nine slots_with(std::initializer_list<std::pair<unsigned, unsigned>> letter_states)
{
    Nine slots = ALL_LOST;
    for (const auto& [letter, state] : letter_states)
        slots[8 - letter] = state;
    return slots;
}

// Laid so far: every letter but the two H, whose letters are in hand.
const std::string H_LEFT = CAFKID + poke_nine(PLACES, {9, 8, 7, 0, 5, 4, 0, 2, 1}) +
                           poke_nine(CAF_SLOTS, slots_with({{H1, FOUND}, {H2, FOUND}}));
// Laid so far: every letter but O and W, in hand.
const std::string O_W_LEFT = CAFKID + poke_nine(PLACES, {9, 8, 7, 6, 5, 4, 3, 0, 0}) +
                             poke_nine(CAF_SLOTS, slots_with({{O, FOUND}, {W, FOUND}}));
// The box of place 1 reaches over place 0; the letter G lies in place 4
// lower than the place's box, so that its lower half is outside it.
const char* const PLACE_1_OVER_PLACE_0 =
    "for _, item in ipairs(d.scene_items) do if item.name == 'letter_0_in_place_1' then item.image.x = 44 end end";
const char* const G_LOW_IN_PLACE_4 =
    "for _, item in ipairs(d.scene_items) do if item.name == 'letter_2_in_place_4' then item.image.y = 406 end end";
const std::string ON_LOW_G = "396 460";

std::string take_all_but_w()
{
    std::string clicks;
    for (unsigned letter : {N, I, G, H1, T, S, H2, O})
        clicks += take(letter);
    return clicks;
}

const TaskCase TASK_CASES[] = {
    // Taken, a letter waits in its slot; the slot carries it onto a place.
    {"a_letter_is_taken_into_its_slot_and_laid_from_there", CAFKID, take(N) + "wait 600\n" + lay(N, 0), 0,
     {9, 0, 0, 0, 0, 0, 0, 0, 0}, ALL_LOST, 2, 2, {TAKE, "sound common item_click", APPLY},
     {"balloon clean_and_fix_info_1"}, {laid(N, 0), studio_letter(G)}, {studio_letter(N)}},
    // An occupied place leaves the letter on the cursor for the next click.
    {"an_occupied_place_keeps_the_letter", CAFKID, take(N) + take(I) + lay(N, 0) + lay(I, 0) + click(place(1)), 0,
     {9, 8, 0, 0, 0, 0, 0, 0, 0}, ALL_LOST, 4, 5, {APPLY, APPLY}, {}, {laid(N, 0), laid(I, 1)}, {}},
    // Where two boxes hold the point the first free place wins; picking up
    // the letter there leaves the neighbour, which still shows its own.
    {"the_first_free_place_wins_and_a_pick_up_leaves_the_neighbour", CAFKID,
     take(N) + take(I) + lay(N, 0) + lay(I, 0) + click(place(0)), 0, {0, 8, 0, 0, 0, 0, 0, 0, 0},
     slots_with({{N, FOUND}}), 5, 5, {APPLY, APPLY, TAKE}, {}, {laid(I, 1), empty(0)}, {laid(N, 0)},
     PLACE_1_OVER_PLACE_0},
    // Picked up off the floor, a letter goes elsewhere from its slot.
    {"a_laid_letter_picked_up_goes_elsewhere", CAFKID, take(G) + lay(G, 4) + click(place(4)) + lay(G, 2), 0,
     {0, 0, 7, 0, 0, 0, 0, 0, 0}, ALL_LOST, 4, 4, {TAKE, APPLY, TAKE, APPLY}, {}, {laid(G, 2), empty(4)}, {}},
    // A click on the letter outside letter 0's box of its place picks it up
    // too, and frees exactly that place.
    {"a_letter_picked_up_outside_the_place_box_frees_its_place", CAFKID,
     take(G) + lay(G, 4) + click(ON_LOW_G) + lay(G, 2) + take(T) + lay(T, 4), 0, {0, 0, 7, 0, 5, 0, 0, 0, 0},
     ALL_LOST, 6, 6, {TAKE, APPLY, TAKE, APPLY, TAKE, APPLY}, {}, {laid(G, 2), laid(T, 4)}, {},
     G_LOW_IN_PLACE_4},
    // The two H stand in places 4 and 7 (3 and 6 from 0) in either order.
    {"the_word_with_the_h_in_order", H_LEFT, lay(H1, 3) + lay(H2, 6) + "until " + COMPLETED + " 3000\n", 1, WORD,
     ALL_LOST, 2, 2, {APPLY, APPLY, "sound common caf_completed", COMPLETED}, {},
     {laid(H1, 3), laid(H2, 6), laid(N, 0), laid(W, 8)}, {}},
    {"the_word_with_the_h_swapped", H_LEFT, lay(H1, 6) + lay(H2, 3) + "until " + COMPLETED + " 3000\n", 1,
     {9, 8, 7, 3, 5, 4, 6, 2, 1}, ALL_LOST, 2, 2, {APPLY, APPLY, COMPLETED}, {}, {laid(H2, 3), laid(H1, 6)}, {}},
    {"a_wrong_word_is_not_done", O_W_LEFT, lay(W, 7) + lay(O, 8) + "wait 1000\n", 0, {9, 8, 7, 6, 5, 4, 3, 1, 2},
     ALL_LOST, 2, 2, {APPLY, APPLY}, {COMPLETED, "sound common caf_completed"}, {laid(W, 7), laid(O, 8)}, {}},
    // The last letter out of the studio says so; the others do not.
    {"eight_letters_out_of_the_studio_say_nothing", CAFKID, take_all_but_w() + "wait 1000\n", 0, NO_LETTER_LAID,
     slots_with({{N, FOUND}, {I, FOUND}, {G, FOUND}, {H1, FOUND}, {T, FOUND}, {S, FOUND}, {H2, FOUND}, {O, FOUND}}),
     8, 8, {}, {"balloon clean_and_fix_info_1"}, {studio_letter(W)}, {studio_letter(N), studio_letter(H2)}},
    {"the_last_letter_out_of_the_studio_says_so", CAFKID, take_all_but_w() + take(W) + "wait 600\n", 0,
     NO_LETTER_LAID, Nine(LETTERS, FOUND), 9, 9, {TAKE, info_balloon(1)}, {}, {}, {studio_letter(W)}},
    // With the studio empty from the start, a letter off the floor says
    // nothing.
    {"a_letter_off_the_floor_says_nothing",
     CAFKID + poke(PLACES, 9) + poke_nine(CAF_SLOTS, {2, 2, 2, 2, 2, 2, 2, 2, LOST}), click(place(0)) + "wait 1000\n",
     0, NO_LETTER_LAID, Nine(LETTERS, FOUND), 1, 1, {TAKE}, {"balloon clean_and_fix_info_1"}, {empty(0)}, {}},
    // Carried, a letter stays on the cursor through a miss on bare floor
    // and on a set of no task.
    {"a_miss_keeps_the_letter", CAFKID, take(N) + click(slot_of(N)) + click(AWAY) + click(BLUEPRINTS[0]) +
     click(place(0)), 0, {9, 0, 0, 0, 0, 0, 0, 0, 0}, ALL_LOST, 2, 4, {APPLY}, {}, {laid(N, 0)}, {}},
    // The HUD sends it back to its slot: the place is then bare floor.
    {"the_hud_drops_the_letter", CAFKID, take(N) + click(slot_of(N)) + click(HUD_BAND) + click(place(0)), 0,
     NO_LETTER_LAID, slots_with({{N, FOUND}}), 1, 1, {TAKE}, {APPLY}, {empty(0)}, {}},
    {"escape_drops_the_letter_and_its_slot_carries_it_again", CAFKID,
     take(N) + click(slot_of(N)) + ESCAPE + click(place(0)) + lay(N, 0), 0, {9, 0, 0, 0, 0, 0, 0, 0, 0}, ALL_LOST,
     2, 2, {TAKE, "sound common item_click", "sound common item_click", APPLY}, {}, {laid(N, 0)}, {}},
    // Bare floor is swallowed; a set of no task is counted once, by the
    // screen.
    {"bare_floor_is_swallowed_and_a_set_of_no_task_counted_once", CAFKID,
     click(AWAY) + click(BLUEPRINTS[0]) + take(N), 0, NO_LETTER_LAID, slots_with({{N, FOUND}}), 1, 2,
     {"sound common empty_scene_click", TAKE}, {}, {BLUEPRINT_1}, {studio_letter(N)}},
    // Saved with N and G on the floor (G wrong) and I in hand.
    {"a_saved_task_goes_on",
     CAFKID + poke_nine(PLACES, {9, 0, 0, 0, 7, 0, 0, 0, 0}) + poke_nine(CAF_SLOTS, slots_with({{I, FOUND}})),
     lay(I, 1) + click(place(4)), 0, {9, 8, 0, 0, 0, 0, 0, 0, 0}, slots_with({{G, FOUND}}), 2, 2, {APPLY, TAKE}, {},
     {laid(N, 0), laid(I, 1), empty(4), studio_letter(T)}, {studio_letter(I), studio_letter(G), studio_letter(N)}},
    // A damaged record: a value no letter has, and a letter in two places,
    // leave those places empty. (A stage the task does not have starts the
    // whole task afresh, places and all: damaged_records_test.cpp.)
    {"a_damaged_record_empties_those_places", CAFKID + poke_nine(PLACES, {12, 9, 9}), "", 0,
     {0, 9, 0, 0, 0, 0, 0, 0, 0}, ALL_LOST, 0, 0, {}, {}, {laid(N, 1), empty(0), empty(2), studio_letter(I)}, {}},
    {"a_done_task_shows_the_word", CAFKID + poke(STAGE, 1) + poke(CAF_DONE, 1, "u8") + poke_nine(PLACES, WORD), "",
     1, WORD, ALL_LOST, 0, 0, {}, {}, {laid(N, 0), laid(H1, 3), laid(H2, 6), laid(W, 8)},
     {studio_letter(N), studio_letter(W)}},
    // Outside the cafkid visit the word stands finished whatever the record
    // kept (the first visit starts a new one), and neither a blueprint nor
    // the key shows.
    {"the_imp_visit_shows_the_word", PRELUDE, "", 0, NO_LETTER_LAID, ALL_LOST, 0, 0, {}, {}, {laid(N, 0), laid(H1, 3), laid(T, 4), laid(W, 8)},
     {studio_letter(N), studio_letter(I), BLUEPRINT_1, KEY_SHOWN}},
    {"the_far_visit_shows_the_word",
     PRELUDE + poke(PROGRESS, 2) + poke(HIDDEN_COUNT, 4, "u8") + poke_nine(PLACES, {5, 0, 0, 9}), "", 0,
     {5, 0, 0, 9, 0, 0, 0, 0, 0}, ALL_LOST, 0, 0, {}, {}, {laid(N, 0), laid(H2, 6), laid(O, 7)},
     {studio_letter(T), studio_letter(O), BLUEPRINT_1, KEY_SHOWN}},
};

INSTANTIATE_TEST_SUITE_P(FirstTV, FirstTvWord, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- The hint ---

// The task's hint points at the first letter still to take (and is paid
// for); once the child is found, at a blueprint, then at the key; with the
// key carried the hint button is a HUD item like any other.
const std::string TASK_DONE =
    CAFKID + poke(PROGRESS, 5) + poke(STAGE, 1) + poke(CAF_DONE, 1, "u8") + poke_nine(PLACES, WORD);
const std::string FOUND_CHILD = TASK_DONE + poke(CHILD_STATE, 2);
const std::string ALL_BLUEPRINTS = click(BLUEPRINTS[0]) + click(BLUEPRINTS[1]) + click(BLUEPRINTS[2], 600);

TEST(FirstTV, TheHintPointsAtWhatIsLeft)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        unsigned hints_used;
    };
    const Case cases[] = {
        {"a letter to take", CAFKID, click(BIG_CIRCLE_BUTTON), 1},
        {"a blueprint", FOUND_CHILD, click(BIG_CIRCLE_BUTTON), 1},
        {"the key", FOUND_CHILD, ALL_BLUEPRINTS + click(BIG_CIRCLE_BUTTON), 1},
        {"the key carried", FOUND_CHILD, ALL_BLUEPRINTS + click(KEY) + click(BIG_CIRCLE_BUTTON), 0},
    };
    for (const Case& c : cases) {
        Played run = play(c.set_up + "units 100\n" + OPEN + c.play + "wait 20\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.hints_used, run.count("sound common big_circle_used")) << c.name;
    }
}

// --- Blueprints, key and cabinet ---

struct RescueCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state;
    unsigned blueprints_left;  // bit i for blueprint i
    std::vector<std::string> lines;
    std::vector<std::string> absent;
    std::vector<Probe> shown, hidden;
};

void PrintTo(const RescueCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstTvRescue : public ::testing::TestWithParam<RescueCase> {};

TEST_P(FirstTvRescue, BlueprintsKeyAndCabinet)
{
    const RescueCase& c = GetParam();
    KxTempFolder folder("kx-first-tv-rescue");
    const std::string shot = folder.Path() + "/shot.png";
    Played run = play(c.set_up + OPEN + c.play + "screenshot " + shot + "\n" + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(~c.blueprints_left, u32(record, BLUEPRINTS_TAKEN));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
    Screenshot screen = read_screenshot(shot);
    ASSERT_EQ(800u, screen.width);
    for (const Probe& probe : c.shown)
        EXPECT_TRUE(close_to(probe.colour, screen.at(probe.x, probe.y))) << probe.what << " hidden";
    for (const Probe& probe : c.hidden)
        EXPECT_FALSE(close_to(probe.colour, screen.at(probe.x, probe.y))) << probe.what << " shown";
}

std::string kid_sound(const char* name)
{
    return std::string("sound kid_sounds ") + name;
}

const std::string BLUEPRINT_TAKE = kid_sound("blueprint_take");
const std::string KEY_TAKE = kid_sound("key_take");
const std::string KEY_APPLY = kid_sound("key_apply");
constexpr unsigned ALL_THREE = 0x7;
const std::string WHOLE_RESCUE = ALL_BLUEPRINTS + click(KEY, 600) + click(CABINET, 1000);
// Misses with the key carried, a second apart (three quick clicks near
// each other would block the clicks): the HUD, the mission hint, and just
// outside the cabinet's rectangle on each side (its right and bottom edges
// are outside it).
const std::string MISSES = click(HUD_BAND, 1010) + click(MISSION_HINT, 1010) + click("671 200", 1010) +
                           click("786 200", 1010) + click("700 336", 1010) + click("700 107", 1010);

const RescueCase RESCUE_CASES[] = {
    {"a_blueprint_with_others_left_plays_no_sound", FOUND_CHILD, click(BLUEPRINTS[1], 600), 2, 0x5,
     {"balloon rescue_info_1"}, {BLUEPRINT_TAKE}, {BLUEPRINT_1, KEY_SHOWN}, {BLUEPRINT_2, KEYHOLE}},
    {"the_last_blueprint_shows_the_keyhole", FOUND_CHILD, ALL_BLUEPRINTS + "until balloon rescue_info_2 8000\n", 13,
     0, {BLUEPRINT_TAKE, "balloon rescue_info_1", "balloon rescue_info_2"}, {}, {KEYHOLE, KEY_SHOWN},
     {BLUEPRINT_1, BLUEPRINT_2}},
    // Before the last blueprint the key is a set like any other.
    {"the_key_waits_for_the_blueprints", FOUND_CHILD, click(BLUEPRINTS[0]) + click(KEY, 600), 2, 0x6, {},
     {KEY_TAKE}, {KEY_SHOWN}, {KEYHOLE}},
    {"the_key_taken_rides_on_the_cursor", FOUND_CHILD, ALL_BLUEPRINTS + click(KEY) + "until balloon rescue_info_3 20000\n",
     14, 0, {BLUEPRINT_TAKE, KEY_TAKE, "balloon rescue_info_3"}, {KEY_APPLY}, {KEYHOLE}, {KEY_SHOWN}},
    {"the_key_opens_the_cabinet", FOUND_CHILD, WHOLE_RESCUE, 15, 0, {BLUEPRINT_TAKE, KEY_TAKE, KEY_APPLY},
     {}, {KEYHOLE}, {KEY_SHOWN}},
    // The HUD, the mission hint and a miss keep the key; the cabinet's last
    // pixel inside takes it.
    {"misses_keep_the_key", FOUND_CHILD, ALL_BLUEPRINTS + click(KEY) + MISSES, 14, 0, {KEY_TAKE}, {KEY_APPLY}, {},
     {KEY_SHOWN}},
    {"the_cabinet_opens_at_its_last_pixel", FOUND_CHILD, ALL_BLUEPRINTS + click(KEY) + MISSES + click("785 335", 1000),
     15, 0, {KEY_TAKE, KEY_APPLY}, {}, {}, {}},
    // Before the child is found a blueprint is a set like any other.
    {"blueprints_wait_for_the_child", TASK_DONE, click(BLUEPRINTS[0]), 0, ALL_THREE, {}, {BLUEPRINT_TAKE},
     {BLUEPRINT_1}, {}},
    {"the_heat_sensor_finds_the_child", TASK_DONE, click(HEAT_SENSOR_BUTTON) + click(CHILD, 700) + WHOLE_RESCUE, 15, 0,
     {"sound common kid_found_thermal", BLUEPRINT_TAKE, KEY_TAKE, KEY_APPLY}, {}, {}, {}},
    // Escape with the key carried leaves the scene; reopened, the rescue
    // starts again with the child found and every blueprint back.
    {"escape_with_the_key_leaves_and_the_rescue_starts_again", FOUND_CHILD,
     ALL_BLUEPRINTS + click(KEY) + LEAVE + OPEN + WHOLE_RESCUE, 15, 0,
     {KEY_TAKE, LEFT, BLUEPRINT_TAKE, KEY_TAKE, KEY_APPLY}, {}, {}, {}},
    // Saved with every blueprint taken, in state 13 or 14, the rescue starts
    // again with the child found, every blueprint and the key back and the
    // keyhole hidden.
    {"a_rescue_saved_finding_the_key_has_every_blueprint_back",
     TASK_DONE + poke(CHILD_STATE, 13) + poke(BLUEPRINTS_TAKEN, ~0u), "", 2, ALL_THREE, {}, {},
     {BLUEPRINT_1, BLUEPRINT_2, KEY_SHOWN}, {KEYHOLE}},
    {"a_rescue_saved_with_the_key_taken_has_every_blueprint_back",
     TASK_DONE + poke(CHILD_STATE, 14) + poke(BLUEPRINTS_TAKEN, ~0u), click(BLUEPRINTS[2], 600), 2, 0x3,
     {"balloon rescue_info_1"}, {}, {BLUEPRINT_1, KEY_SHOWN}, {KEYHOLE}},
    // Before the child is found, the record's mask holds.
    {"blueprints_saved_before_the_child_is_found_stay_taken",
     TASK_DONE + poke(CHILD_STATE, 0) + poke(BLUEPRINTS_TAKEN, ~0x6u), "", 0, 0x6, {}, {}, {BLUEPRINT_2},
     {BLUEPRINT_1}},
};

INSTANTIATE_TEST_SUITE_P(FirstTV, FirstTvRescue, ::testing::ValuesIn(RESCUE_CASES),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });

// The child line of the mission hint follows the rescue: the tracks' line
// before the child is found, the blueprints, the key, the key to use while
// carried, nothing once rescued. Each line's text is a row of a different
// number of letters, and the line's white ink is measured.
TEST(FirstTV, TheChildLineFollowsTheRescue)
{
    const std::vector<std::pair<const char*, unsigned>> LINES{{"child_hint_find_tracks", 1},
                                                              {"firsttv_child_hint_find_blueprints", 2},
                                                              {"firsttv_child_hint_find_key", 4},
                                                              {"firsttv_child_hint_use_key", 8}};
    DataCopy data;
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& line : LINES)
        rows.push_back({line.first, std::string(line.second, 'M')});
    data.add_strings(rows);
    struct Case {
        const char* name;
        std::string set_up, play;
        unsigned letters;
    };
    const Case cases[] = {
        {"the child still hidden", TASK_DONE, "", 1},
        {"the child found", FOUND_CHILD, "", 2},
        {"the blueprints collected", FOUND_CHILD, ALL_BLUEPRINTS, 4},
        {"the key carried", FOUND_CHILD, ALL_BLUEPRINTS + click(KEY), 8},
        {"the child rescued", FOUND_CHILD, WHOLE_RESCUE, 0},
    };
    auto ink = [](const Screenshot& screen) {
        unsigned count = 0;
        for (unsigned y = 4; y < 24; ++y)
            for (unsigned x = 118; x < 728; ++x) {
                uint32_t rgb = screen.at(x, y);
                count += (rgb >> 16 & 255) > 200 && (rgb >> 8 & 255) > 200 && (rgb & 255) > 200;
            }
        return count;
    };
    KxTempFolder folder("kx-first-tv-line");
    const std::string shot = folder.Path() + "/line.png";
    double per_letter = 0;
    for (const Case& c : cases) {
        Played run = play(c.set_up + OPEN + c.play + "screenshot " + shot + "\n", data.path());
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        Screenshot screen = read_screenshot(shot);
        ASSERT_EQ(800u, screen.width) << c.name;
        if (per_letter == 0) {
            per_letter = ink(screen);
            ASSERT_GT(per_letter, 10.0) << c.name;
        }
        EXPECT_NEAR(c.letters * per_letter, ink(screen), per_letter / 2) << c.name;
    }
}

// --- A damaged description ---

class FirstTvInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(FirstTvInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenFirstTV", "assets/first_tv/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_n_text", "d.clean_and_fix.n_description = nil",
     "Required string 'n_description' is empty or was not specified"},
    {"no_h_text", "d.clean_and_fix.h_description = ''",
     "Required string 'h_description' is empty or was not specified"},
    {"no_ground_key", "d.clean_and_fix.n4_ground_2 = nil", "Name of input set 'n4_ground_2' can not be retrieved"},
    {"a_ground_set_missing", "drop(d.scene_items, 'letter_2_in_place_4')",
     "Unable to retrieve item set 'letter_2_in_place_4' used by 'n4_ground_2'"},
    {"no_studio_letter", "d.clean_and_fix.letter_studio_8 = nil",
     "Name of input set 'letter_studio_8' can not be retrieved"},
    {"a_studio_letter_without_a_silhouette", "drop(d.hud_items, 'letter_studio_3_silhouette')",
     "Unable to retrieve item set 'letter_studio_3_silhouette' used by 'letter_studio_3'"},
    {"no_letter_at_the_cursor", "drop(d.hud_items, 'letter_hud_5')",
     "Unable to retrieve item set 'letter_hud_5' used by 'letter_hud_5'"},
    {"no_rescue_key", "d.child_rescue.screen_specific.rescue_key = nil",
     "Name of input set 'rescue_key' can not be retrieved"},
    {"no_key_at_the_cursor", "drop(d.hud_items, 'rescue_key_hud')",
     "Unable to retrieve item set 'rescue_key_hud' used by 'rescue_key_hud'"},
    {"no_blueprints", "d.child_rescue.screen_specific.blueprint_scene = {}",
     "The list 'blueprint_scene' names no item sets"},
    {"blueprints_missing", "d.child_rescue.screen_specific.blueprint_scene = nil",
     "The list 'blueprint_scene' names no item sets"},
    {"more_blueprints_than_the_mask_has_bits",
     "for i = 4, 33 do d.child_rescue.screen_specific.blueprint_scene[i] = 'blueprint_1' end",
     "The list 'blueprint_scene' names 33 item sets; the record keeps at most 32"},
    {"a_blueprint_that_is_no_set", "d.child_rescue.screen_specific.blueprint_scene[2] = 'poster'",
     "Nonexstent item set name 'poster' specified within table 'blueprint_scene'"},
    {"no_keyhole", "d.child_rescue.screen_specific.keyhole = nil", "Name of input set 'keyhole' can not be retrieved"},
    {"no_hideout_rectangle", "d.child_rescue.screen_specific.hideout_target_rectangle = nil",
     "hideout_target_rectangle was not specified"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, FirstTvInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
