// The kxlua runner itself: exit statuses and what reaches each stream.
#include "runner.h"

#include <gtest/gtest.h>

TEST(Runner, ExitStatusesAndStreams) {
  struct Case {
    const char* name;
    const char* script;
    const char* args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"success", "print('ok')", "", 0, "ok\n", ""},
      {"run-time error", "print('before') error('boom')", "", 1, "before\n", "case.lua:1: boom\n"},
      {"syntax error", "x = = 1", "", 1, "", "case.lua:1: unexpected symbol near `='\n"},
      // A value without text is named, never printed through a null.
      {"table error", "error({})", "", 1, "", "(error object is a table value)\n"},
      {"wide error", "error(L\"caf\\x00e9\")", "", 1, "", "case.lua:1: caf\xc3\xa9\n"},
      {"math option", "print(type(math))", "--math", 0, "table\n", ""},
      {"bad option", "print(1)", "--what", 2, "", nullptr},
  };
  for (const Case& c : cases) {
    RunResult r = RunScript(c.script, c.args);
    EXPECT_EQ(c.status, r.status) << c.name;
    EXPECT_EQ(c.out, r.out) << c.name;
    if (c.err)
      EXPECT_EQ(c.err, r.err) << c.name;
    else
      EXPECT_EQ(0u, r.err.find("usage: kxlua")) << c.name;
  }
}

TEST(Runner, MissingFile) {
  // The runner is started on a name that does not exist.
  RunResult r = RunScript("", "", {}, "rm case.lua &&");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("kxlua: cannot read case.lua: No such file or directory\n", r.err);
}
