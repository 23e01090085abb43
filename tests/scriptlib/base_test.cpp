// The base library through the runner: script -> exact output.
#include "runner.h"

#include <gtest/gtest.h>

// Runs small Lua scripts and compares what they print, byte for byte. Most tests fill a local
// array of label, script and expected output and pass it to ExpectOutputs; the last calls
// RunScript itself because it needs files and an environment setting. Error positions such as
// case.lua:2 count the newlines inside the script text, so moving one changes the expected output.
TEST(BaseLibrary, PrintAndTextForms) {
  // Addresses differ between runs, so the reference forms are cut to a fixed prefix: 9 characters
  // for "table: 0x", 12 for "function: 0x". The wide tostring case expects 58 because 0x3A is the
  // low byte of 0x263A. The case that replaces tostring must restore it before printing its
  // result, or that print would fail too.
  const ScriptCase cases[] = {
      {"print", "print() print(1, 'a', nil, true, false, 2.5)", "\n1\ta\tnil\ttrue\tfalse\t2.5\n"},
      {"nan", "print(0/0, tostring(-(0/0)))", "nan\tnan\n"},
      {"reference forms", "print(string.sub(tostring({}), 1, 9), string.sub(tostring(print), 1, 12))",
       "table: 0x\tfunction: 0x\n"},
      {"tostring of wide", "print(tostring(L\"Hi\"), string.byte(tostring(L\"\\x263A\")))", "Hi\t58\n"},
      {"__tostring", "print(setmetatable({}, {__tostring = function() return 'obj' end}))", "obj\n"},
      {"print checks tostring",
       "local ts = tostring tostring = function() return {} end local ok, e = pcall(print, 1)\n"
       "tostring = ts print(ok, e)",
       "false\t`tostring' must return a string to `print'\n"},
      // print converts the number towstring gives before it measures it.
      {"towstring gives a number", "towstring = function(v) return 42 end print(L\"x\", 'y')", "42\ty\n"},
  };
  ExpectOutputs(cases);
}

TEST(BaseLibrary, WideStrings) {
  // The byte escape \233 is 0xE9, the same code point as the wide \x00e9. tostring brings it back
  // as the single byte 233, while print writes it as the two bytes C3 A9, so the two conversions
  // are not interchangeable.
  const ScriptCase cases[] = {
      // Latin-1 bytes widen to the same code points and come back unchanged.
      {"towstring latin-1",
       "local w = towstring('\\233') print(type(w), w == L\"\\x00e9\", string.byte(tostring(w)))",
       "wstring\ttrue\t233\n"},
      {"towstring forms",
       "print(towstring(12.5) == L\"12.5\", towstring(nil) == L\"nil\", towstring(true) == L\"true\","
       " string.sub(tostring(towstring({})), 1, 7), towstring(L\"x\") == L\"x\")",
       "true\ttrue\ttrue\ttable: \ttrue\n"},
      // Wide strings go out as UTF-8 on the same stream as bytes, up to a zero unit.
      {"print wide", "print(L\"caf\\x00e9\", 'x', L\"a\\x0000b\", L\"\\x263a\")",
       "caf\xc3\xa9\tx\ta\t\xe2\x98\xba\n"},
      {"type", "print(type(L\"w\"), type(nil), type({}), type(print), type(coroutine.create(function() end)))",
       "wstring\tnil\ttable\tfunction\tthread\n"},
  };
  ExpectOutputs(cases);
}

