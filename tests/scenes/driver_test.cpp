// The scene driver's own rules and commands: the lines it refuses, `until`,
// `gadget`, `screen` from the hub into a scene and back, into the gadget
// assembly, the album and the intro, music fades printed once per change,
// screenshots in the working folder, the README's script of the
// fixture's three visits, and scripts served one after another.

#include "scene_driver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace scenetest;

namespace {

constexpr size_t CHILD_STATE = 492;
constexpr size_t GADGETS = 37000;  // 3 of 12 bytes: u8 completed, u32 obtained, u32 placed
constexpr size_t GADGET_SIZE = 12;

// The fixture's imp visit: the tin can, the telephone and the heat sensor's
// part, each sent into the capsule.
const std::string IMP_VISIT = "click 110 518\nwait 600\nclick 400 300\nclick 241 500\nwait 600\nclick 400 300\n"
                              "click 707 484\nwait 600\nclick 400 300\n";

// Opened and left with Escape, once the visit's first requester has gone
// (the scene keeps Escape while one waits).
const std::string LEFT = "open fixture_scene\nwait 1500\nescape\n";

struct RefusedCase {
    std::string name;
    std::string script;
    unsigned line;
    const char* reason;  // part of the message
};

std::vector<RefusedCase> refused_cases()
{
    std::vector<RefusedCase> cases;
    for (const char* set_up : {"seed 3", "developer on", "profile other", "tutorials off",
                               "poke fixture_scene 56 u32 2", "state 37100 u32 5", "units 5", "gadget all"}) {
        cases.push_back({std::string(set_up) + " under an open scene",
                         "seed 7\nopen fixture_scene\n" + std::string(set_up) + "\n", 3, "while a screen is open"});
    }
    for (const char* play : {"click 1 1", "down 1 1", "up 1 1", "move 1 1", "key a", "escape", "wait 10",
                             "until quit 10", "screenshot shot.png"}) {
        cases.push_back({std::string(play) + " before anything is open", "seed 7\n" + std::string(play) + "\n", 2,
                         "while no screen is open"});
    }
    cases.insert(cases.end(), {
        {"a click once the scene is left", LEFT + "click 1 1\n", 4, "while no screen is open"},
        {"set-up once the main loop runs", "screen time_machine\nunits 5\n", 2, "while a screen is open"},
        {"no such screen", "screen nowhere\n", 1, "no screen \"nowhere\""},
        {"a puzzle without its scene", "screen scene_puzzle\n", 1, "names its scene"},
        {"a scene for the hub", "screen time_machine egypt\n", 1, "takes no scene"},
        {"a scene without a puzzle", "screen scene_puzzle velkors\n", 1, "no puzzle for the scene \"velkors\""},
        {"a prepared scene's puzzle", "poke egypt 0 u32 4294967295\nscreen scene_puzzle egypt\n", 2,
         "is prepared already"},
        {"no such gadget", "gadget flux_capacitor\n", 1, "no gadget \"flux_capacitor\""},
        {"a line that never comes", "open fixture_scene\nuntil no such line 200\n", 2,
         "no line held \"no such line\" within 200 ms"},
    });
    return cases;
}

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class DriverRefuses : public ::testing::TestWithParam<RefusedCase> {};

// Each refused line ends the run with status 2 and its number, and nothing
// after it runs; a set-up line under an open scene used to crash the driver.
TEST_P(DriverRefuses, EndsTheRunNamingTheLine)
{
    const RefusedCase& c = GetParam();
    Played run = play(c.script + "record fixture_scene\n");
    EXPECT_EQ(2, run.status) << run.text();
    EXPECT_NE(std::string::npos, run.errors.find("scene-play: line " + std::to_string(c.line) + ": ")) << run.text();
    EXPECT_NE(std::string::npos, run.errors.find(c.reason)) << run.text();
    EXPECT_TRUE(run.record().empty()) << "the line after it ran";
}

INSTANTIATE_TEST_SUITE_P(Lines, DriverRefuses, ::testing::ValuesIn(refused_cases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(DriverLines, SetUpAgainOnceTheSceneIsLeftAndLookAnywhere)
{
    Played run = play("cursor\nrecord fixture_scene\nstate\nseed 7\n" + LEFT + "profile other\nunits 5\nstate\n");
    EXPECT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, run.count("cursor shown")) << run.text();
    EXPECT_EQ(5u, u32(run.state(), 37100)) << run.text();
}

// `until` stops at the frame that printed the line, so what follows comes
// before anything later; a line the previous command printed counts.
TEST(DriverUntil, StopsAtTheFrameThatPrintedTheLine)
{
    Played run = play("seed 7\nopen fixture_scene\nuntil screen game_dialog 0\nuntil dialog requester 5000\n"
                      "cursor\nwait 3000\n");
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ("", run.missing_in_order({"screen game_dialog StandardScreen", "dialog requester|scripts/requester.lua|#Some",
                                        "cursor shown", "music play"}))
        << run.text();
}

TEST(DriverSetUp, GadgetCompletesTheGadgetWithEveryPart)
{
    struct Case {
        const char* name;
        bool completed[3];
    };
    // Parts in minigames/gadgets/gadget_info.lua: 7 each.
    const uint32_t ALL_PARTS[3] = {0x7f, 0x7f, 0x7f};
    const Case cases[] = {{"heat_sensor", {false, true, false}}, {"all", {true, true, true}}};
    for (const Case& c : cases) {
        Played run = play(std::string("gadget ") + c.name + "\nstate\n");
        ASSERT_EQ(0, run.status) << c.name << "\n" << run.text();
        std::vector<uint8_t> state = run.state();
        ASSERT_FALSE(state.empty()) << run.text();
        for (size_t g = 0; g < 3; ++g) {
            size_t at = GADGETS + g * GADGET_SIZE;
            uint32_t parts = c.completed[g] ? ALL_PARTS[g] : 0;
            EXPECT_EQ(c.completed[g] ? 1u : 0u, state[at]) << c.name << ", gadget " << g;
            EXPECT_EQ(parts, u32(state, at + 4)) << c.name << ", gadget " << g << " obtained";
            EXPECT_EQ(parts, u32(state, at + 8)) << c.name << ", gadget " << g << " placed";
        }
    }
}

struct FlowCase {
    const char* name;
    std::string script;
    std::vector<std::string> lines;  // in order
};

void PrintTo(const FlowCase& c, std::ostream* out)
{
    *out << c.name;
}

class DriverScreens : public ::testing::TestWithParam<FlowCase> {};

TEST_P(DriverScreens, GoFromTheHubIntoASceneAndBack)
{
    const FlowCase& c = GetParam();
    Played run = play("seed 7\ntutorials off\n" + c.script);
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ("", run.missing_in_order(c.lines)) << run.text();
}

const FlowCase FLOW_CASES[] = {
    // The scene selection through the hub's button; its first location is
    // Velkors' imp visit, left with Escape. The journey's flash is drawn by
    // frames that make no pixels.
    {"through_the_scene_selection",
     "screen time_scan\nwait 1500\nclick 210 110\nuntil screen game_dialog 6000\nwait 1500\nescape\n"
     "until screen time_machine 10000\n",
     {"screen time_machine TimeMachine", "sound common time_scan_open_sound",
      "dialog time_scan|time_scan/show_time_scan.lua||", "screen time_scan TimeScan", "quit time_machine",
      "screen time_machine TimeMachine", "sound common vortex", "quit main_loop", "screen game_dialog Velkors",
      "sound common vortex_return", "quit main_loop", "screen time_machine TimeMachine"}},
    // A scene opened at the hub, as the journey's end opens it, and left
    // with Escape.
    {"opened_at_the_hub",
     "screen time_machine\n" + LEFT + "until screen time_machine 1000\n",
     {"screen time_machine TimeMachine", "screen game_dialog StandardScreen", "sound common vortex_return",
      "quit main_loop", "screen time_machine TimeMachine"}},
    // The album through the hub's button, left with its own.
    {"album_from_the_hub",
     "screen album\nwait 300\nclick 690 565\nuntil screen time_machine 1000\n",
     {"screen time_machine TimeMachine", "dialog album|album/show_album.lua||", "music push",
      "sound common album_opened", "screen album Album", "sound common button_click_alt", "music pop",
      "quit time_machine", "screen time_machine TimeMachine"}},
    // The intro as the main loop plays it: two slides go on as their voices
    // end, the last two wait for a skip, then the time machine.
    {"the_intro",
     "screen cinematic\nuntil voice sounds/cinematics/intro_2.ogg 4000\nwait 3000\nescape\nwait 1100\n"
     "click 400 300\nuntil screen time_machine 1000\n",
     {"screen cinematic Cinematic", "voice sounds/cinematics/intro_1.ogg", "voice sounds/cinematics/intro_2.ogg",
      "sound common button_click_alt", "quit main_loop", "screen time_machine TimeMachine"}},
};

INSTANTIATE_TEST_SUITE_P(Driver, DriverScreens, ::testing::ValuesIn(FLOW_CASES),
                         [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

// The gadget assembly through the hub's cabinet: the heart beat's second
// part (found, lying at three quarter turns) taken from its row, turned
// upright with Space and placed, saved at once; Escape returns to the hub.
TEST(DriverScreensGadgets, APartIsTakenTurnedAndPlaced)
{
    const size_t HEART_BEAT_OBTAINED = GADGETS + 4, HEART_BEAT_PLACED = GADGETS + 8;
    Played run = play("seed 7\ntutorials off\nstate " + std::to_string(HEART_BEAT_OBTAINED) +
                      " u32 2\nscreen gadget_assembly\nwait 100\nclick 485 190\ncursor\nkey 32\n"
                      "click 295 203\ncursor\nstate\nescape\nuntil screen time_machine 1000\n");
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ("", run.missing_in_order({"screen time_machine TimeMachine", "sound common gadgets_open_sound",
                                        "dialog gadget_minigame|minigames/gadgets/show_gadgets_assembly.lua||",
                                        "screen gadget_minigame GadgetsMinigame", "sound common gadget_piece_taken",
                                        "cursor hidden", "sound common gadget_piece_rotated",
                                        "sound common gadget_piece_placed", "cursor shown",
                                        "screen time_machine TimeMachine"}))
        << run.text();
    EXPECT_EQ(2u, u32(run.state(), HEART_BEAT_PLACED)) << run.text();
}

// The scene fades the music every frame while its requester waits: one line.
TEST(DriverOutput, AMusicFadeIsPrintedOncePerChange)
{
    Played run = play("seed 7\ntutorials off\nopen fixture_scene\n" + IMP_VISIT + "until quit time_machine 10000\n");
    ASSERT_EQ(0, run.status) << run.text();
    EXPECT_EQ(1u, run.matching({"music fade"}).size()) << run.text();
}

TEST(DriverOutput, AScreenshotLandsInTheWorkingFolder)
{
    KxTempFolder work("kx-scene-work");
    Played run = play("seed 7\nopen fixture_scene\nwait 100\nscreenshot shot.png\n", KX_DATA_DIR, work.Path());
    ASSERT_EQ(0, run.status) << run.text();
    Screenshot shot = read_screenshot(work.Path() + "/shot.png");
    ASSERT_EQ(800u, shot.width);
    ASSERT_EQ(600u, shot.height);
    // The room is drawn, though no frame before it made pixels.
    unsigned lit = 0;
    for (unsigned y = 0; y < 600; y += 50)
        for (unsigned x = 0; x < 800; x += 50)
            lit += shot.at(x, y) != 0;
    EXPECT_GT(lit, 100u);
    EXPECT_FALSE(std::ifstream(std::string(KX_DATA_DIR) + "/shot.png").good());
}

// The script the README shows, as it stands there.
TEST(DriverReadme, PlaysTheFixturesThreeVisits)
{
    std::stringstream readme;
    readme << std::ifstream(std::string(KX_SOURCE_DIR) + "/README.md").rdbuf();
    const std::string text = readme.str();
    size_t start = text.find("```\n# The fixture's three visits.");
    ASSERT_NE(std::string::npos, start);
    start += 4;
    size_t end = text.find("```", start);
    ASSERT_NE(std::string::npos, end);
    Played run = play(text.substr(start, end - start));
    ASSERT_EQ(0, run.status) << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(3u, records.size()) << run.text();
    EXPECT_EQ(2u, u32(records[0], PROGRESS));
    EXPECT_EQ(4u, u32(records[1], PROGRESS));
    EXPECT_EQ(6u, u32(records[2], PROGRESS));
    EXPECT_EQ(15u, u32(records[2], CHILD_STATE));
    EXPECT_EQ(3u, run.count("quit time_machine"));
}

} // namespace

// Scripts played one after another share one driver: a script plays after
// another as it plays in a process of its own, whatever the one before left
// (another profile, hint units, developer mode, a visit played, a button
// held down, a panic), and a panic ends only the script that panicked.
TEST(DriverServing, AScriptPlaysAfterAnotherAsItPlaysAlone)
{
    const std::string plain = "seed 7\ncursor\nstate\nrecord fixture_scene\n" + LEFT + "cursor\nstate\n";
    const std::string messy = "seed 3\ndeveloper on\nprofile other\nunits 9\ntutorials off\nopen fixture_scene\n"
                              "wait 1500\n" + IMP_VISIT + "down 100 100\n";
    setenv("KX_SCENE_PLAY_FRESH", "1", 1);
    Played alone = play(plain);
    unsetenv("KX_SCENE_PLAY_FRESH");
    ASSERT_EQ(0, alone.status) << alone.text();

    DataCopy data;
    data.add_scene("variant", "d.clean_and_fix.ink_description = nil", "ScreenCallistraxHome",
                   "assets/callistrax_home/description.lua");
    struct Step {
        std::string script;
        int status;
    };
    const Step steps[] = {{messy, 0}, {plain, 0}, {messy, 0}, {"seed 7\nopen variant\n", 3}, {plain, 0}};
    for (const Step& step : steps) {
        Played run = play(step.script, data.path());
        ASSERT_EQ(step.status, run.status) << step.script << run.errors << run.text();
        if (step.script == plain) {
            EXPECT_EQ(alone.lines, run.lines) << run.text();
        } else if (step.status == 3) {
            EXPECT_EQ(0u, run.lines.back().rfind("panic ", 0)) << run.text();
        }
    }
}
