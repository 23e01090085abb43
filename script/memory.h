#pragma once
// The memory manager: every allocation of the runtime goes through the
// state's allocator hook and is counted, because the count drives the
// collector. Failures raise the memory error (status 4).

#include <cstddef>

#include "script/object.h"

#define MAX_SIZET (static_cast<size_t>(4294967292u))  // largest request, as on 32-bit hosts
#define MAX_INT (INT_MAX - 2)

// Raises "memory allocation error: block too big" above MAX_SIZET, the
// memory error when the hook fails; newsize 0 frees and returns null.
void* luaM_realloc(lua_State* L, void* block, size_t oldsize, size_t newsize);

// Grows an array to twice its size (at least 4), up to limit; past the limit
// raises the run-time error with errormsg. size is updated.
void* luaM_growaux(lua_State* L, void* block, int* size, int size_elem, int limit,
                   const char* errormsg);

template <typename T>
inline T* luaM_newvector(lua_State* L, size_t n) {
  return static_cast<T*>(luaM_realloc(L, nullptr, 0, n * sizeof(T)));
}
template <typename T>
inline void luaM_freearray(lua_State* L, T* b, size_t n) {
  luaM_realloc(L, b, n * sizeof(T), 0);
}
template <typename T>
inline T* luaM_reallocvector(lua_State* L, T* b, size_t oldn, size_t n) {
  return static_cast<T*>(luaM_realloc(L, b, oldn * sizeof(T), n * sizeof(T)));
}
// Grows v (of *size elements, nelems in use) when nelems + 1 would not fit.
template <typename T>
inline void luaM_growvector(lua_State* L, T*& v, int nelems, int& size, int limit, const char* e) {
  if (nelems + 1 > size) v = static_cast<T*>(luaM_growaux(L, v, &size, sizeof(T), limit, e));
}
inline void luaM_free(lua_State* L, void* b, size_t size) { luaM_realloc(L, b, size, 0); }

// A growable byte buffer (the parse buffer and the state's scratch buffer).
// It grows and never shrinks until freed; growth is done by luaZ_openspace
// under allocation tag 1.
struct Mbuffer {
  char* buffer;
  size_t buffsize;
};

inline void luaZ_initbuffer(lua_State*, Mbuffer* b) { b->buffer = nullptr; b->buffsize = 0; }
void luaZ_resizebuffer(lua_State* L, Mbuffer* b, size_t size);  // exact size, tag 1
inline void luaZ_freebuffer(lua_State* L, Mbuffer* b) { luaZ_resizebuffer(L, b, 0); }
