// The application interface: native code's view of a state.

#include <cstdarg>

#include "script/call.h"
#include "script/chunk.h"
#include "script/debug.h"
#include "script/func.h"
#include "script/gc.h"
#include "script/intern.h"
#include "script/table.h"
#include "script/vm.h"
#include "script/zio.h"

namespace {

// Native code reaches a Lua state's values through integer indices into the current frame, and
// each call here turns an index into a value slot before it reads, pushes or stores. Positive
// indices count up from L->base, negative ones down from L->top, and pseudo-indices lead to the
// registry, the globals and the running C function's upvalues. Reads tolerate an index that names
// nothing, while writes raise an error. New objects are pushed at once so that the collector can
// reach them, and calls go on to the luaD_ layer, with or without protection. Because L->top is
// the reference for negative indices, indices are resolved before operands are popped.
Table* registrytable(lua_State* L) { return hvalue(registry(L)); }

// Pseudo-indices: the registry, globals, registry integer slots, upvalues.
const TValue* pseudo2val(lua_State* L, int idx) {
  if (idx == LUA_REGISTRYINDEX) return registry(L);
  if (idx == LUA_GLOBALSINDEX) return gt(L);
  // Registry integer slots lie below the upvalue range: test them first.
  if (idx < LUA_REGSLOTBASE) return luaH_getnum(registrytable(L), LUA_REGSLOTBASE - idx);
  // The running function sits just below its frame's base. func is not dereferenced until the next
  // test has shown that it is a C closure.
  Closure* func = clvalue(L->base - 1);
  // Upvalues count down from the globals index: LUA_GLOBALSINDEX - 1 gives n = 1, which is
  // upvalue[0]. An n beyond nupvalues gives null, not an error.
  int n = LUA_GLOBALSINDEX - idx;
  if (!ttisfunction(L->base - 1) || !func->c.isC) return nullptr;
  return n <= func->c.nupvalues ? &func->c.upvalue[n - 1] : nullptr;
}

// The slot an index names for reading, or null when it names no value.
inline const TValue* index2val(lua_State* L, int idx) {
  // With three values on the stack, 3 names the last one and 4 reaches L->top, so it gives null.
  // Likewise -3 names the first and -4 falls below the base.
  if (idx > 0) {
    StkId o = L->base + (idx - 1);
    return o < L->top ? o : nullptr;
  }
  if (idx > LUA_REGISTRYINDEX) {
    StkId o = L->top + idx;
    return o >= L->base ? o : nullptr;
  }
  return pseudo2val(L, idx);
}

// Reading an index that names no value gives nil.
inline const TValue* index2any(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return o ? o : &luaO_nilobject;
}

// The slot an index names for writing; a registry integer slot is created.
TValue* index2slot(lua_State* L, int idx) {
  // The write path uses luaH_setnum where the read path uses luaH_getnum, so an absent slot is
  // made instead of reported. The index LUA_REGSLOTBASE - 1 becomes registry key 1.
  if (idx < LUA_REGSLOTBASE) return luaH_setnum(L, registrytable(L), LUA_REGSLOTBASE - idx);
  const TValue* o = index2val(L, idx);
  if (o == nullptr) luaG_runerror(L, "invalid index %d", idx);
  return const_cast<TValue*>(o);
}

// A stack slot (positive or negative index) for moving values around; a
// pseudo-index names no such slot.
StkId index2stack(lua_State* L, int idx) {
  // Only pseudo-indices are refused here. Keeping a real index between base and top is the
  // caller's duty.
  if (idx <= LUA_REGISTRYINDEX) luaG_runerror(L, "invalid index %d", idx);
  return idx > 0 ? L->base + (idx - 1) : L->top + idx;
}

inline void pushobj(lua_State* L, const TValue* o) {
  setobj(L->top, o);
  incr_top(L);
}

void* touserdata(const TValue* o) {
  if (ttislightuserdata(o)) return pvalue(o);
  if (!ttisuserdata(o)) return nullptr;
  Udata* u = uvalue(o);
  // A box holds a pointer in its block, and that stored pointer is the result; for ordinary
  // userdata the result is the address of the block itself.
  return udata_isbox(u) ? *static_cast<void**>(udata_block(u)) : udata_block(u);
}

}  // namespace

// ---- stack ----------------------------------------------------------------------

