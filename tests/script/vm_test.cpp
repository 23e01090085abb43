// The instruction loop: operators, conversions, metamethod dispatch,
// indexing rules and loops, run through compiled scripts.

#include "script_fixture.h"

#include "script/func.h"
#include "script/object.h"
#include "script/opcodes.h"
#include "script/state.h"

namespace scripttest {
namespace {

struct Case {
  const char* expr;
  const char* expected;  // result text, or "error: " and a part of the message
};

class VmTest : public ScriptTest {
 protected:
  void Check(const Case& c) {
    std::string code = c.expr;
    bool statement = code.rfind("local ", 0) == 0 || code.rfind("for ", 0) == 0 ||
                     code.rfind("return", 0) == 0 || code.find(" return ") != std::string::npos;
    std::string got = Eval(statement ? code : "return " + code);
    std::string want = c.expected;
    if (want.rfind("error: ", 0) == 0)
      EXPECT_NE(std::string::npos, got.find(want.substr(7))) << c.expr << " gave " << got;
    else
      EXPECT_EQ(want, got) << c.expr;
  }
};

TEST_F(VmTest, OperatorTable) {
  static const Case cases[] = {
      // bitwise on the unsigned 32-bit view
      {"0xF0 & 0x3C", "48"},
      {"0xF0 | 0x0F", "255"},
      {"1 << 31", "2147483648"},
      {"1 << 32", "1"},
      {"1 << 33", "2"},
      {"0x80000000 >> 31", "1"},
      {"-1 >> 0", "0"},
      {"4294967296 & 4294967295", "4294967295"},
      {"2.9 | 0", "2"},
      {"(0/0) | 1", "1"},
      // ^ is exclusive or on numbers
      {"5 ^ 3", "6"},
      {"5 ^ 5", "0"},
      {"\"5\" ^ 3", "error: `__pow' (`^' operator) is not a function"},
      // arithmetic with conversions
      {"\"10\" + 1", "11"},
      {"L\"10\" + 1", "11"},
      {"L\"0x10\" * 2", "32"},
      {"-L\"3\"", "-3"},
      {"-\"2\"", "-2"},
      {"7 / 2", "3.5"},
      {"\"3\" & 1", "error: attempt to perform arithmetic on a number value"},
      {"L\"3\" | 1", "error: attempt to perform arithmetic on a number value"},
      {"{} + 1", "error: attempt to perform arithmetic on a table value"},
      {"-{}", "error: attempt to perform arithmetic on a table value"},
      // concatenation modes
      {"L\"a\" .. 1", "L\"a1\""},
      {"1 .. L\"a\"", "L\"1a\""},
      {"1 .. 2", "12"},
      {"\"a\" .. \"b\" .. 1.5", "ab1.5"},
      {"\"a\" .. L\"b\"", "error: attempt to concatenate"},
      {"L\"a\" .. \"b\"", "error: attempt to concatenate"},
      {"\"a\" .. 1 .. L\"\"", "error: attempt to concatenate"},
      {"L\"x\" .. L\"\"", "L\"x\""},
      // equality and order
      {"L\"a\" == \"a\"", "false"},
      {"L\"a\" == L\"a\"", "true"},
      {"1 == \"1\"", "false"},
      {"1 < 2", "true"},
      {"2 <= 2", "true"},
      {"\"a\" < \"b\"", "true"},
      {"\"a\\0b\" < \"a\\0c\"", "true"},
      {"\"a\" < \"a\\0\"", "true"},
      {"3 > 2", "true"},
      {"1 < \"2\"", "error: attempt to compare number with string"},
      {"{} < {}", "error: attempt to compare two table values"},
      {"L\"a\" < L\"b\"", "error: attempt to call a table value"},
      {"not nil", "true"},
      {"nil and 1 or 2", "2"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(VmTest, BinaryMetamethodsComeFromTheFirstOperandFirst) {
  ASSERT_EQ(0, Run("t = setmetatable({}, {__add = function(a, b) return 42 end,"
                   " __concat = function(a, b) return 'cat' end,"
                   " __unm = function(a) return 'neg' end,"
                   " __lt = function(a, b) return true end,"
                   " __eq = function(a, b) return true end})",
                   0));
  static const Case cases[] = {
      {"t + 1", "42"},
      // a number's default metatable is a table too, so it blocks t's __add
      {"1 + t", "error: attempt to perform arithmetic on global `t' (a table value)"},
      // the string's default metatable is a table, not a function
      {"\"x\" + t", "error: attempt to perform arithmetic on a string value"},
      {"t .. \"x\"", "cat"},
      {"-t", "neg"},
      {"t < t", "true"},
      {"t == setmetatable({}, getmetatable(t))", "true"},
      {"t == {}", "false"},
      {"t & 1", "error: attempt to perform arithmetic"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(VmTest, PowerOfConvertedStringsCallsTheGlobalPow) {
  ASSERT_EQ(0, Run("__pow = function(a, b) return a * 1000 + b end", 0));
  Check({"\"5\" ^ 3", "5003"});
  Check({"L\"2\" ^ \"4\"", "2004"});
  Check({"5 ^ 3", "6"});
}

TEST_F(VmTest, IndexingFollowsTheDefaultMetatables) {
  static const Case cases[] = {
      {"(1).x", "nil"},
      {"(true).x", "nil"},
      {"(L\"w\").x", "nil"},
      {"(print or collect).x", "nil"},
      {"(nil).x", "error: attempt to index a nil value"},
      {"(1):foo()", "error: attempt to call"},
  };
  for (const Case& c : cases) Check(c);
  // A field of the byte-string default metatable answers method calls.
  lua_newtable(L);
  lua_pushstring(L, "twice");
  ASSERT_EQ(0, Run("return function(s) return s .. s end", 1));
  lua_settable(L, -3);
  lua_setdefaultmetatable(L, LUA_TSTRING);
  Check({"('ab'):twice()", "abab"});
}

TEST_F(VmTest, LongIndexChainsStop) {
  ASSERT_EQ(0, Run("t = {} local cur = t for i = 1, 101 do local n = {} "
                   "setmetatable(cur, {__index = n}) cur = n end",
                   0));
  Check({"t.missing", "error: loop in gettable"});
  ASSERT_EQ(0, Run("u = {} local cur = u for i = 1, 50 do local n = {} "
                   "setmetatable(cur, {__index = n}) cur = n end cur.deep = 7",
                   0));
  Check({"u.deep", "7"});
}

TEST_F(VmTest, NewindexOnNonTablesStoresIntoTheDefaultMetatable) {
  ASSERT_EQ(0, Run("local n = 5 n.field = 3", 0));
  Check({"(7).field", "3"});
  Check({"local x x.y = 1", "error: attempt to index"});
}

TEST_F(VmTest, NumericForAcceptsConvertibleLimitAndStep) {
  Check({"local n = 0 for i = 1, L\"3\" do n = n + 1 end return n", "3"});
  Check({"local n = 0 for i = 10, 1, \"-3\" do n = n + i end return n", "22"});
  Check({"for i = 1, {} do end", "error: `for' limit must be a number"});
}

// The counter is the visible local: every turn sees what the body left in it.
TEST_F(VmTest, NumericForChecksItsRegistersEveryTurn) {
  static const Case cases[] = {
      {"local s = 0 for i = 3, 1, -1 do s = s * 10 + i end return s", "321"},
      {"local n = 0 for i = 1, 10 do n = n + 1 i = i + 3 end return n", "3"},
      {"local n = 0 for i = 1, 0/0 do n = n + 1 end return n", "0"},
      {"local n = 0 for i = 0/0, 10 do n = n + 1 end return n", "0"},
      {"for i = 1, 10 do i = 'x' end", "error: `for' initial value must be a number"},
      // A numeral in the counter is not converted, unlike the limit and step.
      {"for i = 1, 10 do i = '5' end", "error: `for' initial value must be a number"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(VmTest, CallsAndReturnsWithoutNativeRecursion) {
  // Far deeper than any native stack would allow for recursive dispatch.
  Check({"local function f(n) if n == 0 then return 0 end return 1 + f(n - 1) end return f(3000)",
         "3000"});
  Check({"local function f(n, acc) if n == 0 then return acc end return f(n - 1, acc + 1) end "
         "return f(1000000, 0)",
         "1000000"});
  Check({"local function f(...) return arg.n, arg[2] end return (f(1, 'x', 3))", "3"});
  Check({"local function f() return 1, 2, 3 end local t = {f()} return t[3]", "3"});
  Check({"local function f() local a = {} a.x = 1 return a end return f().x", "1"});
}

TEST_F(VmTest, DeepRecursionOverflowsAndTheStateStaysUsable) {
  Check({"local function f() return 1 + f() end return f()", "error: stack overflow"});
  Check({"return 1 + 1", "2"});
}

TEST_F(VmTest, ClosuresShareOpenUpvalues) {
  Check({"local fs = {} for i = 1, 3 do local j = i fs[i] = function() j = j + 10 return j end end "
         "return fs[1]() + fs[2]() + fs[2]()",
         "45"});
  Check({"local a = 1 local function get() return a end a = 5 return get()", "5"});
}

TEST_F(VmTest, GenericForWalksAllKeys) {
  ASSERT_EQ(0, Run("return function(t) local n = 0 for k, v in t do n = n + v end return n end", 1));
  lua_newtable(L);
  for (int i = 1; i <= 100; i++) {
    lua_pushnumber(L, i);
    lua_pushnumber(L, i);
    lua_rawset(L, -3);
  }
  ASSERT_EQ(0, lua_pcall(L, 1, 1, 0)) << Describe(L, -1);
  EXPECT_EQ(5050, lua_tonumber(L, -1));
}

TEST_F(VmTest, OpcodesAboveTheSetDoNothing) {
  ASSERT_EQ(0, Load("local a, b = 7, 8 return a"));
  Proto* p = clvalue(L->top - 1)->l.p;
  ASSERT_GE(p->sizecode, 2);
  ASSERT_EQ(OP_LOADK, GetOpCode(p->code[1]));
  p->code[1] = CreateABC(static_cast<OpCode>(45), 0, 0, 0);
  ASSERT_EQ(0, lua_pcall(L, 0, 1, 0));
  EXPECT_EQ(7, lua_tonumber(L, -1));
}

TEST_F(VmTest, EveryLoopSpendsTheStepBudget) {
  static const char* const loops[] = {
      "while true do end",
      "local x repeat until x",
      "for i = 1, 1e300 do end",
      "for i = 1, '1e300' do end",
      "for k in function() return 1 end do end",
      "local function f() return f() end return f()",
      "local t = setmetatable({}, {__index = function(t, k) return t[k + 1] end}) return t[1]",
      // Few steps, much work: long strings cost by their size.
      "local s = 'xxxxxxxx' for i = 1, 20 do s = s .. s end return s",
  };
  for (const char* loop : loops) {
    luaE_setstepbudget(L, 100);
    std::string got = Eval(loop);
    EXPECT_NE(std::string::npos, got.find("step limit reached")) << loop << " gave " << got;
  }
  // Few steps, much work: texts the sampled hash cannot tell apart share a
  // chain of the string table, and comparing along it costs.
  luaE_setstepbudget(L, 20000);
  std::string got = Eval(
      "local t = {} for i = 1, 9000 do t[i] = i .. "
      "'WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW' end return 1");
  EXPECT_NE(std::string::npos, got.find("step limit reached")) << got;
  // Few steps, much work: a table's slots cost by their number. Thirty
  // empty tables cost thirty steps; thirty of half a million slots each
  // (a hint only a binary chunk can give) cost far more than the budget.
  for (int hint : {0, 140}) {
    luaE_setstepbudget(L, 20000);
    ASSERT_EQ(0, Load("for i = 1, 30 do local t = {} end return 1"));
    Proto* p = clvalue(L->top - 1)->l.p;
    for (int pc = 0; pc < p->sizecode; ++pc)
      if (GetOpCode(p->code[pc]) == OP_NEWTABLE) SetArgB(p->code[pc], hint);
    bool ran = lua_pcall(L, 0, 1, 0) == 0;
    got = ran ? "" : Describe(L, -1);
    lua_settop(L, 0);
    if (hint == 0)
      EXPECT_TRUE(ran) << got;
    else
      EXPECT_NE(std::string::npos, got.find("step limit reached")) << got;
  }
  // The budget belongs to the state: a coroutine spends the same one.
  luaE_setstepbudget(L, 10000);
  lua_State* co = lua_newthread(L);
  ASSERT_EQ(0, luaL_loadbuffer(co, "while true do end", 17, "=co"));
  EXPECT_EQ(LUA_ERRRUN, lua_resume(co, 0));
  EXPECT_NE(std::string::npos, Describe(co, -1).find("step limit reached"));
}

TEST_F(VmTest, ErrorsNameTheVariable) {
  Check({"local t = {} return t + 1", "error: test:1: attempt to perform arithmetic on local `t' (a table value)"});
  Check({"return x.y", "error: attempt to index global `x' (a nil value)"});
  Check({"local a = {} a.b()", "error: attempt to call field `b' (a nil value)"});
  // A method call names the value it indexes, whatever holds it.
  static const Case methods[] = {
      {"local a = {} a.b:m()", "error: test:1: attempt to index field `b' (a nil value)"},
      {"local a a:m()", "error: test:1: attempt to index local `a' (a nil value)"},
      {"g:m()", "error: test:1: attempt to index global `g' (a nil value)"},
      {"local u return (function() u:m() end)()", "error: test:1: attempt to index a nil value"},
      {"local a = {b = {}} a.b:m()", "error: test:1: attempt to call method `m' (a nil value)"},
  };
  for (const Case& c : methods) Check(c);
}

}  // namespace
}  // namespace scripttest
