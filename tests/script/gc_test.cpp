// The collector: weak tables, finalizers, roots.

#include "script_fixture.h"

namespace scripttest {
namespace {

// Tests the collector by what scripts can still read and by a count of finalizer calls. The
// fixture adds newobj to the collect helper, which forces a full cycle; the counter is static
// because a lua_CFunction has no way to reach the fixture. Other tests build their objects through
// the C API, drop the references in question, collect, and then see what is left.
class GcTest : public ScriptTest {
 protected:
  static int finalized;

  static int CountGc(lua_State*) {
    finalized++;
    return 0;
  }

  // newobj() gives a userdata whose metatable has a counting "__gc".
  void SetUp() override {
    ScriptTest::SetUp();
    finalized = 0;
    lua_newtable(L);
    lua_pushstring(L, "__gc");
    lua_pushcfunction(L, CountGc);
    lua_settable(L, -3);
    // Takes the metatable off the stack as upvalue 1, so every object made here shares it and the
    // closure keeps it alive.
    lua_pushcclosure(L, [](lua_State* L) {
      lua_newuserdata(L, 8);
      lua_pushvalue(L, lua_upvalueindex(1));
      lua_setmetatable(L, -2);
      return 1;
    }, 1);
    lua_setglobal(L, "newobj");
  }
};

int GcTest::finalized = 0;

TEST_F(GcTest, WeakValuesKeepStringsAndLoseUnreferencedTables) {
  // Strings count as values and are not removed from weak tables, not even 'ab' .. 'c', which is
  // built at run time; t[4] stays because the local keep still refers to its table.
  EXPECT_EQ("gone abc wide kept",
            Eval("local keep = {} local t = setmetatable({}, {__mode = 'v'}) "
                 "t[1] = {} t[2] = 'ab' .. 'c' t[3] = L\"w\" t[4] = keep collect() "
                 "return (t[1] == nil and 'gone' or 'table') .. ' ' .. t[2] .. ' ' .. "
                 "(t[3] == L\"w\" and 'wide' or '?') .. ' ' .. (t[4] == keep and 'kept' or 'lost')"));
}

TEST_F(GcTest, WeakKeysAndTheModeField) {
  // Joined to the same chunk, so the local k is still live while entries are counted. In the 'kv'
  // case only t[k] = k has both ends referenced elsewhere, hence 1.
  static const char* count = " local n = 0 for k in next, t do n = n + 1 end return n";
  EXPECT_EQ("1", Eval(std::string("local k = {} t = setmetatable({}, {__mode = 'k'}) "
                                  "t[k] = 1 t[{}] = 2 collect()") + count));
  EXPECT_EQ("1", Eval(std::string("local k = {} t = setmetatable({}, {__mode = 'kv'}) "
                                  "t[k] = k t[{}] = 2 t[3] = {} collect()") + count));
  // A wide-string mode gives no weakness.
  EXPECT_EQ("2", Eval(std::string("t = setmetatable({}, {__mode = L\"k\"}) t[{}] = 1 t[{}] = 2 collect()") +
                      count));
}

TEST_F(GcTest, TraversalSurvivesACollectionThatClearsEntries) {
  // Clearing an entry whose value died must not make the key the traversal
  // stands on unknown to next.
  EXPECT_EQ("done", Eval("local t = setmetatable({}, {__mode = 'v'}) local keep = {} "
                         "for i = 1, 20 do t['k' .. i] = {} end t.kept = keep "
                         "local seen = 0 for k in next, t do seen = seen + 1 collect() end "
                         "return t.kept == keep and seen >= 1 and 'done' or 'lost'"));
}

TEST_F(GcTest, FinalizersRunOnceAtTheEndOfACollection) {
  ASSERT_EQ(0, Run("newobj() newobj() collect()", 0));
  EXPECT_EQ(2, finalized);
  ASSERT_EQ(0, Run("collect()", 0));
  EXPECT_EQ(2, finalized);
  ASSERT_EQ(0, Run("kept = newobj() collect()", 0));
  EXPECT_EQ(2, finalized);
  lua_close(L);
  // Without this, TearDown would close the state a second time.
  L = nullptr;
  EXPECT_EQ(3, finalized);  // closing runs the rest
}

TEST_F(GcTest, FinalizerThatResurrectsItsUserdataIsNotCalledAgain) {
  lua_newtable(L);
  lua_pushstring(L, "__gc");
  // Storing the userdata in a global brings it back to life. The test then clears that global and
  // collects twice more, and the count must stay 1.
  lua_pushcfunction(L, [](lua_State* L) {
    finalized++;
    lua_pushstring(L, "saved");
    lua_pushvalue(L, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
    return 0;
  });
  lua_settable(L, -3);
  lua_newuserdata(L, 4);
  lua_insert(L, -2);
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
  ASSERT_EQ(0, Run("collect()", 0));
  EXPECT_EQ(1, finalized);
  EXPECT_EQ("userdata", Eval("return saved"));
  ASSERT_EQ(0, Run("saved = nil collect() collect()", 0));
  EXPECT_EQ(1, finalized);
}

TEST_F(GcTest, DefaultMetatablesAreRoots) {
  lua_newtable(L);
  lua_pushstring(L, "keep");
  lua_newtable(L);
  lua_settable(L, -3);
  lua_setdefaultmetatable(L, LUA_TSTRING);
  ASSERT_EQ(0, Run("('x').keep.v = 42 collect() collect()", 0));
  EXPECT_EQ("42", Eval("return ('y').keep.v"));
}

TEST_F(GcTest, AnUnreferencedRunningCoroutineSurvivesItsOwnCollection) {
  lua_State* co = lua_newthread(L);
  // The table t is held only by the coroutine's stack, so both collections have to mark that
  // stack: 3 is yielded first, then 1 + 2 is returned.
  std::string code = "return function() local t = {1, 2, 3} collect() yield(t[3]) collect() return t[1] + t[2] end";
  ASSERT_EQ(0, luaL_loadbuffer(co, code.data(), code.size(), "=co"));
  ASSERT_EQ(0, lua_pcall(co, 0, 1, 0));
  lua_pop(L, 1);  // nothing refers to the thread any more
  ASSERT_EQ(0, lua_resume(co, 0));
  EXPECT_EQ(3, lua_tonumber(co, -1));
  // Keep it alive across the host's own collection, then finish it.
  lua_pushlightuserdata(L, co);
  lua_pop(L, 1);
  lua_settop(co, 0);
  ASSERT_EQ(0, lua_resume(co, 0));
  EXPECT_EQ(3, lua_tonumber(co, -1));
}

TEST_F(GcTest, ClosuresOutliveTheCoroutineThatMadeThem) {
  // The closure's upvalue is still open in a coroutine nobody keeps.
  ASSERT_EQ(0, Run("return function() local v = {42} getv = function() return v[1] end yield() end", 1));
  lua_State* co = lua_newthread(L);
  lua_insert(L, -2);
  lua_xmove(L, co, 1);
  ASSERT_EQ(0, lua_resume(co, 0));
  lua_pop(L, 1);
  // The junk tables are likely to reuse freed memory, so an upvalue left pointing into the dead
  // coroutine's stack would probably no longer read 42.
  ASSERT_EQ(0, Run("collect() local junk = {} for i = 1, 100 do junk[i] = {i} end collect()", 0));
  EXPECT_EQ("42", Eval("return getv()"));
}

TEST_F(GcTest, ThresholdRules) {
  // Counted in Kbytes: 4194304 is 2^32 bytes, one more than a 32-bit count can hold, so a cap at
  // 4294967295 bytes, read back as 4194303, also passes.
  lua_setgcthreshold(L, 4194304);
  EXPECT_GE(lua_getgcthreshold(L), 4194303);
  lua_setgcthreshold(L, 0);  // collects at once and sets twice the live size
  EXPECT_GT(lua_getgcthreshold(L), 0);
  EXPECT_LE(lua_getgccount(L), lua_getgcthreshold(L));
  ASSERT_EQ(0, Run("local t = {} for i = 1, 20000 do t[i] = {i} end t = nil collect()", 0));
  EXPECT_LT(lua_getgccount(L), 200);
}

}  // namespace
}  // namespace scripttest
