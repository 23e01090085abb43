#pragma once
// Small helpers over the game's windows.

#include "core/base/rect.h"
#include "core/base/vec.h"

class TClock;
class TWindow;

namespace torvik_interactive {

// Every screen of the game draws a frame each 10 ms of its clock.
constexpr unsigned SCREEN_FRAME_PERIOD_MS = 10;

// Starts the screen's frames: OnTaskAnimate each SCREEN_FRAME_PERIOD_MS of
// its modal window's clock, from the last period on, without catching up
// on the periods it missed.
void start_screen_frames(TWindow* window);

// The clock of the window's modal window, which screen animations run on
// (it stops while another modal window covers the screen); null when the
// window is not inside a modal window.
TClock* get_clock(TWindow* window);
// The same for a screen that cannot run without it: outside a modal window
// it panics "<screen> must be opened inside a modal window". Never null.
TClock* get_required_clock(TWindow* window, const char* screen);
// The centre of the window's rectangle in screen coordinates.
TVec2 get_center(TWindow* window);
// The screen the game draws on, in screen coordinates: the window manager's
// root screen, or the game's 800 x 600 while there is none.
TRect get_screen_rectangle();
// Asks for the whole screen to be drawn again on the next frame; nothing
// while there is no window manager.
void redraw();
// Shows or hides the system's mouse cursor, as a screen that draws
// something of its own at the pointer does; nothing without a platform.
void show_system_cursor(bool show);

} // namespace torvik_interactive
