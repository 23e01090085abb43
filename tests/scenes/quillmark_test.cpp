// Quillmark scene through the driver: the press task click by click with its
// requesters and record, prints that swallow every click, records restored
// in every stage (a first print runs again, a second one opens done), what
// the press and its posters show in each visit, the rescue's arrow, and the
// panics of a damaged description. Its three visits to the end are
// tests/scenes/playthroughs/quillmark.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 652;

// Slot states in the record.
constexpr unsigned NONE = 0, LOST = 1, FOUND = 2;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open quillmark\nwait 600\n";
const std::string RECORD = "record quillmark\n";
const std::string ESCAPE = "escape\nwait 20\n";
// Long enough for every queued balloon to have come.
const std::string SETTLE = "wait 30000\n";
// A print runs four seconds.
const std::string PRINT_OUT = "wait 4200\n";

// Where to click: each object on its name plate, which is solid all across.
const char* const POLE_BAR = "362 453";
const char* const HANDLE = "720 455";
const char* const PLUG = "744 521";
const char* const PAPER[] = {"269 465", "635 465", "471 529", "313 587"};
const char* const FRAME = "268 533";
// The middle of the press, above its bed.
const char* const PRESS = "410 250";
// The wainscot: no set.
const char* const WAINSCOT = "545 380";
// The quill's name plate on the printer's shelf: a set of no task.
const char* const SHELVED_QUILL = "608 217";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const SLOT[] = {"145 34", "205 34", "265 34", "325 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";
// The rescue: the heat sensor's button, the child in the paper cupboard,
// the cupboard key lying on the floor.
const char* const HEAT_SENSOR = "56 109";
const char* const CHILD = "80 288";
const char* const KEY = "684 577";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke quillmark " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string poke_slots(std::vector<unsigned> states)
{
    std::string pokes;
    for (size_t slot = 0; slot < states.size(); ++slot)
        pokes += poke(CAF_SLOTS + 4 * slot, states[slot]);
    return pokes;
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

const std::string COMPLETED = "until balloon clean_and_fix_completed 30000\n";

// Stages as a record keeps them, with the slots each has saved.
const std::string STAGE_POLE = poke(STAGE, 1) + poke_slots({FOUND});
const std::string STAGE_PAPERS = poke(STAGE, 2);
const std::string STAGE_PAPERS_FOUND = poke(STAGE, 3) + poke_slots({FOUND, FOUND, FOUND, FOUND});
const std::string STAGE_FIRST_PRINT = poke(STAGE, 4) + poke_slots({FOUND, FOUND, FOUND, FOUND});
const std::string STAGE_FRAME = poke(STAGE, 5);
const std::string STAGE_FRAME_FOUND = poke(STAGE, 6) + poke_slots({FOUND});
const std::string STAGE_SECOND_PRINT = poke(STAGE, 7) + poke(CAF_DONE, 1, "u8");

// The three parts: the pole rides on the cursor.
const std::string POLE = click(POLE_BAR) + click(HANDLE) + click(PLUG);
const std::string ALL_PAPERS = click(PAPER[0]) + click(PAPER[1]) + click(PAPER[2]) + click(PAPER[3]);

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage;
    unsigned slots[4];
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuillmarkPress : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a step of the task, which saves the record: clicks that
// change nothing of it leave the record as it was.
TEST_P(QuillmarkPress, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + "units 100\n" + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    // Done from the frame's application on, while its print still runs.
    EXPECT_EQ(c.stage == 7 ? 1u : 0u, record[CAF_DONE]);
    for (unsigned slot = 0; slot < 4; ++slot)
        EXPECT_EQ(c.slots[slot], u32(record, CAF_SLOTS + 4 * slot)) << "slot " << slot;
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    // A part before the last queues nothing; the wainscot swallows the
    // click.
    {"a_part_before_the_last_queues_nothing", "", click(WAINSCOT) + click(POLE_BAR) + SETTLE, 0,
     {FOUND, LOST, LOST, NONE}, 1, 1, {sound("bar_take")},
     {info_balloon(1), info_balloon(2), info_balloon(3), info_balloon(5), info_balloon(6)}},
    // A paper lying about before its stage, and the quill on the shelf, are
    // sets of no task: each click counted once, nothing taken.
    {"sets_of_no_task_are_counted_once", "", click(PAPER[0]) + click(SHELVED_QUILL) + click(HANDLE), 0,
     {LOST, FOUND, LOST, NONE}, 1, 3, {sound("handle_take")}, {sound("paper_take")}},
    // A found part's slot queues 12 and selects nothing: the press is then
    // a set of no task.
    {"a_found_part_is_not_carried_alone", "",
     click(POLE_BAR) + click(SLOT[0]) + balloon(6) + click(PRESS) + click(HANDLE), 0, {FOUND, FOUND, LOST, NONE},
     2, 3, {sound("bar_take"), "sound common item_click", info_balloon(6), sound("handle_take")},
     {sound("pressbar_apply")}},
    // In any order the third part makes the pole, on the cursor at once,
    // and it goes into the press.
    {"the_third_part_makes_the_pole_which_goes_into_the_press", "",
     click(PLUG) + click(POLE_BAR) + click(HANDLE) + balloon(1) + click(PRESS) + balloon(2), 2,
     {LOST, LOST, LOST, LOST}, 4, 4,
     {sound("plug_take"), sound("bar_take"), sound("handle_take"), info_balloon(1), sound("pressbar_apply"),
      info_balloon(2)},
     {}},
    // Misses a second apart (three quick ones near each other would block
    // the clicks): the wainscot, and the quill on the shelf.
    {"a_miss_keeps_the_pole_at_the_cursor", "",
     POLE + click(WAINSCOT, 1010) + click(SHELVED_QUILL, 1010) + click(PRESS), 2, {LOST, LOST, LOST, LOST}, 4, 6,
     {sound("pressbar_apply")}, {}},
    {"escape_drops_the_pole_and_its_slot_carries_it_again", "",
     POLE + ESCAPE + click(PRESS) + click(SLOT[0]) + click(PRESS), 2, {LOST, LOST, LOST, LOST}, 4, 5,
     {sound("plug_take"), "sound common item_click", sound("pressbar_apply")}, {}},
    {"the_hud_drops_the_pole", "", POLE + click(HUD_BAND) + click(PRESS) + click(SLOT[0]) + click(PRESS), 2,
     {LOST, LOST, LOST, LOST}, 4, 5, {sound("pressbar_apply")}, {}},
    // Papers: a found one is not carried before all four are.
    {"a_found_paper_is_not_carried_alone", STAGE_PAPERS,
     click(PAPER[0]) + click(SLOT[0]) + balloon(6) + click(PRESS) + click(PAPER[1]), 2, {FOUND, FOUND, LOST, LOST},
     2, 3, {sound("paper_take"), "sound common item_click", info_balloon(6), sound("paper_take")},
     {sound("paper_apply")}},
    // All four found, any one is carried from its slot into the press; the
    // print starts (the record is saved as it does).
    {"one_of_four_papers_starts_the_print", STAGE_PAPERS,
     ALL_PAPERS + balloon(3) + click(SLOT[2]) + click(PRESS), 4, {FOUND, FOUND, FOUND, FOUND}, 5, 5,
     {sound("paper_take"), sound("paper_take"), sound("paper_take"), sound("paper_take"), info_balloon(3),
      "sound common item_click", sound("paper_apply"), sound("press")},
     {info_balloon(5)}},
    // While the print runs the press takes no click: a set of no task, a
    // task item, a slot, the hint button, the HUD. Out comes the wrong
    // poster, and the frame is to find.
    {"the_first_print_swallows_every_click", STAGE_PAPERS_FOUND,
     click(SLOT[0]) + click(PRESS) + click(SHELVED_QUILL, 1010) + click(FRAME, 1010) + click(SLOT[1]) +
         click(BIG_CIRCLE_BUTTON) + click(HUD_BAND) + balloon(5),
     5, {LOST, NONE, NONE, NONE}, 1, 1, {sound("paper_apply"), sound("press"), info_balloon(5)},
     {sound("frame_take"), "sound common big_circle_used"}},
    // The frame rides on the cursor as it is taken, and the second print
    // ends the task.
    {"the_frame_is_carried_at_once_and_prints_the_good_poster", STAGE_FRAME,
     click(FRAME) + click(PRESS) + COMPLETED, 7, {NONE, NONE, NONE, NONE}, 2, 2,
     {sound("frame_take"), sound("frame_apply"), sound("press"), "balloon clean_and_fix_completed"}, {}},
    {"the_second_print_swallows_every_click", STAGE_FRAME_FOUND,
     click(SLOT[0]) + click(PRESS) + click(SHELVED_QUILL) + click(BIG_CIRCLE_BUTTON) + click(HUD_BAND), 7,
     {NONE, NONE, NONE, NONE}, 1, 1, {"sound common item_click", sound("frame_apply"), sound("press")},
     {"sound common big_circle_used", "balloon clean_and_fix_completed"}},

    // Records saved in each stage go on from where they were.
    {"a_saved_pole_is_carried_from_its_slot", STAGE_POLE, click(PRESS) + click(SLOT[0]) + click(PRESS), 2,
     {LOST, LOST, LOST, LOST}, 1, 2, {"sound common item_click", sound("pressbar_apply")}, {}},
    // A found paper lies about no more: its place is floor.
    {"a_saved_paper_found_goes_on", STAGE_PAPERS + poke_slots({FOUND, LOST, LOST, LOST}),
     click(PAPER[0]) + click(PAPER[1]) + click(PAPER[2]) + click(PAPER[3]) + balloon(3), 3,
     {FOUND, FOUND, FOUND, FOUND}, 3, 3, {info_balloon(3)}, {}},
    {"a_saved_stage_of_papers_found_prints", STAGE_PAPERS_FOUND, click(SLOT[3]) + click(PRESS), 4,
     {FOUND, FOUND, FOUND, FOUND}, 1, 1, {sound("paper_apply"), sound("press")}, {}},
    // Saved during the first print, the print runs again from its start and
    // comes out; until it does, clicks are swallowed.
    {"a_saved_first_print_runs_again_and_comes_out", STAGE_FIRST_PRINT,
     click(FRAME) + balloon(5) + click(FRAME), 6, {FOUND, NONE, NONE, NONE}, 1, 1,
     {info_balloon(5), sound("frame_take")}, {}},
    {"a_saved_frame_found_is_carried_from_its_slot", STAGE_FRAME_FOUND, click(SLOT[0]) + click(PRESS), 7,
     {NONE, NONE, NONE, NONE}, 1, 1, {sound("frame_apply"), sound("press")}, {}},
    // A stage no task has (a damaged record) starts the task afresh.
    {"an_unknown_stage_starts_afresh", poke(STAGE, 9), POLE, 1, {FOUND, NONE, NONE, NONE}, 3, 3,
     {sound("bar_take")}, {}},
};

INSTANTIATE_TEST_SUITE_P(Quillmark, QuillmarkPress, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// Saved while the second print ran, the task opens done: no print, no good
// poster, no completion of the task again, the child to find.
TEST(Quillmark, ASavedSecondPrintOpensDone)
{
    Played run = play(CAFKID + STAGE_SECOND_PRINT + OPEN + SETTLE + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(7u, u32(run.record(), STAGE));
    EXPECT_EQ(1u, run.record()[CAF_DONE]);
    EXPECT_EQ(0u, run.count("balloon clean_and_fix_completed")) << run.text();
    EXPECT_EQ(0u, run.count(sound("press")));
    EXPECT_NE(std::string::npos, run.find("A child is hiding somewhere here.")) << run.text();
}

// Prints whose animation starts paused: the paper's application and a
// record saved during the first print both run it from its start.
TEST(Quillmark, APausedPrintRunsWhenItStarts)
{
    DataCopy data;
    data.add_scene("quillmark", "d.scene_items_animations[1].paused = true", "ScreenQuillmark",
                   "assets/quillmark/description.lua");
    struct Case {
        const char* name;
        std::string set_up, play;
    };
    const Case cases[] = {
        {"a paper put in", STAGE_PAPERS_FOUND, click(SLOT[0]) + click(PRESS)},
        {"a saved first print", STAGE_FIRST_PRINT, ""},
    };
    for (const Case& c : cases) {
        Played run = play(CAFKID + c.set_up + OPEN + c.play + balloon(5) + RECORD, data.path());
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(5u, u32(run.record(), STAGE)) << c.name << "\n" << run.text();
    }
}

// A record no play makes: the frame found while the task still looks for
// it. Its slot carries it, and nothing can be applied in that stage.
// Taken, the frame moves the task on to putting it in: a record saved with
// it found while it is still to be found is damaged. The frame is lost
// again, so its slot carries nothing to the press (which would have nothing
// to take it in that stage); taken anew, it goes in.
TEST(Quillmark, AFrameSavedFoundBeforeItsStageIsFoundAgain)
{
    Played run = play(CAFKID + STAGE_FRAME + poke_slots({FOUND}) + OPEN + click(SLOT[0]) + click(PRESS) + RECORD +
                      click(FRAME) + click(PRESS) + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(2u, records.size()) << run.text();
    EXPECT_EQ(5u, u32(records[0], STAGE));
    EXPECT_EQ(LOST, u32(records[0], CAF_SLOTS));
    EXPECT_EQ(7u, u32(records[1], STAGE));
    EXPECT_EQ(1u, records[1][CAF_DONE]);
}

// The hint points at the first lost part and is paid for.
TEST(Quillmark, TheHintPointsAtTheFirstLostPart)
{
    Played run = play(CAFKID + "units 100\n" + OPEN + click(BIG_CIRCLE_BUTTON, 30) + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << run.text();
    EXPECT_EQ(1u, run.count("sound common big_circle_used"));
}

// --- What the shop shows ---

// A pixel of the pole in the press (past its right cheek), of the sheet on
// the bed (only while a print runs), of each task item where it lies, and
// of each poster's frame.
const Probe POLE_IN_PRESS{"pole in the press", 490, 204, 0xB98C55};
const Probe PRINT_SHEET{"sheet in the print", 390, 280, 0xFAFAF2};
const Probe PAPER_LYING{"paper 1", 266, 438, 0xFAFAF2};
const Probe POLE_BAR_LYING{"pole bar", 356, 440, 0xB98C55};
const Probe FRAME_LYING{"type frame", 247, 493, 0xAAAAAF};
const Probe WRONG_POSTER{"wrong poster", 272, 152, 0xC82828};
const Probe GOOD_POSTER{"good poster", 272, 152, 0x28783C};

TEST(Quillmark, EachVisitShowsThePressAsTheTaskLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        std::vector<Probe> shown, hidden;
    };
    const std::vector<Probe> LYING = {PAPER_LYING, POLE_BAR_LYING, FRAME_LYING};
    const std::string AWAY = "move 545 380\nwait 20\n";
    const Case cases[] = {
        {"imp visit: the press mended, nothing lying about", PRELUDE, "", {POLE_IN_PRESS},
         {PRINT_SHEET, PAPER_LYING, POLE_BAR_LYING, FRAME_LYING}},
        {"far visit: the same", PRELUDE + poke(PROGRESS, 2), "", {POLE_IN_PRESS},
         {PRINT_SHEET, PAPER_LYING, POLE_BAR_LYING, FRAME_LYING}},
        // A task saved half done in a cafkid visit leaves the others as they
        // are.
        {"imp visit after a saved first print", PRELUDE + STAGE_FIRST_PRINT, AWAY + PRINT_OUT, {POLE_IN_PRESS},
         {PRINT_SHEET, PAPER_LYING, FRAME_LYING, WRONG_POSTER}},
        {"cafkid visit: the pole missing, the task's things lying about", CAFKID, "", LYING,
         {POLE_IN_PRESS, PRINT_SHEET}},
        {"the pole in the press", CAFKID, POLE + click(PRESS), {POLE_IN_PRESS, PAPER_LYING, FRAME_LYING},
         {POLE_BAR_LYING}},
        // The press keeps its pole in a record saved before the papers or the
        // frame are in.
        {"a saved stage of papers found", CAFKID + STAGE_PAPERS_FOUND, "", {POLE_IN_PRESS, FRAME_LYING},
         {PAPER_LYING, POLE_BAR_LYING}},
        {"a saved frame found", CAFKID + STAGE_FRAME_FOUND, "", {POLE_IN_PRESS}, {FRAME_LYING, PAPER_LYING}},
        // The print's frames stand over the press.
        {"a print running", CAFKID + STAGE_PAPERS_FOUND, click(SLOT[0]) + click(PRESS) + AWAY, {PRINT_SHEET},
         {WRONG_POSTER}},
        {"a saved first print running again", CAFKID + STAGE_FIRST_PRINT, AWAY, {PRINT_SHEET}, {WRONG_POSTER}},
        {"the wrong poster out", CAFKID + STAGE_FIRST_PRINT, AWAY + PRINT_OUT, {WRONG_POSTER, FRAME_LYING},
         {PRINT_SHEET}},
        {"the good poster out", CAFKID + STAGE_FRAME_FOUND, click(SLOT[0]) + click(PRESS) + AWAY + PRINT_OUT,
         {GOOD_POSTER}, {PRINT_SHEET, FRAME_LYING}},
        // Held a second, faded over another.
        {"the poster faded", CAFKID + STAGE_FIRST_PRINT, AWAY + PRINT_OUT + "wait 2000\n", {POLE_IN_PRESS},
         {WRONG_POSTER}},
        {"a saved second print: done", CAFKID + STAGE_SECOND_PRINT, "", {POLE_IN_PRESS},
         {PRINT_SHEET, GOOD_POSTER, FRAME_LYING}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, c.set_up + OPEN + c.play, c.shown, c.hidden);
}

// --- The rescue ---

// A pixel of the shaft of the rescue's tutorial arrow (drawn for the point
// (114, 284)).
const Probe RESCUE_ARROW{"rescue arrow", 21, 275, 0xFFE63C};

TEST(Quillmark, TheRescueArrowShowsWhileTheKeyIsCarried)
{
    const std::string FOUND_CHILD = CAFKID + STAGE_SECOND_PRINT + "open quillmark\nwait 8000\n" +
                                    click(HEAT_SENSOR) + click(CHILD, 700);
    const std::string AWAY = "move 600 500\nwait 20\n";
    expect_probes("child found", FOUND_CHILD + AWAY, {}, {RESCUE_ARROW});
    expect_probes("key carried", FOUND_CHILD + click(KEY, 200) + AWAY, {RESCUE_ARROW}, {});
    expect_probes("child rescued", FOUND_CHILD + click(KEY, 6600) + click(CHILD, 200) + AWAY, {}, {RESCUE_ARROW});
}

// --- A damaged description ---

class QuillmarkInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(QuillmarkInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenQuillmark", "assets/quillmark/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_plug_text", "d.clean_and_fix.plug_description = nil",
     "Required string 'plug_description' is empty or was not specified"},
    {"no_pole_text", "d.clean_and_fix.presspolecomp_description = ''",
     "Required string 'presspolecomp_description' is empty or was not specified"},
    {"no_press", "d.clean_and_fix.press = nil", "Name of input set 'press' can not be retrieved"},
    {"a_frame_that_is_no_set", "d.clean_and_fix.frame_incorrect = 'easel'",
     "Unable to retrieve item set 'easel' used by 'frame_incorrect'"},
    {"a_paper_without_a_silhouette", "drop(d.hud_items, 'paper_3_silhouette')",
     "Unable to retrieve item set 'paper_3_silhouette' used by 'paper_three_incorrect'"},
    // Read though never shown.
    {"no_press_filled", "d.clean_and_fix.press_filled = nil",
     "Name of input set 'press_filled' can not be retrieved"},
    {"no_stack_of_papers", "drop(d.hud_items, 'blank_papers_hud')",
     "Unable to retrieve item set 'blank_papers_hud' used by 'blank_papers'"},
    {"no_good_poster", "d.clean_and_fix.good_poster = nil", "Name of input set 'good_poster' can not be retrieved"},
    {"a_print_without_animation", "d.scene_items_animations = nil", "The pr_print set must have animation"},
    // A looping print would never come out.
    {"a_looping_print", "d.scene_items_animations[1].one_shot = false",
     "The animation of the pr_print set 'press_print' must be one-shot"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, QuillmarkInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
