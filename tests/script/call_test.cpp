// Calls, protected calls, errors unwinding native frames, and coroutines
// in the permissive model the engine relies on.

#include "script_fixture.h"

namespace scripttest {
namespace {

using CallTest = ScriptTest;

int g_destroyed = 0;

struct Guard {
  ~Guard() { g_destroyed++; }
};

// A native frame holding an object with a destructor, calling back into Lua.
int CallWithGuard(lua_State* L) {
  Guard guard;
  lua_call(L, lua_gettop(L) - 1, 0);
  return 0;
}

TEST_F(CallTest, ErrorsUnwindNativeFramesAndRunTheirDestructors) {
  lua_register(L, "callguarded", CallWithGuard);
  lua_register(L, "raise", [](lua_State* L) {
    Guard guard;
    lua_pushstring(L, "raised");
    return lua_error(L);
  });
  g_destroyed = 0;
  std::string r = Eval("callguarded(callguarded, function() local x = nil; return x.y end)");
  EXPECT_NE(std::string::npos, r.find("attempt to index local `x'")) << r;
  EXPECT_EQ(2, g_destroyed);
  EXPECT_EQ("error: raised", Eval("callguarded(raise)"));
  EXPECT_EQ(4, g_destroyed);
  EXPECT_EQ("3", Eval("return 1 + 2"));
}

TEST_F(CallTest, ProtectedCallReturnsStatusAndMessage) {
  ASSERT_EQ(0, Load("local a = nil; return a.b"));
  EXPECT_EQ(LUA_ERRRUN, lua_pcall(L, 0, 0, 0));
  EXPECT_EQ("test:1: attempt to index local `a' (a nil value)", Describe(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(0, lua_gettop(L));
  // A syntax error comes back from loading with its status.
  EXPECT_EQ(LUA_ERRSYNTAX, Load("x = = 1"));
}

TEST_F(CallTest, ErrorHandlerRewritesTheMessage) {
  lua_pushcfunction(L, [](lua_State* L) {
    lua_pushstring(L, "handled");
    return 1;
  });
  ASSERT_EQ(0, Load("local t = nil; return t.x"));
  EXPECT_EQ(LUA_ERRRUN, lua_pcall(L, 0, 0, 1));
  EXPECT_EQ("handled", Describe(L, -1));
}

TEST_F(CallTest, NativeRecursionIsBounded) {
  lua_register(L, "callf", [](lua_State* L) {
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
  });
  EXPECT_NE(std::string::npos, Eval("local function f() callf(f) end f()").find("C stack overflow"));
  EXPECT_EQ("2", Eval("return 2"));
}

TEST_F(CallTest, CallMetamethodMakesValuesCallable) {
  EXPECT_EQ("11", Eval("local t = setmetatable({}, {__call = function(self, a) return a + 1 end}) return t(10)"));
  EXPECT_NE(std::string::npos, Eval("local t = {} t()").find("attempt to call local `t' (a table value)"));
}

// ---- coroutines -------------------------------------------------------------

class CoroutineTest : public ScriptTest {
 protected:
  lua_State* co = nullptr;

  // A new thread (left on L's stack) holding function(a) body end.
  void NewCoroutine(const std::string& body) {
    co = lua_newthread(L);
    std::string code = "return function(a) " + body + " end";
    ASSERT_EQ(0, luaL_loadbuffer(co, code.data(), code.size(), "=co"));
    ASSERT_EQ(0, lua_pcall(co, 0, 1, 0));
  }
};

TEST_F(CoroutineTest, ResumeAndYieldPassValues) {
  NewCoroutine("local b = yield(a + 1) return b * 2");
  lua_pushnumber(co, 10);
  ASSERT_EQ(0, lua_resume(co, 1));
  ASSERT_EQ(1, lua_gettop(co));
  EXPECT_EQ(11, lua_tonumber(co, 1));
  lua_settop(co, 0);
  lua_pushnumber(co, 5);
  ASSERT_EQ(0, lua_resume(co, 1));
  EXPECT_EQ(10, lua_tonumber(co, -1));
  lua_settop(co, 0);
  EXPECT_EQ(LUA_ERRRUN, lua_resume(co, 0));
  EXPECT_EQ("cannot resume dead coroutine", Describe(co, -1));
}

TEST_F(CoroutineTest, ResumeFromNativeCodeInsideAScript) {
  // resume(co, ...) is a native function running on the main thread.
  lua_register(L, "resume", [](lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    int n = lua_gettop(L) - 1;
    lua_xmove(L, co, n);
    int status = lua_resume(co, n);
    int nres = lua_gettop(co);
    lua_pushboolean(L, status == 0);
    lua_xmove(co, L, nres);
    return nres + 1;
  });
  NewCoroutine("local x = a while true do x = yield(x * 2) end");
  lua_setglobal(L, "co");
  EXPECT_EQ("6", Eval("local ok, v = resume(co, 3) return v"));
  EXPECT_EQ("14", Eval("local ok, v = resume(co, 7) return v"));
  // Resuming itself from inside: the coroutine is running, not suspended,
  // and the refusal leaves the caller's values in place.
  lua_register(L, "resumeself", [](lua_State* L) {
    lua_pushstring(L, "kept");
    int status = lua_resume(L, 0);
    lua_pushnumber(L, status);
    return 3;
  });
  NewCoroutine("return resumeself()");
  ASSERT_EQ(0, lua_resume(co, 0));
  ASSERT_EQ(3, lua_gettop(co));
  EXPECT_EQ("kept", Describe(co, 1));
  EXPECT_EQ("cannot resume non-suspended coroutine", Describe(co, 2));
  EXPECT_EQ("1", Describe(co, 3));
}

TEST_F(CoroutineTest, YieldAcrossANativeCallIsRefused) {
  lua_register(L, "callf", [](lua_State* L) {
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
  });
  NewCoroutine("callf(yield, 1)");
  EXPECT_EQ(LUA_ERRRUN, lua_resume(co, 0));
  EXPECT_NE(std::string::npos, Describe(co, -1).find("attempt to yield across metamethod/C-call boundary"));
  // The failed coroutine is dead once its error value is taken.
  lua_settop(co, 0);
  EXPECT_EQ(LUA_ERRRUN, lua_resume(co, 0));
  EXPECT_EQ("cannot resume dead coroutine", Describe(co, -1));
}

TEST_F(CoroutineTest, ErrorInsideACoroutineEndsIt) {
  NewCoroutine("yield(1) local t = nil return t.x");
  ASSERT_EQ(0, lua_resume(co, 0));
  lua_settop(co, 0);
  EXPECT_EQ(LUA_ERRRUN, lua_resume(co, 0));
  EXPECT_EQ("co:1: attempt to index local `t' (a nil value)", Describe(co, -1));
}

TEST_F(CoroutineTest, MainThreadIsResumedAndUsedWhileSuspended) {
  // The engine's model: a function started on the main thread yields each
  // tick; while it is suspended, native code pushes and calls on the main
  // thread, then resumes it again.
  ASSERT_EQ(0, Load("local n = 0 while true do n = n + 1 ticks = n yield() end"));
  ASSERT_EQ(0, lua_resume(L, 0));
  for (int tick = 2; tick <= 4; tick++) {
    lua_settop(L, 0);  // relative to the suspended frame
    EXPECT_EQ(std::to_string(tick - 1), Eval("return ticks"));
    EXPECT_NE(std::string::npos, Eval("local t = nil return t.x").find("attempt to index"));
    ASSERT_EQ(0, lua_resume(L, 0)) << Describe(L, -1);
  }
  EXPECT_EQ("4", Eval("return ticks"));
  lua_settop(L, 0);
  lua_pushnumber(L, 99);  // dropped by a failed resume
  lua_close(L);
  L = nullptr;
}

TEST_F(CoroutineTest, FailedResumeOfTheMainThreadLeavesTheErrorAtItsBase) {
  ASSERT_EQ(0, Load("yield() local t = nil return t.x"));
  ASSERT_EQ(0, lua_resume(L, 0));
  lua_pushnumber(L, 1);
  lua_pushnumber(L, 2);
  EXPECT_EQ(LUA_ERRRUN, lua_resume(L, 2));
  EXPECT_EQ(1, lua_gettop(L));
  EXPECT_NE(std::string::npos, Describe(L, 1).find("attempt to index"));
}

TEST_F(CoroutineTest, AnotherThreadsErrorPassesThroughAResume) {
  // Native code inside the coroutine calls into the main thread, and that
  // call fails: the error belongs to the main thread's protected call, not
  // to the resume in between.
  static lua_State* mainL;
  mainL = L;
  lua_register(L, "callmain", [](lua_State*) {
    lua_getglobal(mainL, "fail");
    lua_call(mainL, 0, 0);
    return 0;
  });
  lua_register(L, "resume", [](lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    lua_pushnumber(L, lua_resume(co, 0));
    return 1;
  });
  ASSERT_EQ(0, Run("fail = function() local t = nil return t.x end", 0));
  NewCoroutine("callmain() return 'not reached'");
  lua_setglobal(L, "co");
  EXPECT_NE(std::string::npos, Eval("resume(co) return 'not reached'").find("attempt to index local `t'"));
  EXPECT_EQ("2", Eval("return 1 + 1"));
}

using CallDeathTest = ScriptTest;

TEST_F(CallDeathTest, UnprotectedErrorLogsAndExitsWithStatusOne) {
  EXPECT_EXIT(
      {
        Load("local t = nil return t.x");
        lua_call(L, 0, 0);
      },
      ::testing::ExitedWithCode(1), "ERROR: unprotected error in script: test:1: attempt to index local `t'");
}

}  // namespace
}  // namespace scripttest
