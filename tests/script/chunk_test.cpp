// Precompiled chunks: dumping, reloading in both byte orders, and the
// loader's refusals.

#include "script_fixture.h"

#include <algorithm>
#include <cstring>

namespace scripttest {
namespace {

// Checks the precompiled form of a script from both ends. A fixture compiles source, dumps it
// through the writer below into a std::string, and loads such strings back, returning the loader's
// message or an empty string. Swapper turns a dump into its big-endian twin, so both byte orders
// can be run and compared by result. The refusal tests patch single bytes or cut a dump short,
// which ties their offsets to the layout that Swapper walks.
int Collect(lua_State*, const void* p, size_t size, void* data) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(p), size);
  return 0;
}

// Rewrites a little-endian chunk (as this machine dumps it) in big-endian
// order, walking the layout item by item.
class Swapper {
 public:
  explicit Swapper(std::string chunk) : c_(std::move(chunk)) {}

  // Good for one call per object: a second walk would take the swapped counts for lengths. Apart
  // from the number at 14 to 21 the header holds single bytes, and the main function starts at 22.
  std::string BigEndian() {
    c_[5] = 0;
    Swap(14, 8);
    pos_ = 22;
    Function();
    EXPECT_EQ(c_.size(), pos_) << "the records end at the chunk's last byte";
    return c_;
  }

 private:
  std::string c_;
  size_t pos_ = 0;

  void Swap(size_t at, size_t n) { std::reverse(c_.begin() + at, c_.begin() + at + n); }
  // Hands back the value as read and then reverses it in place; with the two steps exchanged, a
  // count of 3 would come back as 50331648 and the loops in Function would run off the string.
  uint32_t Int() {
    uint32_t v;
    std::memcpy(&v, c_.data() + pos_, 4);
    Swap(pos_, 4);
    pos_ += 4;
    return v;
  }
  void String() { pos_ += Int(); }
  // Order matters, because a record's position is known only after the one before it has been
  // walked. Nested functions have the same form and recurse, sharing pos_, before the outer
  // function's code is reached.
  void Function() {
    String();    // source
    Int();       // line defined
    pos_ += 4;   // nups, params, vararg, stack size
    for (uint32_t n = Int(); n > 0; n--) Int();  // lines
    for (uint32_t n = Int(); n > 0; n--) {       // locals
      String();
      Int();
      Int();
    }
    for (uint32_t n = Int(); n > 0; n--) String();  // upvalue names
    for (uint32_t n = Int(); n > 0; n--) {         // constants
      int tag = c_[pos_++];
      if (tag == LUA_TNUMBER) {
        Swap(pos_, 8);
        pos_ += 8;
      } else if (tag == LUA_TSTRING) {
        String();
      } else if (tag == LUA_TWSTRING) {
        // Units are reversed one by one; reversing the whole run would also turn the text around.
        for (uint32_t units = Int(); units > 0; units--) {
          Swap(pos_, 2);
          pos_ += 2;
        }
      }
    }
    for (uint32_t n = Int(); n > 0; n--) Function();
    for (uint32_t n = Int(); n > 0; n--) Int();  // code
  }
};

class ChunkTest : public ScriptTest {
 protected:
  static constexpr const char* kSource =
      "local w = L\"abc\" "
      "local function twice(x) return x * 2 end "
      "local t = {} for i = 1, 3 do t[i] = twice(i) end "
      "return t[1] + t[2] + t[3], w .. 1, 'bytes'";

  std::string Dump(const std::string& code) {
    EXPECT_EQ(0, Load(code));
    std::string out;
    EXPECT_EQ(1, lua_dump(L, Collect, &out));
    lua_pop(L, 1);
    return out;
  }

  // Loads a chunk; the message on failure, "" on success (closure left).
  std::string LoadChunk(const std::string& chunk, const char* name = "=chunk") {
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), name) == 0) return "";
    std::string msg = Describe(L, -1);
    lua_pop(L, 1);
    return msg;
  }

  void ExpectRunsLikeTheSource(const std::string& chunk) {
    ASSERT_EQ("", LoadChunk(chunk));
    ASSERT_EQ(0, lua_pcall(L, 0, 3, 0)) << Describe(L, -1);
    EXPECT_EQ("12", Describe(L, -3));
    EXPECT_EQ("L\"abc1\"", Describe(L, -2));
    EXPECT_EQ("bytes", Describe(L, -1));
    lua_settop(L, 0);
  }
};

TEST_F(ChunkTest, HeaderIsTheFixedLayout) {
  std::string chunk = Dump(kSource);
  const unsigned char header[] = {0x1B, 0x4C, 0x75, 0x61, 0x50, 0x01, 0x04, 0x04, 0x04, 0x06, 0x08, 0x09, 0x09, 0x08};
  ASSERT_GT(chunk.size(), 22u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(header), sizeof(header)), chunk.substr(0, 14));
  // The wide constant: count 4 (with the zero unit), then eight bytes.
  const char wide[] = {LUA_TWSTRING, 4, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0};
  EXPECT_NE(std::string::npos, chunk.find(std::string(wide, sizeof(wide))));
}

