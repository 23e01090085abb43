#pragma once
// Runs a test body inside the engine, as the game's main function: the
// platform, the window script, the string table and the file system over the
// project's data folder exist, and the per-user folder (where the
// preferences file lives) is a scratch folder of the fixture's own.

#include "support/temp_folder.h"

#include "core/file/file.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/window/window_script.h"
#include "script/lua.h"
#include "src/core/script_globals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace gametest {

class GamePlatform : public ::testing::Test {
protected:
    void SetUp() override
    {
        mkdir((mFolder.Path() + "/xdg").c_str(), 0755);
        setenv("XDG_DATA_HOME", (mFolder.Path() + "/xdg").c_str(), 1);
    }

    // One engine run; the body may run it again for a later session.
    void Run(std::function<void(TPlatform*)> body)
    {
        sBody = std::move(body);
        TPlatform::SetConfig("datafolder", KX_DATA_DIR);
        const char* args[] = {"game"};
        QuorvantExec(1, const_cast<char**>(args), &Main, false);
        sBody = nullptr;
    }

    // The preferences file of the scratch user folder.
    std::string PrefsPath() const { return mFolder.Path() + "/xdg/Bumbertons/prefs.dat"; }

    KxTempFolder mFolder{"kx-game"};

private:
    static void Main(TPlatform* platform, const char*)
    {
        try {
            sBody(platform);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the game body threw: " << e.what();
        }
    }
    static inline std::function<void(TPlatform*)> sBody;
};

// What the Lua expression gives in the window script's state, as text:
// strings and numbers as Lua shows them, booleans, or "nil".
inline std::string LuaResult(const std::string& code)
{
    lua_State* L = torvik_interactive::game_script_state();
    int top = lua_gettop(L);
    torvik_interactive::game_script()->DoLuaString(("return " + code).c_str());
    const char* text = lua_tostring(L, -1);
    std::string result = text ? text : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : "nil";
    lua_settop(L, top);
    return result;
}

} // namespace gametest
