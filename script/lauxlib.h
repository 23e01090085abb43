#pragma once
// The auxiliary functions native code uses beside the interface. Only the
// loading helpers exist so far; the rest of the auxiliary library comes
// with the standard libraries.

#include "script/lua.h"

// Loads a text or precompiled chunk from memory (the first byte decides).
int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name);
// Table size as the libraries count it: lua_getn.
int luaL_getn(lua_State* L, int t);
