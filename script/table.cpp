// Tables with an array part and a chained hash part.
//
// Scripts observe the iteration order (pairs, next), so placement follows
// Lua 5.0 exactly: the same main positions, the same collision moves, the
// same free-node search and the same rehash sizes and re-insertion order.

#include "script/table.h"

#include "script/call.h"
#include "script/debug.h"
#include "script/gc.h"
#include "script/memory.h"
#include "script/state.h"

#define MAXBITS 24
#define MAXASIZE (1 << MAXBITS)

namespace {

inline Node* hashpow2(const Table* t, lu_hash h) { return gnode(t, static_cast<int>(h & (sizenode(t) - 1))); }
inline Node* hashmod(const Table* t, lu_hash h) {
  return gnode(t, static_cast<int>(h % static_cast<lu_hash>((sizenode(t) - 1) | 1)));
}

Node* hashnum(const Table* t, lua_Number n) {
  n += 1;  // so that 0 and -0 agree
  uint32_t words[2];
  std::memcpy(words, &n, sizeof(words));
  return hashmod(t, words[0] + words[1]);
}

// The integer k when key is a number with that value in 1 .. MAXASIZE.
int arrayindex(const TValue* key) {
  if (!ttisnumber(key)) return -1;
  lua_Number n = nvalue(key);
  int k = luaO_num2int(n);
  if (static_cast<lua_Number>(k) == n && k >= 1 && k <= MAXASIZE) return k;
  return -1;
}

const TValue* getgeneric(Table* t, const TValue* key) {
  Node* n = luaH_mainposition(t, key);
  do {
    if (luaO_rawequalObj(gkey(n), key)) return gval(n);
    n = n->next;
  } while (n);
  return &luaO_nilobject;
}

// A bounded run pays for the slots a table is given, before they are
// made: making, clearing, collecting and freeing them costs far more than
// the one step of the instruction that asks for them, and a loop making
// large tables would otherwise run for seconds on a small budget.
constexpr int64_t kSlotsPerStep = 64;

void chargeslots(lua_State* L, int narray, int lnhash) {
  int64_t slots = narray > 0 ? narray : 0;
  // Above MAXBITS the node vector is refused anyway.
  if (lnhash > 0) slots += int64_t(1) << (lnhash < MAXBITS + 1 ? lnhash : MAXBITS + 1);
  if (slots >= kSlotsPerStep && luaE_spendsteps(L, slots / kSlotsPerStep)) luaD_outofsteps(L);
}

void setarrayvector(lua_State* L, Table* t, int size) {
  t->array = luaM_reallocvector<TValue>(L, t->array, t->sizearray, size);
  for (int i = t->sizearray; i < size; i++) setnilvalue(&t->array[i]);
  t->sizearray = size;
}

void setnodevector(lua_State* L, Table* t, int lsize) {
  if (lsize > MAXBITS) luaG_runerror(L, "table overflow");
  if (lsize == 0) {
    t->node = G(L)->dummynode;
  } else {
    int size = 1 << lsize;
    t->node = luaM_newvector<Node>(L, size);
    for (int i = 0; i < size; i++) {
      t->node[i].next = nullptr;
      setnilvalue(gkey(&t->node[i]));
      setnilvalue(gval(&t->node[i]));
    }
  }
  t->lsizenode = static_cast<lu_byte>(lsize);
  t->firstfree = gnode(t, (1 << lsize) - 1);
}

// Counts the keys that could live in an array part, in slices
// (2^(i-1), 2^i], and picks the largest power of two that is more than
// half full.
void computesizes(const int nums[], int ntotal, int* narray, int* nhash) {
  int a = nums[0];
  int na = a;
  int n = (na == 0) ? -1 : 0;
  for (int i = 1; a < *narray && *narray >= (1 << (i - 1)); i++) {
    if (nums[i] > 0) {
      a += nums[i];
      if (a >= (1 << (i - 1))) {
        n = i;
        na = a;
      }
    }
  }
  *nhash = ntotal - na;
  *narray = (n == -1) ? 0 : (1 << n);
}

void numuse(const Table* t, int* narray, int* nhash) {
  int nums[MAXBITS + 1];
  int totaluse = 0;
  int i = 0;
  int lg = 0;
  for (; lg <= MAXBITS; lg++) {
    int limit = 1 << lg;
    if (limit > t->sizearray) {
      limit = t->sizearray;
      if (i >= limit) break;
    }
    nums[lg] = 0;
    for (; i < limit; i++) {
      if (!ttisnil(&t->array[i])) {
        nums[lg]++;
        totaluse++;
      }
    }
  }
  for (; lg <= MAXBITS; lg++) nums[lg] = 0;
  *narray = totaluse;
  for (int j = sizenode(t) - 1; j >= 0; j--) {
    Node* n = &t->node[j];
    if (!ttisnil(gval(n))) {
      int k = arrayindex(gkey(n));
      if (k >= 0) {
        nums[luaO_log2(static_cast<unsigned>(k - 1)) + 1]++;
        (*narray)++;
      }
      totaluse++;
    }
  }
  computesizes(nums, totaluse, narray, nhash);
}

void resize(lua_State* L, Table* t, int nasize, int nhsize) {
  chargeslots(L, nasize > t->sizearray ? nasize : 0, nhsize);
  int oldasize = t->sizearray;
  int oldhsize = t->lsizenode;
  Node* nold = t->node;
  Node dummycopy;
  if (oldhsize == 0) {
    // A key inserted into an empty table lands in the dummy node first;
    // move it aside and leave the dummy empty again.
    dummycopy = *t->node;
    nold = &dummycopy;
    setnilvalue(gkey(t->node));
    setnilvalue(gval(t->node));
  }
  if (nasize > oldasize) setarrayvector(L, t, nasize);
  setnodevector(L, t, nhsize);
  if (nasize < oldasize) {
    t->sizearray = nasize;
    for (int i = nasize; i < oldasize; i++) {
      if (!ttisnil(&t->array[i])) setobj(luaH_setnum(L, t, i + 1), &t->array[i]);
    }
    t->array = luaM_reallocvector<TValue>(L, t->array, oldasize, nasize);
  }
  for (int i = (1 << oldhsize) - 1; i >= 0; i--) {
    Node* old = nold + i;
    if (!ttisnil(gval(old))) setobj(luaH_set(L, t, gkey(old)), gval(old));
  }
  if (oldhsize) luaM_freearray(L, nold, static_cast<size_t>(1) << oldhsize);
}

void rehash(lua_State* L, Table* t) {
  int nasize, nhsize;
  numuse(t, &nasize, &nhsize);
  resize(L, t, nasize, luaO_log2(static_cast<unsigned>(nhsize)) + 1);
}

// Inserts a key known to be absent. A colliding node outside its own main
// position is moved to the free node; otherwise the new key takes the free
// node, chained behind its main position.
TValue* newkey(lua_State* L, Table* t, const TValue* key) {
  Node* mp = luaH_mainposition(t, key);
  if (!ttisnil(gval(mp))) {
    Node* othern = luaH_mainposition(t, gkey(mp));
    Node* n = t->firstfree;
    if (othern != mp) {
      while (othern->next != mp) othern = othern->next;
      othern->next = n;
      *n = *mp;
      mp->next = nullptr;
      setnilvalue(gval(mp));
    } else {
      n->next = mp->next;
      mp->next = n;
      mp = n;
    }
  }
  setobj(gkey(mp), key);
  for (;;) {
    if (ttisnil(gkey(t->firstfree))) return gval(mp);
    if (t->firstfree == t->node) break;
    t->firstfree--;
  }
  // No free node left. A non-nil placeholder keeps the new key counted and
  // re-inserted by the rehash.
  setbvalue(gval(mp), 0);
  rehash(L, t);
  TValue* val = const_cast<TValue*>(luaH_get(t, key));
  setnilvalue(val);
  return val;
}

// Position of key in the traversal order: -1 for nil, array slots first.
int findindex(lua_State* L, Table* t, const TValue* key) {
  if (ttisnil(key)) return -1;
  int i = arrayindex(key);
  if (i > 0 && i <= t->sizearray) return i - 1;
  // A key whose entry a weak table lost is dead but keeps its place in the
  // chain; the traversal standing on it still finds it there.
  Node* n = luaH_mainposition(t, key);
  do {
    const TValue* k = gkey(n);
    if (luaO_rawequalObj(k, key) || (k->tt == LUA_TNONE && iscollectable(key) && k->value.gc == gcvalue(key)))
      return static_cast<int>(n - t->node) + t->sizearray;
    n = n->next;
  } while (n);
  luaG_runerror(L, "invalid key for `next'");
}

}  // namespace

