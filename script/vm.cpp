// The instruction loop and the value operations it shares with the
// application interface (indexing, comparison, concatenation, conversion).
//
// Lua-to-Lua calls and returns stay inside one loop: no native recursion.
// Whenever the loop calls out or may raise, the current position is stored
// in the call record first (SAVEPC) and the base is reloaded afterwards,
// because any call can reallocate the stack.

#include "script/vm.h"

#include <cstdio>

#include "script/call.h"
#include "script/debug.h"
#include "script/func.h"
#include "script/gc.h"
#include "script/intern.h"
#include "script/opcodes.h"
#include "script/table.h"
#include "script/zio.h"

#define MAXTAGLOOP 100

// ---- conversions --------------------------------------------------------------

const TValue* luaV_tonumber(const TValue* obj, TValue* n) {
  lua_Number num;
  switch (ttype(obj)) {
    case LUA_TNUMBER: return obj;
    case LUA_TSTRING:
      if (!luaO_str2d(getstr(tsvalue(obj)), &num)) return nullptr;
      break;
    case LUA_TWSTRING:
      if (!luaO_wstr2d(getwstr(tsvalue(obj)), &num)) return nullptr;
      break;
    default: return nullptr;
  }
  setnvalue(n, num);
  return n;
}

int luaV_tostring(lua_State* L, StkId obj) {
  if (!ttisnumber(obj)) return 0;
  char s[LUAI_NUMBUF];
  int len = luaO_num2str(nvalue(obj), s);
  setsvalue(obj, luaS_newlstr(L, s, static_cast<size_t>(len)));
  return 1;
}

int luaV_towstring(lua_State* L, StkId obj) {
  if (!ttisnumber(obj)) return 0;
  char s[LUAI_NUMBUF];
  int len = luaO_num2str(nvalue(obj), s);
  lua_WChar w[LUAI_NUMBUF];
  for (int i = 0; i < len; i++) w[i] = static_cast<unsigned char>(s[i]);
  setsvalue(obj, luaS_newlwstr(L, w, static_cast<size_t>(len)));
  return 1;
}

// ---- metamethod calls ----------------------------------------------------------

namespace {

// Calls f(p1, p2) for one result, left at L->top. The arguments are copied
// before the stack may grow (the EXTRA_STACK margin holds them), since they
// may point into the stack.
void callTMres(lua_State* L, const TValue* f, const TValue* p1, const TValue* p2) {
  setobj(L->top, f);
  setobj(L->top + 1, p1);
  setobj(L->top + 2, p2);
  luaD_checkstack(L, 3);
  L->top += 3;
  luaD_call(L, L->top - 3, 1);
  L->top--;
}

void callTM(lua_State* L, const TValue* f, const TValue* p1, const TValue* p2, const TValue* p3) {
  setobj(L->top, f);
  setobj(L->top + 1, p1);
  setobj(L->top + 2, p2);
  setobj(L->top + 3, p3);
  luaD_checkstack(L, 4);
  L->top += 4;
  luaD_call(L, L->top - 4, 0);
}

// The binary metamethod of the first operand, or of the second when the
// first has none; only a function counts.
bool call_binTM(lua_State* L, const TValue* p1, const TValue* p2, StkId res, TMS event) {
  ptrdiff_t result = savestack(L, res);
  const TValue* tm = luaT_gettmbyobj(L, p1, event);
  if (ttisnil(tm)) tm = luaT_gettmbyobj(L, p2, event);
  if (!ttisfunction(tm)) return false;
  callTMres(L, tm, p1, p2);
  res = restorestack(L, result);
  setobj(res, L->top);
  return true;
}

const TValue* get_compTM(lua_State* L, Table* mt1, Table* mt2, TMS event) {
  const TValue* tm1 = fasttm(L, mt1, event);
  if (tm1 == nullptr) return nullptr;
  if (mt1 == mt2) return tm1;
  const TValue* tm2 = fasttm(L, mt2, event);
  if (tm2 == nullptr) return nullptr;
  return luaO_rawequalObj(tm1, tm2) ? tm1 : nullptr;
}

// -1 when the operands have no common order metamethod.
int call_orderTM(lua_State* L, const TValue* p1, const TValue* p2, TMS event) {
  const TValue* tm1 = luaT_gettmbyobj(L, p1, event);
  if (ttisnil(tm1)) return -1;
  const TValue* tm2 = luaT_gettmbyobj(L, p2, event);
  if (!luaO_rawequalObj(tm1, tm2)) return -1;
  callTMres(L, tm1, p1, p2);
  return !l_isfalse(L->top);
}

// Byte strings order by strcoll, piece by piece across embedded zeros.
int l_strcmp(const TString* ls, const TString* rs) {
  const char* l = getstr(ls);
  size_t ll = ls->len;
  const char* r = getstr(rs);
  size_t lr = rs->len;
  for (;;) {
    int temp = std::strcoll(l, r);
    if (temp != 0) return temp;
    size_t len = std::strlen(l);
    if (len == lr) return (len == ll) ? 0 : 1;
    if (len == ll) return -1;
    len++;
    l += len;
    ll -= len;
    r += len;
    lr -= len;
  }
}

int lessequal(lua_State* L, const TValue* l, const TValue* r) {
  if (ttype(l) != ttype(r)) luaG_ordererror(L, l, r);
  if (ttisnumber(l)) return nvalue(l) <= nvalue(r);
  if (ttisstring(l)) return l_strcmp(tsvalue(l), tsvalue(r)) <= 0;
  int res = call_orderTM(L, l, r, TM_LE);
  if (res != -1) return res;
  res = call_orderTM(L, r, l, TM_LT);
  if (res != -1) return !res;
  luaG_ordererror(L, l, r);
}

// A table read that found nil: follow its "__index".
const TValue* index_table(lua_State* L, const TValue* t, const TValue* key, int loop) {
  const TValue* tm = fasttm(L, hvalue(t)->metatable, TM_INDEX);
  if (tm == nullptr) return &luaO_nilobject;
  if (ttisfunction(tm)) {
    callTMres(L, tm, t, key);
    return L->top;
  }
  return luaV_gettable(L, tm, key, loop);
}

// The instruction loop's read of t[key] for a string key when the chain of
// "__index" values holds tables only (classes and their bases): the same
// answer as luaV_gettable, without its calls. Null when the chain needs the
// general read (a function or a non-table "__index", or the loop limit).
inline const TValue* getstr_through_tables(lua_State* L, Table* h, TString* key) {
  for (int loop = 0; loop < MAXTAGLOOP; loop++) {
    const TValue* v = luaH_getstr(h, key);
    if (!ttisnil(v)) return v;
    const TValue* tm = fasttm(L, h->metatable, TM_INDEX);
    if (tm == nullptr) return &luaO_nilobject;
    if (!ttistable(tm)) return nullptr;
    h = hvalue(tm);
  }
  return nullptr;
}

}  // namespace

