// TPlatformData: window, display modes and cursor.

#include "sdl/platform_data.h"

bool TPlatformData::SetFullscreen(bool fullscreen)
{
    if (fullscreen == mFullscreen)
        return true;
    mFullscreen = fullscreen;
    if (mWindow)
        SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return true;
}

bool TPlatformData::IsMouseInContent() const
{
    if (!mWindow || SDL_GetMouseFocus() != mWindow)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(mWindow, &w, &h);
    return x >= 0 && x < w && y >= 0 && y < h;
}
