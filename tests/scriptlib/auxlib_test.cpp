// The auxiliary library from native code: buffers, argument checks, table
// sizes, error texts and loading files.
#include "script/lauxlib.h"
#include "script/lualib.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class AuxLib : public ::testing::Test {
 protected:
  void SetUp() override {
    L = lua_open();
    luaopen_base(L);
  }
  void TearDown() override { lua_close(L); }

  // Runs fn protected with the given arguments already pushed; returns the
  // status and leaves the error message (or nothing) on the stack.
  int Call(lua_CFunction fn, int nargs) {
    lua_pushcfunction(L, fn);
    lua_insert(L, -(nargs + 1));
    return lua_pcall(L, nargs, LUA_MULTRET, 0);
  }

  std::string Text(int idx) { return luaL_errortext(L, idx); }

  lua_State* L = nullptr;
};

std::u16string Units(const lua_WChar* s, size_t n) {
  return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}

}  // namespace

TEST(AuxConversions, DefinedForEveryDouble) {
  struct {
    double in;
    int asint;
    uint32_t asu32;
  } cases[] = {
      {2.9, 2, 2},           {-2.9, -2, 0},           {NAN, INT_MIN, 0},
      {1e10, INT_MIN, 4294967295u}, {-1e10, INT_MIN, 0}, {2147483647.5, 2147483647, 2147483647u},
      {4294967295.0, INT_MIN, 4294967295u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.asint, luaL_num2int(c.in)) << c.in;
    EXPECT_EQ(c.asu32, luaL_num2u32(c.in)) << c.in;
  }
}

TEST_F(AuxLib, WideBufferFlushesWholeUnits) {
  luaL_Buffer b;
  luaL_wbuffinit(L, &b);
  std::u16string text;
  for (int i = 0; i < 600; i++) text += static_cast<char16_t>(0x100 + i);
  luaL_addlwstring(&b, reinterpret_cast<const lua_WChar*>(text.data()), text.size());
  // The full area went out as one wide piece of 512 units.
  ASSERT_EQ(1, b.lvl);
  EXPECT_EQ(LUA_TWSTRING, lua_type(L, -1));
  EXPECT_EQ(512u, lua_strlen(L, -1));
  luaL_pushresult(&b);
  ASSERT_EQ(LUA_TWSTRING, lua_type(L, -1));
  EXPECT_EQ(text, Units(lua_towstring(L, -1), lua_strlen(L, -1)));
  lua_settop(L, 0);
  // An empty wide buffer gives the empty wide string.
  luaL_wbuffinit(L, &b);
  luaL_pushresult(&b);
  EXPECT_EQ(LUA_TWSTRING, lua_type(L, -1));
  EXPECT_EQ(0u, lua_strlen(L, -1));
}

TEST_F(AuxLib, ByteBufferJoinsManyPieces) {
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  std::string expected;
  for (int i = 0; i < 5000; i++) {
    std::string piece = std::to_string(i) + ",";
    luaL_addlstring(&b, piece.data(), piece.size());
    expected += piece;
    lua_pushstring(L, "value;");
    luaL_addvalue(&b);
    expected += "value;";
    EXPECT_LT(b.lvl, 12);
  }
  std::string big(3000, 'z');  // larger than the area: a piece of its own
  lua_pushlstring(L, big.data(), big.size());
  luaL_addvalue(&b);
  expected += big;
  luaL_pushresult(&b);
  EXPECT_EQ(1, lua_gettop(L));
  EXPECT_EQ(expected, std::string(lua_tostring(L, -1), lua_strlen(L, -1)));
}

TEST_F(AuxLib, WideChecks) {
  // A number becomes the wide text of its numeral, in its own slot.
  lua_pushnumber(L, 3);
  ASSERT_EQ(0, Call(
                   [](lua_State* L) {
                     size_t n;
                     const lua_WChar* w = luaL_checklwstring(L, 1, &n);
                     lua_pushboolean(L, n == 1 && w[0] == '3' && lua_type(L, 1) == LUA_TWSTRING);
                     return 1;
                   },
                   1));
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_settop(L, 0);
  const lua_WChar wide[] = {'w', 0};
  lua_pushwstring(L, wide);
  ASSERT_EQ(LUA_ERRRUN, Call([](lua_State* L) { return luaL_checklstring(L, 1, nullptr) ? 0 : 0; }, 1));
  EXPECT_EQ("bad argument #1 to `?' (string expected, got wstring)", Text(-1));
  lua_settop(L, 0);
  lua_newtable(L);
  ASSERT_EQ(LUA_ERRRUN, Call([](lua_State* L) { return luaL_checklwstring(L, 1, nullptr) ? 0 : 0; }, 1));
  EXPECT_EQ("bad argument #1 to `?' (wstring expected, got table)", Text(-1));
}

TEST_F(AuxLib, ErrorTexts) {
  lua_newtable(L);
  EXPECT_EQ("(error object is a table value)", Text(-1));
  lua_pushnil(L);
  EXPECT_EQ("(error object is a nil value)", Text(-1));
  lua_pushnumber(L, 1.5);
  EXPECT_EQ("1.5", Text(-1));
  EXPECT_EQ(LUA_TNUMBER, lua_type(L, -1));  // the slot keeps its type
  const lua_WChar wide[] = {'a', 0xE9, 0x263A, 0xD83D, 0xDE00, 0};
  lua_pushwstring(L, wide);
  EXPECT_EQ("a\xc3\xa9\xe2\x98\xba\xf0\x9f\x98\x80", Text(-1));
}