// ---- indexing -------------------------------------------------------------------

const TValue* luaV_getnotable(lua_State* L, const TValue* t, const TValue* key, int loop) {
  const TValue* tm = luaT_gettmbyobj(L, t, TM_INDEX);
  if (ttisnil(tm)) {
    // No "__index": read from the metatable itself.
    Table* mt = luaT_getmetatable(L, t);
    if (mt == nullptr) luaG_typeerror(L, t, "index");
    TValue mtv;
    sethvalue(&mtv, mt);
    return luaV_gettable(L, &mtv, key, loop);
  }
  if (ttisfunction(tm)) {
    callTMres(L, tm, t, key);
    return L->top;
  }
  return luaV_gettable(L, tm, key, loop);
}

const TValue* luaV_gettable(lua_State* L, const TValue* t, const TValue* key, int loop) {
  if (loop > MAXTAGLOOP) luaG_runerror(L, "loop in gettable");
  if (ttistable(t)) {
    const TValue* v = luaH_get(hvalue(t), key);
    if (!ttisnil(v)) return v;
    return index_table(L, t, key, loop + 1);
  }
  return luaV_getnotable(L, t, key, loop + 1);
}

void luaV_settable(lua_State* L, const TValue* t, const TValue* key, StkId val) {
  TValue hold;  // t may live in a table slot that a store rehashes away
  for (int loop = 0; loop <= MAXTAGLOOP; loop++) {
    const TValue* tm;
    if (ttistable(t)) {
      Table* h = hvalue(t);
      tm = fasttm(L, h->metatable, TM_NEWINDEX);
      if (tm == nullptr || !ttisnil(luaH_get(h, key))) {
        setobj(luaH_set(L, h, key), val);
        return;
      }
    } else {
      tm = luaT_gettmbyobj(L, t, TM_NEWINDEX);
      if (ttisnil(tm)) luaG_typeerror(L, t, "index");
    }
    if (ttisfunction(tm)) {
      callTM(L, tm, t, key, val);
      return;
    }
    hold = *tm;
    t = &hold;
  }
  luaG_runerror(L, "loop in settable");
}

// ---- comparison -----------------------------------------------------------------

int luaV_lessthan(lua_State* L, const TValue* l, const TValue* r) {
  if (ttype(l) != ttype(r)) luaG_ordererror(L, l, r);
  if (ttisnumber(l)) return nvalue(l) < nvalue(r);
  if (ttisstring(l)) return l_strcmp(tsvalue(l), tsvalue(r)) < 0;
  int res = call_orderTM(L, l, r, TM_LT);
  if (res != -1) return res;
  luaG_ordererror(L, l, r);
}

