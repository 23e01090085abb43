#include "x_session.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

// How long the server may take to name its display.
constexpr int SERVER_START_MS = 20000;

std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The display number Xvfb writes to the descriptor once it listens.
std::string read_display(int fd)
{
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c;
    while (poll(&wait, 1, SERVER_START_MS) > 0 && read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number.empty() || c != '\n' ? std::string() : ":" + number;
}

} // namespace

XSession::XSession()
{
    char pattern[] = "/tmp/kx-e2e-shot-XXXXXX.png";
    int file = mkstemps(pattern, 4);
    if (file >= 0) {
        close(file);
        scratch = pattern;
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        missing = "no pipe for the X server";
        return;
    }
    server = fork();
    if (server == 0) {
        close(pipe_fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        std::string fd = std::to_string(pipe_fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "+extension", "GLX",
               "+render", "-noreset", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fds[1]);
    if (server > 0)
        display_name = read_display(pipe_fds[0]);
    close(pipe_fds[0]);
    if (display_name.empty())
        missing = "no private X server (Xvfb)";
    else if (!xdotool("getmouselocation"))
        missing = "no input events (xdotool)";
    else if (screenshot().empty())
        missing = "no screenshots (ImageMagick's import)";
}

XSession::~XSession()
{
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    if (!scratch.empty())
        unlink(scratch.c_str());
}

bool XSession::xdotool(const std::string& arguments) const
{
    std::string command = "DISPLAY=" + display_name + " xdotool " + arguments + " >/dev/null 2>&1";
    if (system(command.c_str()) == 0)
        return true;
    fprintf(stderr, "xdotool %s failed\n", arguments.c_str());
    return false;
}

void XSession::click(int x, int y) const
{
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void XSession::move(int x, int y) const
{
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void XSession::key(const std::string& name) const
{
    xdotool("key " + quoted(name));
}

void XSession::type(const std::string& text) const
{
    xdotool("type --delay 60 " + quoted(text));
}

kxtest::Picture XSession::screenshot() const
{
    std::string command = "import -display " + display_name + " -window root " + quoted("png24:" + scratch) +
                          " >/dev/null 2>&1";
    if (system(command.c_str()) != 0)
        return {};
    return kxtest::read_picture(scratch);
}

bool XSession::save_screenshot(const std::string& file) const
{
    std::string command = "cp " + quoted(scratch) + " " + quoted(file);
    return system(command.c_str()) == 0;
}

} // namespace e2e