int lua_gettop(lua_State* L) { return static_cast<int>(L->top - L->base); }

void lua_settop(lua_State* L, int idx) {
  if (idx >= 0) {
    // Room is made before the nil fill, and L->base is read again afterwards because growing can
    // move the stack.
    luaD_checkstack(L, idx - lua_gettop(L) + 1);
    while (L->top < L->base + idx) setnilvalue(L->top++);
    L->top = L->base + idx;
  } else {
    // -1 leaves the top where it is and -2 drops one value, so -(n) - 1 pops n values.
    L->top += idx + 1;
  }
}

void lua_remove(lua_State* L, int idx) {
  StkId p = index2stack(L, idx);
  while (++p < L->top) setobj(p - 1, p);
  L->top--;
}

void lua_insert(lua_State* L, int idx) {
  StkId p = index2stack(L, idx);
  // The slot at L->top serves as scratch space, so one free slot is needed. Inserting at 1 in a,
  // b, c first copies c to the scratch slot, shifts b and a up, then puts c first, giving c, a, b.
  for (StkId q = L->top; q > p; q--) setobj(q, q - 1);
  setobj(p, L->top);
}

void lua_replace(lua_State* L, int idx) {
  TValue v = *(L->top - 1);
  // The index is resolved with the value still on the stack, so negative indices count it: -2
  // names the slot just below it.
  setobj(index2slot(L, idx), &v);
  L->top--;
}

void lua_pushvalue(lua_State* L, int idx) { pushobj(L, index2any(L, idx)); }

int lua_checkstack(lua_State* L, int size) {
  // The limit is measured from this frame's base. A request beyond it returns 0 and leaves the
  // stack as it was.
  if ((L->top - L->base) + size > LUA_MAXSTACKSLOTS) return 0;
  luaD_checkstack(L, size);
  // The frame's own limit must cover the promised slots too; it is set after the growth, when
  // L->top is current.
  if (L->ci->top < L->top + size) L->ci->top = L->top + size;
  return 1;
}

void lua_xmove(lua_State* from, lua_State* to, int n) {
  if (from == to) return;
  // The values stay readable above the lowered top and are copied upwards, so they keep their
  // order. Both threads must share one global state, since objects are passed by reference.
  from->top -= n;
  for (int i = 0; i < n; i++) pushobj(to, from->top + i);
}

// ---- access ---------------------------------------------------------------------

int lua_type(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return o ? ttype(o) : LUA_TNONE;
}

const char* lua_typename(lua_State*, int t) {
  if (t < 0 || t > LUA_TWSTRING) return "no value";
  return luaT_typenames[t];
}

int lua_iscfunction(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return o && iscfunction(o);
}

int lua_isnumber(lua_State* L, int idx) {
  TValue n;
  const TValue* o = index2val(L, idx);
  // Strings that convert to a number count as well. The conversion goes to a local, so the stack
  // slot keeps its type.
  return o && luaV_tonumber(o, &n) != nullptr;
}

int lua_isstring(lua_State* L, int idx) {
  int t = lua_type(L, idx);
  return t == LUA_TSTRING || t == LUA_TNUMBER || t == LUA_TWSTRING;
}

int lua_isuserdata(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return o && (ttisuserdata(o) || ttislightuserdata(o));
}

int lua_rawequal(lua_State* L, int index1, int index2) {
  const TValue* o1 = index2val(L, index1);
  const TValue* o2 = index2val(L, index2);
  // An index that names no value equals nothing, not even nil or another such index.
  return o1 && o2 && luaO_rawequalObj(o1, o2);
}

int lua_equal(lua_State* L, int index1, int index2) {
  const TValue* o1 = index2val(L, index1);
  const TValue* o2 = index2val(L, index2);
  if (!o1 || !o2) return 0;
  TValue a = *o1, b = *o2;  // a metamethod call may move the stack
  return equalobj(L, &a, &b);
}

int lua_lessthan(lua_State* L, int index1, int index2) {
  const TValue* o1 = index2val(L, index1);
  const TValue* o2 = index2val(L, index2);
  if (!o1 || !o2) return 0;
  // Two numbers need no metamethod, so they are compared in place; other pairs are copied first,
  // as in lua_equal.
  if (ttisnumber(o1) && ttisnumber(o2)) return nvalue(o1) < nvalue(o2);
  TValue a = *o1, b = *o2;
  return luaV_lessthan(L, &a, &b);
}

