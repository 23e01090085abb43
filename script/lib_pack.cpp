// string.pack and string.unpack: script values to binary records and back.

#include "script/lauxlib.h"
#include "script/libshared.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Counts beyond this are read as this: more items than any stack can hold.
constexpr long kMaxCount = 1000000000L;
// A padding block is at most this large: no record needs more, and a
// mistyped size must not ask for gigabytes.
constexpr size_t kMaxPadding = size_t(1) << 24;

bool hostlittle() {
  const uint16_t probe = 1;
  return *reinterpret_cast<const unsigned char*>(&probe) == 1;
}

// The reading state of a format, shared by pack and unpack.
struct Format {
  lua_State* L;
  const char* p;
  const char* end;
  bool little = hostlittle();
  bool wide = false;

  // The decimal number at p (at most kMaxCount), or -1 when there is none.
  long number() {
    if (p >= end || !std::isdigit(static_cast<unsigned char>(*p))) return -1;
    long n = 0;
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
      n = n * 10 + (*p - '0');
      if (n > kMaxCount) n = kMaxCount;
      p++;
    }
    return n;
  }
  // A letter's repeat count: absent or 0 means 1.
  long count() {
    long n = number();
    return n <= 0 ? 1 : n;
  }
  // Handles blanks, commas and the order marks; true when c was one of them.
  bool modifier(char c) {
    switch (c) {
      case ' ':
      case ',':
        return true;
      case '<': little = true; break;
      case '>': little = false; break;
      case '=': little = hostlittle(); break;
      default: return false;
    }
    number();  // an order mark's count means nothing
    return true;
  }
  // Raises the argument error for a letter outside the table.
  void badcode(char c) {
    char text[16];
    std::snprintf(text, sizeof text, "bad code `%c'", c);
    luaL_argerror(L, 1, text);
  }
};

// ---- pack ---------------------------------------------------------------------------

// The record is built in the library's string buffer, whose pieces live on
// the Lua stack: the state's allocator (and any cap it keeps) sees them.
struct Packer {
  Format f;
  luaL_Buffer out;
  size_t written = 0;  // bytes packed so far
  int arg = 2;
  int top;  // the last argument; the buffer's pieces lie above it
  // The padding block: opened by the first "@N[:F]", closed by the next "@".
  bool blockopen = false;
  bool blockclosed = false;
  size_t blocksize = 0;
  size_t blockstart = 0;
  unsigned char fill = 0;

  explicit Packer(const Format& format) : f(format), top(lua_gettop(format.L)) { luaL_buffinit(format.L, &out); }

  // The index of the next argument, which must be there.
  int next(const char* type) {
    lib_checkpresent(f.L, arg, top, type);
    return arg++;
  }

  void append(const char* bytes, size_t n) {
    luaL_addlstring(&out, bytes, n);
    written += n;
  }