int luaV_equalval(lua_State* L, const TValue* t1, const TValue* t2) {
  const TValue* tm;
  switch (ttype(t1)) {
    case LUA_TNIL: return 1;
    case LUA_TNUMBER: return nvalue(t1) == nvalue(t2);
    case LUA_TBOOLEAN: return bvalue(t1) == bvalue(t2);
    case LUA_TLIGHTUSERDATA: return pvalue(t1) == pvalue(t2);
    case LUA_TUSERDATA:
      if (uvalue(t1) == uvalue(t2)) return 1;
      tm = get_compTM(L, uvalue(t1)->metatable, uvalue(t2)->metatable, TM_EQ);
      break;
    case LUA_TTABLE:
      if (hvalue(t1) == hvalue(t2)) return 1;
      tm = get_compTM(L, hvalue(t1)->metatable, hvalue(t2)->metatable, TM_EQ);
      break;
    default: return gcvalue(t1) == gcvalue(t2);
  }
  if (tm == nullptr) return 0;
  callTMres(L, tm, t1, t2);
  return !l_isfalse(L->top);
}

// ---- concatenation --------------------------------------------------------------

namespace {

// Whether a value joins a run in the given mode, converting a number in place.
bool qualifies(lua_State* L, StkId o, bool wide) {
  if (ttisnumber(o)) return wide ? luaV_towstring(L, o) : luaV_tostring(L, o);
  return wide ? ttiswstring(o) : ttisstring(o);
}

}  // namespace

void luaV_concat(lua_State* L, int total, int last) {
  // One mode for the whole run: that of the last string operand.
  bool wide = false;
  for (int i = 0; i < total; i++) {
    const TValue* o = L->base + last - i;
    if (ttisanystring(o)) {
      wide = ttiswstring(o);
      break;
    }
  }
  const size_t unitsize = wide ? sizeof(lua_WChar) : 1;
  do {
    StkId top = L->base + last + 1;
    int n = 2;
    if (!qualifies(L, top - 2, wide) || !qualifies(L, top - 1, wide)) {
      if (!call_binTM(L, top - 2, top - 1, top - 2, TM_CONCAT)) luaG_concaterror(L, top - 2, top - 1);
    } else if (tsvalue(top - 1)->len > 0) {
      uint64_t tl = static_cast<uint64_t>(tsvalue(top - 1)->len) + tsvalue(top - 2)->len;
      while (n < total && qualifies(L, top - n - 1, wide)) {
        tl += tsvalue(top - n - 1)->len;
        n++;
      }
      if (tl > 4294967293u) luaG_runerror(L, "string size overflow");
      char* buffer = luaZ_openspace(L, &G(L)->buff, static_cast<size_t>(tl) * unitsize);
      size_t pos = 0;
      for (int i = n; i > 0; i--) {
        size_t bytes = tsvalue(top - i)->len * unitsize;
        std::memcpy(buffer + pos, getstr(tsvalue(top - i)), bytes);
        pos += bytes;
      }
      TString* s = wide ? luaS_newlwstr(L, reinterpret_cast<const lua_WChar*>(buffer), static_cast<size_t>(tl))
                        : luaS_newlstr(L, buffer, static_cast<size_t>(tl));
      setsvalue(top - n, s);
    }
    total -= n - 1;
    last -= n - 1;
  } while (total > 1);
}

// ---- arithmetic -----------------------------------------------------------------

