// The string table shared by byte strings and wide strings.

#include "script/intern.h"

#include "script/call.h"
#include "script/gc.h"
#include "script/state.h"

namespace {

// The sampled hash: at most about 32 units of a long text take part, read
// from the end, so interning a long string stays cheap.
template <typename Unit>
lu_hash samplehash(const Unit* s, size_t n) {
  lu_hash h = static_cast<lu_hash>(n);
  size_t step = (n >> 5) + 1;
  for (size_t i = n; i >= step; i -= step) h ^= (h << 5) + (h >> 2) + static_cast<lu_hash>(s[i - 1]);
  return h;
}

TString* newstr(lua_State* L, const void* text, size_t l, lu_hash h, int tt, size_t unitsize) {
  size_t bytes = l * unitsize;
  // A bounded run pays for long strings by their size: building one by
  // repeated concatenation copies it again at every step.
  if (bytes >= 1024 && luaE_spendsteps(L, static_cast<int64_t>(bytes >> 10))) luaD_outofsteps(L);
  size_t total = sizeof(TString) + bytes + unitsize;
  TString* ts = static_cast<TString*>(luaM_realloc(L, nullptr, 0, total));
  ts->tt = static_cast<lu_byte>(tt);
  ts->marked = 0;
  ts->reserved = 0;
  ts->hash = h;
  ts->len = static_cast<uint32_t>(l);
  char* body = getstr(ts);
  std::memcpy(body, text, bytes);
  std::memset(body + bytes, 0, unitsize);
  stringtable* tb = &G(L)->strt;
  int slot = static_cast<int>(h & (tb->size - 1));
  ts->next = tb->hash[slot];
  tb->hash[slot] = ts;
  tb->nuse++;
  if (tb->nuse > static_cast<uint32_t>(tb->size) && tb->size < 1073741823)
    luaS_resize(L, tb->size * 2);
  return ts;
}

// The sampled hash lets texts that differ only where it does not look share
// a chain, and a script can make such chains as long as it likes. A bounded
// run pays one step per this many chain entries it compares.
constexpr int64_t kChainEntriesPerStep = 64;

void spendchain(lua_State* L, int64_t entries) {
  if (entries >= kChainEntriesPerStep && luaE_spendsteps(L, entries / kChainEntriesPerStep))
    luaD_outofsteps(L);
}

template <typename Unit>
TString* intern(lua_State* L, const Unit* str, size_t l, int tt) {
  lu_hash h = samplehash(str, l);
  stringtable* tb = &G(L)->strt;
  int64_t entries = 0;
  for (GCObject* o = tb->hash[h & (tb->size - 1)]; o != nullptr; o = o->next, entries++) {
    TString* ts = gco2ts(o);
    if (ts->tt == tt && ts->len == l && std::memcmp(str, ts + 1, l * sizeof(Unit)) == 0) {
      spendchain(L, entries);
      return ts;
    }
  }
  spendchain(L, entries);
  return newstr(L, str, l, h, tt, sizeof(Unit));
}

}  // namespace

lu_hash luaS_hash(const char* s, size_t n) {
  return samplehash(reinterpret_cast<const unsigned char*>(s), n);
}

lu_hash luaS_whash(const lua_WChar* s, size_t n) { return samplehash(s, n); }

TString* luaS_newlstr(lua_State* L, const char* str, size_t l) {
  return intern(L, reinterpret_cast<const unsigned char*>(str), l, LUA_TSTRING);
}

TString* luaS_newlwstr(lua_State* L, const lua_WChar* str, size_t l) {
  return intern(L, str, l, LUA_TWSTRING);
}

void luaS_resize(lua_State* L, int newsize) {
  GCObject** newhash = luaM_newvector<GCObject*>(L, newsize);
  stringtable* tb = &G(L)->strt;
  for (int i = 0; i < newsize; i++) newhash[i] = nullptr;
  for (int i = 0; i < tb->size; i++) {
    GCObject* p = tb->hash[i];
    while (p) {
      GCObject* next = p->next;
      int slot = static_cast<int>(gco2ts(p)->hash & (newsize - 1));
      p->next = newhash[slot];
      newhash[slot] = p;
      p = next;
    }
  }
  luaM_freearray(L, tb->hash, tb->size);
  tb->size = newsize;
  tb->hash = newhash;
}

void luaS_freeall(lua_State* L) {
  stringtable* tb = &G(L)->strt;
  luaM_freearray(L, tb->hash, tb->size);
  tb->hash = nullptr;
  tb->size = 0;
}

void luaS_fix(TString* s) { s->marked |= GC_FIXED; }

Udata* luaS_newudata(lua_State* L, size_t s) {
  Udata* u = static_cast<Udata*>(luaM_realloc(L, nullptr, 0, sizeudata(s)));
  u->tt = LUA_TUSERDATA;
  u->marked = GC_NOTFINALIZED;
  u->len = static_cast<uint32_t>(s);
  const TValue* mt = &G(L)->defaultmeta[LUA_TUSERDATA];
  u->metatable = ttistable(mt) ? hvalue(mt) : G(L)->nometatable;
  u->next = G(L)->rootudata;
  G(L)->rootudata = u;
  return u;
}
