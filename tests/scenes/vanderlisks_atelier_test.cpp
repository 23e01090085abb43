// Vanderlisk's atelier through the driver: the rag's task click by click
// with its requesters and record, the cupboard's two locks, what each visit
// shows, the task's hint, and the panics of a damaged description. Its
// three visits to the end are tests/scenes/playthroughs/vanderlisks_atelier.txt.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

constexpr size_t HINTS_USED = 80;
constexpr size_t CHILD_STATE = 492;
constexpr size_t OPENED_LOCKS = 512;
constexpr size_t CAF_DONE = 569;
constexpr size_t RAG_STAGE = 660;
constexpr size_t CLEANED = 676;
constexpr size_t EMPTIED = 680;
constexpr size_t DIPPED = 684;

enum RagStage : unsigned { IN_ATELIER, DRY, WET };

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
const std::string OPEN = "open vanderlisks_atelier\nwait 600\n";
const std::string RECORD = "record vanderlisks_atelier\n";
const std::string ESCAPE = "escape\nwait 20\n";

// Where to click: the middle of each object.
const char* const RAG = "135 556";
const char* const BUCKETS[] = {"68 469", "224 491", "615 500"};
const char* const PAINTINGS[] = {"246 161", "380 137", "507 145", "355 310", "550 463"};
// The fifth painting's corner where it leans in front of the third bucket.
const char* const PAINTING_OVER_BUCKET = "590 495";
// The wall: no set.
const char* const AWAY = "240 240";
// The palette in its place on the painter's shelf: a set of no task.
const char* const SHELVED_PALETTE = "58 329";
const char* const RAG_SLOT = "145 34";
// The band along the top of the screen, a HUD item.
const char* const HUD_BAND = "400 40";
const char* const BIG_CIRCLE_BUTTON = "675 56";
// The centres of the closed locks' pictures.
const char* const LOCKS[] = {"720 262", "720 470"};

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke vanderlisks_atelier " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

const std::string CAFKID = PRELUDE + poke(PROGRESS, 4);
// The task done and the child found: the locks wait for their clicks.
const std::string CHILD_FOUND = CAFKID + poke(CAF_DONE, 1, "u8") + poke(CHILD_STATE, 2);

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// A requester's balloon, waited for: balloons come one after the other.
std::string balloon(const std::string& id, unsigned ms = 8000)
{
    return "until balloon " + id + " " + std::to_string(ms) + "\n";
}

std::string info(unsigned n)
{
    return "clean_and_fix_info_" + std::to_string(n);
}

const std::string TAKE = sound("rag_take");
const std::string DIP = sound("wet_rag");
const std::string WIPE = sound("wet_rag_apply");

// --- The task ---

struct TaskCase {
    const char* name;
    std::string set_up, play;
    unsigned rag;
    unsigned cleaned, emptied, dipped;
    bool done;
    unsigned valid_clicks, total_clicks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

void PrintTo(const TaskCase& c, std::ostream* out)
{
    *out << c.name;
}

class AtelierTask : public ::testing::TestWithParam<TaskCase> {};

// Each case ends on the last save of the task: clicks that change nothing
// of it leave the record as it was.
TEST_P(AtelierTask, ClicksRequestersAndRecord)
{
    const TaskCase& c = GetParam();
    Played run = play(CAFKID + c.set_up + OPEN + c.play + RECORD);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.rag, u32(record, RAG_STAGE));
    EXPECT_EQ(c.cleaned, u32(record, CLEANED));
    EXPECT_EQ(c.emptied, u32(record, EMPTIED));
    EXPECT_EQ(c.dipped, u32(record, DIPPED));
    EXPECT_EQ(c.done ? 1u : 0u, record[CAF_DONE]);
    EXPECT_EQ(c.valid_clicks, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.total_clicks, u32(record, TOTAL_CLICKS));
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
    for (const std::string& line : c.absent)
        EXPECT_EQ(0u, run.count(line)) << line << "\n" << run.text();
}

