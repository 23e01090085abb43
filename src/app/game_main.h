#pragma once
// The game's entry into the engine. The process entry sets the engine's
// configuration (FrolicumInit) and hands over to QuorvantExec, which calls
// Main once; the whole game runs inside that call:
//
//   start-up: renderer option, window title, the game sound manager, the
//   settings (which open the display), the game state's Lua globals, the
//   cursors, the preloaded textures, the window types, the main loop's Lua
//   globals, then "scripts/mainloop.lua", which opens the screens;
//   the event loop, until a quit or close event (see main_loop.h);
//   shut-down: the game state, the settings, the game sound manager, in that
//   order, then the preloaded textures.
//
// The preferences key is not built in: "encryptionkey" comes from the
// settings file ("::assets/settings.xml"), and without it the game does not
// start at all, since a store opened without its key could read none of the
// player's saved games and would save over them.

#include "core/base/str.h"

class TPlatform;
class TWindowManager;

namespace torvik_interactive {

// The process's exit status for each way a run can end.
constexpr int EXIT_STATUS_ENDED = 0;
constexpr int EXIT_STATUS_NOT_STARTED = 1;  // no preferences key
constexpr int EXIT_STATUS_EXCEPTION = 2;    // an exception ended the run; it is logged

void FrolicumInit();
void Main(TPlatform* platform, const char* command_line);
// The window types the main-loop script and the screen descriptions open by
// name (Main's registrations; the scene driver makes the same).
void register_window_types(TWindowManager* windows);
// True when the last Main stopped before the game ran (no preferences key).
bool main_stopped_at_start();
// The whole program: the configuration, the engine running Main, and the
// exit status.
int run_game(int argc, char** argv);

// Tests follow the start-up and shut-down steps by name.
using MainStepHook = void (*)(const char* step);
void set_main_step_hook(MainStepHook hook);

} // namespace torvik_interactive
