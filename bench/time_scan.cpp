// The scene selection's frame: the time scan opened over the hub's modal
// window as the game opens it, with a full map (63 visits in 9 scans of 7,
// over every scene of time_scan/scenes.lua, on the sample art), its
// locations floating and one of them hovered so that its title shows. A
// frame is one step of the screen's animation and one DrawStack through
// the engine's renderer (under Xvfb, Mesa's software renderer),
// presentation included; the best, median and worst of 200 frames are
// printed next to the 12 ms frame budget, with the frame of the hub's
// empty modal window (the renderer's fixed cost) and the animation step
// alone for comparison. Exit status 1 when the median
// misses it.
//
//   time_scan                  (under tools/with-display.sh)
//   time_scan --show=SECONDS [--full] [--first]
//
// --show runs the game's event loop over the sample scene selection (the
// full map with --full, the first opening ever with --first) for that many
// seconds, or until the player leaves it, and prints the scene chosen: a
// way to look at the screen and drive it by hand or with xdotool.
//
// The profile lives in a scratch folder, never the player's.

#include "bench/scratch_game.h"
#include "core/base/str.h"
#include "core/file/file.h"
#include "core/platform/entry.h"
#include "core/platform/event.h"
#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"
#include "src/core/escape_handler.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/menus/time_scan.h"
#include "src/menus/time_scan_locations.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <thread>
#include <vector>

using namespace torvik_interactive;

