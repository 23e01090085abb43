#pragma once
// Metamethod events and the lookup of metatables, including the dialect's
// default metatable for every type.

#include "script/object.h"

// Order matters: events up to TM_EQ are cached as absent in Table::flags.
enum TMS {
  TM_INDEX,
  TM_NEWINDEX,
  TM_GC,
  TM_MODE,
  TM_EQ,
  TM_ADD,
  TM_SUB,
  TM_MUL,
  TM_DIV,
  TM_POW,
  TM_UNM,
  TM_LT,
  TM_LE,
  TM_CONCAT,
  TM_CALL,
  TM_N
};

void luaT_init(lua_State* L);
// Raw field of mt for a fast event, caching its absence in mt->flags.
const TValue* luaT_gettm(Table* mt, TMS event, TString* ename);
// The metamethod of a value: the field of its metatable for tables and
// userdata; for any other type the default metatable itself.
const TValue* luaT_gettmbyobj(lua_State* L, const TValue* o, TMS event);
// The metatable of a value (null for nil).
Table* luaT_getmetatable(lua_State* L, const TValue* o);

// Fast check with the flags: null when mt lacks the event.
#define fasttm(L, mt, e) \
  ((mt) == nullptr ? nullptr : ((mt)->flags & (1u << (e))) ? nullptr : luaT_gettm(mt, e, G(L)->tmname[e]))
