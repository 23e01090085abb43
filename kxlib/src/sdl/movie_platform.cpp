// The movie host's platform on SDL: the game window, the system cursor and
// the black frame after a movie.

#include "core/movie/movie_platform.h"

#include "core/base/color.h"
#include "core/platform/platform.h"
#include "sdl/platform_data.h"

#include <memory>
#include <unistd.h>

namespace {

// Every call finds the platform afresh; without one (or before the first
// display made the window) there is nothing to do.
class TSdlMoviePlatform : public TMoviePlatform {
public:
    void HideGameWindow() override
    {
        if (SDL_Window* window = Window())
            SDL_HideWindow(window);
    }

    void ShowGameWindow() override
    {
        if (SDL_Window* window = Window()) {
            SDL_ShowWindow(window);
            SDL_RaiseWindow(window);
        }
    }

    // Gives left, top, right and bottom edges rather than a size; with no window the result is a
    // default TRect.
    TRect GetGameWindowFrame() override
    {
        SDL_Window* window = Window();
        if (!window)
            return TRect();
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        // A window at 100, 50 measuring 800 by 600 gives the edges 100, 50, 900, 650.
        return TRect(x, y, x + w, y + h);
    }

    void MoveGameWindow(int x, int y) override
    {
        if (SDL_Window* window = Window())
            SDL_SetWindowPosition(window, x, y);
    }

    // SDL hands back UTF-8, while TPlatformData::SetWindowTitle takes Latin-1: a title byte 0xE9
    // set there reads here as 0xC3 0xA9.
    str GetGameWindowTitle() override
    {
        SDL_Window* window = Window();
        return window ? str(SDL_GetWindowTitle(window)) : str();
    }

    // Goes straight to SDL, so it needs no window and leaves TPlatformData's mCursorShown as it
    // was.
    void ShowSystemCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    void ClearDisplayToBlack() override
    {
        TPlatform* platform = TPlatform::GetInstance();
        // A refused BeginDraw leaves no frame open, so EndDraw must not follow it.
        if (!platform || !platform->BeginDraw(true))
            return;
        unsigned width = 0, height = 0;
        bool fullscreen = false;
        platform->GetDisplay(&width, &height, &fullscreen);
        platform->FillRect(0, 0, int(width), int(height), TColor(0, 0, 0, 1), std::shared_ptr<TTexture>());
        platform->EndDraw(true);
    }

    // The zeros and false written first are the answer when there is no platform; all three
    // pointers must be valid.
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) override
    {
        *width = *height = 0;
        *fullscreen = false;
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->GetDisplay(width, height, fullscreen);
    }

    // The working folder is the data folder, which holds "assets".
    str GetAssetsFolder() override
    {
        char cwd[4096];
        // Fails also when the path and its terminator do not fit the buffer; the caller then gets
        // an empty text.
        if (!getcwd(cwd, sizeof cwd))
            return str();
        // With /opt/game as working folder this gives /opt/game/assets/, ready for a file name to
        // be appended.
        return str(cwd) + str("/assets/");
    }

    TStringTable* GetStringTable() override
    {
        TPlatform* platform = TPlatform::GetInstance();
        return platform ? platform->GetStringTable() : nullptr;
    }

private:
    // The pointer is not kept between calls, because SetDisplay makes the window late and
    // ~TPlatformData destroys it.
    static SDL_Window* Window()
    {
        TPlatform* platform = TPlatform::GetInstance();
        return platform ? platform->GetData()->mWindow : nullptr;
    }
};

} // namespace

TMoviePlatform* TMoviePlatform::Engine()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static TSdlMoviePlatform platform;
    return &platform;
}
