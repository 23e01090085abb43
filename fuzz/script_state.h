#pragma once
// The script state the script fuzz targets run their inputs in: every
// allocation goes through a hook that refuses growth past a cap, the
// standard libraries are open except the functions that read files, and a
// step budget ends loops that would never stop. Any input must then end in
// results or a Lua error, in bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "script/lauxlib.h"
#include "script/lua.h"
#include "script/lualib.h"
#include "script/state.h"

namespace fuzzscript {

constexpr size_t kMemoryCap = 64u << 20;
constexpr int64_t kStepBudget = 20000;

inline size_t g_inUse = 0;

// Refuses growth past the cap, so a damaged count or a runaway script ends
// in "not enough memory" instead of a huge allocation.
inline void* CappedAlloc(void*, void* block, size_t oldsize, size_t newsize, int, int) {
  if (newsize == 0) {
    free(block);
    g_inUse -= oldsize;
    return nullptr;
  }
  if (newsize > oldsize && g_inUse + (newsize - oldsize) > kMemoryCap) return nullptr;
  void* p = realloc(block, newsize);
  if (p) g_inUse = g_inUse - oldsize + newsize;
  return p;
}

// A new capped state with the libraries, or null when even that does not fit.
inline lua_State* OpenState() {
  luaHelper_defaultAlloc = CappedAlloc;
  lua_State* L = lua_open();
  if (!L) return nullptr;
  luaopen_base(L);
  luaopen_string(L);
  luaopen_table(L);
  luaopen_math(L);
  // Inputs name no files: what the working folder holds must not matter.
  for (const char* name : {"loadfile", "dofile", "require"}) {
    lua_pushstring(L, name);
    lua_pushnil(L);
    lua_rawset(L, LUA_GLOBALSINDEX);
  }
  lua_settop(L, 0);
  luaE_setstepbudget(L, kStepBudget);
  return L;
}

// Loads a chunk (text, or binary when it starts with the escape byte) and
// runs it protected; finalizers run at the close under the same budget.
inline void LoadAndRun(const char* data, size_t size) {
  lua_State* L = OpenState();
  if (!L) return;
  if (luaL_loadbuffer(L, data, size, "=fuzz") == 0) lua_pcall(L, 0, 0, 0);
  lua_close(L);
}

}  // namespace fuzzscript
