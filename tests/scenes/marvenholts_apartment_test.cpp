// Marvenholt's apartment and its note minigame through the driver: the
// minigame's attempts, melody, buttons and Escape, the row it shows, the
// scene opening it (and again on re-entry), the wardrobe's two locks and
// how a record restores them, a minigame solved with no scene to tell, and
// the panics of both damaged descriptions. Its three visits to the end are
// tests/scenes/playthroughs/marvenholts_apartment.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace scenetest;

namespace {

constexpr size_t CHILD_STATE = 492;
constexpr size_t OPENED_LOCKS = 500;
constexpr size_t CAF_DONE = 569;

// Every gadget assembled, no tutorials, and the scene's puzzle done (else
// the main loop would open the puzzle rather than the scene).
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n"
                            "poke marvenholts_apartment 0 u32 4294967295\n";
const std::string OPEN = "open marvenholts_apartment\nwait 300\n";
const std::string RECORD = "record marvenholts_apartment\n";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke marvenholts_apartment " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// The melody found and the child found: the locks wait for their clicks.
const std::string CHILD_FOUND = CAFKID + poke(CAF_DONE, 1, "u8") + poke(CHILD_STATE, 2);

std::string click(const std::string& point, unsigned wait = 0)
{
    return "click " + point + "\n" + (wait ? "wait " + std::to_string(wait) + "\n" : "");
}

// The middles of the glockenspiel's bars.
const std::map<char, std::string> KEYS = {
    {'c', "150 400"}, {'d', "232 400"}, {'e', "314 400"}, {'f', "396 400"},
    {'g', "478 400"}, {'a', "560 400"}, {'b', "642 400"},
};

// A click on each key of the notes, one after the other.
std::string keys(const std::string& notes)
{
    std::string script;
    for (char note : notes)
        script += click(KEYS.at(note));
    return script;
}

const std::string MELODY = "gggefffd";
// A frame for the scene to be told, once the completion requester has gone.
const std::string SETTLE = "wait 100\n";
const char* const PLAY_AGAIN = "235 556";
const char* const TIME_MACHINE = "565 556";

std::string note(char name)
{
    return std::string("sound marvenholts_fifth ") + name;
}

const std::string REFERENCE = "sound marvenholts_fifth reference_sound";
const std::string REFERENCE_CUT = "stop marvenholts_fifth reference_sound";
const std::string WRONG = "sound marvenholts_fifth wrong";
const std::string OPENED = "dialog minigame|minigames/marvenholts_fifth/show_minigame.lua||";
const std::string COMPLETED = "dialog requester|scripts/requester.lua|#Bravo! Marvenholt has his melody back.";
const std::string TOLD = "sound common caf_completed";
const std::string BACK_TO_THE_SCENE = "screen game_dialog MarvenholtsApartment";

// --- The minigame ---

struct AttemptCase {
    const char* name;
    std::string play;
    bool solved;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
    std::vector<std::pair<std::string, size_t>> counts;
};

void PrintTo(const AttemptCase& c, std::ostream* out)
{
    *out << c.name;
}

class MarvenholtsAttempt : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(MarvenholtsAttempt, KeysButtonsAndTheScene)
{
    const AttemptCase& c = GetParam();
    Played run = play(CAFKID + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.solved ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
    for (const auto& count : c.counts)
        EXPECT_EQ(count.second, run.count(count.first)) << count.first << "\n" << run.text();
}

const AttemptCase ATTEMPT_CASES[] = {
    // The melody plays once the start requester has gone.
    {"the_melody_plays_after_the_start_requester", "",
     false,
     {OPENED, "screen minigame_dialog MarvenholtsFifthMinigame",
      "dialog requester|scripts/requester.lua|#Listen to the melody", REFERENCE},
     {WRONG, COMPLETED},
     {{REFERENCE, 1}}},
    // Seven of eight notes: nothing is judged yet.
    {"an_attempt_shorter_than_the_melody_is_not_judged", keys("gggefff") + SETTLE, false, {note('f')}, {WRONG, COMPLETED}, {}},
    {"a_wrong_note_makes_the_attempt_wrong", keys("gggcfffd") + SETTLE, false, {note('d'), WRONG}, {COMPLETED, TOLD}, {}},
    // The scene is told after the completion requester, and the minigame's
    // dialog goes.
    {"the_melody_played_right_tells_the_scene", keys(MELODY) + SETTLE, true,
     {note('d'), COMPLETED, TOLD, BACK_TO_THE_SCENE}, {WRONG}, {}},
    // The key after a wrong attempt starts a new one: eight more notes are
    // the melody, not a sixteen-note attempt.
    {"the_key_after_a_wrong_attempt_starts_a_new_one", keys("gggefffc") + keys(MELODY) + SETTLE, true,
     {WRONG, COMPLETED, TOLD}, {}, {{WRONG, 1}}},
    // A new attempt of seven notes is not judged either.
    {"a_new_attempt_is_judged_at_its_own_length", keys("gggefffc") + keys("gggefff") + SETTLE, false, {WRONG},
     {COMPLETED}, {{WRONG, 1}}},
    // Keys after the right melody, before the scene is told, do nothing.
    {"keys_after_the_right_melody_do_nothing", keys(MELODY) + keys("ggc") + SETTLE + click(KEYS.at('c')), true,
     {COMPLETED, TOLD}, {note('c')}, {{note('g'), 3}}},
    // A key cuts the melody; the button plays it again from its start,
    // cutting what was left of it.
    {"a_key_cuts_the_melody", "wait 200\n" + keys("g"), false, {REFERENCE, REFERENCE_CUT, note('g')}, {},
     {{REFERENCE_CUT, 1}}},
    {"the_button_plays_the_melody_again", "wait 200\n" + click(PLAY_AGAIN, 100) + keys("e"), false,
     {REFERENCE, REFERENCE_CUT, REFERENCE, REFERENCE_CUT, note('e')}, {}, {{REFERENCE, 2}}},
    // A key held down is let go, its note fading over a second, when the
    // next is struck; a key let go fades the same way.
    {"the_next_key_releases_the_one_held", "down " + KEYS.at('c') + "\ndown " + KEYS.at('e') + "\nup " + KEYS.at('e') +
                                              "\n",
     false, {note('c'), "stop marvenholts_fifth c fade 1000", note('e'), "stop marvenholts_fifth e fade 1000"}, {},
     {}},
    // Back to the hub, the scene left behind, the task not done.
    {"the_time_machine_button_returns_to_the_hub", click(TIME_MACHINE), false,
     {"sound common vortex_return", "quit time_machine"}, {TOLD}, {}},
    // Escape is the main loop's: through the vortex, scene and all.
    {"escape_leaves_through_the_vortex", "escape\n", false, {"sound common vortex_return", "quit main_loop"},
     {TOLD}, {}},
};

INSTANTIATE_TEST_SUITE_P(MarvenholtsFifth, MarvenholtsAttempt, ::testing::ValuesIn(ATTEMPT_CASES),
                         [](const ::testing::TestParamInfo<AttemptCase>& info) { return info.param.name; });

// The played row on the staff: the notes at their heights in the order
// played, the wrong ones of a whole attempt red; the next key clears it.
TEST(MarvenholtsFifth, ThePlayedRowShowsTheWrongNotesRed)
{
    // The note heads: the row starts at x 170 and steps 60 pixels; G sits
    // on the second line (y 198), C on its ledger line below the staff
    // (y 230), E on the bottom line (y 214).
    const Probe FIRST_G_BLACK{"first note G black", 166, 198, 0x000000};
    const Probe LAST_C_RED{"eighth note C red", 586, 230, 0xFF0000};
    const Probe LAST_C_BLACK{"eighth note C black", 586, 230, 0x000000};
    const Probe FIRST_E_BLACK{"first note E black", 166, 214, 0x000000};
    struct Case {
        const char* name;
        std::string play;
        std::vector<Probe> shown, hidden;
    };
    const Case cases[] = {
        // Not judged yet: all black.
        {"seven notes and a C", keys("gggefff") + "down " + KEYS.at('c') + "\n", {FIRST_G_BLACK},
         {LAST_C_BLACK}},
        {"a wrong attempt", keys("gggefffc"), {FIRST_G_BLACK, LAST_C_RED}, {}},
        {"the key after it", keys("gggefffc") + keys("e"), {FIRST_E_BLACK}, {FIRST_G_BLACK, LAST_C_RED}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, CAFKID + OPEN + c.play + "wait 20\n", c.shown, c.hidden);
}

// --- The scene ---

TEST(MarvenholtsApartment, TheTaskOpensTheMinigameInTheCafkidVisitOnly)
{
    struct Case {
        const char* name;
        std::string set_up;
        size_t opened;
    };
    const Case cases[] = {
        {"imp visit", poke(PROGRESS, 0), 0},
        {"far visit", poke(PROGRESS, 2), 0},
        {"cafkid visit", poke(PROGRESS, 4), 1},
        {"melody found", poke(PROGRESS, 4) + poke(CAF_DONE, 1, "u8"), 0},
    };
    for (const Case& c : cases) {
        Played run = play(PRELUDE + c.set_up + OPEN + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(c.opened, run.count(OPENED)) << c.name << "\n" << run.text();
        // The minigame says what to do: no task requester of the scene's.
        EXPECT_EQ(std::string::npos, run.find("forgotten the melody")) << c.name;
    }
}

// Left before the melody was found, the scene opens the minigame again.
TEST(MarvenholtsApartment, EnteringAgainBeforeSolvingOpensTheMinigameAgain)
{
    Played run = play(CAFKID + OPEN + keys("ggg") + "escape\n" + OPEN + keys(MELODY) + SETTLE + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(2u, run.count(OPENED)) << run.text();
    EXPECT_EQ("", run.missing_in_order({OPENED, "quit main_loop", OPENED, COMPLETED, TOLD})) << run.text();
    EXPECT_EQ(1u, run.record()[CAF_DONE]);
}

// Through the game's main loop: the minigame, opened while the scene's
// description is read, closes without leaving the loop waiting for it, and
// the hub comes back.
TEST(MarvenholtsApartment, TheMainLoopGoesOnAfterTheMinigame)
{
    struct Case {
        const char* name;
        std::string play;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the time-machine button", click(TIME_MACHINE), {"quit time_machine", "screen time_machine TimeMachine"}},
        {"the melody, then Escape in the scene",
         keys(MELODY) + "wait 1000\nescape\nwait 100\nescape\n",
         {TOLD, BACK_TO_THE_SCENE, "quit main_loop", "screen time_machine TimeMachine"}},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + "screen time_machine\nwait 600\n" + OPEN + c.play + "wait 1500\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        size_t opened = run.find(OPENED);
        ASSERT_NE(std::string::npos, opened) << c.name << "\n" << run.text();
        EXPECT_EQ("", run.missing_in_order(c.lines, opened)) << c.name << "\n" << run.text();
    }
}

// Solved with no scene registered (the minigame opened by a description of
// its own over a plain scene), the minigame says so in the log and still
// closes its dialog.
TEST(MarvenholtsFifth, SolvedWithoutASceneClosesAllTheSame)
{
    DataCopy data;
    std::ofstream(data.path() + "/assets/scenes/lonely.lua")
        << "MakeDialog{ StandardScreen(dofile('assets/fixture/scene.lua')) }\n"
           "PushModal('minigame')\n"
           "ReadFile('minigames/marvenholts_fifth/show_minigame.lua')\n";
    Played run = play("seed 7\nopen lonely\nwait 300\n" + keys(MELODY) + SETTLE, data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ("", run.missing_in_order({"screen minigame_dialog MarvenholtsFifthMinigame", COMPLETED,
                                        "screen game_dialog StandardScreen"}))
        << run.text();
    EXPECT_EQ(0u, run.count(TOLD));
    EXPECT_NE(std::string::npos, run.errors.find("solved with no scene")) << run.errors;
}

// --- The wardrobe's locks ---

struct LockCase {
    const char* name;
    std::string set_up, play;
    unsigned child_state, opened;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const LockCase& c, std::ostream* out)
{
    *out << c.name;
}

class MarvenholtsLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(MarvenholtsLocks, ClicksAndRecord)
{
    const LockCase& c = GetParam();
    Played run = play(CHILD_FOUND + c.set_up + OPEN + c.play + "wait 20\n" + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.child_state, u32(record, CHILD_STATE));
    EXPECT_EQ(c.opened, u32(record, OPENED_LOCKS));
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string LOCK_OPENED = "sound kid_sounds lock_opened";
const std::string ONE_LOCK_OPEN = "balloon rescue_info_1";
// The centres of the closed locks' pictures.
const char* const UPPER_LOCK = "715 228";
const char* const LOWER_LOCK = "715 448";

const LockCase LOCK_CASES[] = {
    // 15 pixels from the upper lock's centre opens it, a pixel more does
    // not; the record is saved all the same.
    {"fifteen_pixels_off_opens_the_lock", "", click("730 228") + "until balloon rescue_info_1 8000\n", 2, 0x1, 1, 1,
     {LOCK_OPENED, ONE_LOCK_OPEN}, {}},
    {"fifteen_pixels_off_on_a_slant_opens_the_lock", "", click("706 240"), 2, 0x1, 1, 1, {LOCK_OPENED}, {}},
    {"sixteen_pixels_off_opens_nothing", "", click("731 228"), 2, 0, 0, 1, {}, {LOCK_OPENED}},
    {"a_slant_past_fifteen_pixels_opens_nothing", "", click("725 240"), 2, 0, 0, 1, {}, {LOCK_OPENED}},
    // Any scene click belongs to the locks now.
    {"a_click_elsewhere_is_the_locks_and_saves", "", click("400 300"), 2, 0, 0, 1, {}, {LOCK_OPENED}},
    // Both opened locks are hidden once the child is free.
    {"the_second_lock_frees_the_child", "", click(LOWER_LOCK, 20) + click(UPPER_LOCK), 15, 0, 2, 2,
     {LOCK_OPENED, LOCK_OPENED}, {}},
    // A rescue saved on its way starts again with both locks shut.
    {"a_lock_opened_before_the_restore_is_shut_again", poke(OPENED_LOCKS, 0x1), click(LOWER_LOCK), 2, 0x2, 1, 1,
     {LOCK_OPENED}, {}},
};

INSTANTIATE_TEST_SUITE_P(MarvenholtsApartment, MarvenholtsLocks, ::testing::ValuesIn(LOCK_CASES),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

// A pixel of each lock: a leg of the shut shackle, which the open shackle
// leaves; the top of the open shackle, over the shut one.
const Probe UPPER_SHUT{"upper lock shut", 708, 218, 0x787D87};
const Probe LOWER_SHUT{"lower lock shut", 708, 438, 0x787D87};
const Probe UPPER_OPEN{"upper lock open", 712, 201, 0x787D87};
const Probe LOWER_OPEN{"lower lock open", 712, 421, 0x787D87};

// The stored locks count only from a record of no rescue under way (child
// state below 2 or above 15); otherwise both are shut, the rescued child's
// included.
TEST(MarvenholtsApartment, TheLocksRestoreByTheChildState)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const std::string DONE = poke(PROGRESS, 4) + poke(CAF_DONE, 1, "u8");
    const Case cases[] = {
        {"searching, the upper lock stored open", DONE + poke(OPENED_LOCKS, 0x1), {UPPER_OPEN, LOWER_SHUT},
         {UPPER_SHUT, LOWER_OPEN}},
        {"a rescue on its way", DONE + poke(CHILD_STATE, 9) + poke(OPENED_LOCKS, 0x1), {UPPER_SHUT, LOWER_SHUT},
         {UPPER_OPEN, LOWER_OPEN}},
        {"rescued", DONE + poke(CHILD_STATE, 15) + poke(OPENED_LOCKS, 0x3), {UPPER_SHUT, LOWER_SHUT},
         {UPPER_OPEN, LOWER_OPEN}},
        {"a damaged child state past the rescue, the lower lock stored open",
         DONE + poke(CHILD_STATE, 16) + poke(OPENED_LOCKS, 0x2), {UPPER_SHUT, LOWER_OPEN}, {LOWER_SHUT}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, PRELUDE + c.set_up + OPEN, c.shown, c.hidden);
}

// With the lower lock moved beside the upper one, one click between them
// opens both and frees the child at once, without the first lock's
// requester; neither opened lock shows then.
TEST(MarvenholtsApartment, OneClickOpeningBothLocksFreesTheChild)
{
    DataCopy data;
    std::ofstream(data.path() + "/assets/scenes/marvenholts_apartment.lua")
        << LUA_HELPERS
        << "local d = dofile('assets/marvenholts_apartment/description.lua')\n"
           "for _, item in ipairs(d.scene_items) do\n"
           "  if item.name == 'lock_1_closed' or item.name == 'lock_1_opened' then\n"
           "    item.image.x, item.image.y = 702, 200\n"
           "  end\n"
           "end\n"
           "MakeDialog{ ScreenMarvenholtsApartment(d) }\n";
    KxTempFolder folder("kx-marvenholts-locks");
    const std::string shot = folder.Path() + "/locks.png";
    // The centres are (715, 228) and (735, 228).
    Played run = play(CHILD_FOUND + OPEN + click("725 228", 20) + "screenshot " + shot + "\nwait 1000\n" + RECORD,
                      data.path());
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(15u, u32(run.record(), CHILD_STATE));
    EXPECT_EQ(2u, run.count(LOCK_OPENED)) << run.text();
    EXPECT_EQ(0u, run.count(ONE_LOCK_OPEN)) << run.text();
    Screenshot picture = read_screenshot(shot);
    ASSERT_EQ(800u, picture.width);
    for (const Probe& open : {UPPER_OPEN, Probe{"lower lock open", 732, 201, 0x787D87}})
        EXPECT_FALSE(close_to(open.colour, picture.at(open.x, open.y))) << open.what << " shown";
}

// --- Damaged descriptions ---

class MarvenholtsInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(MarvenholtsInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenMarvenholtsApartment", "assets/marvenholts_apartment/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_opened_lock", "d.child_rescue.screen_specific.lock_1_opened = nil",
     "Name of input set 'lock_1_opened' can not be retrieved"},
    {"a_lock_that_is_no_set", "d.child_rescue.screen_specific.lock_0_closed = 'bolt'",
     "Unable to retrieve item set 'bolt' used by 'lock_0_closed'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, MarvenholtsInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

// The minigame's description, changed by a piece of Lua working on `d`, or
// its script replaced; the scene opens it in a cafkid visit.
class MarvenholtsFifthInit : public ::testing::TestWithParam<InitCase> {};

void change_minigame(const DataCopy& data, const std::string& change)
{
    std::ofstream(data.path() + "/assets/minigames/marvenholts_fifth/show_minigame.lua")
        << LUA_HELPERS
        << "SetWindowName('minigame_dialog')\n"
           "local d = dofile('assets/minigames/marvenholts_fifth/description.lua')\n"
        << change << "\nMakeDialog{ MarvenholtsFifthMinigame(d) }\nDoFitToChildren()\n";
}

TEST_P(MarvenholtsFifthInit, Panics)
{
    DataCopy data;
    change_minigame(data, GetParam().change);
    std::remove((data.path() + "/assets/minigames/marvenholts_fifth/sounds/h.ogg").c_str());
    Played run = play(CAFKID + OPEN, data.path());
    EXPECT_EQ(3, run.status) << run.text();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("panic " + GetParam().panic, run.lines.back());
}

const InitCase MINIGAME_INIT_CASES[] = {
    {"no_notes", "d.notes = nil", "Table of notes for minigame was not found"},
    {"a_note_that_is_no_table", "d.notes[3] = 'e'", "Malformed note table"},
    {"a_note_without_a_name", "d.notes[2].name = nil", "Name of note was not specified"},
    {"a_key_that_is_no_set", "d.notes[1].key_up = 'key_h_up'", "Unable to retrieve item set 'key_h_up' used by 'key_up'"},
    {"a_note_without_its_sound", "d.notes[1].name = 'h'",
     "Unable to open sound file 'minigames/marvenholts_fifth/sounds/h.ogg'"},
    {"no_configuration", "d.configuration = nil", "Configuration table for minigame was not found"},
    {"no_melody", "d.configuration.correct_notes = nil", "Unable to initialize list of correct notes."},
    // A melody no key can play would leave the scene's task undone for
    // good.
    {"an_empty_melody", "d.configuration.correct_notes = {}", "The melody of the minigame has no notes"},
    {"a_melody_note_no_key_plays", "d.configuration.correct_notes[4] = 'h'",
     "The melody names the note 'h', which no key plays"},
    {"no_status_line", "drop(d.overlay_items, 'sequence_status')", "Unable to find the sequence_status set"},
    {"two_status_lines",
     "table.insert(d.overlay_items, { name = 'sequence_status', index = 1, text = { text = '', x = 0, y = 0, "
     "width = 10, height = 10 } })",
     "Sequence_status set contains more than one item"},
    {"no_replay_button", "drop(d.overlay_items, 'marvenholts_fifth_pr_button01bg')",
     "Base set 'marvenholts_fifth_pr_button01bg' used by button was not found"},
    {"no_minigame_window", "MarvenholtsFifthMinigame = function() return nil end",
     "Unable to find MarvenholtsFifthMinigame window."},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, MarvenholtsFifthInit, ::testing::ValuesIn(MINIGAME_INIT_CASES),
                         CaseName());

// Its own two sounds, missing, are named as the minigame knows them.
TEST(MarvenholtsFifth, AMissingSoundIsNamed)
{
    for (const char* file : {"wrong", "reference_sound"}) {
        DataCopy data;
        std::remove((data.path() + "/assets/minigames/marvenholts_fifth/sounds/" + file + ".ogg").c_str());
        Played run = play(CAFKID + OPEN, data.path());
        EXPECT_EQ(3, run.status) << file << "\n" << run.text();
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(std::string("panic Unable to open ") + file + ".ogg", run.lines.back());
    }
}

} // namespace
