#pragma once
// A private X server without a window manager, as a bare server or a kiosk
// has none, with real input through xdotool (XTEST events, as from a mouse
// and a keyboard) and screenshots through ImageMagick's import. A server of
// its own keeps the clicks away from the windows of tests running beside it,
// and away from the desktop of whoever runs the suite.
//
// The screen may be larger than the game's 800 x 600: the game's full
// screen covers it and shows its picture scaled and centred between bars.
// Clicks and screenshots speak the game's pixels: a click lands in the
// middle of its game pixel on the screen, and a screenshot is the picture
// read back at the game's size, one screen pixel from the middle of each
// game pixel.

#include "screen_match.h"

#include "support/picture.h"
#include "support/x_server.h"

#include <string>

namespace e2e {

class XSession {
public:
    // Starts the server with a screen of the size given; ok() tells whether
    // it came up and the input and screenshot tools work on it, problem()
    // what is missing if not.
    XSession(int width, int height);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return missing.empty(); }
    const std::string& problem() const { return missing; }
    // ":N", for the DISPLAY of the programs shown on it.
    const std::string& display() const { return server.display(); }

    // Where the middle of the game's pixel is on the screen.
    Point on_screen(int x, int y) const;
    // A press and release of the left button at the game's point, the
    // pointer moved there first.
    void click(int x, int y) const;
    void move(int x, int y) const;
    // An X key name ("Return", "Escape").
    void key(const std::string& name) const;
    // Types the text key by key.
    void type(const std::string& text) const;
    // The game's picture, 800 x 600; empty when it could not be taken.
    kxtest::Picture screenshot() const;
    // The whole screen as taken by the last screenshot, bars included.
    const kxtest::Picture& last_screen() const { return screen; }
    // Keeps the picture's area of the last screenshot as a PNG file.
    bool save_screenshot(const std::string& file) const;

private:
    // Runs xdotool with the arguments (shell-quoted here) on this display;
    // false when it failed.
    bool xdotool(const std::string& arguments) const;

    kxtest::PrivateXServer server;
    // Where the game's picture lies on the screen.
    int box_x = 0, box_y = 0, box_width = 0, box_height = 0;
    std::string scratch;  // the screenshot file
    mutable kxtest::Picture screen;
    std::string missing;
};

} // namespace e2e
