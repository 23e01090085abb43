#pragma once
// Tables: an array part for keys 1 .. n and a chained hash part, with the
// main positions and rehash sizing of Lua 5.0 (iteration order is
// observable by scripts, so it must not change).

#include "script/object.h"

inline TValue* gkey(Node* n) { return &n->i_key; }
inline TValue* gval(Node* n) { return &n->i_val; }
inline Node* gnode(const Table* t, int i) { return &t->node[i]; }

Table* luaH_new(lua_State* L, int narray, int lnhash);
void luaH_free(lua_State* L, Table* t);

// Reads: a slot of the table, or &luaO_nilobject when the key is absent.
const TValue* luaH_get(Table* t, const TValue* key);
const TValue* luaH_getnum(Table* t, int key);
const TValue* luaH_getstr(Table* t, TString* key);  // byte or wide string
// The node holding key in the hash part, null when absent, nil, or an
// integer inside the array part.
Node* luaH_getkey(Table* t, const TValue* key);

// Writes: the slot for key, created when absent ("table index is nil",
// "table index is NaN"). Clears the absent-metamethod flags.
TValue* luaH_set(lua_State* L, Table* t, const TValue* key);
TValue* luaH_setnum(lua_State* L, Table* t, int key);
TValue* luaH_setstr(lua_State* L, Table* t, TString* key);

int luaH_next(lua_State* L, Table* t, StkId key);
Node* luaH_mainposition(const Table* t, const TValue* key);
