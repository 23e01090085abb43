// A scene's frame: the scene opened as the scene driver opens it (the
// main-loop target "game_screen" over a fresh profile with every gadget
// built and the tutorials seen), in its cafkid visit unless told otherwise,
// under Xvfb on Mesa's software renderer. Prints the main thread's CPU time
// per frame (one step of the window tasks, the scene's animation included,
// and one DrawStack through the engine's renderer, presentation included;
// best, median and worst of 200 frames) and the wall time from the opening
// to the end of the first frame drawn, once the fixture scene has loaded
// what all scenes share (the HUD, the common sounds, the fonts). Exit status 1 when the median frame
// reaches 2 ms of CPU or the opening 0.5 s.
//
//   tools/with-display.sh build/bin/scene_frame SCENE... [--visit=imp|far|cafkid]
//                                      [--u32=OFFSET=VALUE]... [--u8=OFFSET=VALUE]...
//                                      [--click=X,Y]...
//
// --u32 and --u8 write a field of the scene's record before it opens, so a
// state the scene restores (a task half done, a fire burning) is measured.
// --click clicks the opened scene at a point, untimed, in the order given:
// a state the record does not restore (a rescue's later steps, which a
// restore starts again) is reached by play.
// With several scenes each is measured in turn. The profile lives in a
// scratch folder, never the player's.

#include "bench/scratch_game.h"
#include "core/file/file.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/task/task.h"
#include "core/task/task_list.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/app/game_main.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"
#include "src/screens/standard_screen.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ftw.h>
#include <string>
#include <thread>
#include <vector>

using namespace torvik_interactive;

