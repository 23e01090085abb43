#pragma once
// Input streams and growable buffers of the script runtime.
//
// A ZIO pulls a chunk block by block from a reader callback; the lexer and
// the binary chunk loader take their bytes from it one at a time. An Mbuffer
// is the growable byte area the lexer collects token text in (and the global
// state's scratch buffer for concatenation). Buffers grow and never shrink
// until their owner frees them.

#include <cstddef>

#include "script/memory.h"

// What a read past the end of a stream gives.
constexpr int EOZ = -1;

struct ZIO {
    size_t n;                // bytes left in the current block
    const char* p;           // next byte of the current block
    lua_Chunkreader reader;
    void* data;              // the reader's own data
    const char* name;        // chunk name
    int wide;                // 1: UTF-16 text, low byte first (after FF FE)
    // A two-byte look-ahead across a block boundary parks both bytes in
    // bridge and the rest of the new block here; luaZ_fill resumes from it.
    char bridge[2];
    const char* restp;
    size_t restn;
};

void luaZ_init(ZIO* z, lua_Chunkreader reader, void* data, const char* name);

// Fetches the next block and returns its first byte (consumed), or EOZ.
int luaZ_fill(ZIO* z);

// One byte of the stream, EOZ past the end. The common case stays inline:
// the reader is entered only when a block is exhausted.
inline int zgetc(ZIO* z)
{
    if (z->n > 0) {
        z->n--;
        return static_cast<unsigned char>(*z->p++);
    }
    return luaZ_fill(z);
}

// The next byte without consuming it, or EOZ.
int luaZ_lookahead(ZIO* z);

// The next two bytes without consuming them, as first + 256 * second, or EOZ
// when the stream has fewer than two bytes left. A block boundary between the
// two bytes is bridged (readers may hand out blocks of one byte).
int luaZ_lookahead_2(ZIO* z);

// Copies n bytes into b across blocks; returns the number still missing.
size_t luaZ_read(ZIO* z, void* b, size_t n);

// Mbuffer, luaZ_initbuffer, luaZ_resizebuffer and luaZ_freebuffer are
// declared in script/memory.h beside the allocator they use.

// The buffer, grown to max(n, 32) bytes when it is smaller than n. The growth
// is allocated under allocation tag 1, so an allocator hook can tell scratch
// space from objects.
char* luaZ_openspace(lua_State* L, Mbuffer* buff, size_t n);

