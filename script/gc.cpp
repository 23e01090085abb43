// The stop-the-world mark-and-sweep collector with weak tables and
// userdata finalizers.

#include "script/gc.h"

#include "script/call.h"
#include "script/func.h"
#include "script/intern.h"
#include "script/table.h"
#include "script/zio.h"

// Reclaims objects that nothing reachable refers to, in one uninterrupted cycle run by
// luaC_collectgarbage. The mark phase sets a bit on what the roots reach, using a gray list
// threaded through gclist instead of deep recursion, then clears dead entries from weak tables and
// queues unreachable userdata that have a "__gc" method on tmudata. The sweep frees what stayed
// unmarked and clears the bit on survivors, ready for the next cycle. Finalizers run last, once
// lists and limits are settled, and their userdata return to rootudata, where a later cycle can
// free them.
#define MINBUFFER 32

namespace {

inline bool ismarked(const GCObject* o) { return (o->marked & (GC_MARKED | GC_FIXED)) != 0; }
// The bit is inverted: luaS_newudata sets it and finalizing clears it. Tables use the same value
// for GC_WEAKKEY, so test it on userdata only.
inline bool isfinalized(const Udata* u) { return !(u->marked & GC_NOTFINALIZED); }
inline void markfinalized(Udata* u) { u->marked &= static_cast<lu_byte>(~GC_NOTFINALIZED); }

// One cycle's work lists.
struct GCState {
  global_State* g;
  GCObject* gray;
  GCObject* wk;   // tables with weak keys
  GCObject* wv;   // weak values
  GCObject* wkv;  // both
};

void reallymarkobject(GCState* st, GCObject* o);

inline void markobject(GCState* st, const TValue* o) {
  if (iscollectable(o) && !ismarked(gcvalue(o))) reallymarkobject(st, gcvalue(o));
}
inline void marktable(GCState* st, Table* t) {
  if (t && !ismarked(t)) reallymarkobject(st, t);
}

// Callers test ismarked first; as the bit is set before queueing, reference cycles end. A userdata
// is finished at once, since its metatable is only queued.
void reallymarkobject(GCState* st, GCObject* o) {
  o->marked |= GC_MARKED;
  switch (o->tt) {
    case LUA_TUSERDATA: marktable(st, gco2u(o)->metatable); break;
    case LUA_TFUNCTION:
      gco2cl(o)->c.gclist = st->gray;
      st->gray = o;
      break;
    case LUA_TTABLE:
      gco2h(o)->gclist = st->gray;
      st->gray = o;
      break;
    case LUA_TTHREAD:
      gco2th(o)->gclist = st->gray;
      st->gray = o;
      break;
    case LUA_TPROTO:
      gco2p(o)->gclist = st->gray;
      st->gray = o;
      break;
    default: break;  // strings hold no references
  }
}

void traversetable(GCState* st, Table* h) {
  marktable(st, h->metatable);
  bool weakkey = false, weakvalue = false;
  const TValue* mode = fasttm_g(st->g, h->metatable, TM_MODE);
  // Only a byte string gives weakness; a wide "__mode" is ignored.
  if (mode && ttisstring(mode)) {
    weakkey = std::strchr(getstr(tsvalue(mode)), 'k') != nullptr;
    weakvalue = std::strchr(getstr(tsvalue(mode)), 'v') != nullptr;
    if (weakkey || weakvalue) {
      // Sweeping clears only the mark bit, so weakness bits from an earlier cycle remain. Without
      // this, a mode changed from "k" to "v" would read as both.
      h->marked &= static_cast<lu_byte>(~(GC_WEAKKEY | GC_WEAKVALUE));
      h->marked |= static_cast<lu_byte>((weakkey ? GC_WEAKKEY : 0) | (weakvalue ? GC_WEAKVALUE : 0));
      GCObject** list = (weakkey && weakvalue) ? &st->wkv : weakkey ? &st->wk : &st->wv;
      h->gclist = *list;
      *list = h;
    }
  }
  if (!weakvalue) {
    for (int i = h->sizearray; i-- > 0;) markobject(st, &h->array[i]);
  }
  for (int i = sizenode(h); i-- > 0;) {
    Node* n = gnode(h, i);
    if (!ttisnil(gval(n))) {
      // With weak keys alone the value is still marked, so a value that leads back to its own key
      // keeps the entry alive.
      if (!weakkey) markobject(st, gkey(n));
      if (!weakvalue) markobject(st, gval(n));
    }
  }
}

void traverseclosure(GCState* st, Closure* cl) {
  if (cl->c.isC) {
    for (int i = 0; i < cl->c.nupvalues; i++) markobject(st, &cl->c.upvalue[i]);
    return;
  }
  markobject(st, &cl->l.g);
  if (cl->l.p && !ismarked(cl->l.p)) reallymarkobject(st, cl->l.p);
  for (int i = 0; i < cl->l.nupvalues; i++) {
    UpVal* u = cl->l.upvals[i];
    if (u == nullptr) continue;  // closure still being built
    if (u->v != &u->value) {
      // Open: its value lives in a thread's stack. Mark it here too, since
      // that thread may be unreachable and freed (closing the upvalue over
      // a value nobody marked).
      markobject(st, u->v);
    } else if (!u->marked) {
      // Several closures can share a closed upvalue; the bit makes its value get marked once per
      // cycle.
      markobject(st, &u->value);
      u->marked = GC_MARKED;
    }
  }
}

// Halves an array that is less than a quarter used and above its minimum, once per cycle: 10 used
// of 64 gives 32, while 16 of 64 stays, since 4 * 16 is not below 64.
void checkstacksizes(lua_State* L, StkId max) {
  int used = static_cast<int>(L->ci - L->base_ci);
  if (4 * used < L->size_ci && 2 * BASIC_CI_SIZE < L->size_ci) luaD_reallocCI(L, L->size_ci / 2);
  used = static_cast<int>(max - L->stack);
  if (4 * used < L->stacksize && 2 * (BASIC_STACK_SIZE + EXTRA_STACK) < L->stacksize)
    luaD_reallocstack(L, L->stacksize / 2);
}

void traversestack(GCState* st, lua_State* L1) {
  markobject(st, gt(L1));
  StkId lim = L1->top;
  for (CallInfo* ci = L1->base_ci; ci <= L1->ci; ci++) {
    if (lim < ci->top) lim = ci->top;
  }
  StkId o = L1->stack;
  for (; o < L1->top; o++) markobject(st, o);
  // Dead slots up to the highest frame top must not keep garbage alive later.
  for (; o <= lim && o < L1->stack + L1->stacksize; o++) setnilvalue(o);
  // Comes last because a shrink can move the stack that o and lim point into.
  checkstacksizes(L1, lim);
}

void traverseproto(GCState* st, Proto* f) {
  if (f->source) f->source->marked |= GC_MARKED;
  for (int i = 0; i < f->sizek; i++) {
    if (ttisanystring(&f->k[i])) tsvalue(&f->k[i])->marked |= GC_MARKED;
  }
  for (int i = 0; i < f->sizeupvalues; i++) {
    if (f->upvalues[i]) f->upvalues[i]->marked |= GC_MARKED;
  }
  for (int i = 0; i < f->sizep; i++) {
    if (f->p[i] && !ismarked(f->p[i])) reallymarkobject(st, f->p[i]);
  }
  for (int i = 0; i < f->sizelocvars; i++) {
    if (f->locvars[i].varname) f->locvars[i].varname->marked |= GC_MARKED;
  }
}

void propagatemarks(GCState* st) {
  while (st->gray) {
    GCObject* o = st->gray;
    switch (o->tt) {
      case LUA_TTABLE:
        // Unlink before traversing: a weak table reuses gclist for its weak list, which would cut
        // off the rest of the gray list.
        st->gray = gco2h(o)->gclist;
        traversetable(st, gco2h(o));
        break;
      case LUA_TFUNCTION:
        st->gray = gco2cl(o)->c.gclist;
        traverseclosure(st, gco2cl(o));
        break;
      case LUA_TTHREAD:
        st->gray = gco2th(o)->gclist;
        traversestack(st, gco2th(o));
        break;
      case LUA_TPROTO:
        st->gray = gco2p(o)->gclist;
        traverseproto(st, gco2p(o));
        break;
      default: st->gray = nullptr; break;
    }
  }
}

// Strings are values, never weak: a string entry is kept and marked.
bool iscleared(const TValue* o, bool iskey) {
  if (!iscollectable(o)) return false;
  if (ttisanystring(o)) {
    tsvalue(o)->marked |= GC_MARKED;
    return false;
  }
  // A userdata already finalized is dropped as a value even if marked, yet stays as a key, so its
  // finalizer can still find data filed under it.
  return !ismarked(gcvalue(o)) || (ttisuserdata(o) && !iskey && isfinalized(uvalue(o)));
}

void removekey(Node* n) {
  setnilvalue(gval(n));
  // A dead key keeps its chain intact but matches nothing.
  if (iscollectable(gkey(n))) gkey(n)->tt = LUA_TNONE;
}

void cleartablekeys(GCObject* l) {
  for (; l; l = gco2h(l)->gclist) {
    Table* h = gco2h(l);
    for (int i = sizenode(h); i-- > 0;) {
      Node* n = gnode(h, i);
      if (!ttisnil(gval(n)) && iscleared(gkey(n), true)) removekey(n);
    }
  }
}

void cleartablevalues(GCObject* l) {
  for (; l; l = gco2h(l)->gclist) {
    Table* h = gco2h(l);
    for (int i = h->sizearray; i-- > 0;) {
      if (iscleared(&h->array[i], false)) setnilvalue(&h->array[i]);
    }
    for (int i = sizenode(h); i-- > 0;) {
      Node* n = gnode(h, i);
      if (!ttisnil(gval(n)) && iscleared(gval(n), false)) removekey(n);
    }
  }
}

// Each size must match the one used at allocation, terminator included: a five-byte string takes
// sizeof(TString) + 6.
void freeobj(lua_State* L, GCObject* o) {
  switch (o->tt) {
    case LUA_TPROTO: luaF_freeproto(L, gco2p(o)); break;
    case LUA_TFUNCTION: luaF_freeclosure(L, gco2cl(o)); break;
    case LUA_TUPVAL: luaM_free(L, o, sizeof(UpVal)); break;
    case LUA_TTABLE: luaH_free(L, gco2h(o)); break;
    case LUA_TTHREAD: luaE_freethread(L, gco2th(o)); break;
    case LUA_TSTRING: luaM_free(L, o, sizestring(gco2ts(o)->len)); break;
    case LUA_TWSTRING: luaM_free(L, o, sizewstring(gco2ts(o)->len)); break;
    case LUA_TUSERDATA: luaM_free(L, o, sizeudata(udata_blocksize(gco2u(o)))); break;
    default: break;
  }
}

// Frees unmarked objects (all of them when all is set) and unmarks the rest.
void sweeplist(lua_State* L, GCObject** p, bool all) {
  GCObject* curr;
  while ((curr = *p) != nullptr) {
    if (!all && ismarked(curr)) {
      curr->marked &= static_cast<lu_byte>(~GC_MARKED);
      p = &curr->next;
      continue;
    }
    if (curr->marked & GC_FIXED && !all) {
      p = &curr->next;
      continue;
    }
    GCObject* next = curr->next;
    *p = next;
    freeobj(L, curr);
    // Freeing a thread closes its upvalues, which are linked at the head of
    // the object list; when that head is where we are, step over them.
    while (*p != next) p = &(*p)->next;
  }
}

// Strings hang in the hash chains, not on rootgc, so they need their own sweep. Fixed strings go
// too when all is set.
void sweepstrings(lua_State* L, bool all) {
  stringtable* tb = &G(L)->strt;
  for (int i = 0; i < tb->size; i++) {
    GCObject** p = &tb->hash[i];
    GCObject* curr;
    while ((curr = *p) != nullptr) {
      if (!all && ismarked(curr)) {
        curr->marked &= static_cast<lu_byte>(~GC_MARKED);
        p = &curr->next;
      } else {
        *p = curr->next;
        tb->nuse--;
        freeobj(L, curr);
      }
    }
  }
}

void checkSizes(lua_State* L, size_t deadmem) {
  global_State* g = G(L);
  if (g->strt.nuse < static_cast<uint32_t>(g->strt.size / 4) && g->strt.size > MINSTRTABSIZE * 2)
    luaS_resize(L, g->strt.size / 2);
  if (g->buff.buffsize > MINBUFFER * 2) luaZ_resizebuffer(L, &g->buff, g->buff.buffsize / 2);
  // The next cycle starts when memory in use doubles, less the userdata just queued for
  // finalizing, which nblocks still counts: 1000 in use with 100 queued gives 1900.
  g->GCthreshold = 2 * g->nblocks - deadmem;
}

void do1gcTM(lua_State* L, Udata* udata) {
  const TValue* tm = fasttm(L, udata->metatable, TM_GC);
  if (tm != nullptr) {
    luaD_checkstack(L, 2);
    setobj(L->top, tm);
    setuvalue(L->top + 1, udata);
    L->top += 2;
    luaD_call(L, L->top - 2, 0);
  }
}

size_t mark(lua_State* L) {
  global_State* g = G(L);
  GCState st{g, nullptr, nullptr, nullptr, nullptr};
  marktable(&st, g->nometatable);
  for (int tag = 0; tag < NUM_TAGS; tag++) markobject(&st, &g->defaultmeta[tag]);
  markobject(&st, registry(L));
  reallymarkobject(&st, g->mainthread);
  // The running coroutine may be referenced by nothing else, yet must survive.
  if (L != g->mainthread && !ismarked(L)) reallymarkobject(&st, L);
  propagatemarks(&st);
  // Values are cleared while dying userdata are still unmarked, so weak-valued entries holding
  // them vanish before any finalizer runs.
  cleartablevalues(st.wkv);
  cleartablevalues(st.wv);
  GCObject* wkv = st.wkv;  // their keys are cleared once finalizable udata are kept
  st.wkv = nullptr;
  st.wv = nullptr;
  size_t deadmem = luaC_separateudata(L);
  for (GCObject* u = g->tmudata; u; u = u->next) {
    // Userdata queued by an earlier cycle may still carry the mark, as no sweep visits tmudata;
    // marking regardless reaches their metatables.
    u->marked &= static_cast<lu_byte>(~GC_MARKED);
    reallymarkobject(&st, u);
  }
  propagatemarks(&st);
  cleartablekeys(wkv);
  // Remarking may have reached more weak tables.
  cleartablekeys(st.wk);
  cleartablevalues(st.wv);
  cleartablekeys(st.wkv);
  cleartablevalues(st.wkv);
  return deadmem;
}

}  // namespace

