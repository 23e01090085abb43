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
// Byte or wide string key: inline, since global and field reads live on it.
inline const TValue* luaH_getstr(Table* t, TString* key) {
  Node* n = &t->node[key->hash & static_cast<lu_hash>(sizenode(t) - 1)];
  do {
    if (n->i_key.tt == key->tt && n->i_key.value.gc == key) return &n->i_val;
    n = n->next;
  } while (n);
  return &luaO_nilobject;
}

// The array slot for a number key with an integer value inside the array
// part, or null.
inline TValue* luaH_arrayslot(Table* t, lua_Number n) {
  int k = luaO_num2int(n);
  if (static_cast<unsigned>(k) - 1u < static_cast<unsigned>(t->sizearray) && static_cast<lua_Number>(k) == n)
    return &t->array[k - 1];
  return nullptr;
}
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
