#pragma once
// The engine entry. The game's process entry sets its configuration values
// and calls QuorvantExec once with its own main function, which the engine
// calls exactly once, after the platform, renderer, event source and sound
// manager exist and before any window does. When it returns, everything is
// torn down and QuorvantExec returns true.
//
// An exception that reaches the entry, from the start-up or from the game,
// ends the run at once: "Unhandled exception" and its message go to the log
// and QuorvantExec returns false, so that the process can end with a failure
// status. Nothing is torn down then; what the game saved is on disk already.

#include "core/base/str.h"

class TPlatform;

using TGameMain = void (*)(TPlatform* platform, const char* commandLine);

bool QuorvantExec(int argc, char** argv, TGameMain gameMain, bool unused);

namespace kx {

// Every argument after the program name, each followed by one blank.
str BuildCommandLine(int argc, char** argv);
// Stores the text after "--cheat" and one separator as "cheatcode", for
// every argument that holds it (the last one wins).
void ApplyCheatArguments(int argc, char** argv);

} // namespace kx
