/*
 * Gives screen code its clock, rectangles, redraws and cursor through the window and platform
 * singletons. Where the modal window, manager, screen or platform can be absent, the functions
 * answer null or a fixed rectangle, or do nothing; get_required_clock panics instead.
 */
#include "src/core/window_helpers.h"

#include "core/platform/platform.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"
#include "src/core/panic.h"

namespace torvik_interactive {

namespace {

// The display the game asks for (Settings).
const TRect GAME_SCREEN(0, 0, 800, 600);

} // namespace

TClock* get_clock(TWindow* window)
{
    TModalWindow* modal = window->FindParentModal();
    return modal ? modal->GetClock() : nullptr;
}

void start_screen_frames(TWindow* window)
{
    window->StartWindowAnimation(SCREEN_FRAME_PERIOD_MS, true, false, false);
}

TClock* get_required_clock(TWindow* window, const char* screen)
{
    TClock* clock = get_clock(window);
    conditional_panic(!clock, "%s must be opened inside a modal window", screen);
    return clock;
}

TVec2 get_center(TWindow* window)
{
    TRect rect;
    window->GetWindowRect(&rect);
    // A rectangle from (0, 0) to (800, 600) gives (400, 300); the factor 0.5f keeps a half pixel
    // when a sum is odd.
    return TVec2((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f);
}

TRect get_screen_rectangle()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TScreen* screen = windows ? windows->GetScreen() : nullptr;
    // A screen without width or height counts as none, so callers get no empty rectangle.
    if (!screen || !screen->GetWindowWidth() || !screen->GetWindowHeight())
        return GAME_SCREEN;
    TRect rect;
    screen->GetWindowRect(&rect);
    return rect;
}

void redraw()
{
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
}

void show_system_cursor(bool show)
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->ShowCursor(show);
}

} // namespace torvik_interactive