const std::string TAKE_AND_DIP = click(RAG) + click(BUCKETS[0]);

const TaskCase TASK_CASES[] = {
    {"the_rag_goes_onto_the_cursor_dry", "", click(RAG) + balloon(info(1)), DRY, 0, 0, 0, false, 1, 1,
     {TAKE, "balloon " + info(1)}, {}},
    {"a_dip_wets_the_rag_and_the_wet_rag_wipes_a_painting", "", TAKE_AND_DIP + click(PAINTINGS[0]), DRY, 0x1, 0,
     0x1, false, 3, 3, {TAKE, DIP, WIPE}, {}},
    // Refused, the dry rag stays on the cursor and the record keeps the
    // take; the bucket then wets it.
    {"the_dry_rag_on_a_painting_is_refused", "",
     click(RAG) + click(PAINTINGS[1]) + balloon(info(2)) + click(BUCKETS[0]), WET, 0, 0, 0x1, false, 2, 3,
     {TAKE, "balloon " + info(2), DIP}, {WIPE}},
    // Each bucket gives water twice; the third dip into the first is
    // refused and the second bucket wets the rag instead.
    {"the_third_dip_into_one_bucket_is_refused", "",
     TAKE_AND_DIP + click(PAINTINGS[0]) + click(BUCKETS[0]) + click(PAINTINGS[1]) + click(BUCKETS[0]) +
         balloon(info(3)) + click(BUCKETS[1]),
     WET, 0x3, 0x1, 0x3, false, 6, 7, {TAKE, DIP, WIPE, DIP, WIPE, "balloon " + info(3), DIP}, {}},
    // The wet rag wipes the painting in front of the bucket and the click
    // ends there: the rag stays dry, the bucket keeps its water.
    {"a_wipe_over_a_bucket_dips_nothing", "", TAKE_AND_DIP + click(PAINTING_OVER_BUCKET), DRY, 0x10, 0, 0x1, false,
     3, 3, {TAKE, DIP, WIPE}, {}},
    // The dry rag on the painting is refused, without a dip either: the
    // second bucket then wets it.
    {"the_dry_rag_on_the_painting_over_a_bucket_is_refused", "",
     click(RAG) + click(PAINTING_OVER_BUCKET) + balloon(info(2)) + click(BUCKETS[1]), WET, 0, 0, 0x2, false, 2, 3,
     {TAKE, "balloon " + info(2), DIP}, {}},
    // Once that painting is clean the bucket behind it is reached there.
    {"the_bucket_behind_a_clean_painting_wets_the_rag", "",
     TAKE_AND_DIP + click(PAINTING_OVER_BUCKET) + click(PAINTING_OVER_BUCKET), WET, 0x10, 0, 0x5, false, 4, 4,
     {TAKE, DIP, WIPE, DIP}, {}},
    {"a_miss_keeps_the_rag_on_the_cursor", "", TAKE_AND_DIP + click(AWAY) + click(PAINTINGS[0]), DRY, 0x1, 0, 0x1,
     false, 3, 4, {TAKE, DIP, WIPE}, {}},
    // Dropped, the rag is no longer at the cursor: a painting is then a set
    // of no task. Its slot carries it again, still wet.
    {"escape_drops_the_rag_and_its_slot_carries_it_again", "",
     TAKE_AND_DIP + ESCAPE + click(PAINTINGS[0]) + click(RAG_SLOT) + click(PAINTINGS[0]), DRY, 0x1, 0, 0x1, false, 3,
     4, {TAKE, DIP, "sound common item_click", WIPE}, {}},
    // The painting, a set of no task once the rag is dropped, saves the
    // record before the screen counts it.
    {"the_hud_drops_the_rag", "", TAKE_AND_DIP + click(HUD_BAND) + click(PAINTINGS[0]), WET, 0, 0, 0x1, false, 2, 2,
     {TAKE, DIP}, {WIPE}},
    // A set of no task saves the record, which then holds the miss before
    // it; the screen counts the click itself once, after the save.
    {"a_set_of_no_task_saves_the_record", "",
     click(RAG) + click(AWAY) + ESCAPE + click(SHELVED_PALETTE), DRY, 0, 0, 0, false, 1, 2, {TAKE}, {}},
    {"bare_wall_is_not_counted", "", click(AWAY) + click(RAG), DRY, 0, 0, 0, false, 1, 1, {TAKE}, {}},
    // Saved with the wet rag in hand, two paintings clean, the first bucket
    // empty and the second dipped once: the slot carries the wet rag, the
    // first bucket refuses it, the second gives its last water.
    {"a_saved_task_goes_on", poke(RAG_STAGE, WET) + poke(CLEANED, 0x3) + poke(EMPTIED, 0x1) + poke(DIPPED, 0x3),
     click(RAG_SLOT) + click(PAINTINGS[2]) + click(BUCKETS[0]) + balloon(info(3)) + click(BUCKETS[1]), WET, 0x7, 0x3,
     0x3, false, 2, 3, {WIPE, "balloon " + info(3), DIP}, {TAKE}},
    {"the_last_painting_ends_the_task", poke(RAG_STAGE, WET) + poke(CLEANED, 0xf) + poke(DIPPED, 0x7),
     click(RAG_SLOT) + click(PAINTINGS[4]) + balloon("clean_and_fix_completed"), DRY, 0x1f, 0, 0x7, true, 1, 1,
     {WIPE, "balloon clean_and_fix_completed"}, {}},
    // A stage no rag has: the rag lies in the atelier again.
    {"a_damaged_rag_stage_puts_the_rag_back", poke(RAG_STAGE, 7), click(RAG), DRY, 0, 0, 0, false, 1, 1, {TAKE}, {}},
};

