// Main in the test's own process, with a main-loop script that records what
// it finds: the start-up steps in order, what the script can use by the
// time it runs, and the shut-down order, seen through which of the game's
// singletons are still there at each step; and the window types the game's
// data names, which Main must register.

#include "gamecore/game_fixture.h"
#include "gamecore/game_platform.h"

#include "support/file_text.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/task/task.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/app/game_main.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>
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
    .. ((StandardScreen and TimeMachine and Album) and " window-types" or "")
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

// --- The window types the data names ---

// Lua source with its comments and string literals blanked out, so that
// only code is scanned.
std::string CodeOf(const std::string& source)
{
    // The level of a long bracket "[", "="..., "[" at `at`; -1 for none.
    auto level = [&](size_t at) {
        size_t i = at + 1;
        while (i < source.size() && source[i] == '=')
            ++i;
        return at < source.size() && source[at] == '[' && i < source.size() && source[i] == '[' ? int(i - at - 1) : -1;
    };
    // Where the long bracket of that level opened at `at` closes.
    auto after = [&](size_t at, int n) {
        const std::string close = "]" + std::string(size_t(n), '=') + "]";
        size_t end = source.find(close, at);
        return end == std::string::npos ? source.size() : end + close.size();
    };
    std::string code;
    size_t i = 0;
    while (i < source.size()) {
        if (source.compare(i, 2, "--") == 0) {
            const int n = level(i + 2);
            i = n >= 0 ? after(i + 2, n) : std::min(source.find('\n', i), source.size());
            code += ' ';
        } else if (source[i] == '"' || source[i] == '\'') {
            const char quote = source[i++];
            while (i < source.size() && source[i] != quote)
                i += source[i] == '\\' ? 2 : 1;
            ++i;
            code += "\"\"";
        } else if (level(i) >= 0) {
            i = after(i, level(i));
            code += "\"\"";
        } else {
            code += source[i++];
        }
    }
    return code;
}

// What the game's Lua data calls by a capitalised name, Name(...) or
// Name{...} (not a field or method), and the window each dialog is made of
// (MakeDialog{ Name... }), with the file it was found in.
struct NamesInData {
    std::map<std::string, std::string> called;
    std::map<std::string, std::string> dialogs;
};

NamesInData ScanData()
{
    const std::regex call(R"(([.:]?)\s*\b([A-Z][A-Za-z0-9_]*)\s*[({])");
    const std::regex dialog(R"(\bMakeDialog\s*\{\s*([A-Za-z_][A-Za-z0-9_]*)\s*[({])");
    NamesInData names;
    const std::filesystem::path assets = KX_DATA_DIR "/assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string file = entry.path().lexically_relative(assets).string();
        // The scene driver plays this one with a scene class of its own.
        if (entry.path().extension() != ".lua" || file == "scenes/fixture_caf.lua")
            continue;
        const std::string code = CodeOf(KxReadFile(entry.path().string()));
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m)
            if ((*m)[1].length() == 0)
                names.called.emplace((*m)[2], file);
        for (std::sregex_iterator m(code.begin(), code.end(), dialog), end; m != end; ++m)
            names.dialogs.emplace((*m)[1], file);
    }
    return names;
}

// The names of the map that the window script knows as window types.
std::set<std::string> WindowTypes(TPlatform* platform, const std::map<std::string, std::string>& names)
{
    std::set<std::string> types;
    for (const auto& [name, file] : names)
        if (platform->GetWindowManager()->GetScript()->GetWindowType(name.c_str()))
            types.insert(name);
    return types;
}

std::string Join(const std::set<std::string>& names)
{
    std::string all;
    for (const std::string& name : names)
        all += " " + name;
    return all;
}

std::string gQuitScript = R"(
return function()
  PostMessage(CreateNamedMessage(kQuitNow, ""))
end
)";

// Every window type the main-loop script, the dialog scripts and the
// descriptions name is registered by the time the main-loop script runs:
// the engine's own and the 33 of the game.
TEST_F(GameMain, RegistersEveryWindowTypeTheDataNames)
{
    const NamesInData names = ScanData();
    ASSERT_FALSE(names.dialogs.empty());
    Run([&](TPlatform* platform) {
        const std::set<std::string> engine = WindowTypes(platform, names.called);
        TFile::AddMemoryFile("scripts/mainloop.lua", &gQuitScript[0], unsigned(gQuitScript.size()));
        torvik_interactive::Main(platform, "");
        const std::set<std::string> all = WindowTypes(platform, names.called);
        for (const auto& [name, file] : names.dialogs)
            EXPECT_TRUE(all.count(name)) << file << " makes a dialog of \"" << name << "\", which is not registered";
        std::set<std::string> game;
        for (const std::string& name : all)
            if (!engine.count(name))
                game.insert(name);
        EXPECT_EQ(33u, game.size()) << "the game's window types in its data:" << Join(game);
    });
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
