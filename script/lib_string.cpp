// The string library: the `string` table, its pattern matching, and its
// place as the default metatable of byte strings.

#include "script/lauxlib.h"
#include "script/libshared.h"
#include "script/lualib.h"

#include <cctype>
#include <cstring>

namespace {

// Negative positions count from the end of a string of length len.
int relativeposition(int pos, size_t len) {
  return pos >= 0 ? pos : static_cast<int>(len) + pos + 1;
}

int str_len(lua_State* L) {
  size_t n;
  luaL_checklstring(L, 1, &n);
  lua_pushnumber(L, static_cast<lua_Number>(n));
  return 1;
}

int str_sub(lua_State* L) {
  size_t n;
  const char* s = luaL_checklstring(L, 1, &n);
  long start = relativeposition(luaL_checkint(L, 2), n);
  long end = relativeposition(luaL_optint(L, 3, -1), n);
  if (start < 1) start = 1;
  if (end > static_cast<long>(n)) end = static_cast<long>(n);
  if (start <= end)
    lua_pushlstring(L, s + start - 1, static_cast<size_t>(end - start + 1));
  else
    lua_pushliteral(L, "");
  return 1;
}

// Case mapping of the "C" locale: ASCII letters only.
int asciilower(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
int asciiupper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

template <int (*Map)(int)>
int mapbytes(lua_State* L) {
  size_t n;
  const char* s = luaL_checklstring(L, 1, &n);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (size_t i = 0; i < n; i++) luaL_putchar(&b, static_cast<char>(Map(static_cast<unsigned char>(s[i]))));
  luaL_pushresult(&b);
  return 1;
}

int str_rep(lua_State* L) {
  size_t n;
  const char* s = luaL_checklstring(L, 1, &n);
  int count = luaL_checkint(L, 2);
  if (n == 0) count = 0;  // nothing to repeat, however often
  if (count > 0 && static_cast<double>(n) * count >= 4294967293.0)
    return luaL_error(L, "resulting string too large");
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 0; i < count; i++) luaL_addlstring(&b, s, n);
  luaL_pushresult(&b);
  return 1;
}

int str_byte(lua_State* L) {
  size_t n;
  const char* s = luaL_checklstring(L, 1, &n);
  int pos = relativeposition(luaL_optint(L, 2, 1), n);
  if (pos <= 0 || static_cast<size_t>(pos) > n) return 0;
  lua_pushnumber(L, static_cast<unsigned char>(s[pos - 1]));
  return 1;
}

int str_char(lua_State* L) {
  int n = lua_gettop(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; i++) {
    int c = luaL_checkint(L, i);
    luaL_argcheck(L, c >= 0 && c <= 255, i, "invalid value");
    luaL_putchar(&b, static_cast<char>(c));
  }
  luaL_pushresult(&b);
  return 1;
}

int collectdump(lua_State*, const void* p, size_t size, void* data) {
  luaL_addlstring(static_cast<luaL_Buffer*>(data), static_cast<const char*>(p), size);
  return 0;
}

int str_dump(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  lua_settop(L, 1);
  // The dump reads the function on top once, before any piece goes above it.
  luaL_Buffer chunk;
  luaL_buffinit(L, &chunk);
  if (!lua_dump(L, collectdump, &chunk)) luaL_error(L, "unable to dump given function");
  luaL_pushresult(&chunk);
  return 1;
}

// ---- pattern matching ------------------------------------------------------------

constexpr int kMaxCaptures = 32;
constexpr int kCapUnfinished = -1;
constexpr int kCapPosition = -2;
// Recursion of the matcher grows with the pattern; a bound keeps a hostile
// pattern from exhausting the native stack.
constexpr int kMaxMatchDepth = 2000;
// Backtracking can take time polynomial in the subject with a degree set by
// the pattern; one library call gets this many matcher entries (about a
// second of work) before it gives up instead of freezing its caller.
constexpr long kMaxMatchSteps = 100000000L;
// A state run on a step budget (a harness bounding hostile scripts) pays for
// matching too, one step per this many matcher entries, so a loop of cheap
// calls that each backtrack for long cannot outlast its budget.
constexpr long kMatchEntriesPerStep = 64;
constexpr char kEscape = '%';
const char kSpecials[] = "^$*+?.([%-";

struct MatchState {
  lua_State* L;
  const char* src_init;
  const char* src_end;
  const char* p_end;
  int level;
  int depth;
  long steps;
  struct {
    const char* init;
    long len;
  } capture[kMaxCaptures];
};

// The character classes of the "C" locale (the only one scripts run in):
// ASCII only, read from a table made here instead of the locale's, whose
// lookups cost a call each.
enum : unsigned char {
  kAlpha = 1, kDigit = 2, kLower = 4, kUpper = 8, kSpace = 16, kCntrl = 32, kPunct = 64, kXdigit = 128
};

struct ClassTable {
  unsigned char bits[256] = {};
  constexpr ClassTable() {
    for (int c = 0; c < 128; c++) {
      bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
      bool space = c == ' ' || (c >= '\t' && c <= '\r'), cntrl = c < 32 || c == 127;
      bool xdigit = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      bool punct = c > 32 && c < 127 && !lower && !upper && !digit;
      bits[c] = static_cast<unsigned char>((lower || upper ? kAlpha : 0) | (digit ? kDigit : 0) | (lower ? kLower : 0) |
                                           (upper ? kUpper : 0) | (space ? kSpace : 0) | (cntrl ? kCntrl : 0) |
                                           (punct ? kPunct : 0) | (xdigit ? kXdigit : 0));
    }
  }
};
constexpr ClassTable kClasses;

inline bool hasclass(int c, unsigned char bits) { return (kClasses.bits[c & 0xFF] & bits) != 0; }

// Classes are ASCII only, so the class letter's case is read here too.
bool matchclass(int c, int cl) {
  bool upper = cl >= 'A' && cl <= 'Z';
  bool res;
  switch (upper ? cl + ('a' - 'A') : cl) {
    case 'a': res = hasclass(c, kAlpha); break;
    case 'c': res = hasclass(c, kCntrl); break;
    case 'd': res = hasclass(c, kDigit); break;
    case 'l': res = hasclass(c, kLower); break;
    case 'p': res = hasclass(c, kPunct); break;
    case 's': res = hasclass(c, kSpace); break;
    case 'u': res = hasclass(c, kUpper); break;
    case 'w': res = hasclass(c, kAlpha | kDigit); break;
    case 'x': res = hasclass(c, kXdigit); break;
    case 'z': res = c == 0; break;
    default: return cl == c;
  }
  return upper ? !res : res;
}

// p points at '[' and ec at the closing ']'.
bool matchset(int c, const char* p, const char* ec) {
  bool found = true;
  if (p[1] == '^') {
    found = false;
    p++;
  }
  while (++p < ec) {
    if (*p == kEscape) {
      p++;
      if (matchclass(c, static_cast<unsigned char>(*p))) return found;
    } else if (p[1] == '-' && p + 2 < ec) {
      p += 2;
      if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) return found;
    } else if (static_cast<unsigned char>(*p) == c) {
      return found;
    }
  }
  return !found;
}

