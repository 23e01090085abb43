// Native and member functions bound as script functions: arguments converted
// by parameter type, at most one result, virtual calls on the live object.

#include "core/script/lua_binding.h"
#include "core/script/script.h"
#include "script/lua.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Remember returns nothing, so its converted argument is kept here for the test to inspect.
str gLastText;
double Scale(double x, int times) { return x * times; }
void Remember(str text) { gLastText = text; }
unsigned Wrap(unsigned u) { return u; }
bool Negate(bool b) { return !b; }
str Greet(str name) { return str("hi ") + name; }

struct Counter {
    int value = 0;
    virtual ~Counter() = default;
    virtual int Add(int n) { return value += n; }
    // A member that takes the state pushes its own results and returns their number, so both
    // values reach the script.
    int Pushes(lua_State* L)
    {
        lua_pushnumber(L, value);
        lua_pushstring(L, "two");
        return 2;
    }
    float Half() const { return float(value) / 2.0f; }
    // The script sees a shared pointer result as a boolean: true when it holds an object, false
    // when it is empty.
    std::shared_ptr<int> Maybe(bool some) { return some ? std::make_shared<int>(1) : nullptr; }
};

struct Doubler : Counter {
    int Add(int n) override { return value += 2 * n; }
};

class Binding : public ::testing::Test {
protected:
    template <class... F>
    void Bind(const char* name, F... f)
    {
        // lua_settable expects the key below the value, so the name is pushed before the closure.
        lua_pushstring(L, name);
        lua_pushdirectclosure(L, f..., 0);
        lua_settable(L, LUA_GLOBALSINDEX);
    }

    // The script's one result as text ("nil" for nil, booleans spelled out).
    std::string Eval(const char* code)
    {
        mScript.DoLuaString(code);
        std::string text;
        // Booleans and nil are tested first because lua_tostring returns null for them.
        if (lua_isboolean(L, -1))
            text = lua_toboolean(L, -1) ? "true" : "false";
        else if (lua_isnil(L, -1))
            text = "nil";
        else
            text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_settop(L, 0);
        return text;
    }

    // Members are initialised in the order they are declared, so the script must come before the
    // state taken from it.
    TScript mScript{nullptr};
    lua_State* L = mScript.GetState();
};

TEST_F(Binding, NativeFunctionsConvertTheirArguments)
{
    Bind("Scale", Scale);
    Bind("Remember", Remember);
    Bind("Wrap", Wrap);
    Bind("Negate", Negate);
    Bind("Greet", Greet);
    struct Case { const char* code; const char* expected; };
    // Scale(1.5, 4.9) cuts the second argument to 4 and gives 1.5 * 4 = 6; Scale('2', -2.5) cuts
    // to -2 and gives -4.
    const Case cases[] = {
        {"return Scale(1.5, 4.9)", "6"},  // int truncates toward zero
        {"return Scale('2', -2.5)", "-4"},
        {"return Scale({}, 1)", "0"},     // no number: 0
        {"return Wrap(-5)", "0"},         // the unsigned view clamps
        {"return Wrap(5e12)", "4294967295"},
        {"return Negate(nil)", "true"},
        {"return Negate(0)", "false"},    // 0 is true in scripts
        {"return Greet(12)", "hi 12"},
        {"return Greet({})", "hi "},
        {"return Remember('kept')", "nil"},  // void pushes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Eval(c.code)) << c.code;
    EXPECT_STREQ("kept", gLastText.c_str());
}

TEST_F(Binding, MemberFunctionsCallTheLiveObjectVirtually)
{
    Doubler d;
    // The object is bound through its base type, so the override runs only if the call is virtual:
    // 2 * 1 + 2 * 2 = 6, where the base Add would give 3.
    Counter* object = &d;
    Bind("Add", object, &Counter::Add);
    Bind("Pushes", object, &Counter::Pushes);
    Bind("Half", object, &Counter::Half);
    Bind("Maybe", object, &Counter::Maybe);
    EXPECT_EQ("6", Eval("Add(1) return Add(2)"));
    EXPECT_EQ(6, d.value);
    // Eval reads a single result, so the two pushed values are first collected in a global table.
    mScript.DoLuaString("t = { Pushes() }");
    EXPECT_EQ("two", Eval("return t[2]"));
    EXPECT_EQ("6", Eval("return t[1]"));
    EXPECT_EQ("3", Eval("return Half()"));
    EXPECT_EQ("true", Eval("return Maybe(true)"));
    EXPECT_EQ("false", Eval("return Maybe(false)"));
}

} // namespace
