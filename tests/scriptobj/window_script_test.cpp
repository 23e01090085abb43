// The window script's platform functions and message boxes.

#include "core/platform/platform.h"
#include "core/platform/config.h"
#include "core/script/lua_binding.h"
#include "core/window/message.h"
#include "core/window/window_script.h"
#include "script/lua.h"

#include <gtest/gtest.h>

namespace {

// Runs Lua chunks through a TWindowScript and checks the result each leaves on top of the stack:
// configuration lookups with their defaults, then the fields of a message made in C++ and handed
// to Lua. gDeleted, raised by the message's destructor, shows when the garbage collector frees it.
int gDeleted = 0;

struct CountedMessage : TMessage {
    CountedMessage() : TMessage(3, "ok_button", nullptr) {}
    ~CountedMessage() override { ++gDeleted; }
};

TMessage* MakeMessage() { return new CountedMessage; }

TEST(WindowScript, ScriptsReadTheConfiguration)
{
    // The configuration map is static, so it is cleared before and after to keep entries from
    // reaching other tests.
    TConfig::mConfigMap.clear();
    TPlatform::SetConfig("difficulty", "3");
    TWindowScript script;
    lua_State* L = script.GetState();
    script.DoLuaString("return GetConfig('difficulty', 'x') .. GetConfig('absent', 'dflt') .. "
                       "tostring(IsEnabled('difficulty')) .. tostring(IsEnabled('absent'))");
    EXPECT_STREQ("3dflttruefalse", lua_tostring(L, -1));
    TConfig::mConfigMap.clear();
}

TEST(WindowScript, MessageBoxesReadFieldsAndDeleteTheirMessage)
{
    gDeleted = 0;
    {
        TWindowScript script;
        lua_State* L = script.GetState();
        lua_pushstring(L, "MakeMessage");
        lua_pushdirectclosure(L, MakeMessage, 0);
        lua_settable(L, LUA_GLOBALSINDEX);
        script.DoLuaString("local m = MakeMessage(); return m.type .. ' ' .. m.name");
        EXPECT_STREQ("3 ok_button", lua_tostring(L, -1));
        lua_settop(L, 0);
        script.DoLuaString("collectgarbage(); collectgarbage()");
        // Checked while the script is still alive, so the deletion comes from the collection and
        // not from closing the state.
        EXPECT_EQ(1, gDeleted) << "collected box deletes its message";
    }
}

} // namespace
