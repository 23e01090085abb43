#pragma once
// The auxiliary library: what the standard libraries and the engine's
// script objects use beside the interface of lua.h to check arguments,
// raise errors, build strings (byte or wide), count tables and load chunks.
// It uses nothing but lua.h, so it is also the model for native libraries
// written elsewhere in the engine.

#include "script/lua.h"

#include <cstdint>
#include <string>

struct luaL_reg {
  const char* name;
  lua_CFunction func;
};

// Registers `l` (ended by a null name) into the global table `libname`
// (created when absent), or, with no name, into the table below the `nup`
// upvalues; each function gets those upvalues. Leaves the table on the stack.
void luaL_openlib(lua_State* L, const char* libname, const luaL_reg* l, int nup);

// Pushes field `e` of the value's metatable and returns 1, or pushes nothing
// and returns 0.
int luaL_getmetafield(lua_State* L, int obj, const char* e);
// Calls metafield `e` with the value and one result; 0 when there is none.
int luaL_callmeta(lua_State* L, int obj, const char* e);

// Argument checks. The errors read "bad argument #%d to `%s' (%s)".
int luaL_typerror(lua_State* L, int narg, const char* tname);
int luaL_argerror(lua_State* L, int narg, const char* extramsg);
const char* luaL_checklstring(lua_State* L, int narg, size_t* len);
const char* luaL_optlstring(lua_State* L, int narg, const char* def, size_t* len);
// The units of a wide string, or of a number converted in place to the wide
// text of its "%.14g" form; anything else is a "wstring expected" error.
const lua_WChar* luaL_checklwstring(lua_State* L, int narg, size_t* len);
lua_Number luaL_checknumber(lua_State* L, int narg);
lua_Number luaL_optnumber(lua_State* L, int narg, lua_Number def);
void luaL_checkstack(lua_State* L, int space, const char* msg);
void luaL_checktype(lua_State* L, int narg, int t);
void luaL_checkany(lua_State* L, int narg);

// Number conversions with one defined answer for every double: truncation
// toward zero, INT_MIN for NaN and out of range (as the x86 conversion
// gives); the unsigned view clamps to 0 .. 4294967295 first (NaN gives 0).
int luaL_num2int(lua_Number n);
uint32_t luaL_num2u32(lua_Number n);

#define luaL_argcheck(L, cond, numarg, extramsg) \
  if (!(cond)) luaL_argerror(L, numarg, extramsg)
#define luaL_checkstring(L, n) (luaL_checklstring(L, (n), nullptr))
#define luaL_optstring(L, n, d) (luaL_optlstring(L, (n), (d), nullptr))
#define luaL_checkint(L, n) (luaL_num2int(luaL_checknumber(L, n)))
#define luaL_optint(L, n, d) (luaL_num2int(luaL_optnumber(L, n, (lua_Number)(d))))

// Errors. luaL_where pushes "chunk:line: " for the function `level` levels up
// (nothing when it has no line); luaL_error prefixes that to its message.
void luaL_where(lua_State* L, int level);
int luaL_error(lua_State* L, const char* fmt, ...);

// The text of an error value for a log or a terminal: a byte string or a
// number as it reads, a wide string as UTF-8, anything else as
// "(error object is a %s value)". Never null.
std::string luaL_errortext(lua_State* L, int idx);
// UTF-8 of wide units (a valid surrogate pair becomes one character).
void luaL_appendutf8(std::string& out, const lua_WChar* s, size_t n);

// Table sizes: the raw field "n" when it is a number of 0 or more, else the
// size recorded by luaL_setn, else the largest number key in use (as
// lua_getn counts, so holed lists keep their length).
int luaL_getn(lua_State* L, int t);
void luaL_setn(lua_State* L, int t, int n);

// Loading. Both leave the chunk's function, or an error message, on the
// stack and return the status. Files are logical files of the engine.
int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name);
int luaL_loadfile(lua_State* L, const char* filename);
// Load and run with all results; a failure is handed to the global _ALERT
// when it is a function, else written to standard error. Never raise.
int lua_dobuffer(lua_State* L, const char* buff, size_t size, const char* name);
int lua_dostring(lua_State* L, const char* text);

// The string buffer: a block on the caller's C stack that pushes finished
// pieces on the Lua stack. Between buffinit and pushresult the caller must
// leave the stack balanced above the pieces.
#define LUAL_BUFFERSIZE 1024

struct luaL_Buffer {
  char* p;       // write position in `buffer`
  int lvl;       // pieces pushed so far
  int wide;      // 1: pieces are wide strings
  lua_State* L;
  char buffer[LUAL_BUFFERSIZE];
};

void luaL_buffinit(lua_State* L, luaL_Buffer* B);
void luaL_wbuffinit(lua_State* L, luaL_Buffer* B);
char* luaL_prepbuffer(luaL_Buffer* B);
void luaL_addlstring(luaL_Buffer* B, const char* s, size_t n);
void luaL_addstring(luaL_Buffer* B, const char* s);
void luaL_addlwstring(luaL_Buffer* B, const lua_WChar* s, size_t n);
void luaL_addvalue(luaL_Buffer* B);
void luaL_pushresult(luaL_Buffer* B);

inline void luaL_putchar(luaL_Buffer* B, char c) {
  if (B->p >= B->buffer + LUAL_BUFFERSIZE) luaL_prepbuffer(B);
  *B->p++ = c;
}
#define luaL_addchar luaL_putchar
#define luaL_addsize(B, n) ((B)->p += (n))