INSTANTIATE_TEST_SUITE_P(VanderlisksAtelier, AtelierTask, ::testing::ValuesIn(TASK_CASES),
                         [](const ::testing::TestParamInfo<TaskCase>& info) { return info.param.name; });

// With the second bucket standing where the first does, a click on them
// dips the dry rag into the first that still has water, once; only when
// neither has any is the rag refused.
TEST(VanderlisksAtelier, TheFirstBucketWithWaterUnderTheClickWetsTheRag)
{
    struct Case {
        const char* name;
        unsigned emptied;  // before the click; each bucket dipped once too
        unsigned emptied_after, dipped_after;
        bool refused;
    };
    const Case cases[] = {
        {"both with water", 0x0, 0x0, 0x1, false},
        {"the first empty", 0x1, 0x1, 0x3, false},
        {"both empty", 0x3, 0x3, 0x3, true},
    };
    DataCopy data;
    data.add_scene("vanderlisks_atelier",
                   "for _, item in ipairs(d.scene_items) do\n"
                   "  if item.name == 'bucket_2' then item.image.x, item.image.y = 40, 440 end\n"
                   "  if item.name == 'water_2' then item.image.x, item.image.y = 44, 448 end\n"
                   "end",
                   "ScreenVanderlisksAtelier", "assets/vanderlisks_atelier/description.lua");
    // Three paintings clean already: the third bucket's water is enough for
    // the two left when the first two are empty (a record whose buckets
    // could never clean the paintings left is damaged: they fill again).
    const unsigned clean = 0x1c;
    for (const Case& c : cases) {
        const std::string set_up =
            poke(RAG_STAGE, DRY) + poke(CLEANED, clean) + poke(EMPTIED, c.emptied) + poke(DIPPED, c.emptied);
        const std::string wait_for_refusal = c.refused ? balloon(info(3)) : "";
        // The dry rag's slot puts it on the cursor; the painting is wiped
        // when the rag got wet, which saves the record.
        Played run = play(CAFKID + set_up + OPEN + click(RAG_SLOT) + click(BUCKETS[0]) + wait_for_refusal +
                              click(PAINTINGS[0]) + RECORD,
                          data.path());
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        EXPECT_EQ(c.emptied_after, u32(record, EMPTIED)) << c.name;
        EXPECT_EQ(c.dipped_after, u32(record, DIPPED)) << c.name;
        EXPECT_EQ(clean | (c.refused ? 0u : 0x1u), u32(record, CLEANED)) << c.name;
        EXPECT_EQ(c.refused ? 1u : 0u, run.count("balloon " + info(3))) << c.name << "\n" << run.text();
    }
}

