#include "support/x_server.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kxtest {

namespace {

// How long the server may take to name its display, and the window
// manager to say it manages the screen.
constexpr int kServerStartMs = 20000;
constexpr int kManagerStartMs = 20000;

// The display number Xvfb writes to the descriptor once it listens.
std::string ReadDisplay(int fd)
{
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, kServerStartMs) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number.empty() || c != '\n' ? std::string() : ":" + number;
}

void QuietOutput()
{
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

PrivateXServer::PrivateXServer(int width, int height, bool windowManager) : mWidth(width), mHeight(height)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        mMissing = "no pipe for the X server";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    mServer = fork();
    if (mServer == 0) {
        close(pipeFds[0]);
        QuietOutput();
        std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "+extension", "GLX",
               "+render", "-noreset", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (mServer > 0)
        mDisplay = ReadDisplay(pipeFds[0]);
    close(pipeFds[0]);
    if (mDisplay.empty())
        mMissing = "no private X server (Xvfb)";
    else if (windowManager && !StartWindowManager())
        mMissing = "no window manager (openbox)";
}

PrivateXServer::~PrivateXServer()
{
    Stop(mManager);
    Stop(mServer);
}

bool PrivateXServer::StartWindowManager()
{
    // openbox runs its start-up command once it manages the screen: the
    // file it makes tells that windows asking for full screen get it.
    if (mManagerHome.Path().empty())
        return false;
    const std::string ready = mManagerHome.Path() + "/ready";
    const std::string startup = "touch " + ready;
    mManager = fork();
    if (mManager == 0) {
        QuietOutput();
        setenv("DISPLAY", mDisplay.c_str(), 1);
        // Its settings and session files stay in the scratch folder.
        setenv("XDG_CONFIG_HOME", mManagerHome.Path().c_str(), 1);
        setenv("XDG_CACHE_HOME", mManagerHome.Path().c_str(), 1);
        execlp("openbox", "openbox", "--startup", startup.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int waited = 0; mManager > 0 && waited < kManagerStartMs; waited += 20) {
        if (waitpid(mManager, nullptr, WNOHANG) == mManager) {
            mManager = -1;
            return false;
        }
        if (access(ready.c_str(), F_OK) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace kxtest
