/*
 * Reaches the Lua state by way of platform, window manager and window script, looked up anew on
 * each call; a missing link gives null.
 */
#include "src/core/script_globals.h"

#include "core/platform/platform.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"

namespace torvik_interactive {

TWindowScript* game_script()
{
    TPlatform* platform = TPlatform::GetInstance();
    TWindowManager* manager = platform ? platform->GetWindowManager() : nullptr;
    return manager ? manager->GetScript() : nullptr;
}

lua_State* game_script_state()
{
    TWindowScript* script = game_script();
    return script ? script->GetState() : nullptr;
}

void run_script_text(const char* text)
{
    TWindowScript* script = game_script();
    if (!script)
        return;
    lua_State* L = script->GetState();
    int top = lua_gettop(L);
    script->DoLuaString(text);
    // The run leaves its result (or error) behind.
    lua_settop(L, top);
}

void clear_global(const char* name)
{
    lua_State* L = game_script_state();
    if (!L)
        return;
    // lua_settable takes the value from the top of the stack and the key from below it, so the
    // name is pushed first. Storing nil removes the entry.
    lua_pushstring(L, name);
    lua_pushnil(L);
    lua_settable(L, LUA_GLOBALSINDEX);
}

} // namespace torvik_interactive
