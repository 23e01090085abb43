#pragma once
// Stand-ins for the game core's screen-flow and dialog helpers, which the
// hub calls and which are not in the tree yet. Same names and signatures as
// the helpers they stand for, so that the hub's calls stay as they are once
// those arrive; this pair of files then goes.

#include "core/base/rect.h"
#include "core/base/str.h"

class TModalWindow;
class TWindow;

namespace torvik_interactive {

extern const str MAIN_LOOP_TARGET_MAIN_MENU;
extern const str MAIN_LOOP_TARGET_GAME_SCREEN;
extern const str MAIN_LOOP_TARGET_TIME_SCAN_OLD;
extern const char* const MAIN_LOOP_WINDOW;

// Sets the window script's global "main_loop_target_mode".
void set_main_loop_target_mode(str mode);
// Pops modal windows until the one of that name is on top; stops at the
// root screen when none bears it.
void quit_to_window(str name);

// A script dialog pushed and centred on the parent; null when it cannot be
// made.
TModalWindow* display_centered_dialog(TWindow* parent, str name, str script, str body, str title);
// The requester ("scripts/requester.lua"): body "#" + text, title prefixed
// "better|" or "grandpa|".
TModalWindow* display_requester(TWindow* parent, str text, bool better, bool grandpa, str title);
TModalWindow* display_requester_around_position(TPoint center, TWindow* window, str text, bool better,
                                                bool grandpa, str title);

} // namespace torvik_interactive
