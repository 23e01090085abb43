// The table library: sizes, insertion and removal, iteration, joining and
// sorting of the array items 1 .. n of a table.

#include "script/lauxlib.h"
#include "script/lualib.h"

#include <climits>
#include <cstdint>

namespace {

int checkedsize(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  return luaL_getn(L, 1);
}

int tab_getn(lua_State* L) {
  lua_pushnumber(L, checkedsize(L));
  return 1;
}

int tab_setn(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_setn(L, 1, luaL_checkint(L, 2));
  return 0;
}

int tab_foreachi(lua_State* L) {
  int n = checkedsize(L);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  for (int64_t i = 1; i <= n; i++) {  // wide enough to pass a size of INT_MAX
    lua_pushvalue(L, 2);
    lua_pushnumber(L, static_cast<lua_Number>(i));
    lua_rawgeti(L, 1, static_cast<int>(i));
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
  }
  return 0;
}

int tab_foreach(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_settop(L, 2);
  lua_pushnil(L);
  while (lua_next(L, 1)) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    lua_call(L, 2, 1);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 2);  // the result and the value; the key stays for next
  }
  return 0;
}

int tab_insert(lua_State* L) {
  int v = lua_gettop(L);
  int n = checkedsize(L);
  if (n == INT_MAX) luaL_error(L, "table overflow");  // no size beyond it
  n++;
  int pos = n;
  if (v != 2) {
    pos = luaL_checkint(L, 2);
    if (pos > n) n = pos;
    v = 3;
  }
  luaL_setn(L, 1, n);
  for (int i = n - 1; i >= pos; i--) {
    lua_rawgeti(L, 1, i);
    lua_rawseti(L, 1, i + 1);
  }
  lua_pushvalue(L, v);
  lua_rawseti(L, 1, pos);
  return 0;
}

int tab_remove(lua_State* L) {
  int n = checkedsize(L);
  int pos = luaL_optint(L, 2, n);
  if (n <= 0) return 0;
  luaL_setn(L, 1, n - 1);
  lua_rawgeti(L, 1, pos);
  for (; pos < n; pos++) {
    lua_rawgeti(L, 1, pos + 1);
    lua_rawseti(L, 1, pos);
  }
  lua_pushnil(L);
  lua_rawseti(L, 1, n);
  return 1;
}

int tab_concat(lua_State* L) {
  size_t lsep;
  const char* sep = luaL_optlstring(L, 2, "", &lsep);
  luaL_checktype(L, 1, LUA_TTABLE);
  int i = luaL_optint(L, 3, 1);
  int last = lua_isnoneornil(L, 4) ? luaL_getn(L, 1) : luaL_checkint(L, 4);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (; i <= last; i++) {
    lua_rawgeti(L, 1, i);
    int type = lua_type(L, -1);
    // Wide strings have no bytes to join.
    luaL_argcheck(L, type == LUA_TSTRING || type == LUA_TNUMBER, 1, "table contains non-strings");
    luaL_addvalue(&b);
    if (i != last) luaL_addlstring(&b, sep, lsep);
    if (i == last) break;  // the last index may be INT_MAX
  }
  luaL_pushresult(&b);
  return 1;
}

// ---- sort -------------------------------------------------------------------------------

// Quicksort over t[lo .. hi] (t at index 1, the order function at index 2
// or nil): median of three, recursion on the smaller part, a loop on the
// larger one, so the native depth stays logarithmic.
class Sorter {
 public:
  explicit Sorter(lua_State* L) : L(L), custom(!lua_isnil(L, 2)) {}

  void sort(int lo, int hi) {
    while (lo < hi) {
      // Order t[lo], t[mid], t[hi]; the median becomes the pivot.
      lua_rawgeti(L, 1, lo);
      lua_rawgeti(L, 1, hi);
      if (less(-1, -2))
        store(lo, hi);
      else
        lua_pop(L, 2);
      if (hi - lo == 1) return;
      int mid = lo + (hi - lo) / 2;
      lua_rawgeti(L, 1, mid);
      lua_rawgeti(L, 1, lo);
      if (less(-2, -1)) {
        store(mid, lo);
      } else {
        lua_pop(L, 1);
        lua_rawgeti(L, 1, hi);
        if (less(-1, -2))
          store(mid, hi);
        else
          lua_pop(L, 2);
      }
      if (hi - lo == 2) return;
      // The pivot stays on the stack and moves to hi - 1.
      lua_rawgeti(L, 1, mid);
      lua_pushvalue(L, -1);
      lua_rawgeti(L, 1, hi - 1);
      store(mid, hi - 1);
      int i = partition(lo, hi);
      // Recurse into the smaller side, loop on the larger.
      if (i - lo < hi - i) {
        sort(lo, i - 1);
        lo = i + 1;
      } else {
        sort(i + 1, hi);
        hi = i - 1;
      }
    }
  }

 private:
  lua_State* L;
  bool custom;

  // Between lo and hi with the pivot P on top; t[lo] <= P == t[hi-1] <= t[hi].
  // Returns P's final index.
  int partition(int lo, int hi) {
    int i = lo, j = hi - 1;
    for (;;) {
      // Running past either end means the order function contradicts itself.
      while (lua_rawgeti(L, 1, ++i), less(-1, -2)) {
        if (i >= hi) luaL_error(L, "invalid order function for sorting");
        lua_pop(L, 1);
      }
      while (lua_rawgeti(L, 1, --j), less(-3, -1)) {
        if (j <= lo) luaL_error(L, "invalid order function for sorting");
        lua_pop(L, 1);
      }
      if (j < i) {
        lua_pop(L, 3);
        break;
      }
      store(i, j);
    }
    lua_rawgeti(L, 1, hi - 1);
    lua_rawgeti(L, 1, i);
    store(hi - 1, i);
    return i;
  }

  // t[a] = top, t[b] = the value below it; pops both.
  void store(int a, int b) {
    lua_rawseti(L, 1, a);
    lua_rawseti(L, 1, b);
  }

  bool less(int a, int b) {
    if (!custom) return lua_lessthan(L, a, b);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, a - 1);
    lua_pushvalue(L, b - 2);
    lua_call(L, 2, 1);
    bool result = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return result;
  }
};

int tab_sort(lua_State* L) {
  int n = checkedsize(L);
  luaL_checkstack(L, 40, "");
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_settop(L, 2);
  Sorter(L).sort(1, n);
  return 0;
}

const luaL_reg table_functions[] = {
    {"concat", tab_concat},   {"foreach", tab_foreach}, {"foreachi", tab_foreachi},
    {"getn", tab_getn},       {"setn", tab_setn},       {"sort", tab_sort},
    {"insert", tab_insert},   {"remove", tab_remove},   {nullptr, nullptr},
};

}  // namespace

int luaopen_table(lua_State* L) {
  luaL_openlib(L, "table", table_functions, 0);
  lua_pop(L, 1);
  return 0;
}
