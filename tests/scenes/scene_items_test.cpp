// The objects of a visit through the driver: an imp visit (improper items and
// the gadget part) and a far visit (misplaced hidden items) played to the
// end, the pick-up overlay that shows each taken object and holds the
// clicks, putting an item back at its rectangle's edges, the overlay on
// screen, the requesters that wait for it, and the readers' panics.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

const std::string PRELUDE = "seed 7\ntutorials off\n";
// A far visit of the fixture: both hidden items misplaced.
const std::string FAR_VISIT = "poke fixture_scene 56 u32 2\npoke fixture_scene 284 u8 2\n";

// Points of the fixture scene.
const char* const CAN = "110 518";          // improper item, sound type "metal"
const char* const PHONE = "241 500";        // improper item without a sound type
const char* const GADGET_PART = "707 484";
const char* const CUP = "470 486";          // misplaced, sound type "china"
const char* const KEY = "618 508";          // misplaced
const char* const AWAY = "400 560";         // the floor: closes an overlay
const char* const FIRST_SLOT = "145 34";    // the first name in the HUD
const char* const CUP_PLACE = "60 396";     // inside (40, 380)-(80, 412)
const char* const KEY_PLACE = "168 338";    // inside (150, 330)-(186, 346)

constexpr size_t GADGET_PART_FOUND = 60;
// The heat sensor's obtained parts in the game-state record; the fixture's
// part is its seventh, the observatory's.
constexpr size_t HEAT_SENSOR_PARTS = 37000 + 12 + 4;
constexpr uint32_t FIXTURE_PART_BIT = 1u << 6;
// The fixture's gadget part already found: the two improper items are all.
const std::string PART_FOUND_BEFORE =
    "state " + std::to_string(HEAT_SENSOR_PARTS) + " u32 " + std::to_string(FIXTURE_PART_BIT) + "\n";

std::string click(const char* point, unsigned wait = 20)
{
    return std::string("click ") + point + "\nwait " + std::to_string(wait) + "\n";
}

// Takes an object and closes its overlay at once.
std::string take(const char* point, unsigned wait = 600)
{
    return click(point) + click(AWAY, wait);
}

std::string common_sound(const char* name)
{
    return std::string("sound common ") + name;
}

// The lines hold the texts in this order.
void expect_in_order(const Played& run, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& text : texts) {
        size_t found = run.find(text, at);
        ASSERT_NE(std::string::npos, found) << "\"" << text << "\" after line " << at << "\n" << run.text();
        at = found + 1;
    }
}

TEST(SceneItems, AnImpVisitRemovesEveryObjectAndGetsThePart)
{
    // The part and the phone close their overlays at once, the can's stays
    // until it closes by itself.
    Played run = play(PRELUDE + "open fixture_scene\nwait 600\n" + take(GADGET_PART) + click(CAN, 3000) +
                      take(PHONE, 1000) + "record fixture_scene\nstate\n");
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<uint8_t> record = run.record(), state = run.state();
    ASSERT_EQ(740u, record.size()) << run.text();
    ASSERT_EQ(37112u, state.size());
    EXPECT_EQ(2u, u32(record, PROGRESS));
    EXPECT_EQ(2u, u32(record, IMPROPER_STATES));
    EXPECT_EQ(2u, u32(record, IMPROPER_STATES + 4));
    EXPECT_EQ(3u, u32(record, VALID_CLICKS));
    EXPECT_EQ(3u, u32(record, TOTAL_CLICKS));
    EXPECT_EQ(FIXTURE_PART_BIT, u32(state, HEAT_SENSOR_PARTS) & FIXTURE_PART_BIT);
    // Each picture plays its arrival in the capsule; only the overlay left
    // standing opens and closes the capsule with sound.
    expect_in_order(run, {common_sound("take_gadget_part"), common_sound("improper_removed"), common_sound("take_metal"),
                          common_sound("imp_open"), common_sound("imp_close"), common_sound("improper_removed"),
                          common_sound("improper_removed")});
    EXPECT_EQ(3u, run.count(common_sound("improper_removed")));
    EXPECT_EQ(1u, run.count(common_sound("imp_open")));
    EXPECT_EQ(1u, run.count(common_sound("imp_close")));
    EXPECT_EQ(0u, run.count(common_sound("empty_scene_click")));
    EXPECT_NE(std::string::npos, run.find("balloon gadget_part_found")) << run.text();
    EXPECT_EQ(1u, record[GADGET_PART_FOUND]);
}

