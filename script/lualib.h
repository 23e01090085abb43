#pragma once
// The standard libraries of the engine's Lua dialect. Each opener registers
// its functions into the state and leaves the stack as it found it. Script
// states open base, string and table; only particle states open math.

#include "script/lua.h"

// The globals, the `coroutine` table, `_LOADED` and the registry entries
// "_boolean" ... "_wstring" naming each type's default metatable.
int luaopen_base(lua_State* L);
// The `string` table (also the default metatable of byte strings), with
// string.pack and string.unpack.
int luaopen_string(lua_State* L);
int luaopen_table(lua_State* L);
// The `math` table and the global `__pow` that the ^ operator calls for
// numeric strings.
int luaopen_math(lua_State* L);

// Where `require` looks when the script sets no string `LUA_PATH`.
#define LUA_PATH_DEFAULT "?;?.lua"
