#pragma once
// A state with a handful of native helpers, and ways to run a chunk and
// read what it left on the stack.

#include <gtest/gtest.h>

#include <string>

#include "script/lauxlib.h"
#include "script/lua.h"

namespace scripttest {

// setmetatable(t, mt) and getmetatable(v) without the base library.
inline int SetMetatable(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 1);
  lua_insert(L, 2);
  lua_setmetatable(L, 2);
  return 1;
}

inline int GetMetatable(lua_State* L) {
  if (!lua_getmetatable(L, 1)) lua_pushnil(L);
  return 1;
}

// A full collection.
inline int Collect(lua_State* L) {
  lua_setgcthreshold(L, 0);
  return 0;
}

inline int Yield(lua_State* L) { return lua_yield(L, lua_gettop(L)); }

inline int Next(lua_State* L) {
  lua_settop(L, 2);
  if (lua_next(L, 1)) return 2;
  lua_pushnil(L);
  return 1;
}

// Text for a value: numbers "%.14g", strings as they are, wide strings
// (ASCII units) as L"...", everything else by its type name.
inline std::string Describe(lua_State* L, int idx) {
  switch (lua_type(L, idx)) {
    case LUA_TNUMBER: {
      char buf[64];
      snprintf(buf, sizeof(buf), "%.14g", lua_tonumber(L, idx));
      return buf;
    }
    case LUA_TSTRING: return std::string(lua_tostring(L, idx), lua_strlen(L, idx));
    case LUA_TWSTRING: {
      const lua_WChar* w = lua_towstring(L, idx);
      std::string s = "L\"";
      for (size_t i = 0; i < lua_strlen(L, idx); i++) s += static_cast<char>(w[i]);
      return s + "\"";
    }
    case LUA_TBOOLEAN: return lua_toboolean(L, idx) ? "true" : "false";
    default: return lua_typename(L, lua_type(L, idx));
  }
}

class ScriptTest : public ::testing::Test {
 protected:
  lua_State* L = nullptr;

  void SetUp() override {
    L = lua_open();
    ASSERT_NE(nullptr, L);
    lua_register(L, "setmetatable", SetMetatable);
    lua_register(L, "getmetatable", GetMetatable);
    lua_register(L, "collect", Collect);
    lua_register(L, "yield", Yield);
    lua_register(L, "next", Next);
  }
  void TearDown() override {
    if (L) lua_close(L);
  }

  int Load(const std::string& code, const char* name = "=test") {
    return luaL_loadbuffer(L, code.data(), code.size(), name);
  }

  // Runs code in protected mode; the results (or the message) stay on top.
  int Run(const std::string& code, int nresults = LUA_MULTRET) {
    int status = Load(code);
    if (status == 0) status = lua_pcall(L, 0, nresults, 0);
    return status;
  }

  // The first result of code as text, or "error: message".
  std::string Eval(const std::string& code) {
    int top = lua_gettop(L);
    std::string out;
    if (Run(code, 1) != 0)
      out = "error: " + Describe(L, -1);
    else
      out = Describe(L, -1);
    lua_settop(L, top);
    return out;
  }
};

}  // namespace scripttest
