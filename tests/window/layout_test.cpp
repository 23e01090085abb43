// Window styles and layout: the position and size encoding one axis at a
// time, the style's fallback to the default style chain, and the layout
// passes of a window built from a description.

#include "window/window_fixture.h"

#include "core/window/window_style.h"
#include "script/lua.h"

namespace wintest {
namespace {

// Checks how encoded positions and sizes turn into pixels, first through the static FixSize on a
// single axis, then through whole windows built from Lua descriptions. The table rows give input
// and expected output for an axis. The window tests build inside a host window of known size and
// compare rectangles as left, top, right, bottom text. The last test covers where a style looks
// for a value that its description lacks, and what it logs for values of the wrong type.
const int kCenter = TWindow::kCenter;
const int kMax = TWindow::kMax;

// One axis before and after FixSize. alignGiven is separate from centre and far because an
// explicit left alignment sets neither of them and still changes the result: -50 becomes 750
// without it and stays -50 with it.
struct AxisCase {
    const char* what;
    int position, size;
    bool hasParent, centre, far, alignGiven;
    int wantPosition, wantSize;
};

// Every row of the encoding, in a parent 800 wide unless stated.
const AxisCase kAxisCases[] = {
    {"far edge", kMax - 20, 100, true, false, false, false, 780, 100},
    {"centred", kCenter, 200, true, false, false, false, 300, 200},
    {"centred and shifted", kCenter + 10, 200, true, false, false, false, 310, 200},
    {"absolute", 30, 100, true, false, false, false, 30, 100},
    {"negative: from the far edge", -50, 100, true, false, false, false, 750, 100},
    {"negative with align given stays", -50, 100, true, false, false, true, -50, 100},
    {"relative size", 20, kMax - 40, true, false, false, false, 20, 740},
    {"full relative size", 0, kMax, true, false, false, false, 0, 800},
    {"relative size from the far edge", -50, kMax - 40, true, false, false, false, 750, 10},
    {"relative size, centred right of centre", kCenter + 10, kMax - 100, true, false, false, false, 20, 680},
    {"relative size, centred left of centre", kCenter - 10, kMax - 100, true, false, false, false, 0, 680},
    {"relative size at the far edge", kMax - 790, kMax - 100, true, false, false, false, 20, 680},
    {"negative size at the far edge", kMax - 20, -100, true, false, false, false, 680, 100},
    {"negative size centred", kCenter, -100, true, false, false, false, 250, 100},
    {"negative size, absolute", 300, -100, true, false, false, false, 200, 100},
    {"negative size and position", -50, -100, true, false, false, false, 650, 100},
    {"large negative size, absolute", 300, -(kMax - 100), true, false, false, false, kMax - 300, 300},
    {"large negative size centred", kCenter + 10, -(kMax - 100), true, false, false, false, 20, 680},
    {"large negative size at the far edge", kMax - 790, -(kMax - 100), true, false, false, false, 20, 680},
    {"right-aligned at the far edge", kMax - 20, 100, true, false, true, true, 680, 100},
    {"centre-aligned", 400, 100, true, true, false, true, 350, 100},
    {"centre wins over far", 400, 100, true, true, true, true, 350, 100},
    {"no alignment of centred values", kCenter, 200, true, true, false, true, 300, 200},
    {"alignment without size stops", -50, 0, true, true, false, true, -50, 0},
    {"without parent only the alignment", 400, 100, false, true, false, true, 350, 100},
    {"without parent nothing relative", -50, kMax, false, false, false, false, -50, kMax},
};

// A relative size counts from the position to the far side: at 20, kMax - 40 ends at 760 and so
// gives 740. With centring, a shift of 10 takes 20 off the size: kMax - 100 is 700, leaving 680,
// placed at 20 or 0 depending on the direction. A negative size extends backwards, so 300 with
// -100 becomes 200 with 100.
TEST(FixSize, EveryRowOfTheEncoding)
{
    const int parent = 800;
    for (const AxisCase& c : kAxisCases) {
        // FixSize writes its results through the pointers, so it works on copies of the constant
        // row.
        int position = c.position, size = c.size;
        // A null parent extent stands for a window without a parent; alignment still applies then,
        // but relative values stay encoded.
        TWindow::FixSize(&position, &size, c.hasParent ? &parent : nullptr, c.centre, c.far, c.alignGiven);
        EXPECT_EQ(c.wantPosition, position) << c.what;
        EXPECT_EQ(c.wantSize, size) << c.what;
    }
}

TEST(FixSize, ExtremeValuesAreClamped)
{
    const int parent = 800;
    // The largest and smallest int, where unguarded sums would overflow. The minimum is written as
    // a subtraction because 2147483648 does not fit an int literal. Just the bounds are checked,
    // not exact results.
    int position = 2147483647, size = -2147483647 - 1;
    TWindow::FixSize(&position, &size, &parent, true, false, false);
    EXPECT_LE(position, TWindow::kLayoutLimit);
    EXPECT_GE(position, -TWindow::kLayoutLimit);
    EXPECT_LE(size, TWindow::kLayoutLimit);
    EXPECT_GE(size, -TWindow::kLayoutLimit);
}

// Descriptions are built inside a 400 by 300 window of the modal window.
class WindowLayoutTest : public ScriptWindowTest {
protected:
    // Pushing the host onto the script's window stack makes later MakeDialog calls build inside it
    // rather than directly in the modal window.
    WindowLayoutTest()
    {
        Eval("PushModal('layout'); MakeDialog{ Window{ name = 'host', w = 400, h = 300 } }");
        mHost = Find("host");
        mScript->PushWindow(mHost);
    }

