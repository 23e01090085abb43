// The HUD through the driver: which sets each visit's HUD mode shows (by
// the digits in their names), the gadget buttons, the mission dialog's
// text, and the menu button, which leaves the scene saving the play time.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

struct Probe {
    const char* name;  // a HUD set, or a gadget button's point
    int x, y;          // its centre, over nothing of any task in the scene
    bool set;          // a probe set the test adds (else a gadget button)
};

// In the order they are clicked: consecutive clicks far apart, so that no
// run of blind clicks starts the fast-click overlay.
const Probe PROBES[] = {
    {"hud0_probe", 40, 110, true},   {"hbgadget", 727, 63, false},   {"hud1_probe", 210, 560, true},
    {"hsgadget", 751, 63, false},    {"hud3_probe", 440, 260, true}, {"hud013_probe", 620, 560, true},
    {"tdgadget", 775, 63, false},    {"hud9_probe", 40, 190, true},  {"hud_probe", 280, 580, true},
    {"hudx_probe", 770, 150, true},  {"hud12probe", 680, 580, true},
};
const size_t PROBE_COUNT = sizeof PROBES / sizeof PROBES[0];
// The gadget buttons are clicked again only after a second.
const size_t PAUSE_BEFORE = 6;

std::string probe_sets()
{
    std::string lua;
    for (const Probe& probe : PROBES)
        if (probe.set)
            lua += std::string("table.insert(d.hud_items, { name = '") + probe.name +
                   "', image = { image = 'scene_hud/star_blue.png', x = " +
                   std::to_string(probe.x - 8) + ", y = " + std::to_string(probe.y - 8) + " } })\n";
    return lua;
}

struct ModeCase {
    const char* name;
    std::string set_up;
    std::string shown;  // per probe: 'H' the HUD took the click, '.' it went to the scene
    std::string mission_text;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class HudModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HudModes, ShowTheSetsNamedForTheVisit)
{
    const ModeCase& c = GetParam();
    DataCopy data;
    data.add_strings(bracketed({"imp_tasks", "fixture_scene_far_tasks", "child_find_tasks"}));
    data.add_scene("probes", probe_sets());
    std::string script = "seed 7\ntutorials off\n" + c.set_up + "open probes\nwait 20\n";
    for (size_t i = 0; i < PROBE_COUNT; ++i) {
        if (i == PAUSE_BEFORE)
            script += "wait 1010\n";
        script += "click " + std::to_string(PROBES[i].x) + " " + std::to_string(PROBES[i].y) +
                  "\nwait 20\nrecord fixture_scene\n";
    }
    Played run = play(script + "click 46 22\nwait 20\n", data.path());
    ASSERT_EQ(0, run.status) << run.text();
    // A click the HUD did not take is a blind click in the scene, heard at
    // the next frame; each probe's lines end at its printed record.
    std::string shown;
    bool blind = false;
    for (const std::string& line : run.lines) {
        if (line == "sound common empty_scene_click")
            blind = true;
        if (line.size() == 740 * 2) {
            shown += blind ? '.' : 'H';
            blind = false;
        }
    }
    std::string names;
    for (const Probe& probe : PROBES)
        names += std::string(" ") + probe.name;
    EXPECT_EQ(c.shown, shown) << "probes:" << names << "\n" << run.text();
    EXPECT_EQ(1u, run.count("dialog mission_info|scripts/mission_info.lua|#[" + c.mission_text + "]|"))
        << run.text();
}

// Probes: hud0 hb hud1 hs hud3 hud013 td hud9 hud hudx hud12probe; the last
// three are not named for modes, and no mode hides them.
const ModeCase MODE_CASES[] = {
    {"imp_visit_mode_0", "", "H....H..HHH", "imp_tasks"},
    {"far_visit_mode_1", "poke fixture_scene 56 u32 2\npoke fixture_scene 284 u8 2\n", "..H..H..HHH",
     "fixture_scene_far_tasks"},
    // The heat sensor built; the visit's first requester off, as no gadget
    // of this profile could find the child.
    {"cafkid_visit_mode_3_with_the_gadgets_built",
     "poke fixture_scene 56 u32 4\nstate 37040 u64 65536\nstate 37012 u8 1\n", "...HHH..HHH", "child_find_tasks"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HudModes, ::testing::ValuesIn(MODE_CASES),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The menu button leaves only when no requester waits; leaving saves the
// play time since the last change, which was lost before.
TEST(HudMenuButton, LeavesSavingThePlayTimeOnlyWhenNothingIsPending)
{
    // Nothing is left open to wait in once the button has left.
    const char* const MENU_BUTTON = "click 764 22\n";
    struct Case {
        const char* name;
        unsigned wait;
        bool leaves;
        unsigned play_time;
    };
    const Case cases[] = {
        {"the visit's tasks still to show", 100, false, 0},
        {"nothing pending after a second and a half", 1500, true, 1},
    };
    for (const Case& c : cases) {
        Played run = play("seed 7\ntutorials off\nopen fixture_scene\nwait " + std::to_string(c.wait) + "\n" +
                          MENU_BUTTON + "record fixture_scene\n");
        std::vector<uint8_t> record = run.record();
        ASSERT_EQ(740u, record.size()) << c.name << "\n" << run.text();
        EXPECT_EQ(c.leaves ? 1u : 0u, run.count("quit main_loop")) << c.name;
        EXPECT_EQ(c.leaves ? 1u : 0u, run.count("sound common vortex_return")) << c.name;
        EXPECT_EQ(c.play_time, u32(record, PLAY_TIME)) << c.name;
    }
}

} // namespace
