#pragma once
// A private X server for a test: Xvfb with a screen of the size asked for
// and OpenGL, with or without a window manager (openbox) on it. A server of
// its own keeps a test's windows, pointer and screen away from the tests
// running beside it and from the desktop of whoever runs the suite; its
// size and its window manager are the test's to choose.

#include "support/temp_folder.h"

#include <string>
#include <sys/types.h>

namespace kxtest {

class PrivateXServer {
public:
    // Starts the server, and the window manager when asked; ok() tells
    // whether they came up, problem() what is missing if not.
    PrivateXServer(int width, int height, bool windowManager);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool ok() const { return mMissing.empty(); }
    const std::string& problem() const { return mMissing; }
    // ":N", for the DISPLAY of the programs shown on it.
    const std::string& display() const { return mDisplay; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

private:
    bool StartWindowManager();

    int mWidth, mHeight;
    // The window manager's settings and session files.
    KxTempFolder mManagerHome{"kx-wm"};
    pid_t mServer = -1;
    pid_t mManager = -1;
    std::string mDisplay;
    std::string mMissing;
};

} // namespace kxtest
