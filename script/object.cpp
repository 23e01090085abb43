// Numbers, numerals, chunk names and formatted messages.

#include "script/object.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "script/call.h"
#include "script/intern.h"

const TValue luaO_nilobject = {{nullptr}, LUA_TNIL};

const char* const luaT_typenames[] = {"nil",    "boolean",  "userdata", "number", "string",
                                      "table",  "function", "userdata", "thread", "wstring"};

// The tags must match first, so a byte string (tag 4) never equals a wide one (tag 9), whatever
// their text. Collectable values compare by address, and NaN is unequal to itself.
int luaO_rawequalObj(const TValue* t1, const TValue* t2) {
  if (t1->tt != t2->tt) return 0;
  switch (t1->tt) {
    case LUA_TNIL: return 1;
    case LUA_TNUMBER: return nvalue(t1) == nvalue(t2);
    case LUA_TBOOLEAN: return bvalue(t1) == bvalue(t2);
    case LUA_TLIGHTUSERDATA: return pvalue(t1) == pvalue(t2);
    default: return gcvalue(t1) == gcvalue(t2);
  }
}

// Counts the shifts needed to empty x, starting at -1, which gives the logarithm rounded down: 5
// goes 2, 1, 0 and yields 2. Zero yields -1, and Constructor adds one to get its "no hash part"
// code.
int luaO_log2(unsigned int x) {
  int l = -1;
  while (x) {
    x >>= 1;
    l++;
  }
  return l;
}

// Packs a size into a small float: the low three bits hold a value below 8, the bits above count
// the halvings. Each halving rounds up, so the size read back is not too small: 100 goes 50, 25,
// 13, 7 in four steps, giving 39, which reads back as 7 * 16 = 112.
int luaO_int2fb(unsigned int x) {
  int halvings = 0;
  while (x >= 8) {
    x = (x + 1) >> 1;
    halvings++;
  }
  return (halvings << 3) | static_cast<int>(x);
}