TEST(SceneItems, APartObtainedBeforeIsNeitherShownNorCounted)
{
    Played run = play(PRELUDE + PART_FOUND_BEFORE + "open fixture_scene\n" + take(CAN, 20) +
                      take(PHONE, 20) + click(GADGET_PART) + "record fixture_scene\n");
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(2u, u32(record, PROGRESS));
    EXPECT_EQ(1u, run.count(common_sound("empty_scene_click")));
    EXPECT_EQ(0u, run.count(common_sound("take_gadget_part")));
}

TEST(SceneItems, AFarVisitPutsEveryItemBack)
{
    // The cup's overlay is closed at once, the key's left to close by
    // itself; once the cup is back, the key's name slides into the first
    // slot, where it is clicked.
    Played run = play(PRELUDE + FAR_VISIT + "open fixture_scene\nwait 600\n" + take(CUP, 400) + click(KEY, 2900) +
                      click(FIRST_SLOT) + click(CUP_PLACE, 200) + click(FIRST_SLOT) + click(KEY_PLACE, 1500) +
                      "record fixture_scene\n");
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(4u, u32(record, PROGRESS));
    EXPECT_EQ(4u, u32(record, HIDDEN_STATES));
    EXPECT_EQ(4u, u32(record, HIDDEN_STATES + 4));
    EXPECT_EQ(4u, u32(record, VALID_CLICKS));
    EXPECT_EQ(4u, u32(record, TOTAL_CLICKS));
    expect_in_order(run, {common_sound("take_china"), common_sound("far_take"), common_sound("item_click"), common_sound("put_china"),
                          common_sound("item_click")});
    // The cup's stars never reached the overlay: only the key's played.
    EXPECT_EQ(1u, run.count(common_sound("far_take")));
    EXPECT_EQ(0u, run.count(common_sound("empty_scene_click")));
    // The game's sound database has it (the fixture's own china sounds are
    // the test's).
    for (const std::string& gap : run.data_gaps())
        EXPECT_EQ(std::string::npos, gap.find("'far_take'")) << gap;
    expect_in_order(run, {"dialog statistics_info|", "quit time_machine"});
}

TEST(SceneItems, TheOverlayHoldsClicksUntilItCloses)
{
    // At 2490 ms the can's overlay still stands: the click on the phone
    // only closes it. The phone's overlay closes by itself at 2500 ms, so
    // the click on the part takes the part.
    Played run = play(PRELUDE + "open fixture_scene\n" + click(CAN, 2490) + click(PHONE) + "record fixture_scene\n" +
                      click(PHONE, 2500) + click(GADGET_PART, 400) + "record fixture_scene\nstate\n");
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(2u, records.size()) << run.text();
    EXPECT_EQ(2u, u32(records[0], IMPROPER_STATES));
    EXPECT_EQ(1u, u32(records[0], IMPROPER_STATES + 4));
    EXPECT_EQ(1u, u32(records[0], VALID_CLICKS));
    EXPECT_EQ(1u, u32(records[0], TOTAL_CLICKS));
    EXPECT_EQ(2u, u32(records[1], IMPROPER_STATES + 4));
    EXPECT_EQ(FIXTURE_PART_BIT, u32(run.state(), HEAT_SENSOR_PARTS) & FIXTURE_PART_BIT);
    // The can's picture flew to the capsule when its overlay closed, the
    // phone's when it closed by itself.
    EXPECT_EQ(2u, run.count(common_sound("improper_removed"))) << run.text();
}

