// Script tasks, compiled-code caching, table getters and native bindings.

#include "core/asset/asset_manager.h"
#include "core/file/file.h"
#include "core/script/lua_binding.h"
#include "core/script/lua_object_wrapper.h"
#include "core/script/script.h"
#include "core/script/script_code.h"
#include "core/task/timer.h"
#include "core/window/message.h"
#include "script/lauxlib.h"
#include "script/lua.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A working folder with an assets/ tree, scanned as the resource map.
class ScriptFixture : public ::testing::Test {
protected:
    // FAIL returns from here at once, leaving mAssets null, which TearDown can still delete.
    void SetUp() override
    {
        mFolder.MakeFolder("assets");
        if (!mFolder.Enter())
            FAIL() << "cannot enter " << mFolder.Path();
        mAssets = new TAssetManager();
        // The clock is replaced by a counter that moves only in Tick, so the results do not depend
        // on real time.
        KxSetTimerSource([] { return sNow; });
        sNow = 0;
    }

    // The timer source and the file system are global to the process, so both are reset before the
    // next test sets up its own folder.
    void TearDown() override
    {
        delete mAssets;
        KxSetTimerSource(nullptr);
        TFile::ShutDownFileSystem();
    }

    // The resource map is dropped and scanned again after each write, so that a file added in the
    // middle of a test can be found by name.
    void WriteAsset(const std::string& name, const std::string& text)
    {
        mFolder.Write("assets/" + name, text);
        TFile::ShutDownFileSystem();
        TFile::ScanForResources();
    }

    // One tick of a task: what its list's pass would do.
    static void Tick(TScript& script)
    {
        // Ready is asked first, so a paused task is not run, but the clock advances by 16 either
        // way.
        if (script.Ready(TTask::kContextNormal))
            script.DoTask();
        sNow += 16;
    }

    // Static because the timer lambda captures nothing and so cannot reach a member of the fixture
    // object.
    static unsigned sNow;
    KxTempFolder mFolder{"kx-script"};
    TAssetManager* mAssets = nullptr;
};

unsigned ScriptFixture::sNow = 0;

TEST_F(ScriptFixture, ReturnedFunctionRunsAsACoroutineOncePerTick)
{
    // The chunk returns a function, which becomes the coroutine. RunScript takes it to the first
    // yield, so ticks is 1; two ticks bring it to 3; the third tick leaves the loop, sets 100 and
    // ends the coroutine.
    WriteAsset("count.lua",
               "ticks = 0\n"
               "return function()\n"
               "  for i = 1, 3 do ticks = ticks + 1; coroutine.yield() end\n"
               "  ticks = 100\n"
               "end\n");
    TScript script(nullptr);
    EXPECT_TRUE(script.IsPaused());
    ASSERT_TRUE(script.RunScript("count.lua"));
    lua_State* L = script.GetState();
    // Pops what it reads, so the check for an empty stack at the end of the test sees only what
    // the script task left.
    auto ticks = [&] {
        lua_getglobal(L, "ticks");
        double n = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return n;
    };
    EXPECT_EQ(1, ticks()) << "started at once, up to its first yield";
    EXPECT_TRUE(script.CoroutineActive());
    EXPECT_FALSE(script.IsPaused());
    Tick(script);
    Tick(script);
    EXPECT_EQ(3, ticks());
    Tick(script);
    EXPECT_EQ(100, ticks());
    EXPECT_FALSE(script.CoroutineActive());
    EXPECT_TRUE(script.IsPaused()) << "ended: the task pauses";
    EXPECT_EQ(0, lua_gettop(L));
}

// Resumes its suspended coroutine with (nil, closure), as the window script does.
struct InjectingScript : TScript {
    InjectingScript() : TScript(nullptr) {}
    // Called with the closure on top of the stack. The nil is slipped beneath it, so the yield
    // inside the coroutine returns nil first and the closure second, matching "local _, f" in the
    // script. A status of 0 from Resume means it worked.
    bool InjectFunction() override
    {
        lua_pushnil(GetState());
        lua_insert(GetState(), -2);
        return Resume(2) == 0;
    }
};

