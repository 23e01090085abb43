#pragma once
// Runs scripts through the kxlua runner (built beside the test program) and
// captures what a user of the runner sees: standard output, standard error
// and the exit status.

#include <map>
#include <string>

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;
};

// Writes `script` as "case.lua" (and `files`, name -> content) into a fresh
// folder and runs it from there; `args` follow the file name ("--math"),
// `env` is put before the command ("LUA_PATH=...").
RunResult RunScript(const std::string& script, const std::string& args = "",
                    const std::map<std::string, std::string>& files = {},
                    const std::string& env = "");

// The table-driven form: a named script and the exact output it must print.
struct ScriptCase {
  const char* name;
  const char* script;
  const char* expected;
  bool math = false;
};

// Runs every case and reports each mismatch under its name.
void ExpectOutputs(const ScriptCase* cases, size_t count);

template <size_t N>
void ExpectOutputs(const ScriptCase (&cases)[N]) {
  ExpectOutputs(cases, N);
}
