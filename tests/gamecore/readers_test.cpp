// The typed readers over Lua tables and the numeric helpers: values,
// defaults, bounds and the exact panic texts.

#include "game_fixture.h"

#include "src/core/config_readers.h"
#include "src/core/math_helpers.h"

#include "core/window/window_style.h"

#include <list>
#include <map>
#include <string>
#include <vector>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// Feeds small Lua tables to the typed readers and compares what comes back: numbers, points,
// rectangles, strings, lists, maps and subtables. A reader takes a table, a key and often a
// default, and either yields a value or panics with an exact text. Where a case table mixes both
// outcomes, the lambda throws the good value as a Panic as well, so one string comparison covers
// the two. The last tests need no Lua and check the numeric helpers directly.
class Readers : public ::testing::Test {
protected:
    // The caller owns the table. In a call such as initialize(*Table("{}"), def) the temporary
    // lives until the full expression ends, long enough for a reader that returns its result by
    // value.
    std::unique_ptr<TLuaTable> Table(const std::string& lua) { return mLua.Make(lua); }
    gametest::LuaTables mLua;
};

std::string Text(const std::list<str>& list)
{
    // Every entry is followed by a semicolon, so an empty entry would show up as a lone ";"
    // instead of vanishing.
    std::string out;
    for (const str& s : list)
        out += std::string(s.c_str()) + ";";
    return out;
}

TEST_F(Readers, NumbersKeepToTheirBounds)
{
    struct Case {
        const char* table;
        float def;
        const char* expected;  // the value, or the panic text
    };
    const Case cases[] = {
        {"{k = 2.5}", 7, "2.5"},
        {"{}", 7, "7"},
        // The bound applies to the default too.
        {"{}", 12, "Table element 'k' can not be bigger than 10.000000."},
        {"{k = 11}", 7, "Table element 'k' can not be bigger than 10.000000."},
        {"{k = -0.5}", 7, "Table element 'k' can not be smaller than 0.000000."},
    };
    for (const Case& c : cases) {
        auto table = Table(c.table);
        std::string got = PanicText([&] {
            // The value leaves through the same exception as a real panic, so got holds either the
            // number or the panic text.
            throw gametest::Panic(str::getFormatted("%g", get_number<float>(*table, "k", c.def, 0, 10)).c_str());
        });
        EXPECT_EQ(c.expected, got) << c.table << " default " << c.def;
    }
}

TEST_F(Readers, UnsignedNumbersCheckBeforeTruncating)
{
    struct Case {
        const char* table;
        const char* expected;
    };
    // Truncating first would hide both refused values: -0.5 would become 0 and 4294967295.5 would
    // become 4294967295, each a valid unsigned number. The empty table shows that REQUIRED_UINT is
    // itself 4294967295, so a caller cannot tell that number in a table from a missing key.
    const Case cases[] = {
        {"{k = 3.9}", "3"},
        {"{}", "4294967295"},
        {"{k = 4294967295}", "4294967295"},
        {"{k = -0.5}", "Table element 'k' can not be negative number."},
        {"{k = 4294967295.5}", "Table element 'k' contains too big  value."},
    };
    for (const Case& c : cases) {
        auto table = Table(c.table);
        std::string got = PanicText([&] {
            throw gametest::Panic(std::to_string(get_uint(*table, "k", REQUIRED_UINT)));
        });
        EXPECT_EQ(c.expected, got) << c.table;
    }
    auto table = Table("{k = -0.5}");
    EXPECT_EQ("Table element 'k' can not be smaller than 0.000000.",
              PanicText([&] { get_number<unsigned>(*table, "k", 1u, 0u, 5u); }))
        << "an unsigned number is compared before it is converted";
}

TEST_F(Readers, PointsAndRectanglesFallBackPerKey)
{
    // The constructor takes edges, while tables give a width and height. This default is thus 100
    // wide and 50 high, and those sizes are what a missing width or height falls back to.
    const TRect def(10, 20, 110, 70);
    EXPECT_EQ(def, initialize(*Table("{}"), def));
    // Only the width is replaced: right becomes 10 + 5 = 15, and bottom stays 20 + 50 = 70.
    EXPECT_EQ(TRect(10, 20, 15, 70), initialize(*Table("{width = 5}"), def));
    EXPECT_EQ(TRect(1, 2, 4, 6), initialize(*Table("{x = 1.9, y = 2, width = 3, height = 4}"), def));
    // Fractions are cut towards zero, so -2.7 becomes -2 and not -3.
    EXPECT_EQ(TPoint(3, -2), initialize(*Table("{x = 3, y = -2.7}"), TPoint(9, 9)));

    auto table = Table("{at = {x = 4}, box = {height = 1}}");
    // Starts with values that no default below uses, so a write in the absent case would be
    // noticed.
    TPoint point(7, 8);
    EXPECT_FALSE(initialize(point, *table, "absent", TPoint(0, 0)));
    EXPECT_EQ(TPoint(7, 8), point) << "untouched without the subtable";
    // The subtable has only x, so y comes from the default passed in the call and not from the 8
    // already in the point.
    EXPECT_TRUE(initialize(point, *table, "at", TPoint(0, 5)));
    EXPECT_EQ(TPoint(4, 5), point);
    EXPECT_EQ(TPoint(1, 1), initialize(*table, "absent", TPoint(1, 1)));
    TRect rect;
    EXPECT_TRUE(initialize(rect, *table, "box", def));
    // Height 1 is counted from the default's top: 20 + 1 = 21.
    EXPECT_EQ(TRect(10, 20, 110, 21), rect);
}

