// Calls, stack growth, protected execution, errors, resume and yield.

#include "script/call.h"

#include <cstdlib>

#include "core/base/debug.h"
#include "script/chunk.h"
#include "script/debug.h"
#include "script/func.h"
#include "script/gc.h"
#include "script/intern.h"
#include "script/opcodes.h"
#include "script/parser.h"
#include "script/table.h"
#include "script/vm.h"
#include "script/zio.h"

// ---- errors -------------------------------------------------------------------

void luaD_seterrorobj(lua_State* L, int status, StkId oldtop) {
  switch (status) {
    case LUA_ERRMEM: setsvalue(oldtop, G(L)->memerrmsg); break;
    case LUA_ERRERR: setsvalue(oldtop, luaS_newliteral(L, "error in error handling")); break;
    default: setobj(oldtop, L->top - 1); break;
  }
  L->top = oldtop + 1;
}

void luaD_throw(lua_State* L, int status) {
  if (L->nprotected > 0) throw LuaException{status, L};
  // Nothing can catch it: say why before the process ends.
  G(L)->panic(L);
  const char* msg = "?";
  if (status == LUA_ERRMEM)
    msg = "not enough memory";
  else if (status == LUA_ERRERR)
    msg = "error in error handling";
  else if (L->top > L->base && ttisstring(L->top - 1))
    msg = getstr(tsvalue(L->top - 1));
  WriteDbg("ERROR: unprotected error in script: %s\n", msg);
  std::exit(1);
}

int luaD_rawrunprotected(lua_State* L, Pfunc f, void* ud) {
  int status = 0;
  int depth = G(L)->nCcalls;
  L->nprotected++;
  try {
    f(L, ud);
  } catch (const LuaException& e) {
    L->nprotected--;
    // An error of another thread (native code in a coroutine calling into
    // the main thread, say) belongs to that thread's protected call.
    if (e.thread != L) throw;
    G(L)->nCcalls = depth;  // the native frames in between are gone
    return e.status;
  }
  L->nprotected--;
  return status;
}

namespace {

// After an overflow was handled, give the call records back.
void restore_stack_limit(lua_State* L) {
  L->stack_last = L->stack + L->stacksize - EXTRA_STACK - 1;
  if (L->size_ci > LUA_MAXCALLS) {
    int inuse = static_cast<int>(L->ci - L->base_ci);
    if (inuse + 1 < LUA_MAXCALLS) luaD_reallocCI(L, LUA_MAXCALLS);
  }
}

}  // namespace

int luaD_pcall(lua_State* L, Pfunc func, void* u, ptrdiff_t old_top, ptrdiff_t ef) {
  unsigned short oldnCcalls = L->nCcalls;
  ptrdiff_t old_ci = L->ci - L->base_ci;
  lu_byte old_allowhooks = L->allowhook;
  ptrdiff_t old_errfunc = L->errfunc;
  L->errfunc = ef;
  int status = luaD_rawrunprotected(L, func, u);
  if (status != 0) {
    StkId oldtop = restorestack(L, old_top);
    luaF_close(L, oldtop);
    luaD_seterrorobj(L, status, oldtop);
    L->nCcalls = oldnCcalls;
    L->ci = L->base_ci + old_ci;
    L->base = L->ci->base;
    L->allowhook = old_allowhooks;
    restore_stack_limit(L);
  }
  L->errfunc = old_errfunc;
  return status;
}

// ---- stack --------------------------------------------------------------------

namespace {

void correctstack(lua_State* L, TValue* oldstack) {
  L->top = (L->top - oldstack) + L->stack;
  for (GCObject* up = L->openupval; up != nullptr; up = up->next)
    gco2uv(up)->v = (gco2uv(up)->v - oldstack) + L->stack;
  for (CallInfo* ci = L->base_ci; ci <= L->ci; ci++) {
    ci->top = (ci->top - oldstack) + L->stack;
    ci->base = (ci->base - oldstack) + L->stack;
  }
  L->base = L->ci->base;
}

}  // namespace

void luaD_growCI(lua_State* L) {
  if (L->size_ci > LUA_MAXCALLS) luaD_throw(L, LUA_ERRERR);  // overflow while handling overflow
  luaD_reallocCI(L, 2 * L->size_ci);
  if (L->size_ci > LUA_MAXCALLS) luaG_runerror(L, "stack overflow");
}

void luaD_reallocstack(lua_State* L, int newsize) {
  TValue* oldstack = L->stack;
  L->stack = luaM_reallocvector<TValue>(L, L->stack, L->stacksize, newsize);
  for (int i = L->stacksize; i < newsize; i++) setnilvalue(L->stack + i);
  L->stacksize = newsize;
  L->stack_last = L->stack + newsize - EXTRA_STACK - 1;
  correctstack(L, oldstack);
}