TEST_F(ScriptFixture, InjectedClosuresRunInsideTheSuspendedCoroutine)
{
    // The loop tests f before calling it because a resume can also arrive without a closure.
    WriteAsset("loop.lua",
               "injected = 0\n"
               "function add(n) injected = injected + n end\n"
               "return function()\n"
               "  while true do\n"
               "    local _, f = coroutine.yield()\n"
               "    if f then f() end\n"
               "  end\n"
               "end\n");
    InjectingScript script;
    ASSERT_TRUE(script.RunScript("loop.lua"));
    lua_State* L = script.GetState();
    ASSERT_TRUE(script.CoroutineActive());
    for (int round = 1; round <= 3; ++round) {
        // The function and its one argument are pushed as for lua_call. The coroutine is suspended
        // at this point, so the call has to go in through its yield, and the three rounds add 1 +
        // 2 + 3 = 6.
        lua_getglobal(L, "add");
        lua_pushnumber(L, round);
        EXPECT_EQ(0, script.RunFunction(1, 0));
        EXPECT_GE(lua_gettop(L), 0);
        // Ticks between the injections show that the loop goes on yielding normally and that the
        // next closure still finds it suspended.
        Tick(script);
        Tick(script);
    }
    lua_getglobal(L, "injected");
    EXPECT_EQ(6, lua_tonumber(L, -1));
    lua_pop(L, 1);
    EXPECT_TRUE(script.CoroutineActive());
}

TEST_F(ScriptFixture, CoroutineThatFailsAtOncePausesForGood)
{
    // RunScript still returns true, since the chunk itself ran and returned a function; the error
    // belongs to the coroutine and shows up only in the log and in the paused state.
    WriteAsset("fail.lua", "return function() error('boom') end\n");
    TScript script(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(script.RunScript("fail.lua"));
    Tick(script);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("lua_resume error: ")) << log;
    EXPECT_NE(std::string::npos, log.find("boom")) << log;
    EXPECT_NE(std::string::npos, log.find("lua_resume ERROR: ")) << log;
    EXPECT_TRUE(script.IsPaused());
}

TEST_F(ScriptFixture, ChunkReturningAValueRunsOnce)
{
    // The returned 5 is not a function, so no coroutine is started and the task stays paused.
    WriteAsset("once.lua", "runs = (runs or 0) + 1\nreturn 5\n");
    TScript script(nullptr);
    EXPECT_TRUE(script.RunScript("once.lua"));
    EXPECT_TRUE(script.IsPaused());
    EXPECT_FALSE(script.CoroutineActive());
}

