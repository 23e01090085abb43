#pragma once
// Calls, the value stack, protected execution and errors.
//
// Errors are C++ exceptions (LuaException), so native frames between the
// raise and the protected call run their destructors. The error value is
// left on top of the raising thread's stack, as in Lua 5.0; the protected
// call moves it to its place. An error with no protected call active writes
// the message to the debug log and ends the process with status 1.

#include "script/state.h"

struct LuaException {
  int status;         // LUA_ERRRUN, LUA_ERRSYNTAX, LUA_ERRMEM, LUA_ERRERR
  lua_State* thread;  // whose protected call it goes to
};

[[noreturn]] void luaD_throw(lua_State* L, int status);

typedef void (*Pfunc)(lua_State* L, void* ud);
int luaD_rawrunprotected(lua_State* L, Pfunc f, void* ud);
int luaD_pcall(lua_State* L, Pfunc func, void* u, ptrdiff_t oldtop, ptrdiff_t ef);

void luaD_call(lua_State* L, StkId func, int nresults);
// Raises "step limit reached" once a bounded run has spent its budget.
[[noreturn]] void luaD_outofsteps(lua_State* L);
// Returns null for a Lua function (frame prepared for luaV_execute), or
// the first result after running a native function.
StkId luaD_precall(lua_State* L, StkId func);

void luaD_growCI(lua_State* L);
inline CallInfo* luaD_nextci(lua_State* L) {
  if (L->ci == L->end_ci) luaD_growCI(L);
  return ++L->ci;
}

// Opens the frame of a Lua function whose arguments are in place (varargs
// adjusted, stack checked for its maximum size). Shared by luaD_precall and
// the instruction loop's call fast path.
inline void luaD_enterLua(lua_State* L, StkId func, const Proto* p) {
  CallInfo* ci = luaD_nextci(L);
  L->base = ci->base = func + 1;
  ci->top = L->base + p->maxstacksize;
  ci->savedpc = p->code;
  ci->tailcalls = 0;
  ci->state = CI_SAVEDPC;
  while (L->top < ci->top) setnilvalue(L->top++);
  L->top = ci->top;
}

// Moves the results of the finished call to where its function was and
// pops its record; wanted LUA_MULTRET keeps them all.
inline void luaD_poscall(lua_State* L, int wanted, StkId firstResult) {
  StkId res = L->base - 1;
  L->ci--;
  L->base = L->ci->base;
  while (wanted != 0 && firstResult < L->top) {
    setobj(res++, firstResult++);
    wanted--;
  }
  while (wanted-- > 0) setnilvalue(res++);
  L->top = res;
}

void luaD_reallocstack(lua_State* L, int newsize);
void luaD_reallocCI(lua_State* L, int newsize);
void luaD_growstack(lua_State* L, int n);
inline void luaD_checkstack(lua_State* L, int n) {
  if ((L->stack_last - L->top) <= n) luaD_growstack(L, n);
}
// Pushing one slot: grows the stack when full.
inline void incr_top(lua_State* L) {
  luaD_checkstack(L, 1);
  L->top++;
}

inline ptrdiff_t savestack(lua_State* L, StkId p) { return reinterpret_cast<char*>(p) - reinterpret_cast<char*>(L->stack); }
inline StkId restorestack(lua_State* L, ptrdiff_t n) { return reinterpret_cast<StkId>(reinterpret_cast<char*>(L->stack) + n); }

// Places the error value of status at oldtop (used by pcall and resume).
void luaD_seterrorobj(lua_State* L, int status, StkId oldtop);
int luaD_protectedparser(lua_State* L, struct ZIO* z, int bin);