lua_Number lua_tonumber(lua_State* L, int idx) {
  TValue n;
  const TValue* o = index2val(L, idx);
  if (o && (o = luaV_tonumber(o, &n)) != nullptr) return nvalue(o);
  // Zero also stands for "not convertible"; lua_isnumber tells the two apart.
  return 0;
}

int lua_toboolean(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return o && !l_isfalse(o);
}

const char* lua_tostring(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  if (o == nullptr) return nullptr;
  if (ttisstring(o)) return getstr(tsvalue(o));
  if (!ttisnumber(o)) return nullptr;
  StkId slot = const_cast<TValue*>(o);
  // A number is turned into a string in its own slot, so the value's type changes for later
  // readers. Don't do this to a key during a lua_next traversal, which needs the original key.
  // Wide strings give null here.
  luaV_tostring(L, slot);
  const char* s = getstr(tsvalue(slot));
  luaC_checkGC(L);  // the string is anchored in its slot
  return s;
}

const lua_WChar* lua_towstring(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  if (o == nullptr) return nullptr;
  if (ttiswstring(o)) return getwstr(tsvalue(o));
  if (!ttisnumber(o)) return nullptr;
  StkId slot = const_cast<TValue*>(o);
  // Numbers become wide strings in place, but an existing narrow string is not converted and gives
  // null.
  luaV_towstring(L, slot);
  return getwstr(tsvalue(slot));
}

size_t lua_strlen(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  if (o == nullptr) return 0;
  if (ttisanystring(o)) return tsvalue(o)->len;
  if (!ttisnumber(o)) return 0;
  StkId slot = const_cast<TValue*>(o);
  // This leaves a narrow string behind: for 12 the length is 2 and the slot then holds "12", so a
  // later lua_towstring on it gives null. Call lua_towstring first when the wide form is wanted.
  luaV_tostring(L, slot);
  return tsvalue(slot)->len;
}

lua_CFunction lua_tocfunction(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return (o && iscfunction(o)) ? clvalue(o)->c.f : nullptr;
}

void* lua_touserdata(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return o ? touserdata(o) : nullptr;
}

lua_State* lua_tothread(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  return (o && ttisthread(o)) ? thvalue(o) : nullptr;
}

const void* lua_topointer(lua_State* L, int idx) {
  const TValue* o = index2val(L, idx);
  if (o == nullptr) return nullptr;
  switch (ttype(o)) {
    case LUA_TTABLE:
    case LUA_TFUNCTION:
    case LUA_TTHREAD: return gcvalue(o);
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA: return touserdata(o);
    default: return nullptr;
  }
}

// ---- push -----------------------------------------------------------------------

void lua_pushnil(lua_State* L) {
  setnilvalue(L->top);
  incr_top(L);
}

void lua_pushnumber(lua_State* L, lua_Number n) {
  setnvalue(L->top, n);
  incr_top(L);
}

void lua_pushlstring(lua_State* L, const char* s, size_t len) {
  // The collector runs before the string exists; a string made first would not yet be anchored on
  // the stack.
  luaC_checkGC(L);
  // With a zero length s is not read, so it may be null.
  setsvalue(L->top, luaS_newlstr(L, len ? s : "", len));
  incr_top(L);
}

void lua_pushstring(lua_State* L, const char* s) {
  if (s == nullptr)
    lua_pushnil(L);
  else
    lua_pushlstring(L, s, std::strlen(s));
}

void lua_pushlwstring(lua_State* L, const lua_WChar* s, size_t len) {
  static const lua_WChar empty[1] = {0};
  setsvalue(L->top, luaS_newlwstr(L, len ? s : empty, len));
  incr_top(L);
}

void lua_pushwstring(lua_State* L, const lua_WChar* s) {
  if (s == nullptr) {
    lua_pushnil(L);
    return;
  }
  size_t len = 0;
  while (s[len]) len++;
  lua_pushlwstring(L, s, len);
}

const char* lua_pushvfstring(lua_State* L, const char* fmt, va_list argp) {
  luaC_checkGC(L);
  return luaO_pushvfstring(L, fmt, argp);
}

