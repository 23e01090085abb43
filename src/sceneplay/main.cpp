// scene-play DATA_DIR SCRIPT_FILE: plays scenes of the game by script, on a
// hand-stepped clock and without an audio device, and prints what the game
// plays and shows, one line each. End-to-end tests are scripts for it.
// scene-play --serve DATA_DIR: plays many scripts in one engine, each as a
// run of its own would play it (see script_server.h).
//
// Set-up (while no screen is open): seed N (first; seeds every generator
// the game has), developer on|off, profile NAME (created and selected),
// tutorials on|off, poke SCENE OFFSET u8|u32 VALUE (a field of the scene's
// record), state OFFSET u8|u32|u64 VALUE (a field of the game-state
// record), units N (hint units), gadget NAME|all (completed with all its
// parts).
// Play (with a screen open, but for open and screen): open SCENE (as the
// main loop would), screen TARGET (time_machine, time_scan, gadget_assembly
// or album, as the main loop and the hub open them; scene_puzzle SCENE, the
// puzzle of a scene not prepared yet, as the main loop opens it on the way
// to the scene; cinematic: the intro, as the main loop plays it; the
// screens still to come say they are not there yet), click X Y (move,
// down, up), down X Y, up X Y, move X Y (negative coordinates lie left of or
// above the window), key CODE [FLAGS] (a character, or a key code of two
// digits or more), escape, wait MS (10 ms frames), until TEXT MS (frames
// until a line printed holds TEXT, at most
// MS), screenshot FILE (relative to the working folder).
// Look: record SCENE and state print the record as hex on one line; cursor
// prints "cursor shown" or "cursor hidden" (the system cursor).
// Printed as they happen: sound DB NAME, stop DB NAME [fade MS] (a sound of
// a screen's own cut short: the note minigame's), voice FILE, ambient NAME
// on|off (an ambient sound switched by the game), music push|pop|fade
// [TRACK], music play TRACK, dialog NAME|SCRIPT|BODY|TITLE, balloon TEXT_ID,
// quit TARGET, screen MODAL TYPE (a game screen came to the top), panic TEXT.
// Dialogs are taken as shown and closed at once (the album a scene opens
// after its rescue too), but for the screens the hub and the puzzle open
// (once built) and the note minigame a scene opens (the dialog "minigame",
// window type MarvenholtsFifthMinigame): these open for real, come to the
// top ("screen minigame_dialog MarvenholtsFifthMinigame") and take the
// clicks, keys and Escape of the script until they close.
//
// Exits 0 at the end of the script, 2 on a script it cannot carry out (its
// line named on standard error), 3 after a panic, 4 when an exception ended
// the game. Each run keeps its preferences in a scratch folder of its own,
// removed at the end.

#include "src/sceneplay/scene_player.h"
#include "src/sceneplay/script_server.h"

#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "src/core/panic.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

const int EXIT_SCRIPT_ERROR = 2;
const int EXIT_PANIC = 3;
const int EXIT_EXCEPTION = 4;

sceneplay::Script gScript;
int gStatus = 0;
// Set when serving many scripts.
std::unique_ptr<sceneplay::ScriptServer> gServer;

// Nothing in the game catches a panic: print it and end here, without
// unwinding through the engine and its scripts. Serving, the script ends
// instead, and the engine unwinds to the server (script_server.h).
void PanicExit(const char* message)
{
    sceneplay::print_line(std::string("panic ") + message);
    if (gServer && gServer->playing_here()) {
        gServer->silence_script();
        throw sceneplay::ScriptPanicked();
    }
    _exit(EXIT_PANIC);
}

// The engine works in the data folder; the script's own files are the
// caller's.
std::string gWorkingFolder;

void Main(TPlatform* platform, const char*)
{
    if (gServer) {
        gStatus = gServer->run(platform);
        return;
    }
    sceneplay::ScenePlayer player(gScript, gWorkingFolder);
    gStatus = player.run(platform);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// Serving, the statuses go out on a descriptor of their own, and standard
// output, between scripts, to standard error.
int TakeReplyChannel()
{
    int replies = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (replies >= 0)
        dup2(STDERR_FILENO, STDOUT_FILENO);
    return replies;
}

} // namespace

int main(int argc, char** argv)
{
    const bool serving = argc == 3 && strcmp(argv[1], "--serve") == 0;
    if (argc != 3) {
        fprintf(stderr, "usage: scene-play DATA_DIR SCRIPT_FILE\n       scene-play --serve DATA_DIR\n");
        return EXIT_SCRIPT_ERROR;
    }
    const char* data = serving ? argv[2] : argv[1];
    std::string error;
    if (!serving && !sceneplay::read_script(argv[2], gScript, error)) {
        fprintf(stderr, "scene-play: %s\n", error.c_str());
        return EXIT_SCRIPT_ERROR;
    }
    if (char* here = getcwd(nullptr, 0)) {
        gWorkingFolder = here;
        free(here);
    }
    char folder[] = "/tmp/scene-play-XXXXXX";
    if (!mkdtemp(folder)) {
        perror("scene-play: scratch folder");
        return EXIT_SCRIPT_ERROR;
    }
    if (serving) {
        int replies = TakeReplyChannel();
        if (replies < 0) {
            perror("scene-play: reply channel");
            return EXIT_SCRIPT_ERROR;
        }
        gServer = std::make_unique<sceneplay::ScriptServer>(folder, replies);
        // A server left behind by the program it served would wait for
        // requests forever.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    }
    setenv("XDG_DATA_HOME", folder, 1);
    // No audio device: the engine's own manager gets the silent one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    torvik_interactive::set_panic_handler(&PanicExit);
    TPlatform::SetConfig("publisher", "Harrowick Games");
    TPlatform::SetConfig("gamename", "The Bumbertons");
    TPlatform::SetConfig("datafolder", data);
    char name[] = "scene-play";
    char* arguments[] = {name, nullptr};
    // The engine entry logs what an exception out of the game said.
    if (!QuorvantExec(1, arguments, &Main, false))
        gStatus = EXIT_EXCEPTION;
    gServer.reset();
    nftw(folder, &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    return gStatus;
}
