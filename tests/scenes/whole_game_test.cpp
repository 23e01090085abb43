// The whole game in one run of the scene driver, as a player goes through
// it: from the time machine, each visit of the scene selection's scans in
// their order is chosen on the map, travelled to and played as the scene's
// playthrough (tests/scenes/playthroughs) plays it, back at the hub after
// each; the scene that completes the game leads to the outro, and the outro
// to the intro menu, whose PLAY starts the game over. The scene puzzles,
// which their own tests solve, are marked done beforehand.
//
// Each visit is played as its playthrough plays it alone, so this also
// shows that a visit's play does not hang on another scene's progress.

#include "scene_driver.h"

#include "e2e/descriptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace scenetest;

namespace {

const char* const VISIT_KINDS[] = {"imp", "far", "cafkid"};
// The journey from the hub, and the hub's button coming into use after a
// visit, take a few seconds of the game's clock.
constexpr int JOURNEY_MS = 30000;
// The scene selection's locations come in before they take a click.
constexpr int SCAN_OPENING_MS = 3000;
constexpr int OUTRO_SLIDES = 3;
// The intro menu's opening.
const char* const MENU_OPENS = "sound common intro_menu_start_moving";
// The menu's opening, after which its buttons work, and its PLAY button.
constexpr int MENU_OPENING_MS = 6000;
const char* const PLAY = "400 216";
const char* const INTRO_STARTS = "voice sounds/cinematics/intro_1.ogg";
// A slide takes a skip from a second after it came.
constexpr int SKIP_AFTER_MS = 1100;

size_t kind_number(const std::string& kind)
{
    for (size_t k = 0; k < 3; ++k)
        if (kind == VISIT_KINDS[k])
            return k;
    return 3;
}

TEST(WholeGame, EveryVisitThroughTheSceneSelectionThenTheOutro)
{
    e2e::Descriptions descriptions(KX_DATA_DIR);
    std::vector<std::vector<e2e::ScanVisit>> scans = descriptions.scans();
    ASSERT_TRUE(descriptions.ok()) << descriptions.error();

    std::map<std::string, PlaythroughVisits> playthroughs;
    for (const auto& scan : scans)
        for (const e2e::ScanVisit& visit : scan) {
            PlaythroughVisits& cut = playthroughs[visit.scene];
            if (cut.visits.empty()) {
                cut = read_playthrough(visit.scene);
                ASSERT_EQ(3u, cut.visits.size()) << visit.scene;
            }
        }
    ASSERT_EQ(21u, playthroughs.size());
    ASSERT_FALSE(scans.empty());
    EXPECT_EQ("first_computer cafkid", scans.back().back().scene + " " + scans.back().back().kind)
        << "the visit that completes the game comes last";
    // Every playthrough starts the same way: seed, tutorials, gadgets.
    for (const auto& [scene, cut] : playthroughs)
        ASSERT_EQ(playthroughs.begin()->second.set_up, cut.set_up) << scene;
    std::string script = playthroughs.begin()->second.set_up;
    // Every scene prepared: a puzzle done leaves its mask all ones.
    for (const auto& entry : playthroughs)
        script += "poke " + entry.first + " 0 u32 4294967295\n";
    script += "screen time_machine\n";

    size_t visits = 0;
    for (const auto& scan : scans)
        for (const e2e::ScanVisit& visit : scan) {
            const size_t kind = kind_number(visit.kind);
            ASSERT_LT(kind, 3u) << visit.kind;
            script += "# " + visit.scene + ", " + visit.kind + "\n";
            script += "screen time_scan\nwait " + std::to_string(SCAN_OPENING_MS) + "\n";
            script += "click " + std::to_string(visit.x) + " " + std::to_string(visit.y) + "\n";
            // The journey's end hands over to the main loop, which opens the
            // scene (and a scene's own screen over it, the note minigame).
            script += "until quit main_loop " + std::to_string(JOURNEY_MS) + "\nwait 100\n";
            script += playthroughs[visit.scene].visits[kind];
            ++visits;
        }
    ASSERT_EQ(63u, visits);
    // The outro's three slides, each skipped by a click once it takes one.
    for (int slide = 0; slide < OUTRO_SLIDES; ++slide)
        script += "wait " + std::to_string(SKIP_AFTER_MS) + "\nclick 5 5\n";
    script += "until " + std::string(MENU_OPENS) + " " + std::to_string(JOURNEY_MS) + "\n";
    for (const auto& entry : playthroughs)
        script += "record " + entry.first + "\n";
    // The menu's PLAY, once its opening is over, starts the game over: the
    // intro plays again.
    script += "wait " + std::to_string(MENU_OPENING_MS) + "\nclick " + PLAY + "\nuntil " + INTRO_STARTS + " " +
              std::to_string(JOURNEY_MS) + "\nrecord velkors\n";

    Played run = play(script);
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    // The scene selection's choice goes back to the hub for the journey,
    // and each visit ends there.
    EXPECT_EQ(2 * visits, run.count("quit time_machine"));
    // After the last visit, the outro, then the menu.
    size_t last_visit_end = 0;
    for (size_t at = run.find("quit time_machine"); at != std::string::npos;
         at = run.find("quit time_machine", at + 1))
        last_visit_end = at;
    EXPECT_EQ("", run.missing_in_order({"screen cinematic Cinematic", "voice sounds/cinematics/outro_1.ogg", MENU_OPENS},
                                       last_visit_end))
        << run.text();
    EXPECT_EQ("", run.missing_in_order({"screen cinematic Cinematic", INTRO_STARTS}, run.find(MENU_OPENS)))
        << "PLAY starts the game over with its intro";
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_LE(playthroughs.size() + 1, records.size());
    for (size_t i = records.size() - playthroughs.size() - 1; i + 1 < records.size(); ++i)
        EXPECT_EQ(6u, u32(records[i], PROGRESS)) << "every scene done";
    EXPECT_EQ(0u, u32(records.back(), PROGRESS)) << "the game started over";
    EXPECT_EQ(std::vector<std::string>{}, run.data_gaps());
}

} // namespace
