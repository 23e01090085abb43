// Hints through the driver: what the hint controls buy for the units the
// profile has, the recharge, and where each kind of hint is drawn.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace scenetest;

namespace {

const size_t HINTS_USED = 80;
const size_t HINT_UNITS = 37100;

// The HUD's hint controls in the fixture scene.
const char* const BAR = "620 73";
const char* const BIG_CIRCLE_BUTTON = "675 56";
const char* const SMALL_CIRCLE_BUTTON = "650 56";
const char* const DIRECTION_BUTTON = "700 56";

// A cafkid visit before the child is found, its first requester off, the
// scene's gadget part (the heat sensor's seventh, the observatory's, which
// the fixture borrows) taken before: there is nothing to hint at.
const std::string NOTHING_TO_HINT = "poke fixture_scene 56 u32 4\nstate 37040 u64 65536\nstate 37016 u32 64\n";

struct PurchaseCase {
    const char* name;
    unsigned units;
    const char* control;
    std::string set_up;
    const char* sound;  // empty: nothing bought
    unsigned units_after;
};

void PrintTo(const PurchaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class HintPurchase : public ::testing::TestWithParam<PurchaseCase> {};

// Bought before the first unit of recharge (500 ms) comes.
TEST_P(HintPurchase, CostsWhatTheControlBuys)
{
    const PurchaseCase& c = GetParam();
    Played run = play("seed 7\ntutorials off\nunits " + std::to_string(c.units) + "\n" + c.set_up +
                      "open fixture_scene\nwait 20\nclick " + c.control + "\nwait 20\nrecord fixture_scene\nstate\n");
    std::vector<uint8_t> record = run.record(), state = run.state();
    ASSERT_EQ(740u, record.size()) << run.text();
    ASSERT_EQ(37112u, state.size());
    EXPECT_EQ(c.units_after, u32(state, HINT_UNITS));
    bool bought = *c.sound != 0;
    EXPECT_EQ(bought ? 1u : 0u, u32(record, HINTS_USED));
    std::vector<std::string> sounds = run.matching({"sound common blinking_used", "sound common small_circle_used",
                                                    "sound common big_circle_used", "sound common direction_used"});
    EXPECT_EQ(bought ? std::vector<std::string>{std::string("sound common ") + c.sound} : std::vector<std::string>{},
              sounds);
}

const PurchaseCase PURCHASE_CASES[] = {
    {"bar_with_54_buys_the_direction", 54, BAR, "", "direction_used", 29},
    {"bar_with_55_buys_the_big_circle", 55, BAR, "", "big_circle_used", 0},
    {"bar_with_119_buys_the_small_circle", 119, BAR, "", "small_circle_used", 34},
    {"bar_with_120_buys_the_blinking", 120, BAR, "", "blinking_used", 0},
    {"bar_with_24_buys_nothing", 24, BAR, "", "", 24},
    {"button_below_its_price_buys_nothing", 54, BIG_CIRCLE_BUTTON, "", "", 54},
    {"button_at_its_price", 85, SMALL_CIRCLE_BUTTON, "", "small_circle_used", 0},
    {"cheapest_button_with_full_energy", 120, DIRECTION_BUTTON, "", "direction_used", 95},
    {"nothing_to_point_at_costs_nothing", 100, BAR, NOTHING_TO_HINT, "", 100},
};

INSTANTIATE_TEST_SUITE_P(Cases, HintPurchase, ::testing::ValuesIn(PURCHASE_CASES),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST(HintEnergy, RechargesAUnitEveryHalfSecondUpToTheFull120)
{
    struct Case {
        unsigned units, wait, expected;
    };
    for (Case c : {Case{60, 490, 60}, Case{60, 500, 61}, Case{0, 2000, 4}, Case{119, 1000, 120}}) {
        Played run = play("seed 7\ntutorials off\nunits " + std::to_string(c.units) + "\nopen fixture_scene\nwait " +
                          std::to_string(c.wait) + "\nstate\n");
        std::vector<uint8_t> state = run.state();
        ASSERT_EQ(37112u, state.size()) << run.text();
        EXPECT_EQ(c.expected, u32(state, HINT_UNITS)) << c.units << " units, " << c.wait << " ms";
    }
}

bool near(uint32_t rgb, uint32_t expected)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int(rgb >> shift & 255) - int(expected >> shift & 255)) > 40)
            return false;
    return true;
}

// The circles ring the first improper item (the can, centred at (110,
// 518)); the arrow turns at its own place towards it.
TEST(HintDrawing, CirclesRingTheTargetAndTheArrowShowsTheWay)
{
    KxTempFolder folder("kx-hint-shots");
    const std::string shot = folder.Path() + "/";
    Played run = play("seed 7\ntutorials off\ndeveloper on\nunits 120\nopen fixture_scene\nwait 20\n"
                      "screenshot " + shot + "none.png\n"
                      "click " + SMALL_CIRCLE_BUTTON + "\nwait 30\nscreenshot " + shot + "small.png\nkey H 1\n"
                      "click " + BIG_CIRCLE_BUTTON + "\nwait 30\nscreenshot " + shot + "big.png\n"
                      "click " + DIRECTION_BUTTON + "\nwait 30\nscreenshot " + shot + "arrow.png\n");
    ASSERT_EQ(0, run.status) << run.text();
    const uint32_t HINT_YELLOW = 0xFFF078;
    struct Probe {
        const char* picture;
        unsigned x, y;
    };
    // A point on each ring (radius 28 of 30, 57 of 60) and the arrow's
    // middle; before any hint none of them shows the hint's yellow.
    const Probe small_ring{"small", 138, 518}, big_ring{"big", 53, 518}, arrow{"arrow", 572, 74};
    Screenshot none = read_screenshot(shot + "none.png");
    ASSERT_EQ(800u, none.width);
    for (const Probe& probe : {small_ring, big_ring, arrow}) {
        EXPECT_FALSE(near(none.at(probe.x, probe.y), HINT_YELLOW)) << probe.picture;
        Screenshot with = read_screenshot(shot + probe.picture + ".png");
        EXPECT_TRUE(near(with.at(probe.x, probe.y), HINT_YELLOW))
            << probe.picture << ": 0x" << std::hex << with.at(probe.x, probe.y);
    }
}

} // namespace
