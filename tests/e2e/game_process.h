#pragma once
// The game program run as a child process on a display, with a home folder
// of its own: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME all point into it, so
// the profiles and preferences it writes stay there and a first run finds
// none. What the program writes to standard output and error is kept in a
// log file inside that folder.

#include <string>
#include <sys/types.h>

namespace e2e {

class GameProcess {
public:
    // Starts the program; running() tells whether it did.
    GameProcess(const std::string& program, const std::string& display, const std::string& home);
    // Ends the program if it is still running (a close request, then a kill).
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running();
    // Waits for the program to end: its exit status, or -1 when it did not
    // end in time or ended by a signal.
    int wait_for_exit(int seconds);
    // Everything the program wrote so far.
    std::string log() const;

private:
    pid_t pid = -1;
    int status = -1;
    std::string log_file;
};

} // namespace e2e
