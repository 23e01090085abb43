// string.format through the runner: printf items, 32-bit views and the
// dialect's %B, %Q and %b? items.
#include "runner.h"

#include <gtest/gtest.h>

// Compares string.format results with exact text, first for the ordinary items, then for the
// dialect's own, then for failures. Where a result holds zero or unprintable bytes, the script
// compares it itself and prints true, or prints its length.
TEST(StringFormat, PrintfItems) {
  // 2.25 prints as 2.2 because it is an exact tie and rounds to the even digit. A zero byte ends a
  // short %s argument, so 'a\0b' gives 'a', but the 101-byte argument passes whole. Zero bytes in
  // the format string itself are kept.
  const ScriptCase cases[] = {
      {"items", "print(string.format('%d %5.1f %-3s| %x %X %o %c %e %g %%', 3.9, 2.25, 'a', 255, 255, 8, 65, 1, 0.5))",
       "3   2.2 a  | ff FF 10 A 1.000000e+00 0.5 %\n"},
      // Integer items see a 32-bit view: unsigned ones clamp, signed ones truncate.
      {"32-bit views", "print(string.format('%x|%u|%d|%d|%i', -1, 4294967296 * 2, 2147483648, -2.7, 7))",
       "0|4294967295|-2147483648|-2|7\n"},
      {"nan", "print(string.format('%f %g %5.1f', 0/0, -(0/0), 0/0))", "nan nan   nan\n"},
      {"strings", "print(string.format('%5s|%.2s|%s', 'ab', 'abcdef', 12), string.len(string.format('%s', string.rep('x', 99) .. '\\0y')))",
       "   ab|ab|12\t101\n"},
      {"zero bytes", "print(string.format('%c', 0) == '\\0', string.format('a\\0%d', 1) == 'a\\0001')",
       "true\ttrue\n"},
      // Bare %d and %s items are written without printf, with its results.
      {"bare items", "print(string.format('%d|%d|%d|%d|%i', 0, -7, -2147483648, 1e10, -0.5),"
                     " string.format('[%s]', 'a\\0b') == '[a]', string.format('%s%s', 1.5, ''))",
       "0|-7|-2147483648|-2147483648|0\ttrue\t1.5\n"},
      {"q", "print(string.format('%q', 'a\"b\\\\c\\nd\\0e'))", "\"a\\\"b\\\\c\\\nd\\000e\"\n"},
  };
  ExpectOutputs(cases);
}

TEST(StringFormat, DialectItems) {
  // %Q writes two hex digits for a byte and four for a wide unit. The %b items give raw
  // little-endian bytes: 65 as w is 'A' and a zero, -2 as d is 254 255 255 255, and 258 as b keeps
  // 258 - 256 = 2. %bq adds nothing to the output.
  const ScriptCase cases[] = {
      {"B", "print(string.format('%B %B %5B', true, false, nil))", "true false false\n"},
      {"B checks", "print(pcall(function() return string.format('%B', 1) end))",
       "false\tcase.lua:1: bad argument #2 to `format' (boolean expected, got number)\n"},
      {"Q bytes", "print(string.format('%Q', '\\t\\233\"q\\\\\\1'))", "\"\\t\\xe9\\\"q\\\\\\x01\"\n"},
      {"Q wide", "print(string.format('%Q', L\"a\\x263a\\x0009\\x00ff\"))", "L\"a\\x263a\\t\\x00ff\"\n"},
      {"binary", "print(string.format('%bw', 65) == 'A\\0', string.format('%bd', -2) == '\\254\\255\\255\\255',"
                 " string.format('%bb', 258) == '\\2', string.format('%bq|', 1) == '|',"
                 " string.format('%bF', 1.5) == string.pack('<d', 1.5), string.len(string.format('%bf', 1)))",
       "true\ttrue\ttrue\ttrue\ttrue\t4\n"},
  };
  ExpectOutputs(cases);
}

TEST(StringFormat, Errors) {
  // pcall calls string.format directly in try, so those messages carry no position. Widths and
  // precisions of three digits are refused, and the last format is too long through its flags
  // alone. The format string is argument 1, so a missing value for the second item is reported as
  // #3.
  const ScriptCase cases[] = {
      {"messages",
       "local function try(...) local ok, e = pcall(string.format, unpack(arg)) print(e) end\n"
       "try('%y', 1) try('%1$d', 1) try('%123d', 1) try('%1.123f', 1) try('%', 1) try('%-+ #0-+ #0-+ #0-+ 5d', 1)",
       "invalid option to `format'\nobsolete option (d$) to `format'\n"
       "invalid format (width or precision too long)\ninvalid format (width or precision too long)\n"
       "invalid option to `format'\ninvalid format (too long)\n"},
      {"no value", "print(pcall(function() return string.format('%d %d', 1) end))\n"
                   "print(pcall(function() return string.format('%s') end))\n"
                   // Past the buffer's area its pieces lie where the missing argument would.
                   "print(pcall(function() return string.format('%s%s', string.rep('x', 2000)) end))\n"
                   "print(pcall(function() return string.format('%s%B', string.rep('x', 2000)) end))",
       "false\tcase.lua:1: bad argument #3 to `format' (number expected, got no value)\n"
       "false\tcase.lua:2: bad argument #2 to `format' (string expected, got no value)\n"
       "false\tcase.lua:3: bad argument #3 to `format' (string expected, got no value)\n"
       "false\tcase.lua:4: bad argument #3 to `format' (boolean expected, got no value)\n"},
  };
  ExpectOutputs(cases);
}