TEST(BaseLibrary, ToNumber) {
  // With a base, a number argument is read through its numeral: 255 in base 16 is 2*256 + 5*16 + 5
  // = 597. 'zz' in base 36 is 35*36 + 35 = 1295. Surrounding spaces are accepted, but a digit
  // outside the base or trailing text gives nil. Ten f's and '-1' reach 4294967295 by different
  // routes, clamping and wrapping; the 100-digit wide text gives nil instead of clamping.
  const ScriptCase cases[] = {
      {"base 10", "print(tonumber('10'), tonumber(L\"0x10\"), tonumber('z'), tonumber(' 5 '), tonumber({}))",
       "10\t16\tnil\t5\tnil\n"},
      {"other bases",
       "print(tonumber(L\"ff\", 16), tonumber(255, 16), tonumber('8', 8), tonumber(' 11 ', 2), tonumber('zz', 36))",
       "255\t597\tnil\t3\t1295\n"},
      // A 32-bit strtoul: overflow gives the largest value, negatives wrap.
      {"32 bits", "print(tonumber('ffffffffff', 16), tonumber('-1', 16), tonumber('1x', 16))",
       "4294967295\t4294967295\tnil\n"},
      {"long wide text", "print(tonumber(towstring(string.rep('1', 100)), 16))", "nil\n"},
      {"base out of range", "print(pcall(function() return tonumber('1', 99) end))",
       "false\tcase.lua:1: bad argument #2 to `tonumber' (base out of range)\n"},
      {"no value", "print(pcall(function() return tonumber() end))",
       "false\tcase.lua:1: bad argument #1 to `tonumber' (value expected)\n"},
  };
  ExpectOutputs(cases);
}

TEST(BaseLibrary, Errors) {
  const ScriptCase cases[] = {
      {"position", "print(pcall(function() error('x') end))", "false\tcase.lua:1: x\n"},
      {"level 2", "local function f() error('deep', 2) end\nprint(pcall(function() f() end))",
       "false\tcase.lua:2: deep\n"},
      {"level 0", "print(pcall(function() error('plain', 0) end))", "false\tplain\n"},
      {"table value", "local ok, e = pcall(error, {code = 1}) print(ok, type(e), e.code)", "false\ttable\t1\n"},
      // A wide message keeps its text; the position is made wide too.
      {"wide message", "local ok, e = pcall(function() error(L\"wide\") end) print(ok, type(e), tostring(e))",
       "false\twstring\tcase.lua:1: wide\n"},
      {"assert", "print(pcall(assert, false)) print(pcall(assert, nil, 'msg')) print(assert(1, 2))\n"
                 "local t = {assert('v', 'm', 3)} local a, b = assert(7, 'm') print(table.getn(t), t[1], a, b)",
       "false\tassertion failed!\nfalse\tmsg\n1\n1\tv\t7\tnil\n"},
      {"xpcall", "print(xpcall(function() error('e', 0) end, function(m) return 'handled ' .. m end))",
       "false\thandled e\n"},
      {"method self", "local t = {f = string.rep} print(pcall(function() return t:f() end))",
       "false\tcase.lua:1: calling `f' on bad self (string expected, got table)\n"},
  };
  ExpectOutputs(cases);
}

TEST(BaseLibrary, TablesAndMetatables) {
  // The ipairs sum is 1*10 + 2*20 + 3*30 = 140. An n field bounds unpack, so n = 2 drops the third
  // element and n = 100000 fails although the table holds no elements. Once an environment has
  // __fenv, getfenv returns that field's value and setfenv refuses to replace the environment, so
  // that step has to come last for f.
  const ScriptCase cases[] = {
      {"ipairs and pairs",
       "local s = 0 for i, v in ipairs({10, 20, 30}) do s = s + i * v end\n"
       "local n = 0 for k, v in pairs({a = 1, b = 2, 3}) do n = n + 1 end print(s, n, next({}))",
       "140\t3\tnil\n"},
      {"unpack", "print(unpack({1, 2, 3})) print(unpack({n = 2, 1, 2, 3})) print(pcall(unpack, {n = 100000}))",
       "1\t2\t3\n1\t2\nfalse\tstack overflow (table too big to unpack)\n"},
      {"raw access",
       "local t = setmetatable({}, {__index = function() return 'meta' end}) print(t.x, rawget(t, 'x'))\n"
       "rawset(t, 'x', 1) print(t.x, rawequal(t, t), rawequal(t, {}))",
       "meta\tnil\n1\ttrue\tfalse\n"},
      {"protected metatable",
       "local t = setmetatable({}, {__metatable = 'locked'}) print(getmetatable(t), "
       "pcall(setmetatable, t, {}))",
       "locked\tfalse\tcannot change a protected metatable\n"},
      {"string metatable", "print(getmetatable('') == string, ('abc'):upper())", "true\tABC\n"},
      {"setmetatable argument", "print(pcall(function() setmetatable({}, 1) end))",
       "false\tcase.lua:1: bad argument #2 to `setmetatable' (nil or table expected)\n"},
      {"environments",
       "local function f() return x end setfenv(f, {x = 5}) print(f(), getfenv(f).x)\n"
       "setfenv(f, {__fenv = 1}) print(getfenv(f), pcall(setfenv, f, {}))\n"
       "print(pcall(setfenv, print, {}))",
       "5\t5\n1\tfalse\t`setfenv' cannot change a protected environment\n"
       "false\t`setfenv' cannot change environment of given function\n"},
      {"proxies",
       "local p = newproxy(true) local q = newproxy(p) print(type(p), getmetatable(p) == getmetatable(q),"
       " pcall(newproxy, {}))",
       "userdata\ttrue\tfalse\tbad argument #1 to `newproxy' (boolean or proxy expected)\n"},
      {"version and globals", "print(_VERSION, _G._G == _G, type(_LOADED))", "Lua 5.0.2\ttrue\ttable\n"},
      {"gcinfo", "collectgarbage() local used, limit = gcinfo() print(used > 0, limit >= used)", "true\ttrue\n"},
  };
  ExpectOutputs(cases);
}