int luaO_num2str(lua_Number n, char* buf) {
  // glibc prints a negative NaN as "-nan"; scripts always saw "nan".
  if (std::isnan(n)) {
    std::strcpy(buf, "nan");
    return 3;
  }
  // Whole numbers of at most 14 digits print as their digits under "%.14g":
  // written here directly, since scripts join counters into text all the
  // time and printf's float path is slow. Zero keeps printf (its sign).
  if (n != 0 && n > -1e14 && n < 1e14 && n == static_cast<lua_Number>(static_cast<int64_t>(n))) {
    // The range test above makes this cast exact and keeps the negation below from overflowing. It
    // also limits the text to 14 digits, which fits digits.
    int64_t v = static_cast<int64_t>(n);
    uint64_t u = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
    char digits[16];
    int k = 0;
    // Digits come out lowest first and are copied back in reverse: -120 collects 0, 2, 1 and is
    // written as "-120" with length 4.
    do {
      digits[k++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    int len = 0;
    if (v < 0) buf[len++] = '-';
    while (k > 0) buf[len++] = digits[--k];
    buf[len] = '\0';
    return len;
  }
  return std::snprintf(buf, LUAI_NUMBUF, "%.14g", n);
}

// strtod skips leading blanks itself, and trailing ones are skipped here. Text without a number,
// or with anything else after it, returns 0 and leaves *result untouched.
int luaO_str2d(const char* s, lua_Number* result) {
  char* end;
  lua_Number res = std::strtod(s, &end);
  if (end == s) return 0;
  while (std::isspace(static_cast<unsigned char>(*end))) end++;
  if (*end != '\0') return 0;
  *result = res;
  return 1;
}

namespace {

// Units above 255 are never digits, letters, signs or blanks.
inline int unit(lua_WChar c) { return c <= 255 ? c : -1; }
inline bool isdec(lua_WChar c) { return c >= '0' && c <= '9'; }
inline int hexval(lua_WChar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads an optional sign and decimal digits; returns the exponent value.
const lua_WChar* readexponent(const lua_WChar* s, int* e) {
  bool neg = false;
  if (*s == '+' || *s == '-') neg = (*s++ == '-');
  long v = 0;
  while (isdec(*s)) {
    // Stops growing at six digits, far past any exponent a double can hold, yet still consumes the
    // rest. A long exponent therefore cannot overflow v.
    if (v < 100000) v = v * 10 + (*s - '0');
    s++;
  }
  *e = static_cast<int>(neg ? -v : v);
  return s;
}

const lua_WChar* readhex(const lua_WChar* s, lua_Number* result) {
  lua_Number v = 0;
  while (hexval(*s) >= 0) v = v * 16 + hexval(*s++);
  if (*s == '.') {
    s++;
    // Weight of the next fraction digit. A binary exponent is read after a fraction: 0x1.8p1 is
    // 1.5 doubled, which is 3.
    lua_Number scale = 1.0 / 16;
    while (hexval(*s) >= 0) {
      v += hexval(*s++) * scale;
      scale /= 16;
    }
    if (*s == 'p' || *s == 'P') {
      int e;
      s = readexponent(s + 1, &e);
      v = std::ldexp(v, e);
    }
  }
  *result = v;
  return s;
}

// Decimal: the span is checked against the grammar here and converted by
// strtod, which rounds correctly where summing digit by digit would not.
const lua_WChar* readdecimal(const lua_WChar* s, lua_Number* result) {
  std::string text;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = (*s++ == '-');
  bool digits = false;
  while (isdec(*s)) { text += char(*s++); digits = true; }
  if (*s == '.') {
    text += char(*s++);
    while (isdec(*s)) { text += char(*s++); digits = true; }
  }
  int e = 0;
  if (*s == 'e' || *s == 'E') s = readexponent(s + 1, &e);
  lua_Number v = 0;
  if (digits) {
    // The exponent is added in its capped form, so "12.5e3" reaches strtod as "12.5e3" and gives
    // 12500. The sign stays out of the text and is applied last.
    text += "e" + std::to_string(e);
    v = std::strtod(text.c_str(), nullptr);
  }
  *result = neg ? -v : v;
  return s;
}

}  // namespace

// Unlike luaO_str2d, this refuses leading blanks, because neither reader skips them. *result is
// written only on success.
int luaO_wstr2d(const lua_WChar* s, lua_Number* result) {
  lua_Number v;
  const lua_WChar* end;
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    end = readhex(s + 2, &v);
  else
    end = readdecimal(s, &v);
  if (end == s) return 0;
  while (unit(*end) >= 0 && *end != 0 && std::isspace(unit(*end))) end++;
  if (*end != 0) return 0;
  *result = v;
  return 1;
}

void luaO_chunkid(char* out, const char* source, int bufflen) {
  if (*source == '=') {
    std::strncpy(out, source + 1, bufflen);
    // strncpy adds no terminator when the name fills the buffer.
    out[bufflen - 1] = '\0';
    return;
  }
  if (*source == '@') {
    source++;
    int room = bufflen - 8;  // the room left by " `...' " in the messages
    int l = static_cast<int>(std::strlen(source));
    out[0] = '\0';
    if (l > room) {
      // Keeps the end of a long path. With bufflen 60 the room is 52, so a 70-character path loses
      // its first 18 characters.
      source += l - room;
      std::strcpy(out, "...");
    }
    std::strcat(out, source);
    return;
  }
  int len = static_cast<int>(std::strcspn(source, "\n"));
  int room = bufflen - 17;  // room left by " [string \"...\"] "
  if (len > room) len = room;
  std::strcpy(out, "[string \"");
  // A character left at len means the text was cut, either at a newline or for lack of room, and
  // the dots show it.
  if (source[len] != '\0') {
    std::strncat(out, source, len);
    std::strcat(out, "...");
  } else {
    std::strcat(out, source);
  }
  std::strcat(out, "\"]");
}

// Leaves the finished string on the stack and returns a pointer into it, so the text is valid only
// while that string stays reachable.
const char* luaO_pushvfstring(lua_State* L, const char* fmt, va_list argp) {
  std::string out;
  for (const char* p = fmt; *p; p++) {
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 's': {
        const char* s = va_arg(argp, const char*);
        out += s ? s : "(null)";
        break;
      }
      case 'c': out += static_cast<char>(va_arg(argp, int)); break;
      case 'd': out += std::to_string(va_arg(argp, int)); break;
      case 'f': {
        char buf[LUAI_NUMBUF];
        out.append(buf, luaO_num2str(va_arg(argp, double), buf));
        break;
      }
      case '%': out += '%'; break;
      // An unknown directive is copied as it stands and consumes no argument.
      default:
        out += '%';
        out += *p;
    }
  }
  TString* ts = luaS_newlstr(L, out.data(), out.size());
  setsvalue(L->top, ts);
  incr_top(L);
  return getstr(ts);
}

const char* luaO_pushfstring(lua_State* L, const char* fmt, ...) {
  va_list argp;
  va_start(argp, fmt);
  const char* msg = luaO_pushvfstring(L, fmt, argp);
  va_end(argp);
  return msg;
}