  void put(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; i++) {
      int shift = 8 * (f.little ? i : bytes - 1 - i);
      luaL_putchar(&out, static_cast<char>((value >> shift) & 0xFF));
    }
    written += static_cast<size_t>(bytes);
  }

  void repeat(char c, size_t n) {
    char block[256];
    std::memset(block, c, sizeof block);
    while (n > 0) {
      size_t m = n < sizeof block ? n : sizeof block;
      append(block, m);
      n -= m;
    }
  }

  void padding() {
    if (blockopen || blockclosed) {
      if (blockopen && written - blockstart < blocksize)
        repeat(static_cast<char>(fill), blockstart + blocksize - written);
      blockopen = false;
      blockclosed = true;
      return;
    }
    long size = f.number();
    if (f.p < f.end && *f.p == ':') {
      f.p++;
      long value = f.number();
      fill = static_cast<unsigned char>(value < 0 ? 0 : value % 256);
    }
    if (size <= 0) return;
    blockopen = true;
    blocksize = static_cast<size_t>(size) < kMaxPadding ? static_cast<size_t>(size) : kMaxPadding;
    blockstart = written;
  }

  // A string field: the prefix of `prefixbytes` (0 for none), the text, and
  // a zero byte or unit when `terminated`.
  void text(int prefixbytes, bool terminated) {
    int n = next(f.wide ? "wstring" : "string");
    size_t len;
    const char* bytes;
    size_t unitsize = f.wide ? 2 : 1;
    if (f.wide)
      bytes = reinterpret_cast<const char*>(luaL_checklwstring(f.L, n, &len));
    else
      bytes = luaL_checklstring(f.L, n, &len);
    if (prefixbytes > 0) {
      // A prefix that cannot count the text would make a record that reads
      // back wrong: refuse it instead.
      if (prefixbytes < 4 ? len >> (8 * prefixbytes) != 0 : len > 0xFFFFFFFFu)
        luaL_argerror(f.L, n, "string too long");
      put(len, prefixbytes);
    }
    if (f.wide) {
      for (size_t i = 0; i < len; i++) {
        uint16_t unit;
        std::memcpy(&unit, bytes + 2 * i, 2);
        put(unit, 2);
      }
    } else {
      append(bytes, len);
    }
    if (terminated) repeat('\0', unitsize);
  }

  void field(char c) {
    lua_State* L = f.L;
    switch (c) {
      case 'z': text(0, true); return;
      case 'A': text(0, false); return;
      case 'p': text(1, false); return;
      case 'P': text(2, false); return;
      case 'a': text(4, false); return;
      case 'f': {
        float v = static_cast<float>(luaL_checknumber(L, next("number")));
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put(bits, 4);
        return;
      }
      case 'd':
      case 'n': {
        double v = luaL_checknumber(L, next("number"));
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        put(bits, 8);
        return;
      }
      case 'c':
      case 'b': put(static_cast<uint32_t>(luaL_checkint(L, next("number"))), 1); return;
      case 'h':
      case 'H': put(static_cast<uint32_t>(luaL_checkint(L, next("number"))), 2); return;
      case 'i':
      case 'l': put(static_cast<uint32_t>(luaL_checkint(L, next("number"))), 4); return;
      case 'I':
      case 'L': put(luaL_num2u32(luaL_checknumber(L, next("number"))), 4); return;
      case 'B': {
        int n = arg++;
        if (n > top || lua_type(L, n) != LUA_TBOOLEAN) luaL_error(L, "expected a boolean");
        put(lua_toboolean(L, n) ? 1 : 0, 1);
        return;
      }
      default: f.badcode(c);
    }
  }
};

int str_pack(lua_State* L) {
  size_t n;
  const char* fmt = luaL_checklstring(L, 1, &n);
  Packer pk(Format{L, fmt, fmt + n});
  Format& f = pk.f;
  while (f.p < f.end) {
    char c = *f.p++;
    if (f.modifier(c)) continue;
    if (c == '@') {
      pk.padding();
      continue;
    }
    f.wide = c == 'w';
    if (f.wide) {
      if (f.p == f.end) break;  // a trailing w ends the format
      c = *f.p++;
    }
    long count = f.count();
    for (long i = 0; i < count; i++) pk.field(c);
  }
  luaL_pushresult(&pk.out);
  return 1;
}

// ---- unpack --------------------------------------------------------------------------

struct Unpacker {
  Format f;
  const unsigned char* data;
  size_t size;
  size_t pos;  // offset of the next field
  int results = 0;

  bool fits(size_t n) const { return n <= size - pos; }

