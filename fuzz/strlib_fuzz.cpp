// Feeds arbitrary patterns, formats and records to the string library:
// find, gsub and gfind with a pattern, format with mixed arguments, pack
// with mixed arguments, unpack of arbitrary data, and lualex. Every input
// must end in results or a Lua error, never outside a buffer.
//
// Input: one byte choosing the function, then the pattern or format, a zero
// byte, and the subject or data. Patterns and subjects are kept short: the
// matcher backtracks, and a long subject only makes a run slow.
#include <cstdint>
#include <cstring>

#include "script/lauxlib.h"
#include "script/lualib.h"

namespace {

constexpr size_t kMaxPattern = 24;
constexpr size_t kMaxSubject = 96;

void PushArguments(lua_State* L) {
  const lua_WChar wide[] = {'w', 0x263A, 0};
  lua_pushnumber(L, -3.75);
  lua_pushliteral(L, "text");
  lua_pushboolean(L, 1);
  lua_pushwstring(L, wide);
  lua_pushnumber(L, 4294967296.0);
  lua_pushnil(L);
  lua_pushlstring(L, "a\0b", 3);
  lua_pushnumber(L, 65);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const functions[] = {"find", "gsub", "gfind", "format", "pack", "unpack", "lualex"};
  const char* name = functions[data[0] % 7];
  const char* rest = reinterpret_cast<const char*>(data + 1);
  size_t restsize = size - 1;
  const char* zero = static_cast<const char*>(std::memchr(rest, 0, restsize));
  size_t patternsize = zero ? static_cast<size_t>(zero - rest) : restsize;
  const char* subject = zero ? zero + 1 : rest + restsize;
  size_t subjectsize = restsize - patternsize - (zero ? 1 : 0);
  if (patternsize > kMaxPattern || subjectsize > kMaxSubject) return 0;

  lua_State* L = lua_open();
  luaopen_base(L);
  luaopen_string(L);
  lua_pushliteral(L, "string");
  lua_gettable(L, LUA_GLOBALSINDEX);
  lua_pushstring(L, name);
  lua_gettable(L, -2);
  int function = lua_gettop(L);
  int nargs;
  if (std::strcmp(name, "format") == 0 || std::strcmp(name, "pack") == 0) {
    lua_pushlstring(L, rest, patternsize);
    PushArguments(L);
    nargs = 9;
  } else if (std::strcmp(name, "unpack") == 0) {
    lua_pushlstring(L, subject, subjectsize);
    lua_pushlstring(L, rest, patternsize);
    nargs = 2;
  } else if (std::strcmp(name, "lualex") == 0) {
    lua_pushlstring(L, rest, restsize);
    lua_pushnumber(L, data[0] & 8);
    nargs = 2;
  } else {
    lua_pushlstring(L, subject, subjectsize);
    lua_pushlstring(L, rest, patternsize);
    lua_pushliteral(L, "<%1>");
    nargs = 3;
  }
  if (lua_pcall(L, nargs, LUA_MULTRET, 0) == 0 && std::strcmp(name, "gfind") == 0) {
    // Drain the iterator.
    for (int i = 0; i < 200; i++) {
      lua_settop(L, function);
      lua_pushvalue(L, function);
      if (lua_pcall(L, 0, 1, 0) != 0 || lua_isnil(L, -1)) break;
    }
  }
  lua_close(L);
  return 0;
}
