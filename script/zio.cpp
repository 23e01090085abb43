#include "script/zio.h"

#include <cstring>

#include "script/state.h"

void luaZ_init(ZIO* z, lua_Chunkreader reader, void* data, const char* name)
{
    z->n = 0;
    z->p = nullptr;
    z->reader = reader;
    z->data = data;
    z->name = name;
    z->wide = 0;
    z->bridge[0] = z->bridge[1] = 0;
    z->restp = nullptr;
    z->restn = 0;
}

// Makes the next block current without consuming anything; false at the end.
static bool NextBlock(ZIO* z)
{
    if (z->restn > 0) {
        z->p = z->restp;
        z->n = z->restn;
        z->restp = nullptr;
        z->restn = 0;
        return true;
    }
    if (!z->reader)
        return false;
    size_t size = 0;
    const char* block = z->reader(nullptr, z->data, &size);
    if (block == nullptr || size == 0) {
        // The end is sticky: a reader is not asked again once it has ended.
        z->reader = nullptr;
        return false;
    }
    z->p = block;
    z->n = size;
    return true;
}

int luaZ_fill(ZIO* z)
{
    if (!NextBlock(z))
        return EOZ;
    z->n--;
    return static_cast<unsigned char>(*z->p++);
}

int luaZ_lookahead(ZIO* z)
{
    if (z->n == 0 && !NextBlock(z))
        return EOZ;
    return static_cast<unsigned char>(*z->p);
}

int luaZ_lookahead_2(ZIO* z)
{
    if (z->n == 0 && !NextBlock(z))
        return EOZ;
    unsigned char first = static_cast<unsigned char>(z->p[0]);
    if (z->n >= 2)
        return first + 256 * static_cast<unsigned char>(z->p[1]);
    // One byte left in this block: keep it, fetch the next block, and serve
    // both bytes from the bridge before the rest of the new block.
    const char* keptp = z->p;
    if (!NextBlock(z)) {
        z->p = keptp;
        z->n = 1;
        return EOZ;
    }
    unsigned char second = static_cast<unsigned char>(z->p[0]);
    z->bridge[0] = char(first);
    z->bridge[1] = char(second);
    z->restp = z->p + 1;
    z->restn = z->n - 1;
    z->p = z->bridge;
    z->n = 2;
    return first + 256 * second;
}

size_t luaZ_read(ZIO* z, void* b, size_t n)
{
    char* out = static_cast<char*>(b);
    while (n > 0) {
        if (z->n == 0 && !NextBlock(z))
            return n;
        size_t m = n <= z->n ? n : z->n;
        memcpy(out, z->p, m);
        z->n -= m;
        z->p += m;
        out += m;
        n -= m;
    }
    return 0;
}

char* luaZ_openspace(lua_State* L, Mbuffer* buff, size_t n)
{
    if (n > buff->buffsize) {
        if (n < 32)
            n = 32;
        // Growth is tagged so an allocator hook can tell scratch space from
        // objects; the tag goes back even when the allocation fails.
        int previous = L->allocTag;
        L->allocTag = 1;
        try {
            luaZ_resizebuffer(L, buff, n);
        } catch (...) {
            L->allocTag = previous;
            throw;
        }
        L->allocTag = previous;
    }
    return buff->buffer;
}
