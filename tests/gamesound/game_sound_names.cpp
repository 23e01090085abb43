/*
 * Runs the common sounds script in a throwaway Lua state and collects the string keys of the table
 * it returns; a load or run error gives an empty set.
 */
#include "game_sound_names.h"

#include "support/file_text.h"

#include "script/lauxlib.h"
#include "script/lualib.h"

namespace soundworld {

std::set<std::string> GameSoundNames()
{
    std::set<std::string> names;
    const std::string script = KxReadFile(KX_DATA_DIR "/assets/scripts/common_sounds.lua");
    lua_State* L = lua_open();
    luaopen_base(L);
    if (luaL_loadbuffer(L, script.data(), script.size(), "=common_sounds") == 0 && lua_pcall(L, 0, 1, 0) == 0 &&
        lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING)
                names.insert(lua_tostring(L, -2));
            // Drops the value but keeps the key, from which lua_next finds the next pair.
            lua_pop(L, 1);
        }
    }
    lua_close(L);
    return names;
}

} // namespace soundworld
