#pragma once
// The value model of the dialect: the tagged value, the collectable object
// kinds and their layouts, and the small helpers on numbers and text that
// every other unit uses (numeral readers, double-to-integer conversion,
// chunk names, formatted messages).
//
// Objects are C-like records allocated through the memory manager; every
// collectable kind derives from GCObject so the collector can walk one list.

#include <cstdint>
#include <cstring>
#include <climits>
#include <cmath>

#include "script/lua.h"

typedef unsigned char lu_byte;
typedef uint32_t lu_hash;
typedef uint32_t Instruction;

// Tags above the public ones: internal kinds that never reach the stack.
#define LUA_TPROTO 10
#define LUA_TUPVAL 11
#define NUM_TAGS 11  // tags 0 .. 10 carry a default metatable

struct GCObject;
struct TString;
struct Table;
struct Udata;
union Closure;
struct Proto;
struct UpVal;

union Value {
  GCObject* gc;
  void* p;
  lua_Number n;
  int b;
};

// A tagged value: the tag decides which member of the payload is live.
struct TValue {
  Value value;
  int tt;
};

typedef TValue* StkId;  // a stack slot

// Common header of every collectable object.
struct GCObject {
  GCObject* next;
  lu_byte tt;
  lu_byte marked;
};

// Byte string (tag 4) or wide string (tag 9). The text follows the record:
// bytes plus a zero byte, or 16-bit units plus a zero unit.
struct TString : GCObject {
  lu_byte reserved;  // lexer reserved-word index, 0 for ordinary strings
  lu_hash hash;
  uint32_t len;      // bytes, or units for a wide string
};

inline char* getstr(TString* ts) { return reinterpret_cast<char*>(ts + 1); }
inline const char* getstr(const TString* ts) { return reinterpret_cast<const char*>(ts + 1); }
inline lua_WChar* getwstr(TString* ts) { return reinterpret_cast<lua_WChar*>(ts + 1); }
inline const lua_WChar* getwstr(const TString* ts) { return reinterpret_cast<const lua_WChar*>(ts + 1); }

// Full userdata (tag 7). len is the requested size rounded up to even; the
// odd length 1 marks a box userdata whose block holds one pointer.
struct Udata : GCObject {
  Table* metatable;
  uint32_t len;
};

#define UDATA_BOXLEN 1u

inline void* udata_block(Udata* u) { return u + 1; }
inline bool udata_isbox(const Udata* u) { return u->len == UDATA_BOXLEN; }
// The block of a box holds one pointer, whatever its length field says.
inline size_t udata_blocksize(const Udata* u) { return udata_isbox(u) ? sizeof(void*) : u->len; }

// One hash node of a table: key, value and the next node of its chain.
struct Node {
  TValue i_key;
  TValue i_val;
  Node* next;
};

// Table (tag 5): array part for keys 1 .. sizearray, hash part of
// 2^lsizenode nodes (the global dummy node when empty).
struct Table : GCObject {
  lu_byte flags;      // bit n set: fast event n known absent (used as metatable)
  lu_byte lsizenode;
  Table* metatable;   // never null: a default metatable or the marker
  TValue* array;
  Node* node;
  Node* firstfree;    // free positions are searched downward from here
  GCObject* gclist;
  int sizearray;
};

inline int sizenode(const Table* t) { return 1 << t->lsizenode; }

// Local variable debug record of a prototype.
struct LocVar {
  TString* varname;
  int startpc;  // first instruction where it is active
  int endpc;    // first instruction where it is dead
};

// Function prototype (tag 10).
struct Proto : GCObject {
  TValue* k;            // constants: nil, numbers, byte and wide strings
  Instruction* code;
  Proto** p;            // nested prototypes
  int* lineinfo;        // one line per instruction, or empty
  LocVar* locvars;
  TString** upvalues;   // upvalue names, or empty
  TString* source;
  int sizeupvalues;
  int sizek;
  int sizecode;
  int sizelineinfo;
  int sizep;
  int sizelocvars;
  int lineDefined;
  GCObject* gclist;
  lu_byte nups;
  lu_byte numparams;
  lu_byte is_vararg;
  lu_byte maxstacksize;
};

// Upvalue (tag 11): v points into a stack while open, at value once closed.
struct UpVal : GCObject {
  TValue* v;
  TValue value;
};

// Closures (tag 6). Native and Lua closures share the first fields.
struct ClosureHeader : GCObject {
  lu_byte isC;
  lu_byte nupvalues;
  GCObject* gclist;
};

struct CClosure : ClosureHeader {
  lua_CFunction f;
  TValue upvalue[1];  // nupvalues slots
};

struct LClosure : ClosureHeader {
  Proto* p;
  TValue g;           // global table of the function
  UpVal* upvals[1];   // nupvalues pointers
};

union Closure {
  CClosure c;
  LClosure l;
};

inline bool iscfunction(const TValue* o);

// ---- tagged value accessors -------------------------------------------------