const char* lua_pushfstring(lua_State* L, const char* fmt, ...) {
  luaC_checkGC(L);
  va_list argp;
  va_start(argp, fmt);
  const char* ret = luaO_pushvfstring(L, fmt, argp);
  va_end(argp);
  return ret;
}

void lua_pushcclosure(lua_State* L, lua_CFunction fn, int n) {
  luaC_checkGC(L);
  Closure* cl = luaF_newCclosure(L, n);
  cl->c.f = fn;
  // The upvalues are still on the stack during the collection check, and are read from above the
  // lowered top before the closure overwrites the first of them. The first value pushed becomes
  // upvalue[0].
  L->top -= n;
  for (int i = 0; i < n; i++) setobj(&cl->c.upvalue[i], L->top + i);
  setclvalue(L->top, cl);
  incr_top(L);
}

void lua_pushboolean(lua_State* L, int b) {
  setbvalue(L->top, b != 0);
  incr_top(L);
}

void lua_pushlightuserdata(lua_State* L, void* p) {
  setpvalue(L->top, p);
  incr_top(L);
}

// ---- get ------------------------------------------------------------------------

void lua_gettable(lua_State* L, int idx) {
  const TValue* t = index2any(L, idx);
  const TValue* v = luaV_gettable(L, t, L->top - 1, 0);
  // L->top is read afresh, since an index metamethod may have moved the stack. The result replaces
  // the key, so the height is unchanged.
  setobj(L->top - 1, v);
}

void lua_rawget(lua_State* L, int idx) {
  const TValue* t = index2any(L, idx);
  if (!ttistable(t)) luaG_typeerror(L, t, "index");
  setobj(L->top - 1, luaH_get(hvalue(t), L->top - 1));
}

void lua_rawgeti(lua_State* L, int idx, int n) {
  const TValue* t = index2any(L, idx);
  if (!ttistable(t)) luaG_typeerror(L, t, "index");
  const TValue* slot = luaH_arrayslot(hvalue(t), n);
  // A null slot means that n is outside the array part, and the general lookup takes over.
  pushobj(L, slot ? slot : luaH_getnum(hvalue(t), n));
}

void lua_newtable(lua_State* L) {
  luaC_checkGC(L);
  sethvalue(L->top, luaH_new(L, 0, 0));
  incr_top(L);
}

int lua_getmetatable(lua_State* L, int objindex) {
  const TValue* obj = index2val(L, objindex);
  Table* mt = obj ? luaT_getmetatable(L, obj) : nullptr;
  // Nothing is pushed in this case, so callers must pop only after a result of 1.
  if (mt == nullptr) return 0;
  sethvalue(L->top, mt);
  incr_top(L);
  return 1;
}

void lua_getdefaultmetatable(lua_State* L, int type) {
  if (type >= 0 && type < NUM_TAGS)
    pushobj(L, &G(L)->defaultmeta[type]);
  else
    lua_pushnil(L);
}

void lua_getfenv(lua_State* L, int idx) {
  const TValue* o = index2any(L, idx);
  bool isLua = ttisfunction(o) && !clvalue(o)->c.isC;
  // C functions and values that are not functions report the thread's globals.
  pushobj(L, isLua ? &clvalue(o)->l.g : gt(L));
}

// ---- set ------------------------------------------------------------------------

void lua_settable(lua_State* L, int idx) {
  const TValue* t = index2any(L, idx);
  // The key lies below the value, and both stay on the stack until the store and any metamethod
  // are done.
  luaV_settable(L, t, L->top - 2, L->top - 1);
  L->top -= 2;
}

void lua_rawset(lua_State* L, int idx) {
  const TValue* t = index2any(L, idx);
  if (!ttistable(t)) luaG_typeerror(L, t, "index");
  setobj(luaH_set(L, hvalue(t), L->top - 2), L->top - 1);
  L->top -= 2;
}

void lua_rawseti(lua_State* L, int idx, int n) {
  const TValue* t = index2any(L, idx);
  if (!ttistable(t)) luaG_typeerror(L, t, "index");
  TValue* slot = luaH_arrayslot(hvalue(t), n);
  setobj(slot ? slot : luaH_setnum(L, hvalue(t), n), L->top - 1);
  L->top--;
}

