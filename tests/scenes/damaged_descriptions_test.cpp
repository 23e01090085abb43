// Damaged scene descriptions, opened through the driver: every rectangle a
// scene tests clicks against refuses a negative width or height, an object
// of the visits named twice refuses to open, and a NaN reads as the value's
// default wherever a number is read (the sanitizer build stops on a NaN
// cast to an integer). Each panic names what is wrong: a visit that could
// never end would otherwise be the only sign.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

struct DamageCase {
    const char* name;
    const char* window;
    const char* description;
    std::string change;
    std::string panic;  // empty: opens
};

class DamagedDescriptions : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDescriptions, PanicNamingTheFaultOrOpen)
{
    const DamageCase& c = GetParam();
    Played run = play_variant("seed 7\ntutorials off\nopen variant\nwait 100\n", c.change, c.window, c.description);
    if (c.panic.empty()) {
        EXPECT_EQ(0, run.status) << run.text() << run.errors;
        return;
    }
    EXPECT_EQ(3, run.status) << run.text();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ("panic " + c.panic, run.lines.back());
}

const char* const FIXTURE = "assets/fixture/scene.lua";

std::string negative(const char* key)
{
    return std::string("Click rectangle '") + key + "' has a negative width or height (";
}

std::string named_twice(const char* set)
{
    return std::string("Item set '") + set + "' is named twice by the hidden items, improper items and gadget parts";
}

// Every click rectangle of the game, one row each.
const DamageCase CLICK_RECTANGLES[] = {
    {"moon_landing_correct_rectangle", "ScreenMoonLanding", "assets/moon_landing/description.lua",
     "d.hidden_items[1].correct_rectangle = { x = 10, y = 10, width = -500, height = -1e12 }",
     "Click rectangle 'correct_rectangle' of hidden item 'hi_moon_camera' has a negative width or height "
     "(-500 x -1e+12)"},
    {"fixture_rescue_item_target", "StandardScreen", FIXTURE,
     "d.child_rescue.screen_specific.rescue_item_target_rectangle.height = -1",
     negative("rescue_item_target_rectangle") + "120 x -1)"},
    {"barn_engine", "ScreenBarn", "assets/the_barn/description.lua", "d.clean_and_fix.engine_rectangle.width = -60",
     negative("engine_rectangle") + "-60 x 70)"},
    {"grauvelth_engine", "ScreenGrauvelth", "assets/grauvelth/description.lua",
     "d.clean_and_fix.engine_rectangle.height = -1", negative("engine_rectangle") + "290 x -1)"},
    {"grauvelth_crate", "ScreenGrauvelth", "assets/grauvelth/description.lua",
     "d.child_rescue.screen_specific.crate_rectangle = { x = 1, y = 1, width = -2, height = 3 }",
     negative("crate_rectangle") + "-2 x 3)"},
    {"moon_landing_valve", "ScreenMoonLanding", "assets/moon_landing/description.lua",
     "d.clean_and_fix.valve_placement_rectangle.width = -100", negative("valve_placement_rectangle") + "-100 x 106)"},
    {"titanic_target", "ScreenTitanic", "assets/titanic/description.lua",
     "d.clean_and_fix.target_rectangle.width = -1/0", negative("target_rectangle") + "-inf x 85)"},
    {"tellamy_wire", "ScreenTellamy", "assets/thomas_tellamy/description.lua",
     "d.clean_and_fix.wire_rectangle.height = -120", negative("wire_rectangle") + "120 x -120)"},
    {"tellamy_rescue", "ScreenTellamy", "assets/thomas_tellamy/description.lua",
     "d.child_rescue.screen_specific.rescue_rectangle.width = -116", negative("rescue_rectangle") + "-116 x 150)"},
    {"egypt_rescue", "ScreenEgypt", "assets/egypt/description.lua",
     "d.child_rescue.screen_specific.rescue_rectangle.height = -206", negative("rescue_rectangle") + "96 x -206)"},
    {"valloiser_door", "ScreenValloiserBrohers", "assets/valloiser_brothers/description.lua",
     "d.clean_and_fix.door_rectangle.width = -64", negative("door_rectangle") + "-64 x 64)"},
    {"first_computer_slot", "ScreenFirstComputer", "assets/first_computer/description.lua",
     "d.clean_and_fix.main_comp_target_rectangle.height = -28", negative("main_comp_target_rectangle") + "88 x -28)"},
    {"first_tv_hideout", "ScreenFirstTV", "assets/first_tv/description.lua",
     "d.child_rescue.screen_specific.hideout_target_rectangle.width = -114",
     negative("hideout_target_rectangle") + "-114 x 228)"},
    {"cavemen_stone", "ScreenCavemen", "assets/cavemen/description.lua", "d.clean_and_fix.stone_rectangle.width = -90",
     negative("stone_rectangle") + "-90 x 90)"},
    {"galleon_placement", "ScreenTheGalleon", "assets/the_galleon/description.lua",
     "d.clean_and_fix.correct_placement.height = -84", negative("correct_placement") + "84 x -84)"},
    // A size of 0 and a NaN (its default, 0) are not negative.
    {"zero_and_nan_sizes_open", "StandardScreen", FIXTURE,
     "d.hidden_items[1].correct_rectangle = { x = 40, y = 380, width = 0, height = 0/0 }", ""},
};