void luaD_reallocCI(lua_State* L, int newsize) {
  CallInfo* oldci = L->base_ci;
  L->base_ci = luaM_reallocvector<CallInfo>(L, L->base_ci, L->size_ci, newsize);
  L->size_ci = static_cast<unsigned short>(newsize);
  L->ci = (L->ci - oldci) + L->base_ci;
  L->end_ci = L->base_ci + L->size_ci - 1;
}

void luaD_growstack(lua_State* L, int n) {
  if (n <= L->stacksize)
    luaD_reallocstack(L, 2 * L->stacksize);
  else
    luaD_reallocstack(L, L->stacksize + n + EXTRA_STACK);
}

// ---- calls --------------------------------------------------------------------

namespace {

// Extra arguments of a vararg function go into its table "arg" (with the
// count in field n), which takes the slot after the fixed parameters.
void adjust_varargs(lua_State* L, int nfixargs, StkId base) {
  int actual = static_cast<int>(L->top - base);
  if (actual < nfixargs) {
    luaD_checkstack(L, nfixargs - actual);
    for (; actual < nfixargs; ++actual) setnilvalue(L->top++);
  }
  actual -= nfixargs;
  Table* htab = luaH_new(L, actual, 1);
  for (int i = 0; i < actual; i++) setobj(luaH_setnum(L, htab, i + 1), L->top - actual + i);
  TValue nname;
  setsvalue(&nname, luaS_newliteral(L, "n"));
  setnvalue(luaH_set(L, htab, &nname), actual);
  L->top -= actual;
  sethvalue(L->top, htab);
  incr_top(L);
}

// A value that is not a function is called through its "__call": the
// metamethod is inserted below the arguments, the value becomes the first.
StkId tryfuncTM(lua_State* L, StkId func) {
  const TValue* tm = luaT_gettmbyobj(L, func, TM_CALL);
  ptrdiff_t funcr = savestack(L, func);
  if (!ttisfunction(tm)) luaG_typeerror(L, func, "call");
  TValue callee = *tm;  // the slot may move when the stack grows
  luaD_checkstack(L, 1);
  func = restorestack(L, funcr);
  for (StkId p = L->top; p > func; p--) setobj(p, p - 1);
  incr_top(L);
  setobj(func, &callee);
  return func;
}

}  // namespace

StkId luaD_precall(lua_State* L, StkId func) {
  if (!ttisfunction(func)) func = tryfuncTM(L, func);
  ptrdiff_t funcr = savestack(L, func);
  Closure* cl = clvalue(func);
  if (!cl->c.isC) {
    Proto* p = cl->l.p;
    if (p->is_vararg) adjust_varargs(L, p->numparams, func + 1);
    luaD_checkstack(L, p->maxstacksize);
    luaD_enterLua(L, restorestack(L, funcr), p);
    return nullptr;
  }
  luaD_checkstack(L, LUA_MINSTACK);
  CallInfo* ci = luaD_nextci(L);
  L->base = ci->base = restorestack(L, funcr) + 1;
  ci->top = L->top + LUA_MINSTACK;
  ci->state = CI_C;
  ci->savedpc = nullptr;
  ci->tailcalls = 0;
  int n = (*clvalue(L->base - 1)->c.f)(L);
  if (n < 0) return L->top + 1;  // yielded: the caller sees a mark above the top
  return L->top - n;
}

// Only states given a step budget (the fuzz targets) ever get here.
void luaD_outofsteps(lua_State* L) {
  G(L)->stepbudget = 0;
  luaG_runerror(L, "step limit reached");
}

void luaD_call(lua_State* L, StkId func, int nResults) {
  global_State* g = G(L);
  L->nCcalls++;
  if (++g->nCcalls >= LUA_MAXCCALLS) {
    if (g->nCcalls == LUA_MAXCCALLS)
      luaG_runerror(L, "C stack overflow");
    else if (g->nCcalls >= LUA_MAXCCALLS + (LUA_MAXCCALLS >> 3))
      luaD_throw(L, LUA_ERRERR);
  }
  // Native loops that call back into Lua (table.foreachi, gsub with a
  // function) spend the budget too. Counted after the depth, so an error
  // handler failing the same way ends in the error-in-error status.
  if (luaE_spendsteps(L, 1)) luaD_outofsteps(L);
  StkId firstResult = luaD_precall(L, func);
  if (firstResult == nullptr) firstResult = luaV_execute(L);
  luaD_poscall(L, nResults, firstResult);
  L->nCcalls--;
  g->nCcalls--;
  luaC_checkGC(L);
}

