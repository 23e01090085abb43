// Feeds arbitrary patterns, formats and records to the string library:
// find, gsub (with a string, a number or a function as the replacement) and
// gfind with a pattern, format with mixed arguments, pack with mixed
// arguments, unpack of arbitrary data, and lualex. Every input must end in
// results or a Lua error, never outside a buffer; the matcher's own limits
// bound the time a pattern may take.
//
// Input: one byte choosing the function (and the replacement of gsub), then
// the pattern or format, a zero byte, and the subject or data.
#include <cstdint>
#include <cstring>

#include "script_state.h"

namespace {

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

// The replacements gsub is tried with: text with capture references, a
// number, and functions that give a capture, nothing, a wide string (which
// gsub refuses) or a string longer than the buffer's area.
void PushReplacement(lua_State* L, int which) {
  static const char* const functions[] = {
      "return function(a, b) return a end",
      "return function() end",
      "return function() return L\"w\" end",
      "return function(a) return string.rep(tostring(a), 700) end",
  };
  if (which == 0) {
    lua_pushliteral(L, "<%1%0>");
  } else if (which == 1) {
    lua_pushnumber(L, 42);
  } else {
    const char* text = functions[which - 2];
    luaL_loadbuffer(L, text, std::strlen(text), "=replacement");
    lua_call(L, 0, 1);
  }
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

  lua_State* L = fuzzscript::OpenState();
  if (!L) return 0;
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
    PushReplacement(L, (data[0] / 7) % 6);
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
