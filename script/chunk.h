#pragma once
// Precompiled chunks: the writer and the loader (either byte order).

#include "script/object.h"

struct ZIO;
struct Mbuffer;

Proto* luaU_undump(lua_State* L, ZIO* z, Mbuffer* buff);
int luaU_dump(lua_State* L, const Proto* f, lua_Chunkwriter w, void* data);
int luaU_endianness();
