#pragma once
// The stop-the-world mark-and-sweep collector.

#include "script/state.h"

// Mark bits.
#define GC_MARKED 0x01
#define GC_NOTFINALIZED 0x02  // userdata: "__gc" not yet run
#define GC_WEAKKEY 0x02       // tables during a cycle
#define GC_WEAKVALUE 0x04
#define GC_FIXED 0x10

void luaC_collectgarbage(lua_State* L);
inline void luaC_checkGC(lua_State* L) {
  if (G(L)->nblocks >= G(L)->GCthreshold) luaC_collectgarbage(L);
}
void luaC_link(lua_State* L, GCObject* o, lu_byte tt);
size_t luaC_separateudata(lua_State* L);
void luaC_callGCTM(lua_State* L);
void luaC_sweep(lua_State* L, int all);
// fasttm without a thread, for the collector.
const TValue* fasttm_g(global_State* g, Table* mt, TMS e);