namespace {

void Arith(lua_State* L, StkId ra, const TValue* rb, const TValue* rc, TMS op) {
  TValue tempb, tempc;
  const TValue* b = luaV_tonumber(rb, &tempb);
  const TValue* c = b ? luaV_tonumber(rc, &tempc) : nullptr;
  if (b && c) {
    switch (op) {
      case TM_ADD: setnvalue(ra, nvalue(b) + nvalue(c)); break;
      case TM_SUB: setnvalue(ra, nvalue(b) - nvalue(c)); break;
      case TM_MUL: setnvalue(ra, nvalue(b) * nvalue(c)); break;
      case TM_DIV: setnvalue(ra, nvalue(b) / nvalue(c)); break;
      case TM_POW: {
        // ^ on converted strings hands the numbers to the global __pow.
        const TValue* f = luaH_getstr(hvalue(gt(L)), G(L)->tmname[TM_POW]);
        if (!ttisfunction(f)) luaG_runerror(L, "`__pow' (`^' operator) is not a function");
        ptrdiff_t res = savestack(L, ra);
        TValue nb = *b, nc = *c;
        callTMres(L, f, &nb, &nc);
        setobj(restorestack(L, res), L->top);
        break;
      }
      default: break;
    }
  } else if (!call_binTM(L, rb, rc, ra, op)) {
    luaG_aritherror(L, rb, rc);
  }
}

// The numeric for loop's turn when a tag is not a number (its first turn
// when the limit or the step is a string): the limit and the step are
// converted in place, or the turn raises. True when the loop goes on; the
// new counter is then stored.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
bool forloop_convert(lua_State* L, StkId ra) {
  StkId plimit = ra + 1;
  StkId pstep = ra + 2;
  if (!ttisnumber(ra)) luaG_runerror(L, "`for' initial value must be a number");
  if (luaV_tonumber(plimit, plimit) == nullptr) luaG_runerror(L, "`for' limit must be a number");
  if (luaV_tonumber(pstep, pstep) == nullptr) luaG_runerror(L, "`for' step must be a number");
  lua_Number step = nvalue(pstep);
  lua_Number idx = nvalue(ra) + step;
  lua_Number limit = nvalue(plimit);
  if (!(step > 0 ? idx <= limit : idx >= limit)) return false;
  ra->value.n = idx;
  return true;
}

inline lua_Number bitop(OpCode op, uint32_t x, uint32_t y) {
  switch (op) {
    case OP_BAND: return x & y;
    case OP_BOR: return x | y;
    case OP_SHL: return static_cast<uint32_t>(x << (y & 31));
    case OP_SHR: return x >> (y & 31);
    default: return x ^ y;  // OP_POW on two numbers
  }
}

}  // namespace

// ---- the instruction loop ---------------------------------------------------------

#define RA(i) (base + GetArgA(i))
#define RB(i) (base + GetArgB(i))
#define RKB(i) rk<POS_B>(base, kbias, i)
#define RKC(i) rk<POS_C>(base, kbias, i)

// The fast paths are the likely ones: laid out straight, they run without
// taken jumps.
#if defined(__GNUC__)
#define likely(x) __builtin_expect(!!(x), 1)
#define unlikely(x) __builtin_expect(!!(x), 0)
#else
#define likely(x) (x)
#define unlikely(x) (x)
#endif

namespace {

// A register or a constant operand of the field at bit kPos, chosen
// without a branch: the field is scaled by the value size in the same mask
// that extracts it, both addresses are formed, and a conditional move picks
// one. With a branch, GCC put one of the two cases out of line in every
// instruction that reads such operands: two taken jumps per operand.
// kbias is the address of the constants minus MAXSTACK values, so that a
// constant operand indexes it directly.
static_assert(sizeof(TValue) == 16, "rk scales the operand in its mask");
template <int kPos>
inline TValue* rk(TValue* base, uintptr_t kbias, Instruction i) {
  uintptr_t off = (i >> (kPos - 4)) & (uintptr_t(MAXARG_B) << 4);
  uintptr_t r = reinterpret_cast<uintptr_t>(base) + off;
  uintptr_t c = kbias + off;
  return reinterpret_cast<TValue*>(off >= (uintptr_t(MAXSTACK) << 4) ? c : r);
}

}  // namespace
#define KBx(i) (k + GetArgBx(i))

// Dispatch: a jump table of label addresses where the compiler has them
// (each instruction ends in its own indirect jump, which predicts far
// better than one shared switch), a switch elsewhere. Each instruction
// forms R(A) itself, after the jump: the tests and jumps, which do not use
// it, then skip that work.
#if defined(__GNUC__)
#define vmdispatch(o) goto* disptab[o];
#define vmcase(l) L_##l: ra = RA(i);
#define vmdefault L_DEFAULT
#define vmbreak        \
  {                    \
    i = *pc++;         \
    goto* disptab[GetOpCode(i)]; \
  }
#else
#define vmdispatch(o) switch (o)
#define vmcase(l) case l:
#define vmdefault default
#define vmbreak break
#endif

#define SAVEPC() (L->ci->savedpc = pc)

// The instruction sBx jumps to from p. In a loop the next instruction's
// address waits on this arithmetic, so it is kept short: the field is
// extracted already scaled to bytes (an unscaled address computation takes
// one cycle, a scaled one two) and the bias folds into that computation.
inline const Instruction* jumptarget(const Instruction* p, Instruction i) {
  static_assert(sizeof(Instruction) == 4, "jumptarget scales the field in its mask");
  uintptr_t off = (uintptr_t(i) >> (POS_Bx - 2)) & (uintptr_t(MAXARG_Bx) << 2);
  return reinterpret_cast<const Instruction*>(reinterpret_cast<uintptr_t>(p) + off -
                                              uintptr_t(MAXARG_sBx) * sizeof(Instruction));
}

