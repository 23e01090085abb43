// string.format with the dialect's extra items (%B, %Q and the binary %b?),
// and string.lualex, which decodes escape sequences at run time.

#include "script/lauxlib.h"
#include "script/libshared.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMaxItem = 20;  // "%", flags, width, precision, letter
const char kFlags[] = "-+ #0";

// Copies one item ("%-5.2f" without its letter) into `form` and returns the
// position of its conversion letter.
const char* readitem(lua_State* L, const char* p, const char* end, char* form) {
  const char* start = p;
  while (p < end && *p != '\0' && std::strchr(kFlags, *p)) p++;
  for (int pass = 0; pass < 2; pass++) {
    if (pass == 1) {
      if (p < end && *p == '.')
        p++;
      else
        break;
    }
    int digits = 0;
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
      if (++digits > 2) luaL_error(L, "invalid format (width or precision too long)");
      p++;
    }
  }
  size_t n = static_cast<size_t>(p - start);
  if (n + 2 > kMaxItem) luaL_error(L, "invalid format (too long)");
  form[0] = '%';
  std::memcpy(form + 1, start, n);
  form[n + 1] = '\0';
  return p;
}

// Appends the letter (and a length modifier) that completes an item.
void finishitem(char* form, const char* letters) { std::strcat(form, letters); }

void addformatted(luaL_Buffer* b, const char* text, int n) {
  if (n > 0) luaL_addlstring(b, text, static_cast<size_t>(n));
}

// Lua 5.0's %q: readable again by the lexer.
void addquoted(lua_State* L, luaL_Buffer* b, int arg) {
  size_t n;
  const char* s = luaL_checklstring(L, arg, &n);
  luaL_putchar(b, '"');
  for (size_t i = 0; i < n; i++) {
    switch (s[i]) {
      case '"':
      case '\\':
      case '\n':
        luaL_putchar(b, '\\');
        luaL_putchar(b, s[i]);
        break;
      case '\0':
        luaL_addlstring(b, "\\000", 4);
        break;
      default:
        luaL_putchar(b, s[i]);
    }
  }
  luaL_putchar(b, '"');
}

// One unit of %Q; `hexdigits` is 2 for byte strings and 4 for wide ones.
void addescaped(luaL_Buffer* b, unsigned c, int hexdigits) {
  static const char controls[] = "abtnvfr";  // bytes 7 .. 13
  if (c >= 7 && c <= 13) {
    luaL_putchar(b, '\\');
    luaL_putchar(b, controls[c - 7]);
  } else if (c == '"' || c == '\\') {
    luaL_putchar(b, '\\');
    luaL_putchar(b, static_cast<char>(c));
  } else if (c < 256 && std::isprint(static_cast<int>(c))) {
    luaL_putchar(b, static_cast<char>(c));
  } else {
    char text[8];
    int n = std::snprintf(text, sizeof text, hexdigits == 2 ? "\\x%02x" : "\\x%04x", c);
    addformatted(b, text, n);
  }
}

void addescapedstring(lua_State* L, luaL_Buffer* b, int arg) {
  if (lua_type(L, arg) == LUA_TWSTRING) {
    size_t n = lua_strlen(L, arg);
    const lua_WChar* w = lua_towstring(L, arg);
    luaL_addlstring(b, "L\"", 2);
    for (size_t i = 0; i < n; i++) addescaped(b, w[i], 4);
  } else {
    size_t n;
    const char* s = luaL_checklstring(L, arg, &n);
    luaL_putchar(b, '"');
    for (size_t i = 0; i < n; i++) addescaped(b, static_cast<unsigned char>(s[i]), 2);
  }
  luaL_putchar(b, '"');
}

// The binary items: the number's bytes in the host's order.
void addbinary(lua_State* L, luaL_Buffer* b, int arg, char kind) {
  switch (kind) {
    case 'F': {
      double d = luaL_checknumber(L, arg);
      luaL_addlstring(b, reinterpret_cast<const char*>(&d), sizeof d);
      break;
    }
    case 'f': {
      float f = static_cast<float>(luaL_checknumber(L, arg));
      luaL_addlstring(b, reinterpret_cast<const char*>(&f), sizeof f);
      break;
    }
    case 'd': {
      int32_t i = luaL_checkint(L, arg);
      luaL_addlstring(b, reinterpret_cast<const char*>(&i), sizeof i);
      break;
    }
    case 'w': {
      uint16_t w = static_cast<uint16_t>(luaL_checkint(L, arg));
      luaL_addlstring(b, reinterpret_cast<const char*>(&w), sizeof w);
      break;
    }
    case 'b':
      luaL_putchar(b, static_cast<char>(luaL_checkint(L, arg)));
      break;
    default:
      break;  // an unknown kind writes nothing; its argument is still used
  }
}