TEST_F(ScriptFixture, MissingAndBrokenScripts)
{
    TScript script(nullptr);
    testing::internal::CaptureStderr();
    // An empty name and an absent file both return false without a word, unlike scripts that exist
    // but fail to compile or run.
    EXPECT_FALSE(script.RunScript(""));
    EXPECT_FALSE(script.RunScript("absent.lua"));
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "missing files are silent";

    WriteAsset("broken.lua", "x = = 1\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script.RunScript("broken.lua"));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, log.find("Lua error: ")) << log;

    // This file compiles and fails while running, so the log also names the script and the status
    // 1, which is LUA_ERRRUN.
    WriteAsset("raises.lua", "error('bad start')\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script.RunScript("raises.lua"));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("Lua error: ")) << log;
    EXPECT_NE(std::string::npos, log.find("Failed to run script raises.lua: 1")) << log;
    // None of the failed runs above may leave a value behind on the stack.
    EXPECT_EQ(0, lua_gettop(script.GetState()));
}

TEST_F(ScriptFixture, ErrorValuesOfAnyTypeAreNamedInTheLog)
{
    struct Case {
        const char* file;
        const char* text;
        const char* line;
    };
    // The first two errors come from the chunk and the third from its coroutine, hence the
    // different prefixes. Level 0 keeps the position out of the wide message, whose character
    // 0x00e9 is logged as the two UTF-8 bytes c3 a9.
    const Case cases[] = {
        {"table.lua", "error({})\n", "Lua error: (error object is a table value)"},
        {"wide.lua", "error(L\"caf\\x00e9\", 0)\n", "Lua error: caf\xc3\xa9"},
        {"resume.lua", "return function() error(true) end\n",
         "lua_resume error: (error object is a boolean value)"},
    };
    for (const Case& c : cases) {
        WriteAsset(c.file, c.text);
        // A fresh script for each case keeps one failure from affecting the next.
        TScript script(nullptr);
        testing::internal::CaptureStderr();
        script.RunScript(c.file);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find(c.line)) << c.file << ": " << log;
    }
}

TEST_F(ScriptFixture, CompiledCodeIsCachedWhileHeld)
{
    WriteAsset("value.lua", "value = 1\n");
    str error;
    // The returned shared pointer is what keeps the cached code alive. While first is held, a
    // second Get for the same name returns the same object even though the file has changed on
    // disk.
    std::shared_ptr<TScriptCode> first = TScriptCode::Get("value.lua", "", &error);
    ASSERT_TRUE(first);
    WriteAsset("value.lua", "value = 2\n");
    std::shared_ptr<TScriptCode> second = TScriptCode::Get("value.lua", "", &error);
    EXPECT_EQ(first, second) << "the changed file is not read while the code is held";
    // Both pointers have to go, since either one alone would keep the old code in the cache. The
    // next Get then compiles the changed file.
    first.reset();
    second.reset();
    std::shared_ptr<TScriptCode> third = TScriptCode::Get("value.lua", "", &error);
    ASSERT_TRUE(third);

    TScript script(nullptr);
    lua_State* L = script.GetState();
    // Loading and running the cached code shows which version it holds: value is 2 only if the
    // second text was compiled.
    ASSERT_EQ(0, luaL_loadbuffer(L, third->GetCode(), third->GetLength(), "value.lua"));
    lua_call(L, 0, 0);
    lua_getglobal(L, "value");
    EXPECT_EQ(2, lua_tonumber(L, -1));

    // A compile error returns a null pointer and fills the error text. Once the file is corrected,
    // the same name must compile.
    WriteAsset("bad.lua", "return (\n");
    EXPECT_FALSE(TScriptCode::Get("bad.lua", "", &error));
    EXPECT_NE(0u, error.length());
    WriteAsset("bad.lua", "return 1\n");
    EXPECT_TRUE(TScriptCode::Get("bad.lua", "", &error)) << "a failed compile is not cached";
}

// Callers may pop one value after DoLuaString without asking how it went, so the count must be 1
// after a result, after a parse error and after a run-time error.
TEST_F(ScriptFixture, DoLuaStringLeavesOneValue)
{
    TScript script(nullptr);
    lua_State* L = script.GetState();
    script.DoLuaString("return 1");
    ASSERT_EQ(1, lua_gettop(L));
    EXPECT_EQ(1, lua_tonumber(L, -1));
    lua_settop(L, 0);

    // Defining this global lets the test see that a parse error is also reported to the script,
    // apart from the log.
    script.DoLuaString("function LuaErrorMessage(m) reported = m end");
    lua_settop(L, 0);
    testing::internal::CaptureStderr();
    script.DoLuaString("return +");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lua_gettop(L));
    EXPECT_NE(std::string::npos, log.find("DoLuaString Lua Error: ")) << log;
    EXPECT_NE(std::string::npos, log.find("\twhen parsing return +")) << log;
    lua_getglobal(L, "reported");
    EXPECT_TRUE(lua_isstring(L, -1));
    lua_settop(L, 0);

    testing::internal::CaptureStderr();
    // This text parses and fails only when run, so nil stands in for the result and the parse
    // error's log line must not appear.
    script.DoLuaString("error('late')");
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lua_gettop(L));
    EXPECT_TRUE(lua_isnil(L, -1));
    EXPECT_EQ(std::string::npos, log.find("DoLuaString")) << "run-time errors go to _ALERT only";
    EXPECT_NE(std::string::npos, log.find("Lua error: ")) << log;
}

TEST_F(ScriptFixture, DumpTableWritesThroughDebugOut)
{
    TScript script(nullptr);
    lua_State* L = script.GetState();
    // DebugOut is replaced with a function that keeps the text in a global. Each level of nesting
    // adds two spaces: the entries of the outer table stand at 2 and those of sub at 4. The six
    // tables in deep go further than is printed, so dots appear at 12.
    script.DoLuaString(
        "function DebugOut(text) dumped = text end\n"
        "DumpTable({ a = 1, sub = { b = 'x' }, deep = { { { { { { 1 } } } } } } })");
    lua_settop(L, 0);
    lua_getglobal(L, "dumped");
    std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    EXPECT_EQ(0u, text.find("Dump Table: \n")) << text;
    EXPECT_NE(std::string::npos, text.find("\n  a -> 1\n")) << text;
    EXPECT_NE(std::string::npos, text.find("  sub -> {\n    b -> x\n  }\n")) << text;
    EXPECT_NE(std::string::npos, text.find("            ...\n")) << "nesting stops past an indent of 10: " << text;
    // The text is collected in this global, which must be empty again afterwards so that a later
    // dump does not begin with this one.
    lua_getglobal(L, "_accumulated_table_data");
    EXPECT_STREQ("", lua_tostring(L, -1));
}

