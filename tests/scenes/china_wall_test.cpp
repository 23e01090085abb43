// The ChinaWall scene through the driver: the washing of the wall click by
// click with its requesters and record, what the wall shows in each visit,
// the task's hint, and the panics of a damaged description. Its three
// visits to the end are tests/scenes/playthroughs/china_wall.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t PAINTINGS_GONE = 508;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;
constexpr size_t STAGE = 664;

// The task's stages.
enum Stage : unsigned { FIND_SOAP, SOAP_CARRIED, FIND_RAG, DRY_RAG, WET_RAG };
// Slot states in the record.
constexpr unsigned LOST = 1, FOUND = 2;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open china_wall\nwait 600\n";
const std::string RECORD = "record china_wall\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: each object on its name plate, the paintings on their
// numbers.
const char* const SOAP = "120 549";
const char* const RAG = "275 585";
// The bucket below painting 5's reach.
const char* const BUCKET = "575 430";
// Where painting 5 reaches down behind the bucket.
const char* const OVER_BUCKET = "535 400";
const char* const PAINTINGS[] = {"86 232", "235 232", "400 220", "575 221", "485 356"};
// The wall: no set.
const char* const AWAY = "400 300";
// The lantern on the guard post's shelf: a set of no task.
const char* const SHELVED_LANTERN = "66 411";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const SLOTS[] = {"145 34", "205 34"};
const char* const BIG_CIRCLE_BUTTON = "675 56";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke china_wall " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

