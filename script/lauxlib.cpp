// The auxiliary library: argument checks, errors, string buffers, table
// sizes and chunk loading, over the public interface only.

#include "script/lauxlib.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

// ---- conversions -------------------------------------------------------------

int luaL_num2int(lua_Number n) {
  if (!(n > -2147483649.0 && n < 2147483648.0)) return INT_MIN;
  return static_cast<int>(n);
}

uint32_t luaL_num2u32(lua_Number n) {
  if (!(n > 0)) return 0;
  if (n >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(n);
}

// ---- errors ------------------------------------------------------------------

void luaL_where(lua_State* L, int level) {
  lua_Debug ar;
  if (lua_getstack(L, level, &ar)) {
    lua_getinfo(L, "Sl", &ar);
    if (ar.currentline > 0) {
      lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
      return;
    }
  }
  lua_pushliteral(L, "");
}

int luaL_error(lua_State* L, const char* fmt, ...) {
  va_list argp;
  va_start(argp, fmt);
  luaL_where(L, 1);
  lua_pushvfstring(L, fmt, argp);
  va_end(argp);
  lua_concat(L, 2);
  return lua_error(L);
}

int luaL_argerror(lua_State* L, int narg, const char* extramsg) {
  lua_Debug ar;
  ar.name = nullptr;
  ar.namewhat = "";
  if (lua_getstack(L, 0, &ar)) lua_getinfo(L, "n", &ar);
  const char* name = ar.name ? ar.name : "?";
  if (ar.namewhat && std::strcmp(ar.namewhat, "method") == 0) {
    // The receiver is the hidden first argument of a method call.
    if (--narg == 0) return luaL_error(L, "calling `%s' on bad self (%s)", name, extramsg);
  }
  return luaL_error(L, "bad argument #%d to `%s' (%s)", narg, name, extramsg);
}

int luaL_typerror(lua_State* L, int narg, const char* tname) {
  const char* msg =
      lua_pushfstring(L, "%s expected, got %s", tname, lua_typename(L, lua_type(L, narg)));
  return luaL_argerror(L, narg, msg);
}

void luaL_appendutf8(std::string& out, const lua_WChar* s, size_t n) {
  for (size_t i = 0; i < n; i++) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      i++;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

std::string luaL_errortext(lua_State* L, int idx) {
  std::string out;
  switch (lua_type(L, idx)) {
    case LUA_TSTRING: {
      const char* text = lua_tostring(L, idx);
      out.assign(text, lua_strlen(L, idx));
      break;
    }
    case LUA_TNUMBER:
      // Convert a copy: the caller's slot keeps its type.
      lua_pushvalue(L, idx);
      out = lua_tostring(L, -1);
      lua_pop(L, 1);
      break;
    case LUA_TWSTRING: {
      const lua_WChar* units = lua_towstring(L, idx);
      luaL_appendutf8(out, units, lua_strlen(L, idx));
      break;
    }
    default: {
      char text[80];
      std::snprintf(text, sizeof text, "(error object is a %s value)",
                    lua_typename(L, lua_type(L, idx)));
      out = text;
    }
  }
  return out;
}

// ---- metatables and registration -----------------------------------------------

int luaL_getmetafield(lua_State* L, int obj, const char* event) {
  if (!lua_getmetatable(L, obj)) return 0;
  lua_pushstring(L, event);
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 2);
    return 0;
  }
  lua_remove(L, -2);
  return 1;
}

int luaL_callmeta(lua_State* L, int obj, const char* event) {
  if (obj < 0 && obj > LUA_REGISTRYINDEX) obj = lua_gettop(L) + obj + 1;
  if (!luaL_getmetafield(L, obj, event)) return 0;
  lua_pushvalue(L, obj);
  lua_call(L, 1, 1);
  return 1;
}

void luaL_openlib(lua_State* L, const char* libname, const luaL_reg* l, int nup) {
  if (libname) {
    lua_pushstring(L, libname);
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushstring(L, libname);
      lua_pushvalue(L, -2);
      lua_settable(L, LUA_GLOBALSINDEX);
    }
    lua_insert(L, -(nup + 1));  // the table goes below the upvalues
  }
  for (; l->name; l++) {
    lua_pushstring(L, l->name);
    for (int i = 0; i < nup; i++) lua_pushvalue(L, -(nup + 1));
    lua_pushcclosure(L, l->func, nup);
    lua_settable(L, -(nup + 3));
  }
  lua_pop(L, nup);
}

