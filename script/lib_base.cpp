// The base library: the global functions of the dialect.

#include "script/call.h"
#include "script/lauxlib.h"
#include "script/libshared.h"
#include "script/lualib.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void lib_spendstep(lua_State* L) {
  if (luaE_spendsteps(L, 1)) luaD_outofsteps(L);
}

void lib_addposition(lua_State* L, int level) {
  int type = lua_type(L, -1);
  bool text = type == LUA_TSTRING || type == LUA_TNUMBER || type == LUA_TWSTRING;
  if (!text || level <= 0) return;
  luaL_where(L, level);
  if (type == LUA_TWSTRING) {
    // The position is plain ASCII text: each byte becomes one unit.
    size_t n = lua_strlen(L, -1);
    const char* where = lua_tostring(L, -1);
    luaL_Buffer b;
    luaL_wbuffinit(L, &b);
    for (size_t i = 0; i < n; i++) {
      lua_WChar unit = static_cast<unsigned char>(where[i]);
      luaL_addlwstring(&b, &unit, 1);
    }
    luaL_pushresult(&b);
    lua_remove(L, -2);
  }
  lua_insert(L, -2);
  lua_concat(L, 2);
}

void lib_checkpresent(lua_State* L, int arg, int top, const char* type) {
  if (arg <= top || type == nullptr) return;
  lua_pushfstring(L, "%s expected, got no value", type);
  luaL_argerror(L, arg, lua_tostring(L, -1));
}

void lib_pushplaintext(lua_State* L, int idx) {
  switch (lua_type(L, idx)) {
    case LUA_TNUMBER:
      lua_pushvalue(L, idx);
      lua_tostring(L, -1);  // converts the copy in place
      return;
    case LUA_TSTRING:
      lua_pushvalue(L, idx);
      return;
    case LUA_TBOOLEAN:
      lua_pushstring(L, lua_toboolean(L, idx) ? "true" : "false");
      return;
    case LUA_TNIL:
    case LUA_TNONE:
      lua_pushliteral(L, "nil");
      return;
    default: {
      const char* kind = lua_type(L, idx) == LUA_TLIGHTUSERDATA ? "userdata"
                                                                : lua_typename(L, lua_type(L, idx));
      const void* p = lua_topointer(L, idx);
      // glibc prints a null pointer as "(nil)"; scripts always saw "0x0".
      char address[32];
      if (p)
        std::snprintf(address, sizeof address, "%p", p);
      else
        std::strcpy(address, "0x0");
      lua_pushfstring(L, "%s: %s", kind, address);
    }
  }
}

