// The memory manager and the program-wide allocator hook.

#include "script/memory.h"

#include <cstdlib>

#include "script/call.h"
#include "script/debug.h"

// Sends block requests through the state's allocator hook and keeps a byte total in nblocks; plain
// realloc and free form the default hook. Array growth and buffer resizing both end in
// luaM_realloc, which throws on failure before a size or the total changes. Callers must pass the
// exact old size, because the total moves by the difference.
void* l_alloc(void*, void* block, size_t, size_t newsize, int, int) {
  if (newsize == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, newsize);
}

lua_Alloc luaHelper_defaultAlloc = l_alloc;
void* luaHelper_ud = nullptr;
size_t lua_minimumauxspace = 0;

void* luaM_realloc(lua_State* L, void* block, size_t oldsize, size_t newsize) {
  if (newsize > MAX_SIZET) luaG_runerror(L, "memory allocation error: block too big");
  global_State* g = G(L);
  void* result = g->frealloc(g->ud, block, oldsize, newsize, 0, L->allocTag);
  if (result == nullptr && newsize > 0) luaD_throw(L, LUA_ERRMEM);
  g->nblocks = g->nblocks - oldsize + newsize;
  return result;
}

void* luaM_growaux(lua_State* L, void* block, int* size, int size_elem, int limit,
                   const char* errormsg) {
  int newsize;
  // With limit 100, size 0 grows to 4 and 49 to 98, while 50 jumps straight to 100; from 96 on
  // errormsg is raised.
  if (*size >= limit / 2) {
    if (*size >= limit - 4) luaG_runerror(L, "%s", errormsg);
    newsize = limit;
  } else {
    newsize = *size * 2;
    if (newsize < 4) newsize = 4;
  }
  void* newblock = luaM_realloc(L, block, static_cast<size_t>(*size) * size_elem,
                                static_cast<size_t>(newsize) * size_elem);
  *size = newsize;  // only once the allocation succeeded
  return newblock;
}

void luaZ_resizebuffer(lua_State* L, Mbuffer* b, size_t size) {
  // The hook can tell scratch space from objects by this tag.
  int oldtag = L->allocTag;
  L->allocTag = 1;
  try {
    b->buffer = static_cast<char*>(luaM_realloc(L, b->buffer, b->buffsize, size));
  } catch (...) {
    // A throw must not leave tag 1 behind, or later object allocations would look like scratch
    // space to the hook.
    L->allocTag = oldtag;
    throw;
  }
  L->allocTag = oldtag;
  b->buffsize = size;
}