int lua_setmetatable(lua_State* L, int objindex) {
  const TValue* obj = index2any(L, objindex);
  const TValue* mtv = L->top - 1;
  // nil selects the shared nometatable, a table selects itself, and any other value gives null,
  // which changes nothing and returns 0.
  Table* mt = ttisnil(mtv) ? G(L)->nometatable : ttistable(mtv) ? hvalue(mtv) : nullptr;
  int res = 0;
  if (mt != nullptr) {
    if (ttistable(obj)) {
      hvalue(obj)->metatable = mt;
      res = 1;
    } else if (ttisuserdata(obj)) {
      uvalue(obj)->metatable = mt;
      res = 1;
    }
  }
  // The metatable operand is popped whether or not it was set.
  L->top--;
  return res;
}

void lua_setdefaultmetatable(lua_State* L, int type) {
  L->top--;
  // The popped value is still readable at L->top. Anything but a table is ignored, so passing nil
  // does not clear a default.
  if (ttistable(L->top) && type >= 0 && type < NUM_TAGS) setobj(&G(L)->defaultmeta[type], L->top);
}

int lua_setfenv(lua_State* L, int idx) {
  const TValue* o = index2any(L, idx);  // before the pop, as every index is read
  L->top--;
  if (!ttistable(L->top)) return 0;
  if (!ttisfunction(o) || clvalue(o)->c.isC) return 0;
  setobj(&clvalue(o)->l.g, L->top);
  return 1;
}

// ---- calls ----------------------------------------------------------------------

void lua_call(lua_State* L, int nargs, int nresults) {
  // The function lies below its arguments: with two arguments it is at L->top - 3. Errors pass
  // through to the caller's nearest protected call.
  luaD_call(L, L->top - (nargs + 1), nresults);
}

namespace {

struct CallS {
  StkId func;
  int nresults;
};

void f_call(lua_State* L, void* ud) {
  CallS* c = static_cast<CallS*>(ud);
  luaD_call(L, c->func, c->nresults);
}

struct CCallS {
  lua_CFunction func;
  void* ud;
};

// The closure is built inside the protected call, so running out of memory here is caught as well.
// The function receives ud as its sole argument, and its results are dropped.
void f_Ccall(lua_State* L, void* ud) {
  CCallS* c = static_cast<CCallS*>(ud);
  Closure* cl = luaF_newCclosure(L, 0);
  cl->c.f = c->func;
  setclvalue(L->top, cl);
  incr_top(L);
  setpvalue(L->top, c->ud);
  incr_top(L);
  luaD_call(L, L->top - 2, 0);
}

}  // namespace

int lua_pcall(lua_State* L, int nargs, int nresults, int errfunc) {
  ptrdiff_t func = 0;
  // The handler is kept as an offset because the stack may be reallocated during the call; 0 means
  // no handler.
  if (errfunc != 0) func = savestack(L, index2stack(L, errfunc));
  CallS c{L->top - (nargs + 1), nresults};
  return luaD_pcall(L, f_call, &c, savestack(L, c.func), func);
}

int lua_cpcall(lua_State* L, lua_CFunction func, void* ud) {
  CCallS c{func, ud};
  return luaD_pcall(L, f_Ccall, &c, savestack(L, L->top), 0);
}

int lua_load(lua_State* L, lua_Chunkreader reader, void* data, const char* chunkname) {
  if (!chunkname) chunkname = "?";
  ZIO z;
  luaZ_init(&z, reader, data, chunkname);
  // The first character is peeked at, not consumed, so the parser still sees it. 27 (ESC) opens a
  // precompiled chunk; anything else is parsed as source text.
  int c = luaZ_lookahead(&z);
  return luaD_protectedparser(L, &z, c == 27);
}

int lua_dump(lua_State* L, lua_Chunkwriter writer, void* data) {
  const TValue* o = L->top - 1;
  // Only Lua functions without upvalues can be dumped. The function stays on the stack either way.
  if (!ttisfunction(o) || clvalue(o)->c.isC || clvalue(o)->l.nupvalues != 0) return 0;
  luaU_dump(L, clvalue(o)->l.p, writer, data);
  return 1;
}

// ---- collector ------------------------------------------------------------------

