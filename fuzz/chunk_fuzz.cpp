// Feeds arbitrary bytes to the chunk loader (as a binary chunk: the first
// byte is forced to the escape byte) and runs what loads under a step
// budget and a memory cap. No input may crash, hang, or touch memory
// outside the state's.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/lauxlib.h"
#include "script/lua.h"
#include "script/state.h"

namespace {

constexpr size_t kMemoryCap = 64u << 20;
size_t g_inUse = 0;

// Refuses growth past the cap, so a damaged count ends in "not enough
// memory" instead of a huge allocation.
void* CappedAlloc(void*, void* block, size_t oldsize, size_t newsize, int, int) {
  if (newsize == 0) {
    free(block);
    g_inUse -= oldsize;
    return nullptr;
  }
  if (newsize > oldsize && g_inUse + (newsize - oldsize) > kMemoryCap) return nullptr;
  void* p = realloc(block, newsize);
  if (p) g_inUse = g_inUse - oldsize + newsize;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  luaHelper_defaultAlloc = CappedAlloc;
  lua_State* L = lua_open();
  if (!L) return 0;
  std::string chunk(reinterpret_cast<const char*>(data), size);
  if (!chunk.empty()) chunk[0] = 27;
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=fuzz") == 0) {
    luaE_setstepbudget(L, 20000);
    lua_pcall(L, 0, 0, 0);
  }
  lua_close(L);
  return 0;
}
