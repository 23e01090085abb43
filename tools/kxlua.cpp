// kxlua: runs one script of the engine's Lua dialect from the command line,
// in a state with the libraries a script task opens.

#include "script/lauxlib.h"
#include "script/lualib.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: kxlua FILE.lua [--math]\n"
    "Runs FILE.lua (a plain path, read from disk with stdio) in a state with\n"
    "the base, string and table libraries; --math also opens math and the\n"
    "global __pow. print writes to standard output; an uncaught error goes\n"
    "to standard error and the exit status is 1.\n";

// Appends to the output in blocks, so after a failed read it can hold part of the file.
bool readfile(const char* path, std::string* out) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char block[4096];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) out->append(block, n);
  // A read count of zero means either the end or an error, and only the stream can tell which, so
  // it is asked before it is closed.
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// The chunk, run with the libraries open; 0 on success.
int run(const char* path, bool withmath) {
  std::string source;
  if (!readfile(path, &source)) {
    std::fprintf(stderr, "kxlua: cannot read %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  lua_State* L = lua_open();
  luaopen_base(L);
  luaopen_string(L);
  luaopen_table(L);
  if (withmath) luaopen_math(L);
  // The "@" marks the name as a file name, which Lua then uses in its messages.
  std::string chunkname = std::string("@") + path;
  int status = luaL_loadbuffer(L, source.data(), source.size(), chunkname.c_str());
  // Loading and running both leave their error message on top of the stack, so one report below
  // serves both.
  if (status == 0) status = lua_pcall(L, 0, 0, 0);
  // Flushed first, so that the script's own output comes before the error message.
  std::fflush(stdout);
  if (status != 0) std::fprintf(stderr, "%s\n", luaL_errortext(L, -1).c_str());
  lua_close(L);
  return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = nullptr;
  bool withmath = false;
  bool bad = false;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--math") == 0)
      withmath = true;
    else if (!path && argv[i][0] != '-')
      path = argv[i];
    else
      bad = true;
  }
  // A second path or an unknown option ends here with status 2, which keeps wrong usage apart from
  // a failed script.
  if (!path || bad) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return run(path, withmath);
}