const TValue* fasttm_g(global_State* g, Table* mt, TMS e) {
  if (mt == nullptr || (mt->flags & (1u << e))) return nullptr;
  return luaT_gettm(mt, e, g->tmname[e]);
}

void luaC_link(lua_State* L, GCObject* o, lu_byte tt) {
  global_State* g = G(L);
  o->next = g->rootgc;
  g->rootgc = o;
  // Starts unmarked, so it must be reachable by the next collection or it is freed.
  o->marked = 0;
  o->tt = tt;
}

size_t luaC_separateudata(lua_State* L) {
  global_State* g = G(L);
  size_t deadmem = 0;
  // Appending keeps userdata already waiting ahead of new ones, and keeps rootudata's newest-first
  // order, so those queued together are finalized in reverse order of creation.
  GCObject** tail = &g->tmudata;
  while (*tail) tail = &(*tail)->next;
  GCObject** p = &g->rootudata;
  GCObject* curr;
  while ((curr = *p) != nullptr) {
    Udata* u = gco2u(curr);
    if (ismarked(curr) || isfinalized(u)) {
      p = &curr->next;
    } else if (fasttm(L, u->metatable, TM_GC) == nullptr) {
      // Nothing to run, so it stays on rootudata for the sweep. If the second marking reaches it
      // after all, a "__gc" added later will not run for it.
      markfinalized(u);
      p = &curr->next;
    } else {
      deadmem += sizeudata(udata_blocksize(u));
      *p = curr->next;
      curr->next = nullptr;
      *tail = curr;
      tail = &curr->next;
    }
  }
  return deadmem;
}