TEST_F(AuxLib, TableSizes) {
  struct {
    const char* script;
    int size;
  } cases[] = {
      {"return {n = 3.7, 1}", 3},
      {"return {1, 2}", 2},
      {"return {1, nil, 3}", 3},
      {"return {[1e10] = 1}", 0},
      {"return {n = -1, 1, 2}", 2},  // a negative n is no size: the count stands
      {"return {[2.5] = 1}", 2},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(0, luaL_loadbuffer(L, c.script, std::strlen(c.script), "=t"));
    lua_call(L, 0, 1);
    EXPECT_EQ(c.size, luaL_getn(L, -1)) << c.script;
    lua_pop(L, 1);
  }
  // A recorded size wins over counting, and lives in a weak table.
  lua_newtable(L);
  luaL_setn(L, -1, 9);
  EXPECT_EQ(9, luaL_getn(L, -1));
  lua_pushliteral(L, "n");
  lua_rawget(L, -2);
  EXPECT_TRUE(lua_isnil(L, -1));
}

TEST_F(AuxLib, DoStringReportsThroughAlert) {
  ASSERT_EQ(0, lua_dostring(L, "_ALERT = function(m) last = m end"));
  EXPECT_EQ(LUA_ERRSYNTAX, lua_dostring(L, "x = = 1"));
  lua_getglobal(L, "last");
  EXPECT_EQ("[string \"x = = 1\"]:1: unexpected symbol near `='", Text(-1));
  lua_pop(L, 1);
  EXPECT_EQ(LUA_ERRRUN, lua_dostring(L, "error({})"));
  lua_getglobal(L, "last");
  EXPECT_EQ(LUA_TTABLE, lua_type(L, -1));
  // Without _ALERT the message goes to standard error; the status is kept.
  lua_pushnil(L);
  lua_setglobal(L, "_ALERT");
  EXPECT_EQ(LUA_ERRRUN, lua_dostring(L, "error('to stderr')"));
}

TEST_F(AuxLib, LoadFile) {
  char dir[] = "/tmp/kxauxXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string base = dir;
  // UTF-16 text (FF FE) is read in binary mode; plain text in text mode.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("return 7")) utf16 += std::string{c, '\0'};
  std::ofstream(base + "/wide.lua", std::ios::binary) << utf16;
  std::ofstream(base + "/plain.lua", std::ios::binary) << "return 'plain'";
  std::ofstream(base + "/bad.lua", std::ios::binary) << "return = 1";
  std::string wide = "::" + base + "/wide.lua";
  ASSERT_EQ(0, luaL_loadfile(L, wide.c_str())) << Text(-1);
  lua_call(L, 0, 1);
  EXPECT_EQ(7, lua_tonumber(L, -1));
  std::string plain = "::" + base + "/plain.lua";
  ASSERT_EQ(0, luaL_loadfile(L, plain.c_str()));
  lua_call(L, 0, 1);
  EXPECT_STREQ("plain", lua_tostring(L, -1));
  std::string bad = "::" + base + "/bad.lua";
  EXPECT_EQ(LUA_ERRSYNTAX, luaL_loadfile(L, bad.c_str()));
  EXPECT_EQ("::" + base + "/bad.lua:1: unexpected symbol near `='", Text(-1));
  std::string missing = "::" + base + "/missing.lua";
  lua_settop(L, 0);
  EXPECT_EQ(LUA_ERRFILE, luaL_loadfile(L, missing.c_str()));
  EXPECT_EQ(1, lua_gettop(L));  // only the message: the chunk name is gone
  EXPECT_EQ("cannot read " + missing + ": No such file or directory", Text(-1));
  EXPECT_EQ(LUA_ERRFILE, luaL_loadfile(L, nullptr));
  for (const char* f : {"/wide.lua", "/plain.lua", "/bad.lua"}) std::remove((base + f).c_str());
  rmdir(dir);
}

TEST_F(AuxLib, BaseLibraryFromNative) {
  // A null pointer reads "0x0" as it always did, not glibc's "(nil)".
  lua_getglobal(L, "tostring");
  lua_pushlightuserdata(L, nullptr);
  lua_call(L, 1, 1);
  EXPECT_STREQ("userdata: 0x0", lua_tostring(L, -1));
  lua_pop(L, 1);
  // The registry names every type's default metatable.
  const struct {
    const char* name;
    int type;
  } entries[] = {{"_boolean", LUA_TBOOLEAN}, {"_number", LUA_TNUMBER}, {"_table", LUA_TTABLE},
                 {"_userdata", LUA_TUSERDATA}, {"_wstring", LUA_TWSTRING}};
  for (const auto& e : entries) {
    lua_pushstring(L, e.name);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_getdefaultmetatable(L, e.type);
    EXPECT_EQ(LUA_TTABLE, lua_type(L, -1)) << e.name;
    EXPECT_TRUE(lua_rawequal(L, -1, -2)) << e.name;
    lua_pop(L, 2);
  }
  lua_pushliteral(L, "_nil");
  lua_rawget(L, LUA_REGISTRYINDEX);
  EXPECT_TRUE(lua_isnil(L, -1));
}
