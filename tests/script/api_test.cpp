// The application interface and its additions.

#include "script_fixture.h"

#include "script/object.h"
#include "script/state.h"

namespace scripttest {
namespace {

using ApiTest = ScriptTest;

TEST_F(ApiTest, GetnCountsFieldNOrTheLargestNumberKey) {
  // A numeric field n wins over the contents: n = 3 beside five items gives 3, and n = 2.9 is cut
  // to 2. The string '7' is not taken as a count, so that table falls back to its largest number
  // key, 1. A key of 2.5 also counts as 2, holes do not end the count, and negative keys leave it
  // at 0.
  struct Case {
    const char* table;
    int n;
  };
  static const Case cases[] = {
      {"{n = 3, 1, 2, 3, 4, 5}", 3}, {"{1, 2, nil, 4}", 4}, {"{[10] = 1}", 10}, {"{[2.5] = 1}", 2},
      {"{}", 0},                     {"{n = '7', 1}", 1},   {"{n = 2.9}", 2},   {"{[-3] = 1}", 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, Run(std::string("return ") + c.table, 1));
    EXPECT_EQ(c.n, lua_getn(L, -1)) << c.table;
    EXPECT_EQ(c.n, luaL_getn(L, -1)) << c.table;  // the libraries count the same way
    lua_pop(L, 1);
  }
}

TEST_F(ApiTest, WideStrings) {
  static const lua_WChar hello[] = {'h', 'e', 'l', 'l', 'o', 0};
  lua_pushwstring(L, hello);
  EXPECT_EQ(LUA_TWSTRING, lua_type(L, -1));
  EXPECT_STREQ("wstring", lua_typename(L, lua_type(L, -1)));
  EXPECT_EQ(5u, lua_strlen(L, -1));
  EXPECT_TRUE(lua_isstring(L, -1));
  EXPECT_EQ(nullptr, lua_tostring(L, -1));
  // A null pointer pushes nil, so the stack still grows by one value.
  lua_pushwstring(L, nullptr);
  EXPECT_TRUE(lua_isnil(L, -1));
  // The text ends at the first zero unit, so the 'x' behind it is not counted and the length is 0.
  // The result is still a wide string, not nil.
  static const lua_WChar empty[] = {0, 'x', 0};
  lua_pushwstring(L, empty);
  EXPECT_EQ(0u, lua_strlen(L, -1));
  EXPECT_EQ(LUA_TWSTRING, lua_type(L, -1));
  // A number converts in place to its wide text.
  lua_pushnumber(L, 12.5);
  // The conversion replaces the number in its stack slot. That is why the type check below sees a
  // wide string and lua_tostring then refuses the same slot.
  const lua_WChar* w = lua_towstring(L, -1);
  ASSERT_NE(nullptr, w);
  EXPECT_EQ(std::u16string(u"12.5"), std::u16string(reinterpret_cast<const char16_t*>(w)));
  EXPECT_EQ(LUA_TWSTRING, lua_type(L, -1));
  EXPECT_EQ(nullptr, lua_tostring(L, -1));
  lua_pushstring(L, "bytes");
  // Byte strings are not widened, and tables or an index above the top give null as well. Callers
  // have to check the result before using it.
  EXPECT_EQ(nullptr, lua_towstring(L, -1));
  lua_newtable(L);
  EXPECT_EQ(nullptr, lua_towstring(L, -1));
  EXPECT_EQ(nullptr, lua_towstring(L, 100));
  // Wide numerals read as numbers.
  static const lua_WChar hex[] = {'0', 'x', '1', 'F', 0};
  // The prefix 0x is honoured in wide text too: 1F is 1 * 16 + 15 = 31.
  lua_pushwstring(L, hex);
  EXPECT_TRUE(lua_isnumber(L, -1));
  EXPECT_EQ(31, lua_tonumber(L, -1));
}

TEST_F(ApiTest, UserdataAndBoxes) {
  int target = 0;
  lua_newuserdatabox(L, &target);
  EXPECT_EQ(&target, lua_touserdata(L, -1));
  EXPECT_EQ(&target, lua_topointer(L, -1));
  EXPECT_EQ(LUA_TUSERDATA, lua_type(L, -1));
  // The recorded length tells the two kinds of userdata apart: a box records 1, while a block
  // records one more than the size asked for, so 5 becomes 6.
  EXPECT_EQ(1u, uvalue(L->top - 1)->len);
  void* block = lua_newuserdata(L, 5);
  EXPECT_EQ(6u, uvalue(L->top - 1)->len);
  EXPECT_EQ(block, lua_touserdata(L, -1));
  lua_pushlightuserdata(L, &target);
  EXPECT_EQ(&target, lua_touserdata(L, -1));
  lua_pushstring(L, "x");
  EXPECT_EQ(nullptr, lua_touserdata(L, -1));
  EXPECT_EQ(nullptr, lua_topointer(L, -1));
  // Every new userdata starts with the default userdata metatable.
  lua_getmetatable(L, -3);
  // The stack held box, block, light userdata and "x", so index -3 above picked the block. Its
  // metatable and the default now lie side by side for the comparison.
  lua_getdefaultmetatable(L, LUA_TUSERDATA);
  EXPECT_TRUE(lua_rawequal(L, -1, -2));
}

TEST_F(ApiTest, RegistrySlotsAndUpvalueIndices) {
  lua_pushstring(L, "first");
  lua_rawseti(L, LUA_REGISTRYINDEX, 1);
  // The slot index reads registry entry 1 in place, without a lua_rawgeti first.
  lua_pushvalue(L, lua_regslotindex(1));
  EXPECT_EQ("first", Describe(L, -1));
  // An unset slot reads as nil, not as "no value", unlike an upvalue index past the closure's
  // count.
  EXPECT_EQ(LUA_TNIL, lua_type(L, lua_regslotindex(77)));
  lua_pushstring(L, "replaced");
  // Writing through the slot index stores into the registry itself, which the raw read below
  // confirms.
  lua_replace(L, lua_regslotindex(1));
  lua_rawgeti(L, LUA_REGISTRYINDEX, 1);
  EXPECT_EQ("replaced", Describe(L, -1));
  lua_settop(L, 0);
  // Upvalue indices beyond the closure's count name no value.
  lua_pushnumber(L, 9);
  // The closure has one upvalue, the 9 pushed above, so index 1 is a number and index 2 names
  // nothing. The checks run inside the call because upvalue indices refer to the running function.
  lua_pushcclosure(L, [](lua_State* L) {
    lua_pushboolean(L, lua_type(L, lua_upvalueindex(1)) == LUA_TNUMBER &&
                           lua_type(L, lua_upvalueindex(2)) == LUA_TNONE &&
                           lua_type(L, -39999) == LUA_TNONE);
    return 1;
  }, 1);
  ASSERT_EQ(0, lua_pcall(L, 0, 1, 0));
  EXPECT_TRUE(lua_toboolean(L, -1));
}

TEST_F(ApiTest, PushesGrowTheStack) {
  lua_pushcfunction(L, [](lua_State* L) {
    // The function pushes 100 values without calling lua_checkstack first, so the pushes
    // themselves must make room.
    for (int i = 0; i < 100; i++) lua_pushnumber(L, i);
    return 100;
  });
  ASSERT_EQ(0, lua_pcall(L, 0, LUA_MULTRET, 0));
  EXPECT_EQ(100, lua_gettop(L));
  EXPECT_EQ(99, lua_tonumber(L, -1));
  EXPECT_TRUE(lua_checkstack(L, 1000));
  // A request that is too large is refused with a false result instead of raising an error.
  EXPECT_FALSE(lua_checkstack(L, 2000));
}

TEST_F(ApiTest, IndicesThatNameNoValue) {
  // Index 3 lies above the top here. Each query answers with a neutral value, and comparing two
  // such indices gives false, even for raw equality.
  EXPECT_EQ(LUA_TNONE, lua_type(L, 3));
  EXPECT_STREQ("no value", lua_typename(L, LUA_TNONE));
  EXPECT_EQ(0, lua_tonumber(L, 3));
  EXPECT_EQ(nullptr, lua_tostring(L, 3));
  EXPECT_FALSE(lua_toboolean(L, 3));
  EXPECT_EQ(0u, lua_strlen(L, 3));
  EXPECT_FALSE(lua_rawequal(L, 1, 2));
  EXPECT_FALSE(lua_lessthan(L, 1, 2));
  EXPECT_EQ(0, lua_getmetatable(L, 3));
}

TEST_F(ApiTest, StrlenOfNumbersConvertsThem) {
  lua_pushnumber(L, 1.5);
  // Asking for the length turns the number into the string "1.5" in its slot, hence 3 characters
  // and the changed type below.
  EXPECT_EQ(3u, lua_strlen(L, -1));
  EXPECT_EQ(LUA_TSTRING, lua_type(L, -1));
  // The text has to be plain "nan", with no sign in front.
  lua_pushnumber(L, 0.0 / 0.0);
  EXPECT_STREQ("nan", lua_tostring(L, -1));
}

TEST_F(ApiTest, DefaultMetatables) {
  // A new table carries the shared default; nil as metatable gives the marker.
  ASSERT_EQ(0, Run("t = {} return getmetatable(t), getmetatable({})", 2));
  EXPECT_EQ(LUA_TTABLE, lua_type(L, -1));
  EXPECT_TRUE(lua_rawequal(L, -1, -2));
  lua_settop(L, 0);
  // The global t from the previous chunk is reused, and it keeps the marker for the checks further
  // down.
  ASSERT_EQ(0, Run("setmetatable(t, nil) local m = getmetatable(t) return m, getmetatable(m)", 2));
  EXPECT_EQ(LUA_TTABLE, lua_type(L, 1));
  EXPECT_TRUE(lua_rawequal(L, 1, 2));  // the marker is its own metatable
  lua_settop(L, 0);
  // "__index" in the tables' default reaches every table still carrying it.
  lua_getdefaultmetatable(L, LUA_TTABLE);
  lua_pushstring(L, "__index");
  ASSERT_EQ(0, Run("return {fallback = 'yes'}", 1));
  // The value returned by Run lies above the key, so index -3 is the default metatable. The change
  // is made in that shared table, not in a copy.
  lua_settable(L, -3);
  EXPECT_EQ("yes", Eval("return ({}).fallback"));
  EXPECT_EQ("nil", Eval("return t.fallback"));  // t's metatable is the marker now
  // A new default applies to tables made afterwards only.
  ASSERT_EQ(0, Run("old = {}", 0));
  lua_newtable(L);
  lua_setdefaultmetatable(L, LUA_TTABLE);
  // The table old keeps the default it was created with, so its fallback still works while a fresh
  // table finds none.
  EXPECT_EQ("yes", Eval("return old.fallback"));
  EXPECT_EQ("nil", Eval("return ({}).fallback"));
  // Non-tables are ignored.
  lua_pushnumber(L, 1);
  lua_setdefaultmetatable(L, LUA_TTABLE);
  lua_getdefaultmetatable(L, LUA_TTABLE);
  EXPECT_EQ(LUA_TTABLE, lua_type(L, -1));
  // A boolean's default holding "__add" does not make booleans addable.
  lua_getdefaultmetatable(L, LUA_TBOOLEAN);
  lua_pushstring(L, "__add");
  lua_pushcfunction(L, [](lua_State* L) {
    lua_pushnumber(L, 1);
    return 1;
  });
  lua_settable(L, -3);
  // Eval hands back the error text as its result, so the failure is found by searching that
  // string.
  EXPECT_NE(std::string::npos, Eval("return true + true").find("attempt to perform arithmetic"));
  // setmetatable on a value other than a table or userdata changes nothing.
  lua_pushnumber(L, 3);
  lua_newtable(L);
  EXPECT_EQ(0, lua_setmetatable(L, -2));
}

TEST_F(ApiTest, UserdataWithoutIndexReadsItsMetatable) {
  lua_newuserdata(L, 4);
  lua_newtable(L);
  lua_pushstring(L, "answer");
  lua_pushnumber(L, 42);
  lua_settable(L, -3);
  lua_setmetatable(L, -2);
  lua_setglobal(L, "u");
  // The metatable has no "__index", so the read looks up "answer" in the metatable itself. Writing
  // has no such fallback and raises an error.
  EXPECT_EQ("42", Eval("return u.answer"));
  EXPECT_NE(std::string::npos, Eval("u.answer = 1").find("attempt to index"));
}

TEST_F(ApiTest, ConcatInBothModes) {
  lua_pushstring(L, "a");
  lua_pushnumber(L, 1);
  lua_concat(L, 2);
  EXPECT_EQ("a1", Describe(L, -1));
  static const lua_WChar w[] = {'w', 0};
  lua_pushnumber(L, 2);
  lua_pushwstring(L, w);
  lua_concat(L, 2);
  // One wide operand makes the whole result wide, and the number 2 is converted along with it.
  EXPECT_EQ("L\"2w\"", Describe(L, -1));
  // Concatenating zero values pushes an empty string and leaves the earlier results alone.
  lua_concat(L, 0);
  EXPECT_EQ("", Describe(L, -1));
}

TEST_F(ApiTest, SetfenvReadsItsIndexBeforeThePop) {
  ASSERT_EQ(0, Load("return x"));
  lua_newtable(L);
  lua_pushnumber(L, 7);
  lua_pushliteral(L, "x");
  // The key was pushed after its value, so it is moved below the 7 into the order lua_settable
  // expects.
  lua_insert(L, -2);
  lua_settable(L, -3);          // function, {x = 7}
  // Index -2 is the function only while the table is still on top. Resolved after the pop, it
  // would name the wrong slot.
  EXPECT_EQ(1, lua_setfenv(L, -2));
  EXPECT_EQ(1, lua_gettop(L));
  ASSERT_EQ(0, lua_pcall(L, 0, 1, 0));
  EXPECT_EQ("7", Describe(L, -1));
  // A native function keeps its environment; a non-table changes nothing.
  lua_pushcfunction(L, Next);
  lua_newtable(L);
  EXPECT_EQ(0, lua_setfenv(L, -2));
  lua_pushnumber(L, 1);
  EXPECT_EQ(0, lua_setfenv(L, -2));
  // Both refused calls still popped their argument, leaving only the earlier result 7 and the
  // native function.
  EXPECT_EQ(2, lua_gettop(L));
}

TEST_F(ApiTest, ThreadsShareGlobals) {
  lua_State* co = lua_newthread(L);
  lua_pushnumber(co, 5);
  // The global is set through the new thread and read through the main one, so both must use the
  // same globals table.
  lua_setglobal(co, "shared");
  EXPECT_EQ("5", Eval("return shared"));
  EXPECT_EQ(co, lua_tothread(L, -1));
}

}  // namespace
}  // namespace scripttest