// --- The cupboard's locks ---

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

class AtelierLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(AtelierLocks, ClicksAndRecord)
{
    const LockCase& c = GetParam();
    Played run = play(CHILD_FOUND + c.set_up + OPEN + c.play + RECORD);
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

const LockCase LOCK_CASES[] = {
    // The upper lock's centre is (720, 262): 15 pixels off opens it, a
    // pixel more does not (the record is saved all the same).
    {"fifteen_pixels_off_opens_the_lock", "", click("735 262") + balloon("rescue_info_1"), 2, 0x1, 1, 1,
     {LOCK_OPENED, ONE_LOCK_OPEN}, {}},
    {"fifteen_pixels_off_on_a_slant_opens_the_lock", "", click("711 274"), 2, 0x1, 1, 1, {LOCK_OPENED}, {}},
    {"sixteen_pixels_off_opens_nothing", "", click("736 262"), 2, 0, 0, 1, {}, {LOCK_OPENED}},
    {"a_slant_past_fifteen_pixels_opens_nothing", "", click("730 250"), 2, 0, 0, 1, {}, {LOCK_OPENED}},
    // Any scene click belongs to the locks now, a set of no task too.
    {"a_click_elsewhere_is_the_locks_and_saves", "", click(SHELVED_PALETTE), 2, 0, 0, 1, {}, {LOCK_OPENED}},
    {"the_second_lock_frees_the_child", "", click(LOCKS[1]) + click(LOCKS[0]), 15, 0x3, 2, 2,
     {LOCK_OPENED, LOCK_OPENED}, {}},
    // A rescue saved on its way starts again with both locks shut: the
    // lower lock alone does not free the child.
    {"a_lock_opened_before_the_restore_is_shut_again", poke(OPENED_LOCKS, 0x1), click(LOCKS[1]), 2, 0x2, 1, 1,
     {LOCK_OPENED}, {}},
};

INSTANTIATE_TEST_SUITE_P(VanderlisksAtelier, AtelierLocks, ::testing::ValuesIn(LOCK_CASES),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.name; });

// --- What each visit shows ---

// A pixel of each of the task's sets, in a colour only it has there.
const Probe DIRTY_1{"dirt on painting 1", 200, 130, 0x4B3C2A};
const Probe CLEAN_1{"painting 1 clean", 200, 130, 0x96C8F0};
const Probe DIRTY_2{"dirt on painting 2", 360, 100, 0x69553C};
const Probe DIRTY_5{"dirt on painting 5", 515, 435, 0x69553C};
const Probe CLEAN_5{"painting 5 clean", 515, 435, 0xC8D7E6};
const Probe BUCKET_1{"bucket 1", 68, 480, 0x969BA5};
const Probe WATER_1{"water in bucket 1", 76, 453, 0x3C8CDC};
const Probe WATER_3{"water in bucket 3", 615, 483, 0x3C8CDC};
const Probe RAG_LYING{"rag lying", 135, 540, 0xEBE1C8};
// A leg of each closed lock's shackle, which the open shackle leaves.
const Probe UPPER_SHUT{"upper lock shut", 713, 252, 0x787D87};
const Probe LOWER_SHUT{"lower lock shut", 713, 460, 0x787D87};