    // Builds a window named w from the description and returns its rectangle as text, or the
    // script's error, so that a failed build shows up in the comparison.
    std::string Build(const std::string& description)
    {
        std::string error = Eval("MakeDialog{ Window{ name = 'w', " + description + " } }");
        TWindow* window = Find("w");
        // If the script succeeds but no window is found, the text returned is nil, which matches
        // no rectangle.
        if (error != "nil" || !window)
            return error;
        return Text(window->GetRect());
    }

    TWindow* mHost = nullptr;
};

TEST_F(WindowLayoutTest, DescriptionsPlaceOnlyWhatTheyCan)
{
    // In the 400 by 300 host, centring 200 by 100 gives (400 - 200) / 2 = 100 and (300 - 100) / 2
    // = 100. Right-aligned at kMax - 20, the right edge is 380 and the left 280. In the last row a
    // numeric string counts as its number, while a boolean leaves y at 0.
    const struct {
        const char* description;
        const char* rect;
    } cases[] = {
        {"x = kCenter, y = kCenter, w = 200, h = 100", "100,100,300,200"},
        {"x = kMax - 20, align = kHAlignRight, w = 100, h = 10", "280,0,380,10"},
        {"x = -50, w = 100, h = 10", "350,0,450,10"},
        {"x = -50, align = 0, w = 100, h = 10", "-50,0,50,10"},
        {"w = kMax, h = kMax - 100", "0,0,400,200"},
        // A relative position needs the window's own size.
        {"x = kCenter, h = 10", "0,0,0,0"},
        {"x = '30', y = true, w = 5, h = 5", "30,0,35,5"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.rect, Build(row.description)) << row.description;
        // The name w is used again by the next row, so the old window must not be there for Find
        // to return.
        Eval("DestroyWindow('w')");
    }
}

TEST_F(WindowLayoutTest, RelativeValuesWaitForTheParentsSize)
{
    mHost->SetWindowSize(0, 0);
    // The relative height alone holds back the whole placement: even the absolute x, y and w are
    // not applied.
    EXPECT_EQ("0,0,0,0", Build("x = 5, y = 5, w = 100, h = kMax - 100"));
}

TEST_F(WindowLayoutTest, FittingThenTheSecondPassCentres)
{
    // The window has no width of its own until it is fitted to its child. Once it is 200 wide,
    // kCenter can be resolved to (400 - 200) / 2 = 100.
    EXPECT_EQ("100,0,300,100", Build("fit = true, x = kCenter, Window{ name = 'c', x = 0, y = 0, w = 200, h = 100 }"));
}

TEST_F(WindowLayoutTest, AWindowAlreadyPlacedKeepsItsPlaceAndSize)
{
    // Gives the host a place that differs from the origin, so that x = 50 and w = 10 from the
    // style would be visible if they were applied.
    mHost->SetWindowPos(5, 0);
    mHost->SetWindowSize(400, 300);
    TLuaTable* description = nullptr;
    lua_State* L = mScript->GetState();
    lua_newtable(L);
    lua_pushstring(L, "x");
    lua_pushnumber(L, 50);
    // The key and value lie above the table, which puts the table at index -3; the call pops both
    // and leaves the table on top for the next pair.
    lua_settable(L, -3);
    lua_pushstring(L, "w");
    lua_pushnumber(L, 10);
    lua_settable(L, -3);
    description = new TLuaTable(L);
    TWindowStyle style(description);
    mHost->SizeAndPositionFromStyle(style);
    EXPECT_EQ("5,0,405,300", Text(mHost->GetRect()));
    delete description;
}

TEST_F(WindowLayoutTest, StyleFallsBackToTheDefaultStyleChainOnly)
{
    // The default style holds its values two parents up, while the description has a parent of its
    // own with a value that must not be found.
    Eval("SetDefaultStyle{ parent = { parent = { depth = 3, flag = 'yes', other = {} } } }\n"
         "description = { name = 'd', parent = { own = 1 } }");
    lua_State* L = mScript->GetState();
    lua_getglobal(L, "description");
    TLuaTable description(L);
    TWindowStyle style(&description);
    EXPECT_EQ(3, style.GetNumber("depth", 0)) << "found two parents up the default style";
    EXPECT_EQ(-1, style.GetNumber("own", -1)) << "the description's own parent is not followed";
    EXPECT_EQ("d", std::string(style.GetString("name", "").c_str()));
    EXPECT_EQ("x", std::string(style.GetString("absent", "x").c_str()));

    testing::internal::CaptureStderr();
    // A value that exists but has the wrong type reads as false and is logged; the default of true
    // is for absent values.
    EXPECT_FALSE(style.GetBool("flag", true));
    EXPECT_FALSE(style.GetBool("other", true));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("PopBool used on lua string yes")) << log;
    // Type 5 is Lua's table type.
    EXPECT_NE(std::string::npos, log.find("PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"))
        << log;

    // GetTable hands back an object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TLuaTable> table(style.GetTable("other"));
    EXPECT_TRUE(table);
    EXPECT_FALSE(style.GetFunction("other"));

    // A style that is its own parent would keep the search going forever, so the lookup has to
    // give up, log it and return the default.
    Eval("local s = {} s.parent = s SetDefaultStyle(s)");
    testing::internal::CaptureStderr();
    EXPECT_EQ(7, style.GetNumber("absent", 7));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("(a loop?)"));
}

} // namespace
} // namespace wintest
