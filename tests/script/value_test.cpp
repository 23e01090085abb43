// Values: interned strings, numerals, number helpers and tables.

#include "script_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "script/intern.h"
#include "script/object.h"
#include "script/state.h"
#include "script/table.h"

namespace scripttest {
namespace {

using ValueTest = ScriptTest;

std::vector<lua_WChar> Wide(const char* s) {
  std::vector<lua_WChar> w;
  for (; *s; s++) w.push_back(static_cast<unsigned char>(*s));
  w.push_back(0);
  return w;
}

TEST_F(ValueTest, StringHashIsTheSampledHashFromTheEnd) {
  EXPECT_EQ(0u, luaS_hash("", 0));
  EXPECT_EQ(128u, luaS_hash("a", 1));
  EXPECT_EQ(5161u, luaS_hash("ab", 2));
  std::vector<lua_WChar> ab = Wide("ab");
  EXPECT_EQ(5161u, luaS_whash(ab.data(), 2));
  // Long strings are sampled: a change in an unsampled byte keeps the hash,
  // yet the strings stay distinct objects.
  std::string a(64, 'x'), b(64, 'x');
  b[0] = 'y';  // step is 3 for 64 bytes: index 0 is not sampled
  EXPECT_EQ(luaS_hash(a.data(), a.size()), luaS_hash(b.data(), b.size()));
  EXPECT_NE(luaS_newlstr(L, a.data(), a.size()), luaS_newlstr(L, b.data(), b.size()));
}

TEST_F(ValueTest, InterningMakesOneObjectPerTextAndKind) {
  TString* s1 = luaS_newlstr(L, "abc", 3);
  EXPECT_EQ(s1, luaS_newlstr(L, "abc", 3));
  std::vector<lua_WChar> w = Wide("abc");
  TString* w1 = luaS_newlwstr(L, w.data(), 3);
  EXPECT_EQ(w1, luaS_newlwstr(L, w.data(), 3));
  EXPECT_NE(static_cast<void*>(s1), static_cast<void*>(w1));
  EXPECT_EQ(LUA_TWSTRING, w1->tt);
  EXPECT_EQ(0, getwstr(w1)[3]);
  // Zero bytes and units are part of the text.
  EXPECT_NE(luaS_newlstr(L, "a\0b", 3), luaS_newlstr(L, "a\0c", 3));
  // Many strings force the table to grow; all stay findable.
  for (int i = 0; i < 5000; i++) luaS_new(L, std::to_string(i).c_str());
  EXPECT_GE(G(L)->strt.size, 4096);
  EXPECT_EQ(luaS_new(L, "4321"), luaS_new(L, "4321"));
}

TEST_F(ValueTest, ByteAndWideStringsAreDifferentKeys) {
  EXPECT_EQ("1 2", Eval("local t = {} t['k'] = 1 t[L\"k\"] = 2 return t.k .. ' ' .. t[L\"k\"]"));
}

TEST_F(ValueTest, WideNumerals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  static const Case cases[] = {
      {"0x10", true, 16}, {"0x1.8p1", true, 3},  {"1e2", true, 100},   {"0x1p4", false, 0},
      {"-0x10", false, 0}, {"  ", false, 0},     {".", true, 0},       {"-", true, -0.0},
      {" 5", false, 0},   {"5 ", true, 5},       {"-2.5e-1", true, -0.25}, {"0X1F", true, 31},
      {"", false, 0},     {"12a", false, 0},     {"0.1", true, 0.1},
  };
  for (const Case& c : cases) {
    std::vector<lua_WChar> w = Wide(c.text);
    lua_Number n = 12345;
    EXPECT_EQ(c.ok, luaO_wstr2d(w.data(), &n) != 0) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.value, n) << c.text;
    }
  }
  // A trailing unit above 255 (an ideographic space) is not white space.
  std::vector<lua_WChar> w = {'5', 0x3000, 0};
  lua_Number n;
  EXPECT_EQ(0, luaO_wstr2d(w.data(), &n));
}

TEST_F(ValueTest, ByteNumeralsAreWhatStrtodReads) {
  lua_Number n;
  EXPECT_TRUE(luaO_str2d(" 5", &n));
  EXPECT_EQ(5, n);
  EXPECT_TRUE(luaO_str2d("0x10", &n));
  EXPECT_EQ(16, n);
  EXPECT_FALSE(luaO_str2d("5x", &n));
  EXPECT_FALSE(luaO_str2d("", &n));
}