TEST_F(ChunkTest, ReloadsInBothByteOrders) {
  std::string little = Dump(kSource);
  ExpectRunsLikeTheSource(little);
  std::string big = Swapper(little).BigEndian();
  EXPECT_NE(little, big);
  ExpectRunsLikeTheSource(big);
  // Read in one-byte blocks too.
  struct OneByte {
    const std::string* s;
    size_t pos;
    static const char* Read(lua_State*, void* d, size_t* size) {
      OneByte* r = static_cast<OneByte*>(d);
      // A null return ends the input. Until then each call hands out one byte, so integers and
      // strings have to be put together across blocks.
      if (r->pos >= r->s->size()) return nullptr;
      *size = 1;
      return r->s->data() + r->pos++;
    }
  } reader{&big, 0};
  ASSERT_EQ(0, lua_load(L, OneByte::Read, &reader, "=bytes"));
  ASSERT_EQ(0, lua_pcall(L, 0, 1, 0));
  EXPECT_EQ(12, lua_tonumber(L, -1));
}

TEST_F(ChunkTest, DumpRefusesNativeFunctions) {
  lua_pushcfunction(L, Next);
  std::string out;
  EXPECT_EQ(0, lua_dump(L, Collect, &out));
  EXPECT_TRUE(out.empty());
}

TEST_F(ChunkTest, CutChunksEndWithUnexpectedEnd) {
  std::string chunk = Dump(kSource);
  for (size_t len = 1; len < chunk.size(); len++) {
    std::string msg = LoadChunk(chunk.substr(0, len));
    EXPECT_EQ("unexpected end of file in chunk", msg) << "cut at " << len;
  }
}

TEST_F(ChunkTest, DamagedHeadersAreRefusedWithTheirMessages) {
  std::string chunk = Dump("return 1");
  struct Case {
    size_t offset;
    char byte;
    const char* message;
  };
  // The version at offset 4 keeps major and minor in its two hex digits, so 0x51 is 5.1. Offset 20
  // is the second highest byte of the little-endian test number at 14 to 21.
  static const Case cases[] = {
      {1, 'X', "bad signature in chunk"},
      {4, 0x51, "chunk too new: read version 5.1; expected at most 5.0"},
      {4, 0x40, "chunk too old: read version 4.0; expected at least 5.0"},
      {6, 8, "virtual machine mismatch in chunk: size of int is 4 but read 8"},
      {7, 8, "virtual machine mismatch in chunk: size of size_t is 4 but read 8"},
      {13, 4, "virtual machine mismatch in chunk: size of number is 8 but read 4"},
      {20, 0x7F, "unknown number format in chunk"},
  };
  for (const Case& c : cases) {
    std::string bad = chunk;
    bad[c.offset] = c.byte;
    EXPECT_EQ(c.message, LoadChunk(bad)) << c.offset;
  }
}

TEST_F(ChunkTest, DamagedRecordsAreRefused) {
  std::string chunk = Dump("return 1");
  size_t source = 22;
  uint32_t srclen;
  std::memcpy(&srclen, chunk.data() + source, 4);
  // Line defined follows the source's length and bytes. It takes four bytes, so line + 3 holds its
  // sign, line + 4 is the first of four single bytes, and line + 8 is the count of lines.
  size_t line = source + 4 + srclen;
  std::string bad = chunk;
  bad[line + 3] = static_cast<char>(0x80);  // a negative line defined
  EXPECT_EQ("bad integer in chunk", LoadChunk(bad));
  // The constant tag of the number 1.
  size_t k = chunk.find(std::string("\x03\x00\x00\x00\x00\x00\x00\xf0\x3f", 9));
  ASSERT_NE(std::string::npos, k);
  bad = chunk;
  bad[k] = 7;
  EXPECT_EQ("bad constant type (7) in chunk", LoadChunk(bad));
  // The last instruction must be a return.
  bad = chunk;
  // Code ends the record, so the last four bytes are the final instruction, lowest byte first.
  bad[bad.size() - 4] = 24;  // OP_JMP
  EXPECT_EQ("bad code in chunk", LoadChunk(bad));
  // An upvalue-name count that is neither 0 nor the upvalue count.
  bad = chunk;
  uint32_t nlines;
  std::memcpy(&nlines, chunk.data() + line + 8, 4);
  // With three lines this is line + 28: 8 to reach the count, 4 over it, 12 over the lines and 4
  // over the zero count of locals.
  size_t nupnames = line + 8 + 4 + 4 * nlines + 4;  // after the lines and the (empty) locals
  bad[nupnames] = 3;
  EXPECT_EQ("bad nupvalues in chunk: read 3; expected 0", LoadChunk(bad));
  // A main function declaring upvalues: its closure is made without any.
  bad = chunk;
  bad[line + 4] = 1;
  EXPECT_EQ("bad code in chunk", LoadChunk(bad));
}

TEST_F(ChunkTest, ChunkNamesInMessages) {
  std::string cut = Dump("return 1").substr(0, 10);
  EXPECT_EQ("unexpected end of file in name", LoadChunk(cut, "@name"));
  EXPECT_EQ("unexpected end of file in name", LoadChunk(cut, "=name"));
  // The cut holds no zero byte, so c_str gives all ten; a name that begins like a binary chunk is
  // reported as a binary string instead of being printed.
  EXPECT_EQ("unexpected end of file in binary string", LoadChunk(cut, cut.c_str()));
}

}  // namespace
}  // namespace scripttest
