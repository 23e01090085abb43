// Window trees: class identity, ids, tree operations, geometry, flags and hit
// testing.

#include "window/window_fixture.h"

#include "core/window/window_spider.h"

#include <cstdlib>

namespace wintest {
namespace {

// Builds small window trees, performs an operation and compares the outcome with literal values,
// often with the child list flattened into a string of names. The plain tests work on windows
// alone; those on WindowTest take Add, Send and Take, the screen and the manager from the fixture.
// Roots a test makes live on its stack, while children come from the heap. Refusing turns down a
// parent whenever OnNewParent is asked, and Detacher alters the child list while a walk is running
// over it.
class Refusing : public TWindow {
public:
    bool OnNewParent() override { return false; }
};

// Joins the names in list order, front child first. With one-letter names the string is the
// stacking order: adding d, c, b, a in turn gives "abcd".
std::string Names(const TWindow* parent)
{
    std::string names;
    for (TWindow* child : parent->GetChildren())
        names += child->GetName().c_str();
    return names;
}

TEST(WindowClass, IdsAreRegistryEntriesAndOnlyFactoriesCreate)
{
    const TClassId ids[] = {TWindow::ClassId(), TModalWindow::ClassId(), TScreen::ClassId(), TMessage::ClassId()};
    for (size_t i = 0; i < 4; ++i) {
        // Small positive integers: exact as script numbers on any platform.
        EXPECT_GT(ids[i], 0);
        EXPECT_LT(ids[i], 100000);
        // Comparing each id with the earlier ones alone still covers each pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]);
    }
    std::unique_ptr<TWindow> made(TWindow::CreateFromId(TWindow::ClassId()));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("TWindow", made->GetTypeName());
    // A registered id is not enough: these two classes have valid ids, yet creation by id yields
    // null, just as it does for 0 and -1.
    EXPECT_EQ(nullptr, TWindow::CreateFromId(TModalWindow::ClassId()));
    EXPECT_EQ(nullptr, TWindow::CreateFromId(TScreen::ClassId()));
    EXPECT_EQ(nullptr, TWindow::CreateFromId(0));
    EXPECT_EQ(nullptr, TWindow::CreateFromId(-1));
}

TEST(WindowClass, KindsAndCasts)
{
    TScreen screen;
    TModalWindow modal;
    TWindow plain;
    EXPECT_STREQ("TScreen", screen.GetTypeName());
    EXPECT_STREQ("TModalWindow", modal.GetTypeName());
    EXPECT_TRUE(screen.IsKindOf(TWindow::ClassId()));
    EXPECT_TRUE(screen.IsKindOf(TModalWindow::ClassId()));
    EXPECT_FALSE(modal.IsKindOf(TScreen::ClassId()));
    EXPECT_FALSE(plain.IsKindOf(TModalWindow::ClassId()));
    // A cast succeeds towards a base class and gives null towards a derived one; a null window
    // goes in and comes out as null.
    EXPECT_EQ(&screen, TWindow::GetCast<TModalWindow>(&screen));
    EXPECT_EQ(nullptr, TWindow::GetCast<TScreen>(&modal));
    EXPECT_EQ(nullptr, TWindow::GetCast<TModalWindow>(nullptr));
}

TEST(WindowIdentity, ConsecutiveIdsAndTheirText)
{
    // The two are constructed in this order with no window between them, which the difference of
    // exactly one relies on.
    TWindow a, b;
    EXPECT_EQ(a.GetWindowId() + 1, b.GetWindowId());
    str text = b.GetIdText();
    ASSERT_EQ(8u, text.length());
    EXPECT_EQ(' ', text[0]) << "blank-padded";
    EXPECT_EQ(b.GetWindowId(), strtoul(text.c_str(), nullptr, 16));
    // Lowercase hexadecimal: find a window whose id ends in 1a.
    std::vector<std::unique_ptr<TWindow>> windows;
    // Ids rise by one, so at most 256 windows are made before the low byte is 0x1a. The last two
    // of the eight characters are then "1a".
    while (windows.empty() || windows.back()->GetWindowId() % 256 != 0x1a)
        windows.emplace_back(new TWindow());
    EXPECT_STREQ("1a", windows.back()->GetIdText().substr(6).c_str());
}

TEST_F(WindowTest, AdoptionOrphaningAndRefusal)
{
    TWindow parent;
    Probe* a = Add(&parent, "a", TRect());
    Probe* b = Add(&parent, "b", TRect());
    EXPECT_EQ("ba", Names(&parent)) << "a new child goes to the front";
    EXPECT_TRUE(parent.AdoptChild(a, true));
    EXPECT_EQ("ba", Names(&parent)) << "a child already there keeps its place";

    TWindow other;
    // Adopting is enough to move b: its old parent drops it without a call to OrphanChild first.
    other.AdoptChild(b, false);
    EXPECT_EQ("a", Names(&parent)) << "a window moves, it is never in two lists";
    EXPECT_EQ(&other, b->GetParent());

    parent.OrphanChild(a);
    EXPECT_EQ(nullptr, a->GetParent());
    EXPECT_EQ("", Names(&parent));
    // An orphaned window belongs to no tree any more, so the test has to delete it.
    delete a;

    Refusing* refusing = new Refusing();
    // A refusal leaves no trace: no parent is set, the list stays empty and the window lives on,
    // so it can be offered again below.
    EXPECT_FALSE(parent.AdoptChild(refusing, true));
    EXPECT_EQ(nullptr, refusing->GetParent());
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_TRUE(parent.AdoptChild(refusing, false)) << "without OnNewParent nothing refuses";
}

TEST_F(WindowTest, ChildSearchByNameAndDepth)
{
    TWindow root;
    root.SetName("root");
    Probe* child = Add(&root, "child", TRect());
    Probe* grandchild = Add(child, "grandchild", TRect());
    // Depth 0 looks at the window itself, 1 adds its children, and -1 searches without a limit.
    EXPECT_EQ(&root, root.GetChildWindow("root", 0));
    EXPECT_EQ(nullptr, root.GetChildWindow("child", 0));
    EXPECT_EQ(child, root.GetChildWindow("child", 1));
    EXPECT_EQ(nullptr, root.GetChildWindow("grandchild", 1));
    EXPECT_EQ(grandchild, root.GetChildWindow("grandchild", -1));
    EXPECT_EQ(nullptr, root.GetChildWindow("nobody", -1));
}

// Detaches every window it is given, and the next one too.
class Detacher : public TWindowSpider {
public:
    bool Process(TWindow* window) override
    {
        mSeen += window->GetName().c_str();
        TWindow* parent = window->GetParent();
        // The neighbour has to be looked up before the window is orphaned, as its place in the
        // list is gone afterwards.
        auto self = std::find(parent->GetChildren().begin(), parent->GetChildren().end(), window);
        TWindow* next = std::next(self) != parent->GetChildren().end() ? *std::next(self) : nullptr;
        parent->OrphanChild(window);
        if (next)
            parent->OrphanChild(next);
        // Holding the windows here delays their deletion until the Detacher itself goes, so none
        // is freed while the walk is still running.
        mDetached.emplace_back(window);
        if (next)
            mDetached.emplace_back(next);
        return true;
    }
    std::string mSeen;
    std::vector<std::unique_ptr<TWindow>> mDetached;
};

TEST_F(WindowTest, ChildWalksSurviveDetachingAndStopOnFalse)
{
    TWindow parent;
    for (const char* name : {"d", "c", "b", "a"})
        Add(&parent, name, TRect());
    struct Collect : TWindowSpider {
        bool Process(TWindow* w) override
        {
            seen += w->GetName().c_str();
            // The third name makes this false and ends the walk, so the fourth child is never
            // visited.
            return seen.size() < 3;
        }
        std::string seen;
    } front, back;
    parent.ForEachChild(&front);
    parent.ForEachChild(&back, true);
    EXPECT_EQ("abc", front.seen);
    EXPECT_EQ("dcb", back.seen);

    Detacher detacher;
    // The visit to a removes a and b, the walk goes on at c, and that visit removes c and d.
    parent.ForEachChild(&detacher);
    EXPECT_EQ("ac", detacher.mSeen) << "a child detached by an earlier visit is skipped";
    EXPECT_TRUE(parent.GetChildren().empty());
}

TEST_F(WindowTest, DepthChanges)
{
    struct Case {
        const char* window;
        int depth;
        const char* other;
        // The start is always "abcd". Up and down move a window one place, and at either end it
        // stays put. With depth 7, d lands directly in front of b; when the other window is null
        // or not a sibling, a goes to the back.
        const char* order;
    } cases[] = {
        {"b", TWindow::kDepthFront, nullptr, "bacd"}, {"b", TWindow::kDepthBack, nullptr, "acdb"},
        {"c", TWindow::kDepthUp, nullptr, "acbd"},    {"a", TWindow::kDepthUp, nullptr, "abcd"},
        {"b", TWindow::kDepthDown, nullptr, "acbd"},  {"d", TWindow::kDepthDown, nullptr, "abcd"},
        {"d", 7, "b", "adbc"},                        {"a", 7, nullptr, "bcda"},
        {"a", 7, "stranger", "bcda"},
    };
    for (const Case& c : cases) {
        TWindow parent, stranger;
        stranger.SetName("stranger");
        for (const char* name : {"d", "c", "b", "a"})
            Add(&parent, name, TRect());
        // The lookup fails for "stranger", which is then replaced by a real window outside the
        // tree. A null name stays null, so the two cases remain distinct.
        TWindow* other = c.other ? parent.GetChildWindow(c.other, 1) : nullptr;
        if (c.other && !other)
            other = &stranger;
        parent.GetChildWindow(c.window, 1)->_SetWindowDepth(c.depth, other);
        EXPECT_EQ(c.order, Names(&parent)) << c.window << " depth " << c.depth;
    }
}

TEST_F(WindowTest, GeometryAndCoordinates)
{
    Probe* outer = Add(mScreen, "outer", TRect(100, 50, 300, 250));
    Probe* inner = Add(outer, "inner", TRect(10, 20, 60, 70));
    TRect screen;
    // Positions are relative to the parent: 100 + 10 and 50 + 20 give the corner 110,70.
    // ScreenToClient subtracts that corner, and ClientToParent adds only inner's own 10,20.
    inner->GetWindowRect(&screen);
    EXPECT_EQ("110,70,160,120", Text(screen));
    TPoint point(115, 75);
    inner->ScreenToClient(&point);
    EXPECT_EQ(TPoint(5, 5), point);
    inner->ClientToParent(&point);
    EXPECT_EQ(TPoint(15, 25), point);

    // Drawing first clears the request left by building the tree; otherwise the check after the
    // move would prove nothing.
    mManager->DrawStack();
    EXPECT_FALSE(mManager->IsRedrawRequested());
    inner->SetWindowPos(30, 40);
    EXPECT_TRUE(mManager->IsRedrawRequested()) << "moving asks for a redraw";
    EXPECT_EQ("30,40,80,90", Text(inner->GetRect()));

    TWindow box;
    // The children reach 60 across and 150 down, so the width stays 100 and the height grows to
    // 150.
    box.SetWindowSize(100, 100);
    Add(&box, "x", TRect(0, 0, 60, 10));
    Add(&box, "y", TRect(0, 100, 10, 150));
    box.FitToChildren();
    EXPECT_EQ(100u, box.GetWindowWidth()) << "never shrinks";
    EXPECT_EQ(150u, box.GetWindowHeight());
}

TEST(WindowFlags, SetFlagsChangesOnlyItsByte)
{
    TModalWindow modal;
    // Bits 8 to 15 are the ones SetFlags can change. Zero leaves the low byte's two flags
    // standing, and all ones adds just 0xFF00 to them.
    modal.SetFlags(0);
    EXPECT_EQ(unsigned(TWindow::kFlagModal | TWindow::kFlagTakesFocus), modal.GetFlags());
    modal.SetFlags(0xFFFFFFFFu);
    EXPECT_EQ(0xFF03u, modal.GetFlags()) << "bits above 15 are cleared, the low byte kept";
}

TEST_F(WindowTest, HitTestingFindsTheDeepestVisibleWindow)
{
    Probe* back = Add(mScreen, "back", TRect(0, 0, 400, 400));
    Probe* front = Add(mScreen, "front", TRect(100, 100, 200, 200));
    // On the screen inner covers 110 up to but not including 120, so 119 hits it and 120 falls to
    // front. Likewise x = 200 is already past front and reaches back.
    Probe* inner = Add(front, "inner", TRect(10, 10, 20, 20));
    struct Case {
        int x, y;
        TWindow* expected;
    } cases[] = {
        {110, 110, inner}, {120, 120, front}, {119, 119, inner}, {99, 150, back}, {200, 150, back},
        {500, 500, mScreen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, mScreen->ChildWindowFromPoint(TPoint(c.x, c.y), -1)) << c.x << "," << c.y;

    front->SetFlags(front->GetFlags() & ~unsigned(TWindow::kFlagEnabled));
    EXPECT_EQ(back, mScreen->ChildWindowFromPoint(TPoint(110, 110), -1)) << "a disabled window hides its children";
    // Unlike the name search, depth 0 does not return the window asked.
    EXPECT_EQ(nullptr, mScreen->ChildWindowFromPoint(TPoint(110, 110), 0));

    TWindow loose;
    Probe* child = Add(&loose, "child", TRect(0, 0, 50, 50));
    EXPECT_FALSE(TWindow::IsVisible(child)) << "a tree without a modal window is never visible";
    // The point lies inside the child, but an invisible child cannot be hit, so the window asked
    // is the answer.
    EXPECT_EQ(&loose, loose.ChildWindowFromPoint(TPoint(5, 5), -1));
}

TEST_F(WindowTest, DestroyAllChildrenDefersTheDeletion)
{
    Probe* panel = Add(mScreen, "panel", TRect(0, 0, 100, 100));
    Add(panel, "a", TRect());
    Add(panel, "b", TRect());
    // Empties the log, so that what follows comes from the destruction alone.
    Take();
    panel->DestroyAllChildren();
    EXPECT_TRUE(panel->GetChildren().empty());
    EXPECT_TRUE(Take().empty()) << "nothing deleted yet";
    // The next event triggers the deletion, before the panel receives it. b goes first because it
    // was added last and lies in front.
    Send(TEvent::kEventMouseMove, 50, 50);
    EXPECT_EQ((Log{"~b", "~a", "panel move 50,50"}), Take());
}

} // namespace
} // namespace wintest