TEST_F(ValueTest, DoubleToIntegerHasOneDefinedResult) {
  EXPECT_EQ(-2, luaO_num2int(-2.9));
  EXPECT_EQ(2147483647, luaO_num2int(2147483647.0));
  EXPECT_EQ(INT_MIN, luaO_num2int(2147483648.0));
  EXPECT_EQ(INT_MIN, luaO_num2int(-1e300));
  EXPECT_EQ(INT_MIN, luaO_num2int(std::nan("")));
  EXPECT_EQ(0u, luaO_num2u32(-5));
  EXPECT_EQ(4294967295u, luaO_num2u32(1e20));
  EXPECT_EQ(0u, luaO_num2u32(std::nan("")));
  EXPECT_EQ(2u, luaO_num2u32(2.9));
}

TEST_F(ValueTest, NumbersPrintAsPercentFourteenG) {
  static const double values[] = {1, -1, 7, 10, 123456, -2147483648.0, 4294967296.0, 99999999999999.0,
                                  -99999999999999.0, 1e14, -1e14, 123456789012345.0, 0.5, -0.25, 1e300,
                                  3.0000000000000004, 0.0, -0.0, 1e-5, 2.5e15};
  for (double v : values) {
    char want[64];
    std::snprintf(want, sizeof want, "%.14g", v);
    char got[LUAI_NUMBUF];
    int n = luaO_num2str(v, got);
    EXPECT_STREQ(want, got) << v;
    EXPECT_EQ(static_cast<int>(std::strlen(want)), n) << v;
  }
}

TEST_F(ValueTest, SmallHelpers) {
  EXPECT_EQ(7, luaO_int2fb(7));
  EXPECT_EQ((1 << 3) | 4, luaO_int2fb(8));   // 4 * 2^1
  EXPECT_EQ((2 << 3) | 5, luaO_int2fb(17));  // rounds up: 5 * 2^2 = 20
  EXPECT_EQ(-1, luaO_log2(0));
  EXPECT_EQ(10, luaO_log2(1024));
  char buf[80];
  luaO_chunkid(buf, "=stdin", 60);
  EXPECT_STREQ("stdin", buf);
  luaO_chunkid(buf, "@short.lua", 60);
  EXPECT_STREQ("short.lua", buf);
  std::string longname = "@" + std::string(70, 'd') + "/file.lua";
  luaO_chunkid(buf, longname.c_str(), 60);
  EXPECT_EQ(std::string("...") + longname.substr(longname.size() - 52), buf);
  luaO_chunkid(buf, "x = 1\ny = 2", 60);
  EXPECT_STREQ("[string \"x = 1...\"]", buf);
  luaO_chunkid(buf, "x = 1", 60);
  EXPECT_STREQ("[string \"x = 1\"]", buf);
  EXPECT_STREQ("a 3 2.5 (null) c %", luaO_pushfstring(L, "a %d %f %s %c %%", 3, 2.5, nullptr, 'c'));
}

class TableTest : public ScriptTest {
 protected:
  Table* t = nullptr;
  void SetUp() override {
    ScriptTest::SetUp();
    lua_newtable(L);  // anchored on the stack
    t = hvalue(L->top - 1);
  }
  void SetNum(double k, double v) {
    TValue key;
    setnvalue(&key, k);
    setnvalue(luaH_set(L, t, &key), v);
  }
  double GetNum(double k) {
    TValue key;
    setnvalue(&key, k);
    const TValue* v = luaH_get(t, &key);
    return ttisnumber(v) ? nvalue(v) : -1;
  }
};

TEST_F(TableTest, IntegerKeysGoToTheArrayPart) {
  for (int k = 1; k <= 8; k++) SetNum(k, k * 10);
  EXPECT_EQ(8, t->sizearray);
  EXPECT_EQ(0, t->lsizenode);
  for (int k = 1; k <= 8; k++) EXPECT_EQ(k * 10, GetNum(k));
}

TEST_F(TableTest, SparseKeysStayInTheHashPart) {
  SetNum(1, 1);
  SetNum(2, 2);
  SetNum(100, 3);
  EXPECT_EQ(2, t->sizearray);
  TValue key;
  setnvalue(&key, 100);
  EXPECT_NE(nullptr, luaH_getkey(t, &key));
}

