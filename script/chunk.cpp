// Precompiled chunks: the writer (this machine's byte order) and the loader
// (either byte order). Ints and sizes are 4 bytes in every chunk, whatever
// the host's int and size_t are.

#include "script/chunk.h"

#include "script/debug.h"
#include "script/func.h"
#include "script/intern.h"
#include "script/opcodes.h"
#include "script/state.h"
#include "script/zio.h"

namespace {

const char kSignature[] = "\x1bLua";
constexpr int kVersion = 0x50;
// A sample in the number format, written after the sizes. loadheader compares it as an integer, so
// a difference lost in that conversion does not count.
constexpr lua_Number kTestNumber = 3.14159265358979323846e7;
const lua_WChar kNoUnits = 0;

// The sizes a chunk must declare, in header order.
struct SizeField {
  const char* name;
  int value;
};
// OP, A, B and C are field widths in bits: 6 + 8 + 9 + 9 = 32 fills the 4 bytes of an Instruction.
// luaU_dump writes the values in this order and loadheader expects the same, so reordering the
// table changes the format.
const SizeField kSizes[] = {{"int", 4}, {"size_t", 4}, {"Instruction", 4}, {"OP", 6},
                            {"A", 8},   {"B", 9},      {"C", 9},           {"number", 8}};

// ---- writer ---------------------------------------------------------------------

struct DumpState {
  lua_State* L;
  lua_Chunkwriter writer;
  void* data;
};

void dumpblock(DumpState* D, const void* b, size_t size) { D->writer(D->L, b, size, D->data); }
void dumpbyte(DumpState* D, int y) {
  char x = static_cast<char>(y);
  dumpblock(D, &x, 1);
}
void dumpint(DumpState* D, int x) {
  int32_t v = x;
  dumpblock(D, &v, 4);
}
void dumpsize(DumpState* D, size_t x) {
  uint32_t v = static_cast<uint32_t>(x);
  dumpblock(D, &v, 4);
}
void dumpnumber(DumpState* D, lua_Number x) { dumpblock(D, &x, sizeof(x)); }

// The count includes the terminator, which leaves 0 free to mean no string: "abc" is written as 4,
// an empty string as 1. Wide strings count units, not bytes.
void dumpstring(DumpState* D, const TString* s) {
  if (s == nullptr) {
    dumpsize(D, 0);
  } else if (s->tt == LUA_TWSTRING) {
    dumpsize(D, s->len + 1);
    dumpblock(D, getwstr(s), (s->len + 1) * sizeof(lua_WChar));
  } else {
    dumpsize(D, s->len + 1);
    dumpblock(D, getstr(s), s->len + 1);
  }
}

void dumpfunction(DumpState* D, const Proto* f, const TString* parentsource) {
  // A nested function that shares its parent's source is written without one, and loadfunction
  // puts the parent's back. The main function has a null parent here, so its own source is written
  // out.
  dumpstring(D, f->source == parentsource ? nullptr : f->source);
  dumpint(D, f->lineDefined);
  dumpbyte(D, f->nups);
  dumpbyte(D, f->numparams);
  dumpbyte(D, f->is_vararg);
  dumpbyte(D, f->maxstacksize);
  dumpint(D, f->sizelineinfo);
  dumpblock(D, f->lineinfo, sizeof(int) * f->sizelineinfo);
  dumpint(D, f->sizelocvars);
  for (int i = 0; i < f->sizelocvars; i++) {
    dumpstring(D, f->locvars[i].varname);
    dumpint(D, f->locvars[i].startpc);
    dumpint(D, f->locvars[i].endpc);
  }
  dumpint(D, f->sizeupvalues);
  for (int i = 0; i < f->sizeupvalues; i++) dumpstring(D, f->upvalues[i]);
  dumpint(D, f->sizek);
  for (int i = 0; i < f->sizek; i++) {
    const TValue* o = &f->k[i];
    dumpbyte(D, ttype(o));
    switch (ttype(o)) {
      case LUA_TNUMBER: dumpnumber(D, nvalue(o)); break;
      case LUA_TSTRING:
      case LUA_TWSTRING: dumpstring(D, tsvalue(o)); break;
      default: break;  // nil, and kinds the compiler never makes: the tag alone
    }
  }
  dumpint(D, f->sizep);
  for (int i = 0; i < f->sizep; i++) dumpfunction(D, f->p[i], f->source);
  dumpint(D, f->sizecode);
  dumpblock(D, f->code, sizeof(Instruction) * f->sizecode);
}

// ---- loader ---------------------------------------------------------------------

struct LoadState {
  lua_State* L;
  ZIO* z;
  Mbuffer* b;
  bool swap;
  const char* name;
};

[[noreturn]] void unexpectedEnd(LoadState* S) { luaG_runerror(S->L, "unexpected end of file in %s", S->name); }

int loadbyte(LoadState* S) {
  int c = zgetc(S->z);
  if (c == EOZ) unexpectedEnd(S);
  return c;
}

void loadblock(LoadState* S, void* b, size_t size) {
  if (luaZ_read(S->z, b, size) != 0) unexpectedEnd(S);
}

// One item of n bytes, in native order.
void loaditem(LoadState* S, void* b, size_t n) {
  loadblock(S, b, n);
  // For n = 4 this exchanges bytes 0 and 3, then 1 and 2. Call it with one item at a time: a block
  // of several would also get its items in reverse order.
  if (S->swap) {
    unsigned char* p = static_cast<unsigned char*>(b);
    for (size_t i = 0; i < n / 2; i++) std::swap(p[i], p[n - 1 - i]);
  }
}

int loadint(LoadState* S) {
  int32_t x;
  loaditem(S, &x, 4);
  // Counts and positions pass through here, so refusing negatives spares the callers a check
  // before they size an array. loadlines reads its line numbers without this test.
  if (x < 0) luaG_runerror(S->L, "bad integer in %s", S->name);
  return x;
}

size_t loadsize(LoadState* S) {
  uint32_t x;
  loaditem(S, &x, 4);
  return x;
}

lua_Number loadnumber(LoadState* S) {
  lua_Number x;
  loaditem(S, &x, sizeof(x));
  return x;
}

// Absent strings come back as null; the callers decide what stands in.
TString* loadstring(LoadState* S) {
  size_t size = loadsize(S);
  if (size == 0) return nullptr;
  char* s = luaZ_openspace(S->L, S->b, size);
  // Bytes have no order, so the text is read in one block without a swap. The terminator is read
  // too, then left out of the string's length.
  loadblock(S, s, size);
  return luaS_newlstr(S->L, s, size - 1);
}

TString* loadwstring(LoadState* S) {
  size_t count = loadsize(S);
  if (count == 0) return luaS_newlwstr(S->L, &kNoUnits, 0);
  // Tested before the count is doubled, so that the size in bytes cannot wrap around.
  if (count > MAX_SIZET / 2) luaG_runerror(S->L, "memory allocation error: block too big");
  lua_WChar* units = reinterpret_cast<lua_WChar*>(luaZ_openspace(S->L, S->b, count * 2));
  loadblock(S, units, count * 2);
  if (S->swap) {
    for (size_t i = 0; i < count; i++) units[i] = static_cast<lua_WChar>((units[i] >> 8) | (units[i] << 8));
  }
  return luaS_newlwstr(S->L, units, count - 1);
}

// Each array is sized only once it is filled with safe values, so a load
// cut short leaves a prototype the collector can free.
template <typename T>
T* loadvector(LoadState* S, int n, int& sizefield) {
  T* v = luaM_newvector<T>(S->L, n);
  for (int i = 0; i < n; i++) v[i] = T();
  sizefield = n;
  return v;
}

void loadcode(LoadState* S, Proto* f) {
  int n = loadint(S);
  f->code = loadvector<Instruction>(S, n, f->sizecode);
  for (int i = 0; i < n; i++) loaditem(S, &f->code[i], 4);
}

void loadlines(LoadState* S, Proto* f) {
  int n = loadint(S);
  f->lineinfo = loadvector<int>(S, n, f->sizelineinfo);
  for (int i = 0; i < n; i++) {
    int32_t line;
    loaditem(S, &line, 4);
    f->lineinfo[i] = line;
  }
}

void loadlocals(LoadState* S, Proto* f) {
  int n = loadint(S);
  f->locvars = loadvector<LocVar>(S, n, f->sizelocvars);
  for (int i = 0; i < n; i++) {
    TString* name = loadstring(S);
    f->locvars[i].varname = name ? name : luaS_newliteral(S->L, "");
    f->locvars[i].startpc = loadint(S);
    f->locvars[i].endpc = loadint(S);
  }
}

void loadupvalues(LoadState* S, Proto* f) {
  int n = loadint(S);
  // The names may be left out altogether; otherwise there must be one per upvalue. The test needs
  // f->nups, which loadfunction reads earlier.
  if (n != 0 && n != f->nups)
    luaG_runerror(S->L, "bad nupvalues in %s: read %d; expected %d", S->name, n, f->nups);
  f->upvalues = loadvector<TString*>(S, n, f->sizeupvalues);
  for (int i = 0; i < n; i++) {
    TString* name = loadstring(S);
    f->upvalues[i] = name ? name : luaS_newliteral(S->L, "");
  }
}

Proto* loadfunction(LoadState* S, TString* parentsource);

void loadconstants(LoadState* S, Proto* f) {
  int n = loadint(S);
  TValue nil;
  setnilvalue(&nil);
  f->k = luaM_newvector<TValue>(S->L, n);
  // The slots are nil before sizek is set, so an error later in this function leaves no undefined
  // value in the array.
  for (int i = 0; i < n; i++) f->k[i] = nil;
  f->sizek = n;
  for (int i = 0; i < n; i++) {
    TValue* o = &f->k[i];
    int t = loadbyte(S);
    switch (t) {
      case LUA_TNIL: break;
      case LUA_TNUMBER: setnvalue(o, loadnumber(S)); break;
      case LUA_TSTRING: {
        TString* s = loadstring(S);
        setsvalue(o, s ? s : luaS_newliteral(S->L, ""));
        break;
      }
      case LUA_TWSTRING: setsvalue(o, loadwstring(S)); break;
      default: luaG_runerror(S->L, "bad constant type (%d) in %s", t, S->name);
    }
  }
  // Nested functions come right after the constants, as dumpfunction writes them. They inherit
  // f->source, so it has to be settled before this call.
  n = loadint(S);
  f->p = loadvector<Proto*>(S, n, f->sizep);
  for (int i = 0; i < n; i++) f->p[i] = loadfunction(S, f->source);
}

Proto* loadfunction(LoadState* S, TString* parentsource) {
  Proto* f = luaF_newproto(S->L);
  TString* source = loadstring(S);
  f->source = source ? source : parentsource;
  f->lineDefined = loadint(S);
  f->nups = static_cast<lu_byte>(loadbyte(S));
  f->numparams = static_cast<lu_byte>(loadbyte(S));
  f->is_vararg = static_cast<lu_byte>(loadbyte(S));
  f->maxstacksize = static_cast<lu_byte>(loadbyte(S));
  // These calls must keep the order in which dumpfunction writes the parts. The chunk has no
  // markers between them, so another order would read one part as the next.
  loadlines(S, f);
  loadlocals(S, f);
  loadupvalues(S, f);
  loadconstants(S, f);
  loadcode(S, f);
  // The check comes last because it gets just the prototype, which has to be filled by then.
  // Nested functions went through it in their own loadfunction.
  if (!luaG_checkcode(f)) luaG_runerror(S->L, "bad code in %s", S->name);
  return f;
}

void loadheader(LoadState* S) {
  for (const char* s = kSignature; *s; s++) {
    if (loadbyte(S) != static_cast<unsigned char>(*s)) luaG_runerror(S->L, "bad signature in %s", S->name);
  }
  int version = loadbyte(S);
  if (version > kVersion)
    luaG_runerror(S->L, "%s too new: read version %d.%d; expected at most %d.%d", S->name, version >> 4,
                  version & 15, kVersion >> 4, kVersion & 15);
  if (version < kVersion)
    luaG_runerror(S->L, "%s too old: read version %d.%d; expected at least %d.%d", S->name, version >> 4,
                  version & 15, kVersion >> 4, kVersion & 15);
  // Must be set before the test number is read, the first item here with more than one byte. The
  // sizes in between are single bytes and need no swap.
  S->swap = luaU_endianness() != loadbyte(S);
  for (const SizeField& field : kSizes) {
    int read = loadbyte(S);
    if (read != field.value)
      luaG_runerror(S->L, "virtual machine mismatch in %s: size of %s is %d but read %d", S->name, field.name,
                    field.value, read);
  }
  if (luaO_num2int(loadnumber(S)) != luaO_num2int(kTestNumber))
    luaG_runerror(S->L, "unknown number format in %s", S->name);
}

}  // namespace