// ---- coroutines ---------------------------------------------------------------

namespace {

void resume(lua_State* L, void* ud) {
  int nargs = *static_cast<int*>(ud);
  CallInfo* ci = L->ci;
  StkId firstResult;
  if (ci == L->base_ci) {
    firstResult = luaD_precall(L, L->top - (nargs + 1));
    if (firstResult != nullptr) {
      // A native function ran to its end, or yielded.
      if (firstResult <= L->top) luaD_poscall(L, LUA_MULTRET, firstResult);
      return;
    }
  } else if (ci->state & CI_C) {
    // Finish the OP_CALL that the yield interrupted.
    const Instruction* callpc = (ci - 1)->savedpc - 1;
    int nresults = GetArgC(*callpc) - 1;
    luaD_poscall(L, nresults, L->top - nargs);
    if (nresults >= 0) L->top = L->ci->top;
  } else {
    ci->state &= ~CI_YIELD;
  }
  firstResult = luaV_execute(L);
  if (firstResult != nullptr) luaD_poscall(L, LUA_MULTRET, firstResult);
}

// Refused resumes leave the caller's values in place and add the message.
int resume_error(lua_State* L, const char* msg) {
  setsvalue(L->top, luaS_new(L, msg));
  incr_top(L);
  return LUA_ERRRUN;
}

}  // namespace

int lua_resume(lua_State* L, int nargs) {
  if (L->ci == L->base_ci) {
    if (nargs >= L->top - L->base) return resume_error(L, "cannot resume dead coroutine");
  } else if (!(L->ci->state & CI_YIELD)) {
    return resume_error(L, "cannot resume non-suspended coroutine");
  }
  // The resumed code runs on the resumer's native stack: each resume
  // counts toward the depth, however many threads the chain goes through.
  global_State* g = G(L);
  if (g->nCcalls + 1 >= LUA_MAXCCALLS) return resume_error(L, "C stack overflow");
  int oldtotal = g->nCcalls++;
  lu_byte old_allowhooks = L->allowhook;
  unsigned short oldnCcalls = L->nCcalls;
  L->nCcalls = 0;  // yields are allowed again inside the resumed code
  int status = luaD_rawrunprotected(L, resume, &nargs);
  if (status != 0) {
    L->ci = L->base_ci;
    L->base = L->ci->base;
    luaF_close(L, L->base);
    luaD_seterrorobj(L, status, L->base);
    L->allowhook = old_allowhooks;
    restore_stack_limit(L);
  }
  L->nCcalls = oldnCcalls;
  g->nCcalls = oldtotal;
  return status;
}

int lua_yield(lua_State* L, int nresults) {
  CallInfo* ci = L->ci;
  if (L->nCcalls > 0) luaG_runerror(L, "attempt to yield across metamethod/C-call boundary");
  if (ci->state & CI_C) {
    if ((ci - 1)->state & CI_C) luaG_runerror(L, "cannot yield a C function");
    if (L->top - nresults > L->base) {
      for (int i = 0; i < nresults; i++) setobj(L->base + i, L->top - nresults + i);
      L->top = L->base + nresults;
    }
  }
  ci->state |= CI_YIELD;
  return -1;
}

// ---- loading ------------------------------------------------------------------

namespace {

struct SParser {
  ZIO* z;
  Mbuffer buff;
  int bin;
};

void f_parser(lua_State* L, void* ud) {
  SParser* p = static_cast<SParser*>(ud);
  luaC_checkGC(L);
  // FF FE in the machine's order marks UTF-16 text, low byte first.
  if (luaZ_lookahead_2(p->z) == 0xFEFF) {
    zgetc(p->z);
    zgetc(p->z);
    p->z->wide = 1;
  }
  Proto* tf = p->bin ? luaU_undump(L, p->z, &p->buff) : luaY_parser(L, p->z, &p->buff);
  Closure* cl = luaF_newLclosure(L, 0, gt(L));
  cl->l.p = tf;
  setclvalue(L->top, cl);
  incr_top(L);
}

}  // namespace

int luaD_protectedparser(lua_State* L, ZIO* z, int bin) {
  SParser p;
  p.z = z;
  p.bin = bin;
  luaZ_initbuffer(L, &p.buff);
  ptrdiff_t oldtopr = savestack(L, L->top);
  int status = luaD_rawrunprotected(L, f_parser, &p);
  luaZ_freebuffer(L, &p.buff);
  if (status != 0) luaD_seterrorobj(L, status, restorestack(L, oldtopr));
  return status;
}
