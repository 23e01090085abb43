// Metamethod lookup with the dialect's per-type default metatables.

#include "script/meta.h"

#include "script/intern.h"
#include "script/state.h"
#include "script/table.h"

// Creates the event name strings and looks up metatables and metamethods by value. Tables and
// userdata carry their own metatable, while other types share one defaultmeta slot per type. The
// names must be set up before a lookup reads tmname.
void luaT_init(lua_State* L) {
  // The order must match TMS, since the loop index is the event: names[4], "__eq", serves TM_EQ.
  static const char* const names[TM_N] = {"__index", "__newindex", "__gc", "__mode", "__eq",
                                          "__add",   "__sub",      "__mul", "__div", "__pow",
                                          "__unm",   "__lt",       "__le", "__concat", "__call"};
  for (int i = 0; i < TM_N; i++) {
    G(L)->tmname[i] = luaS_new(L, names[i]);
    luaS_fix(G(L)->tmname[i]);
  }
}

const TValue* luaT_gettm(Table* mt, TMS event, TString* ename) {
  const TValue* tm = luaH_getstr(mt, ename);
  // Events 0 to 4 have a flag bit: an absent TM_EQ sets 1 << 4, and fasttm then answers null
  // without searching the table.
  if (ttisnil(tm)) {
    // Remember the absence; any store through luaH_set forgets it.
    if (event <= TM_EQ) mt->flags |= static_cast<lu_byte>(1u << event);
    return nullptr;
  }
  return tm;
}

Table* luaT_getmetatable(lua_State* L, const TValue* o) {
  switch (ttype(o)) {
    case LUA_TTABLE: return hvalue(o)->metatable;
    case LUA_TUSERDATA: return uvalue(o)->metatable;
    default: {
      const TValue* mt = &G(L)->defaultmeta[ttype(o)];
      return ttistable(mt) ? hvalue(mt) : nullptr;
    }
  }
}

const TValue* luaT_gettmbyobj(lua_State* L, const TValue* o, TMS event) {
  switch (ttype(o)) {
    case LUA_TTABLE: return luaH_getstr(hvalue(o)->metatable, G(L)->tmname[event]);
    case LUA_TUSERDATA: return luaH_getstr(uvalue(o)->metatable, G(L)->tmname[event]);
    // The event plays no part here, so the caller must tell a metatable from a metamethod by the
    // value's type.
    default: return &G(L)->defaultmeta[ttype(o)];
  }
}