TEST(VanderlisksAtelier, EachVisitShowsThePaintingsAsTheTaskLeftThem)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shown, hidden;
    };
    const std::vector<Probe> DIRTY{DIRTY_1, DIRTY_2, DIRTY_5};
    const std::vector<Probe> BUCKETS_WITH_WATER{BUCKET_1, WATER_1, WATER_3};
    const std::string MID_TASK = poke(CLEANED, 0x1) + poke(EMPTIED, 0x1) + poke(DIPPED, 0x1) + poke(RAG_STAGE, DRY);
    const Case cases[] = {
        // No task item shows outside the cafkid visit, the rag neither.
        {"imp visit", poke(PROGRESS, 0), {CLEAN_1, CLEAN_5},
         {DIRTY_1, DIRTY_2, DIRTY_5, BUCKET_1, WATER_1, RAG_LYING}},
        // A record of a task left on its way: the later visits show no
        // dirt, bucket or water all the same.
        {"far visit after a saved task", poke(PROGRESS, 2) + MID_TASK, {CLEAN_1, CLEAN_5},
         {DIRTY_1, DIRTY_2, DIRTY_5, BUCKET_1, WATER_1, WATER_3}},
        {"cafkid visit", poke(PROGRESS, 4), {DIRTY_1, DIRTY_2, DIRTY_5, BUCKET_1, WATER_1, WATER_3, RAG_LYING}, {}},
        {"a painting clean and a bucket empty", poke(PROGRESS, 4) + MID_TASK, {CLEAN_1, DIRTY_2, BUCKET_1, WATER_3},
         {DIRTY_1, WATER_1, RAG_LYING}},
        {"task done", poke(PROGRESS, 4) + poke(CAF_DONE, 1, "u8") + poke(CLEANED, 0x1f) + poke(RAG_STAGE, DRY),
         {CLEAN_1, CLEAN_5}, {DIRTY_1, DIRTY_2, DIRTY_5}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, PRELUDE + c.set_up + OPEN, c.shown, c.hidden);
}

// The locks as the record left them: open as stored while the child is
// looked for, shut while the rescue was on its way, open once it is done.
TEST(VanderlisksAtelier, TheLocksRestoreByTheChildState)
{
    struct Case {
        const char* name;
        std::string set_up;
        std::vector<Probe> shut, open;
    };
    const std::string TASK_DONE = poke(PROGRESS, 4) + poke(CAF_DONE, 1, "u8");
    const Case cases[] = {
        {"searching, the upper lock stored open", TASK_DONE + poke(OPENED_LOCKS, 0x1), {LOWER_SHUT}, {UPPER_SHUT}},
        {"a rescue on its way", TASK_DONE + poke(CHILD_STATE, 9) + poke(OPENED_LOCKS, 0x1), {UPPER_SHUT, LOWER_SHUT},
         {}},
        {"rescued", TASK_DONE + poke(CHILD_STATE, 15) + poke(OPENED_LOCKS, 0), {}, {UPPER_SHUT, LOWER_SHUT}},
    };
    for (const Case& c : cases)
        expect_probes(c.name, PRELUDE + c.set_up + OPEN, c.shut, c.open);
}

// --- The hint ---

