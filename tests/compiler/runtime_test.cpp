// Compiled code run by the machine: the loop statements of the dialect, the
// run-time messages that name variables, and the debug interface.
#include <gtest/gtest.h>

#include <string>

#include "script/lauxlib.h"
#include "script/lua.h"

namespace {

// Each test gets a new state, but the cases of one table share it, so a global set by one source
// is still there for the next. No library is opened here: scripts have the bare language and what
// a test registers.
class Runtime : public ::testing::Test {
protected:
    lua_State* L = nullptr;

    void SetUp() override { L = lua_open(); ASSERT_NE(nullptr, L); }
    void TearDown() override { lua_close(L); }

    // Runs source; gives the error text, or the first result as text.
    std::string Run(const std::string& source)
    {
        // Drops the value the previous run left, so index -1 below belongs to this run.
        lua_settop(L, 0);
        // The '=' makes Lua use the rest of the name as it stands, hence "test:1:" in messages.
        int status = luaL_loadbuffer(L, source.data(), source.size(), "=test");
        // A chunk that fails to load is not called; its message is already on top, where lua_pcall
        // would also leave one.
        if (status == 0)
            status = lua_pcall(L, 0, 1, 0);
        if (lua_type(L, -1) == LUA_TWSTRING)
            return "wstring";
        const char* text = lua_tostring(L, -1);
        // Numbers come back as text, so 9 compares as "9"; nil or a table gives null here, and the
        // type name is used.
        std::string out = text ? text : lua_typename(L, lua_type(L, -1));
        return status == 0 ? out : "error: " + out;
    }
};

TEST_F(Runtime, LoopStatements)
{
    struct Case {
        const char* source;
        const char* result;
    };
    // The sums show which passes ran. In the `continue 2' case only j = 1 adds, giving 11 + 21 +
    // 31 = 63; `break 2' counts 3 passes for i = 1 and 2 for i = 2. The closures give 1 + 20 + 300
    // = 321, while one shared local would give 333.
    const Case cases[] = {
        // continue in repeat evaluates the condition, so the loop still ends.
        {"local n, s = 0, 0 repeat n = n + 1 if n <= 3 then continue end s = s + n "
         "until n >= 5 return s",
         "9"},
        // continue in a numeric for steps the control variable.
        {"local s = 0 for i = 1, 5 do if i == 3 then continue end s = s + i end return s", "12"},
        {"local function gen(t, k) k = (k or 0) + 1 if t[k] then return k, t[k] end end "
         "local t, s = {10, 20, 30}, 0 for k, v in gen, t do if k == 2 then continue end "
         "s = s + v end return s",
         "40"},
        // continue 2 from a for inside a while re-tests the while condition.
        {"local i, s = 0, 0 while i < 3 do i = i + 1 for j = 1, 3 do "
         "if j == 2 then continue 2 end s = s + 10 * i + j end end return s",
         "63"},
        {"local s = 0 for i = 1, 3 do for j = 1, 3 do s = s + 1 "
         "if i == 2 and j == 2 then break 2 end end end return s",
         "5"},
        // Each iteration's captured local is its own, also when left by continue.
        {"local fs, i = {}, 0 while i < 3 do i = i + 1 local x = i "
         "fs[i] = function() return x end if x > 0 then continue end end "
         "return fs[1]() + fs[2]() * 10 + fs[3]() * 100",
         "321"},
        {"local fs = {} for i = 1, 3 do local x = i fs[i] = function() return x end "
         "for j = 1, 2 do continue 2 end end return fs[1]() + fs[2]() * 10 + fs[3]() * 100",
         "321"},
        {"local function f(s) return s end return f L\"hi\"", "wstring"},
        {"local t = {&8 &4} t[1] = 'a' return t[1]", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, Run(c.source)) << c.source;
}

TEST_F(Runtime, ErrorsNameTheVariable)
{
    struct Case {
        const char* source;
        const char* error;
    };
    // These sources rely on x never being set, so no case may assign it. An upvalue is reported
    // without a name, and a wide string key as `?'.
    const Case cases[] = {
        {"local t = {}\nlocal y = t + 1",
         "error: test:2: attempt to perform arithmetic on local `t' (a table value)"},
        {"y = x + 1", "error: test:1: attempt to perform arithmetic on global `x' (a nil value)"},
        {"y = 1 + x", "error: test:1: attempt to perform arithmetic on global `x' (a nil value)"},
        {"y = x.z", "error: test:1: attempt to index global `x' (a nil value)"},
        {"a = {} a.b()", "error: test:1: attempt to call field `b' (a nil value)"},
        {"a = {} a[L\"b\"]()", "error: test:1: attempt to call field `?' (a nil value)"},
        {"local o = {} o:m()", "error: test:1: attempt to call method `m' (a nil value)"},
        {"local w = L\"w\" local s = 'a' .. w",
         "error: test:1: attempt to concatenate local `w' (a wstring value)"},
        {"local u function f() return u + 1 end f()",
         "error: test:1: attempt to perform arithmetic on a nil value"},
        {"return {} < {}", "error: test:1: attempt to compare two table values"},
        {"return 1 < 'a'", "error: test:1: attempt to compare number with string"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error, Run(c.source)) << c.source;
}

// Records what lua_getstack / lua_getinfo say about level 0 and level 1.
std::string gProbe;

// Level 0 is this C function itself and level 1 its caller. Returning 0 hands no values to the
// script.
int Probe(lua_State* L)
{
    lua_Debug ar;
    gProbe.clear();
    for (int level = 0; level < 2; ++level) {
        if (!lua_getstack(L, level, &ar)) {
            gProbe += "none;";
            continue;
        }
        // S fills what, short_src and linedefined, n fills name and namewhat, l fills currentline.
        lua_getinfo(L, "Snl", &ar);
        gProbe += std::string(ar.what) + " " + ar.short_src + " " +
                  std::to_string(ar.currentline) + " " + std::to_string(ar.linedefined) + " " +
                  (ar.name ? ar.name : "-") + " " + ar.namewhat + ";";
    }
    return 0;
}

TEST_F(Runtime, DebugInterface)
{
    // lua_settable takes key and value off the stack; the global outlives the lua_settop in Run.
    lua_pushstring(L, "probe");
    lua_pushcclosure(L, Probe, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
    EXPECT_EQ("nil", Run("local function f()\n  probe()\nend\nf()"));
    EXPECT_EQ("C [C] -1 -1 probe global;Lua test 2 1 f local;", gProbe);
    lua_Debug ar;
    // Outside Run no function is active, so even level 0 is missing.
    EXPECT_EQ(0, lua_getstack(L, 0, &ar));
}

}  // namespace