TEST(SceneItems, AnItemGoesBackInsideItsRectangleOnly)
{
    struct Probe {
        const char* point;
        bool inside;
    };
    // Right and bottom edges lie outside: the cup's rectangle is
    // (40, 380)-(80, 412), the key's (150, 330)-(186, 346). Every click
    // that misses leaves the item carried. Each probe clicks the name
    // first (as a player choosing it again), or three misses in a row would
    // count as clicking around fast.
    const Probe cup[] = {{"39 396", false}, {"60 379", false}, {"80 396", false}, {"60 412", false}, {"79 411", true}};
    const Probe key[] = {{"149 338", false}, {"168 329", false}, {"186 338", false}, {"168 346", false},
                         {"150 330", true}};
    std::string script = PRELUDE + FAR_VISIT + "open fixture_scene\n" + take(CUP, 20) + take(KEY, 20);
    for (const auto& item : {std::make_pair(&cup[0], std::size(cup)), std::make_pair(&key[0], std::size(key))}) {
        // Once the cup is back the key's name slides into the first slot.
        script += "wait 200\n";
        for (size_t i = 0; i < item.second; ++i)
            script += click(FIRST_SLOT) + click(item.first[i].point) + "record fixture_scene\n";
    }
    Played run = play(script);
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(std::size(cup) + std::size(key), records.size()) << run.text();
    unsigned valid = 2;
    for (size_t i = 0; i < records.size(); ++i) {
        bool is_cup = i < std::size(cup);
        const Probe& probe = is_cup ? cup[i] : key[i - std::size(cup)];
        valid += probe.inside;
        EXPECT_EQ(probe.inside ? 4u : 3u, u32(records[i], HIDDEN_STATES + (is_cup ? 0 : 4))) << probe.point;
        EXPECT_EQ(valid, u32(records[i], VALID_CLICKS)) << probe.point;
    }
    EXPECT_EQ(1u, run.count(common_sound("put_china")));
}

unsigned brightness(uint32_t rgb)
{
    return (rgb >> 16 & 255) + (rgb >> 8 & 255) + (rgb & 255);
}

TEST(SceneItems, TheOverlayShowsTheObjectOverItsDisc)
{
    KxTempFolder folder("kx-scene-shots");
    std::string shown = folder.Path() + "/shown.png", closed = folder.Path() + "/closed.png";
    Played run = play(PRELUDE + FAR_VISIT + "open fixture_scene\n" + click(CUP, 800) + "screenshot " + shown +
                      "\n" + click(AWAY, 400) + "screenshot " + closed + "\n");
    ASSERT_EQ(0, run.status) << run.text();
    Screenshot with = read_screenshot(shown), without = read_screenshot(closed);
    ASSERT_EQ(800u, with.width);
    ASSERT_EQ(800u, without.width);
    // The cup, shown whole above its name in the middle of the screen.
    const uint32_t CUP_WHITE = 0xE6E6FF;
    EXPECT_TRUE(close_to(CUP_WHITE, with.at(396, 283))) << std::hex << with.at(396, 283);
    EXPECT_TRUE(close_to(CUP_WHITE, with.at(386, 290))) << std::hex << with.at(386, 290);
    EXPECT_FALSE(close_to(CUP_WHITE, without.at(396, 283))) << std::hex << without.at(396, 283);
    // Beside it the overlay's dark disc shades the room.
    EXPECT_LT(brightness(with.at(365, 290)) + 30, brightness(without.at(365, 290)));
    // The cup left the scene picture.
    EXPECT_FALSE(close_to(CUP_WHITE, with.at(465, 486))) << std::hex << with.at(465, 486);
}

TEST(SceneItems, AnImpOverlayShowsTheObjectWithoutTheDisc)
{
    KxTempFolder folder("kx-scene-shots");
    std::string shown = folder.Path() + "/shown.png", closed = folder.Path() + "/closed.png";
    Played run = play(PRELUDE + "open fixture_scene\n" + click(CAN, 400) + "screenshot " + shown + "\n" +
                      click(AWAY, 700) + "screenshot " + closed + "\n");
    ASSERT_EQ(0, run.status) << run.text();
    Screenshot with = read_screenshot(shown), without = read_screenshot(closed);
    ASSERT_EQ(800u, with.width);
    const uint32_t CAN_BLUE = 0x28A0DC;
    EXPECT_TRUE(close_to(CAN_BLUE, with.at(400, 283))) << std::hex << with.at(400, 283);
    EXPECT_FALSE(close_to(CAN_BLUE, without.at(400, 283))) << std::hex << without.at(400, 283);
    EXPECT_TRUE(close_to(with.at(365, 290), without.at(365, 290)))
        << std::hex << with.at(365, 290) << " " << without.at(365, 290);
}

// --- Requesters under the overlay ---

