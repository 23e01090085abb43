// The scene screen through the driver: Init's checks of the description,
// the click dispatch and its counters on the manual clock, the fast-click
// overlay with its sparks, and the developer keys.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace scenetest;

namespace {

// Developer mode is on because SAVE presses a developer key, which does nothing without it.
// Tutorials are off because the first one would swallow the clicks.
const std::string PRELUDE = "seed 7\ntutorials off\ndeveloper on\n";
// Saves the counters (removing the improper items) and prints the record.
const std::string SAVE = "key ! 1\nrecord fixture_scene\n";
// Counted in the output to tell how many blind clicks were heard, which can be fewer than were
// made: a following click can stop the sound first.
const std::string EMPTY_CLICK = "sound common empty_scene_click";
const std::string SPARKS = "sound common sparks";

// Points of the fixture scene.
const char* const BACKDROP = "30 150";
// Valid in these tests because a fresh record opens as an imp visit, where the improper items are
// the ones to remove.
const char* const CAN = "110 518";          // improper item
const char* const GADGET_PART = "707 484";  // on the ring, beside its hole
const char* const VASE = "265 392";         // part of no task
const char* const MISSION_BUTTON = "12 70";  // HUD

// The totals are read from the saved record, the sounds from the driver's output. For the sparks
// it matters only whether any sounded, not how often.
struct ClickCase {
    const char* name;
    std::string play;  // after opening
    unsigned total, valid;
    size_t empty_clicks;
    bool sparks;
};

// The case's name as a test name.
std::string identifier(const char* name)
{
    // Googletest allows only letters, digits and underscores in test names, so "a gadget part"
    // becomes "a_gadget_part". Case names must still differ after this replacement. The cast is
    // needed because isalnum is undefined for negative char values.
    std::string id = name;
    for (char& c : id)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return id;
}

// The wait gives the click time to take effect and its sound time to start. Cases about fast
// clicks write their click lines by hand, since they need no time to pass between the clicks.
std::string click(const char* point)
{
    return std::string("click ") + point + "\nwait 20\n";
}

class SceneClicks : public ::testing::TestWithParam<ClickCase> {};

// SAVE comes last because the counters reach the record only on a save. Its key also removes the
// improper items, which adds nothing to the click counts: the backdrop case still expects no valid
// click.
TEST_P(SceneClicks, AreDispatchedAndCounted)
{
    const ClickCase& c = GetParam();
    Played run = play(PRELUDE + "open fixture_scene\n" + c.play + SAVE);
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(c.total, u32(record, TOTAL_CLICKS));
    EXPECT_EQ(c.valid, u32(record, VALID_CLICKS));
    EXPECT_EQ(c.empty_clicks, run.count(EMPTY_CLICK)) << run.text();
    EXPECT_EQ(c.sparks, run.count(SPARKS) > 0) << run.text();
}

// Fast means close in time and on different spots. After three such clicks the overlay takes the
// fourth, so the total stays 3; four on one spot, or four 1010 ms apart, all count. Blind clicks
// without a wait between them leave a single sound, while those a second apart give four. In the
// last case the 3200 ms wait outlasts the overlay's 3.1 s, so the click at 400 150 counts again:
// total 4, with one sound for the burst and one for itself.
const ClickCase CLICK_CASES[] = {
    {"the backdrop: a blind click", click(BACKDROP), 1, 0, 1, false},
    {"an improper item", click(CAN), 1, 1, 0, false},
    {"a gadget part", click(GADGET_PART), 1, 1, 0, false},
    {"a scene item of no task: a blind click", click(VASE), 1, 0, 1, false},
    {"the HUD: no scene click", click(MISSION_BUTTON), 0, 0, 0, false},
    {"a valid click after a blind one stops its sound", "click 30 150\nclick 110 518\nwait 20\n", 2, 1, 0, false},
    {"four fast clicks: the overlay takes the fourth",
     "click 30 150\nclick 60 150\nclick 90 150\nclick 120 150\nwait 600\n", 3, 0, 1, true},
    {"four clicks on one spot are not fast", "click 30 150\nclick 30 150\nclick 30 150\nclick 30 150\nwait 600\n",
     4, 0, 1, false},
    {"clicks a second apart are not fast",
     "click 30 150\nwait 1010\nclick 60 150\nwait 1010\nclick 90 150\nwait 1010\nclick 120 150\nwait 20\n", 4, 0,
     4, false},
    {"the overlay ends after 3.1 s",
     "click 30 150\nclick 60 150\nclick 90 150\nwait 3200\nclick 400 150\nwait 20\n", 4, 0, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SceneClicks, ::testing::ValuesIn(CLICK_CASES),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return identifier(info.param.name); });

// PRELUDE cannot be used here as it turns tutorials off, but developer mode is still needed for
// SAVE. Even the click on the improper item must leave the total at 0.
TEST(SceneInput, TheFirstTutorialBlocksEveryClick)
{
    Played run = play("seed 7\ndeveloper on\nopen fixture_scene\n" + click(BACKDROP) + click(CAN) + SAVE);
    std::vector<uint8_t> record = run.record();
    ASSERT_EQ(740u, record.size()) << run.text();
    EXPECT_EQ(0u, u32(record, TOTAL_CLICKS));
    EXPECT_EQ(0u, run.count(EMPTY_CLICK));
}

// The character "!" is the 1 key with Shift held. With both conditions met the key finishes the
// imp visit: progress goes from 1 to 2, both improper items go to state 2 and the gadget part is
// obtained. With either condition missing the record must look as it did on opening.
TEST(SceneInput, DeveloperKeysNeedDeveloperModeAndShift)
{
    struct Case {
        const char* name;
        std::string set_up, key;
        unsigned progress, improper;
    };
    const Case cases[] = {
        {"developer mode and Shift", "developer on\n", "key ! 1\n", 2, 2},
        {"Shift alone (a player)", "", "key ! 1\n", 1, 1},
        {"developer mode without Shift", "developer on\n", "key 1\n", 1, 1},
    };
    for (const Case& c : cases) {
        Played run = play("seed 7\ntutorials off\n" + c.set_up + "open fixture_scene\n" + c.key +
                          "record fixture_scene\nstate\n");
        std::vector<uint8_t> record = run.record(), state = run.state();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        // The gadget word is read at 37000 + 12 + 4 = 37016, so the state must have its full size
        // first.
        ASSERT_EQ(37112u, state.size()) << c.name;
        EXPECT_EQ(c.progress, u32(record, PROGRESS)) << c.name;
        EXPECT_EQ(c.improper, u32(record, IMPROPER_STATES)) << c.name;
        EXPECT_EQ(c.improper, u32(record, IMPROPER_STATES + 4)) << c.name;
        // The scene's part is the heat sensor's seventh (the observatory's,
        // which the fixture borrows); its bit among the gadget's obtained
        // parts.
        bool obtained = u32(state, 37000 + 12 + 4) >> 6 & 1;
        // Compared both ways: the bit, 1 << 6 = 64 in that word, must be set when the visit
        // finished and clear when it did not.
        EXPECT_EQ(c.progress == 2, obtained) << c.name;
    }
}

// A blind click and a click on an improper item are both made without the animation table. The run
// must end normally and both clicks must be counted.
TEST(SceneInput, MarksWithoutAnimationsStillWork)
{
    DataCopy data;
    data.add_scene("still", "d.hud_items_animations = nil");
    Played run = play(PRELUDE + "open still\n" + click(BACKDROP) + click(CAN) + SAVE, data.path());
    EXPECT_EQ(0, run.status) << run.text();
    EXPECT_EQ(2u, u32(run.record(), TOTAL_CLICKS));
}

class SceneInit : public ::testing::TestWithParam<InitCase> {};

// Each case changes the fixture description with a piece of Lua, opens the scene and expects the
// given panic message.
TEST_P(SceneInit, PanicsNamingWhatIsMissing)
{
    expect_opening_panic(GetParam());
}

// Returns Lua that removes one set from the HUD items: without("combo") gives "drop(d.hud_items,
// 'combo')". More statements can follow after a space, as the cases that put back a broken set or
// add a second fault do.
std::string without(const char* set)
{
    return std::string("drop(d.hud_items, '") + set + "')";
}

// The set named in a message is not always the one dropped: removing pickup_overlay_back_top is
// reported as 'pickup_top', so the expected texts must be copied from the panics and not derived
// from the set names. The combo_before_items case has two faults and fixes which is reported
// first. The length and list cases use 51, one past the limit of 50.
const InitCase INIT_CASES[] = {
    {"combo", without("combo"), "Set 'combo' was not found"},
    {"blind_click2", without("blind_click2"), "Set 'bind_click2' was not found"},
    {"pickup_top", without("pickup_overlay_back_top"), "Set 'pickup_top' was not found"},
    {"smoke3", without("far_pickup_smoke3"), "Set 'far_pickup_smoke' was not found"},
    {"star_red", without("imp_star_red"), "Set 'imp_star_red' was not found"},
    {"balloon_middle", without("balloon_middle"), "Set 'balloon_middle' was not found"},
    {"menu_button", without("hud0123_menuna"), "Base set 'hud0123_menuna' used by button was not found"},
    {"gadget_button", without("gadgethsna"), "Base set 'gadgethsna' used by button was not found"},
    {"gadget_thumbnail", without("hud3_gadgetthumbnail"), "Set 'hud3_gadgetthumbnail' was not found"},
    {"mission_hint", without("hud0123_mission_hint"), "Set 'hud0123_mission_hint' was not found"},
    {"improper_count", without("hud0_improper_item_count"), "Set 'hud0_improper_item_count' was not found"},
    {"hint_bar", without("hud0123_hintsorangebar"), "Set 'hud0123_hintsorangebar' was not found"},
    {"small_circle", without("small_hint_circle"), "small_hint_circle set was not found."},
    {"arrow", without("arrow_hint"), "arrow_hint set was not found."},
    {"tutorial_cursor", without("tutorial_cursor"), "Set 'tutorial_cursor' was not found"},
    {"lighting", without("lighting"), "Set 'lighting' was not found"},
    {"two_mission_hints",
     "table.insert(d.hud_items, { name = 'hud0123_mission_hint', index = 1, text = { x = 0, y = 0 } })",
     "Item set 'hud0123_mission_hint' must have single item"},
    {"circle_without_image", without("big_hint_circle") + " table.insert(d.hud_items, { name = 'big_hint_circle' })",
     "big_hint_circle set is incorrect."},
    {"combo_before_items", without("combo") + " d.hidden_items = { 5 }", "Set 'combo' was not found"},
    {"no_name", "d.screen_name = nil", "Name of screen was not specified"},
    {"long_name", "d.screen_name = string.rep('n', 51)", "Screen name '" + std::string(51, 'n') + "' is too long."},
    {"many_improper_items",
     "for i = 1, 51 do d.improper_items[i] = { item_set = 'imp_a' } end",
     "Screen 'fixture_scene' lists 51 entries in 'improper_items'; its record keeps at most 50"},
    {"many_hidden_items",
     "for i = 1, 51 do d.hidden_items[i] = d.hidden_items[1] end",
     "Screen 'fixture_scene' lists 51 entries in 'hidden_items'; its record keeps at most 50"},
};

INSTANTIATE_TEST_SUITE_P(Descriptions, SceneInit, ::testing::ValuesIn(INIT_CASES),
                         CaseName());

} // namespace