// The end of the single-character class that starts at p.
const char* classend(MatchState* ms, const char* p) {
  char c = *p++;
  if (c == kEscape) {
    if (p >= ms->p_end) luaL_error(ms->L, "malformed pattern (ends with `%%')");
    return p + 1;
  }
  if (c == '[') {
    if (p < ms->p_end && *p == '^') p++;
    do {  // the first character of a set is never its end, so "[]]" works
      if (p >= ms->p_end) luaL_error(ms->L, "malformed pattern (missing `]')");
      if (*p++ == kEscape && p < ms->p_end) p++;
    } while (p >= ms->p_end || *p != ']');
    return p + 1;
  }
  return p;
}

bool singlematch(int c, const char* p, const char* ep) {
  switch (*p) {
    case '.': return true;
    case kEscape: return matchclass(c, static_cast<unsigned char>(p[1]));
    case '[': return matchset(c, p, ep - 1);
    default: return static_cast<unsigned char>(*p) == c;
  }
}

const char* domatch(MatchState* ms, const char* s, const char* p);

struct DepthGuard {
  MatchState* ms;
  explicit DepthGuard(MatchState* m) : ms(m) {
    if (++ms->depth > kMaxMatchDepth || ++ms->steps > kMaxMatchSteps)
      luaL_error(ms->L, "pattern too complex");
    if (ms->steps % kMatchEntriesPerStep == 0) lib_spendstep(ms->L);
  }
  ~DepthGuard() { ms->depth--; }
};