namespace {

// ---- output -------------------------------------------------------------------

// Wide strings go out as UTF-8 on the same byte stream as everything else:
// a stream that has carried bytes cannot take wide characters on glibc.
// They are encoded a piece at a time (never splitting a surrogate pair), so
// no copy of the whole text is made outside the state's allocator.
void writewide(const lua_WChar* s, size_t n) {
  size_t end = 0;
  while (end < n && s[end] != 0) end++;
  constexpr size_t kPiece = 256;
  std::string text;
  for (size_t at = 0; at < end;) {
    size_t m = end - at < kPiece ? end - at : kPiece;
    if (at + m < end && s[at + m - 1] >= 0xD800 && s[at + m - 1] < 0xDC00) m--;
    text.clear();
    luaL_appendutf8(text, s + at, m);
    std::fwrite(text.data(), 1, text.size(), stdout);
    at += m;
  }
}

int luaB_print(lua_State* L) {
  int n = lua_gettop(L);
  lua_pushliteral(L, "tostring");
  lua_gettable(L, LUA_GLOBALSINDEX);
  int tostring = lua_gettop(L);
  lua_pushliteral(L, "towstring");
  lua_gettable(L, LUA_GLOBALSINDEX);
  int towstring = lua_gettop(L);
  for (int i = 1; i <= n; i++) {
    bool wide = lua_type(L, i) == LUA_TWSTRING;
    lua_pushvalue(L, wide ? towstring : tostring);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    int type = lua_type(L, -1);
    bool ok = type == LUA_TNUMBER || type == (wide ? LUA_TWSTRING : LUA_TSTRING);
    if (!ok) return luaL_error(L, "`tostring' must return a string to `print'");
    if (i > 1) std::fputc('\t', stdout);
    if (wide) {
      // Convert first: a number becomes a wide string in place, and only
      // then has the length in units.
      const lua_WChar* units = lua_towstring(L, -1);
      writewide(units, lua_strlen(L, -1));
    } else {
      std::fputs(lua_tostring(L, -1), stdout);
    }
    lua_pop(L, 1);
  }
  std::fputc('\n', stdout);
  return 0;
}

// ---- conversions ---------------------------------------------------------------

int luaB_tostring(lua_State* L) {
  luaL_checkany(L, 1);
  if (luaL_callmeta(L, 1, "__tostring")) return 1;
  if (lua_type(L, 1) == LUA_TWSTRING) {
    // Each unit keeps its low byte.
    size_t n = lua_strlen(L, 1);
    const lua_WChar* w = lua_towstring(L, 1);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (size_t i = 0; i < n; i++) luaL_putchar(&b, static_cast<char>(w[i] & 0xFF));
    luaL_pushresult(&b);
    return 1;
  }
  lib_pushplaintext(L, 1);
  return 1;
}

int luaB_towstring(lua_State* L) {
  luaL_checkany(L, 1);
  switch (lua_type(L, 1)) {
    case LUA_TWSTRING:
      lua_settop(L, 1);
      return 1;
    case LUA_TNUMBER:
      lua_pushvalue(L, 1);
      lua_towstring(L, -1);  // converts the copy in place
      return 1;
    default:
      break;
  }
  lib_pushplaintext(L, 1);
  // Bytes widen without sign, so Latin-1 text stays itself.
  size_t n = lua_strlen(L, -1);
  const unsigned char* s = reinterpret_cast<const unsigned char*>(lua_tostring(L, -1));
  luaL_Buffer b;
  luaL_wbuffinit(L, &b);
  for (size_t i = 0; i < n; i++) {
    lua_WChar unit = s[i];
    luaL_addlwstring(&b, &unit, 1);
  }
  luaL_pushresult(&b);
  return 1;
}

// Reads `text` as an unsigned integer in `base` the way a 32-bit strtoul
// does: a sign is allowed, a magnitude beyond 32 bits gives 4294967295 and a
// negative one wraps modulo 2^32. False when no digit is read or anything
// but white space follows.
bool readunsigned(const char* text, int base, lua_Number* out) {
  const char* s = text;
  while (std::isspace(static_cast<unsigned char>(*s))) s++;
  bool negative = false;
  if (*s == '-' || *s == '+') negative = *s++ == '-';
  if (*s == '-' || *s == '+' || std::isspace(static_cast<unsigned char>(*s))) return false;
  char* end;
  errno = 0;
  unsigned long long magnitude = std::strtoull(s, &end, base);
  if (end == s) return false;
  while (std::isspace(static_cast<unsigned char>(*end))) end++;
  if (*end != '\0') return false;
  uint32_t value;
  if (errno == ERANGE || magnitude > 0xFFFFFFFFull)
    value = 0xFFFFFFFFu;
  else
    value = negative ? static_cast<uint32_t>(0x100000000ull - magnitude) : static_cast<uint32_t>(magnitude);
  *out = value;
  return true;
}

int luaB_tonumber(lua_State* L) {
  int base = luaL_optint(L, 2, 10);
  if (base == 10) {
    luaL_checkany(L, 1);
    lua_Number n = lua_tonumber(L, 1);  // a numeral is read once
    if (n != 0 || lua_isnumber(L, 1)) {
      lua_pushnumber(L, n);
      return 1;
    }
    lua_pushnil(L);
    return 1;
  }
  luaL_argcheck(L, 2 <= base && base <= 36, 2, "base out of range");
  char narrowed[100];
  const char* text = narrowed;
  if (lua_type(L, 1) == LUA_TWSTRING) {
    size_t n = lua_strlen(L, 1);
    if (n >= sizeof narrowed) {
      lua_pushnil(L);
      return 1;
    }
    const lua_WChar* w = lua_towstring(L, 1);
    for (size_t i = 0; i < n; i++) narrowed[i] = static_cast<char>(w[i] & 0xFF);
    narrowed[n] = '\0';
  } else {
    text = luaL_checkstring(L, 1);
  }
  lua_Number value;
  if (readunsigned(text, base, &value))
    lua_pushnumber(L, value);
  else
    lua_pushnil(L);
  return 1;
}

// ---- metatables and environments ----------------------------------------------------

// Pushes the "__metatable" field of the metatable on top (raw); the name
// waits in upvalue 1, since both functions run often in object-heavy code.
void pushprotection(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_rawget(L, -2);
}

int luaB_getmetatable(lua_State* L) {
  luaL_checkany(L, 1);
  if (!lua_getmetatable(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  pushprotection(L);
  if (lua_isnil(L, -1)) lua_pop(L, 1);
  return 1;  // the protecting field when there is one, else the metatable
}

int luaB_setmetatable(lua_State* L) {
  int t = lua_type(L, 2);
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_argcheck(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table expected");
  if (lua_getmetatable(L, 1)) {
    pushprotection(L);
    if (!lua_isnil(L, -1)) luaL_error(L, "cannot change a protected metatable");
  }
  lua_settop(L, 2);
  lua_setmetatable(L, 1);
  return 1;
}

// Pushes the function argument 1 names: itself, or the one at that level.
void pushfunction(lua_State* L) {
  if (lua_isfunction(L, 1)) {
    lua_pushvalue(L, 1);
    return;
  }
  int level = luaL_optint(L, 1, 1);
  luaL_argcheck(L, level >= 0, 1, "level must be non-negative");
  lua_Debug ar;
  if (lua_getstack(L, level, &ar) == 0) luaL_argerror(L, 1, "invalid level");
  lua_getinfo(L, "f", &ar);
  if (lua_isnil(L, -1)) luaL_error(L, "no function environment for tail call at level %d", level);
}

// Replaces the environment on top by its "__fenv" field; true when it had one.
bool protectedenv(lua_State* L) {
  lua_pushliteral(L, "__fenv");
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return false;
  }
  lua_remove(L, -2);
  return true;
}

int luaB_getfenv(lua_State* L) {
  pushfunction(L);
  lua_getfenv(L, -1);
  protectedenv(L);
  return 1;
}

int luaB_setfenv(lua_State* L) {
  luaL_checktype(L, 2, LUA_TTABLE);
  pushfunction(L);
  lua_getfenv(L, -1);
  if (protectedenv(L)) luaL_error(L, "`setfenv' cannot change a protected environment");
  lua_pop(L, 1);
  if (lua_type(L, 1) == LUA_TNUMBER && lua_tonumber(L, 1) == 0) {
    lua_pushvalue(L, 2);
    lua_replace(L, LUA_GLOBALSINDEX);
    return 0;
  }
  lua_pushvalue(L, 2);
  if (lua_iscfunction(L, -2) || lua_setfenv(L, -2) == 0)
    luaL_error(L, "`setfenv' cannot change environment of given function");
  return 1;
}

// ---- tables ------------------------------------------------------------------------

int luaB_next(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 2);
  if (lua_next(L, 1)) return 2;
  lua_pushnil(L);
  return 1;
}

int luaB_pairs(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_pushliteral(L, "next");
  lua_rawget(L, LUA_GLOBALSINDEX);
  lua_pushvalue(L, 1);
  lua_pushnil(L);
  return 3;
}

// ipairs is its own iterator: called with one argument it starts the loop,
// with two it steps it.
int luaB_ipairs(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  if (lua_isnone(L, 2)) {
    lua_pushliteral(L, "ipairs");
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_pushvalue(L, 1);
    lua_pushnumber(L, 0);
    return 3;
  }
  int i = luaL_num2int(lua_tonumber(L, 2));
  if (i == INT_MAX) return 0;  // no index follows
  i++;
  lua_pushnumber(L, i);
  lua_rawgeti(L, 1, i);
  return lua_isnil(L, -1) ? 0 : 2;
}

int luaB_rawequal(lua_State* L) {
  luaL_checkany(L, 1);
  luaL_checkany(L, 2);
  lua_pushboolean(L, lua_rawequal(L, 1, 2));
  return 1;
}

int luaB_rawget(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_rawget(L, 1);
  return 1;
}

int luaB_rawset(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checkany(L, 2);
  luaL_checkany(L, 3);
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 1;
}

int luaB_unpack(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  int n = luaL_getn(L, 1);
  luaL_checkstack(L, n, "table too big to unpack");
  for (int i = 1; i <= n; i++) lua_rawgeti(L, 1, i);
  return n;
}

// ---- errors and calls ----------------------------------------------------------------

int luaB_error(lua_State* L) {
  int level = luaL_optint(L, 2, 1);
  lua_settop(L, 1);
  lib_addposition(L, level);
  return lua_error(L);
}

int luaB_assert(lua_State* L) {
  luaL_checkany(L, 1);
  if (!lua_toboolean(L, 1)) return luaL_error(L, "%s", luaL_optstring(L, 2, "assertion failed!"));
  lua_settop(L, 1);  // the value alone, not the message after it
  return 1;
}

int luaB_pcall(lua_State* L) {
  luaL_checkany(L, 1);
  int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  lua_pushboolean(L, status == 0);
  lua_insert(L, 1);
  return lua_gettop(L);
}

int luaB_xpcall(lua_State* L) {
  luaL_checkany(L, 2);
  lua_settop(L, 2);
  lua_insert(L, 1);  // the handler goes below the function
  int status = lua_pcall(L, 0, LUA_MULTRET, 1);
  lua_pushboolean(L, status == 0);
  lua_replace(L, 1);
  return lua_gettop(L);
}

int luaB_type(lua_State* L) {
  luaL_checkany(L, 1);
  lua_pushstring(L, lua_typename(L, lua_type(L, 1)));
  return 1;
}

// ---- collector --------------------------------------------------------------------------

int luaB_collectgarbage(lua_State* L) {
  lua_setgcthreshold(L, luaL_optint(L, 1, 0));
  return 0;
}

int luaB_gcinfo(lua_State* L) {
  lua_pushnumber(L, lua_getgccount(L));
  lua_pushnumber(L, lua_getgcthreshold(L));
  return 2;
}

// ---- loading --------------------------------------------------------------------------------

// The chunk, or nil and the message.
int loadresult(lua_State* L, int status) {
  if (status == 0) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

int luaB_loadstring(lua_State* L) {
  size_t n;
  const char* s = luaL_checklstring(L, 1, &n);
  const char* chunkname = luaL_optstring(L, 2, s);
  return loadresult(L, luaL_loadbuffer(L, s, n, chunkname));
}

int luaB_loadfile(lua_State* L) {
  const char* name = luaL_optstring(L, 1, nullptr);
  return loadresult(L, luaL_loadfile(L, name));
}

int luaB_dofile(lua_State* L) {
  const char* name = luaL_optstring(L, 1, nullptr);
  int base = lua_gettop(L);
  if (luaL_loadfile(L, name) != 0) lua_error(L);
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - base;
}

// Loads the first file of the path on top of the stack that can be read
// and pushes its chunk; raises when none can, or when one can but does not
// compile. File names are built on the Lua stack.
void loadpackage(lua_State* L, const char* name) {
  const char* path = lua_tostring(L, -1);
  const char* p = path;
  for (;;) {
    const char* end = std::strchr(p, ';');
    if (!end) end = p + std::strlen(p);
    luaL_Buffer file;
    luaL_buffinit(L, &file);
    for (const char* c = p; c < end; c++) {
      if (*c == '?')
        luaL_addstring(&file, name);
      else
        luaL_putchar(&file, *c);
    }
    luaL_pushresult(&file);
    if (lua_strlen(L, -1) > 0) {
      int status = luaL_loadfile(L, lua_tostring(L, -1));
      if (status == 0) {
        lua_remove(L, -2);  // the file name
        return;
      }
      if (status != LUA_ERRFILE)
        luaL_error(L, "error loading package `%s' (%s)", name, lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (!*end) break;
    p = end + 1;
  }
  luaL_error(L, "could not load package `%s' from path `%s'", name, path);
}

int luaB_require(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  lua_settop(L, 1);
  lua_pushliteral(L, "_LOADED");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_istable(L, 2)) return luaL_error(L, "`_LOADED' is not a table");
  lua_pushvalue(L, 1);
  lua_rawget(L, 2);
  if (lua_toboolean(L, -1)) return 1;
  lua_pop(L, 1);
  // The environment is not asked: only scripts decide what require runs.
  lua_pushliteral(L, "LUA_PATH");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (lua_type(L, -1) != LUA_TSTRING) {
    lua_pop(L, 1);
    lua_pushliteral(L, LUA_PATH_DEFAULT);
  }
  loadpackage(L, name);
  lua_pushliteral(L, "_REQUIREDNAME");
  lua_rawget(L, LUA_GLOBALSINDEX);
  lua_insert(L, -2);  // the old value waits below the chunk
  lua_pushliteral(L, "_REQUIREDNAME");
  lua_pushvalue(L, 1);
  lua_rawset(L, LUA_GLOBALSINDEX);
  lua_call(L, 0, 1);
  lua_insert(L, -2);
  lua_pushliteral(L, "_REQUIREDNAME");
  lua_insert(L, -2);
  lua_rawset(L, LUA_GLOBALSINDEX);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushboolean(L, 1);
  }
  lua_pushvalue(L, 1);
  lua_pushvalue(L, -2);
  lua_rawset(L, 2);
  return 1;
}

// ---- proxies -----------------------------------------------------------------------------------

int luaB_newproxy(lua_State* L) {
  lua_settop(L, 1);
  lua_newuserdata(L, 0);
  if (!lua_toboolean(L, 1)) return 1;
  if (lua_isboolean(L, 1)) {
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_pushboolean(L, 1);
    lua_rawset(L, lua_upvalueindex(1));  // remember it as a proxy metatable
  } else {
    bool valid = false;
    if (lua_getmetatable(L, 1)) {
      lua_rawget(L, lua_upvalueindex(1));
      valid = lua_toboolean(L, -1);
      lua_pop(L, 1);
    }
    luaL_argcheck(L, valid, 1, "boolean or proxy expected");
    lua_getmetatable(L, 1);
  }
  lua_setmetatable(L, 2);
  return 1;
}

const luaL_reg base_functions[] = {
    {"error", luaB_error},
    {"getfenv", luaB_getfenv},
    {"setfenv", luaB_setfenv},
    {"next", luaB_next},
    {"ipairs", luaB_ipairs},
    {"pairs", luaB_pairs},
    {"print", lib_guarded<luaB_print>},
    {"tonumber", luaB_tonumber},
    {"tostring", luaB_tostring},
    {"towstring", luaB_towstring},
    {"type", luaB_type},
    {"assert", luaB_assert},
    {"unpack", luaB_unpack},
    {"rawequal", luaB_rawequal},
    {"rawget", luaB_rawget},
    {"rawset", luaB_rawset},
    {"pcall", luaB_pcall},
    {"xpcall", luaB_xpcall},
    {"collectgarbage", luaB_collectgarbage},
    {"gcinfo", luaB_gcinfo},
    {"loadfile", luaB_loadfile},
    {"dofile", luaB_dofile},
    {"loadstring", luaB_loadstring},
    {"require", luaB_require},
    {nullptr, nullptr},
};

// Registry names of the default metatables, by type tag from 1.
const char* const default_metatable_names[] = {
    "_boolean", "_lightuserdata", "_number", "_string", "_table",
    "_function", "_userdata", "_thread", "_wstring",
};

}  // namespace

int luaopen_base(lua_State* L) {
  lua_pushliteral(L, "_G");
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_settable(L, LUA_GLOBALSINDEX);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  luaL_openlib(L, nullptr, base_functions, 0);
  lua_pushliteral(L, "_VERSION");
  lua_pushliteral(L, "Lua 5.0.2");
  lua_settable(L, LUA_GLOBALSINDEX);
  // newproxy's upvalue: the weak-keyed set of the metatables it made.
  lua_pushliteral(L, "newproxy");
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setmetatable(L, -2);
  lua_pushliteral(L, "__mode");
  lua_pushliteral(L, "k");
  lua_rawset(L, -3);
  lua_pushcclosure(L, luaB_newproxy, 1);
  lua_settable(L, LUA_GLOBALSINDEX);
  lua_pop(L, 1);  // the globals table luaL_openlib left
  const luaL_reg metatable_functions[] = {
      {"getmetatable", luaB_getmetatable},
      {"setmetatable", luaB_setmetatable},
      {nullptr, nullptr},
  };
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_pushliteral(L, "__metatable");
  luaL_openlib(L, nullptr, metatable_functions, 1);
  lua_pop(L, 1);
  lib_opencoroutine(L);
  lua_pushliteral(L, "_LOADED");
  lua_newtable(L);
  lua_settable(L, LUA_GLOBALSINDEX);
  for (int type = LUA_TBOOLEAN; type <= LUA_TWSTRING; type++) {
    lua_pushstring(L, default_metatable_names[type - 1]);
    lua_getdefaultmetatable(L, type);
    lua_rawset(L, LUA_REGISTRYINDEX);
  }
  return 0;
}
