// The coroutine library through the runner.
#include "runner.h"

#include <gtest/gtest.h>

// Checks how values, status and errors pass between a coroutine and its resumer, by comparing each
// script's printed output with an exact text. The cases run through ExpectOutputs, and misuse is
// caught with pcall inside the script so that its message becomes output.
TEST(CoroutineLibrary, Cases) {
  // The first resume supplies a and b, so 1 + 2 = 3 is yielded; the second makes 10 the result of
  // yield, giving 20. In "running", co is declared before it is assigned so that the function
  // captures the local. Each nested resume adds its own true in front, so the innermost false and
  // message are the last two values of r. The wrap chain raises instead, and "C stack overflow" is
  // the last 16 characters of e.
  const ScriptCase cases[] = {
      {"values both ways",
       "local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) return c * 2 end)\n"
       "print(coroutine.resume(co, 1, 2)) print(coroutine.status(co)) print(coroutine.resume(co, 10))\n"
       "print(coroutine.status(co), coroutine.resume(co))",
       "true\t3\nsuspended\ntrue\t20\ndead\tfalse\tcannot resume dead coroutine\n"},
      {"running", "local co co = coroutine.create(function() print(coroutine.status(co)) end) coroutine.resume(co)",
       "running\n"},
      {"error inside", "local co = coroutine.create(function() error('oops') end) print(coroutine.resume(co))",
       "false\tcase.lua:1: oops\n"},
      {"wrap", "local g = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)\n"
               "print(g(), g(), g())",
       "1\t2\t3\n"},
      {"wrap error", "local g = coroutine.wrap(function() error({}) end) local ok, e = pcall(g) print(ok, type(e))",
       "false\ttable\n"},
      {"create checks", "print(pcall(function() coroutine.create(print) end))",
       "false\tcase.lua:1: bad argument #1 to `create' (Lua function expected)\n"},
      {"resume checks", "print(pcall(function() coroutine.resume(1) end))",
       "false\tcase.lua:1: bad argument #1 to `resume' (coroutine expected)\n"},
      {"yield outside", "print(pcall(coroutine.yield, 1))",
       "false\tattempt to yield across metamethod/C-call boundary\n"},
      // Each resume runs on the resumer's native stack: a chain of them ends
      // in the native-depth error, and the state goes on working.
      {"nested resumes",
       "local depth = 0\n"
       "local function nest() depth = depth + 1 return coroutine.resume(coroutine.create(nest)) end\n"
       "local r = {pcall(nest)} print(r[1], r[table.getn(r) - 1], r[table.getn(r)], depth < 200)\n"
       "depth = 0\n"
       "local function wrapped() depth = depth + 1 return coroutine.wrap(wrapped)() end\n"
       "local ok, e = pcall(wrapped) print(ok, string.sub(e, -16), depth < 200)\n"
       "print(coroutine.resume(coroutine.create(function() return 'fine' end)))",
       "true\tfalse\tC stack overflow\ttrue\nfalse\tC stack overflow\ttrue\ntrue\tfine\n"},
  };
  ExpectOutputs(cases);
}