// A task saved in the stage with the paintings gone.
std::string saved(unsigned stage, unsigned gone = 0)
{
    return poke(STAGE, stage) + poke(PAINTINGS_GONE, gone);
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A requester's balloon, waited for: balloons come one after the other,
// each shown for six seconds.
std::string balloon(unsigned info, unsigned ms = 8000)
{
    return "until balloon clean_and_fix_info_" + std::to_string(info) + " " + std::to_string(ms) + "\n";
}

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned stage, gone;
    unsigned tool_slot;  // slot 1, the paintings left, is always lost
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChinaWallTask : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on a save: a step of the task, or a click on a set of no
// task (saved before the screen counts it).
TEST_P(ChinaWallTask, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.stage, u32(record, STAGE));
    EXPECT_EQ(c.gone, u32(record, PAINTINGS_GONE));
    EXPECT_EQ(c.tool_slot, u32(record, CAF_SLOTS));
    EXPECT_EQ(LOST, u32(record, CAF_SLOTS + 4));
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const TaskCase TASK_CASES[] = {
    {"the_soap_goes_onto_the_cursor_and_into_the_bucket", "", click(SOAP) + balloon(1) + click(BUCKET) + balloon(2),
     FIND_RAG, 0, LOST, false, 2, 2, {sound("soap_take"), info_balloon(1), sound("soap_apply"), info_balloon(2)},
     {}},
    // The rag lies there from the start, but is no task's until the soap is
    // in the bucket: counted once, and not taken.
    {"the_rag_before_the_soap_is_in_is_not_taken", "", click(RAG) + click(SOAP), SOAP_CARRIED, 0, FOUND, false, 1,
     2, {sound("soap_take")}, {sound("rag_take")}},
    {"the_rag_is_taken_dry_and_wetted_in_the_bucket", saved(FIND_RAG), click(RAG) + click(BUCKET), WET_RAG, 0,
     FOUND, false, 2, 2, {sound("rag_take"), sound("wet_rag")}, {}},
    // Restored wet, the rag waits in its slot. A wiped painting brings it
    // back dry and still at the cursor, straight to the bucket.
    {"a_wiped_painting_gives_the_dry_rag_back_at_once", saved(WET_RAG),
     click(SLOTS[0]) + click(PAINTINGS[0]) + balloon(4) + click(BUCKET), WET_RAG, 0x1, FOUND, false, 2, 2,
     {"sound common item_click", sound("wet_rag_apply"), info_balloon(4), sound("wet_rag")}, {}},
    // Refused, nothing changes and nothing is saved; the lantern's click
    // saves the record with the refused click counted in it.
    {"the_dry_rag_leaves_a_painting_as_it_is", saved(DRY_RAG),
     click(SLOTS[0]) + click(PAINTINGS[1]) + balloon(3) + ESCAPE + click(SHELVED_LANTERN), DRY_RAG, 0, FOUND, false,
     0, 1, {"sound common item_click", info_balloon(3)}, {sound("wet_rag_apply"), sound("wet_rag")}},
    {"the_soap_leaves_a_painting_as_it_is", "",
     click(SOAP) + click(PAINTINGS[1]) + balloon(3) + click(BUCKET), FIND_RAG, 0, LOST, false, 2, 3,
     {sound("soap_take"), info_balloon(3), sound("soap_apply")}, {}},
    // Painting 5 reaches behind the bucket: there the painting is hit
    // first, by the wet rag and by the dry one alike.
    {"the_wet_rag_over_the_bucket_wipes_the_painting", saved(WET_RAG), click(SLOTS[0]) + click(OVER_BUCKET),
     DRY_RAG, 0x10, FOUND, false, 1, 1, {sound("wet_rag_apply")}, {sound("wet_rag")}},
    {"the_dry_rag_over_the_bucket_is_refused_by_the_painting", saved(DRY_RAG),
     click(SLOTS[0]) + click(OVER_BUCKET) + balloon(3) + ESCAPE + click(SHELVED_LANTERN), DRY_RAG, 0, FOUND, false,
     0, 1, {info_balloon(3)}, {sound("wet_rag")}},
    {"with_the_painting_gone_the_bucket_there_wets_the_rag", saved(DRY_RAG, 0x10),
     click(SLOTS[0]) + click(OVER_BUCKET), WET_RAG, 0x10, FOUND, false, 1, 1, {sound("wet_rag")}, {}},
    // A wiped painting is gone: a click where it was is bare wall.
    {"a_wiped_painting_is_not_wiped_again", saved(WET_RAG, 0x1),
     click(SLOTS[0]) + click(PAINTINGS[0]) + click(PAINTINGS[1]), DRY_RAG, 0x3, FOUND, false, 1, 2,
     {sound("wet_rag_apply")}, {}},
    {"the_last_painting_ends_the_task", saved(WET_RAG, 0xf),
     click(SLOTS[0]) + click(PAINTINGS[4]) + "until balloon clean_and_fix_completed 8000\n", DRY_RAG, 0x1f, FOUND,
     true, 1, 1, {sound("wet_rag_apply"), "balloon clean_and_fix_completed"}, {info_balloon(4)}},
    {"a_miss_keeps_the_rag_at_the_cursor", saved(WET_RAG), click(SLOTS[0]) + click(AWAY) + click(PAINTINGS[2]),
     DRY_RAG, 0x4, FOUND, false, 1, 2, {sound("wet_rag_apply")}, {}},
    // Dropped, the rag is no longer at the cursor: a painting is then a set
    // of no task, counted once. Its slot carries it again.
    {"escape_drops_the_rag_and_its_slot_carries_it_again", saved(WET_RAG),
     click(SLOTS[0]) + ESCAPE + click(PAINTINGS[3]) + click(SLOTS[0]) + click(PAINTINGS[3]), DRY_RAG, 0x8, FOUND,
     false, 1, 2, {sound("wet_rag_apply")}, {}},
    {"the_hud_drops_the_rag", saved(WET_RAG),
     click(SLOTS[0]) + click(HUD_BAND) + click(PAINTINGS[3]) + click(SLOTS[0]) + click(PAINTINGS[3]), DRY_RAG, 0x8,
     FOUND, false, 1, 2, {sound("wet_rag_apply")}, {}},
    {"bare_wall_is_swallowed_and_a_set_of_no_task_counted_once", "",
     click(AWAY) + click(SHELVED_LANTERN) + click(SOAP), SOAP_CARRIED, 0, FOUND, false, 1, 2, {}, {}},
    // Bits past the five paintings stand for none: the first wipe does not
    // end the task.
    {"a_saved_mask_past_the_paintings_counts_none", saved(WET_RAG, 0xffffffe0u),
     click(SLOTS[0]) + click(PAINTINGS[0]) + balloon(4), DRY_RAG, 0x1, FOUND, false, 1, 1, {info_balloon(4)},
     {"balloon clean_and_fix_completed"}},
    // A stage the task does not have starts it afresh.
    {"a_damaged_stage_starts_afresh", saved(9), click(SOAP), SOAP_CARRIED, 0, FOUND, false, 1, 1,
     {sound("soap_take")}, {}},
};

INSTANTIATE_TEST_SUITE_P(ChinaWall, ChinaWallTask, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// --- What the wall shows ---

// A pixel of each of the task's sets, in a colour only it has there.
const Probe PAINTING_PROBES[] = {
    {"painting 1", 70, 250, 0xDC283C}, {"painting 2", 210, 210, 0x285ADC}, {"painting 3", 350, 240, 0x28AA46},
    {"painting 4", 531, 220, 0x963CBE}, {"painting 5", 450, 356, 0xF58C1E},
};
const Probe SOAP_LYING{"soap", 120, 535, 0xFAC8DC};
const Probe RAG_LYING{"rag", 270, 570, 0xE1D7AA};
const Probe FOAM{"soap foam", 548, 378, 0xFAFAFF};

std::vector<Probe> paintings(unsigned mask)
{
    std::vector<Probe> probes;
    for (unsigned i = 0; i < 5; ++i)
        if ((mask >> i) & 1u)
            probes.push_back(PAINTING_PROBES[i]);
    return probes;
}

std::vector<Probe> operator+(std::vector<Probe> a, const std::vector<Probe>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ChinaWall, EachVisitShowsTheWallAsTheTaskLeftIt)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const Case cases[] = {
        {"imp visit", poke(PROGRESS, 0), {}, paintings(0x1f) + std::vector<Probe>{SOAP_LYING, RAG_LYING, FOAM}},
        // The mask is kept in every visit; outside the task's visit the wall
        // shows clean all the same.
        {"far visit after a saved task", poke(PROGRESS, 2) + poke(PAINTINGS_GONE, 0x3), {},
         paintings(0x1f) + std::vector<Probe>{SOAP_LYING, RAG_LYING}},
        {"cafkid visit", poke(PROGRESS, 4), paintings(0x1f) + std::vector<Probe>{SOAP_LYING, RAG_LYING}, {FOAM}},
        {"soap in the bucket", poke(PROGRESS, 4) + saved(FIND_RAG),
         paintings(0x1f) + std::vector<Probe>{RAG_LYING, FOAM}, {SOAP_LYING}},
        {"two paintings wiped", poke(PROGRESS, 4) + saved(DRY_RAG, 0x11), paintings(0xe) + std::vector<Probe>{FOAM},
         paintings(0x11) + std::vector<Probe>{SOAP_LYING, RAG_LYING}},
        {"task done", poke(PROGRESS, 4) + saved(DRY_RAG, 0x1f) + poke(CAF_DONE, 1, "u8"), {FOAM}, paintings(0x1f)},
    };
    KxTempFolder folder("kx-china-wall-shots");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/shot.png";
        Played run = play(PRELUDE + c.set_up + OPEN + "screenshot " + shot + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        Screenshot picture = read_screenshot(shot);
        ASSERT_EQ(800u, picture.width) << c.name;
        for (const Probe& probe : c.shown)
            EXPECT_TRUE(close_to(probe.colour, picture.at(probe.x, probe.y)))
                << c.name << ": " << probe.what << " not shown: 0x" << std::hex << picture.at(probe.x, probe.y);
        for (const Probe& probe : c.hidden)
            EXPECT_FALSE(close_to(probe.colour, picture.at(probe.x, probe.y)))
                << c.name << ": " << probe.what << " shown";
    }
}

// --- The hint ---

// The hint points at the first lost slot's object, or at the first painting
// left when the paintings' slot is chosen, and is paid for.
TEST(ChinaWall, TheHintPointsAtTheSoapOrTheFirstPaintingLeft)
{
    struct Case {
        const char* name;
        std::string set_up, play;
        Probe ring;  // a point of the big circle around the hinted object
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the first lost slot's", "", "", {"ring round the soap", 62, 537, HINT_YELLOW}},
        {"the paintings' slot", saved(WET_RAG, 0x1), click(SLOTS[1]),
         {"ring round painting 2", 177, 231, HINT_YELLOW}},
    };
    KxTempFolder folder("kx-china-wall-hint");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/hint.png";
        Played run = play(CAFKID + c.set_up + "units 100\n" + OPEN + c.play + click(BIG_CIRCLE_BUTTON, 30) +
                          "screenshot " + shot + "\n" + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(1u, run.count("sound common big_circle_used")) << c.name;
        Screenshot picture = read_screenshot(shot);
        EXPECT_TRUE(close_to(c.ring.colour, picture.at(c.ring.x, c.ring.y)))
            << c.name << ": 0x" << std::hex << picture.at(c.ring.x, c.ring.y);
    }
}

// --- A damaged description ---

class ChinaWallInit : public ::testing::TestWithParam<InitCase> {};

Played open_variant(const std::string& change)
{
    return play_variant("seed 7\nopen variant\nwait 100\n", change, "ScreenChinaWall",
                        "assets/china_wall/description.lua");
}

TEST_P(ChinaWallInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenChinaWall", "assets/china_wall/description.lua");
}

// n copies of painting 1 as the list.
std::string paintings_list(unsigned n)
{
    return "local p = {} for i = 1, " + std::to_string(n) + " do p[i] = 'painting_1' end d.clean_and_fix.paintings = p";
}

const InitCase INIT_CASES[] = {
    {"no_paintings", "d.clean_and_fix.paintings = {}", "The list 'paintings' names no item sets"},
    {"more_paintings_than_the_record_keeps", paintings_list(33),
     "The list 'paintings' names 33 item sets; the record keeps at most 32"},
    {"a_painting_that_is_no_set", "table.insert(d.clean_and_fix.paintings, 'graffiti')",
     "Nonexstent item set name 'graffiti' specified within table 'paintings'"},
    {"no_paintings_text", "d.clean_and_fix.paintings_description = nil",
     "Required string 'paintings_description' is empty or was not specified"},
    {"no_soap_text", "d.clean_and_fix.soap_description = nil",
     "Required string 'soap_description' is empty or was not specified"},
    {"no_bucket", "d.clean_and_fix.bucket = nil", "Name of input set 'bucket' can not be retrieved"},
    {"a_soap_foam_that_is_no_set", "d.clean_and_fix.soap_foam = 'suds'",
     "Unable to retrieve item set 'suds' used by 'soap_foam'"},
    {"a_rag_without_a_silhouette", "drop(d.hud_items, 'rag_silhouette')",
     "Unable to retrieve item set 'rag_silhouette' used by 'rag_hidden'"},
    {"no_wet_rag_at_the_cursor", "drop(d.hud_items, 'rag_wet')",
     "Unable to retrieve item set 'rag_wet' used by 'rag_wet'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, ChinaWallInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

// As many paintings as the record keeps are fine.
TEST(ChinaWall, ThirtyTwoPaintingsOpen)
{
    Played run = open_variant(paintings_list(32));
    EXPECT_EQ(0, run.status) << run.errors << run.text();
}

} // namespace
