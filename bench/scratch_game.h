#pragma once
// What the benchmarks that run the game's own screens share: the player's
// data kept in a scratch folder, never the player's, and the end of the
// game's services they started.

#include "core/platform/entry.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>

namespace bench {

inline int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// Runs `run` as the game's entry does, with XDG_DATA_HOME in a folder made
// from `pattern` (ending in XXXXXX) and removed afterwards. False when the
// folder cannot be made (nothing runs then).
inline bool run_with_scratch_data(char* pattern, char** argv, void (*run)(TPlatform*, const char*))
{
    if (!mkdtemp(pattern))
        return false;
    setenv("XDG_DATA_HOME", pattern, 1);
    QuorvantExec(1, argv, run, false);
    nftw(pattern, remove_entry, 8, FTW_DEPTH | FTW_PHYS);
    return true;
}

// The main loop's globals, the game's sound, state and settings ended, in
// the reverse of the order they are started.
inline void end_game_services()
{
    torvik_interactive::clear_main_loop_globals();
    torvik_interactive::ExtendedSoundManager::deinitialize();
    torvik_interactive::GameState::deinitialize();
    torvik_interactive::Settings::deinitialize();
}

} // namespace bench
