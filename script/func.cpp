// Closures, upvalues and prototypes.

#include "script/func.h"

#include "script/gc.h"
#include "script/state.h"

// Creates and frees closures and prototypes, and manages the upvalues that let closures share an
// outer function's variables. New closures and prototypes join the collector's object list at
// once, with pointers left for the caller to fill. An upvalue starts open: it points at a stack
// slot and sits on L->openupval, outside that list. luaF_close moves the value into the upvalue
// and only then hands it to the collector.
Closure* luaF_newCclosure(lua_State* L, int nelems) {
  Closure* c = static_cast<Closure*>(luaM_realloc(L, nullptr, 0, sizeCclosure(nelems)));
  luaC_link(L, reinterpret_cast<GCObject*>(c), LUA_TFUNCTION);
  c->c.isC = 1;
  c->c.nupvalues = static_cast<lu_byte>(nelems);
  c->c.gclist = nullptr;
  c->c.f = nullptr;
  return c;
}

Closure* luaF_newLclosure(lua_State* L, int nelems, const TValue* e) {
  Closure* c = static_cast<Closure*>(luaM_realloc(L, nullptr, 0, sizeLclosure(nelems)));
  luaC_link(L, reinterpret_cast<GCObject*>(c), LUA_TFUNCTION);
  c->l.isC = 0;
  // luaF_freeclosure recomputes the block size from this byte, so nelems must not exceed 255.
  c->l.nupvalues = static_cast<lu_byte>(nelems);
  c->l.gclist = nullptr;
  c->l.p = nullptr;
  c->l.g = *e;
  for (int i = 0; i < nelems; i++) c->l.upvals[i] = nullptr;
  return c;
}

// The open list runs from higher stack slots to lower, so the search stops at the first one below
// level and inserts there: with slots 9 and 5 open, 7 goes between.
UpVal* luaF_findupval(lua_State* L, StkId level) {
  GCObject** pp = &L->openupval;
  UpVal* p;
  while (*pp != nullptr && (p = gco2uv(*pp))->v >= level) {
    if (p->v == level) return p;
    pp = &p->next;
  }
  UpVal* v = static_cast<UpVal*>(luaM_realloc(L, nullptr, 0, sizeof(UpVal)));
  v->tt = LUA_TUPVAL;
  v->marked = GC_MARKED;  // open upvalues live as long as their slot
  v->v = level;
  v->next = *pp;
  *pp = v;
  return v;
}

void luaF_close(lua_State* L, StkId level) {
  UpVal* p;
  while (L->openupval != nullptr && (p = gco2uv(L->openupval))->v >= level) {
    setobj(&p->value, p->v);
    p->v = &p->value;
    // luaC_link overwrites next, so the list head must move on first.
    L->openupval = p->next;
    luaC_link(L, p, LUA_TUPVAL);
  }
}

Proto* luaF_newproto(lua_State* L) {
  Proto* f = static_cast<Proto*>(luaM_realloc(L, nullptr, 0, sizeof(Proto)));
  luaC_link(L, f, LUA_TPROTO);
  f->k = nullptr;
  f->sizek = 0;
  f->p = nullptr;
  f->sizep = 0;
  f->code = nullptr;
  f->sizecode = 0;
  f->sizelineinfo = 0;
  f->sizeupvalues = 0;
  f->nups = 0;
  f->upvalues = nullptr;
  f->numparams = 0;
  f->is_vararg = 0;
  f->maxstacksize = 0;
  f->lineinfo = nullptr;
  f->sizelocvars = 0;
  f->locvars = nullptr;
  f->lineDefined = 0;
  f->source = nullptr;
  f->gclist = nullptr;
  return f;
}

void luaF_freeproto(lua_State* L, Proto* f) {
  luaM_freearray(L, f->code, f->sizecode);
  luaM_freearray(L, f->p, f->sizep);
  luaM_freearray(L, f->k, f->sizek);
  luaM_freearray(L, f->lineinfo, f->sizelineinfo);
  luaM_freearray(L, f->locvars, f->sizelocvars);
  luaM_freearray(L, f->upvalues, f->sizeupvalues);
  luaM_free(L, f, sizeof(Proto));
}

void luaF_freeclosure(lua_State* L, Closure* c) {
  size_t size = c->c.isC ? sizeCclosure(c->c.nupvalues) : sizeLclosure(c->l.nupvalues);
  luaM_free(L, c, size);
}

// local_number counts from 1 among the variables live at pc. The early stop relies on locvars
// being ordered by startpc.
const char* luaF_getlocalname(const Proto* f, int local_number, int pc) {
  for (int i = 0; i < f->sizelocvars && f->locvars[i].startpc <= pc; i++) {
    if (pc < f->locvars[i].endpc) {
      local_number--;
      if (local_number == 0) return getstr(f->locvars[i].varname);
    }
  }
  return nullptr;
}