int luaU_endianness() {
  int x = 1;
  // Gives 1 when the lowest byte comes first in memory, 0 otherwise.
  return *reinterpret_cast<char*>(&x);
}

int luaU_dump(lua_State* L, const Proto* f, lua_Chunkwriter w, void* data) {
  DumpState D{L, w, data};
  // The array also holds a terminator, so the length is given as 4. The header takes 4 + 1 + 1 + 8
  // + 8 = 22 bytes, and the main function follows it.
  dumpblock(&D, kSignature, 4);
  dumpbyte(&D, kVersion);
  dumpbyte(&D, luaU_endianness());
  for (const SizeField& field : kSizes) dumpbyte(&D, field.value);
  dumpnumber(&D, kTestNumber);
  dumpfunction(&D, f, nullptr);
  return 1;
}

Proto* luaU_undump(lua_State* L, ZIO* z, Mbuffer* buff) {
  const char* name = z->name;
  // The marker is dropped for messages. A name that begins with the signature's first byte looks
  // like chunk data used as a name, so a readable text replaces it.
  if (*name == '@' || *name == '=')
    name++;
  else if (*name == kSignature[0])
    name = "binary string";
  LoadState S{L, z, buff, false, name};
  loadheader(&S);
  // A main function without a source keeps the chunk name instead.
  Proto* f = loadfunction(&S, luaS_new(L, z->name));
  // Its closure is made with no upvalues: one that declares some would
  // reach past the closure.
  if (f->nups != 0) luaG_runerror(L, "bad code in %s", S.name);
  return f;
}
