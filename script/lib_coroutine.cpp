// The coroutine library: the `coroutine` table of the base library.

#include "script/lauxlib.h"
#include "script/libshared.h"

namespace {

// Moves narg arguments to co and resumes it. Returns the number of results
// moved back, or -1 with the error value on top.
int resumewith(lua_State* L, lua_State* co, int narg) {
  if (!lua_checkstack(co, narg)) luaL_error(L, "too many arguments to resume");
  lua_xmove(L, co, narg);
  if (lua_resume(co, narg) != 0) {
    lua_xmove(co, L, 1);
    return -1;
  }
  int nres = lua_gettop(co);
  if (!lua_checkstack(L, nres)) luaL_error(L, "too many results to resume");
  lua_xmove(co, L, nres);
  return nres;
}

int co_create(lua_State* L) {
  luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
  lua_State* co = lua_newthread(L);
  lua_pushvalue(L, 1);
  // The body waits alone on the new stack, where the first resume finds it beneath the arguments.
  lua_xmove(L, co, 1);
  return 1;
}

int co_resume(lua_State* L) {
  lua_State* co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  int n = resumewith(L, co, lua_gettop(L) - 1);
  if (n < 0) {
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
  }
  lua_pushboolean(L, 1);
  // The flag goes beneath the results: with n = 2, index -3 puts true below both, and 3 values
  // return.
  lua_insert(L, -(n + 1));
  return n + 1;
}

int co_wrapped(lua_State* L) {
  lua_State* co = lua_tothread(L, lua_upvalueindex(1));
  int n = resumewith(L, co, lua_gettop(L));
  if (n < 0) {
    // Only text and numbers gain a position; an error value such as a table is rethrown unchanged.
    lib_addposition(L, 1);
    lua_error(L);
  }
  return n;
}

int co_wrap(lua_State* L) {
  // Leaves the new thread on top, where it becomes the upvalue 1 that co_wrapped reads.
  co_create(L);
  lua_pushcclosure(L, lib_guarded<co_wrapped>, 1);
  return 1;
}

int co_yield(lua_State* L) { return lua_yield(L, lua_gettop(L)); }

int co_status(lua_State* L) {
  lua_State* co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  if (co == L) {
    lua_pushliteral(L, "running");
    return 1;
  }
  lua_Debug ar;
  // Having no active call is not enough to be dead: a coroutine not yet started still holds its
  // body, so the stack must be empty too.
  bool dead = lua_getstack(co, 0, &ar) == 0 && lua_gettop(co) == 0;
  lua_pushstring(L, dead ? "dead" : "suspended");
  return 1;
}

const luaL_reg coroutine_functions[] = {
    {"create", co_create}, {"wrap", co_wrap},     {"resume", co_resume},
    {"yield", co_yield},   {"status", co_status}, {nullptr, nullptr},
};

}  // namespace

void lib_opencoroutine(lua_State* L) {
  luaL_openlib(L, "coroutine", coroutine_functions, 0);
  // Drops the library table luaL_openlib leaves, so the caller's stack is unchanged.
  lua_pop(L, 1);
}
