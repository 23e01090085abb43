#pragma once
// The string table: byte strings and wide strings interned together, so
// equal texts of one kind are one object and compare by pointer.

#include "script/object.h"

// Hash of n units (bytes or 16-bit units), sampled from the end.
lu_hash luaS_hash(const char* s, size_t n);
lu_hash luaS_whash(const lua_WChar* s, size_t n);

TString* luaS_newlstr(lua_State* L, const char* str, size_t l);
TString* luaS_newlwstr(lua_State* L, const lua_WChar* str, size_t l);
inline TString* luaS_new(lua_State* L, const char* s) { return luaS_newlstr(L, s, strlen(s)); }
Udata* luaS_newudata(lua_State* L, size_t s);  // s already rounded by the caller
void luaS_resize(lua_State* L, int newsize);
void luaS_freeall(lua_State* L);
void luaS_fix(TString* s);  // never collected (reserved words, event names)

// Allocated sizes, for the collector and the counters.
inline size_t sizestring(size_t l) { return sizeof(TString) + l + 1; }
inline size_t sizewstring(size_t l) { return sizeof(TString) + (l + 1) * sizeof(lua_WChar); }
inline size_t sizeudata(size_t l) { return sizeof(Udata) + l; }

#define luaS_newliteral(L, s) (luaS_newlstr(L, "" s, (sizeof(s) / sizeof(char)) - 1))
