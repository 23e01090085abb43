// The note minigame's key press to its note's first mixed samples: how long
// after a click on a key of Marvenholt's glockenspiel its note is heard.
//
//   tools/with-display.sh build/bin/note_latency
//
// Marvenholt's apartment opens in its cafkid visit as the game opens it, and
// with it the note minigame. Then, 200 times, with the mixer silent: the
// minigame takes a mouse-down on a key (the whole click: the set under the
// point, the key pressed, its note started), and the mixer, pulled as the
// audio device pulls it, mixes one device buffer. The note must sound in
// that first buffer, from its first frame: no game frame has to pass
// between the click and the note. So a note is heard at most one device
// buffer after the click that plays it (plus the click's own handling,
// within the 10 ms frame the click came in), which is the goal. Prints the
// click's handling (main thread CPU: best, median, worst), where in the
// first buffer the note began, and the bound. Exit status 1 when a note
// missed its first buffer or the median click took 1 ms or more.

#include "bench/scratch_game.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/sound/sound_manager.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "sdl/audio_mixer.h"
#include "src/app/game_main.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"
#include "src/menus/marvenholts_fifth_minigame.h"
#include "src/screens/scene_types.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ftw.h>
#include <vector>

using namespace torvik_interactive;

namespace {

const char* const SCENE = "marvenholts_apartment";
const size_t PROGRESS = 56;
const int TRIALS = 200;
// What SDL's callback pulls at a time (audio_device.h).
const unsigned DEVICE_BUFFER_FRAMES = 1024;
const double FRAME_MS = 10.0;
const double CLICK_GOAL_MS = 1.0;
// The bars' middles, one after the other.
const TPoint KEYS[] = {TPoint(150, 400), TPoint(232, 400), TPoint(314, 400), TPoint(396, 400),
                       TPoint(478, 400), TPoint(560, 400), TPoint(642, 400)};

int status = 0;

double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// The first frame of the buffer that is not silent, or `frames` when all
// are.
unsigned first_sound(const std::vector<int16_t>& buffer, unsigned frames)
{
    for (unsigned i = 0; i < frames; ++i)
        if (buffer[i * TAudioMixer::kChannels] || buffer[i * TAudioMixer::kChannels + 1])
            return i;
    return frames;
}

MarvenholtsFifthMinigame* open_minigame(TWindowManager* windows)
{
    GameState& game = *GameState::get_instance();
    for (unsigned type = FIRST_TUTORIAL_REQUESTER; type <= LAST_TUTORIAL_REQUESTER; ++type)
        game.disable_requester(type);
    StandardScreenState state;
    if (!game.get_screen_state(state, SCENE))
        return nullptr;
    state.set_u32(PROGRESS, 4);
    game.set_screen_state(state, true);
    set_main_loop_target_mode(MAIN_LOOP_TARGET_GAME_SCREEN);
    TModalWindow* dialog = new TModalWindow();
    dialog->SetName("game_dialog");
    windows->PushModal(dialog);
    windows->GetScript()->SetGlobalString("gScenePlayFile", "scenes/marvenholts_apartment.lua");
    windows->GetScript()->DoLuaString("ReadFile(gScenePlayFile) DoFitToChildren()");
    return ChildWindowFinder<MarvenholtsFifthMinigame>::find_window(dialog);
}

void measure(MarvenholtsFifthMinigame& minigame, TAudioMixer& mixer)
{
    ExtendedSoundManager& sounds = ExtendedSoundManager::get_initialized_instance();
    std::vector<int16_t> buffer(DEVICE_BUFFER_FRAMES * TAudioMixer::kChannels);
    std::vector<double> clicks;
    unsigned latest_start = 0, missed = 0;
    for (int i = 0; i < TRIALS; ++i) {
        // Silence first: the melody, the last note's fade, the music.
        sounds.kill_sounds();
        mixer.Mix(buffer.data(), DEVICE_BUFFER_FRAMES);
        if (first_sound(buffer, DEVICE_BUFFER_FRAMES) != DEVICE_BUFFER_FRAMES) {
            puts("the mixer is not silent before the click");
            status = 1;
            return;
        }
        const TPoint key = KEYS[i % (sizeof KEYS / sizeof *KEYS)];
        double start = thread_cpu_ms();
        minigame.OnMouseDown(key);
        clicks.push_back(thread_cpu_ms() - start);
        mixer.Mix(buffer.data(), DEVICE_BUFFER_FRAMES);
        unsigned at = first_sound(buffer, DEVICE_BUFFER_FRAMES);
        if (at == DEVICE_BUFFER_FRAMES)
            ++missed;
        else
            latest_start = std::max(latest_start, at);
        minigame.OnMouseUp(key);
    }
    std::sort(clicks.begin(), clicks.end());
    double median = clicks[clicks.size() / 2];
    double buffer_ms = 1000.0 * DEVICE_BUFFER_FRAMES / TAudioMixer::kDefaultRate;
    printf("Note minigame, a key's click to its note (%d clicks):\n", TRIALS);
    printf("  the click handled in %.3f ms best, %.3f ms median, %.3f ms worst (main thread CPU)\n",
           clicks.front(), median, clicks.back());
    printf("  the note in the first mixed buffer: %d of %d, starting at its frame %u at the latest\n",
           TRIALS - int(missed), TRIALS, latest_start);
    printf("  heard at most %.1f ms after the click: its handling within the %.0f ms frame, then one device "
           "buffer (%u frames, %.1f ms)\n",
           median + buffer_ms, FRAME_MS, DEVICE_BUFFER_FRAMES, buffer_ms);
    bool met = !missed && median < CLICK_GOAL_MS;
    printf("%s\n", met ? "goal met: within one frame plus the device's buffer"
                       : "goal missed: a note waited past its first buffer, or the click took too long");
    if (!met)
        status = 1;
}

void run(TPlatform* platform, const char*)
{
    Settings::initialize();
    if (!Settings::get_instance()->user_count())
        Settings::get_instance()->create_user("Bench");
    GameState::register_scripting_support();
    GameState::initialize();
    // The newest engine manager is the one sounds play through; nothing but
    // this benchmark pulls its mixer.
    TSoundManager engine;
    engine.Init(TSoundManager::kOutputNone);
    ExtendedSoundManager::initialize();
    bind_main_loop_globals();
    TWindowManager* windows = platform->GetWindowManager();
    register_window_types(windows);
    if (MarvenholtsFifthMinigame* minigame = open_minigame(windows)) {
        measure(*minigame, *engine.GetMixer());
    } else {
        fputs("note_latency: Marvenholt's apartment opened no note minigame\n", stderr);
        status = 1;
    }
    quit_to_window(str());
    windows->ClearDestroyedWindows();
    bench::end_game_services();
}

} // namespace

int main(int, char** argv)
{
    // Nothing is played aloud: the benchmark pulls the mixer itself.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char folder[] = "/tmp/note-latency-bench-XXXXXX";
    if (!bench::run_with_scratch_data(folder, argv, run))
        return 2;
    return status;
}