TEST_F(Readers, RectangleEdgesSaturateInsteadOfOverflowing)
{
    // Right and bottom are computed past int's range and held at its ends
    // (UBSan in the sanitizer build would report an overflow).
    const int MAX = 2147483647, MIN = -MAX - 1;
    struct Case {
        const char* table;
        TRect expected;
    };
    // Each number is first held to int's range, then the far edge is computed and held again. In
    // the first row 2147483600 + 100 passes the maximum and stops there. In the last row, x is
    // infinite and becomes the maximum, the width becomes the minimum, and their sum is -1; the
    // NaN y and height take the default's 0 and 10.
    const Case cases[] = {
        {"{x = 2147483600, y = 5, width = 100, height = 1}", TRect(2147483600, 5, MAX, 6)},
        {"{x = 2147483647, y = 2147483647, width = 1, height = 1}", TRect(MAX, MAX, MAX, MAX)},
        {"{x = -2147483648, y = -2147483648, width = -1, height = -2147483648}", TRect(MIN, MIN, MIN, MIN)},
        {"{x = 3e9, y = -3e9, width = 3e9, height = -3e9}", TRect(MAX, MIN, MAX, MIN)},
        // The width itself saturates first: the far edge is the sum of the two.
        {"{x = -2147483648, y = 0, width = 4294967295, height = 0}", TRect(MIN, 0, -1, 0)},
        // A NaN reads as the default's value.
        {"{x = 1/0, y = 0/0, width = -1/0, height = 0/0}", TRect(MAX, 0, -1, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, initialize(*Table(c.table), TRect(0, 0, 10, 10))) << c.table;
}

// A NaN passes every range check (both comparisons are false) and stands for
// no integer: every reader gives the caller's default instead.
TEST_F(Readers, NaNReadsAsTheDefault)
{
    // In Lua 0/0 yields a NaN rather than an error, so one table can serve all the readers below.
    auto table = Table("{k = 0/0, x = 0/0, y = -0/0, width = 0/0, height = 0/0, font_size = 0/0}");
    EXPECT_EQ(2.5f, get_number<float>(*table, "k", 2.5f, 0, 10));
    EXPECT_EQ(7u, get_number<unsigned>(*table, "k", 7u, 0u, 10u));
    EXPECT_EQ(-3, get_number<int>(*table, "k", -3, -5, 5));
    EXPECT_EQ(REQUIRED_UINT, get_uint(*table, "k", REQUIRED_UINT));
    EXPECT_EQ(3.5, read_number(*table, "k", 3.5));
    EXPECT_EQ(TPoint(3, 4), initialize(*table, TPoint(3, 4)));
    EXPECT_EQ(TRect(10, 20, 110, 70), initialize(*table, TRect(10, 20, 110, 70)));
    EXPECT_EQ("Table element 'k' can not be bigger than 10.000000.",
              PanicText([&] { get_number<float>(*table, "k", 12.0f, 0, 10); }))
        << "the default is checked in its place, as for an absent key";
}

TEST_F(Readers, ClickRectanglesRefuseNegativeSizes)
{
    struct Case {
        const char* table;
        const char* owner;
        const char* expected;  // the rectangle as "l t r b", or the panic text
    };
    // Missing or NaN fields count as 0, so a table with only a position gives an empty rectangle
    // there. The message prints the sizes as they were read, before any conversion to int, which
    // is why -1e+12 and -inf appear. The owner is mentioned only if its text is not empty.
    const Case cases[] = {
        {"{r = {x = 1, y = 2, width = 3, height = 4}}", "", "1 2 4 6"},
        {"{r = {x = 5, y = 6}}", "", "5 6 5 6"},
        {"{r = {width = 0/0, height = 0/0}}", "", "0 0 0 0"},
        {"{}", "", "absent"},
        {"{r = {width = -1, height = 4}}", "", "Click rectangle 'r' has a negative width or height (-1 x 4)"},
        {"{r = {x = 10, y = 10, width = -500, height = -1e12}}", "hidden item 'hi_cup'",
         "Click rectangle 'r' of hidden item 'hi_cup' has a negative width or height (-500 x -1e+12)"},
        // The far edge saturates at int's end, the size read is still negative.
        {"{r = {x = -2147483648, width = -5, height = 1}}", "",
         "Click rectangle 'r' has a negative width or height (-5 x 1)"},
        {"{r = {width = 1, height = -1/0}}", "", "Click rectangle 'r' has a negative width or height (1 x -inf)"},
    };
    for (const Case& c : cases) {
        auto table = Table(c.table);
        std::string got = PanicText([&] {
            // A recognisable rectangle, so that the absent case can also show that nothing was
            // written to it.
            TRect rect(9, 9, 9, 9);
            if (!initialize_click_rectangle(rect, *table, "r", c.owner))
                throw gametest::Panic(rect == TRect(9, 9, 9, 9) ? "absent" : "absent, but changed");
            throw gametest::Panic(
                str::getFormatted("%d %d %d %d", rect.left, rect.top, rect.right, rect.bottom).c_str());
        });
        EXPECT_EQ(c.expected, got) << c.table;
    }
}

TEST_F(Readers, StringListsSkipEmptyAndForeignEntries)
{
    std::list<str> list;
    // The number is taken over as the text "5", while the empty string, the table and the boolean
    // are dropped without a panic.
    initialize_string_list(list, *Table("{'a', '', 5, {}, true, 'b'}"));
    EXPECT_EQ("a;5;b;", Text(list));

    std::list<str> keyed;
    auto table = Table("{names = {'x'}}");
    EXPECT_TRUE(initialize_string_list(keyed, *table, "names"));
    // A missing key is reported by the return value alone and leaves the list as it was, so the
    // "x" read before it survives.
    EXPECT_FALSE(initialize_string_list(keyed, *table, "absent"));
    EXPECT_EQ("x;", Text(keyed));
}

TEST_F(Readers, RequiredStringsNameTheKeyOrUseTheMessage)
{
    auto table = Table("{name = 'door', empty = ''}");
    EXPECT_STREQ("door", get_required_string(*table, "name").c_str());
    // An empty string is refused just like a missing one.
    EXPECT_EQ("Required string 'empty' is empty or was not specified",
              PanicText([&] { get_required_string(*table, "empty"); }));
    // The third argument replaces the standard text as a whole; the key is not added to it.
    EXPECT_EQ("Name of scene within scenes.lua was not specified",
              PanicText([&] { get_required_string(*table, "absent", "Name of scene within scenes.lua was not specified"); }));
}

TEST_F(Readers, WindowStylesReadLikeTablesWithTheDefaultStyleBehind)
{
    // Stands behind the style as its fallback: keys the description lacks, here names and title,
    // are found in this global table.
    mLua.Script().DoLuaString("gCurrentDefaultStyle = { names = {'d', ''}, title = 'Default' }");
    auto description = Table("{ own = {'x', 'y'}, name = 'door', empty = '' }");
    // The style gets a bare pointer, so the table stays owned by description, which is kept until
    // the end of the test.
    TWindowStyle style(description.get());
    std::list<str> list;
    EXPECT_TRUE(initialize_string_list(list, style, "own"));
    // Reading appends to the list instead of replacing it, so "d" follows "x" and "y"; the empty
    // second name is skipped here too.
    EXPECT_TRUE(initialize_string_list(list, style, "names"));
    EXPECT_FALSE(initialize_string_list(list, style, "absent"));
    EXPECT_EQ("x;y;d;", Text(list));

    EXPECT_STREQ("door", get_required_string(style, "name").c_str());
    EXPECT_STREQ("Default", get_required_string(style, "title").c_str());
    EXPECT_EQ("Required string 'empty' is empty or was not specified",
              PanicText([&] { get_required_string(style, "empty"); }));
    EXPECT_EQ("No body", PanicText([&] { get_required_string(style, "body", "No body"); }));
}

TEST_F(Readers, StringMapsRefuseKeysThatCollideAsText)
{
    std::map<str, std::list<str>> map;
    // Keys become text, so the number 2 is found under "2".
    initialize_string_map(map, *Table("{music = {'a.ogg', 'b.ogg'}, [2] = {'c'}}"));
    ASSERT_EQ(2u, map.size());
    EXPECT_EQ("a.ogg;b.ogg;", Text(map["music"]));
    EXPECT_EQ("c;", Text(map["2"]));

    std::map<str, std::list<str>> twice;
    // Lua keeps the number 1 and the string '1' as two separate keys, but as text they are the
    // same, and one list would otherwise be lost or mixed with the other.
    auto table = Table("{[1] = {'a'}, ['1'] = {'b'}}");
    EXPECT_EQ("Key name '1' specified more than once",
              PanicText([&] { initialize_string_map(twice, *table); }));
}

// Records the order of visits. The tag goes in front of the name, so a visit with 9 to entry a
// reads "9a", and "?" would mark an entry without a name.
struct Collector {
    std::vector<std::string> names;
    void add(TLuaTable& entry) { names.push_back(entry.GetString("n", "?").c_str()); }
    void add_with(TLuaTable& entry, int tag) { names.push_back(std::to_string(tag) + entry.GetString("n", "?").c_str()); }
};

TEST_F(Readers, SubtablesAreVisitedInArrayOrderOrPanic)
{
    auto table = Table("{list = {{n = 'a'}, {n = 'b'}}, bad = {{n = 'a'}, 5}, one = {n = 'c'}}");
    Collector c;
    for_each_subtable(*table, "list", &c, &Collector::add);
    for_each_subtable(*table, "list", &c, &Collector::add_with, 9);
    // The final true makes the subtable optional: nothing is visited and nothing panics. Without
    // it the same key panics, as checked further down.
    for_each_subtable(*table, "absent", &c, &Collector::add, true);
    EXPECT_TRUE(initialize_using_subtable(*table, "one", &c, &Collector::add));
    EXPECT_FALSE(initialize_using_subtable(*table, "absent", &c, &Collector::add, true));
    // All the calls above share one collector, so this is their combined order. It is compared
    // before the panic cases, which are given the same collector.
    std::vector<std::string> expected{"a", "b", "9a", "9b", "c"};
    EXPECT_EQ(expected, c.names);

    EXPECT_EQ("Required subtable 'absent' not found",
              PanicText([&] { for_each_subtable(*table, "absent", &c, &Collector::add); }));
    EXPECT_EQ("Required subtable 'absent' not found",
              PanicText([&] { initialize_using_subtable(*table, "absent", &c, &Collector::add); }));
    EXPECT_EQ("Empty entry within subtable 'bad' found",
              PanicText([&] { for_each_subtable(*table, "bad", &c, &Collector::add); }));
    EXPECT_EQ("Empty entry within table found",
              PanicText([&] { for_each_subtable(*Table("{{n = 'x'}, 'y'}"), &c, &Collector::add); }));
}

TEST(Remap, ClampsMapsAndTruncates)
{
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument. The target range may run downwards: halfway from 100 to 0 is 50.
    EXPECT_EQ(50, (remap<int, int>(5, 0, 10, 100, 0)));
    EXPECT_FLOAT_EQ(0.0f, (remap<float, float>(-3, 0, 10, 0, 1)));
    EXPECT_FLOAT_EQ(1.0f, (remap<float, float>(30, 0, 10, 0, 1)));
    // 0.9999 x 1000 is 999.9, which is cut to 999 and not rounded up.
    EXPECT_EQ(999, (remap<float, int>(0.9999f, 0, 1, 0, 1000)));
    EXPECT_FLOAT_EQ(0.8f, (remap<int, float>(800, 0, 1000, 0, 1)));
    // A falling range with an unsigned target: 100 - 0.9 x 100 = 10. Taking 0 - 100 in unsigned
    // arithmetic would wrap round to a huge number.
    EXPECT_EQ(10u, (remap<float, unsigned>(0.9f, 0, 1, 100, 0)));
    EXPECT_EQ(3, (remap<float, int>(7, 7, 7, 3, 9))) << "an empty source range gives the first target";
}

TEST(SmallHelpers, BitsAndVectors)
{
    EXPECT_EQ(0u, get_set_bits(0));
    EXPECT_EQ(32u, get_set_bits(0xFFFFFFFFu));
    // Bits 31, 8 and 0, so the top bit is counted like the others.
    EXPECT_EQ(3u, get_set_bits(0x80000101u));
    EXPECT_FLOAT_EQ(5.0f, length(TPoint(3, -4)));
    // Both work on each component separately. The inputs are chosen so that the results, (1, 4)
    // and (2, 5), equal neither of them.
    TVec2 lo = torvik_interactive::min(TVec2(1, 5), TVec2(2, 4));
    TVec2 hi = torvik_interactive::max(TVec2(1, 5), TVec2(2, 4));
    EXPECT_EQ(1.0f, lo.x);
    EXPECT_EQ(4.0f, lo.y);
    EXPECT_EQ(2.0f, hi.x);
    EXPECT_EQ(5.0f, hi.y);
}

} // namespace
