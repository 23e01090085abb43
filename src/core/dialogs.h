#pragma once
// Dialogs the game opens over its screens: a script dialog centred on a
// window, and the requester, the game's tutorial and information pop-up
// ("scripts/requester.lua"), whose body is literal text and whose title may
// ask for the better frame ("better|") or for grandpa's picture
// ("grandpa|").
//
// Each returns the dialog pushed as the new top modal window, or null (with
// a logged line) when the dialog cannot be made. A dialog that would cross
// an edge of the screen where it is asked for is moved just inside it.

#include "core/base/rect.h"
#include "core/base/str.h"

class TModalWindow;
class TWindow;

namespace torvik_interactive {

// The dialog window name and script of requesters.
extern const char* const REQUESTER_DIALOG_NAME;
extern const char* const REQUESTER_SCRIPT;

// Placed in the middle of the parent (integer halves).
TModalWindow* display_centered_dialog(TWindow* parent, str name, str script, str body, str title);
// A requester centred on the parent. Asking for both the better frame and
// grandpa panics "Currently the requester can only have a better frame or
// grandpa image.".
TModalWindow* display_requester(TWindow* parent, str text, bool better, bool grandpa, str title);
// The same requester with its centre at the point; the window is not used.
TModalWindow* display_requester_around_position(TPoint center, TWindow* window, str text, bool better,
                                                bool grandpa, str title);

} // namespace torvik_interactive