void luaC_callGCTM(lua_State* L) {
  global_State* g = G(L);
  lu_byte oldah = L->allowhook;
  L->allowhook = 0;
  luaD_checkstack(L, 1);
  L->top++;  // keeps the userdata alive while its finalizer runs
  while (g->tmudata != nullptr) {
    GCObject* o = g->tmudata;
    Udata* udata = gco2u(o);
    // Unqueued and flagged before the call, so a collection started by the finalizer cannot queue
    // this userdata again.
    g->tmudata = o->next;
    o->next = g->rootudata;
    g->rootudata = o;
    setuvalue(L->top - 1, udata);
    o->marked &= static_cast<lu_byte>(~GC_MARKED);
    markfinalized(udata);
    do1gcTM(L, udata);
  }
  L->top--;
  L->allowhook = oldah;
}

void luaC_sweep(lua_State* L, int all) {
  sweeplist(L, &G(L)->rootudata, all != 0);
  sweepstrings(L, all != 0);
  sweeplist(L, &G(L)->rootgc, all != 0);
}

void luaC_collectgarbage(lua_State* L) {
  size_t deadmem = mark(L);
  luaC_sweep(L, 0);
  // The new threshold is set before finalizers allocate; under the old one, their first check
  // could start another full cycle.
  checkSizes(L, deadmem);
  luaC_callGCTM(L);
}
