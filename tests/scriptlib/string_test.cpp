// The string library through the runner: basics, patterns, lualex.
#include "runner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "script/lauxlib.h"
#include "script/lualib.h"
#include "script/state.h"

// Positions are clamped to the text, so sub('abc', 0, 99) gives all of it. Repeating an empty
// string two billion times must return at once, while 'ab' times 2147483647 would need 4294967294
// bytes and is refused.
TEST(StringLibrary, Basics) {
  // An error raised by a function that pcall calls directly has no "case.lua:N:" in front, since
  // its caller is not a Lua function. The cases that check positions therefore wrap the call in a
  // function.
  const ScriptCase cases[] = {
      {"functions",
       "print(string.len('abc'), ('hello'):sub(2, -2), string.sub('hello', -3), string.sub('abc', 0, 99),"
       " string.upper('aBc'), string.lower('AbC'), string.rep('ab', 3), string.rep('x', 0),"
       " string.rep('', 2000000000), pcall(string.rep, 'ab', 2147483647))",
       "3\tell\tllo\tabc\tABC\tabc\tababab\t\t\tfalse\tresulting string too large\n"},
      {"bytes", "print(string.byte('A'), string.byte('abc', -1), string.byte('abc', 9), string.char(104, 105))",
       "65\t99\tnil\thi\n"},
      {"char range", "print(pcall(function() return string.char(256) end))",
       "false\tcase.lua:1: bad argument #1 to `char' (invalid value)\n"},
      {"numbers as strings", "print(string.len(12.5), string.rep(1, 2))", "4\t11\n"},
      // Wide strings are refused by name, and get no string methods.
      {"wide refused", "print(pcall(function() return string.upper(L\"x\") end))",
       "false\tcase.lua:1: bad argument #1 to `upper' (string expected, got wstring)\n"},
      {"no wide methods", "print(pcall(function() return (L\"x\"):upper() end))",
       "false\tcase.lua:1: attempt to call method `upper' (a nil value)\n"},
      {"dump", "local f = loadstring(string.dump(function(a) return a * 2 end)) print(f(21))\n"
               "print(pcall(string.dump, print))",
       "42\nfalse\tunable to dump given function\n"},
  };
  ExpectOutputs(cases);
}

