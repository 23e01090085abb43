/*
 * Runs a Lua script in a child process and returns what it printed and how it ended. RunScript
 * fills a new temporary folder, starts the runner that lies beside the test program through the
 * shell, reads the two redirected streams back and removes the folder. ExpectOutputs does this
 * once per case, so no script state passes from one case to the next, and it also demands exit
 * status 0.
 */
#include "runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ProgramDir() {
  char path[4096];
  // readlink does not end the path with a zero, so the returned length is what bounds the string.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string p(path, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/'));
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

RunResult RunScript(const std::string& script, const std::string& args,
                    const std::map<std::string, std::string>& files, const std::string& env) {
  char dir[] = "/tmp/kxluatestXXXXXX";
  RunResult r;
  if (!mkdtemp(dir)) return r;
  std::string base = dir;
  std::ofstream(base + "/case.lua", std::ios::binary) << script;
  for (const auto& f : files) {
    std::string path = base + "/" + f.first;
    std::string::size_type slash = path.rfind('/');
    if (std::system(("mkdir -p '" + path.substr(0, slash) + "'").c_str()) != 0) return r;
    std::ofstream(path, std::ios::binary) << f.second;
  }
  // Run from the folder, so positions read "case.lua:N:".
  std::string command = "cd '" + base + "' && " + env + " '" + ProgramDir() + "/kxlua' case.lua " +
                        args + " >out 2>err";
  int raw = std::system(command.c_str());
  // A child ended by a signal has no exit status and is reported as -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(base + "/out");
  r.err = ReadAll(base + "/err");
  if (std::system(("rm -rf '" + base + "'").c_str()) != 0) ADD_FAILURE() << "cannot remove " << base;
  return r;
}

void ExpectOutputs(const ScriptCase* cases, size_t count) {
  for (size_t i = 0; i < count; i++) {
    const ScriptCase& c = cases[i];
    RunResult r = RunScript(c.script, c.math ? "--math" : "");
    EXPECT_EQ(c.expected, r.out) << "case " << c.name << "\nstderr: " << r.err;
    EXPECT_EQ(0, r.status) << "case " << c.name;
  }
}
