// The allocator hook: failures become the memory error, the byte count
// follows every block, and scratch growth carries allocation tag 1.

#include "script_fixture.h"

#include <cstdlib>
#include <cstring>

namespace scripttest {
namespace {

// Counts and limits the script library's memory through luaHelper_defaultAlloc. The tests share
// g_budget with CountingAlloc: they set how many allocations may still succeed, open or run a
// state, then compare the bytes in use. SetUp resets the budget and installs the hook before a
// test opens its state, and closing that state must bring the byte count back to 0.
struct Budget {
  long allocationsLeft = -1;  // -1: no limit
  size_t inUse = 0;
  int tag1Growths = 0;
};
Budget g_budget;

void* CountingAlloc(void*, void* block, size_t oldsize, size_t newsize, int, int tag) {
  // Freeing comes before the budget check, so cleanup works even with nothing left.
  if (newsize == 0) {
    std::free(block);
    g_budget.inUse -= oldsize;
    return nullptr;
  }
  // Zero stays zero: once the budget is spent, growing and shrinking fail alike until a test
  // raises it.
  if (g_budget.allocationsLeft == 0) return nullptr;
  if (g_budget.allocationsLeft > 0) g_budget.allocationsLeft--;
  if (tag == 1 && newsize > oldsize) g_budget.tag1Growths++;
  void* p = std::realloc(block, newsize);
  // A failed realloc leaves the old block in place, so its bytes stay counted. Growing 16 to 48
  // with 100 in use gives 132.
  if (p) g_budget.inUse = g_budget.inUse - oldsize + newsize;
  return p;
}

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_budget = Budget();
    luaHelper_defaultAlloc = CountingAlloc;
  }
  void TearDown() override { luaHelper_defaultAlloc = l_alloc; }
};

TEST_F(MemoryTest, OpeningFailsCleanlyAtEveryAllocation) {
  for (long n = 0; n < 400; n++) {
    g_budget = Budget();
    g_budget.allocationsLeft = n;
    lua_State* L = lua_open();
    if (L) {
      lua_close(L);
      EXPECT_EQ(0u, g_budget.inUse);
      return;  // enough allocations to open: every shorter budget failed cleanly
    }
    EXPECT_EQ(0u, g_budget.inUse) << "leak after failing at allocation " << n;
  }
  FAIL() << "lua_open never succeeded";
}

TEST_F(MemoryTest, RunningOutOfMemoryIsStatusFourAndRecoverable) {
  lua_State* L = lua_open();
  ASSERT_NE(nullptr, L);
  const char* code = "local t = {} for i = 1, 100000 do t[i] = {i} end return 1";
  ASSERT_EQ(0, luaL_loadbuffer(L, code, std::strlen(code), "=m"));
  g_budget.allocationsLeft = 500;
  EXPECT_EQ(LUA_ERRMEM, lua_pcall(L, 0, 1, 0));
  EXPECT_STREQ("not enough memory", lua_tostring(L, -1));
  // Lifted before the state is used again, or the next load would run into the same limit.
  g_budget.allocationsLeft = -1;
  lua_settop(L, 0);
  ASSERT_EQ(0, luaL_loadbuffer(L, "return 2", 8, "=m"));
  ASSERT_EQ(0, lua_pcall(L, 0, 1, 0));
  EXPECT_EQ(2, lua_tonumber(L, -1));
  lua_close(L);
  EXPECT_EQ(0u, g_budget.inUse);
}

TEST_F(MemoryTest, ByteCountFollowsTheHookAndScratchGrowsUnderTagOne) {
  lua_State* L = lua_open();
  ASSERT_NE(nullptr, L);
  EXPECT_EQ(static_cast<int>(g_budget.inUse >> 10), lua_getgccount(L));
  // 200 rounds of 8 bytes make 1600, and the longer results need ever larger scratch space.
  const char* code = "local s = '' for i = 1, 200 do s = s .. 'abcdefgh' end return s";
  ASSERT_EQ(0, luaL_loadbuffer(L, code, std::strlen(code), "=m"));
  ASSERT_EQ(0, lua_pcall(L, 0, 1, 0));
  EXPECT_EQ(1600u, lua_strlen(L, -1));
  EXPECT_GT(g_budget.tag1Growths, 0);
  lua_close(L);
  EXPECT_EQ(0u, g_budget.inUse);
}

TEST_F(MemoryTest, ClosingRunsEveryFinalizerEvenWhenOneFails) {
  lua_State* L = lua_open();
  static int calls;
  calls = 0;
  lua_newtable(L);
  lua_pushstring(L, "__gc");
  lua_pushcfunction(L, [](lua_State* L) {
    calls++;
    lua_pushstring(L, "finalizer failed");
    return lua_error(L);
  });
  lua_settable(L, -3);
  for (int i = 0; i < 3; i++) {
    lua_newuserdata(L, 4);
    // Copies the metatable, since lua_setmetatable pops it and the next turn needs it again.
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
  }
  lua_close(L);
  EXPECT_EQ(3, calls);
  EXPECT_EQ(0u, g_budget.inUse);
}

}  // namespace
}  // namespace scripttest