// ---- argument checks -------------------------------------------------------------

void luaL_checkstack(lua_State* L, int space, const char* msg) {
  if (!lua_checkstack(L, space)) luaL_error(L, "stack overflow (%s)", msg);
}

void luaL_checktype(lua_State* L, int narg, int t) {
  if (lua_type(L, narg) != t) luaL_typerror(L, narg, lua_typename(L, t));
}

void luaL_checkany(lua_State* L, int narg) {
  if (lua_type(L, narg) == LUA_TNONE) luaL_argerror(L, narg, "value expected");
}

const char* luaL_checklstring(lua_State* L, int narg, size_t* len) {
  // lua_tostring is null for wide strings: they have no byte text.
  const char* s = lua_tostring(L, narg);
  if (!s) luaL_typerror(L, narg, lua_typename(L, LUA_TSTRING));
  if (len) *len = lua_strlen(L, narg);
  return s;
}

const char* luaL_optlstring(lua_State* L, int narg, const char* def, size_t* len) {
  if (lua_isnoneornil(L, narg)) {
    if (len) *len = def ? std::strlen(def) : 0;
    return def;
  }
  return luaL_checklstring(L, narg, len);
}

const lua_WChar* luaL_checklwstring(lua_State* L, int narg, size_t* len) {
  const lua_WChar* s = lua_towstring(L, narg);
  if (!s) luaL_typerror(L, narg, lua_typename(L, LUA_TWSTRING));
  if (len) *len = lua_strlen(L, narg);
  return s;
}

lua_Number luaL_checknumber(lua_State* L, int narg) {
  lua_Number d = lua_tonumber(L, narg);
  if (d == 0 && !lua_isnumber(L, narg)) luaL_typerror(L, narg, lua_typename(L, LUA_TNUMBER));
  return d;
}

lua_Number luaL_optnumber(lua_State* L, int narg, lua_Number def) {
  if (lua_isnoneornil(L, narg)) return def;
  return luaL_checknumber(L, narg);
}

// ---- string buffer ------------------------------------------------------------------

namespace {

// Above this many pieces the buffer joins them regardless of their sizes,
// so a long build never needs more than a handful of stack slots.
constexpr int kMaxPieces = 10;

size_t bufflen(const luaL_Buffer* B) { return static_cast<size_t>(B->p - B->buffer); }

size_t piecelength(lua_State* L, int idx) { return lua_strlen(L, idx); }

// Pushes the area as one more piece; false when it was empty.
bool flusharea(luaL_Buffer* B) {
  size_t n = bufflen(B);
  if (n == 0) return false;
  if (B->wide)
    lua_pushlwstring(B->L, reinterpret_cast<const lua_WChar*>(B->buffer), n / 2);
  else
    lua_pushlstring(B->L, B->buffer, n);
  B->p = B->buffer;
  B->lvl++;
  return true;
}

// Joins the top pieces while a lower piece is shorter than what is above it
// (or there are too many pieces): the stack stays a short, size-ordered
// list and each byte is copied a logarithmic number of times.
void joinpieces(luaL_Buffer* B) {
  if (B->lvl <= 1) return;
  lua_State* L = B->L;
  int k = 1;
  size_t total = piecelength(L, -1);
  while (k < B->lvl) {
    size_t below = piecelength(L, -(k + 1));
    if (B->lvl - k + 1 >= kMaxPieces || total > below) {
      total += below;
      k++;
    } else {
      break;
    }
  }
  lua_concat(L, k);
  B->lvl = B->lvl - k + 1;
}

}  // namespace

void luaL_buffinit(lua_State* L, luaL_Buffer* B) {
  B->p = B->buffer;
  B->lvl = 0;
  B->wide = 0;
  B->L = L;
}

void luaL_wbuffinit(lua_State* L, luaL_Buffer* B) {
  luaL_buffinit(L, B);
  B->wide = 1;
}

char* luaL_prepbuffer(luaL_Buffer* B) {
  if (flusharea(B)) joinpieces(B);
  return B->buffer;
}

void luaL_addlstring(luaL_Buffer* B, const char* s, size_t n) {
  while (n > 0) {
    size_t room = LUAL_BUFFERSIZE - bufflen(B);
    if (room == 0) {
      luaL_prepbuffer(B);
      continue;
    }
    size_t m = n < room ? n : room;
    std::memcpy(B->p, s, m);
    B->p += m;
    s += m;
    n -= m;
  }
}

