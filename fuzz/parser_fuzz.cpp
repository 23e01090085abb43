// Feeds arbitrary bytes to the lexer and parser as a text chunk (UTF-16 when
// they begin with FF FE). Any input must end in a prototype or a syntax
// error, and every prototype the compiler makes must pass the code checker.
#include <cstdint>
#include <cstdlib>

#include "script/call.h"
#include "script/debug.h"
#include "script/lua.h"
#include "script/state.h"
#include "script/zio.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
};

const char* ReadAll(lua_State*, void* ud, size_t* size)
{
    Input* in = static_cast<Input*>(ud);
    *size = in->size;
    in->size = 0;
    return *size ? reinterpret_cast<const char*>(in->data) : nullptr;
}

bool AllPass(const Proto* f)
{
    if (!luaG_checkcode(f))
        return false;
    for (int i = 0; i < f->sizep; ++i) {
        if (!AllPass(f->p[i]))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lua_State* L = lua_open();
    if (!L)
        return 0;
    Input in{data, size};
    ZIO z;
    luaZ_init(&z, ReadAll, &in, "=fuzz");
    int status = luaD_protectedparser(L, &z, 0);
    if (status == 0 && !AllPass(clvalue(L->top - 1)->l.p))
        abort();
    if (status != 0 && status != LUA_ERRSYNTAX && status != LUA_ERRMEM)
        abort();
    lua_close(L);
    return 0;
}