namespace {

const double FRAME_GOAL_MS = 2.0;
const double OPENING_GOAL_S = 0.5;
const int FRAMES = 200;
// Frames before the timed ones: the first textures and the requesters'
// balloons settle.
const int WARM_UP_FRAMES = 30;
const char* const GAME_DIALOG = "game_dialog";
const char* const WARM_UP_SCENE = "fixture_scene";
const size_t PROGRESS = 56;

using Clock = std::chrono::steady_clock;

// A field of the scene's record written before the scene opens.
struct Field {
    size_t offset;
    uint32_t value;
    bool byte;
};

std::vector<std::string> scenes;
std::vector<Field> fields;
std::vector<TPoint> clicks;
// Frames drawn after each click, for what it started to settle.
const int FRAMES_AFTER_CLICK = 5;
unsigned progress = 4;
bool missed = false;

double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

bool is_plain_name(const std::string& name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void prepare_profile(const std::string& scene)
{
    GameState& game = *GameState::get_instance();
    for (unsigned type = FIRST_TUTORIAL_REQUESTER; type <= LAST_TUTORIAL_REQUESTER; ++type)
        game.disable_requester(type);
    for (unsigned g = 0; g < GADGET_COUNT; ++g)
        game.complete_gadget(Gadgets(g));
    StandardScreenState state;
    if (game.get_screen_state(state, scene.c_str())) {
        state.set_u32(PROGRESS, progress);
        for (const Field& field : fields) {
            if (field.byte)
                state.set_u8(field.offset, uint8_t(field.value));
            else
                state.set_u32(field.offset, field.value);
        }
        game.set_screen_state(state, true);
    }
    game.select_screen(scene.c_str());
}

// One frame as the engine makes it: the tasks due (the window animation
// among them), then the window stack drawn.
void frame(TPlatform* platform, TWindowManager* windows)
{
    platform->GetTaskList()->DoAll(TTask::kContextNormal);
    windows->InvalidateScreen();
    windows->DrawStack();
}

// Opens the scene and draws its first frame; null when it opens no scene
// screen.
StandardScreen* open_scene(TPlatform* platform, const std::string& scene)
{
    TWindowManager* windows = platform->GetWindowManager();
    const std::string file = "scenes/" + scene + ".lua";
    if (!is_plain_name(scene) || !TFile::Exists(file.c_str())) {
        fprintf(stderr, "scene_frame: no scene \"%s\" (%s)\n", scene.c_str(), file.c_str());
        return nullptr;
    }
    set_main_loop_target_mode(MAIN_LOOP_TARGET_GAME_SCREEN);
    TModalWindow* dialog = new TModalWindow();
    dialog->SetName(GAME_DIALOG);
    windows->PushModal(dialog);
    windows->GetScript()->SetGlobalString("gScenePlayFile", file.c_str());
    windows->GetScript()->DoLuaString("ReadFile(gScenePlayFile) DoFitToChildren()");
    StandardScreen* screen = ChildWindowFinder<StandardScreen>::find_window(dialog);
    if (!screen) {
        fprintf(stderr, "scene_frame: the scene \"%s\" opened no scene screen\n", scene.c_str());
        return nullptr;
    }
    frame(platform, windows);
    return screen;
}

void play_clicks(TPlatform* platform, StandardScreen* screen)
{
    for (const TPoint& point : clicks) {
        screen->OnMouseDown(point);
        screen->OnMouseUp(point);
        for (int i = 0; i < FRAMES_AFTER_CLICK; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame(platform, platform->GetWindowManager());
        }
    }
}

void close_scene(TWindowManager* windows)
{
    windows->PopModal(GAME_DIALOG);
    windows->ClearDestroyedWindows();
}

bool measure(TPlatform* platform, const std::string& scene)
{
    TWindowManager* windows = platform->GetWindowManager();
    // The profile's record is written to disk first, untimed.
    prepare_profile(scene);
    Clock::time_point opening = Clock::now();
    StandardScreen* screen = open_scene(platform, scene);
    if (!screen)
        return false;
    double opening_s = std::chrono::duration<double>(Clock::now() - opening).count();
    play_clicks(platform, screen);

    std::vector<double> times;
    for (int i = 0; i < WARM_UP_FRAMES + FRAMES; ++i) {
        // Paced like the engine's frames, so that the animation task is due
        // every time; the wait is not timed.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        double start = thread_cpu_ms();
        frame(platform, windows);
        if (i >= WARM_UP_FRAMES)
            times.push_back(thread_cpu_ms() - start);
    }
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    printf("%-24s opening %6.3f s   frame CPU best %6.3f ms  median %6.3f ms  worst %6.3f ms\n", scene.c_str(),
           opening_s, times.front(), median, times.back());
    close_scene(windows);
    return median < FRAME_GOAL_MS && opening_s < OPENING_GOAL_S;
}

void run(TPlatform* platform, const char*)
{
    Settings::initialize();
    if (!Settings::get_instance()->user_count())
        Settings::get_instance()->create_user("Bench");
    GameState::register_scripting_support();
    GameState::initialize();
    ExtendedSoundManager::initialize();
    bind_main_loop_globals();
    register_window_types(platform->GetWindowManager());
    printf("goal: median frame under %.1f ms of the main thread's CPU, opening under %.1f s\n", FRAME_GOAL_MS,
           OPENING_GOAL_S);
    // What every scene shares (the HUD's pictures, the common sounds, the
    // fonts) is loaded once in a game before its first scene opens: the
    // fixture scene, opened once untimed, loads it here.
    prepare_profile(WARM_UP_SCENE);
    if (open_scene(platform, WARM_UP_SCENE))
        close_scene(platform->GetWindowManager());
    for (const std::string& scene : scenes)
        if (!measure(platform, scene))
            missed = true;
    if (missed)
        puts("goal missed");
    bench::end_game_services();
}

// Reads "--u32=OFFSET=VALUE" or "--u8=OFFSET=VALUE" (numbers in C's
// notation); false for anything else.
bool read_field(const char* argument)
{
    Field field{};
    const char* rest = nullptr;
    if (!strncmp(argument, "--u32=", 6))
        rest = argument + 6;
    else if (!strncmp(argument, "--u8=", 5)) {
        rest = argument + 5;
        field.byte = true;
    }
    if (!rest)
        return false;
    char* end = nullptr;
    unsigned long offset = strtoul(rest, &end, 0);
    if (end == rest || *end != '=' || offset + (field.byte ? 1 : 4) > StandardScreenState::SIZE)
        return false;
    const char* value = end + 1;
    unsigned long number = strtoul(value, &end, 0);
    if (end == value || *end)
        return false;
    field.offset = offset;
    field.value = uint32_t(number);
    fields.push_back(field);
    return true;
}

// Reads "--click=X,Y"; false for anything else.
bool read_click(const char* argument)
{
    if (strncmp(argument, "--click=", 8))
        return false;
    const char* rest = argument + 8;
    char* end = nullptr;
    long x = strtol(rest, &end, 10);
    if (end == rest || *end != ',')
        return false;
    const char* second = end + 1;
    long y = strtol(second, &end, 10);
    if (end == second || *end)
        return false;
    clicks.emplace_back(int(x), int(y));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--visit=imp"))
            progress = 0;
        else if (!strcmp(argv[i], "--visit=far"))
            progress = 2;
        else if (!strcmp(argv[i], "--visit=cafkid"))
            progress = 4;
        else if (read_field(argv[i]) || read_click(argv[i]))
            continue;
        else if (argv[i][0] == '-') {
            fprintf(stderr, "usage: scene_frame SCENE... [--visit=imp|far|cafkid] [--u32=OFFSET=VALUE]... "
                            "[--u8=OFFSET=VALUE]... [--click=X,Y]...\n");
            return 2;
        } else
            scenes.push_back(argv[i]);
    }
    if (scenes.empty())
        scenes.push_back("velkors");
    char folder[] = "/tmp/scene-frame-bench-XXXXXX";
    if (!bench::run_with_scratch_data(folder, argv, run))
        return 2;
    return missed ? 1 : 0;
}
