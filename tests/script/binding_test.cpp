// Direct closures: native and member functions called from scripts with
// their arguments converted by parameter type.

#include "script_fixture.h"

#include "script/directclosure.h"

namespace scripttest {
namespace {

using BindingTest = ScriptTest;

// Remember returns nothing to the script, so the test checks its converted argument through this
// variable.
str g_lastText;
double Scale(double x, int times) { return x * times; }
void Remember(str text) { g_lastText = text; }
unsigned int Wrap(unsigned int u) { return u; }
bool Negate(bool b) { return !b; }
str Greet(str name) { return str("hi ") + name; }

struct Counter {
  int value = 0;
  virtual ~Counter() = default;
  virtual int Add(int n) { return value += n; }
  // Taking the lua_State makes this a raw binding: it pushes its own results and returns how many
  // there are, so the script receives both values.
  int Pushes(lua_State* L) {
    lua_pushnumber(L, value);
    lua_pushstring(L, "two");
    return 2;
  }
  float Half() const { return value / 2.0f; }
  // A shared pointer reaches the script as a boolean, true when it holds an object and false when
  // it is null.
  std::shared_ptr<int> Maybe(bool some) { return some ? std::make_shared<int>(1) : nullptr; }
};

// Doubling makes the two versions of Add give different totals, so the test can tell which one
// ran.
struct Doubler : Counter {
  int Add(int n) override { return value += 2 * n; }
};

template <typename F>
void Bind(lua_State* L, const char* name, F f) {
  // The name goes on the stack before the closure because lua_settable takes the key below the
  // value.
  lua_pushstring(L, name);
  lua_pushdirectclosure(L, f, 0);
  lua_settable(L, LUA_GLOBALSINDEX);
}

TEST_F(BindingTest, NativeFunctionsConvertTheirArguments) {
  Bind(L, "Scale", Scale);
  Bind(L, "Remember", Remember);
  Bind(L, "Wrap", Wrap);
  Bind(L, "Negate", Negate);
  Bind(L, "Greet", Greet);
  struct Case {
    const char* code;
    const char* expected;
  };
  // Scale(1.5, 4.9) is 1.5 * 4 = 6, where rounding would give 7.5. With '2' and -2.5 it is 2 * -2
  // = -4, where rounding down would give -6.
  static const Case cases[] = {
      {"return Scale(1.5, 4.9)", "6"},         // int truncates toward zero
      {"return Scale('2', -2.5)", "-4"},
      {"return Scale({}, 1)", "0"},            // no number: 0
      {"return Wrap(-5)", "0"},                // unsigned view clamps
      {"return Wrap(5e12)", "4294967295"},
      {"return Negate(nil)", "true"},
      {"return Negate(0)", "false"},           // 0 is true in scripts
      {"return Greet(12)", "hi 12"},
      {"return Greet({})", "hi "},
      {"return Remember('kept')", "nil"},      // void pushes nothing
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Eval(c.code)) << c.code;
  EXPECT_STREQ("kept", g_lastText.c_str());
}

TEST_F(BindingTest, MemberFunctionsCallTheLiveObjectVirtually) {
  Doubler d;
  // The closures are given a base class pointer, so reaching Doubler::Add depends on virtual
  // dispatch. They act on d itself, which has to outlive every script call.
  Counter* object = &d;
  lua_pushstring(L, "Add");
  lua_pushdirectclosure(L, object, &Counter::Add, 0);
  lua_settable(L, LUA_GLOBALSINDEX);
  lua_pushstring(L, "Pushes");
  lua_pushdirectclosure(L, object, &Counter::Pushes, 0);
  lua_settable(L, LUA_GLOBALSINDEX);
  lua_pushstring(L, "Half");
  lua_pushdirectclosure(L, object, &Counter::Half, 0);
  lua_settable(L, LUA_GLOBALSINDEX);
  lua_pushstring(L, "Maybe");
  lua_pushdirectclosure(L, object, &Counter::Maybe, 0);
  lua_settable(L, LUA_GLOBALSINDEX);
  // The override adds 2 and then 4, giving 6; Counter::Add would give 3. Half below relies on this
  // total for its 3.
  EXPECT_EQ("6", Eval("Add(1) return Add(2)"));
  EXPECT_EQ(6, d.value);
  // LUA_MULTRET keeps every result, so the count on the stack shows that both pushed values came
  // through.
  ASSERT_EQ(0, Run("return Pushes()", LUA_MULTRET));
  EXPECT_EQ(2, lua_gettop(L));
  EXPECT_EQ("two", Describe(L, 2));
  EXPECT_EQ("3", Eval("return Half()"));
  EXPECT_EQ("true", Eval("return Maybe(true)"));
  EXPECT_EQ("false", Eval("return Maybe(false)"));
}

}  // namespace
}  // namespace scripttest