void luaL_addstring(luaL_Buffer* B, const char* s) { luaL_addlstring(B, s, std::strlen(s)); }

void luaL_addlwstring(luaL_Buffer* B, const lua_WChar* s, size_t n) {
  for (size_t i = 0; i < n; i++) {
    if (LUAL_BUFFERSIZE - bufflen(B) < sizeof(lua_WChar)) luaL_prepbuffer(B);
    std::memcpy(B->p, &s[i], sizeof(lua_WChar));
    B->p += sizeof(lua_WChar);
  }
}

void luaL_addvalue(luaL_Buffer* B) {
  lua_State* L = B->L;
  size_t n = lua_strlen(L, -1);
  const char* s = lua_tostring(L, -1);
  if (!s) {  // a wide string or no string at all: nothing to copy as bytes
    lua_pop(L, 1);
    return;
  }
  if (n <= LUAL_BUFFERSIZE - bufflen(B)) {
    std::memcpy(B->p, s, n);
    B->p += n;
    lua_pop(L, 1);
    return;
  }
  // Too big for the area: it becomes a piece of its own, after the area.
  if (flusharea(B)) lua_insert(L, -2);
  B->lvl++;
  joinpieces(B);
}

void luaL_pushresult(luaL_Buffer* B) {
  flusharea(B);
  if (B->lvl == 0) {
    if (B->wide)
      lua_pushlwstring(B->L, nullptr, 0);
    else
      lua_pushlstring(B->L, "", 0);
  } else {
    lua_concat(B->L, B->lvl);
  }
  B->lvl = 1;
}

// ---- table sizes -----------------------------------------------------------------------

namespace {

// The registry slot holding the weak-keyed table of recorded sizes.
constexpr int kSizesSlot = 2;

int absindex(lua_State* L, int i) {
  return (i > 0 || i <= LUA_REGISTRYINDEX) ? i : lua_gettop(L) + i + 1;
}

// Pops the value on top; its integer value when it is a non-negative number.
int popcount(lua_State* L) {
  int n = -1;
  if (lua_type(L, -1) == LUA_TNUMBER) n = luaL_num2int(lua_tonumber(L, -1));
  lua_pop(L, 1);
  return n;
}

void pushsizes(lua_State* L) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, kSizesSlot);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setmetatable(L, -2);  // its own metatable, weak in its keys
  lua_pushliteral(L, "__mode");
  lua_pushliteral(L, "k");
  lua_rawset(L, -3);
  lua_pushvalue(L, -1);
  lua_rawseti(L, LUA_REGISTRYINDEX, kSizesSlot);
}

// lua_getn's count without its field n: the largest number key of table t
// (truncated) whose value is not nil, or 0.
int largestindex(lua_State* L, int t) {
  int max = 0;
  lua_pushnil(L);
  while (lua_next(L, t)) {
    lua_pop(L, 1);
    if (lua_type(L, -1) == LUA_TNUMBER) {
      int i = luaL_num2int(lua_tonumber(L, -1));
      if (i > max) max = i;
    }
  }
  return max;
}

}  // namespace

int luaL_getn(lua_State* L, int t) {
  t = absindex(L, t);
  lua_pushliteral(L, "n");
  lua_rawget(L, t);
  int n = popcount(L);
  if (n >= 0) return n;
  pushsizes(L);
  lua_pushvalue(L, t);
  lua_rawget(L, -2);
  n = popcount(L);
  lua_pop(L, 1);
  if (n >= 0) return n;
  // No field n and no recorded size: the interface's count (largest index
  // in use), not 1, 2, 3 ... up to the first nil, so holed lists keep their
  // length. The interface reads a numeric field n first, so a negative one
  // needs the count made here.
  n = lua_getn(L, t);
  return n >= 0 ? n : largestindex(L, t);
}

void luaL_setn(lua_State* L, int t, int n) {
  t = absindex(L, t);
  lua_pushliteral(L, "n");
  lua_rawget(L, t);
  bool hasfield = lua_type(L, -1) == LUA_TNUMBER;
  lua_pop(L, 1);
  if (hasfield) {
    lua_pushliteral(L, "n");
    lua_pushnumber(L, n);
    lua_rawset(L, t);
    return;
  }
  pushsizes(L);
  lua_pushvalue(L, t);
  lua_pushnumber(L, n);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}