const char* match(MatchState* ms, const char* s, const char* p) {
  DepthGuard guard(ms);
  return domatch(ms, s, p);
}

int checkcapture(MatchState* ms, int l) {
  l -= '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
    return luaL_error(ms->L, "invalid capture index");
  return l;
}

const char* matchbalance(MatchState* ms, const char* s, const char* p) {
  if (p + 1 >= ms->p_end) luaL_error(ms->L, "unbalanced pattern");
  if (s >= ms->src_end || *s != *p) return nullptr;
  char open = p[0], close = p[1];
  int depth = 1;
  while (++s < ms->src_end) {
    if (*s == close) {
      if (--depth == 0) return s + 1;
    } else if (*s == open) {
      depth++;
    }
  }
  return nullptr;
}

const char* maxexpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  long i = 0;
  while (s + i < ms->src_end && singlematch(static_cast<unsigned char>(s[i]), p, ep)) i++;
  for (; i >= 0; i--) {  // try the longest repetition first
    if (const char* res = match(ms, s + i, ep + 1)) return res;
  }
  return nullptr;
}

const char* minexpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = match(ms, s, ep + 1)) return res;
    if (s < ms->src_end && singlematch(static_cast<unsigned char>(*s), p, ep))
      s++;
    else
      return nullptr;
  }
}

