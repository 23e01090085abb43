/*
 * Declares the runtime's value conversions, table access, comparisons, concatenation and execution
 * loop, all working on tagged values.
 */
#pragma once
// The instruction loop and the operations it shares with the interface.

#include "script/state.h"

const TValue* luaV_tonumber(const TValue* obj, TValue* n);
int luaV_tostring(lua_State* L, StkId obj);
int luaV_towstring(lua_State* L, StkId obj);
const TValue* luaV_getnotable(lua_State* L, const TValue* t, const TValue* key, int loop);
const TValue* luaV_gettable(lua_State* L, const TValue* t, const TValue* key, int loop);
void luaV_settable(lua_State* L, const TValue* t, const TValue* key, StkId val);
int luaV_lessthan(lua_State* L, const TValue* l, const TValue* r);
int luaV_equalval(lua_State* L, const TValue* t1, const TValue* t2);
void luaV_concat(lua_State* L, int total, int last);
StkId luaV_execute(lua_State* L);

// The tags are compared first, so luaV_equalval is entered only for two values with the same tag;
// differing tags give false without a call.
inline bool equalobj(lua_State* L, const TValue* a, const TValue* b) {
  return a->tt == b->tt && luaV_equalval(L, a, b);
}
