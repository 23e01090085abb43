// A click in the scene puzzle with 32 loose pieces, most of them turned:
// the mouse-down that looks for the topmost piece under the pointer, each
// loose piece asked in turn by its turned pixels. First the 32 hit tests
// alone, at the middle of every piece and on the track between them; then
// whole clicks there and on the empty picture (taking a piece plays its
// sound and hides the cursor). The best, median and worst of each are
// printed; the exit status is 1 when the worst hit tests miss the 1 ms
// goal.
//
//   scene_puzzle_click         (under tools/with-display.sh)
//
// The puzzle is Egypt's sample description with its 12 pieces repeated up
// to 32. The profile lives in a scratch folder, never the player's.

#include "bench/scratch_game.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/menus/scene_puzzle_minigame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <memory>
#include <vector>

using namespace torvik_interactive;

namespace {

const double GOAL_MS = 1.0;
const int ROUNDS = 50;

using Clock = std::chrono::steady_clock;

bool missed = false;

const char* const DESCRIPTION =
    "gBenchPuzzle = (function()\n"
    "  local d = ReadFile('minigames/scene_puzzle/egypt/description.lua')\n"
    "  for i = 12, 31 do\n"
    "    local source = d.pieces[i - 11]\n"
    "    table.insert(d.pieces, { name = 'puzzle_pr_piece' .. i, image = source.image })\n"
    "  end\n"
    "  return d\n"
    "end)()";

ScenePuzzleMinigame* open_puzzle(TWindowManager* windows)
{
    TModalWindow* modal = new TModalWindow();
    modal->SetName("scene_puzzle");
    windows->PushModal(modal);
    TWindowScript* script = windows->GetScript();
    script->DoLuaString(DESCRIPTION);
    std::unique_ptr<TLuaTable> description(script->GetGlobalTable("gBenchPuzzle"));
    ScenePuzzleMinigame* puzzle = new ScenePuzzleMinigame();
    modal->AdoptChild(puzzle, true);
    TWindowStyle style(description.get());
    puzzle->Init(style);
    puzzle->PostChildrenInit(style);
    return puzzle;
}

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Only the hit tests have the goal: a whole click also plays a sound,
// whose start now and then waits for the mixer.
void report(const char* what, std::vector<double>& times, bool goal)
{
    std::sort(times.begin(), times.end());
    double worst = times.back();
    printf("%-44s best %7.4f ms  median %7.4f ms  worst %7.4f ms%s\n", what, times.front(), times[times.size() / 2],
           worst, goal ? "  (goal 1.0 ms)" : "");
    missed = missed || (goal && worst >= GOAL_MS);
}

// Each click is timed alone; a piece it took is dropped again, untimed.
// The first round is not timed: the first sounds of the run load their
// files.
void time_clicks(ScenePuzzleMinigame* puzzle, const char* what, const std::vector<TPoint>& points)
{
    std::vector<double> times;
    for (int round = 0; round <= ROUNDS; ++round)
        for (const TPoint& point : points) {
            Clock::time_point start = Clock::now();
            puzzle->OnMouseDown(point);
            if (round)
                times.push_back(ms_since(start));
            puzzle->OnMouseUp(point);
            if (puzzle->get_carried_piece())
                puzzle->escape_pressed(TEvent::EKeyFlags(0));
        }
    report(what, times, false);
}

// The hit tests of a click alone, every loose piece asked (as when the
// click finds none).
void time_hit_tests(ScenePuzzleMinigame* puzzle, const std::vector<TPoint>& points)
{
    const std::vector<ScenePuzzleMinigame::PieceInfo>& pieces = puzzle->get_pieces();
    std::vector<double> times;
    unsigned hits = 0;
    for (int round = 0; round < ROUNDS; ++round)
        for (const TPoint& point : points) {
            Clock::time_point start = Clock::now();
            for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
                hits += piece->is_over(point);
            times.push_back(ms_since(start));
        }
    report("the 32 hit tests of a click:", times, true);
    printf("(%u hits)\n", hits);
}

void run(TPlatform* platform, const char*)
{
    Settings::initialize();
    if (!Settings::get_instance()->user_count())
        Settings::get_instance()->create_user("Bench");
    GameState::initialize();
    ExtendedSoundManager::initialize();
    bind_main_loop_globals();
    TWindowManager* windows = platform->GetWindowManager();
    ScenePuzzleMinigame* puzzle = open_puzzle(windows);

    const std::vector<ScenePuzzleMinigame::PieceInfo>& pieces = puzzle->get_pieces();
    unsigned turned = 0;
    std::vector<TPoint> middles, track;
    for (const ScenePuzzleMinigame::PieceInfo& piece : pieces) {
        turned += piece.rotation != 0;
        middles.push_back(TPoint(int(std::lround(piece.loose_position.x)), int(std::lround(piece.loose_position.y))));
    }
    const float length = ScenePuzzleMinigame::track_length(ScenePuzzleMinigame::TRACK_POINTS);
    for (unsigned i = 0; i < pieces.size(); ++i) {
        TVec2 at = ScenePuzzleMinigame::position_in_offset(ScenePuzzleMinigame::TRACK_POINTS,
                                                           length * (float(i) + 0.5f) / float(pieces.size()));
        track.push_back(TPoint(int(at.x), int(at.y)));
    }
    printf("scene puzzle, %zu loose pieces, %u of them turned:\n", pieces.size(), turned);
    std::vector<TPoint> all(middles);
    all.insert(all.end(), track.begin(), track.end());
    time_hit_tests(puzzle, all);
    time_clicks(puzzle, "a click on a piece's middle:", middles);
    time_clicks(puzzle, "a click on the track between pieces:", track);
    time_clicks(puzzle, "a click on the empty picture:", {TPoint(400, 300), TPoint(300, 400)});
    if (missed)
        puts("goal missed: the hit tests of a click took 1 ms or more");

    windows->PopModal("scene_puzzle");
    windows->ClearDestroyedWindows();
    bench::end_game_services();
}

} // namespace

int main(int, char** argv)
{
    char folder[] = "/tmp/scene-puzzle-bench-XXXXXX";
    if (!bench::run_with_scratch_data(folder, argv, run))
        return 2;
    return missed ? 1 : 0;
}