TEST_F(ScriptFixture, OwnerIsKeptNativelyNotFromTheGlobal)
{
    TScript script(nullptr);
    EXPECT_EQ(&script, TScript::FromState(script.GetState()));
    // A script can overwrite its own globals, so the way from the state back to its owner must
    // survive the loss of this one.
    script.DoLuaString("_SCRIPT = nil");
    EXPECT_EQ(&script, TScript::FromState(script.GetState()));
}

class Getters : public ScriptFixture {};

TEST_F(Getters, TypedGettersFallBackToTheDefault)
{
    TScript script(nullptr);
    // The fields cover each kind of mismatch: a number kept as text, a table where a number is
    // wanted, false against a default of true, a wide string and a colour with two of its four
    // parts.
    script.DoLuaString(
        "config = { digits = '12', seven = 7, t = {}, no = false, yes = 1, w = towstring('x'),"
        "  colour = { 1, 0.5 }, [2] = 'two', list = { 'a', 'b', 'c' } }\n"
        "proxied = setmetatable({}, { __index = function(t, k) return 'via ' .. k end })\n"
        "angry = setmetatable({}, { __index = function() error('nope') end })\n");
    lua_settop(script.GetState(), 0);
    // The caller owns the handle and deletes it while the script still exists.
    TLuaTable* config = script.GetGlobalTable("config");
    ASSERT_NE(nullptr, config);
    // The default stands in for an absent field only. A value of the wrong type is converted
    // instead: the text '12' gives 12, while a table gives 0 and not -1.
    EXPECT_EQ(12, config->GetNumber("digits", -1));
    EXPECT_EQ(0, config->GetNumber("t", -1));
    EXPECT_EQ(-1, config->GetNumber("absent", -1));
    // A stored false is a value and must win over the default of true. Any number counts as true,
    // as it does in scripts.
    EXPECT_FALSE(config->GetBoolean("no", true));
    EXPECT_TRUE(config->GetBoolean("absent", true));
    EXPECT_TRUE(config->GetBoolean("yes", false));
    EXPECT_STREQ("7", config->GetString("seven", "d").c_str());
    // A wide string is present but has no plain text, so the result is empty rather than the
    // default.
    EXPECT_STREQ("", config->GetString("w", "d").c_str());
    EXPECT_STREQ("d", config->GetString("absent", "d").c_str());
    EXPECT_STREQ("two", config->GetString(2.0, "d").c_str());
    // Each part falls back separately: red and green come from the table, and the missing blue and
    // alpha keep the 9 of the default.
    TColor colour = config->GetColor("colour", TColor(9, 9, 9, 9));
    EXPECT_EQ(1.0f, colour.r);
    EXPECT_EQ(0.5f, colour.g);
    EXPECT_EQ(9.0f, colour.b);
    EXPECT_EQ(9.0f, colour.a);
    // A nested table comes back as a new handle that the caller deletes; a field that is not a
    // table gives null.
    TLuaTable* list = config->GetTable("list");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, list->GetSize());
    delete list;
    EXPECT_EQ(nullptr, config->GetTable("seven"));
    delete config;

    // The table itself is empty, so the text can only come from its __index function.
    TLuaTable* proxied = script.GetGlobalTable("proxied");
    ASSERT_NE(nullptr, proxied);
    EXPECT_STREQ("via k", proxied->GetString("k", "d").c_str()) << "getters honour __index";
    delete proxied;

    TLuaTable* angry = script.GetGlobalTable("angry");
    ASSERT_NE(nullptr, angry);
    testing::internal::CaptureStderr();
    // The lookup runs script code that raises an error. It has to be caught inside the getter,
    // which logs it and returns the default of 4.
    EXPECT_EQ(4, angry->GetNumber("x", 4)) << "a raising __index gives the default";
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("ERROR: "));
    delete angry;
    EXPECT_EQ(0, lua_gettop(script.GetState()));
}