inline int ttype(const TValue* o) { return o->tt; }
inline bool ttisnil(const TValue* o) { return o->tt == LUA_TNIL; }
inline bool ttisnumber(const TValue* o) { return o->tt == LUA_TNUMBER; }
inline bool ttisstring(const TValue* o) { return o->tt == LUA_TSTRING; }
inline bool ttiswstring(const TValue* o) { return o->tt == LUA_TWSTRING; }
inline bool ttisanystring(const TValue* o) { return o->tt == LUA_TSTRING || o->tt == LUA_TWSTRING; }
inline bool ttistable(const TValue* o) { return o->tt == LUA_TTABLE; }
inline bool ttisfunction(const TValue* o) { return o->tt == LUA_TFUNCTION; }
inline bool ttisboolean(const TValue* o) { return o->tt == LUA_TBOOLEAN; }
inline bool ttisuserdata(const TValue* o) { return o->tt == LUA_TUSERDATA; }
inline bool ttisthread(const TValue* o) { return o->tt == LUA_TTHREAD; }
inline bool ttislightuserdata(const TValue* o) { return o->tt == LUA_TLIGHTUSERDATA; }
inline bool iscollectable(const TValue* o) { return o->tt >= LUA_TSTRING; }

inline GCObject* gcvalue(const TValue* o) { return o->value.gc; }
inline void* pvalue(const TValue* o) { return o->value.p; }
inline lua_Number nvalue(const TValue* o) { return o->value.n; }
inline int bvalue(const TValue* o) { return o->value.b; }
inline TString* tsvalue(const TValue* o) { return static_cast<TString*>(o->value.gc); }
inline Udata* uvalue(const TValue* o) { return static_cast<Udata*>(o->value.gc); }
inline Table* hvalue(const TValue* o) { return static_cast<Table*>(o->value.gc); }
inline Closure* clvalue(const TValue* o) { return reinterpret_cast<Closure*>(o->value.gc); }
inline lua_State* thvalue(const TValue* o);

inline bool l_isfalse(const TValue* o) { return o->tt == LUA_TNIL || (o->tt == LUA_TBOOLEAN && o->value.b == 0); }
inline bool iscfunction(const TValue* o) { return o->tt == LUA_TFUNCTION && clvalue(o)->c.isC; }

inline void setnilvalue(TValue* o) { o->tt = LUA_TNIL; }
inline void setnvalue(TValue* o, lua_Number n) { o->value.n = n; o->tt = LUA_TNUMBER; }
// The payload is always written (and copied) as one 8-byte word and the tag
// as one 4-byte word: a copy read right after a write is then served from
// the store buffer. A 16-byte copy of a value written in two parts, or an
// 8-byte read of a 4-byte write, would wait for the stores to retire.
inline void setbvalue(TValue* o, int b) {
  Value v;
  v.p = nullptr;
  v.b = b;
  o->value = v;
  o->tt = LUA_TBOOLEAN;
}
inline void setpvalue(TValue* o, void* p) { o->value.p = p; o->tt = LUA_TLIGHTUSERDATA; }
inline void setgcvalue(TValue* o, GCObject* g, int tt) { o->value.gc = g; o->tt = tt; }
inline void setsvalue(TValue* o, TString* s) { setgcvalue(o, s, s->tt); }  // byte or wide
inline void sethvalue(TValue* o, Table* t) { setgcvalue(o, t, LUA_TTABLE); }
inline void setuvalue(TValue* o, Udata* u) { setgcvalue(o, u, LUA_TUSERDATA); }
inline void setclvalue(TValue* o, Closure* c) { setgcvalue(o, reinterpret_cast<GCObject*>(c), LUA_TFUNCTION); }
inline void setthvalue(TValue* o, lua_State* th);
inline void setobj(TValue* dst, const TValue* src) {
  dst->value = src->value;
  dst->tt = src->tt;
}

// The shared nil value returned by failed table lookups; never written.
extern const TValue luaO_nilobject;

extern const char* const luaT_typenames[];  // tags 0 .. 9

// ---- helpers --------------------------------------------------------------

// Every double-to-integer conversion of the runtime goes through this one:
// truncation toward zero, INT_MIN for NaN and for values outside int range.
inline int luaO_num2int(lua_Number n) {
  if (!(n >= -2147483648.0 && n < 2147483648.0)) return INT_MIN;
  return static_cast<int>(n);
}

// Unsigned 32-bit view used by the bitwise operators and exclusive or:
// clamp to 0 .. 4294967295, then truncate. NaN reads as 0.
inline uint32_t luaO_num2u32(lua_Number n) {
  if (!(n > 0)) return 0;
  if (n >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(n);
}

// Pointer hashes are cut to 32 bits so 64-bit hosts hash like 32-bit ones.
inline lu_hash luaO_pointerhash(const void* p) {
  return static_cast<lu_hash>(reinterpret_cast<uintptr_t>(p));
}

int luaO_rawequalObj(const TValue* t1, const TValue* t2);
int luaO_str2d(const char* s, lua_Number* result);
int luaO_wstr2d(const lua_WChar* s, lua_Number* result);
int luaO_int2fb(unsigned int x);
int luaO_log2(unsigned int x);
// Formats a number with "%.14g" (normalising "-nan" to "nan"); returns length.
int luaO_num2str(lua_Number n, char* buf);  // buf: at least LUAI_NUMBUF bytes
#define LUAI_NUMBUF 32
void luaO_chunkid(char* out, const char* source, int bufflen);
const char* luaO_pushvfstring(lua_State* L, const char* fmt, va_list argp);
const char* luaO_pushfstring(lua_State* L, const char* fmt, ...);