// find prints the first and last position and then the captures; an empty match ends one before it
// starts, as in "1 0". gsub prints the new text and the number of matches.
TEST(StringLibrary, Patterns) {
  // Some results worth tracing: '%f[%a]%a+' from position 5 skips the bracket there and finds
  // 'quick' at 6 to 10. In '[]]' the first closing bracket is a member of the set. An empty
  // pattern matches 'ab' before each letter and at the end, three times. Matches do not overlap,
  // so 'aaaaa' holds 'aa' twice and keeps its last letter. A replacement ending in a lone percent
  // sign yields a zero byte, and ')' must still raise its pattern error although it looks like
  // plain text.
  const ScriptCase cases[] = {
      {"find plain", "print(string.find('hello world', 'wor')) print(string.find('a.b', '.', 1, true))"
                     " print(string.find('abc', 'b', -1)) print(string.find('abc', ''))",
       "7\t9\n2\t2\nnil\n1\t0\n"},
      {"find patterns",
       "print(string.find('hello', 'l+')) print(string.find('key = val', '(%w+)%s*=%s*(%w+)'))"
       " print(string.find('abc', '^b')) print(string.find('abc', '()b()'))",
       "3\t4\n1\t9\tkey\tval\nnil\n2\t2\t2\t3\n"},
      {"items", "print(string.find('f(a(b)c)', '%b()')) print(string.find('THE (quick) fox', '%f[%a]%a+', 5))"
                " print(string.find('x = [[]]', '[]]')) print(string.find('aaab', 'a-b'))"
                " print(string.find('ab12', '%d*$')) print(string.find('ab', 'x*'))",
       "2\t8\n6\t10\n7\t7\n1\t4\n3\t4\n1\t0\n"},
      {"classes", "print(string.gsub('a1 B2_c3', '[%l%d]', '.')) print(string.gsub('x\\0y', '%z', '0'))"
                  " print(string.gsub('-a-', '[^%a]', '')) print(string.gsub('xyz', '[x-y]', 'a'))"
                  " print(string.gsub(' \\t1a.', '[%s%p]', '_')) print(string.gsub('aB1', '%U', '-'))",
       ".. B._..\t5\nx0y\t1\na\t2\naaz\t2\n__1a_\t3\n-B-\t2\n"},
      // A pattern that starts with a plain character is looked for from there.
      {"leading character", "print(string.find('xxabab', 'a(b)')) print(string.find('ac', 'b*c'))"
                            " print(string.find('a\\0b', '\\0b')) print(string.find('aaa', 'a+$'), string.find('xa', 'a', 3))",
       "3\t4\tb\n2\t2\n2\t3\n1\tnil\n"},
      {"back reference", "print(string.find('say \"hi\" now', '([\"\\'])(.-)%1'))", "5\t8\t\"\thi\n"},
      {"gsub", "print(string.gsub('hello world', '(o)', '[%1]')) print(string.gsub('aaa', 'a', 'b', 2))"
               " print(string.gsub('aaa', '^a', 'b')) print(string.gsub('ab', '', '-'))"
               " print(string.gsub('50%', '%%', ' pct'))"
               " print(string.gsub('ab', 'b', 'x%') == 'ax\\0', string.gsub('ab', 'b', '%x'))",
       "hell[o] w[o]rld\t2\nbba\t2\nbaa\t1\n-a-b-\t3\n50 pct\t1\ntrue\tax\t1\n"},
      // Plain text for plain text: the same places the matcher finds.
      {"gsub text", "print(string.gsub('a:b:c', ':', '/')) print(string.gsub('a:b:c', ':', '/', 1))"
                    " print(string.gsub('aaaaa', 'aa', 'b')) print(string.gsub('a1a', 'a', 2))"
                    " print(pcall(string.gsub, 'a)', ')', 'x')) print(string.upper('a\\233z') == 'A\\233Z')",
       "a/b/c\t2\na/b:c\t1\nbba\t2\n212\t2\nfalse\tinvalid pattern capture\ntrue\n"},
      // A replacement function's nil result removes the match.
      {"gsub function",
       "print(string.gsub('a b c', '%a', function(c) if c ~= 'b' then return string.upper(c) end end))",
       "A  C\t3\n"},
      {"gsub checks", "print(pcall(function() return string.gsub('a', 'a', L\"w\") end))\n"
                      "print(pcall(function() return string.gsub('a', 'a', function() return L\"w\" end) end))",
       "false\tcase.lua:1: bad argument #3 to `gsub' (string or function expected)\n"
       "false\tcase.lua:2: invalid replacement value (a wstring)\n"},
      {"gfind", "local r = {} for k, v in string.gfind('a=1, b=2', '(%w+)=(%w+)') do r[table.getn(r) + 1] = k .. v end\n"
                "for w in string.gfind('one two', '%a+') do r[table.getn(r) + 1] = w end print(table.concat(r, ';'))",
       "a1;b2;one;two\n"},
  };
  ExpectOutputs(cases);
}

// The helper uses 'aa' as the text unless a second argument is given, and prints just the message,
// which has no position because pcall calls string.find directly.
TEST(StringLibrary, PatternErrors) {
  // Thirty-three position captures are one too many for the matcher. The last two patterns are
  // well formed but costly: 5000 optional items in a row, and four lazy repeats over 3000 letters
  // with no 'b', which could be split in more than three trillion ways. Both must end in an error
  // instead of exhausting the stack or running on.
  const ScriptCase cases[] = {
      {"messages",
       "local function try(p, s) local ok, e = pcall(string.find, s or 'aa', p) print(e) end\n"
       "try('[a') try('%') try('%fa') try('.)') try('%1') try('%b') try(string.rep('()', 33)) try('(a')\n"
       "try(string.rep('a?', 5000), string.rep('a', 5000)) try('.-.-.-.-b', string.rep('a', 3000))",
       "malformed pattern (missing `]')\nmalformed pattern (ends with `%')\n"
       "missing `[' after `%f' in pattern\ninvalid pattern capture\ninvalid capture index\n"
       "unbalanced pattern\ntoo many captures\nunfinished capture\npattern too complex\npattern too complex\n"},
  };
  ExpectOutputs(cases);
}

