// The scene puzzle through the driver, as the main loop opens it on the way
// to an unprepared scene: one piece fixed by hand, the rest with the
// developer key, the picture complete and the scene selection after it.

#include "scene_driver.h"

#include "src/menus/scene_puzzle_minigame.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scenetest;
using torvik_interactive::ScenePuzzleMinigame;

namespace {

// Egypt's number in time_scan/scenes.lua, which seeds its scatter.
const unsigned EGYPT_INDEX = 10;
const unsigned PIECES = 30;
// The sample pieces: six columns of five rows of 80 x 72 cells in the
// picture at (166, 179).
const int COLUMNS = 6;
const int CELL_W = 80, CELL_H = 72;
const int PICTURE_LEFT = 166, PICTURE_TOP = 179;

std::string point(float x, float y)
{
    return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y)));
}

TEST(ScenePuzzleDriver, ScriptCompletesThePuzzleOfEgypt)
{
    // The last piece of the scatter is drawn last: its middle is its own.
    const ScenePuzzleMinigame::LooseSpot top = ScenePuzzleMinigame::scatter(EGYPT_INDEX, PIECES).back();
    std::string script = "seed 7\ntutorials off\ndeveloper on\nscreen scene_puzzle egypt\nwait 100\n";
    script += "click " + point(top.position.x, top.position.y) + "\n";
    for (unsigned turn = top.rotation; turn % 4 != 0; ++turn)
        script += "key 32\n";
    int column = int(top.index % COLUMNS), row = int(top.index / COLUMNS);
    script += "click " + point(float(PICTURE_LEFT + CELL_W / 2 + CELL_W * column),
                               float(PICTURE_TOP + CELL_H / 2 + CELL_H * row)) +
              "\nrecord egypt\nkey P 1\nuntil screen time_scan 3000\nrecord egypt\n";

    Played run = play(script);
    ASSERT_EQ(0, run.status) << script << run.errors << run.text();
    EXPECT_EQ("", run.missing_in_order({"screen scene_puzzle ScenePuzzleMinigame", "sound common scene_piece_taken",
                                        "sound common scene_piece_fixed", "sound common scene_pieces_complete",
                                        "dialog requester|scripts/requester.lua|#The picture is whole again",
                                        "quit time_machine", "dialog time_scan|time_scan/show_time_scan.lua||",
                                        "screen time_scan TimeScan"}))
        << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_EQ(2u, records.size()) << run.text();
    EXPECT_EQ(1u << top.index, u32(records[0], 0));
    EXPECT_EQ(0xFFFFFFFFu, u32(records[1], 0));
}

} // namespace