const std::vector<std::pair<std::string, std::string>> REQUESTER_TEXTS = {
    {"fixture_scene_improper_items_removed", "[5]"},
    {"fixture_scene_tutorial_imp_picked_up", "[36]"},
    {"fixture_scene_tutorial_imp_mission", "[37]"},
    {"fixture_scene_tutorial_imp_hints", "[38]"},
};
// "fixture_scene" as the record prints it.
const char* const SCENE_NAME_HEX = "666978747572655f7363656e65";
// Tutorials 39 and 40 marked shown: their balloons would hold the rest.
const std::string LATER_TUTORIALS_SHOWN = "state 37040 u64 " + std::to_string((1ull << 39) | (1ull << 40)) + "\n";

TEST(SceneItems, RequestersWaitForTheOverlayAndTheFlight)
{
    DataCopy data;
    data.add_strings(REQUESTER_TEXTS);
    // Requesters 1 and 35 come first, 500 ms apart; 35 holds every click
    // until it has shown. The can's overlay then closes at once; the
    // phone's stands its 2500 ms and its picture flies 500 ms: 5 may not
    // show before both are over ("record" marks the time).
    Played run = play("seed 7\ntutorials on\n" + LATER_TUTORIALS_SHOWN + PART_FOUND_BEFORE +
                          "open fixture_scene\nwait 1100\n" + take(CAN, 2500) + click(PHONE, 2990) +
                          "record fixture_scene\nwait 1500\n",
                      data.path());
    ASSERT_EQ(0, run.status) << run.text();
    expect_in_order(run, {common_sound("improper_removed"), "[36]", "[37]", "[38]", common_sound("improper_removed"),
                          SCENE_NAME_HEX, "[5]", "dialog statistics_info|", "quit time_machine"});
    size_t fives = 0;
    for (const std::string& line : run.lines)
        fives += line.find("[5]") != std::string::npos;
    EXPECT_EQ(1u, fives);
}

TEST(SceneItems, ThePartsBalloonComesWhileTheCapsuleOpens)
{
    Played run = play(PRELUDE + "open fixture_scene\nwait 600\n" + click(GADGET_PART, 3400));
    ASSERT_EQ(0, run.status) << run.text();
    expect_in_order(run, {common_sound("take_gadget_part"), "balloon gadget_part_found", common_sound("improper_removed")});
}

// --- The readers ---

struct ReaderCase {
    const char* name;
    std::string change;
    std::string panic;  // empty: opens
};

class SceneItemReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(SceneItemReaders, CheckTheSoundTypes)
{
    Played run = play_variant("seed 7\nopen variant\n", GetParam().change);
    if (GetParam().panic.empty()) {
        EXPECT_EQ(0, run.status) << run.text();
        return;
    }
    EXPECT_EQ(3, run.status) << run.text();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("panic " + GetParam().panic, run.lines.back());
}

const ReaderCase READER_CASES[] = {
    {"hidden_item_under_two_types", "d.sound.hidden_items = { a = { 'cup' }, b = { 'cup' } }",
     "Hidden item 'cup' is assigned to more than one sound type."},
    {"hidden_item_without_correct_set", "d.sound.hidden_items = { a = { 'vase' } }",
     "Item set 'vase_correct' corresponding to hidden item name 'vase' was not found"},
    {"correct_set_of_no_hidden_item", "d.hidden_items[2] = nil d.sound.hidden_items = { a = { 'key' } }",
     "No hidden item corresponding to name 'key' found."},
    {"removed_hidden_item_is_skipped",
     "d.hidden_items[2] = nil d.removed_hidden_items = { { misplaced_set = 'key', siluete_set = 'key_silhouette', "
     "thumbnail_set = 'key_thumbnail', correct_set = 'key_correct' } } d.sound.hidden_items = { a = { 'key' } }",
     ""},
    {"improper_item_under_two_types", "d.sound.improper_items = { a = { 'imp_b' }, b = { 'imp_b' } }",
     "Improper item 'imp_b' is assigned to more than one sound type."},
    {"improper_item_without_set", "d.sound.improper_items = { a = { 'nothing' } }",
     "Item set 'nothing' used by improper item was not found"},
    {"set_of_no_improper_item", "d.sound.improper_items = { a = { 'vase' } }",
     "No improper item corresponding to name 'vase' found."},
    {"removed_improper_item_is_skipped",
     "d.removed_improper_items = { { item_set = 'vase' } } d.sound.improper_items = { a = { 'vase' } }", ""},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, SceneItemReaders, ::testing::ValuesIn(READER_CASES),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

} // namespace
