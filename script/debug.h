#pragma once
// The debug interface (lua_getstack / lua_getinfo, declared in lua.h), the
// run-time error messages that name the variable involved, and the code
// checker every loaded prototype must pass.
//
// Names come from symbolic execution: the checker's walk over the code,
// stopped at the current instruction, tells which instruction last wrote a
// register, and that instruction tells what the value was called.

#include "script/state.h"

// Formats the message, prefixes "chunk:line: " when a Lua function is
// running, and raises it as a run-time error.
[[noreturn]] void luaG_runerror(lua_State* L, const char* fmt, ...);
// Passes the message on top of the stack through the error handler (when
// one is set) and raises the run-time error status.
[[noreturn]] void luaG_errormsg(lua_State* L);

// "attempt to <op> <kind> `<name>' (a <type> value)" when the value is a
// register of the running function with a name, else "attempt to <op> a
// <type> value". op is "perform arithmetic on", "concatenate", "index" or
// "call".
[[noreturn]] void luaG_typeerror(lua_State* L, const TValue* o, const char* op);
[[noreturn]] void luaG_concaterror(lua_State* L, StkId p1, StkId p2);
[[noreturn]] void luaG_aritherror(lua_State* L, const TValue* p1, const TValue* p2);
[[noreturn]] void luaG_ordererror(lua_State* L, const TValue* p1, const TValue* p2);

// Non-zero when the code of f is safe to run: every operand inside the
// function's registers, constants, upvalues and code, every jump in range.
int luaG_checkcode(const Proto* f);

// The array size a constructor's B operand asks for. The exponent is
// clamped: a crafted operand must not shift past the width of the result.
int luaG_tablesizehint(int b);