TEST_F(Getters, HandlesIgnoreTheScriptsNewindex)
{
    // The registry is a table like any other: it has the default table
    // metatable, which a script can give a "__newindex".
    const char* const hooks[] = {"function() end", "function() error('no writes') end"};
    // The first hook swallows a write silently and the second raises an error. A handle stored in
    // the registry through an ordinary assignment would be lost with the first and would fail with
    // the second.
    for (const char* hook : hooks) {
        TScript script(nullptr);
        script.DoLuaString((std::string("config = { n = 3 } getmetatable(config).__newindex = ") + hook).c_str());
        lua_settop(script.GetState(), 0);
        TLuaTable* config = script.GetGlobalTable("config");
        ASSERT_NE(nullptr, config) << hook;
        EXPECT_EQ(3, config->GetNumber("n", -1)) << hook;
        // Copying a handle must get past the hooks just as creating one does.
        TLuaTable copy(*config);
        EXPECT_EQ(3, copy.GetNumber("n", -1)) << hook;
        delete config;
        EXPECT_EQ(0, lua_gettop(script.GetState()));
    }
}

TEST_F(Getters, GetNextWalksEveryPairAndRefusesNonTables)
{
    TScript script(nullptr);
    lua_State* L = script.GetState();
    script.DoLuaString("pairs_t = { a = 1, b = 2, 3 }; empty = {}; notatable = 5");
    lua_settop(L, 0);
    TLuaTable* t = script.GetGlobalTable("pairs_t");
    // A null key asks for the first pair. GetNext replaces it on each call, and passing the same
    // pointer back continues from there until null is returned. The test deletes each value
    // itself.
    TLuaObjectWrapper* key = nullptr;
    std::string seen;
    while (TLuaObjectWrapper* value = t->GetNext(&key)) {
        seen += std::string(key->AsString().c_str()) + "=" + value->AsString().c_str() + ";";
        delete value;
    }
    // Table order is not fixed, so the test counts the pairs, a, b and the element at 1, instead
    // of comparing the text.
    EXPECT_EQ(3u, std::count(seen.begin(), seen.end(), ';')) << seen;
    delete t;

    TLuaTable* empty = script.GetGlobalTable("empty");
    key = nullptr;
    // With no pair to give, the key must stay null, so the caller has nothing to clean up.
    EXPECT_EQ(nullptr, empty->GetNext(&key));
    EXPECT_EQ(nullptr, key);
    delete empty;

    lua_getglobal(L, "notatable");
    // The handle takes the value from the top of the stack, whatever its type. On a plain number
    // the walk ends at once and a getter returns its default.
    TLuaTable number(L);
    key = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, number.GetNext(&key));
    EXPECT_EQ(5, number.GetNumber("x", 5));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, lua_gettop(L));
}

int gCalls = 0;
// Puts all five converted arguments into one text, so a single comparison shows how each type was
// read.
str Describe(str text, int n, bool flag, double d, unsigned u)
{
    ++gCalls;
    return str::getFormatted("%s|%d|%d|%g|%u", text.c_str(), n, flag, d, u);
}

struct BoundCounter : TLuaBindTarget {
    int total = 0;
    int Add(int n) { return total += n; }
    int Raw(lua_State* L)
    {
        lua_pushnumber(L, 1);
        lua_pushnumber(L, 2);
        return 2;
    }
    bool IsMessage(TMessage* m) { return m != nullptr; }
    TMessage* Make() { return &message; }
    // Lives inside the counter, so the pointer returned by Make is good only as long as the
    // counter is.
    TMessage message{3, "press", nullptr};
};

// Expects the closure on top of the stack. The name is moved beneath it because lua_settable wants
// the key below the value, and both are gone afterwards.
void Bind(lua_State* L, const char* name)
{
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_settable(L, LUA_GLOBALSINDEX);
}

