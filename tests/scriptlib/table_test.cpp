// The table and math libraries through the runner.
#include "runner.h"

#include <gtest/gtest.h>

// These cases fix where a table's size comes from and how insert, remove and setn keep it up to
// date.
TEST(TableLibrary, SizesInsertRemove) {
  // Inserting at 10 in a table with n = 5 raises n to 10. Removing from an empty table returns no
  // value at all, not nil, so the count is 0. A fractional n is cut, 3.7 to 3, and the string '4'
  // is not taken as a size. At 2147483647 one more element would overflow an int, so insert fails
  // and leaves n as it was. ipairs given an index acts as its own loop step and returns nothing
  // when no element follows.
  const ScriptCase cases[] = {
      {"insert", "local t = {} table.insert(t, 'a') table.insert(t, 1, 'b') print(table.getn(t), t[1], t[2])",
       "2\tb\ta\n"},
      {"insert past n", "local t = {n = 5} table.insert(t, 10, 'x') print(t.n, t[10])", "10\tx\n"},
      {"remove", "local t = {1, 2, 3} print(table.remove(t, 1), t[1], t[2], t[3], table.getn(t))",
       "1\t2\t3\tnil\t2\n"},
      {"remove empty", "local function count(...) return arg.n end print(count(table.remove({})))", "0\n"},
      // The field n wins, then a recorded size, then the largest index in use.
      {"getn", "print(table.getn({n = 3.7}), table.getn({1, 2}), table.getn({1, nil, 3}), table.getn({n = '4'}))",
       "3\t2\t3\t0\n"},
      {"setn", "local t = {} table.setn(t, 5) local u = {n = 1} table.setn(u, 7) print(table.getn(t), u.n)",
       "5\t7\n"},
      // A negative n is not a size: the recorded one, else the count, stands.
      {"negative n", "print(table.getn({n = -2, 'a', 'b'}), table.getn({n = -1}))", "2\t0\n"},
      {"size limit",
       "local t = {n = 2147483647} print(pcall(table.insert, t, 'x')) print(t.n)\n"
       "local u = {} table.setn(u, 2147483647) print(pcall(table.insert, u, 'x'))\n"
       "print(pcall(ipairs, {}, 2147483647))",
       "false\ttable overflow\n2147483647\nfalse\ttable overflow\ntrue\n"},
      {"checks", "print(pcall(function() table.insert(1, 2) end))",
       "false\tcase.lua:1: bad argument #1 to `insert' (table expected, got number)\n"},
  };
  ExpectOutputs(cases);
}

// concat takes numbers as well as strings, and its optional bounds include both ends, so 2 to 3 of
// four items gives 'b,c'. foreach stops at the first result that is not nil and returns it.
TEST(TableLibrary, ConcatAndIteration) {
  const ScriptCase cases[] = {
      {"concat", "print(table.concat({1, 'a', 2.5}, '-'), table.concat({'a', 'b', 'c', 'd'}, ',', 2, 3),"
                 " table.concat({}), table.concat({'x'}, ',', 1, 1))",
       "1-a-2.5\tb,c\t\tx\n"},
      {"concat refuses", "print(pcall(function() return table.concat({{}}) end))\n"
                         "print(pcall(function() return table.concat({L\"w\"}) end))",
       "false\tcase.lua:1: bad argument #1 to `concat' (table contains non-strings)\n"
       "false\tcase.lua:2: bad argument #1 to `concat' (table contains non-strings)\n"},
      {"foreachi", "table.foreachi({'a', 'b'}, function(i, v) print(i, v) end)", "1\ta\n2\tb\n"},
      {"foreach result", "print(table.foreach({x = 1}, function(k, v) return k .. v end))", "x1\n"},
  };
  ExpectOutputs(cases);
}

