#include "compile_fixture.h"

#include <string>

#include "script/intern.h"

namespace {

TEST(Zio, ReadsAcrossBlocks)
{
    for (size_t block : {1u, 2u, 3u, 0u}) {
        BlockReader reader{"abcdef", block};
        ZIO z;
        luaZ_init(&z, BlockReader::Read, &reader, "=z");
        EXPECT_EQ('a', luaZ_lookahead(&z));
        EXPECT_EQ('a' + 256 * 'b', luaZ_lookahead_2(&z)) << block;
        EXPECT_EQ('a', zgetc(&z));
        EXPECT_EQ('b' + 256 * 'c', luaZ_lookahead_2(&z)) << block;
        char buf[4] = {};
        EXPECT_EQ(0u, luaZ_read(&z, buf, 3));
        EXPECT_EQ(std::string("bcd"), std::string(buf, 3)) << block;
        EXPECT_EQ('e', zgetc(&z));
        // One byte left: no pair, and the byte is still there.
        EXPECT_EQ(EOZ, luaZ_lookahead_2(&z)) << block;
        EXPECT_EQ('f', zgetc(&z));
        EXPECT_EQ(EOZ, zgetc(&z));
        EXPECT_EQ(EOZ, luaZ_lookahead(&z));
        EXPECT_EQ(2u, luaZ_read(&z, buf, 2));
    }
}

TEST(Zio, EmptyStream)
{
    BlockReader reader{""};
    ZIO z;
    luaZ_init(&z, BlockReader::Read, &reader, "=z");
    EXPECT_EQ(EOZ, luaZ_lookahead_2(&z));
    EXPECT_EQ(EOZ, zgetc(&z));
}

class WideSource : public CompileFixture {
protected:
    Result CompileBlocks(const std::string& text, size_t block)
    {
        BlockReader reader{text, block};
        ZIO z;
        luaZ_init(&z, BlockReader::Read, &reader, "=wide");
        Result r;
        r.status = luaD_protectedparser(L, &z, 0);
        if (r.status == 0)
            r.proto = clvalue(L->top - 1)->l.p;
        else
            r.error = getstr(tsvalue(L->top - 1));
        return r;
    }
};

TEST_F(WideSource, ByteOrderMarkSelectsUtf16)
{
    // local s = L"<U+263A>"  in UTF-16, low byte first, behind FF FE.
    std::string body;
    for (char c : std::string("local s = L\""))
        body += std::string{c, '\0'};
    body += std::string{'\x3A', '\x26', '"', '\0'};
    for (size_t block : {1u, 3u, 0u}) {
        Result r = CompileBlocks("\xFF\xFE" + body, block);
        ASSERT_EQ(0, r.status) << block << ": " << r.error;
        ASSERT_EQ(1, r.proto->sizek);
        const TString* ts = tsvalue(&r.proto->k[0]);
        ASSERT_EQ(LUA_TWSTRING, ts->tt);
        ASSERT_EQ(1u, ts->len);
        EXPECT_EQ(0x263A, getwstr(ts)[0]);
    }
    // Without the mark the same bytes are byte text, and the zero bytes are
    // control characters.
    Result r = CompileBlocks(body, 0);
    EXPECT_EQ("wide:1: invalid control char near `char(0)'", r.error);
    // A single byte is never a mark.
    EXPECT_EQ("wide:1: invalid wide char near `char(255)'", CompileBlocks("\xFF", 1).error);
}

TEST_F(WideSource, ErrorLinesCountInUnits)
{
    std::string text = "\xFF\xFE";
    for (char c : std::string("x = 1\n\ny = = 2"))
        text += std::string{c, '\0'};
    EXPECT_EQ("wide:3: unexpected symbol near `='", CompileBlocks(text, 0).error);
}

TEST_F(WideSource, LongTargetListsAreNested)
{
    // Every further target of an assignment is one level deeper, so a long
    // list ends in a syntax error instead of exhausting the native stack.
    std::string source = "a";
    for (int i = 0; i < 100000; ++i)
        source += ", a";
    source += " = 1";
    EXPECT_EQ("test:1: too many syntax levels near `a'", Error(source));
    Result r = Compile("local a, b; a, b, c, d.e = 1, 2, 3, 4");
    EXPECT_EQ(0, r.status) << r.error;
}

}  // namespace

namespace {

int gTaggedGrowths = 0;

void* TagRecordingAlloc(void* ud, void* block, size_t oldsize, size_t newsize, int flags, int tag)
{
    if (tag == 1 && newsize > oldsize)
        gTaggedGrowths++;
    return l_alloc(ud, block, oldsize, newsize, flags, tag);
}

TEST(Zio, BufferGrowthIsTaggedForTheAllocator)
{
    lua_Alloc saved = luaHelper_defaultAlloc;
    luaHelper_defaultAlloc = TagRecordingAlloc;
    lua_State* L = lua_open();
    luaHelper_defaultAlloc = saved;
    ASSERT_NE(nullptr, L);
    Mbuffer buff;
    luaZ_initbuffer(L, &buff);
    gTaggedGrowths = 0;
    char* p = luaZ_openspace(L, &buff, 10);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(32u, buff.buffsize);  // never less than 32 bytes
    EXPECT_EQ(p, luaZ_openspace(L, &buff, 20));  // big enough: unchanged
    luaZ_openspace(L, &buff, 1000);
    EXPECT_EQ(1000u, buff.buffsize);
    EXPECT_EQ(2, gTaggedGrowths);
    EXPECT_EQ(0, L->allocTag);
    luaZ_freebuffer(L, &buff);
    lua_close(L);
}

}  // namespace