TEST_F(ScriptFixture, BoundFunctionsConvertArgumentsAndResults)
{
    TScript script(nullptr);
    lua_State* L = script.GetState();
    lua_pushdirectclosure(L, Describe, 0);
    Bind(L, "Describe");
    // 7.9 is cut to 7, nil is false and prints as 0, the text '2.5' is read as a number, and -4
    // clamps to 0 as an unsigned value.
    script.DoLuaString("return Describe('hi', 7.9, nil, '2.5', -4)");
    EXPECT_STREQ("hi|7|0|2.5|0", lua_tostring(L, -1));
    lua_settop(L, 0);
    // A table has no text and gives an empty string, -7.9 is cut toward zero to -7, 0 counts as
    // true and prints as 1, nil gives 0, and 1e12 clamps to 4294967295.
    script.DoLuaString("return Describe({}, -7.9, 0, nil, 1e12)");
    EXPECT_STREQ("|-7|1|0|4294967295", lua_tostring(L, -1));
    lua_settop(L, 0);

    // Allocated separately so that it can be destroyed while the script still holds closures bound
    // to it.
    BoundCounter* counter = new BoundCounter;
    lua_pushdirectclosure(L, counter, &BoundCounter::Add, 0);
    Bind(L, "Add");
    lua_pushdirectclosure(L, counter, &BoundCounter::Raw, 0);
    Bind(L, "Raw");
    script.DoLuaString("Add(2); return Add(3)");
    EXPECT_EQ(5, lua_tonumber(L, -1));
    lua_settop(L, 0);
    // Raw pushes 1 and 2 itself and returns their count, so the script receives both and adds them
    // to 3.
    script.DoLuaString("local a, b = Raw(); return a + b");
    EXPECT_EQ(3, lua_tonumber(L, -1));
    lua_settop(L, 0);

    // The global Add still refers to the counter after this. Calling it has to report the
    // destroyed object instead of using freed memory.
    delete counter;
    testing::internal::CaptureStderr();
    script.DoLuaString("return Add(1)");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("object destroyed")) << log;
    lua_settop(L, 0);
}

// Native code called with a table may run script itself before it reads
// the table: the inner run must leave the outer call's table alone.
struct NestedRunner : TLuaBindTarget {
    TScript* script = nullptr;
    str Read(TLuaTable* table)
    {
        // The inner run leaves its own table on the stack, and the pop takes just that one value
        // away, leaving the outer call's arguments in place.
        script->DoLuaString("local inner = { 'x' }; return inner");
        lua_pop(script->GetState(), 1);
        // Yields 'outer' only if the handle still refers to the table the call was given; a mix-up
        // with the inner table, which has no name field, would yield the default.
        return table->GetString("name", "(none)");
    }
};

TEST_F(ScriptFixture, ATableArgumentOutlivesScriptRunInsideItsCall)
{
    TScript script(nullptr);
    lua_State* L = script.GetState();
    NestedRunner runner;
    runner.script = &script;
    lua_pushdirectclosure(L, &runner, &NestedRunner::Read, 0);
    Bind(L, "Read");
    script.DoLuaString("return Read({ name = 'outer' })");
    EXPECT_STREQ("outer", lua_tostring(L, -1));
    lua_settop(L, 0);
}

TEST_F(ScriptFixture, MessageArgumentsAcceptOnlyMessageBoxes)
{
    TScript script(nullptr);
    lua_State* L = script.GetState();
    // The message metatable, as the window script keeps it.
    lua_pushstring(L, "kxMessageMetatable");
    // The key is already on the stack, so the new table lands above it as the value for the
    // registry entry. It has to be there before Make hands a message to the script.
    lua_newtable(L);
    lua_settable(L, LUA_REGISTRYINDEX);

    BoundCounter counter;
    lua_pushdirectclosure(L, &counter, &BoundCounter::IsMessage, 0);
    Bind(L, "IsMessage");
    lua_pushdirectclosure(L, &counter, &BoundCounter::Make, 0);
    Bind(L, "Make");
    struct Case { const char* text; bool message; };
    // Values that are not messages reach the native function as a null pointer, so the call itself
    // succeeds and returns false instead of raising an error.
    const Case cases[] = {
        {"return IsMessage(Make())", true},
        {"return IsMessage(nil)", false},
        {"return IsMessage(5)", false},
        {"return IsMessage({})", false},
    };
    for (const Case& c : cases) {
        script.DoLuaString(c.text);
        EXPECT_EQ(c.message, lua_toboolean(L, -1) != 0) << c.text;
        lua_settop(L, 0);
    }
}

} // namespace
