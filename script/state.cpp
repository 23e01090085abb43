// Opening and closing states, and threads.

#include "script/state.h"

#include "script/call.h"
#include "script/func.h"
#include "script/gc.h"
#include "script/intern.h"
#include "script/lexer.h"
#include "script/table.h"
#include "script/zio.h"

namespace {

// Builds and destroys interpreter states and their threads. lua_open takes the thread and global
// records straight from the allocator hook, sets each field to a harmless value, then runs
// f_luaopen in protected mode for everything that can raise; on failure close_state frees whatever
// was reached. lua_close runs the pending finalizers before that same teardown. Threads made later
// share the global state and have their own stack and call records.
int defaultpanic(lua_State*) { return 0; }

// Null pointers and zero sizes let close_state and luaE_freethread handle a thread whose
// stack_init never ran or stopped halfway.
void preinit_state(lua_State* L) {
  L->next = nullptr;
  L->tt = LUA_TTHREAD;
  L->marked = 0;
  L->stack = nullptr;
  L->stacksize = 0;
  L->top = L->base = L->stack_last = nullptr;
  L->l_G = nullptr;
  L->ci = L->base_ci = L->end_ci = nullptr;
  L->size_ci = 0;
  L->nCcalls = 0;
  L->hookmask = 0;
  L->allowhook = 1;
  L->allocTag = 0;
  setnilvalue(&L->_gt);
  L->openupval = nullptr;
  L->gclist = nullptr;
  L->nprotected = 0;
  L->errfunc = 0;
}

// The stack of L1 is allocated through L (the thread that creates it).
void stack_init(lua_State* L1, lua_State* L) {
  int size = BASIC_STACK_SIZE + EXTRA_STACK;
  L1->stack = luaM_newvector<TValue>(L, size);
  L1->stacksize = size;
  for (int i = 0; i < size; i++) setnilvalue(L1->stack + i);
  L1->top = L1->stack;
  // Of the 45 slots, stack_last is slot 39; slots 40 to 44 are the margin callTMres relies on when
  // it writes before checking the stack.
  L1->stack_last = L1->stack + (size - EXTRA_STACK) - 1;
  L1->base_ci = luaM_newvector<CallInfo>(L, BASIC_CI_SIZE);
  L1->ci = L1->base_ci;
  L1->ci->state = CI_C;
  L1->ci->savedpc = nullptr;
  L1->ci->tailcalls = 0;
  setnilvalue(L1->top++);  // the base record's "function"
  L1->base = L1->ci->base = L1->top;
  L1->ci->top = L1->top + LUA_MINSTACK;
  L1->size_ci = BASIC_CI_SIZE;
  L1->end_ci = L1->base_ci + L1->size_ci - 1;
}

void freestack(lua_State* L, lua_State* L1) {
  luaM_freearray(L, L1->base_ci, L1->size_ci);
  luaM_freearray(L, L1->stack, static_cast<size_t>(L1->stacksize));
}

Table* newemptymeta(lua_State* L) {
  Table* t = luaH_new(L, 0, 0);
  // Overrides luaH_new's choice, which would be the table default once defaultmeta[LUA_TTABLE] is
  // set.
  t->metatable = G(L)->nometatable;
  return t;
}

void f_luaopen(lua_State* L, void*) {
  global_State* g = G(L);
  stack_init(L, L);
  luaS_resize(L, MINSTRTABSIZE);
  // No marker exists yet, so luaH_new leaves this metatable null until the next line closes the
  // loop. It must precede the default metatables, which point to it.
  g->nometatable = luaH_new(L, 0, 0);
  g->nometatable->metatable = g->nometatable;
  for (int tag = 1; tag < NUM_TAGS; tag++) sethvalue(&g->defaultmeta[tag], newemptymeta(L));
  sethvalue(gt(L), luaH_new(L, 0, 4));
  sethvalue(registry(L), luaH_new(L, 4, 4));
  luaT_init(L);
  luaX_init(L);
  g->memerrmsg = luaS_newliteral(L, "not enough memory");
  luaS_fix(g->memerrmsg);
  // Ends the ban on collection set in lua_open: with 10000 bytes in use, the threshold becomes
  // 40000.
  g->GCthreshold = 4 * g->nblocks;
  if (lua_minimumauxspace > 0) luaZ_openspace(L, &g->buff, lua_minimumauxspace);
}

void close_state(lua_State* L) {
  global_State* g = G(L);
  if (L->stack) luaF_close(L, L->stack);
  // A null hash means opening failed before the string table was made.
  if (g->strt.hash) {
    luaC_sweep(L, 1);
    luaS_freeall(L);
  }
  luaZ_freebuffer(L, &g->buff);
  freestack(L, L);
  // Copied out because g is freed before L.
  lua_Alloc hook = g->frealloc;
  void* ud = g->ud;
  hook(ud, g, sizeof(global_State), 0, 0, 0);
  hook(ud, L, sizeof(lua_State), 0, 0, 0);
}

void callallgcTM(lua_State* L, void*) { luaC_callGCTM(L); }

}  // namespace