INSTANTIATE_TEST_SUITE_P(ClickRectangles, DamagedDescriptions, ::testing::ValuesIn(CLICK_RECTANGLES),
                         CaseName());

const DamageCase NAMED_TWICE[] = {
    {"hidden_item", "StandardScreen", FIXTURE, "d.hidden_items[3] = d.hidden_items[1]", named_twice("cup_misplaced")},
    {"hidden_item_correct_set", "StandardScreen", FIXTURE, "d.hidden_items[2].correct_set = 'cup_correct'",
     named_twice("cup_correct")},
    {"hidden_item_on_one_set", "StandardScreen", FIXTURE, "d.hidden_items[1].correct_set = 'cup_misplaced'",
     named_twice("cup_misplaced")},
    {"improper_item", "StandardScreen", FIXTURE, "d.improper_items[3] = { item_set = 'imp_a' }", named_twice("imp_a")},
    {"gadget_part", "StandardScreen", FIXTURE, "d.gadget_parts[2] = d.gadget_parts[1]", named_twice("part_a")},
    {"gadget_part_on_an_improper_item", "StandardScreen", FIXTURE, "d.gadget_parts[1].item_set = 'imp_b'",
     named_twice("imp_b")},
    {"improper_item_on_a_hidden_item", "StandardScreen", FIXTURE, "d.improper_items[2] = { item_set = 'key' }",
     named_twice("key")},
    {"first_tv_gadget_part", "ScreenFirstTV", "assets/first_tv/description.lua",
     "d.gadget_parts[2] = d.gadget_parts[1]", named_twice("heat_sensor_part")},
    // Two objects of one gadget part, each on its own set, are two objects.
    {"one_part_on_two_sets_opens", "StandardScreen", FIXTURE,
     "d.gadget_parts[2] = { item_set = 'imp_b', name = 'stellicks_observatory' } d.improper_items[2] = nil", ""},
};

INSTANTIATE_TEST_SUITE_P(NamedTwice, DamagedDescriptions, ::testing::ValuesIn(NAMED_TWICE),
                         CaseName());

// Numbers that are NaN wherever the description gives one: the scene opens
// on the defaults.
const DamageCase NANS[] = {
    {"velkors_music_periode", "ScreenVelkors", "assets/velkors/description.lua", "d.sound.music_periode = 0/0", ""},
    {"item_numbers", "StandardScreen", FIXTURE,
     "local item = d.scene_items[2] item.index = 0/0 item.visibility_layers = 0/0 item.particles_x = 0/0 "
     "item.image.x = 0/0 item.image.alpha_treshold = 0/0",
     ""},
    {"animation_keys", "StandardScreen", FIXTURE,
     "local a = d.scene_items_animations[3] a.animation_duration = 0/0 a.duration_override = 0/0 "
     "for i = 1, table.getn(a) do a[i].time = 0/0 a[i].x = 0/0 a[i].y = 0/0 end",
     ""},
    // Far past any colour, opacity or texel: the drawn quad's bytes and the
    // scrolled source rectangle come out of them without an undefined cast
    // or an overflow.
    {"huge_tint_transparency_and_offset", "StandardScreen", FIXTURE,
     "local a = d.scene_items_animations "
     "for i = 1, 3 do a[7][i].x = 1e10 a[7][i].y = -1e12 a[7][i].z = 1e38 end "
     "for i = 1, 2 do a[9][i].x = 1e10 a[9][i].y = -1e12 end "
     "table.insert(a, { name = 'vase', type = 'transparency', animation_duration = 400, "
     "{ time = 0, x = 1e10 }, { time = 200, x = -1e38 }, { time = 400, x = 1e38 } })",
     ""},
    {"rectangles_and_points", "StandardScreen", FIXTURE,
     "d.hidden_items[1].correct_rectangle = { x = 0/0, y = 0/0, width = 40, height = 32 } "
     "d.child_rescue.child_heart_position = { x = 0/0, y = 0/0 }",
     ""},
};

INSTANTIATE_TEST_SUITE_P(NaN, DamagedDescriptions, ::testing::ValuesIn(NANS),
                         CaseName());

} // namespace
