// How fast the game comes up and what its main loop costs:
//
// - the time from the start of the game's process to its first presented
//   frame of the intro menu (the main-loop script's first screen), against
//   the floor of this machine: the same for a bare program that opens an
//   SDL window with an OpenGL context, presents one cleared frame and exits
//   (bench/floor/gl_floor.cpp); goal at most 2.0 times the floor, median
//   against median;
// - the main loop's CPU time per frame on that screen (the main thread's
//   time, events, tasks, animation, sound task and drawing included; the
//   driver's own rendering threads not); goal under 2 ms.
//
//   tools/with-display.sh build/bin/game_start [RUNS]
//
// Each run starts a fresh process of this program (as "--child"), which runs
// the game's own Main on the project's data with a scratch preferences
// folder. The child watches the intro menu being drawn, reports the
// clock reading of the first frame's presentation, then measures about two
// seconds of frames and quits. Two kinds of start are timed: a player's
// usual start in a window (the preferences say so), each right after a run
// of the floor, so that both meet the same load on the machine; and the
// very first start, which opens in full screen. The figures are the best
// and the median start of each, the floor's, and the median CPU per frame
// over RUNS runs (default 7). The exit status is 1 when the usual start or
// the frame misses its goal; the first start is shown beside them.

#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/task/task.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/app/game_main.h"
#include "src/menus/intro_menu.h"
#include "core/prefs/prefs.h"

#include "child_process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

const double START_GOAL_RATIO = 2.0;
const double FRAME_GOAL_MS = 2.0;
const unsigned MEASURED_MS = 2000;

double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The child: the intro menu, counting its frames.
struct Frames {
    unsigned drawn = 0;
    bool first_reported = false;
    double cpu_start = 0;
    unsigned drawn_at_start = 0;
    unsigned measure_from = 0;
};
Frames frames;

class MeasuredScreen;
TWindow* MeasuredScreenDynamicCreate();

class MeasuredScreen : public IntroMenu {
public:
    static TClassId ClassId()
    {
        static const TClassId id = RegisterFactory(&MeasuredScreenDynamicCreate);
        return id;
    }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || IntroMenu::IsKindOf(id); }
    void Draw() override
    {
        IntroMenu::Draw();
        ++frames.drawn;
    }
};

TWindow* MeasuredScreenDynamicCreate()
{
    return new MeasuredScreen();
}

// Runs once per pass of the platform's tasks, that is after each frame has
// been presented: reports the first, then ends the game once enough frames
// have been measured.
class Watcher : public TTask {
public:
    bool DoTask() override
    {
        TPlatform* platform = TPlatform::GetInstance();
        // The frames measured are the menu's opening: the logo flies in for
        // longer than they last.
        if (!frames.drawn)
            return true;
        if (!frames.first_reported) {
            frames.first_reported = true;
            printf("first-frame %.6f\n", seconds(CLOCK_MONOTONIC));
            fflush(stdout);
            frames.cpu_start = seconds(CLOCK_THREAD_CPUTIME_ID);
            frames.drawn_at_start = frames.drawn;
            frames.measure_from = platform->Timer();
            return true;
        }
        if (platform->Timer() - frames.measure_from < MEASURED_MS)
            return true;
        double cpu = seconds(CLOCK_THREAD_CPUTIME_ID) - frames.cpu_start;
        unsigned count = frames.drawn - frames.drawn_at_start;
        printf("frames %u cpu %.6f\n", count, cpu);
        fflush(stdout);
        platform->Exit(0);
        return false;
    }
};

// After the game's own window types: the intro menu is measured.
void on_step(const char* step)
{
    if (strcmp(step, "lua globals") != 0)
        return;
    TPlatform* platform = TPlatform::GetInstance();
    platform->GetWindowManager()->AddWindowType("IntroMenu", MeasuredScreen::ClassId());
    platform->AdoptTask(new Watcher());
}

// The usual start: the player chose a window before.
void windowed_main(TPlatform* platform, const char* command_line)
{
    {
        TPrefs prefs(TPlatform::GetConfig(TPlatform::kEncryptionKey, ""),
                     TPlatform::GetConfig(TPlatform::kInstallKey, ""));
        prefs.SetInt("fullscreen", 0, -1, true);
    }
    Main(platform, command_line);
}

int run_game(int argc, char** argv, bool windowed)
{
    TPlatform::SetConfig("datafolder", KX_DATA_DIR);
    FrolicumInit();
    set_main_step_hook(&on_step);
    QuorvantExec(argc, argv, windowed ? &windowed_main : &Main, false);
    return 0;
}

struct Figures {
    std::vector<double> starts;
    std::vector<double> frames;
    std::vector<double> floors;
};

// One start of the game in the given mode, with a preferences folder of its
// own; with a floor, a run of the floor just before it.
bool measure_once(const char* self, const std::string& prefs, const char* mode, bool floor, Figures& out)
{
    if (floor) {
        bench::ChildRun bare = bench::run_floor();
        if (!bare.ok) {
            fprintf(stderr, "the floor (%s) did not present its frame\n", GL_FLOOR);
            return false;
        }
        out.floors.push_back(bare.first_frame);
    }
    bench::ChildRun run = bench::run_child({self, mode}, {"XDG_DATA_HOME=" + prefs, "XDG_CONFIG_HOME=" + prefs});
    double cpu = 0;
    unsigned count = 0;
    for (const std::string& line : run.lines)
        sscanf(line.c_str(), "frames %u cpu %lf", &count, &cpu);
    if (run.first_frame < 0 || !count) {
        fprintf(stderr, "a %s run did not report its frames\n", mode);
        return false;
    }
    out.starts.push_back(run.first_frame);
    out.frames.push_back(cpu * 1000.0 / count);
    return true;
}

bool measure(const char* self, const std::string& folder, const char* mode, int runs, bool floor, Figures& out)
{
    for (int i = 0; i < runs; ++i) {
        if (!measure_once(self, folder + "/" + (mode + 2) + std::to_string(i), mode, floor, out))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--child") == 0)
        return run_game(argc, argv, false);
    if (argc > 1 && strcmp(argv[1], "--child-windowed") == 0)
        return run_game(argc, argv, true);
    int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    char folder[] = "/tmp/kx-game-start-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    Figures usual, first;
    bool measured = measure(argv[0], folder, "--child-windowed", runs, true, usual) &&
                    measure(argv[0], folder, "--child", runs, false, first);
    std::string remove = std::string("rm -rf '") + folder + "'";
    if (system(remove.c_str()) != 0)
        fprintf(stderr, "could not remove %s\n", folder);
    if (!measured)
        return 1;
    const double start = bench::median(usual.starts), floor = bench::median(usual.floors);
    const double ratio = start / floor;
    const double frame = bench::median(usual.frames);
    printf("start to first frame, in a window: best %.3f s, median %.3f s\n", bench::best(usual.starts), start);
    printf("the floor, a bare OpenGL window's first frame: best %.3f s, median %.3f s\n", bench::best(usual.floors),
           floor);
    printf("start against the floor: %.2f times (goal at most %.1f)\n", ratio, START_GOAL_RATIO);
    printf("first start, in full screen: best %.3f s, median %.3f s\n", bench::best(first.starts),
           bench::median(first.starts));
    printf("main loop CPU per frame: median %.3f ms in a window, %.3f ms in full screen (goal under %.1f ms)\n",
           frame, bench::median(first.frames), FRAME_GOAL_MS);
    return ratio <= START_GOAL_RATIO && frame < FRAME_GOAL_MS ? 0 : 1;
}
