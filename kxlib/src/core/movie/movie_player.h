#pragma once
// TMoviePlayer: the movie window and the page view in it that plays what the
// movie host loads. One serves the whole process; every host reuses it.
//
// This system has no player: Engine() is one that cannot open, and says so
// in the log once, so every movie host is invalid and movies are skipped.
// Tests hand the host a player of their own that records the calls.

#include "core/base/str.h"

#include <string>

class TMoviePlatform;

class TMoviePlayer {
public:
    virtual ~TMoviePlayer() = default;

    // Makes the movie window on first use; false when movies cannot be shown
    // at all.
    virtual bool Open() = 0;
    // Shows the movie window in front and active, in the game window's place
    // and with its title.
    virtual void ShowWindow(TMoviePlatform& platform) = 0;
    // Orders the movie window out. In a window (not full screen) the game
    // window moves to where the movie window was, so a window the player
    // moved stays where it was put.
    virtual void HideWindow(TMoviePlatform& platform) = 0;
    // Shows an HTML page in the movie window.
    virtual void LoadPage(const std::string& html) = 0;
    // The address of the page shown now.
    virtual str GetPageAddress() = 0;

    static TMoviePlayer* Engine();
};