const char* startcapture(MatchState* ms, const char* s, const char* p, int what) {
  if (ms->level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[ms->level].init = s;
  ms->capture[ms->level].len = what;
  ms->level++;
  const char* res = match(ms, s, p);
  if (!res) ms->level--;
  return res;
}

const char* endcapture(MatchState* ms, const char* s, const char* p) {
  int l = ms->level - 1;
  while (l >= 0 && ms->capture[l].len != kCapUnfinished) l--;
  if (l < 0) luaL_error(ms->L, "invalid pattern capture");
  ms->capture[l].len = s - ms->capture[l].init;
  const char* res = match(ms, s, p);
  if (!res) ms->capture[l].len = kCapUnfinished;
  return res;
}

const char* matchcapture(MatchState* ms, const char* s, int l) {
  l = checkcapture(ms, l);
  size_t len = static_cast<size_t>(ms->capture[l].len);
  if (static_cast<size_t>(ms->src_end - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0)
    return s + len;
  return nullptr;
}

// The matcher proper: the end of the match of pattern p at s, or null.
// Simple items loop here; only alternatives and captures recurse.
const char* domatch(MatchState* ms, const char* s, const char* p) {
  for (;;) {
    if (p >= ms->p_end) return s;
    switch (*p) {
      case '(':
        if (p + 1 < ms->p_end && p[1] == ')') return startcapture(ms, s, p + 2, kCapPosition);
        return startcapture(ms, s, p + 1, kCapUnfinished);
      case ')':
        return endcapture(ms, s, p + 1);
      case '$':
        if (p + 1 == ms->p_end) return s == ms->src_end ? s : nullptr;
        break;
      case kEscape:
        if (p + 1 < ms->p_end && p[1] == 'b') {
          s = matchbalance(ms, s, p + 2);
          if (!s) return nullptr;
          p += 4;
          continue;
        }
        if (p + 1 < ms->p_end && p[1] == 'f') {
          p += 2;
          if (p >= ms->p_end || *p != '[') luaL_error(ms->L, "missing `[' after `%%f' in pattern");
          const char* ep = classend(ms, p);
          int previous = s == ms->src_init ? 0 : static_cast<unsigned char>(s[-1]);
          int current = s < ms->src_end ? static_cast<unsigned char>(*s) : 0;
          if (matchset(previous, p, ep - 1) || !matchset(current, p, ep - 1)) return nullptr;
          p = ep;
          continue;
        }
        if (p + 1 < ms->p_end && std::isdigit(static_cast<unsigned char>(p[1]))) {
          s = matchcapture(ms, s, static_cast<unsigned char>(p[1]));
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;
      default:
        break;
    }
    const char* ep = classend(ms, p);
    bool m = s < ms->src_end && singlematch(static_cast<unsigned char>(*s), p, ep);
    if (ep < ms->p_end) {
      switch (*ep) {
        case '?':
          if (m) {
            if (const char* res = match(ms, s + 1, ep + 1)) return res;
          }
          p = ep + 1;
          continue;
        case '*':
          return maxexpand(ms, s, p, ep);
        case '+':
          return m ? maxexpand(ms, s + 1, p, ep) : nullptr;
        case '-':
          return minexpand(ms, s, p, ep);
        default:
          break;
      }
    }
    if (!m) return nullptr;
    s++;
    p = ep;
  }
}

void initmatch(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
  ms->L = L;
  ms->src_init = s;
  ms->src_end = s + ls;
  ms->p_end = p + lp;
  ms->level = 0;
  ms->depth = 0;
  ms->steps = 0;
}

void pushcapture(MatchState* ms, int i, const char* s, const char* e) {
  if (i >= ms->level) {
    if (i != 0) luaL_error(ms->L, "invalid capture index");
    lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));  // the whole match
    return;
  }
  long l = ms->capture[i].len;
  if (l == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
  if (l == kCapPosition)
    lua_pushnumber(ms->L, static_cast<lua_Number>(ms->capture[i].init - ms->src_init + 1));
  else
    lua_pushlstring(ms->L, ms->capture[i].init, static_cast<size_t>(l));
}

// Pushes the captures, or the whole match when there are none and s is set.
int pushcaptures(MatchState* ms, const char* s, const char* e) {
  int n = (ms->level == 0 && s) ? 1 : ms->level;
  luaL_checkstack(ms->L, n, "too many captures");
  for (int i = 0; i < n; i++) pushcapture(ms, i, s, e);
  return n;
}

bool hasspecials(const char* p, size_t lp) {
  for (size_t i = 0; i < lp; i++)
    if (std::strchr(kSpecials, p[i]) && p[i] != '\0') return true;
  return false;
}

// A pattern the matcher reads as plain text: no special character, and no
// closing parenthesis (which it would take for the end of a capture).
bool isliteral(const char* p, size_t lp) {
  return lp > 0 && !hasspecials(p, lp) && !std::memchr(p, ')', lp);
}

// The byte every match of pattern p must start with, or -1: a plain first
// character that no quantifier may make optional.
int leadingliteral(const char* p, size_t lp) {
  if (lp == 0 || p[0] == ')' || (p[0] != '\0' && std::strchr(kSpecials, p[0]))) return -1;
  if (lp > 1 && (p[1] == '*' || p[1] == '?' || p[1] == '-')) return -1;
  return static_cast<unsigned char>(p[0]);
}

const char* findplain(const char* s, size_t ls, const char* p, size_t lp) {
  if (lp == 0) return s;
  if (lp > ls) return nullptr;
  const char* last = s + (ls - lp);
  for (const char* q = s; q <= last; q++) {
    q = static_cast<const char*>(std::memchr(q, p[0], static_cast<size_t>(last - q) + 1));
    if (!q) return nullptr;
    if (std::memcmp(q + 1, p + 1, lp - 1) == 0) return q;
  }
  return nullptr;
}

int str_find(lua_State* L) {
  size_t ls, lp;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  long init = relativeposition(luaL_optint(L, 3, 1), ls) - 1;
  if (init < 0)
    init = 0;
  else if (init > static_cast<long>(ls))
    init = static_cast<long>(ls);
  if (lua_toboolean(L, 4) || !hasspecials(p, lp)) {
    const char* found = findplain(s + init, ls - init, p, lp);
    if (!found) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushnumber(L, static_cast<lua_Number>(found - s + 1));
    lua_pushnumber(L, static_cast<lua_Number>(found - s + lp));
    return 2;
  }
  MatchState ms;
  bool anchor = lp > 0 && *p == '^';
  if (anchor) {
    p++;
    lp--;
  }
  initmatch(&ms, L, s, ls, p, lp);
  const char* s1 = s + init;
  int lead = anchor ? -1 : leadingliteral(p, lp);
  do {
    if (lead >= 0) {
      // Only where the pattern's first character is can a match start.
      s1 = static_cast<const char*>(std::memchr(s1, lead, static_cast<size_t>(ms.src_end - s1)));
      if (!s1) break;
    }
    ms.level = 0;
    if (const char* e = match(&ms, s1, p)) {
      lua_pushnumber(L, static_cast<lua_Number>(s1 - s + 1));
      lua_pushnumber(L, static_cast<lua_Number>(e - s));
      return pushcaptures(&ms, nullptr, nullptr) + 2;
    }
  } while (s1++ < ms.src_end && !anchor);
  lua_pushnil(L);
  return 1;
}

// The iterator of gfind; upvalues: subject, pattern, next start offset.
int gfind_step(lua_State* L) {
  size_t ls, lp;
  const char* s = lua_tostring(L, lua_upvalueindex(1));
  ls = lua_strlen(L, lua_upvalueindex(1));
  const char* p = lua_tostring(L, lua_upvalueindex(2));
  lp = lua_strlen(L, lua_upvalueindex(2));
  MatchState ms;
  initmatch(&ms, L, s, ls, p, lp);
  for (const char* src = s + luaL_num2int(lua_tonumber(L, lua_upvalueindex(3))); src <= ms.src_end;
       src++) {
    ms.level = 0;
    if (const char* e = match(&ms, src, p)) {
      long next = e - s;
      if (e == src) next++;  // an empty match must still move on
      lua_pushnumber(L, static_cast<lua_Number>(next));
      lua_replace(L, lua_upvalueindex(3));
      return pushcaptures(&ms, src, e);
    }
  }
  return 0;
}

int str_gfind(lua_State* L) {
  luaL_checkstring(L, 1);
  luaL_checkstring(L, 2);
  lua_settop(L, 2);
  lua_pushnumber(L, 0);
  lua_pushcclosure(L, gfind_step, 3);
  return 1;
}

// The replacement of gsub: text with %0..%9 references (null for a function).
struct Replacement {
  const char* text;
  size_t length;
};

// Appends the replacement text with its %0..%9 references resolved.
void addreplacement(MatchState* ms, luaL_Buffer* b, const Replacement& r, const char* s, const char* e) {
  const char* news = r.text;
  size_t l = r.length;
  for (size_t i = 0; i < l; i++) {
    if (news[i] != kEscape) {
      luaL_putchar(b, news[i]);
      continue;
    }
    i++;
    if (i == l) {
      // A trailing escape takes the byte after it, the text's terminating zero.
      luaL_putchar(b, '\0');
      break;
    }
    if (!std::isdigit(static_cast<unsigned char>(news[i]))) {
      luaL_putchar(b, news[i]);
      continue;
    }
    int level = checkcapture(ms, static_cast<unsigned char>(news[i]));
    if (level < ms->level && ms->capture[level].len >= 0) {
      // A text capture goes in as bytes, without a string made for it.
      luaL_addlstring(b, ms->capture[level].init, static_cast<size_t>(ms->capture[level].len));
    } else {
      pushcapture(ms, level, s, e);
      luaL_addvalue(b);
    }
  }
}

void addvalue(MatchState* ms, luaL_Buffer* b, const Replacement& r, const char* s, const char* e) {
  lua_State* L = ms->L;
  if (r.text != nullptr) {
    addreplacement(ms, b, r, s, e);
    return;
  }
  lua_pushvalue(L, 3);
  int n = pushcaptures(ms, s, e);
  lua_call(L, n, 1);
  int type = lua_type(L, -1);
  if (type == LUA_TWSTRING) luaL_error(L, "invalid replacement value (a wstring)");
  if (type == LUA_TSTRING || type == LUA_TNUMBER)
    luaL_addvalue(b);
  else
    lua_pop(L, 1);  // no text: the match is removed
}

int str_gsub(lua_State* L) {
  size_t srcl, lp;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checklstring(L, 2, &lp);
  int type = lua_type(L, 3);
  luaL_argcheck(L, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION, 3,
                "string or function expected");
  Replacement r{nullptr, 0};
  if (type != LUA_TFUNCTION) {
    r.text = lua_tostring(L, 3);  // a number becomes its text in place
    r.length = lua_strlen(L, 3);
  }
  int maxn = luaL_optint(L, 4, static_cast<int>(srcl < 2147483646u ? srcl + 1 : 2147483647u));
  bool anchor = lp > 0 && *p == '^';
  if (anchor) {
    p++;
    lp--;
  }
  lua_settop(L, 3);  // the buffer's pieces go above the arguments
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  if (!anchor && r.text != nullptr && isliteral(p, lp) && !std::memchr(r.text, kEscape, r.length)) {
    // Text for text: the matcher would find the same places one byte at a time.
    const char* end = src + srcl;
    int n = 0;
    while (n < maxn) {
      const char* found = findplain(src, static_cast<size_t>(end - src), p, lp);
      if (!found) break;
      luaL_addlstring(&b, src, static_cast<size_t>(found - src));
      luaL_addlstring(&b, r.text, r.length);
      src = found + lp;
      n++;
    }
    luaL_addlstring(&b, src, static_cast<size_t>(end - src));
    luaL_pushresult(&b);
    lua_pushnumber(L, n);
    return 2;
  }
  MatchState ms;
  initmatch(&ms, L, src, srcl, p, lp);
  int n = 0;
  while (n < maxn) {
    ms.level = 0;
    const char* e = match(&ms, src, p);
    if (e) {
      n++;
      addvalue(&ms, &b, r, src, e);
    }
    if (e && e > src)
      src = e;
    else if (src < ms.src_end)
      luaL_putchar(&b, *src++);
    else
      break;
    if (anchor) break;
  }
  luaL_addlstring(&b, src, static_cast<size_t>(ms.src_end - src));
  luaL_pushresult(&b);
  lua_pushnumber(L, n);
  return 2;
}

const luaL_reg string_functions[] = {
    {"len", str_len},
    {"sub", str_sub},
    {"lower", mapbytes<asciilower>},
    {"upper", mapbytes<asciiupper>},
    {"char", str_char},
    {"rep", str_rep},
    {"byte", str_byte},
    {"dump", str_dump},
    {"find", str_find},
    {"gfind", str_gfind},
    {"gsub", str_gsub},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_string(lua_State* L) {
  luaL_openlib(L, "string", string_functions, 0);
  lib_openformat(L);
  lua_pushvalue(L, -1);
  lua_setdefaultmetatable(L, LUA_TSTRING);
  lib_openpack(L);
  lua_pop(L, 1);
  return 0;
}