Node* luaH_mainposition(const Table* t, const TValue* key) {
  switch (ttype(key)) {
    case LUA_TNUMBER: return hashnum(t, nvalue(key));
    case LUA_TSTRING:
    case LUA_TWSTRING: return hashpow2(t, tsvalue(key)->hash);
    case LUA_TBOOLEAN: return hashpow2(t, static_cast<lu_hash>(bvalue(key)));
    case LUA_TLIGHTUSERDATA: return hashmod(t, luaO_pointerhash(pvalue(key)));
    default: return hashmod(t, luaO_pointerhash(gcvalue(key)));
  }
}

Table* luaH_new(lua_State* L, int narray, int lnhash) {
  chargeslots(L, narray, lnhash);
  Table* t = static_cast<Table*>(luaM_realloc(L, nullptr, 0, sizeof(Table)));
  luaC_link(L, t, LUA_TTABLE);
  const TValue* mt = &G(L)->defaultmeta[LUA_TTABLE];
  t->metatable = ttistable(mt) ? hvalue(mt) : G(L)->nometatable;
  t->flags = 0xFF;
  t->array = nullptr;
  t->sizearray = 0;
  t->lsizenode = 0;
  t->node = G(L)->dummynode;
  t->firstfree = t->node;
  t->gclist = nullptr;
  setarrayvector(L, t, narray);
  setnodevector(L, t, lnhash);
  return t;
}