// One step of a bounded run. The loop is built twice, for bounded states
// and for the rest, so the loops of ordinary states carry no count at all.
#define SPENDSTEP() (kBudgeted && luaE_spendsteps(L, 1))

// Takes the jump that follows a test. Loops compiled with their test at the
// end jump back here, so backward jumps spend the step budget too.
#define CONDJUMP()                                                                \
  do {                                                                            \
    if (kBudgeted && GetArgSBx(*pc) < 0 && SPENDSTEP()) PROTECT(luaD_outofsteps(L)); \
    pc = jumptarget(pc + 1, *pc);                                                  \
  } while (0)
#define PROTECT(x) \
  do {             \
    SAVEPC();      \
    x;             \
    base = L->base; \
  } while (0)

// GCC otherwise merges the identical dispatch tails back into one jump.
namespace {

template <bool kBudgeted>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-crossjumping", "no-gcse")))
#endif
StkId execute(lua_State* L) {
#if defined(__GNUC__)
  static void* const disptab[64] = {
      &&L_OP_MOVE,     &&L_OP_LOADK,    &&L_OP_LOADBOOL, &&L_OP_LOADNIL,  &&L_OP_GETUPVAL,  &&L_OP_GETGLOBAL,
      &&L_OP_GETTABLE, &&L_OP_SETGLOBAL, &&L_OP_SETUPVAL, &&L_OP_SETTABLE, &&L_OP_NEWTABLE,  &&L_OP_SELF,
      &&L_OP_ADD,      &&L_OP_SUB,      &&L_OP_MUL,      &&L_OP_DIV,      &&L_OP_BAND,      &&L_OP_BOR,
      &&L_OP_SHL,      &&L_OP_SHR,      &&L_OP_POW,      &&L_OP_UNM,      &&L_OP_NOT,       &&L_OP_CONCAT,
      &&L_OP_JMP,      &&L_OP_EQ,       &&L_OP_LT,       &&L_OP_LE,       &&L_OP_TEST,      &&L_OP_CALL,
      &&L_OP_TAILCALL, &&L_OP_RETURN,   &&L_OP_FORLOOP,  &&L_OP_TFORLOOP, &&L_OP_TFORPREP,  &&L_OP_SETLIST,
      &&L_OP_SETLISTO, &&L_OP_CLOSE,    &&L_OP_CLOSURE,
      // 39 .. 63
      &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT,
      &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT,
      &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT, &&L_DEFAULT,
      &&L_DEFAULT};
#endif
  LClosure* cl;
  TValue* k;
  uintptr_t kbias;
  StkId base;
  const Instruction* pc;
callentry:
  // Running (again): the frame is no longer waiting on a call of its own,
  // so a metamethod it calls next returns to native code, not into this loop.
  L->ci->state = (L->ci->state | CI_HASFRAME) & ~CI_CALLING;
frameentry:
  pc = L->ci->savedpc;
  cl = &clvalue(L->base - 1)->l;
  base = L->base;
  k = cl->p->k;
  kbias = reinterpret_cast<uintptr_t>(k) - MAXSTACK * sizeof(TValue);
  Instruction i;
  StkId ra;
  for (;;) {
    i = *pc++;
    ra = RA(i);
    vmdispatch(GetOpCode(i)) {
      vmcase(OP_MOVE) setobj(ra, RB(i)); vmbreak;
      vmcase(OP_LOADK) setobj(ra, KBx(i)); vmbreak;
      vmcase(OP_LOADBOOL)
        setbvalue(ra, GetArgB(i));
        if (GetArgC(i)) pc++;
        vmbreak;
      vmcase(OP_LOADNIL) {
        TValue* rb = RB(i);
        do setnilvalue(rb--);
        while (rb >= ra);
        vmbreak;
      }
      vmcase(OP_GETUPVAL) setobj(ra, cl->upvals[GetArgB(i)]->v); vmbreak;
      vmcase(OP_GETGLOBAL) {
        TValue* rb = KBx(i);
        if (ttistable(&cl->g) && ttisanystring(rb)) {
          const TValue* v = luaH_getstr(hvalue(&cl->g), tsvalue(rb));
          if (!ttisnil(v)) {
            setobj(ra, v);
            vmbreak;
          }
        }
        const TValue* v;
        PROTECT(v = luaV_gettable(L, &cl->g, rb, 0));
        setobj(RA(i), v);
        vmbreak;
      }
      vmcase(OP_GETTABLE) {
        StkId rb = RB(i);
        TValue* rc = RKC(i);
        if (ttistable(rb)) {
          Table* h = hvalue(rb);
          const TValue* v;
          if (ttisanystring(rc)) {
            v = getstr_through_tables(L, h, tsvalue(rc));
            if (v != nullptr) {
              setobj(ra, v);
              vmbreak;
            }
          } else {
            v = ttisnumber(rc) ? luaH_arrayslot(h, nvalue(rc)) : nullptr;
            if (v == nullptr) v = luaH_get(h, rc);
            if (!ttisnil(v)) {
              setobj(ra, v);
              vmbreak;
            }
            if (fasttm(L, h->metatable, TM_INDEX) == nullptr) {
              setnilvalue(ra);
              vmbreak;
            }
          }
        }
        const TValue* v;
        PROTECT(v = luaV_gettable(L, rb, rc, 0));
        setobj(RA(i), v);
        vmbreak;
      }
      vmcase(OP_SETGLOBAL) PROTECT(luaV_settable(L, &cl->g, KBx(i), ra)); vmbreak;
      vmcase(OP_SETUPVAL) {
        UpVal* uv = cl->upvals[GetArgB(i)];
        setobj(uv->v, ra);
        vmbreak;
      }
      vmcase(OP_SETTABLE) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (ttistable(ra)) {
          Table* h = hvalue(ra);
          if (fasttm(L, h->metatable, TM_NEWINDEX) == nullptr) {
            if (ttisnumber(rb)) {
              TValue* slot = luaH_arrayslot(h, nvalue(rb));
              if (slot) {
                setobj(slot, rc);
                vmbreak;
              }
            } else if (ttisanystring(rb)) {
              // A field that is already set takes the value in place.
              const TValue* slot = luaH_getstr(h, tsvalue(rb));
              if (!ttisnil(slot)) {
                setobj(const_cast<TValue*>(slot), rc);
                vmbreak;
              }
            }
            TValue* slot;
            PROTECT(slot = luaH_set(L, h, rb));
            setobj(slot, RKC(i));
            vmbreak;
          }
        }
        PROTECT(luaV_settable(L, ra, rb, rc));
        vmbreak;
      }
      vmcase(OP_NEWTABLE) {
        // The table pays for its size hint itself (table.cpp).
        PROTECT(sethvalue(ra, luaH_new(L, luaG_tablesizehint(GetArgB(i)), GetArgC(i))); luaC_checkGC(L));
        vmbreak;
      }
      vmcase(OP_SELF) {
        StkId rb = RB(i);
        TValue* rc = RKC(i);
        setobj(ra + 1, rb);
        if (ttistable(rb) && ttisanystring(rc)) {
          const TValue* v = getstr_through_tables(L, hvalue(rb), tsvalue(rc));
          if (v != nullptr) {
            setobj(ra, v);
            vmbreak;
          }
        }
        const TValue* v;
        PROTECT(v = luaV_gettable(L, ra + 1, rc, 0));
        setobj(RA(i), v);
        vmbreak;
      }
      vmcase(OP_ADD) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          setnvalue(ra, nvalue(rb) + nvalue(rc));
        else
          PROTECT(Arith(L, ra, rb, rc, TM_ADD));
        vmbreak;
      }
      vmcase(OP_SUB) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          setnvalue(ra, nvalue(rb) - nvalue(rc));
        else
          PROTECT(Arith(L, ra, rb, rc, TM_SUB));
        vmbreak;
      }
      vmcase(OP_MUL) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          setnvalue(ra, nvalue(rb) * nvalue(rc));
        else
          PROTECT(Arith(L, ra, rb, rc, TM_MUL));
        vmbreak;
      }
      vmcase(OP_DIV) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          setnvalue(ra, nvalue(rb) / nvalue(rc));
        else
          PROTECT(Arith(L, ra, rb, rc, TM_DIV));
        vmbreak;
      }
      vmcase(OP_BAND)
      vmcase(OP_BOR)
      vmcase(OP_SHL)
      vmcase(OP_SHR) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (ttisnumber(rb) && ttisnumber(rc)) {
          setnvalue(ra, bitop(GetOpCode(i), luaO_num2u32(nvalue(rb)), luaO_num2u32(nvalue(rc))));
          vmbreak;
        }
        SAVEPC();
        luaG_aritherror(L, rb, rc);
      }
      vmcase(OP_POW) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          setnvalue(ra, bitop(OP_POW, luaO_num2u32(nvalue(rb)), luaO_num2u32(nvalue(rc))));
        else
          PROTECT(Arith(L, ra, rb, rc, TM_POW));
        vmbreak;
      }
      vmcase(OP_UNM) {
        const TValue* rb = RB(i);
        TValue temp;
        if (ttisnumber(rb)) {
          setnvalue(ra, -nvalue(rb));
        } else if ((rb = luaV_tonumber(rb, &temp)) != nullptr) {
          setnvalue(ra, -nvalue(rb));
        } else {
          setnilvalue(&temp);
          bool done;
          PROTECT(done = call_binTM(L, RB(i), &temp, ra, TM_UNM));
          if (!done) luaG_aritherror(L, RB(i), &temp);
        }
        vmbreak;
      }
      vmcase(OP_NOT) {
        int res = l_isfalse(RB(i));
        setbvalue(ra, res);
        vmbreak;
      }
      vmcase(OP_CONCAT) {
        int b = GetArgB(i);
        int c = GetArgC(i);
        PROTECT(luaV_concat(L, c - b + 1, c); luaC_checkGC(L));
        setobj(RA(i), base + b);
        vmbreak;
      }
      vmcase(OP_JMP) {
        if (kBudgeted && GetArgSBx(i) < 0 && SPENDSTEP()) PROTECT(luaD_outofsteps(L));
        pc = jumptarget(pc, i);
        vmbreak;
      }
      vmcase(OP_EQ) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        int res;
        if (rb->tt != rc->tt)
          res = 0;
        else if (ttisnumber(rb))
          res = nvalue(rb) == nvalue(rc);
        else
          PROTECT(res = luaV_equalval(L, rb, rc));
        if (res != GetArgA(i))
          pc++;
        else
          CONDJUMP();
        vmbreak;
      }
      vmcase(OP_LT) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        int res;
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          res = nvalue(rb) < nvalue(rc);
        else
          PROTECT(res = luaV_lessthan(L, rb, rc));
        if (res != GetArgA(i))
          pc++;
        else
          CONDJUMP();
        vmbreak;
      }
      vmcase(OP_LE) {
        TValue* rb = RKB(i);
        TValue* rc = RKC(i);
        int res;
        if (likely(ttisnumber(rb) && ttisnumber(rc)))
          res = nvalue(rb) <= nvalue(rc);
        else
          PROTECT(res = lessequal(L, rb, rc));
        if (res != GetArgA(i))
          pc++;
        else
          CONDJUMP();
        vmbreak;
      }
      vmcase(OP_TEST) {
        TValue* rb = RB(i);
        if (l_isfalse(rb) == GetArgC(i)) {
          pc++;
        } else {
          setobj(ra, rb);
          CONDJUMP();
        }
        vmbreak;
      }
      vmcase(OP_CALL)
      vmcase(OP_TAILCALL) {
        int b = GetArgB(i);
        if (b != 0) L->top = ra + b;  // else the previous instruction set the top
        int nresults = GetArgC(i) - 1;
        StkId firstResult;
        SAVEPC();
        if (SPENDSTEP()) luaD_outofsteps(L);
        if (ttisfunction(ra) && !clvalue(ra)->c.isC && !clvalue(ra)->l.p->is_vararg) {
          // The common Lua-to-Lua call, without leaving the loop.
          const Proto* p = clvalue(ra)->l.p;
          if (L->stack_last - L->top <= p->maxstacksize) {
            ptrdiff_t funcr = savestack(L, ra);
            luaD_growstack(L, p->maxstacksize);
            ra = restorestack(L, funcr);
          }
          luaD_enterLua(L, ra, p);
          firstResult = nullptr;
        } else {
          firstResult = luaD_precall(L, ra);
        }
        if (firstResult) {
          if (firstResult > L->top) {
            // A native function yielded: park this frame.
            (L->ci - 1)->savedpc = pc;
            (L->ci - 1)->state = CI_SAVEDPC;
            return nullptr;
          }
          luaD_poscall(L, nresults, firstResult);
          if (nresults >= 0) L->top = L->ci->top;
          base = L->base;
          vmbreak;
        }
        if (GetOpCode(i) == OP_CALL) {
          // The caller's position is saved already; the new record gets its
          // final state in one store.
          (L->ci - 1)->state = CI_SAVEDPC | CI_CALLING;
          L->ci->state = CI_SAVEDPC | CI_HASFRAME;
          goto frameentry;
        } else {
          // Tail call: slide the new frame down over the caller's.
          CallInfo* caller = L->ci - 1;
          base = caller->base;
          ra = RA(i);
          if (L->openupval && gco2uv(L->openupval)->v >= base) luaF_close(L, base);
          int aux = 0;
          for (; ra + aux < L->top; aux++) setobj(base + aux - 1, ra + aux);
          caller->top = L->top = base + aux;
          caller->savedpc = L->ci->savedpc;
          caller->tailcalls++;
          caller->state = CI_SAVEDPC;
          L->ci--;
          L->base = L->ci->base;
        }
        goto callentry;
      }
      vmcase(OP_RETURN) {
        CallInfo* ci = L->ci - 1;
        int b = GetArgB(i);
        if (b != 0) L->top = ra + b - 1;
        if (L->openupval && gco2uv(L->openupval)->v >= base) luaF_close(L, base);
        if (!(ci->state & CI_CALLING)) {  // back to native code
          L->ci->state = CI_SAVEDPC;
          L->ci->savedpc = pc;
          return ra;
        }
        int nresults = GetArgC(*(ci->savedpc - 1)) - 1;
        luaD_poscall(L, nresults, ra);
        if (nresults >= 0) L->top = L->ci->top;
        // The caller runs on; it is no longer waiting on its call.
        L->ci->state = CI_SAVEDPC | CI_HASFRAME;
        goto frameentry;
      }
      vmcase(OP_FORLOOP) {
        // The body may assign the counter, and a loaded chunk may write the
        // limit or the step, so every turn tests the three tags: in one
        // branch, which keeps a short loop measurably faster than three.
        if (likely(((ra->tt ^ LUA_TNUMBER) | ((ra + 1)->tt ^ LUA_TNUMBER) | ((ra + 2)->tt ^ LUA_TNUMBER)) == 0)) {
          lua_Number step = nvalue(ra + 2);
          lua_Number idx = nvalue(ra) + step;
          // Two tests, not one on a merged condition: each arm's exit is
          // then one branch on the comparison.
          if (step > 0) {
            if (unlikely(!(idx <= nvalue(ra + 1)))) vmbreak;
          } else if (unlikely(!(idx >= nvalue(ra + 1)))) {
            vmbreak;
          }
          ra->value.n = idx;
          pc = jumptarget(pc, i);
          if (SPENDSTEP()) PROTECT(luaD_outofsteps(L));
          vmbreak;
        }
        SAVEPC();
        if (forloop_convert(L, ra)) {
          pc = jumptarget(pc, i);
          if (SPENDSTEP()) luaD_outofsteps(L);
        }
        vmbreak;
      }
      vmcase(OP_TFORLOOP) {
        int nvar = GetArgC(i) + 1;
        StkId cb = ra + nvar + 2;
        setobj(cb, ra);
        setobj(cb + 1, ra + 1);
        setobj(cb + 2, ra + 2);
        L->top = cb + 3;
        PROTECT(luaD_call(L, cb, nvar));
        L->top = L->ci->top;
        ra = RA(i) + 2;
        cb = ra + nvar;
        do {
          nvar--;
          setobj(ra + nvar, cb + nvar);
        } while (nvar > 0);
        if (ttisnil(ra))
          pc++;
        else
          CONDJUMP();
        vmbreak;
      }
      vmcase(OP_TFORPREP) {
        if (ttistable(ra)) {
          setobj(ra + 1, ra);
          TString* name;
          PROTECT(name = luaS_newliteral(L, "next"));
          ra = RA(i);
          setobj(ra, luaH_getstr(hvalue(gt(L)), name));
        }
        int sbx = GetArgSBx(i);
        if (sbx < 0 && SPENDSTEP()) PROTECT(luaD_outofsteps(L));
        pc += sbx;
        vmbreak;
      }
      vmcase(OP_SETLIST)
      vmcase(OP_SETLISTO) {
        SAVEPC();
        if (!ttistable(ra)) luaG_typeerror(L, ra, "index");
        Table* h = hvalue(ra);
        int bc = GetArgBx(i);
        int n;
        if (GetOpCode(i) == OP_SETLIST) {
          n = (bc & (LFIELDS_PER_FLUSH - 1)) + 1;
        } else {
          n = static_cast<int>(L->top - ra) - 1;
          L->top = L->ci->top;
        }
        bc &= ~(LFIELDS_PER_FLUSH - 1);
        // Items go in from last to first, which decides the table's layout.
        for (; n > 0; n--) setobj(luaH_setnum(L, h, bc + n), ra + n);
        vmbreak;
      }
      vmcase(OP_CLOSE) luaF_close(L, ra); vmbreak;
      vmcase(OP_CLOSURE) {
        SAVEPC();
        Proto* p = cl->p->p[GetArgBx(i)];
        int nup = p->nups;
        Closure* ncl = luaF_newLclosure(L, nup, &cl->g);
        ncl->l.p = p;
        for (int j = 0; j < nup; j++, pc++) {
          if (GetOpCode(*pc) == OP_GETUPVAL)
            ncl->l.upvals[j] = cl->upvals[GetArgB(*pc)];
          else
            ncl->l.upvals[j] = luaF_findupval(L, base + GetArgB(*pc));
        }
        setclvalue(ra, ncl);
        PROTECT(luaC_checkGC(L));
        vmbreak;
      }
      vmdefault: vmbreak;  // opcodes 39 .. 63 do nothing
    }
  }
}

}  // namespace

StkId luaV_execute(lua_State* L) {
  return G(L)->budgeted ? execute<true>(L) : execute<false>(L);
}