namespace {

const double BUDGET_MS = 12.0;
const int FRAMES = 200;
const char* const SAMPLE_SCRIPT = "time_scan/show_time_scan.lua";
const char* const FULL_SCRIPT = "time_scan/bench_time_scan.lua";

using Clock = std::chrono::steady_clock;

bool missed = false;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The sample description with 63 visits: scans 0-2 the imp visits of
// scenes 0-6, 7-13 and 14-20, scans 3-5 their far visits, scans 6-8 their
// cafkid visits, each scene on the sample thumbnail (the fixture scene,
// 21, has its own).
std::string full_description()
{
    static const char* const KINDS[] = {"imp", "far", "cafkid"};
    std::string visits = "{";
    for (int scan = 0; scan < 9; ++scan) {
        visits += "{";
        for (int i = 0; i < 7; ++i) {
            int scene = scan % 3 * 7 + i;
            visits += "{ name = SCENES[" + std::to_string(scene + 1) + "], visit = '" + KINDS[scan / 3]
                      + "', position = { x = " + std::to_string(130 + i * 75 + scan * 5)
                      + ", y = " + std::to_string(90 + scan * 50) + " } },";
        }
        visits += "},";
    }
    visits += "}";
    return "local SCENES = {}\n"
           "for i, scene in ipairs(dofile('assets/time_scan/scenes.lua')) do SCENES[i] = scene.name end\n"
           "local real_time_scan = TimeScan\n"
           "TimeScan = function(t)\n"
           "  for i = 2, 22 do\n"
           "    table.insert(t.scene_items, { name = string.format('scene_select_pr_thumbscene%02d', i),\n"
           "      image = { image = 'thumb_scene23.png' } })\n"
           "  end\n"
           "  t.visits = " + visits + "\n"
           "  TimeScan = real_time_scan\n"
           "  return real_time_scan(t)\n"
           "end\n"
           "dofile('assets/" + std::string(SAMPLE_SCRIPT) + "')\n";
}

void make_profile()
{
    Settings::initialize();
    if (!Settings::get_instance()->user_count())
        Settings::get_instance()->create_user("Bench");
    GameState::initialize();
}

TimeScan* open_time_scan(TWindowManager* windows, const char* script)
{
    TModalWindow* hub = new TModalWindow();
    hub->SetName("time_machine");
    windows->PushModal(hub);
    hub->SetWindowSize(800, 600);
    TModalWindow* dialog = display_centered_dialog(hub, "time_scan", script, "", "");
    return dialog ? ChildWindowFinder<TimeScan>::find_window(dialog) : nullptr;
}

struct Figures {
    double best, median, worst;
};

// Frames paced a little over the frame budget apart; the wait is not timed.
template <class Frame>
Figures time_frames(Frame&& frame)
{
    std::vector<double> times;
    for (int i = 0; i < FRAMES + 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(13));
        Clock::time_point start = Clock::now();
        frame(i);
        if (i >= 20)
            times.push_back(ms_since(start));
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

void report(const char* what, const Figures& f)
{
    printf("%-44s best %7.3f ms  median %7.3f ms  worst %7.3f ms  (%5.1f%% of the 12 ms budget at the median)\n",
           what, f.best, f.median, f.worst, 100.0 * f.median / BUDGET_MS);
}

Figures time_draw_stack(TWindowManager* windows)
{
    return time_frames([&](int) {
        windows->InvalidateScreen();
        windows->DrawStack();
    });
}

void bench_frames(TPlatform* platform, TimeScan* scan, const Figures& empty)
{
    TWindowManager* windows = platform->GetWindowManager();
    const auto& first = *scan->get_locations().front();
    TVec2 at = first.get_animated_position();
    scan->OnMouseMove(TPoint(int(at.x), int(at.y)));
    printf("time scan, %zu dots, %zu locations, one hovered:\n", scan->get_dots().size(),
           scan->get_locations().size());
    report("frame of the hub alone (DrawStack):", empty);
    Figures step = time_frames([&](int) { scan->OnTaskAnimate(); });
    report("animation step of the time scan:", step);
    Figures frame = time_frames([&](int) {
        scan->OnTaskAnimate();
        windows->InvalidateScreen();
        windows->DrawStack();
    });
    report("frame: animation step and DrawStack:", frame);
    missed = frame.median >= BUDGET_MS;
    if (missed)
        puts("goal missed: the median frame is over the 12 ms budget");
}

void show(TPlatform* platform, unsigned seconds)
{
    unsigned end = platform->Timer() + seconds * 1000;
    TWindowManager* windows = platform->GetWindowManager();
    while (platform->Timer() < end) {
        TEvent event;
        platform->GetEvent(&event);
        if (!dispatch_main_loop_event(event))
            break;
        TModalWindow* top = windows->GetTopModalWindow();
        if (top && top->GetName() == str("time_machine"))
            break;
    }
    printf("scene chosen: \"%s\"\n", GameState::get_instance()->selected_screen().c_str());
}

unsigned show_seconds = 0;
bool full = false;
bool first_visit = false;

void run(TPlatform* platform, const char*)
{
    std::string full_script = full_description();
    TFile::AddMemoryFile(FULL_SCRIPT, &full_script[0], unsigned(full_script.size()));
    make_profile();
    ExtendedSoundManager::initialize();
    bind_main_loop_globals();
    GameState& game = *GameState::get_instance();
    game.disable_requester(TimeScan::TUTORIAL_REQUESTER);
    if (!first_visit)
        game.entering_timescan();
    TWindowManager* windows = platform->GetWindowManager();
    windows->AddWindowType("TimeScan", TimeScan::ClassId());

    bool benchmark = !show_seconds;
    Figures empty{};
    if (benchmark) {
        TModalWindow* hub = new TModalWindow();
        hub->SetName("empty_hub");
        windows->PushModal(hub);
        hub->SetWindowSize(800, 600);
        empty = time_draw_stack(windows);
        windows->PopModal("empty_hub");
    }
    TimeScan* scan = open_time_scan(windows, benchmark || full ? FULL_SCRIPT : SAMPLE_SCRIPT);
    if (!scan) {
        fprintf(stderr, "the scene selection did not open\n");
        missed = true;
    } else if (benchmark) {
        bench_frames(platform, scan, empty);
    } else {
        show(platform, show_seconds);
    }
    windows->PopModal("time_machine");
    windows->ClearDestroyedWindows();
    bench::end_game_services();
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!strncmp(argv[i], "--show=", 7))
            show_seconds = unsigned(atoi(argv[i] + 7));
        full = full || !strcmp(argv[i], "--full");
        first_visit = first_visit || !strcmp(argv[i], "--first");
    }
    char folder[] = "/tmp/time-scan-bench-XXXXXX";
    if (!bench::run_with_scratch_data(folder, argv, run))
        return 2;
    return missed ? 1 : 0;
}