TEST(BaseLibrary, Loading) {
  // Without a chunk name the source text itself labels the error; a leading = makes the rest the
  // label as it stands. loadstring and loadfile return nil and a message, whereas dofile raises,
  // hence its pcall.
  const ScriptCase cases[] = {
      {"loadstring", "local f = loadstring('return 1 + 2') print(f()) print(loadstring('x = = 1'))",
       "3\nnil\t[string \"x = = 1\"]:1: unexpected symbol near `='\n"},
      {"chunk name", "local ok, e = pcall(loadstring('error(\"e\")', '=named')) print(e)", "named:1: e\n"},
      {"missing file", "print(loadfile('::nofile.lua'))",
       "nil\tcannot read ::nofile.lua: No such file or directory\n"},
      {"dofile missing", "print(pcall(dofile, '::nofile.lua'))",
       "false\tcannot read ::nofile.lua: No such file or directory\n"},
  };
  ExpectOutputs(cases);
}

TEST(BaseLibrary, RequireAndFiles) {
  // nothing.lua returns no value, so require has to supply true. envmod.lua sits in sub, where the
  // script's own '::?.lua' path would not find it.
  std::map<std::string, std::string> files = {
      {"mod.lua", "print('loading', _REQUIREDNAME) return 42"},
      {"nothing.lua", "x = 1"},
      {"bad.lua", "x = = 1"},
      {"two.lua", "return 1, 2"},
      {"sub/envmod.lua", "return 'from env'"},
  };
  // The order matters: the second require must find the recorded 42, and setting _LOADED.mod to
  // false then forces a reload. _LOADED.nothing is read after require has run, as arguments are
  // evaluated left to right.
  RunResult r = RunScript(
      "LUA_PATH = '::?.lua'\n"
      "print(require('mod')) print(require('mod')) print(_REQUIREDNAME)\n"
      "print(require('nothing'), _LOADED.nothing)\n"
      "_LOADED.mod = false print(require('mod'))\n"
      "print(pcall(require, 'bad'))\n"
      "print(pcall(require, 'absent'))\n"
      "print(dofile('::two.lua'))\n"
      "local f = loadfile('::two.lua') print(f())\n",
      "", files);
  // "loading" appears twice, for the first require and for the one after the reset.
  EXPECT_EQ(
      "loading\tmod\n42\n42\nnil\ntrue\ttrue\nloading\tmod\n42\n"
      "false\terror loading package `bad' (::bad.lua:1: unexpected symbol near `=')\n"
      "false\tcould not load package `absent' from path `::?.lua'\n1\t2\n1\t2\n",
      r.out)
      << r.err;
  // The environment never chooses what require runs.
  r = RunScript("print(pcall(require, 'envmod'))", "", files, "LUA_PATH='::sub/?.lua'");
  // Had the environment's path been used, the output would be true and 'from env'. The path named
  // in the message is the default.
  EXPECT_EQ("false\tcould not load package `envmod' from path `?;?.lua'\n", r.out) << r.err;
}
