// string.pack and string.unpack: exact bytes of a few records, round trips,
// short data and the errors.
#include "runner.h"

#include <gtest/gtest.h>

// Records hold zero bytes, which would cut short the expected text because it is a plain C string,
// so most scripts compare the bytes themselves and print true.
TEST(BinaryPacking, ExactBytes) {
  // The unsigned codes clamp: 'I' of -5 gives four zero bytes and '<L' of 4294967296 gives
  // 4294967295, four bytes of 255. A count of 0 still takes one value, so 'b0c' writes both 7 and
  // -1. In '@8:32' the block is 8 bytes and the fill byte is 32, so 65 becomes 'A' and seven
  // spaces. Three bytes in a block of 2 are kept whole. The length before 'P' takes two bytes,
  // hence 300 + 2 = 302.
  const ScriptCase cases[] = {
      {"numbers", "print(string.pack('>I', 1) == '\\0\\0\\0\\1', string.pack('<h', -2) == '\\254\\255',"
                  " string.pack('I', -5) == '\\0\\0\\0\\0', string.pack('>i', -2) == '\\255\\255\\255\\254',"
                  " string.pack('b0c', 7, -1) == '\\7\\255', string.pack('<L', 4294967296) == '\\255\\255\\255\\255')",
       "true\ttrue\ttrue\ttrue\ttrue\ttrue\n"},
      {"floats", "print(string.pack('>d', 1) == '\\63\\240\\0\\0\\0\\0\\0\\0', string.pack('<f', -2) == '\\0\\0\\0\\192',"
                 " string.pack('>n', 1) == string.pack('>d', 1))",
       "true\ttrue\ttrue\n"},
      {"padding", "print(string.pack('@8:32 b @', 65) == 'A       ', string.pack('@2 b b b @', 1, 2, 3) == '\\1\\2\\3',"
                  " string.pack('@4 b @ b @', 1, 2) == '\\1\\0\\0\\0\\2')",
       "true\ttrue\ttrue\n"},
      {"strings", "print(string.pack('zAp', 'ab', 'cd', 'ef') == 'ab\\0cd\\2ef', string.pack('>P', 'x') == '\\0\\1x',"
                  " string.pack('<a', 'x') == '\\1\\0\\0\\0x', string.pack('A3', 'x', 'y', 'z'))",
       "true\ttrue\ttrue\txyz\n"},
      {"wide", "print(string.pack('<wz', L\"ab\") == 'a\\0b\\0\\0\\0', string.pack('>wz', L\"ab\") == '\\0a\\0b\\0\\0',"
               " string.pack('wp', L\"hi\") == '\\2h\\0i\\0', string.pack('B B', true, false) == '\\1\\0')",
       "true\ttrue\ttrue\ttrue\n"},
      {"long prefix", "print(string.len(string.pack('P', string.rep('x', 300))))", "302\n"},
      // Padding past the buffer's area, and the bound on a block's size.
      {"long padding", "print(string.len(string.pack('@3000:7 b @', 1)), string.sub(string.pack('@3000:7 b @', 1), 3000))\n"
                       "print(string.len(string.pack('@4294967295@')), string.len(string.pack('@99999999999@')))",
       "3000\t\7\n16777216\t16777216\n"},
  };
  ExpectOutputs(cases);
}

// The first result is the position after the last field read, and the values follow it. When a
// field does not fit, the position stays at its start and no value is given for it.
TEST(BinaryPacking, Unpack) {
  // The round trip ends at 41 because the fields take 1+2+4+4+4+8 = 23 bytes, then 3 for 'zs' with
  // its zero, 2 for 'p', 4 for 'PP', 7 for 'aaa' and 1 for the boolean, 40 in all. A huge count
  // such as z999999999 stops when the data runs out.
  const ScriptCase cases[] = {
      {"round trip",
       "local s = string.pack('<chiIfdzpPaB', -1, -300, -70000, 4000000000, 0.5, 1.25, 'zs', 'p', 'PP', 'aaa', true)\n"
       "print(string.unpack(s, '<chiIfdzpPaB'))",
       "41\t-1\t-300\t-70000\t4000000000\t0.5\t1.25\tzs\tp\tPP\taaa\ttrue\n"},
      {"big-endian", "print(string.unpack('\\0\\1\\255\\254\\255', '>Hhb'))", "6\t1\t-2\t255\n"},
      {"wide p", "local pos, v = string.unpack(string.pack('wp', L\"hi\"), 'wp') print(pos, type(v), tostring(v))",
       "6\twstring\thi\n"},
      {"A counts bytes", "print(string.unpack('abcdef', 'A3')) print(string.unpack('xxAB', 'A2', 3))",
       "4\tabc\n5\tAB\n"},
      // A field that does not fit ends the reading quietly.
      {"short data", "print(string.unpack('\\1\\2\\3', 'I')) print(string.unpack('\\1\\2\\3', 'bI'))"
                     " print(string.unpack('\\5ab', 'p'))",
       "1\n2\t1\n1\n"},
      {"z without end", "print(string.unpack('ab', 'z')) print(string.unpack('a\\0b\\0', 'wz'))", "3\tab\n5\tab\n"},
      {"count", "print(string.unpack('\\1\\2\\3', 'b3')) print(string.unpack('a\\0', 'z999999999'))",
       "4\t1\t2\t3\n3\ta\n"},
  };
  ExpectOutputs(cases);
}

// Each call stands on its own script line, so the number in "case.lua:N:" tells which one failed.
// The length before 'p' is one byte and before 'P' two, so 300 and 70000 characters exceed the 255
// and 65535 they can hold.
TEST(BinaryPacking, Errors) {
  const ScriptCase cases[] = {
      {"messages",
       "print(pcall(function() return string.pack('B', 1) end))\n"
       "print(pcall(function() return string.pack('q', 1) end))\n"
       "print(pcall(function() return string.unpack('x', '@') end))\n"
       "print(pcall(function() return string.pack('p', string.rep('x', 300)) end))\n"
       "print(pcall(function() return string.pack('wP', towstring(string.rep('x', 70000))) end))\n"
       "print(pcall(function() return string.pack('i', 'x') end))\n"
       "print(pcall(function() return string.pack('z', L\"w\") end))\n"
       // The record's first pieces lie where a missing argument would be.
       "print(pcall(function() return string.pack('AA', string.rep('x', 2000)) end))\n"
       "print(pcall(function() return string.pack('AB', string.rep('x', 2000)) end))",
       "false\tcase.lua:1: expected a boolean\n"
       "false\tcase.lua:2: bad argument #1 to `pack' (bad code `q')\n"
       "false\tcase.lua:3: bad argument #1 to `unpack' (bad code `@')\n"
       "false\tcase.lua:4: bad argument #2 to `pack' (string too long)\n"
       "false\tcase.lua:5: bad argument #2 to `pack' (string too long)\n"
       "false\tcase.lua:6: bad argument #2 to `pack' (number expected, got string)\n"
       "false\tcase.lua:7: bad argument #2 to `pack' (string expected, got wstring)\n"
       "false\tcase.lua:8: bad argument #3 to `pack' (string expected, got no value)\n"
       "false\tcase.lua:9: expected a boolean\n"},
  };
  ExpectOutputs(cases);
}
