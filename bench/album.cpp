// The album opened by a scene whose child was just rescued, as the scene
// opens it (the dialog "album" from "album/show_album.lua" over a modal
// window "game_dialog"), on the sample art: 21 scenes with a picture and
// a silhouette each, ten of them done.
//
// Opening: the time from display_centered_dialog's call to its return
// (reading the description, decoding and uploading the album's textures,
// the particle script), the first opening of the process and the median
// of 10 later ones (the asset cache holds textures only while something
// uses them, so every opening decodes them again). As in the game, the
// scene under the album has drawn its frames first (here its backdrop,
// Velkors'), so the renderer's own start-up is not the album's. Goal:
// under 0.3 s.
//
// Frame: during the reveal (the silhouette fading over the picture, the
// glow's particles running), one animation step of the album and one frame
// drawn (DrawFrame) through the engine's renderer (under Xvfb, Mesa's
// software renderer), presentation included. The clock is stepped by hand,
// 10 ms a frame, so that 150 frames stay within the two seconds of the
// reveal. The main thread's CPU time is measured, as game_start does; the
// wall time is printed beside it. Goal: a median under 2 ms of CPU.
//
// Exit status 1 when a goal is missed. The profile lives in a scratch
// folder, never the player's.
//
//   album        (under tools/with-display.sh)

#include "bench/scratch_game.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/task/timer.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"
#include "src/core/escape_handler.h"
#include "src/core/image.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"
#include "src/menus/album.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ftw.h>
#include <memory>
#include <vector>

using namespace torvik_interactive;

namespace {

const double OPENING_GOAL_MS = 300.0;
const double FRAME_GOAL_MS = 2.0;
const int OPENINGS = 10;
const int FRAMES = 150;
const unsigned FRAME_MS = 10;
// Revealed: marvenholts_apartment, among the scenes done.
const char* const REVEALED = "marvenholts_apartment";
const char* const DONE[] = {"velkors",  "the_barn",   "marvenholts_apartment", "china_wall", "egypt",
                            "quillmark", "grauvelth", "moon_landing",          "titanic",    "horse_of_troy"};

using Clock = std::chrono::steady_clock;

bool missed = false;
unsigned now_ms = 0;

unsigned manual_time()
{
    return now_ms;
}

double cpu_ms()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void make_profile()
{
    Settings::initialize();
    if (!Settings::get_instance()->user_count())
        Settings::get_instance()->create_user("Bench");
    GameState::initialize();
    GameState& game = *GameState::get_instance();
    game.disable_requester(Album::TUTORIAL_REQUESTER);
    for (const char* scene : DONE) {
        StandardScreenState record;
        record.set_screen_name(scene);
        record.set_progress(6);
        game.set_screen_state(record, true);
    }
}

TModalWindow* push_scene(TWindowManager* windows)
{
    TModalWindow* scene = new TModalWindow();
    scene->SetName("game_dialog");
    windows->PushModal(scene);
    scene->SetWindowSize(800, 600);
    return scene;
}

// The album over a new scene window; the time its opening took.
Album* open_album(TWindowManager* windows, double& ms)
{
    TModalWindow* scene = push_scene(windows);
    Clock::time_point start = Clock::now();
    TModalWindow* dialog = display_centered_dialog(scene, "album", "album/show_album.lua", REVEALED, "");
    ms = ms_since(start);
    return dialog ? ChildWindowFinder<Album>::find_window(dialog) : nullptr;
}

void close_album(TWindowManager* windows)
{
    windows->PopModal("game_dialog");
    windows->ClearDestroyedWindows();
}

void report(const char* what, double value, double goal)
{
    bool ok = value < goal;
    printf("%-52s %8.3f ms  (goal under %.1f ms%s)\n", what, value, goal, ok ? "" : ": MISSED");
    missed = missed || !ok;
}

// The scene's backdrop drawn for a few frames, as the scene under the
// album has drawn it; kept while the album opens over it.
std::unique_ptr<Image> draw_the_scene()
{
    auto backdrop = std::make_unique<Image>("velkors/bg.png");
    TRenderer* renderer = TRenderer::GetInstance();
    for (int i = 0; i < 3; ++i)
        if (renderer->BeginDraw(false)) {
            {
                TBegin2d scope;
                backdrop->draw();
            }
            renderer->EndDraw(true);
        }
    return backdrop;
}

void bench_openings(TWindowManager* windows)
{
    double first = 0;
    if (!open_album(windows, first)) {
        fprintf(stderr, "the album did not open\n");
        missed = true;
        return;
    }
    close_album(windows);
    std::vector<double> later;
    for (int i = 0; i < OPENINGS; ++i) {
        double ms = 0;
        open_album(windows, ms);
        close_album(windows);
        later.push_back(ms);
    }
    report("album opening from a scene, first of the process:", first, OPENING_GOAL_MS);
    report("album opening from a scene, median of 10 later:", median(later), OPENING_GOAL_MS);
}

void bench_frames(TWindowManager* windows)
{
    double ms = 0;
    Album* album = open_album(windows, ms);
    if (!album) {
        missed = true;
        return;
    }
    std::vector<double> cpu, wall;
    for (int i = 0; i < FRAMES && album->is_revealing(); ++i) {
        now_ms += FRAME_MS;
        Clock::time_point start = Clock::now();
        double cpu_start = cpu_ms();
        album->OnTaskAnimate();
        // Drawn whatever the pace: the frames come faster than the window
        // manager's 12 ms on the hand-stepped clock.
        windows->InvalidateScreen();
        windows->DrawFrame();
        cpu.push_back(cpu_ms() - cpu_start);
        wall.push_back(ms_since(start));
    }
    if (cpu.size() < size_t(FRAMES)) {
        fprintf(stderr, "the reveal ended after %zu frames\n", cpu.size());
        missed = true;
    }
    printf("album frame during the reveal (animation step and DrawFrame), %zu frames: wall median %.3f ms\n",
           cpu.size(), median(wall));
    report("album frame during the reveal, CPU median:", median(cpu), FRAME_GOAL_MS);
    close_album(windows);
}

void run(TPlatform* platform, const char*)
{
    make_profile();
    ExtendedSoundManager::initialize();
    bind_main_loop_globals();
    TWindowManager* windows = platform->GetWindowManager();
    windows->AddWindowType("Album", Album::ClassId());
    std::unique_ptr<Image> scene = draw_the_scene();
    bench_openings(windows);
    // From here every clock reads the hand-stepped time.
    now_ms = platform->Timer();
    KxSetTimerSource(&manual_time);
    bench_frames(windows);
    KxSetTimerSource(nullptr);
    bench::end_game_services();
}

} // namespace

int main(int, char** argv)
{
    char folder[] = "/tmp/album-bench-XXXXXX";
    if (!bench::run_with_scratch_data(folder, argv, run))
        return 2;
    return missed ? 1 : 0;
}
