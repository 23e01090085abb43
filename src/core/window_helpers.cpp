#include "src/core/window_helpers.h"

#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"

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

TVec2 get_center(TWindow* window)
{
    TRect rect;
    window->GetWindowRect(&rect);
    return TVec2((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f);
}

TRect get_screen_rectangle()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TScreen* screen = windows ? windows->GetScreen() : nullptr;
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

} // namespace torvik_interactive
