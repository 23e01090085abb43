#pragma once
// ScriptServer: plays script after script in one engine (scene-play --serve),
// so that the engine, its window, its drawing context and its text
// calibration start once for many scripts instead of once for each. Every
// script starts from what a run of its own would start from: no game state,
// an empty preferences folder, the configuration, window script, cursor and
// drawing surface as the engine's start left them, and the clock at zero.
//
// Requests come one a line on the standard input, four fields separated by
// tabs: the script file, the file its output goes to, the file its log
// goes to (standard output and error while it plays) and the folder its
// relative screenshot names are taken from. After each script the status
// it would have exited with goes, as a line, to the reply channel, followed
// by " last" when the script left tasks running that the next script would
// meet: the server then ends, and the next script needs a new one.
//
// A panic ends its script as it ends a run of its own: status 3, the panic
// the last line the script's files receive. The engine unwinds to the
// server, the player stops as at a script's end, and serving goes on when
// that left the engine as the start did (else the reply says " last"): the
// many scripts that test what a damaged file makes the game say cost no
// engine start each. An exception or a crash ends the process: the caller
// then takes the process's exit status for the script's.

#include "core/base/str.h"

#include <map>
#include <set>
#include <string>
#include <thread>

class TPlatform;

namespace sceneplay {

struct Request {
    std::string script;
    std::string output;
    std::string errors;
    std::string working_folder;
};

// One request line (without its line break); false when it has not four
// fields or one of the three files is not named.
bool parse_request(const std::string& line, Request& out);

class ScriptServer {
public:
    // `scratch` is the preferences folder the engine was started with;
    // `replies` the descriptor the statuses go to.
    ScriptServer(std::string scratch, int replies);

    // Serves requests until the input ends: 0, or 2 after a malformed
    // request (named on standard error).
    int run(TPlatform* platform);

    // Whether a script plays on the calling thread: a panic there ends the
    // script, not the process.
    bool playing_here() const;
    // Sends what the engine prints from now on until the script's end to
    // nowhere, as a process that ended would print nothing more.
    void silence_script();

private:
    // Plays one script with its output and log in the request's files;
    // `clean` tells whether the engine is fit for the next one.
    int serve(TPlatform* platform, const Request& request, bool& clean);
    // Takes what the engine's start left, which each script starts from.
    void remember_start(TPlatform* platform);
    // Opens the display before the first script, so that every script
    // finds it open and calibrated, and what its opening logged is the
    // start's log, which each script's log begins with.
    void open_display();
    // Puts back what a script may have changed that outlives it.
    void reset(TPlatform* platform);
    void empty_scratch();
    void reply(int status, bool last);

    const std::string scratch;
    const int replies;
    // The folders the engine's start made in the preferences folder.
    std::set<std::string> scratch_folders;
    std::map<str, str> config;
    // The tasks the engine's start left running, besides the window script.
    size_t start_tasks = 0;
    bool string_table = false;
    // The window at the bottom of the modal windows once the display is
    // open, which every script leaves at the top.
    const void* root_window = nullptr;
    unsigned start_window_id = 0;
    std::thread::id serving_thread;
    bool playing = false;
};

} // namespace sceneplay
