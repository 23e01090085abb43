#pragma once
// Helpers the standard libraries share among their source files; not part
// of the interface that native code outside the libraries uses.

#include "script/lauxlib.h"

#include <new>

// Puts the position of the function `level` levels up in front of the error
// value on top of the stack when that value is a string, a number or a wide
// string (level 0 adds nothing). A wide value gets a wide prefix, so the
// message is kept instead of failing to concatenate.
void lib_addposition(lua_State* L, int level);

// Pushes the plain text of a value as tostring gives it without a
// "__tostring" metamethod: "nil", "true", numbers by "%.14g", byte strings
// themselves, "table: 0x..." for reference types. Not for wide strings.
void lib_pushplaintext(lua_State* L, int idx);

// Raises "bad argument #arg (TYPE expected, got no value)" when arg lies
// above `top`, the stack top before a string buffer began: functions that
// read arguments while their buffer's pieces sit above them call this
// first. A null type checks nothing.
void lib_checkpresent(lua_State* L, int arg, int top, const char* type);

// Spends one step of a state run on a step budget (a harness bounding
// hostile scripts), raising "step limit reached" once the budget is gone;
// costs a test of a flag elsewhere. For library loops that do much work
// without calling back into the virtual machine.
void lib_spendstep(lua_State* L);

// Opens the `coroutine` table (part of luaopen_base).
void lib_opencoroutine(lua_State* L);
// Adds string.pack and string.unpack to the table on top of the stack.
void lib_openpack(lua_State* L);
// Adds string.format and string.lualex to the table on top of the stack.
void lib_openformat(lua_State* L);

// Wraps a library function that builds native containers (std::string and
// the like): their allocation failure becomes the script error "not enough
// memory" instead of an exception no protected call knows.
template <lua_CFunction F>
int lib_guarded(lua_State* L) {
  try {
    return F(L);
  } catch (const std::bad_alloc&) {
  }
  return luaL_error(L, "not enough memory");
}