TEST_F(TableTest, GetSetNextAcrossRehashes) {
  // Mixed keys, grown one at a time through many rehashes.
  const int n = 3000;
  for (int i = 1; i <= n; i++) {
    SetNum(i % 7 == 0 ? i + 0.5 : i, i);
    TValue key;
    setsvalue(&key, luaS_new(L, ("k" + std::to_string(i)).c_str()));
    setnvalue(luaH_set(L, t, &key), -i);
  }
  for (int i = 1; i <= n; i++) EXPECT_EQ(i, GetNum(i % 7 == 0 ? i + 0.5 : i));
  // next visits every key exactly once, even while values are cleared.
  int visited = 0;
  double sum = 0;
  lua_pushnil(L);
  while (lua_next(L, -2)) {
    visited++;
    sum += lua_tonumber(L, -1);
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, -4);  // clearing the current key keeps the traversal going
  }
  EXPECT_EQ(2 * n, visited);
  EXPECT_EQ(0, sum);
}

TEST_F(TableTest, KeyErrors) {
  EXPECT_NE(std::string::npos, Eval("local t = {} t[nil] = 1").find("table index is nil"));
  EXPECT_NE(std::string::npos, Eval("local t = {} t[0/0] = 1").find("table index is NaN"));
  EXPECT_NE(std::string::npos, Eval("return next({}, 'absent')").find("invalid key for `next'"));
  EXPECT_EQ("nil", Eval("local t = {} return t[nil]"));
}

TEST_F(TableTest, GetkeyFindsHashNodesOnly) {
  SetNum(1, 1);
  SetNum(2.5, 2);
  TValue key;
  setnvalue(&key, 1);
  EXPECT_EQ(nullptr, luaH_getkey(t, &key));  // array part
  setnvalue(&key, 2.5);
  Node* n = luaH_getkey(t, &key);
  ASSERT_NE(nullptr, n);
  EXPECT_EQ(2, nvalue(gval(n)));
  setnvalue(&key, 3.5);
  EXPECT_EQ(nullptr, luaH_getkey(t, &key));
  EXPECT_EQ(nullptr, luaH_getkey(t, &luaO_nilobject));
}

// Traversal order is visible to scripts, so placement is checked against
// positions worked out by hand for a 4-node hash part: "a" hashes to 128
// (node 0), "ab" to 5161 (node 1), "f" to 135 (node 3); 2.5 sums the words
// of 3.5 to 1074528256, which is 1 mod 3; 0 sums 1.0's words to 1072693248,
// 0 mod 3; true is node 1.
class PlacementTest : public ScriptTest {
 protected:
  std::string Order(std::initializer_list<const char*> keys) {
    Table* t = luaH_new(L, 0, 2);
    sethvalue(L->top, t);
    L->top++;
    for (const char* k : keys) {
      TValue key;
      if (std::string(k) == "true")
        setbvalue(&key, 1);
      else if (std::string(k) == "2.5" || std::string(k) == "0")
        setnvalue(&key, std::atof(k));
      else
        setsvalue(&key, luaS_new(L, k));
      setbvalue(luaH_set(L, t, &key), 1);
    }
    std::string order;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      lua_pop(L, 1);
      lua_pushvalue(L, -1);
      order += (order.empty() ? "" : " ") + Describe(L, -1);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return order;
  }
};

TEST_F(PlacementTest, ACollidingKeyTakesTheFreeNode) {
  // 2.5 collides with "ab", which sits in its own main position: 2.5 takes
  // the free node searched from the end (node 3).
  EXPECT_EQ("a ab 2.5", Order({"a", "ab", "2.5"}));
}

TEST_F(PlacementTest, AKeyOutsideItsMainPositionMakesRoom) {
  // true collides with 2.5 and lands in node 3; "f" belongs in node 3, so
  // true moves on to the next free node (2).
  EXPECT_EQ("2.5 true f", Order({"2.5", "true", "f"}));
}

TEST_F(PlacementTest, TakingTheLastFreeNodeRehashes) {
  // 0 takes node 2, the last free one, and the table grows to 8 nodes at
  // once. Re-inserted from the last old node down: 2.5 and 0 both give 4
  // mod 7, so 2.5 keeps node 4 and 0 takes node 7; "ab" is node 1, "a" 0.
  EXPECT_EQ("a ab 2.5 0", Order({"a", "ab", "2.5", "0"}));
}

TEST_F(TableTest, NegativeZeroAndZeroAreOneKey) {
  SetNum(0.0, 5);
  EXPECT_EQ(5, GetNum(-0.0));
}

}  // namespace
}  // namespace scripttest
