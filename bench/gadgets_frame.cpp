// The gadget assembly's frame: the screen opened from its sample
// description over an empty hub window as the hub opens it, every part of
// the heart beat found and none placed (the side bar full), and a part
// carried at a pointer that moves every frame (turned a quarter, so it is
// drawn rotated). A frame is a pointer move, one step of the screen's
// animation and one DrawStack through the engine's renderer (under Xvfb,
// Mesa's software renderer), presentation included.
//
// The figure is the main thread's CPU time over a frame, as the scene
// frame benchmark counts it (Mesa rasterizes on threads of its own), best,
// median and worst of 200 frames, with the CPU time of the whole process
// and the frame of the empty hub window beside it for comparison. Exit
// status 1 when the main thread's median reaches 2 ms.
//
//   gadgets_frame              (under tools/with-display.sh)
//
// The profile lives in a scratch folder, never the player's.

#include "bench/scratch_game.h"
#include "core/base/str.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"
#include "src/core/escape_handler.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/core/image.h"
#include "src/core/visual_item_set.h"
#include "src/menus/gadgets_minigame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ftw.h>
#include <thread>
#include <vector>

using namespace torvik_interactive;

namespace {

const double GOAL_CPU_MS = 2.0;
const int FRAMES = 200;
const int WARM_UP = 20;

bool missed = false;

double cpu_ms(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Figures {
    double best, median, worst;
};

Figures summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

void report(const char* what, const Figures& f)
{
    printf("%-40s best %7.3f ms  median %7.3f ms  worst %7.3f ms\n", what, f.best, f.median, f.worst);
}

// Frames paced a little over the 12 ms frame budget apart; the wait is not
// timed.
template <class Frame>
void time_frames(Frame&& frame, Figures& thread, Figures& process)
{
    std::vector<double> thread_times, process_times;
    for (int i = 0; i < FRAMES + WARM_UP; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(13));
        double t = cpu_ms(CLOCK_THREAD_CPUTIME_ID), p = cpu_ms(CLOCK_PROCESS_CPUTIME_ID);
        frame(i);
        if (i >= WARM_UP) {
            thread_times.push_back(cpu_ms(CLOCK_THREAD_CPUTIME_ID) - t);
            process_times.push_back(cpu_ms(CLOCK_PROCESS_CPUTIME_ID) - p);
        }
    }
    thread = summary(thread_times);
    process = summary(process_times);
}

void make_profile()
{
    Settings::initialize();
    if (!Settings::get_instance()->user_count())
        Settings::get_instance()->create_user("Bench");
    GameState::initialize();
    GameState& game = *GameState::get_instance();
    for (unsigned part = 0; part < game.gadget_part_count(GADGET_HEART_BEAT); ++part)
        game.gadget_part_obtained(GADGET_HEART_BEAT, part);
    game.disable_requester(GadgetsMinigame::TUTORIAL_REQUESTER);
}

GadgetsMinigame* open_minigame(TWindowManager* windows)
{
    TModalWindow* hub = new TModalWindow();
    hub->SetName("time_machine");
    windows->PushModal(hub);
    hub->SetWindowSize(800, 600);
    TModalWindow* dialog =
        display_centered_dialog(hub, "gadget_minigame", "minigames/gadgets/show_gadgets_assembly.lua", "", "");
    return dialog ? ChildWindowFinder<GadgetsMinigame>::find_window(dialog) : nullptr;
}

void time_empty_window(TWindowManager* windows)
{
    TModalWindow* empty = new TModalWindow();
    empty->SetName("empty_hub");
    windows->PushModal(empty);
    empty->SetWindowSize(800, 600);
    Figures cpu, process;
    time_frames(
        [&](int) {
            windows->InvalidateScreen();
            windows->DrawStack();
        },
        cpu, process);
    windows->PopModal("empty_hub");
    report("empty hub window, main thread CPU:", cpu);
    report("empty hub window, process CPU:", process);
}

void bench_frames(TWindowManager* windows, GadgetsMinigame* minigame)
{
    Figures cpu, process;

    // Take the part of the first row, turn it once.
    GadgetsMinigame::GadgetPart& part = minigame->get_view(GADGET_HEART_BEAT).get_parts()[0];
    TVec2 card = VisualItemSet::get_active_image(part.get_small_set())->get_center_position();
    minigame->OnMouseDown(TPoint(int(card.x), int(card.y)));
    minigame->OnMouseUp(TPoint(int(card.x), int(card.y)));
    minigame->OnKeyDown(' ', 0);
    if (minigame->get_carried_part() != &part) {
        fprintf(stderr, "no part carried\n");
        missed = true;
        return;
    }
    time_frames(
        [&](int i) {
            minigame->OnMouseMove(TPoint(100 + i % 200, 200 + i % 150));
            minigame->OnTaskAnimate();
            windows->InvalidateScreen();
            windows->DrawStack();
        },
        cpu, process);
    report("frame, main thread CPU:", cpu);
    report("frame, process CPU:", process);
    printf("goal: median frame under %.1f ms of the main thread's CPU\n", GOAL_CPU_MS);
    missed = cpu.median >= GOAL_CPU_MS;
    if (missed)
        puts("goal missed");
}

void run(TPlatform* platform, const char*)
{
    make_profile();
    ExtendedSoundManager::initialize();
    bind_main_loop_globals();
    TWindowManager* windows = platform->GetWindowManager();
    windows->AddWindowType("GadgetsMinigame", GadgetsMinigame::ClassId());
    puts("gadget assembly, the heart beat's seven parts found, one carried and turned:");
    time_empty_window(windows);
    GadgetsMinigame* minigame = open_minigame(windows);
    if (!minigame) {
        fprintf(stderr, "the gadget assembly did not open\n");
        missed = true;
    } else {
        bench_frames(windows, minigame);
    }
    windows->PopModal("time_machine");
    windows->ClearDestroyedWindows();
    bench::end_game_services();
}

} // namespace

int main(int, char** argv)
{
    char folder[] = "/tmp/gadgets-bench-XXXXXX";
    if (!bench::run_with_scratch_data(folder, argv, run))
        return 2;
    return missed ? 1 : 0;
}
