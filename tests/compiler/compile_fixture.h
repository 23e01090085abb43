#pragma once
// A state to compile chunks in, and readers for the compiler tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/call.h"
#include "script/lua.h"
#include "script/opcodes.h"
#include "script/state.h"
#include "script/zio.h"

// Hands out a text in blocks of blockSize bytes (0: all at once).
struct BlockReader {
    std::string text;
    size_t blockSize = 0;
    size_t pos = 0;

    static const char* Read(lua_State*, void* data, size_t* size)
    {
        BlockReader* r = static_cast<BlockReader*>(data);
        size_t left = r->text.size() - r->pos;
        size_t n = (r->blockSize == 0 || r->blockSize > left) ? left : r->blockSize;
        *size = n;
        const char* p = r->text.data() + r->pos;
        r->pos += n;
        return n ? p : nullptr;
    }
};

class CompileFixture : public ::testing::Test {
protected:
    lua_State* L = nullptr;

    void SetUp() override { L = lua_open(); ASSERT_NE(nullptr, L); }
    void TearDown() override { lua_close(L); }

    struct Result {
        int status = 0;
        std::string error;
        Proto* proto = nullptr;
    };

    // Compiles text as chunk name; on success the closure stays on the stack
    // so the prototype outlives the call.
    Result Compile(const std::string& text, const char* name = "=test")
    {
        BlockReader reader{text};
        ZIO z;
        luaZ_init(&z, BlockReader::Read, &reader, name);
        Result r;
        r.status = luaD_protectedparser(L, &z, 0);
        if (r.status != 0) {
            const TValue* top = L->top - 1;
            if (ttisstring(top))
                r.error = getstr(tsvalue(top));
            L->top--;
        } else {
            r.proto = clvalue(L->top - 1)->l.p;
        }
        return r;
    }

    // The code of the main function of a chunk that must compile.
    std::vector<Instruction> Code(const std::string& text)
    {
        Result r = Compile(text);
        EXPECT_EQ(0, r.status) << text << ": " << r.error;
        if (!r.proto)
            return {};
        return std::vector<Instruction>(r.proto->code, r.proto->code + r.proto->sizecode);
    }

    std::string Error(const std::string& text, const char* name = "=test")
    {
        Result r = Compile(text, name);
        EXPECT_EQ(LUA_ERRSYNTAX, r.status) << text;
        return r.error;
    }
};

// Readable listing of instructions for failure messages.
inline std::string Listing(const std::vector<Instruction>& code)
{
    std::string out;
    for (Instruction i : code) {
        out += OpCodeName(GetOpCode(i));
        out += " " + std::to_string(GetArgA(i)) + " " + std::to_string(GetArgB(i)) + " " +
               std::to_string(GetArgC(i)) + "\n";
    }
    return out;
}
