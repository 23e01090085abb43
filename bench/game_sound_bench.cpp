// The game sound task's frame: what ExtendedSoundManager::DoTask costs once
// sounds are playing, and whether it allocates.
//
//   game_sound_bench        (make bench runs it from build/bin)
//
// The game's own sound data is loaded (the common database, the sample
// sound environment's music and ambience); then 32 effects loop from the
// database, 8 of them in long fade-ins and 8 in long fade-outs, music plays,
// ducking moves every frame, and the task runs frame after frame on the
// real clock. The engine's sounds play on a mixer nothing pulls, so no sound
// ends while it is measured. Every allocation the main thread makes during
// the measured frames is counted by the replaced global operator new; the
// exit status is 1 when there is any.
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/sound/sound_manager.h"
#include "src/core/config_readers.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

namespace {

// Only the main thread's allocations while measuring count.
thread_local bool tCounting = false;
std::atomic<unsigned long> gAllocations{0};

const int kFrames = 200000;
const int kWarmUpFrames = 100;

double CpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

using namespace torvik_interactive;

struct Environment {
    AmbientSoundManager* ambient;
    void apply(TLuaTable& table) { initialize_standard_sound_environment(table, "sound_environment", *ambient); }
};

int gStatus = 0;

void Run(TPlatform*, const char*)
{
    // Sounds play here, and nothing pulls the mixer.
    TSoundManager engine;
    engine.Init(TSoundManager::kOutputNone);
    ExtendedSoundManager::initialize();
    ExtendedSoundManager& manager = ExtendedSoundManager::get_initialized_instance();
    {
        AmbientSoundManager ambient;
        Environment environment{&ambient};
        run_configuration_script("scripts/sample_sound_environment.lua", &environment, &Environment::apply);
        manager.set_music_periode(0);
        const char* names[] = {"take", "button_click", "sparks", "put"};
        for (int i = 0; i < 32; ++i) {
            unsigned fade_in = i < 8 ? 3600000 : 0;
            auto sound = ExtendedSoundManager::play_from_database(names[i % 4], true, 0.5f + 0.01f * i, 0, fade_in);
            if (i >= 24)
                sound->start_fadeout(3600000);
        }
        manager.enable_music_based_gameplay(true);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            ambient.DoTask();
            manager.DoTask();
        }
        size_t playing = manager.get_instances().size();

        gAllocations = 0;
        tCounting = true;
        double start = CpuSeconds();
        for (int i = 0; i < kFrames; ++i)
            manager.DoTask();
        double seconds = CpuSeconds() - start;
        tCounting = false;

        unsigned long allocations = gAllocations;
        printf("Game sound task, %zu sounds playing (music, ambience, 32 effects, 16 of them fading), ducking:\n",
               playing);
        printf("  %.2f us per frame (CPU, mean of %d frames)\n", seconds * 1e6 / kFrames, kFrames);
        printf("  %lu allocations in %d frames\n", allocations, kFrames);
        printf("%s\n", allocations ? "goal missed: the frame allocates" : "goal met: no allocation per frame");
        gStatus = allocations ? 1 : 0;
    }
    ExtendedSoundManager::deinitialize();
}

} // namespace

void* operator new(size_t size)
{
    if (tCounting)
        ++gAllocations;
    if (void* p = malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    free(p);
}

void operator delete(void* p, size_t) noexcept
{
    free(p);
}

int main(int argc, char** argv)
{
    QuorvantExec(argc, argv, Run, false);
    return gStatus;
}
