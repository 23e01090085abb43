#pragma once
// The game's main loop and the helpers through which game code steers the
// screen flow. The flow itself is game data: "scripts/mainloop.lua" opens a
// modal window named "main_loop" and, in a loop, opens the screen that the
// Lua global "main_loop_target_mode" names inside a modal window of its own.
// A screen hands over to another by setting the target and returning to
// that window:
//
//     set_main_loop_target_mode(MAIN_LOOP_TARGET_TIME_MACHINE);
//     quit_to_window(MAIN_LOOP_WINDOW);
//
// The event loop leaves on a quit or close event, gives an Escape key-down
// to the topmost EscapeHandler below the top modal window (and to nobody
// else), tells the game sound layer of focus changes and the settings of
// full-screen changes, and hands every other event to the window manager.

#include "core/base/classid.h"
#include "core/base/str.h"
#include "core/platform/event.h"

namespace torvik_interactive {

// Values of "main_loop_target_mode".
extern const str MAIN_LOOP_TARGET_MAIN_MENU;
extern const str MAIN_LOOP_TARGET_TIME_MACHINE;
extern const str MAIN_LOOP_TARGET_GAME_SCREEN;
extern const str MAIN_LOOP_TARGET_TIME_SCAN_OLD;
extern const str MAIN_LOOP_TARGET_INTRO;
extern const str MAIN_LOOP_TARGET_OUTRO;

// The modal window the main-loop script opens the screens from.
extern const char* const MAIN_LOOP_WINDOW;
// The main-loop script, game data: "scripts/mainloop.lua".
extern const char* const MAIN_LOOP_SCRIPT;

// Sets the window script's global "main_loop_target_mode".
void set_main_loop_target_mode(str mode);
// Pops modal windows until the one of that name is on top; stops at the
// root screen (the modal window without a parent) when none bears it.
void quit_to_window(str name);
// Moves the window of that name (anywhere below the top modal window) in
// front of its siblings; a name that matches no window is logged and
// changes nothing.
void move_to_front(str name);
bool exists_file(str name);

// The Lua globals of the main loop, which the main-loop script and dialog
// scripts call: "quit_to_window", "get_requester_text_height",
// "move_to_front", "ceil" (in single precision) and "exists_file".
void bind_main_loop_globals();
void clear_main_loop_globals();

// Screens that the player leaves through the time vortex (the scene screen
// and the note minigame): leaving them with Escape plays "vortex_return"
// instead of the plain click. Their classes are added as they register.
void add_vortex_return_class(TClassId id);

// One pass of the event loop over the event: false when the loop must end
// (quit or close).
bool dispatch_main_loop_event(TEvent& event);
// What an Escape key-down does: the topmost EscapeHandler decides, and
// unless it handled the key the screen is left for "main_loop".
void handle_escape_key(TEvent::EKeyFlags flags);

} // namespace torvik_interactive
