// Main in the test's own process, with a main-loop script that records what
// it finds: the start-up steps in order, what the script can use by the
// time it runs, and the shut-down order, seen through which of the game's
// singletons are still there at each step.

#include "gamecore/game_fixture.h"
#include "gamecore/game_platform.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/task/task.h"
#include "src/app/game_main.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

std::vector<std::string> gRecord;

void Record(str what)
{
    gRecord.push_back(what.c_str());
}

// The step with the singletons that exist as it begins.
void Step(const char* step)
{
    std::string alive;
    alive += ExtendedSoundManager::is_initialized() ? "S" : "-";
    alive += Settings::is_initialized() ? "P" : "-";
    alive += GameState::is_initialized() ? "G" : "-";
    gRecord.push_back(std::string(step) + " " + alive);
}

// Makes a profile, so that the game state can be loaded, and asks to quit.
std::string gScript = R"(
return function()
  record("script sees:"
    .. (play_from_database and " sounds" or "")
    .. (get_user_count and " settings" or "")
    .. (InitializeGameState and " game-state" or "")
    .. ((quit_to_window and move_to_front and exists_file and get_requester_text_height and ceil)
        and " main-globals" or "")
    .. (SampleScreen and " window-types" or "")
    .. " target=" .. tostring(main_loop_target_mode))
  record("ceil " .. ceil(2.25) .. " " .. ceil(16777217))
  create_user("Ada")
  InitializeGameState()
  PostMessage(CreateNamedMessage(kQuitNow, ""))
end
)";

class GameMain : public gametest::GamePlatform {};

TEST_F(GameMain, StartsUpAndShutsDownInOrder)
{
    gRecord.clear();
    Run([](TPlatform* platform) {
        TFile::AddMemoryFile("scripts/mainloop.lua", &gScript[0], unsigned(gScript.size()));
        bind_global("record", &Record);
        set_main_step_hook(&Step);
        torvik_interactive::Main(platform, "");
        set_main_step_hook(nullptr);
        EXPECT_EQ("nil", gametest::LuaResult("quit_to_window")) << "the main loop's globals go with it";
    });
    const std::vector<std::string> expected = {
        "renderer option ---",
        "window title ---",
        "game sound manager ---",
        "settings S--",
        "game state scripting SP-",
        "cursors SP-",
        "preloaded textures SP-",
        "window types SP-",
        "lua globals SP-",
        "main loop script SP-",
        // The script runs up to its first wait at once.
        "script sees: sounds settings game-state main-globals window-types target=nil",
        "ceil 3 16777216",
        "event loop SPG",
        "game state down SPG",
        "settings down SP-",
        "game sound manager down S--",
        "done ---",
    };
    EXPECT_EQ(expected, gRecord);
    EXPECT_FALSE(main_stopped_at_start());
}

// A task that fails the way a damaged description once made the game fail
// in the middle of the loop: a standard container's exception.
class FailingTask : public TTask {
public:
    bool DoTask() override { throw std::length_error("vector::_M_default_append"); }
};

std::string gWaitingScript = R"(
return function()
  PushModal("main_loop")
  while true do WaitForMessage() end
end
)";

void FailInTheLoop(const char* step)
{
    if (std::string(step) == "main loop script")
        TFile::AddMemoryFile("scripts/mainloop.lua", &gWaitingScript[0], unsigned(gWaitingScript.size()));
    if (std::string(step) == "event loop")
        TPlatform::GetInstance()->AdoptTask(new FailingTask);
}

// The program as main runs it, ending the process with its status.
[[noreturn]] void RunTheProgram()
{
    set_main_step_hook(&FailInTheLoop);
    char name[] = "bumbertons";
    char* args[] = {name, nullptr};
    const int status = run_game(1, args);
    fflush(nullptr);
    _exit(status);
}

TEST_F(GameMain, AnExceptionOutOfTheLoopEndsWithAFailureStatusAndItsMessage)
{
    // In a child process: the run ends at the exception and leaves the game
    // as it was, which the test process's leak checker must not see.
    TPlatform::SetConfig("datafolder", KX_DATA_DIR);
    EXPECT_EXIT(RunTheProgram(), ::testing::ExitedWithCode(EXIT_STATUS_EXCEPTION),
                "game started(.|\n)*Unhandled exception: vector::_M_default_append");
}

} // namespace