// The digits of a bare %d item, as printf writes them.
void addinteger(luaL_Buffer* b, int32_t value) {
  char digits[12];
  int k = 0;
  uint32_t u = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[k++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (value < 0) luaL_putchar(b, '-');
  while (k > 0) luaL_putchar(b, digits[--k]);
}

// The type an item's argument must have (for a missing argument's
// message), or null when the item reads no argument it checks.
const char* itemtype(char letter, char binarykind) {
  switch (letter) {
    case 's':
    case 'q':
    case 'Q': return "string";
    case 'B': return "boolean";
    case 'b': return std::strchr("Ffdwb", binarykind) && binarykind ? "number" : nullptr;
    default: return std::strchr("cdiouxXeEfgG", letter) && letter ? "number" : nullptr;
  }
}

// NaN prints as "nan" whatever its sign bit, as scripts have always seen.
double plainnan(double d) { return std::isnan(d) ? std::fabs(d) : d; }

int str_format(lua_State* L) {
  int top = lua_gettop(L);
  size_t fl;
  const char* p = luaL_checklstring(L, 1, &fl);
  const char* end = p + fl;
  int arg = 1;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  while (p < end) {
    if (*p != '%') {
      luaL_putchar(&b, *p++);
      continue;
    }
    if (++p < end && *p == '%') {
      luaL_putchar(&b, *p++);
      continue;
    }
    if (p + 1 < end && std::isdigit(static_cast<unsigned char>(*p)) && p[1] == '$')
      return luaL_error(L, "obsolete option (d$) to `format'");
    ++arg;
    char form[kMaxItem + 8];
    char text[512];
    p = readitem(L, p, end, form);
    char letter = p < end ? *p++ : '\0';
    // Above the arguments lie the buffer's pieces, which must not be read
    // as arguments: a missing one is refused here, in its item's words.
    lib_checkpresent(L, arg, top, itemtype(letter, p < end ? *p : '\0'));
    int n = 0;
    switch (letter) {
      case 'd':
      case 'i':
        if (form[1] == '\0') {  // a bare %d: the digits without printf
          addinteger(&b, luaL_checkint(L, arg));
          break;
        }
        [[fallthrough]];
      case 'c':
        finishitem(form, letter == 'c' ? "c" : "d");
        n = std::snprintf(text, sizeof text, form, luaL_checkint(L, arg));
        addformatted(&b, text, n);
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X': {
        char letters[2] = {letter, '\0'};
        finishitem(form, letters);
        n = std::snprintf(text, sizeof text, form,
                          static_cast<unsigned>(luaL_num2u32(luaL_checknumber(L, arg))));
        addformatted(&b, text, n);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': {
        char letters[2] = {letter, '\0'};
        finishitem(form, letters);
        n = std::snprintf(text, sizeof text, form, plainnan(luaL_checknumber(L, arg)));
        addformatted(&b, text, n);
        break;
      }
      case 's': {
        size_t l;
        const char* s = luaL_checklstring(L, arg, &l);
        if (!std::strchr(form, '.') && l >= 100) {
          lua_pushvalue(L, arg);  // long texts go in whole, zero bytes and all
          luaL_addvalue(&b);
        } else if (form[1] == '\0') {
          luaL_addlstring(&b, s, strnlen(s, l));  // a bare %s, as printf copies it
        } else {
          finishitem(form, "s");
          n = std::snprintf(text, sizeof text, form, s);
          addformatted(&b, text, n < static_cast<int>(sizeof text) ? n : static_cast<int>(sizeof text) - 1);
        }
        break;
      }
      case 'q':
        addquoted(L, &b, arg);
        break;
      case 'B': {
        int type = lua_type(L, arg);
        if (type != LUA_TBOOLEAN && type != LUA_TNIL) luaL_typerror(L, arg, "boolean");
        luaL_addstring(&b, lua_toboolean(L, arg) ? "true" : "false");
        break;
      }
      case 'Q':
        addescapedstring(L, &b, arg);
        break;
      case 'b': {
        char kind = p < end ? *p++ : '\0';
        addbinary(L, &b, arg, kind);
        break;
      }
      default:
        return luaL_error(L, "invalid option to `format'");
    }
  }
  luaL_pushresult(&b);
  return 1;
}

// ---- string.lualex ----------------------------------------------------------------------

int hexvalue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one escape after a backslash at s[i]; advances i past it.
// `maxhex` is how many hexadecimal digits a \x takes.
unsigned decodeescape(const char* s, size_t n, size_t& i, int maxhex) {
  if (i >= n) return 0;  // a backslash at the very end
  char c = s[i++];
  switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    case 'x': {
      if (i >= n || hexvalue(s[i]) < 0) return 'x';
      unsigned value = 0;
      for (int k = 0; k < maxhex && i < n && hexvalue(s[i]) >= 0; k++) value = value * 16 + hexvalue(s[i++]);
      return value;
    }
    default:
      break;
  }
  if (std::isdigit(static_cast<unsigned char>(c))) {
    unsigned value = c - '0';
    for (int k = 1; k < 3 && i < n && std::isdigit(static_cast<unsigned char>(s[i])); k++)
      value = value * 10 + (s[i++] - '0');
    return value % 256;
  }
  return static_cast<unsigned char>(c);
}

// The plain form gives one byte per character; the wide form gives each
// character as a 16-bit unit, least significant byte first, so a \x escape
// may name any unit.
int str_lualex(lua_State* L) {
  size_t n;
  const char* s = luaL_checklstring(L, 1, &n);
  bool wide = luaL_checkint(L, 2) != 0;
  luaL_Buffer out;
  luaL_buffinit(L, &out);
  size_t i = 0;
  while (i < n) {
    unsigned unit;
    if (s[i] != '\\') {
      unit = static_cast<unsigned char>(s[i++]);
    } else {
      i++;
      unit = decodeescape(s, n, i, wide ? 4 : 2);
    }
    luaL_putchar(&out, static_cast<char>(unit & 0xFF));
    if (wide) luaL_putchar(&out, static_cast<char>((unit >> 8) & 0xFF));
  }
  luaL_pushresult(&out);
  return 1;
}

const luaL_reg format_functions[] = {
    {"format", str_format},
    {"lualex", str_lualex},
    {nullptr, nullptr},
};

}  // namespace

void lib_openformat(lua_State* L) { luaL_openlib(L, nullptr, format_functions, 0); }
