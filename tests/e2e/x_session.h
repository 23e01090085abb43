#pragma once
// A private X server (Xvfb) of the game's size, 800 x 600, with real input
// through xdotool (XTEST events, as from a mouse and a keyboard) and
// screenshots through ImageMagick's import. A server of its own keeps the
// clicks away from the windows of tests running beside it, and away from the
// desktop of whoever runs the suite.

#include "support/picture.h"

#include <string>
#include <sys/types.h>

namespace e2e {

class XSession {
public:
    // Starts the server; ok() tells whether it came up and the input and
    // screenshot tools work on it, problem() what is missing if not.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return missing.empty(); }
    const std::string& problem() const { return missing; }
    // ":N", for the DISPLAY of the programs shown on it.
    const std::string& display() const { return display_name; }

    // A press and release of the left button at the point, the pointer
    // moved there first.
    void click(int x, int y) const;
    void move(int x, int y) const;
    // An X key name ("Return", "Escape").
    void key(const std::string& name) const;
    // Types the text key by key.
    void type(const std::string& text) const;
    // The whole screen; empty when it could not be taken.
    kxtest::Picture screenshot() const;
    // Keeps the last screenshot taken as a PNG file.
    bool save_screenshot(const std::string& file) const;

private:
    // Runs xdotool with the arguments (shell-quoted here) on this display;
    // false when it failed.
    bool xdotool(const std::string& arguments) const;

    pid_t server = -1;
    std::string display_name;
    std::string scratch;  // the screenshot file
    std::string missing;
};

} // namespace e2e