lua_State* lua_open() {
  lua_Alloc hook = luaHelper_defaultAlloc;
  void* ud = luaHelper_ud;
  lua_State* L = static_cast<lua_State*>(hook(ud, nullptr, 0, sizeof(lua_State), 0, 0));
  if (L == nullptr) return nullptr;
  preinit_state(L);
  global_State* g = static_cast<global_State*>(hook(ud, nullptr, 0, sizeof(global_State), 0, 0));
  if (g == nullptr) {
    hook(ud, L, sizeof(lua_State), 0, 0, 0);
    return nullptr;
  }
  L->l_G = g;
  g->frealloc = hook;
  g->ud = ud;
  g->panic = defaultpanic;
  g->mainthread = L;
  g->strt.hash = nullptr;
  g->strt.size = 0;
  g->strt.nuse = 0;
  g->rootgc = nullptr;
  g->rootudata = nullptr;
  g->tmudata = nullptr;
  luaZ_initbuffer(L, &g->buff);
  g->GCthreshold = ~static_cast<size_t>(0);  // no collection while opening
  // Both records bypassed luaM_realloc, so their sizes are entered by hand.
  g->nblocks = sizeof(lua_State) + sizeof(global_State);
  setnilvalue(&g->_registry);
  g->nometatable = nullptr;
  for (TValue& mt : g->defaultmeta) setnilvalue(&mt);
  setnilvalue(gkey(g->dummynode));
  setnilvalue(gval(g->dummynode));
  g->dummynode->next = nullptr;
  for (TString*& name : g->tmname) name = nullptr;
  g->memerrmsg = nullptr;
  g->nCcalls = 0;
  g->stepbudget = INT64_MAX;
  g->budgeted = 0;
  if (luaD_rawrunprotected(L, f_luaopen, nullptr) != 0) {
    close_state(L);
    return nullptr;
  }
  return L;
}

void lua_close(lua_State* L) {
  L = G(L)->mainthread;
  luaF_close(L, L->stack);
  luaC_separateudata(L);
  L->errfunc = 0;
  // A failing finalizer must not stop the others.
  do {
    // An error leaves the call records, stack top and depth counts where it struck, so each
    // attempt starts again from the base record.
    L->ci = L->base_ci;
    L->base = L->top = L->ci->base;
    L->nCcalls = 0;
    G(L)->nCcalls = 0;
  } while (luaD_rawrunprotected(L, callallgcTM, nullptr) != 0);
  close_state(L);
}

lua_State* luaE_newthread(lua_State* L) {
  lua_State* L1 = static_cast<lua_State*>(luaM_realloc(L, nullptr, 0, sizeof(lua_State)));
  preinit_state(L1);
  L1->l_G = G(L);
  // Linked before stack_init, which may raise: the collector then already owns L1.
  luaC_link(L, L1, LUA_TTHREAD);
  stack_init(L1, L);
  setobj(gt(L1), gt(L));
  return L1;
}

// A budget of 3 allows three steps; the fourth takes it to -1 and ends the run. luaV_execute reads
// the flag on entry, so a loop already running keeps its mode.
void luaE_setstepbudget(lua_State* L, int64_t steps) {
  G(L)->stepbudget = steps;
  G(L)->budgeted = steps != INT64_MAX;
}

void luaE_freethread(lua_State* L, lua_State* L1) {
  // Open upvalues point into this stack, so they are closed before it is freed.
  if (L1->stack) luaF_close(L1, L1->stack);
  freestack(L, L1);
  luaM_free(L, L1, sizeof(lua_State));
}
