#pragma once
// TMoviePlatform: what the movie host asks of the platform: the game's
// window (hidden while a movie plays, moved to where the movie window was
// afterwards), the system cursor, a black frame for the display, the
// display's size, the asset folder and the string table.
//
// Engine() is the platform's own, on SDL (sdl/movie_platform.cpp); tests
// hand the host one that records the calls.

#include "core/base/rect.h"
#include "core/base/str.h"

class TStringTable;

class TMoviePlatform {
public:
    virtual ~TMoviePlatform() = default;

    virtual void HideGameWindow() = 0;
    virtual void ShowGameWindow() = 0;
    // The game window's frame on the desktop, in desktop pixels.
    virtual TRect GetGameWindowFrame() = 0;
    virtual void MoveGameWindow(int x, int y) = 0;
    // Its title, as UTF-8.
    virtual str GetGameWindowTitle() = 0;
    // Shows or hides the system's cursor, which the game's own drawn cursor
    // replaces over the game window.
    virtual void ShowSystemCursor(bool show) = 0;
    // Clears the whole display to opaque black and presents it: one frame.
    virtual void ClearDisplayToBlack() = 0;
    virtual void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) = 0;
    // The asset folder's absolute path followed by "/", or the empty text
    // when it cannot be found.
    virtual str GetAssetsFolder() = 0;
    // Null when there is none.
    virtual TStringTable* GetStringTable() = 0;

    static TMoviePlatform* Engine();
};
