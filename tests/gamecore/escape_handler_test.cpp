// The Escape-handling window base and the search for it in a window tree,
// and the window helpers.

#include "src/core/escape_handler.h"
#include "src/core/window_helpers.h"

#include "core/window/modal_window.h"

#include <gtest/gtest.h>

#include <memory>

using namespace torvik_interactive;

namespace {

// Adopts a new window of the class as the parent's front child.
template <class T>
T* Add(TWindow* parent, const char* name)
{
    T* child = new T();
    child->SetName(name);
    // Passing false puts the child in front of its siblings, so a window added later is searched
    // earlier. The tree tests below rely on this order.
    parent->AdoptChild(child, false);
    return child;
}

TEST(EscapeHandler, IdentityAndTheBaseAnswer)
{
    std::unique_ptr<TWindow> made(TWindow::CreateFromId(EscapeHandler::ClassId()));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("EscapeHandler", made->GetTypeName());
    EXPECT_TRUE(made->IsKindOf(TWindow::ClassId()));
    EXPECT_FALSE(TWindow().IsKindOf(EscapeHandler::ClassId()));
    EscapeHandler* handler = TWindow::GetCast<EscapeHandler>(made.get());
    ASSERT_NE(nullptr, handler);
    EXPECT_FALSE(handler->escape_pressed(TEvent::kFlagShift));
}

TEST(ChildWindowFinder, DepthFirstFrontFirstNeverTheRoot)
{
    EscapeHandler root;
    // The root is itself an EscapeHandler but has no children yet, so a search that tested it
    // would return it instead of null.
    EXPECT_EQ(nullptr, ChildWindowFinder<EscapeHandler>::find_window(&root)) << "the root is not tested";

    // Children are adopted at the front: "back" is behind "front".
    Add<EscapeHandler>(&root, "back");
    TWindow* front = Add<TWindow>(&root, "front");
    TWindow* plain = Add<TWindow>(front, "plain");
    EscapeHandler* deep = Add<EscapeHandler>(plain, "deep");
    // The walk goes front, plain, deep and stops there. "back" is a direct child and nearer the
    // root, but it comes after the whole subtree of "front".
    EXPECT_EQ(deep, ChildWindowFinder<EscapeHandler>::find_window(&root))
        << "the front child's subtree comes before the next child";

    EscapeHandler* outer = Add<EscapeHandler>(front, "outer");
    Add<EscapeHandler>(outer, "inner");
    // "outer" was adopted in front of "plain", so the walk is now front, outer. It ends before
    // reaching "inner" or "deep".
    EXPECT_EQ(outer, ChildWindowFinder<EscapeHandler>::find_window(&root))
        << "a window is tested before its children";
}

TEST(WindowHelpers, ClockOfTheModalWindowAndCentre)
{
    TModalWindow modal;
    TWindow* panel = Add<TWindow>(&modal, "panel");
    panel->SetWindowPos(10, 20);
    panel->SetWindowSize(100, 50);
    TWindow* button = Add<TWindow>(panel, "button");
    button->SetWindowPos(5, 5);
    button->SetWindowSize(11, 10);
    EXPECT_EQ(modal.GetClock(), get_clock(button));
    TVec2 centre = get_center(button);
    // Positions add up through the parents: x is 10 + 5 + 11 / 2 = 20.5 and y is 20 + 5 + 10 / 2 =
    // 30. The odd width shows that the half is not rounded away.
    EXPECT_FLOAT_EQ(20.5f, centre.x);
    EXPECT_FLOAT_EQ(30.0f, centre.y);
    TWindow loose;
    // No modal window stands above this one, so there is no clock to find and the answer is null.
    EXPECT_EQ(nullptr, get_clock(&loose));
}

} // namespace