  uint64_t get(int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; i++) {
      int shift = 8 * (f.little ? i : bytes - 1 - i);
      value |= static_cast<uint64_t>(data[pos + i]) << shift;
    }
    pos += bytes;
    return value;
  }

  // Pushes `units` characters (bytes, or units with w) from the data.
  void pushtext(size_t units) {
    lua_State* L = f.L;
    luaL_checkstack(L, 2, "too many results to unpack");
    if (f.wide) {
      luaL_Buffer b;
      luaL_wbuffinit(L, &b);
      for (size_t i = 0; i < units; i++) {
        lua_WChar unit = static_cast<lua_WChar>(get(2));
        luaL_addlwstring(&b, &unit, 1);
      }
      luaL_pushresult(&b);
    } else {
      lua_pushlstring(L, reinterpret_cast<const char*>(data + pos), units);
      pos += units;
    }
    results++;
  }

  void pushnumber(lua_Number v) {
    luaL_checkstack(f.L, 2, "too many results to unpack");
    lua_pushnumber(f.L, v);
    results++;
  }

  // Reads one field; false when it does not fit in the rest of the data.
  bool field(char c, long count) {
    size_t unit = f.wide ? 2 : 1;
    switch (c) {
      case 'A':
        if (static_cast<size_t>(count) > (size - pos) / unit) return false;
        pushtext(static_cast<size_t>(count));
        return true;
      case 'z': {
        if (!fits(unit)) return false;  // nothing left to read a text from
        size_t units = 0;
        while (fits((units + 1) * unit) && !zeroat(pos + units * unit)) units++;
        bool terminated = fits((units + 1) * unit);
        pushtext(units);
        if (terminated) pos += unit;
        return true;
      }
      case 'p':
      case 'P':
      case 'a': {
        int prefix = c == 'p' ? 1 : c == 'P' ? 2 : 4;
        if (!fits(prefix)) return false;
        size_t start = pos;
        uint64_t len = get(prefix);
        if (len > (size - pos) / unit) {
          pos = start;
          return false;
        }
        pushtext(static_cast<size_t>(len));
        return true;
      }
      case 'f': {
        if (!fits(4)) return false;
        uint32_t bits = static_cast<uint32_t>(get(4));
        float v;
        std::memcpy(&v, &bits, 4);
        pushnumber(v);
        return true;
      }
      case 'd':
      case 'n': {
        if (!fits(8)) return false;
        uint64_t bits = get(8);
        double v;
        std::memcpy(&v, &bits, 8);
        pushnumber(v);
        return true;
      }
      case 'c':
      case 'b':
        if (!fits(1)) return false;
        pushnumber(c == 'c' ? static_cast<int8_t>(get(1)) : static_cast<uint8_t>(get(1)));
        return true;
      case 'h':
      case 'H':
        if (!fits(2)) return false;
        pushnumber(c == 'h' ? static_cast<int16_t>(get(2)) : static_cast<uint16_t>(get(2)));
        return true;
      case 'i':
      case 'l':
      case 'I':
      case 'L':
        if (!fits(4)) return false;
        if (c == 'i' || c == 'l')
          pushnumber(static_cast<int32_t>(get(4)));
        else
          pushnumber(static_cast<uint32_t>(get(4)));
        return true;
      case 'B':
        if (!fits(1)) return false;
        luaL_checkstack(f.L, 2, "too many results to unpack");
        lua_pushboolean(f.L, get(1) != 0);
        results++;
        return true;
      default:
        f.badcode(c);
        return false;
    }
  }

  bool zeroat(size_t at) const {
    if (!f.wide) return data[at] == 0;
    return data[at] == 0 && data[at + 1] == 0;
  }
};

int str_unpack(lua_State* L) {
  size_t size, n;
  const char* data = luaL_checklstring(L, 1, &size);
  const char* fmt = luaL_checklstring(L, 2, &n);
  long start = luaL_optint(L, 3, 1);
  if (start < 1) start = 1;
  size_t pos = static_cast<size_t>(start - 1);
  if (pos > size) pos = size;
  Unpacker up{Format{L, fmt, fmt + n}, reinterpret_cast<const unsigned char*>(data), size, pos};
  Format& f = up.f;
  lua_settop(L, 2);
  bool stopped = false;
  while (!stopped && f.p < f.end) {
    char c = *f.p++;
    if (f.modifier(c)) continue;
    f.wide = c == 'w';
    if (f.wide) {
      if (f.p == f.end) break;
      c = *f.p++;
    }
    long count = f.count();
    if (c == 'A') {
      stopped = !up.field(c, count);
      continue;
    }
    for (long i = 0; i < count && !stopped; i++) stopped = !up.field(c, 1);
  }
  lua_pushnumber(L, static_cast<lua_Number>(up.pos + 1));
  lua_insert(L, 3);  // the position heads the values
  return up.results + 1;
}

const luaL_reg pack_functions[] = {
    {"pack", str_pack},
    {"unpack", str_unpack},
    {nullptr, nullptr},
};

}  // namespace

void lib_openpack(lua_State* L) { luaL_openlib(L, nullptr, pack_functions, 0); }