// Escapes are written for three readers: C++ halves the backslashes, the script's own lexer halves
// them again, and lualex gets what is left. The second argument selects plain (0) or wide (1)
// output.
TEST(StringLibrary, LuaLex) {
  // The plain form reads at most two hex digits, so \x41B is 'A' followed by 'B', and \x without
  // digits is the letter x. Decimal 300 wraps to 300 - 256 = 44. A backslash at the very end
  // yields a zero byte. In the wide form \x263a is one unit, stored as 58 (0x3a) and then 38
  // (0x26).
  const ScriptCase cases[] = {
      {"plain form",
       "print(string.lualex('\\\\x41B', 0), string.lualex('\\\\65', 0), string.lualex('\\\\xq', 0),"
       " string.lualex('a\\\\tb', 0) == 'a\\tb', string.lualex('\\\\300', 0) == '\\44',"
       " string.byte(string.lualex('ab\\\\', 0), 3), string.lualex('\\\\\"\\\\\\\\', 0))",
       "AB\tA\txq\ttrue\ttrue\t0\t\"\\\n"},
      // The wide form: each character as a unit, least significant byte first.
      {"wide form", "print(string.lualex('A\\\\x263a', 1) == 'A\\0\\58\\38')", "true\n"},
      {"needs a mode", "print(pcall(function() return string.lualex('x') end))",
       "false\tcase.lua:1: bad argument #2 to `lualex' (number expected, got no value)\n"},
  };
  ExpectOutputs(cases);
}

// The matcher's classes against the C library's in the "C" locale, for
// every byte.
TEST(StringLibrary, ClassesAreThoseOfTheCLocale) {
  struct Class {
    char letter;
    int (*test)(int);
  };
  const Class classes[] = {{'a', isalpha}, {'c', iscntrl}, {'d', isdigit}, {'l', islower}, {'p', ispunct},
                           {'s', isspace}, {'u', isupper}, {'w', isalnum}, {'x', isxdigit}};
  // The state lives in the test process: 9 classes, 256 bytes and 2 letter cases make 4608 checks,
  // and each would cost a child process through the runner.
  lua_State* L = lua_open();
  luaopen_string(L);
  const char* code = "return string.find(string.char(c), p) ~= nil";
  for (const Class& cl : classes) {
    for (int c = 0; c < 256; c++) {
      for (bool upper : {false, true}) {
        // An upper-case class letter means the complement of the class. ASCII capitals lie 32
        // below the small letters, so 'a' (97) becomes 'A' (65).
        char pattern[3] = {'%', static_cast<char>(upper ? cl.letter - 32 : cl.letter), 0};
        // The byte travels as a number and string.char turns it into text inside the script, so
        // byte 0 is tested like the others and needs no escaping.
        lua_pushnumber(L, c);
        lua_setglobal(L, "c");
        lua_pushstring(L, pattern);
        lua_setglobal(L, "p");
        ASSERT_EQ(0, luaL_loadbuffer(L, code, strlen(code), "=classes"));
        ASSERT_EQ(0, lua_pcall(L, 0, 1, 0)) << lua_tostring(L, -1);
        bool want = cl.test(c) != 0;
        EXPECT_EQ(upper ? !want : want, lua_toboolean(L, -1) != 0) << pattern << " " << c;
        // Dropping the result keeps the stack level; without it one value would pile up for each
        // of the 4608 rounds.
        lua_pop(L, 1);
      }
    }
  }
  lua_close(L);
}

// A state run on a step budget pays for matching by the matcher's entries:
// one call that backtracks for long ends on the budget, long before the
// matcher's own bound ("pattern too complex") would stop it.
TEST(StringLibrary, MatchingSpendsTheStepBudget) {
  lua_State* L = lua_open();
  luaopen_string(L);
  // The budget is set before the chunk is loaded and run, so the whole call below is charged to
  // it.
  luaE_setstepbudget(L, 1000);
  // Thirty lazy repeats over 300 letters with no 'b' give the matcher far more than 1000 ways to
  // try, though the script itself takes just a handful of steps.
  const char* code = "return string.find(string.rep('a', 300), string.rep('a-', 30) .. 'b')";
  ASSERT_EQ(0, luaL_loadbuffer(L, code, strlen(code), "=match"));
  // Running out of budget is an ordinary run-time error, so lua_pcall catches it and leaves the
  // message on the stack.
  ASSERT_EQ(LUA_ERRRUN, lua_pcall(L, 0, 1, 0));
  EXPECT_NE(nullptr, strstr(lua_tostring(L, -1), "step limit reached")) << lua_tostring(L, -1);
  lua_close(L);
}
