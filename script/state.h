#pragma once
// The interpreter state: the global state shared by a family of threads,
// the thread record (lua_State, also a coroutine) with its value stack and
// call records.

#include "script/object.h"
#include "script/memory.h"
#include "script/meta.h"

#define BASIC_STACK_SIZE 40  // plus EXTRA_STACK: 45 slots at creation
#define EXTRA_STACK 5
#define BASIC_CI_SIZE 8
#define LUA_MAXCALLS 4096
#define LUA_MAXCCALLS 200
#define LUA_MAXSTACKSLOTS 2048  // lua_checkstack refuses beyond this
#define MINSTRTABSIZE 32

// Call record state bits.
#define CI_C (1 << 0)        // native function
#define CI_HASFRAME (1 << 1) // Lua function running in luaV_execute
#define CI_CALLING (1 << 2)  // Lua function calling another
#define CI_SAVEDPC (1 << 3)  // savedpc is valid
#define CI_YIELD (1 << 4)    // native function yielded

// One active call. For a Lua function savedpc points just past the
// instruction being executed whenever control leaves the instruction loop
// (a call, a metamethod, an error), so the debug interface can find the
// current line with (savedpc - code - 1).
struct CallInfo {
  StkId base;   // first register (first argument)
  StkId top;    // top of this function's frame
  int state;
  const Instruction* savedpc;
  int tailcalls;  // lost tail calls under this record
};

struct stringtable {
  GCObject** hash;
  uint32_t nuse;
  int size;
};

struct global_State {
  stringtable strt;
  GCObject* rootgc;       // every object but strings and userdata
  GCObject* rootudata;    // userdata
  GCObject* tmudata;      // userdata awaiting "__gc"
  Mbuffer buff;           // scratch buffer (concatenation, lexer)
  size_t GCthreshold;
  size_t nblocks;         // bytes in use
  lua_Alloc frealloc;
  void* ud;
  lua_CFunction panic;
  TValue _registry;
  Table* nometatable;     // the marker: an empty table that is its own metatable
  TValue defaultmeta[NUM_TAGS];  // per-tag default metatables (slot 0 nil)
  lua_State* mainthread;
  Node dummynode[1];      // the hash part of tables without one
  TString* tmname[TM_N];  // event names
  TString* memerrmsg;     // "not enough memory", fixed
  // Native call depth of the whole family of threads: nested native calls
  // and resumes, which all stack up on the one native stack.
  int nCcalls;
  // Backward jumps and calls the state's threads may still make before
  // "step limit reached", counted only while `budgeted` (a harness bounds a
  // run), so the loops of ordinary states carry no count.
  int64_t stepbudget;
  lu_byte budgeted;
};

struct lua_State : GCObject {
  StkId top;              // first free slot
  StkId base;             // base of the running function
  global_State* l_G;
  CallInfo* ci;           // current call record
  StkId stack_last;       // last usable slot (EXTRA_STACK below the end)
  StkId stack;
  int stacksize;
  CallInfo* end_ci;
  CallInfo* base_ci;
  unsigned short size_ci;
  unsigned short nCcalls; // nested native calls since this thread was resumed
  lu_byte hookmask;       // hooks are never installed; kept zero
  lu_byte allowhook;
  int allocTag;           // handed to the allocator hook
  TValue _gt;             // global table
  GCObject* openupval;    // open upvalues, highest stack slot first
  GCObject* gclist;
  int nprotected;         // protected calls active on this thread
  ptrdiff_t errfunc;      // error handler position (stack offset), 0 none
};

inline global_State* G(lua_State* L) { return L->l_G; }
inline TValue* registry(lua_State* L) { return &G(L)->_registry; }
inline TValue* gt(lua_State* L) { return &L->_gt; }

inline lua_State* thvalue(const TValue* o) { return static_cast<lua_State*>(o->value.gc); }
inline void setthvalue(TValue* o, lua_State* th) { setgcvalue(o, th, LUA_TTHREAD); }

inline Proto* ci_proto(const CallInfo* ci) { return clvalue(ci->base - 1)->l.p; }
inline bool ci_isLua(const CallInfo* ci) { return !(ci->state & CI_C); }
inline int ci_currentpc(const CallInfo* ci) {
  return static_cast<int>(ci->savedpc - ci_proto(ci)->code) - 1;
}

// Object casts.
inline TString* gco2ts(GCObject* o) { return static_cast<TString*>(o); }
inline Udata* gco2u(GCObject* o) { return static_cast<Udata*>(o); }
inline Table* gco2h(GCObject* o) { return static_cast<Table*>(o); }
inline Closure* gco2cl(GCObject* o) { return reinterpret_cast<Closure*>(o); }
inline Proto* gco2p(GCObject* o) { return static_cast<Proto*>(o); }
inline UpVal* gco2uv(GCObject* o) { return static_cast<UpVal*>(o); }
inline lua_State* gco2th(GCObject* o) { return static_cast<lua_State*>(o); }

lua_State* luaE_newthread(lua_State* L);
void luaE_freethread(lua_State* L, lua_State* L1);
void luaE_setstepbudget(lua_State* L, int64_t steps);  // for L's whole state; INT64_MAX: unlimited
// Spends n steps of a bounded run: true when the budget is gone.
inline bool luaE_spendsteps(lua_State* L, int64_t n) {
  global_State* g = G(L);
  return g->budgeted && (g->stepbudget -= n) < 0;
}
