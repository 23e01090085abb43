#pragma once
// The scene selection's two links to the game's main loop and dialogs,
// kept in one place while those are still being written: returning to a
// modal window by name, and opening a tutorial requester. Once the main
// loop's quit_to_window and the requester dialogs are part of the game,
// the scene selection calls them directly and this file goes.

#include "core/base/str.h"

class TModalWindow;
class TWindow;

namespace torvik_interactive {

// Pops modal windows until the one of that name is on top; stops at the
// root screen when none bears it.
void return_to_window(str name);
// A tutorial requester (grandpa's picture, the plain frame) centred on the
// parent, with the text as literal body and the title as a string-table
// label; null, with a logged line, when it cannot be made.
TModalWindow* open_tutorial_requester(TWindow* parent, str text, str title);

} // namespace torvik_interactive
