#include "game_process.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

GameProcess::GameProcess(const std::string& program, const std::string& display, const std::string& home)
    : log_file(home + "/game.log")
{
    // Made before the fork: the child only sets and executes. (A sanitizer
    // build of the game runs without leak checking on its own, as every
    // program drawing through Mesa.)
    const std::string data_home = home + "/.local/share", config_home = home + "/.config";
    pid = fork();
    if (pid != 0)
        return;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    // Nothing here listens: the game's sound runs on without a device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int log = open(log_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(log, 1);
    dup2(log, 2);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

GameProcess::~GameProcess()
{
    if (!running())
        return;
    kill(pid, SIGTERM);
    if (wait_for_exit(10) == -1 && running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool GameProcess::running()
{
    if (pid <= 0)
        return false;
    int raw = 0;
    pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == 0)
        return true;
    status = done == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    pid = -1;
    return false;
}

int GameProcess::wait_for_exit(int seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > until)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status;
}

std::string GameProcess::log() const
{
    std::stringstream text;
    text << std::ifstream(log_file).rdbuf();
    return text.str();
}

} // namespace e2e