namespace {

// The original's largest threshold: 4294967295 bytes, whatever the host.
constexpr size_t kMaxThreshold = 4294967295u;

int kilobytes(size_t bytes) {
  // Rounds down, so 1023 bytes count as 0 and 1024 as 1.
  size_t k = bytes >> 10;
  return k > INT_MAX ? INT_MAX : static_cast<int>(k);
}

}  // namespace

int lua_getgcthreshold(lua_State* L) { return kilobytes(G(L)->GCthreshold); }

int lua_getgccount(lua_State* L) { return kilobytes(G(L)->nblocks); }

void lua_setgcthreshold(lua_State* L, int newthreshold) {
  // 4194304 KB is 2^32 bytes, one more than kMaxThreshold, so it and anything above or below zero
  // become the maximum. The largest value taken literally is 4194303.
  if (newthreshold < 0 || newthreshold >= 4194304)
    G(L)->GCthreshold = kMaxThreshold;
  else
    G(L)->GCthreshold = static_cast<size_t>(newthreshold) << 10;
  // The new threshold takes effect at once: setting 0 forces a collection before returning.
  luaC_checkGC(L);
}

// ---- other ----------------------------------------------------------------------

int lua_error(lua_State* L) { luaG_errormsg(L); }

int lua_next(lua_State* L, int idx) {
  const TValue* t = index2any(L, idx);
  if (!ttistable(t)) luaG_typeerror(L, t, "index");
  // The key on top is replaced by the next key, with its value written one slot above, which
  // incr_top then exposes. A nil key starts the traversal; at the end the key is popped and
  // nothing is left.
  int more = luaH_next(L, hvalue(t), L->top - 1);
  if (more)
    incr_top(L);
  else
    L->top--;
  return more;
}

void lua_concat(lua_State* L, int n) {
  if (n >= 2) {
    luaC_checkGC(L);
    luaV_concat(L, n, static_cast<int>(L->top - L->base) - 1);
    // The result lands in the first operand's slot, so n values shrink to one. A count of 1 needs
    // no work and leaves its value as it is.
    L->top -= n - 1;
  } else if (n == 0) {
    setsvalue(L->top, luaS_newlstr(L, "", 0));
    incr_top(L);
  }
}

void* lua_newuserdata(lua_State* L, size_t size) {
  luaC_checkGC(L);
  // A size of 5 becomes 6, while 4 stays 4.
  size = (size + 1) & ~static_cast<size_t>(1);  // even lengths; odd marks a box
  Udata* u = luaS_newudata(L, size);
  setuvalue(L->top, u);
  incr_top(L);
  return udata_block(u);
}

void lua_newuserdatabox(lua_State* L, void* p) {
  Udata* u = luaS_newudata(L, sizeof(void*));
  // The length is overwritten after allocation so that udata_isbox recognises the block and
  // touserdata returns p instead of the block's address.
  u->len = UDATA_BOXLEN;
  *static_cast<void**>(udata_block(u)) = p;
  setuvalue(L->top, u);
  incr_top(L);
}

lua_State* lua_newthread(lua_State* L) {
  luaC_checkGC(L);
  lua_State* L1 = luaE_newthread(L);
  // The new thread is anchored on L's stack; once popped, it lives only as long as something else
  // refers to it.
  setthvalue(L->top, L1);
  incr_top(L);
  return L1;
}

int lua_getn(lua_State* L, int idx) {
  const TValue* t = index2any(L, idx);
  if (!ttistable(t)) luaG_typeerror(L, t, "index");
  Table* h = hvalue(t);
  const TValue* n = luaH_getstr(h, luaS_newliteral(L, "n"));
  // A numeric "n" field overrides any counting.
  if (ttisnumber(n)) return luaO_num2int(nvalue(n));
  int max = 0;
  // Scanning from the end finds the highest non-nil element, so holes are skipped over: 1, nil, 3
  // gives 3.
  for (int i = h->sizearray; i > 0; i--) {
    if (!ttisnil(&h->array[i - 1])) {
      max = i;
      break;
    }
  }
  // Larger integer keys can live in the hash part, so every node is checked and the cost grows
  // with the table's size.
  for (int i = 0; i < sizenode(h); i++) {
    Node* node = gnode(h, i);
    if (ttisnumber(gkey(node)) && !ttisnil(gval(node))) {
      int k = luaO_num2int(nvalue(gkey(node)));
      if (k > max) max = k;
    }
  }
  return max;
}
