// The loading half of the auxiliary library: chunks from memory and from the
// engine's logical files, and the do-functions that run them.

#include "script/lauxlib.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Scripts are read through the engine's logical files when the file layer is
// part of the build; until then a "::"-prefixed name (the file layer's literal
// path) or a plain path is opened on disk.
#include "core/file/file.h"

namespace {

struct BufferReader {
  const char* s;
  size_t size;
};

const char* readbuffer(lua_State*, void* data, size_t* size) {
  BufferReader* r = static_cast<BufferReader*>(data);
  if (r->size == 0) return nullptr;
  *size = r->size;
  r->size = 0;
  return r->s;
}

using ScriptFile = TFile;

ScriptFile* openscript(const char* name, bool binary) {
  return kx_open(name, binary ? kFileRead : kFileReadText);
}
int peekbyte(ScriptFile* f) {
  int c = kx_getc(f);
  if (c >= 0) kx_ungetc(f);
  return c;
}
size_t readscript(ScriptFile* f, char* buffer, size_t n) { return kx_read(f, buffer, n); }
bool atend(ScriptFile* f) { return kx_eof(f) != 0; }
bool failed(ScriptFile* f) { return kx_error(f) != 0; }
void closescript(ScriptFile* f) { kx_close(f); }

struct FileReader {
  ScriptFile* f;
  char buffer[LUAL_BUFFERSIZE];
};

const char* readfile(lua_State*, void* data, size_t* size) {
  FileReader* r = static_cast<FileReader*>(data);
  if (atend(r->f)) return nullptr;
  *size = readscript(r->f, r->buffer, sizeof r->buffer);
  return *size > 0 ? r->buffer : nullptr;
}

// A chunk that starts with neither white space nor a printable byte (the
// escape of a precompiled chunk, a UTF-16 byte-order mark) is read in binary
// mode, so the text mode's carriage-return dropping cannot damage it.
bool startsbinary(int c) { return c >= 0 && !std::isspace(c) && !std::isprint(c); }

int fileerror(lua_State* L, const char* filename, int chunkname) {
  // A name the file layer cannot translate sets no error number.
  int err = errno ? errno : ENOENT;
  lua_pushfstring(L, "cannot read %s: %s", filename, std::strerror(err));
  lua_remove(L, chunkname);
  return LUA_ERRFILE;
}

// Hands a failed status to _ALERT, or to standard error without one.
int reportstatus(lua_State* L, int status) {
  if (status == 0) return 0;
  lua_pushliteral(L, "_ALERT");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (lua_isfunction(L, -1)) {
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 0, 0) == 0) return status;
    // _ALERT itself failed: its error stands in for the message.
  } else {
    lua_pop(L, 1);
  }
  std::fprintf(stderr, "%s\n", luaL_errortext(L, -1).c_str());
  lua_pop(L, 1);
  return status;
}

int dochunk(lua_State* L, int status) {
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  return reportstatus(L, status);
}

}  // namespace

int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name) {
  BufferReader r{buff, size};
  return lua_load(L, readbuffer, &r, name);
}

int luaL_loadfile(lua_State* L, const char* filename) {
  if (!filename) filename = "";  // there is no standard input to read instead
  lua_pushfstring(L, "@%s", filename);
  int chunkname = lua_gettop(L);
  errno = 0;
  ScriptFile* f = filename[0] ? openscript(filename, false) : nullptr;
  if (!f) return fileerror(L, filename, chunkname);
  if (startsbinary(peekbyte(f))) {
    closescript(f);
    errno = 0;
    f = openscript(filename, true);
    if (!f) return fileerror(L, filename, chunkname);
  }
  FileReader reader;
  reader.f = f;
  int status = lua_load(L, readfile, &reader, lua_tostring(L, chunkname));
  bool readfailed = failed(f);
  closescript(f);
  if (readfailed) {
    lua_pop(L, 1);
    return fileerror(L, filename, chunkname);
  }
  lua_remove(L, chunkname);
  return status;
}

int lua_dobuffer(lua_State* L, const char* buff, size_t size, const char* name) {
  return dochunk(L, luaL_loadbuffer(L, buff, size, name));
}

int lua_dostring(lua_State* L, const char* text) {
  if (!text) text = "";
  return lua_dobuffer(L, text, std::strlen(text), text);
}
