// The loading helpers of the auxiliary library.

#include "script/lauxlib.h"

namespace {

struct BufferReader {
  const char* s;
  size_t size;
};

const char* readbuffer(lua_State*, void* data, size_t* size) {
  BufferReader* r = static_cast<BufferReader*>(data);
  if (r->size == 0) return nullptr;
  *size = r->size;
  r->size = 0;
  return r->s;
}

}  // namespace

int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name) {
  BufferReader r{buff, size};
  return lua_load(L, readbuffer, &r, name);
}

int luaL_getn(lua_State* L, int t) { return lua_getn(L, t); }