void luaH_free(lua_State* L, Table* t) {
  if (t->lsizenode) luaM_freearray(L, t->node, static_cast<size_t>(sizenode(t)));
  luaM_freearray(L, t->array, static_cast<size_t>(t->sizearray));
  luaM_free(L, t, sizeof(Table));
}

const TValue* luaH_getnum(Table* t, int key) {
  if (static_cast<unsigned>(key) - 1u < static_cast<unsigned>(t->sizearray)) return &t->array[key - 1];
  lua_Number nk = key;
  Node* n = hashnum(t, nk);
  do {
    if (ttisnumber(gkey(n)) && nvalue(gkey(n)) == nk) return gval(n);
    n = n->next;
  } while (n);
  return &luaO_nilobject;
}

const TValue* luaH_get(Table* t, const TValue* key) {
  switch (ttype(key)) {
    case LUA_TSTRING:
    case LUA_TWSTRING: return luaH_getstr(t, tsvalue(key));
    case LUA_TNUMBER: {
      lua_Number n = nvalue(key);
      int k = luaO_num2int(n);
      if (static_cast<lua_Number>(k) == n) return luaH_getnum(t, k);
      return getgeneric(t, key);
    }
    case LUA_TNIL: return &luaO_nilobject;
    default: return getgeneric(t, key);
  }
}

Node* luaH_getkey(Table* t, const TValue* key) {
  if (ttisnil(key)) return nullptr;
  int k = arrayindex(key);
  if (k > 0 && k <= t->sizearray) return nullptr;
  Node* n = luaH_mainposition(t, key);
  do {
    if (luaO_rawequalObj(gkey(n), key)) return n;
    n = n->next;
  } while (n);
  return nullptr;
}

TValue* luaH_set(lua_State* L, Table* t, const TValue* key) {
  const TValue* p = luaH_get(t, key);
  t->flags = 0;
  if (p != &luaO_nilobject) return const_cast<TValue*>(p);
  if (ttisnil(key)) luaG_runerror(L, "table index is nil");
  if (ttisnumber(key) && std::isnan(nvalue(key))) luaG_runerror(L, "table index is NaN");
  return newkey(L, t, key);
}

TValue* luaH_setnum(lua_State* L, Table* t, int key) {
  const TValue* p = luaH_getnum(t, key);
  if (p != &luaO_nilobject) return const_cast<TValue*>(p);
  TValue k;
  setnvalue(&k, key);
  return newkey(L, t, &k);
}

TValue* luaH_setstr(lua_State* L, Table* t, TString* key) {
  const TValue* p = luaH_getstr(t, key);
  t->flags = 0;
  if (p != &luaO_nilobject) return const_cast<TValue*>(p);
  TValue k;
  setsvalue(&k, key);
  return newkey(L, t, &k);
}

int luaH_next(lua_State* L, Table* t, StkId key) {
  int i = findindex(L, t, key);
  for (i++; i < t->sizearray; i++) {
    if (!ttisnil(&t->array[i])) {
      setnvalue(key, i + 1);
      setobj(key + 1, &t->array[i]);
      return 1;
    }
  }
  for (i -= t->sizearray; i < sizenode(t); i++) {
    if (!ttisnil(gval(gnode(t, i)))) {
      setobj(key, gkey(gnode(t, i)));
      setobj(key + 1, gval(gnode(t, i)));
      return 1;
    }
  }
  return 0;
}
