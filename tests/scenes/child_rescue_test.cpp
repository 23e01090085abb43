// A cafkid visit through the driver, on the fixture with a clean-and-fix
// task and a child every gadget can find (scenes/fixture_caf.lua): clean and
// fix, then the rescue with each gadget; the gadgets' clicks and views; the
// restore rules of the visit; the clean-and-fix slots' geometry and bounds.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <memory>

using namespace scenetest;

namespace {

constexpr size_t CHILD_STATE = 492;
constexpr size_t TRACKS_FOUND = 496;
constexpr size_t CAF_DONE = 569;
constexpr size_t CAF_SLOTS = 572;

// Points of the fixture (fixture/caf_kid.lua).
const char* const CANDLE = "568 390";
const char* const LAMP = "504 320";
const char* const BOOK = "352 516";
const char* const TV = "124 470";  // its frame
const char* const SLOT_0 = "145 34";
const char* const SLOT_1 = "205 34";
const char* const HEART_BEAT = "80 109";
const char* const HEAT_SENSOR = "56 109";
const char* const TRACKING_DEVICE = "32 109";
const char* const CHILD = "674 294";  // the heart beats here
const char* const TRACKS[] = {"512 552", "582 492", "642 442"};
const char* const ROPE = "22 555";
const char* const DOOR = "680 300";
const char* const FLOOR = "400 560";

std::string poke(size_t offset, unsigned value, const char* width = "u32")
{
    return "poke fixture_scene " + std::to_string(offset) + " " + width + " " + std::to_string(value) + "\n";
}

std::string click(const char* point)
{
    return std::string("click ") + point + "\nwait 50\n";
}

// Every gadget assembled, tutorials seen, the far visit done.
const std::string CAFKID = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n" +
                           poke(PROGRESS, 4);
// A cafkid visit whose clean and fix is done: the child is to be found.
const std::string RESCUE = CAFKID + poke(PROGRESS, 5) + poke(CAF_DONE, 1, "u8") + poke(CAF_SLOTS, 3) +
                           poke(CAF_SLOTS + 4, 3);
const std::string OPEN = "open fixture_caf\nwait 50\n";
// Found, each item is carried from its slot to its place. The wait lets the
// task's last requester (a balloon) go, which brings the gadget buttons.
const std::string CLEAN_AND_FIX =
    click(CANDLE) + click(SLOT_0) + click(LAMP) + click(BOOK) + click(SLOT_1) + click(TV) + "wait 8000\n";
const std::string TAKE_AND_APPLY_ROPE = click(ROPE) + click(DOOR);
const std::string RECORD = "record fixture_scene\n";

size_t index_of(const Played& run, const std::string& line)
{
    for (size_t i = 0; i < run.lines.size(); ++i)
        if (run.lines[i] == line)
            return i;
    return run.lines.size();
}

// The names of the dialogs opened from the line on, in order.
std::vector<std::string> dialog_names(const Played& run, size_t from)
{
    std::vector<std::string> names;
    for (size_t i = from; i < run.lines.size(); ++i)
        if (run.lines[i].rfind("dialog ", 0) == 0)
            names.push_back(run.lines[i].substr(7, run.lines[i].find('|') - 7));
    return names;
}

struct GadgetCase {
    const char* name;
    std::string find;  // with the gadget carried
    std::vector<std::string> lines;
    unsigned clicks;  // scene clicks of the whole visit, all valid
    // One case paces its clicks for the requesters' balloons and waits for
    // the requesters after the rescue.
    bool requesters;
};

class RescueWithEachGadget : public ::testing::TestWithParam<GadgetCase> {};

TEST_P(RescueWithEachGadget, PlaysTheVisitToItsEnd)
{
    const GadgetCase& c = GetParam();
    // With the requesters, the child found's balloon comes 500 ms after the
    // find and holds the rope's back until it goes (6 s); a rescue before
    // them would drop both, as the visit no longer needs them.
    const bool paced = c.requesters;
    const std::string rope = paced ? "wait 700\n" + click(ROPE) + "wait 6600\n" + click(DOOR) : TAKE_AND_APPLY_ROPE;
    Played run = play(CAFKID + OPEN + CLEAN_AND_FIX + RECORD + c.find + "cursor\n" + RECORD + rope +
                      (paced ? "wait 12000\n" : "wait 50\n") + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<std::string> lines = {"sound caf_sounds candle_take", "sound common item_click",
                                      "sound caf_sounds candle_apply", "sound caf_sounds book_take",
                                      "sound common item_click", "sound caf_sounds book_apply"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.insert(lines.end(), {"cursor shown", "sound kid_sounds rescue_item_take",
                               "sound kid_sounds rescue_item_apply"});
    EXPECT_EQ("", run.missing_in_order(lines)) << run.text();

    std::vector<std::vector<uint8_t>> records;
    for (const std::string& line : run.lines)
        if (line.size() == 1480)
            records.push_back(Played{0, {line}}.record());
    ASSERT_EQ(3u, records.size()) << run.text();
    // Clean and fix done: both slots spent, the child still hidden.
    EXPECT_EQ(5u, u32(records[0], PROGRESS));
    EXPECT_EQ(1u, records[0][CAF_DONE]);
    EXPECT_EQ(3u, u32(records[0], CAF_SLOTS));
    EXPECT_EQ(3u, u32(records[0], CAF_SLOTS + 4));
    EXPECT_EQ(0u, u32(records[0], CAF_SLOTS + 8));
    EXPECT_EQ(0u, u32(records[0], CHILD_STATE));
    // The child found.
    EXPECT_EQ(2u, u32(records[1], CHILD_STATE));
    // Rescued: every track counts as found, the visit is done.
    const std::vector<uint8_t>& done = records[2];
    EXPECT_EQ(6u, u32(done, PROGRESS));
    EXPECT_EQ(15u, u32(done, CHILD_STATE));
    EXPECT_EQ(3u, u32(done, TRACKS_FOUND));
    EXPECT_EQ(c.clicks, u32(done, VALID_CLICKS));
    EXPECT_EQ(c.clicks, u32(done, TOTAL_CLICKS));

    if (!c.requesters)
        return;
    // The child found shows its balloon, then the rope's; the rescue its
    // dialog, the album, the scene's end, the statistics, and the visit
    // returns to the hub.
    EXPECT_EQ("", run.missing_in_order({"balloon child_rescue_tasks", "balloon rescue_item_found"})) << run.text();
    size_t applied = index_of(run, "sound kid_sounds rescue_item_apply");
    std::vector<std::string> expected = {"requester", "album", "requester", "statistics_info"};
    std::vector<std::string> names = dialog_names(run, applied);
    names.resize(std::min(names.size(), expected.size()));
    EXPECT_EQ(expected, names) << run.text();
    EXPECT_EQ(1u, run.count("quit time_machine")) << run.text();
    EXPECT_LT(applied, index_of(run, "quit time_machine"));
}

std::string find_with_tracks()
{
    std::string clicks = click(TRACKING_DEVICE) + "cursor\n";
    for (const char* track : TRACKS)
        clicks += click(track);
    return clicks + click(CHILD);
}

const GadgetCase GADGET_CASES[] = {
    {"heart_beat", click(HEART_BEAT) + "cursor\n" + click(CHILD),
     {"sound common heart_beat_activated", "sound common gadget_heart_beat_loop", "music push", "cursor hidden",
      "sound common kid_found_heart_beat", "music pop"},
     7, false},
    {"heat_sensor", click(HEAT_SENSOR) + "cursor\n" + click(CHILD),
     {"sound common heat_sensor_activated", "sound common gadget_heat_sensor_loop", "music push", "cursor hidden",
      "sound common kid_found_thermal", "music pop"},
     7, true},
    {"tracking_device", find_with_tracks(),
     {"sound common tracking_device_activated", "sound common gadget_tracking_device_loop", "music push",
      "cursor hidden", "sound common kid_track_found", "sound common kid_track_found", "sound common kid_track_found",
      "music pop", "sound common kid_found_tracking"},
     10, false},
};

INSTANTIATE_TEST_SUITE_P(Fixture, RescueWithEachGadget, ::testing::ValuesIn(GADGET_CASES),
                         [](const ::testing::TestParamInfo<GadgetCase>& info) { return info.param.name; });

// --- The gadgets' clicks ---

struct ClickCase {
    const char* name;
    std::string play;  // after opening a rescue with the child hidden
    unsigned child, tracks;
    std::vector<std::string> lines;  // in order
    std::vector<std::string> absent;
};

TEST(Gadgets, ClicksFindTheChildOrDropTheGadget)
{
    const ClickCase cases[] = {
        {"a heart-beat click 49 pixels from the heart finds the child", click(HEART_BEAT) + click("723 294"), 2, 0,
         {"sound common kid_found_heart_beat", "music pop"}, {}},
        {"50 pixels do not", click(HEART_BEAT) + click("724 294") + "cursor\n", 0, 0, {"cursor hidden"},
         {"sound common kid_found_heart_beat", "music pop"}},
        {"the heat sensor finds nothing away from the child", click(HEAT_SENSOR) + click(FLOOR), 0, 0, {},
         {"sound common kid_found_thermal"}},
        {"a click on the HUD drops the gadget, another gadget's button too",
         click(HEAT_SENSOR) + click(TRACKING_DEVICE) + "cursor\n", 0, 0,
         {"sound common heat_sensor_activated", "music push", "music pop", "cursor shown"},
         {"sound common tracking_device_activated"}},
        {"Escape drops the gadget", click(HEAT_SENSOR) + "escape\ncursor\n", 0, 0, {"music pop", "cursor shown"}, {}},
        {"a gadget click once the child is found drops it without effect",
         click(HEAT_SENSOR) + click(CHILD) + click(HEART_BEAT) + click(FLOOR) + "cursor\n", 2, 0,
         {"sound common kid_found_thermal", "music pop", "sound common heart_beat_activated", "music push",
          "music pop", "cursor shown"},
         {"sound common empty_scene_click"}},
        {"only the first remaining track reacts",
         click(TRACKING_DEVICE) + click(TRACKS[1]) + click(TRACKS[0]) + click(TRACKS[0]), 0, 1,
         {"sound common kid_track_found"}, {}},
        {"the hideout reacts only once every track is found", click(TRACKING_DEVICE) + click(CHILD), 0, 0, {},
         {"sound common kid_found_tracking"}},
    };
    for (const ClickCase& c : cases) {
        Played run = play(RESCUE + OPEN + c.play + RECORD);
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        EXPECT_EQ(c.child, u32(record, CHILD_STATE)) << c.name;
        EXPECT_EQ(c.tracks, u32(record, TRACKS_FOUND)) << c.name;
        EXPECT_EQ("", run.missing_in_order(c.lines)) << c.name << "\n" << run.text();
        for (const std::string& line : c.absent)
            EXPECT_EQ(0u, run.count(line)) << c.name << ": " << line;
    }
}

TEST(Gadgets, TheRescueItemStaysOnTheCursorUntilItHits)
{
    // A miss in the scene and a click on the HUD keep it; the door takes it.
    Played run = play(RESCUE + OPEN + click(HEAT_SENSOR) + click(CHILD) + click(ROPE) + click(FLOOR) +
                      click(SLOT_0) + RECORD + click(DOOR) + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<std::string> records;
    for (const std::string& line : run.lines)
        if (line.size() == 1480)
            records.push_back(line);
    ASSERT_EQ(2u, records.size());
    std::vector<uint8_t> carried = Played{0, {records[0]}}.record(), rescued = run.record();
    EXPECT_EQ(14u, u32(carried, CHILD_STATE));
    EXPECT_EQ(0u, run.count("sound common empty_scene_click"));
    EXPECT_EQ(15u, u32(rescued, CHILD_STATE));
    // Child found, rope taken, the floor, the door (the HUD is no scene).
    EXPECT_EQ(4u, u32(rescued, TOTAL_CLICKS));
    EXPECT_EQ(3u, u32(rescued, VALID_CLICKS));
}

// --- The views ---

// Red, green and blue summed; -1 outside the screenshot.
int brightness(const Screenshot& shot, int x, int y)
{
    if (x < 0 || y < 0 || unsigned(x) >= shot.width || unsigned(y) >= shot.height)
        return -1;
    uint32_t rgb = shot.at(unsigned(x), unsigned(y));
    return int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF);
}

TEST(Gadgets, ViewsDarkenTheirBoxWhereverItMeetsTheScreen)
{
    // The heat sensor's view is 130 by 124 around the cursor, the tracking
    // device's 132 by 106; a cursor far outside draws no view at all. The
    // gadget's picture (160 by 160) lies over the view, lightening it a
    // little: without the view the floor under it is lighter than before.
    struct Case {
        const char* name;
        const char* gadget;
        const char* cursor;
        int inside_x, inside_y;    // in the box, on the floor
        int outside_x, outside_y;  // beside it
    };
    const Case cases[] = {
        {"heat sensor at the bottom left corner", HEAT_SENSOR, "0 599", 40, 590, 90, 590},
        {"heat sensor at the bottom right corner", HEAT_SENSOR, "799 599", 745, 590, 700, 590},
        {"tracking device at the bottom left corner", TRACKING_DEVICE, "0 599", 40, 595, 90, 595},
        {"tracking device mostly outside, right", TRACKING_DEVICE, "860 560", 797, 560, 760, 560},
        {"heat sensor mostly outside, left", HEAT_SENSOR, "-60 560", 3, 560, 30, 560},
    };
    KxTempFolder folder("kx-gadget-view");
    for (const Case& c : cases) {
        std::string before = folder.Path() + "/before.png", after = folder.Path() + "/after.png";
        Played run = play(RESCUE + OPEN + "move " + c.cursor + "\nscreenshot " + before + "\n" + click(c.gadget) +
                          "move " + c.cursor + "\nwait 20\nscreenshot " + after + "\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        Screenshot plain = read_screenshot(before), view = read_screenshot(after);
        ASSERT_EQ(800u, view.width) << c.name;
        EXPECT_LT(brightness(view, c.inside_x, c.inside_y), brightness(plain, c.inside_x, c.inside_y)) << c.name;
        EXPECT_EQ(brightness(plain, c.outside_x, c.outside_y), brightness(view, c.outside_x, c.outside_y)) << c.name;
    }
    // Far outside the window: nothing of the view shows, neither its fill
    // nor the child and the first track that only views show.
    struct Outside {
        const char* gadget;
        const char* cursor;
    };
    for (const Outside& o : {Outside{HEAT_SENSOR, "-500 -400"}, Outside{TRACKING_DEVICE, "-500 -400"},
                             Outside{HEAT_SENSOR, "1500 1200"}}) {
        std::string before = folder.Path() + "/before.png", after = folder.Path() + "/after.png";
        Played run = play(RESCUE + OPEN + "screenshot " + before + "\n" + click(o.gadget) + "move " + o.cursor +
                          "\nwait 20\nscreenshot " + after + "\n");
        ASSERT_EQ(0, run.status) << run.text();
        Screenshot plain = read_screenshot(before), view = read_screenshot(after);
        ASSERT_EQ(800u, view.width);
        std::vector<std::pair<int, int>> points = {{674, 294}, {512, 552}};
        for (int x = 0; x < 800; x += 20)
            points.push_back({x, 590});
        for (const auto& [x, y] : points)
            EXPECT_EQ(brightness(plain, x, y), brightness(view, x, y)) << o.cursor << " at " << x << ", " << y;
    }
}

// --- The restore rules of a cafkid visit ---

TEST(ChildRescueRecord, OpeningAppliesTheCafkidRules)
{
    struct Case {
        const char* name;
        std::string pokes;
        std::string change;  // of the description, when not the fixture's
        unsigned progress, child, tracks;
        unsigned slots[3];
    };
    const std::string running = poke(PROGRESS, 5);
    const std::string caf_done = poke(CAF_DONE, 1, "u8") + poke(CAF_SLOTS, 3) + poke(CAF_SLOTS + 4, 3);
    auto child = [](unsigned state, unsigned tracks) {
        return poke(CHILD_STATE, state) + poke(TRACKS_FOUND, tracks);
    };
    const Case cases[] = {
        {"far done: clean and fix starts, every slot lost", "", "", 5, 0, 0, {1, 1, 0}},
        {"slots resume as stored; a state for a slot the scene has not is dropped",
         running + poke(CAF_SLOTS, 2) + poke(CAF_SLOTS + 8, 2), "", 5, 0, 0, {2, 1, 0}},
        {"tracks found while searching are kept", running + caf_done + child(0, 2), "", 5, 0, 2, {3, 3, 0}},
        {"more tracks than there are: found again", running + caf_done + child(0, 4), "", 5, 0, 0, {3, 3, 0}},
        {"every track found: the hideout, no track left to show", running + caf_done + child(1, 0), "", 5, 1, 3,
         {3, 3, 0}},
        {"the child found", running + caf_done + child(2, 0), "", 5, 2, 3, {3, 3, 0}},
        {"a scene's own step resumes with the child found", running + caf_done + child(7, 1), "", 5, 2, 3,
         {3, 3, 0}},
        {"the rescue item taken: back in the scene", running + caf_done + child(14, 3), "", 5, 2, 3, {3, 3, 0}},
        {"rescued but not saved as done", running + caf_done + child(15, 3), "", 5, 2, 3, {3, 3, 0}},
        {"a state no rescue reaches: the search again", running + caf_done + child(99, 2), "", 5, 0, 2, {3, 3, 0}},
        {"all done: a new imp visit, slots inactive", poke(PROGRESS, 6) + caf_done + child(15, 3), "", 1, 0, 0,
         {1, 1, 0}},
        {"without clean-and-fix data far done starts a new imp visit", "", "d.clean_and_fix = nil", 1, 0, 0,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DataCopy> data;
        std::string folder = KX_DATA_DIR;
        if (!c.change.empty()) {
            data = std::make_unique<DataCopy>();
            data->add_scene("fixture_caf", "d = dofile('assets/fixture/caf_kid.lua')(d) " + c.change,
                            "FixtureCafScreen");
            folder = data->path();
        }
        Played run = play(CAFKID + c.pokes + OPEN + RECORD, folder);
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        EXPECT_EQ(c.progress, u32(record, PROGRESS)) << c.name;
        EXPECT_EQ(c.child, u32(record, CHILD_STATE)) << c.name;
        EXPECT_EQ(c.tracks, u32(record, TRACKS_FOUND)) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.slots[i], u32(record, CAF_SLOTS + 4 * i)) << c.name << ", slot " << i;
    }
}

// A damaged record's slot states that no slot has: each slot starts as the
// scene makes it, its item in the scene, and the task can be done.
TEST(ChildRescueRecord, SlotStatesNoSlotHasStartAfreshAndTheTaskCompletes)
{
    Played run = play(CAFKID + poke(PROGRESS, 5) + poke(CAF_SLOTS, 99) + poke(CAF_SLOTS + 4, 4294967295u) + OPEN +
                      RECORD + CLEAN_AND_FIX + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(2u, records.size()) << run.text();
    EXPECT_EQ(1u, u32(records[0], CAF_SLOTS));
    EXPECT_EQ(1u, u32(records[0], CAF_SLOTS + 4));
    EXPECT_EQ(1u, records[1][CAF_DONE]) << run.text();
    EXPECT_EQ(3u, u32(records[1], CAF_SLOTS));
    EXPECT_EQ(3u, u32(records[1], CAF_SLOTS + 4));
}

TEST(ChildRescueRecord, MalformedDescriptionsPanic)
{
    struct Case {
        const char* name;
        std::string change;
        std::string panic;
    };
    const Case cases[] = {
        {"no child-rescue data in a cafkid visit", "d.child_rescue = nil",
         "Screen 'fixture_scene' does not contain child rescue data yet was visited for that gameplay"},
        {"no screen-specific table", "d.child_rescue.screen_specific = nil",
         "Screen specific configuration of child rescue was not found."},
        {"tracks without a hideout", "d.child_rescue.child_tracked_hideout_set = nil",
         "Child tracks were specified even if child_tracked_hideout_set was not"},
        {"neither a target set nor a rectangle",
         "d.child_rescue.screen_specific.rescue_item_target_rectangle = nil",
         "Rescue item target set or rectangle was not specified"},
        {"a clean-and-fix slot past the sixteenth", "d.clean_and_fix.items[2].slot = 16",
         "Clean and fix slot 16 does not exist (set)"},
    };
    for (const Case& c : cases) {
        Played run = play_variant(CAFKID + "open variant\n", "d = dofile('assets/fixture/caf_kid.lua')(d) " + c.change,
                                  "FixtureCafScreen");
        EXPECT_EQ(3, run.status) << c.name << "\n" << run.text();
        ASSERT_FALSE(run.lines.empty()) << c.name;
        EXPECT_EQ("panic " + c.panic, run.lines.back()) << c.name;
    }
}

// --- Clean-and-fix slots ---

TEST(CleanAndFixSlots, TextBoxesEndBeforeTheirRightAndBottomEdges)
{
    // Slot 0 is centred at (145, 34), slot 1 at (205, 34): each reaches 29
    // pixels left and right and 9 up and down, the far edges outside. A hit
    // on a lost slot plays the item click; clicks between the slots reach
    // the HUD behind them.
    struct Case {
        const char* point;
        bool hit;
    };
    const Case cases[] = {
        {"116 34", true},  {"115 34", false}, {"173 34", true}, {"174 34", false}, {"175 34", false},
        {"176 34", true},  {"145 25", true},  {"145 24", false}, {"145 42", true}, {"145 43", false},
        {"234 34", false},
    };
    std::string script = CAFKID + OPEN;
    for (const Case& c : cases)
        script += click(c.point) + RECORD;
    Played run = play(script);
    ASSERT_EQ(0, run.status) << run.text();
    // The record printed after each click closes that click's lines.
    size_t at = 0;
    for (const Case& c : cases) {
        size_t clicks = 0;
        for (; at < run.lines.size() && run.lines[at].size() != 1480; ++at)
            clicks += run.lines[at] == "sound common item_click";
        ASSERT_LT(at, run.lines.size()) << c.point;
        ++at;
        EXPECT_EQ(c.hit ? 1u : 0u, clicks) << c.point;
    }
}

TEST(CleanAndFixSlots, SelectionCarriesOnlyFoundItems)
{
    // A lost slot selected shows its silhouette and carries nothing; a found
    // one is carried; selecting the carried slot again keeps it carried, and
    // Escape drops it.
    Played run = play(CAFKID + OPEN + click(SLOT_0) + click(LAMP) + click(CANDLE) + click(SLOT_0) + click(SLOT_0) +
                      "escape\n" + click(LAMP) + RECORD + click(SLOT_0) + click(LAMP) + RECORD);
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<std::string> records;
    for (const std::string& line : run.lines)
        if (line.size() == 1480)
            records.push_back(line);
    ASSERT_EQ(2u, records.size());
    std::vector<uint8_t> dropped = Played{0, {records[0]}}.record(), applied = run.record();
    // The lamp clicks without a carried candle: no apply.
    EXPECT_EQ(2u, u32(dropped, CAF_SLOTS));
    EXPECT_EQ(3u, u32(applied, CAF_SLOTS));
    EXPECT_EQ(1u, run.count("sound caf_sounds candle_apply"));
    EXPECT_EQ(1u, u32(applied, CAF_SLOTS + 4));
}

} // namespace