// A comparator that answers true for every pair would carry the scanning loops past the ends of
// the array, so sort has to notice this and raise an error.
TEST(TableLibrary, Sort) {
  const ScriptCase cases[] = {
      {"numbers", "local t = {5, 3, 8, 1, 9, 2, 7} table.sort(t) print(table.concat(t, ','))", "1,2,3,5,7,8,9\n"},
      {"strings and comparator",
       "local t = {'pear', 'fig', 'apple'} table.sort(t) print(table.concat(t, ','))\n"
       "table.sort(t, function(a, b) return string.len(a) < string.len(b) end) print(t[1])",
       "apple,fig,pear\nfig\n"},
      {"invalid order",
       "local t = {} for i = 1, 50 do t[i] = i end\n"
       "print(pcall(table.sort, t, function(a, b) return true end))",
       "false\tinvalid order function for sorting\n"},
      {"comparator type", "print(pcall(function() table.sort({}, 1) end))",
       "false\tcase.lua:1: bad argument #2 to `sort' (function expected, got number)\n"},
      {"mixed types", "print(pcall(function() table.sort({1, 'a'}) end))",
       "false\tattempt to compare string with number\n"},
  };
  // The large case needs math; it checks the order instead of printing.
  ExpectOutputs(cases);
  // The values come from a fixed recurrence, x * 31 + 11 modulo 10007, starting 228, 7079, 9313,
  // so each run sorts the same list. Neighbours are compared after an ascending and after a
  // descending sort. The last field turns on --math for math.mod.
  ScriptCase large = {"many items",
                      "local t, x = {}, 7\n"
                      "for i = 1, 2000 do x = math.mod(x * 31 + 11, 10007) t[i] = x end\n"
                      "table.sort(t) local ok = true for i = 2, 2000 do ok = ok and t[i - 1] <= t[i] end\n"
                      "table.sort(t, function(a, b) return a > b end) for i = 2, 2000 do ok = ok and t[i - 1] >= t[i] end\n"
                      "print(ok)",
                      "true\n", true};
  // A single case is not an array, so the pointer and count are passed directly.
  ExpectOutputs(&large, 1);
}

// The last field of a case adds --math to the command line; the final case leaves it out to see
// what is missing then.
TEST(MathLibrary, Cases) {
  // frexp(8) gives 0.5 and 4 because 0.5 * 2^4 = 8, and ldexp(0.5, 4) undoes it. Between numbers 2
  // ^ 3 is binary 10 xor 11 = 1, while the strings '2' and '3' go through __pow and give 8.
  // random(0) asks for 1 to 0, which is empty, and so is 3 to 2; the message names the argument
  // that holds the upper bound.
  const ScriptCase cases[] = {
      {"functions",
       "print(math.floor(3.7), math.ceil(3.2), math.abs(-2), math.max(1, 5, 3), math.min(4, 2), math.mod(7, 3),"
       " math.sqrt(16), string.format('%.4f', math.pi), math.deg(math.pi), math.ldexp(0.5, 4), math.frexp(8))",
       "3\t4\t2\t5\t2\t1\t4\t3.1416\t180\t8\t0.5\t4\n", true},
      // ^ is exclusive or between numbers; numeric strings reach math.pow.
      {"pow", "print('2' ^ '3', 2 ^ 3, math.pow(2, 10), __pow == math.pow)", "8\t1\t1024\ttrue\n", true},
      {"random", "math.randomseed(1) local ok = true\n"
                 "for i = 1, 100 do local a, b, c = math.random(), math.random(3), math.random(-2, 2)\n"
                 " ok = ok and a >= 0 and a < 1 and b >= 1 and b <= 3 and c >= -2 and c <= 2 end print(ok)",
       "true\n", true},
      {"random errors",
       "print(pcall(function() return math.random(3, 2) end)) print(pcall(function() return math.random(0) end))\n"
       "print(pcall(function() return math.random(1, 2, 3) end))",
       "false\tcase.lua:1: bad argument #2 to `random' (interval is empty)\n"
       "false\tcase.lua:1: bad argument #1 to `random' (interval is empty)\n"
       "false\tcase.lua:2: wrong number of arguments\n",
       true},
      // Script states without --math have neither the table nor __pow.
      {"absent", "print(math, __pow, pcall(function() return '2' ^ '3' end))",
       "nil\tnil\tfalse\tcase.lua:1: `__pow' (`^' operator) is not a function\n"},
  };
  ExpectOutputs(cases);
}
