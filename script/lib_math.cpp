// The math library, opened only in particle states: it also defines the
// global `__pow`, which the ^ operator calls for numeric strings.

#include "script/lauxlib.h"
#include "script/lualib.h"

#include <cmath>
#include <cstdlib>

namespace {

// Wraps C math functions as Lua functions and registers them in a `math` table. Plain one- and
// two-argument functions go through the templates unary and binary, which check the arguments,
// call the wrapped function and push one number. Functions with several results, a variable
// argument count or integer arguments have their own bodies. The opener fills the table, then
// copies `pow` from it into the globals.
constexpr double kPi = 3.14159265358979323846;

// F is a template argument, so each instantiation is a separate function with the plain signature
// Lua needs.
template <double (*F)(double)>
int unary(lua_State* L) {
  lua_pushnumber(L, F(luaL_checknumber(L, 1)));
  return 1;
}

template <double (*F)(double, double)>
int binary(lua_State* L) {
  lua_pushnumber(L, F(luaL_checknumber(L, 1), luaL_checknumber(L, 2)));
  return 1;
}

double degrees(double x) { return x / (kPi / 180.0); }
double radians(double x) { return x * (kPi / 180.0); }

int math_frexp(lua_State* L) {
  int e;
  // Must run before the next push, because frexp fills e: 8 gives 0.5 and 4.
  lua_pushnumber(L, std::frexp(luaL_checknumber(L, 1), &e));
  lua_pushnumber(L, e);
  return 2;
}

int math_ldexp(lua_State* L) {
  lua_pushnumber(L, std::ldexp(luaL_checknumber(L, 1), luaL_checkint(L, 2)));
  return 1;
}

template <bool Max>
int extreme(lua_State* L) {
  int n = lua_gettop(L);
  // Reading argument 1 unconditionally makes a call without arguments an error.
  lua_Number best = luaL_checknumber(L, 1);
  for (int i = 2; i <= n; i++) {
    lua_Number d = luaL_checknumber(L, i);
    // A comparison with NaN is false, so a NaN is kept only when it comes first.
    if (Max ? d > best : d < best) best = d;
  }
  lua_pushnumber(L, best);
  return 1;
}

int math_random(lua_State* L) {
  // The system generator, folded into [0, 1).
  lua_Number r = static_cast<lua_Number>(std::rand() % 2147483647) / 2147483647.0;
  switch (lua_gettop(L)) {
    case 0:
      lua_pushnumber(L, r);
      break;
    case 1: {
      int u = luaL_checkint(L, 1);
      luaL_argcheck(L, 1 <= u, 1, "interval is empty");
      // As r stays below 1, the result runs from 1 to u: r = 0.5 and u = 6 give 3 + 1 = 4.
      lua_pushnumber(L, std::floor(r * u) + 1);
      break;
    }
    case 2: {
      int l = luaL_checkint(L, 1);
      int u = luaL_checkint(L, 2);
      luaL_argcheck(L, l <= u, 2, "interval is empty");
      // Widening u to double first keeps the interval's size from overflowing int, as with a very
      // negative l and a large u.
      lua_pushnumber(L, std::floor(r * (static_cast<double>(u) - l + 1)) + l);
      break;
    }
    default:
      return luaL_error(L, "wrong number of arguments");
  }
  return 1;
}

int math_randomseed(lua_State* L) {
  std::srand(static_cast<unsigned>(luaL_checkint(L, 1)));
  return 0;
}

// These wrappers give the overloaded std functions one exact double signature to pass as a
// template argument.
double absolute(double x) { return std::fabs(x); }
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double arcsine(double x) { return std::asin(x); }
double arccosine(double x) { return std::acos(x); }
double arctangent(double x) { return std::atan(x); }
double arctangent2(double y, double x) { return std::atan2(y, x); }
double ceiling(double x) { return std::ceil(x); }
double flooring(double x) { return std::floor(x); }
double modulo(double x, double y) { return std::fmod(x, y); }
double squareroot(double x) { return std::sqrt(x); }
double logarithm(double x) { return std::log(x); }
double logarithm10(double x) { return std::log10(x); }
double exponential(double x) { return std::exp(x); }
double power(double x, double y) { return std::pow(x, y); }

const luaL_reg math_functions[] = {
    {"abs", unary<absolute>},
    {"sin", unary<sine>},
    {"cos", unary<cosine>},
    {"tan", unary<tangent>},
    {"asin", unary<arcsine>},
    {"acos", unary<arccosine>},
    {"atan", unary<arctangent>},
    {"atan2", binary<arctangent2>},
    {"ceil", unary<ceiling>},
    {"floor", unary<flooring>},
    {"mod", binary<modulo>},
    {"frexp", math_frexp},
    {"ldexp", math_ldexp},
    {"sqrt", unary<squareroot>},
    {"min", extreme<false>},
    {"max", extreme<true>},
    {"log", unary<logarithm>},
    {"log10", unary<logarithm10>},
    {"exp", unary<exponential>},
    {"deg", unary<degrees>},
    {"rad", unary<radians>},
    {"pow", binary<power>},
    {"random", math_random},
    {"randomseed", math_randomseed},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_math(lua_State* L) {
  luaL_openlib(L, "math", math_functions, 0);
  lua_pushliteral(L, "pi");
  lua_pushnumber(L, kPi);
  lua_settable(L, -3);
  lua_pushliteral(L, "__pow");
  lua_pushliteral(L, "pow");
  // The table is at -3, below both strings; `pow` is replaced by its function, leaving the key and
  // value for the globals.
  lua_gettable(L, -3);
  lua_settable(L, LUA_GLOBALSINDEX);
  lua_pop(L, 1);
  return 0;
}
