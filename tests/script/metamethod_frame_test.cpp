// Lua metamethods called by the instruction loop after the running function
// has itself called a Lua function: the metamethod's return must come back
// to the instruction that asked for it, not be taken for the return of that
// earlier call.

#include "script_fixture.h"

namespace scripttest {
namespace {

TEST_F(ScriptTest, MetamethodsAfterALuaCallReturnToTheirInstruction) {
  static const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"local mt = {__index = function(o, k) return k .. '!' end} local o = setmetatable({}, mt) "
       "local function f() return 1 end f() return o.x",
       "x!"},
      {"local mt = {__add = function(a, b) return 40 + b end} local o = setmetatable({}, mt) "
       "local function f() return 1, 2, 3 end local a, b, c = f() return (o + c) .. a .. b",
       "4312"},
      {"local log = '' local mt = {__newindex = function(t, k, v) log = log .. k .. v end} "
       "local o = setmetatable({}, mt) local function f() return 'a' end o[f()] = 1 o.b = 2 return log",
       "a1b2"},
      {"local mt = {__lt = function(a, b) return true end} local a, b = setmetatable({}, mt), "
       "setmetatable({}, mt) local function f() end f() if a < b then return 'lt' end return 'ge'",
       "lt"},
      {"local mt = {__index = function(o, k) return function(self, n) return n * 2 end end} "
       "local o = setmetatable({}, mt) local function id(x) return x end return id(o):m(3) + o:m(4)",
       "14"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Eval(c.code)) << c.code;
}

}  // namespace
}  // namespace scripttest