// The hint points at the rag while it lies about, and at the first dirty
// painting once it is in hand; the hint button leaves the carried rag on
// the cursor, so the next click wipes.
TEST(VanderlisksAtelier, TheHintPointsAtTheRagThenAtThePaintings)
{
    struct Case {
        const char* name;
        std::string before, after;
        Probe ring;  // a point of the big circle around the hinted object
        unsigned cleaned;
    };
    const uint32_t HINT_YELLOW = 0xFFF078;
    const Case cases[] = {
        {"the rag lying", "", "", {"ring round the rag", 77, 545, HINT_YELLOW}, 0},
        {"the wet rag carried", TAKE_AND_DIP, click(PAINTINGS[0]), {"ring round painting 1", 187, 161, HINT_YELLOW},
         0x1},
    };
    KxTempFolder folder("kx-atelier-hint");
    for (const Case& c : cases) {
        const std::string shot = folder.Path() + "/hint.png";
        Played run = play(CAFKID + "units 100\n" + OPEN + c.before + click(BIG_CIRCLE_BUTTON, 30) + "screenshot " +
                          shot + "\n" + c.after + RECORD);
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.errors << run.text();
        EXPECT_EQ(1u, u32(run.record(), HINTS_USED)) << c.name << "\n" << run.text();
        EXPECT_EQ(c.cleaned, u32(run.record(), CLEANED)) << c.name;
        EXPECT_EQ(1u, run.count("sound common big_circle_used")) << c.name;
        Screenshot picture = read_screenshot(shot);
        EXPECT_TRUE(close_to(c.ring.colour, picture.at(c.ring.x, c.ring.y)))
            << c.name << ": 0x" << std::hex << picture.at(c.ring.x, c.ring.y);
    }
}

// --- A damaged description ---

class AtelierInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(AtelierInit, Panics)
{
    expect_opening_panic(GetParam(), "ScreenVanderlisksAtelier", "assets/vanderlisks_atelier/description.lua");
}

const InitCase INIT_CASES[] = {
    {"no_paintings", "d.clean_and_fix.paintings = {}", "The list 'paintings' names no item sets"},
    {"paintings_missing", "d.clean_and_fix.paintings = nil", "The list 'paintings' names no item sets"},
    {"more_paintings_than_the_mask_has_bits", "for i = 6, 33 do d.clean_and_fix.paintings[i] = 'painting_1' end",
     "The list 'paintings' names 33 item sets; the record keeps at most 32"},
    {"a_painting_that_is_no_set", "d.clean_and_fix.paintings[2] = 'mona_lisa'",
     "Nonexstent item set name 'mona_lisa' specified within table 'paintings'"},
    {"no_buckets", "d.clean_and_fix.buckets = {}", "The list 'buckets' names no item sets"},
    {"more_buckets_than_the_mask_has_bits",
     "for i = 4, 33 do d.clean_and_fix.buckets[i] = 'bucket_1' d.clean_and_fix.water_in_buckets[i] = 'water_1' end",
     "The list 'buckets' names 33 item sets; the record keeps at most 32"},
    {"a_bucket_without_water", "d.clean_and_fix.water_in_buckets[3] = nil",
     "The lists 'buckets' and 'water_in_buckets' differ in length (3 and 2 item sets)"},
    {"no_water_at_all", "d.clean_and_fix.water_in_buckets = nil",
     "The lists 'buckets' and 'water_in_buckets' differ in length (3 and 0 item sets)"},
    {"no_rag", "d.clean_and_fix.rag_hidden = nil", "Name of input set 'rag_hidden' can not be retrieved"},
    {"a_rag_without_a_silhouette", "drop(d.hud_items, 'rag_silhouette')",
     "Unable to retrieve item set 'rag_silhouette' used by 'rag_hidden'"},
    {"no_wet_rag_at_the_cursor", "drop(d.hud_items, 'rag_wet')",
     "Unable to retrieve item set 'rag_wet' used by 'rag_wet'"},
    {"no_dry_rag_text", "d.clean_and_fix.dry_rag_description = nil",
     "Required string 'dry_rag_description' is empty or was not specified"},
    {"no_count_text", "d.clean_and_fix.paintings_description = nil",
     "Required string 'paintings_description' is empty or was not specified"},
    {"no_opened_lock", "d.child_rescue.screen_specific.lock_1_opened = nil",
     "Name of input set 'lock_1_opened' can not be retrieved"},
    {"a_lock_that_is_no_set", "d.child_rescue.screen_specific.lock_0_closed = 'bolt'",
     "Unable to retrieve item set 'bolt' used by 'lock_0_closed'"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, AtelierInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
