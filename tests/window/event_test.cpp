// Events inside the tree: which windows an event reaches, in which order and
// coordinates; focus from clicks; the press-any-key messages at a modal
// window.

#include "window/window_fixture.h"

namespace wintest {
namespace {

// back (100,100)-(300,300) holding inner (10,10)-(60,60); front
// (200,200)-(400,400) in front of back.
class EventTest : public WindowTest {
protected:
    EventTest()
    {
        mBack = Add(mScreen, "back", TRect(100, 100, 300, 300));
        mInner = Add(mBack, "inner", TRect(10, 10, 60, 60));
        mFront = Add(mScreen, "front", TRect(200, 200, 400, 400));
        AttachScript();
        Take();
    }

    Probe* Find(const std::string& name)
    {
        return static_cast<Probe*>(mScreen->GetChildWindow(name.c_str(), -1));
    }

    Probe* mBack;
    Probe* mInner;
    Probe* mFront;
};

TEST_F(EventTest, EventsFallThroughToWhatLiesBehindThenToTheParent)
{
    const uint32_t down = TEvent::kEventMouseDown, up = TEvent::kEventMouseUp, key = TEvent::kEventKeyDown;
    struct Case {
        uint32_t type;
        int x, y;
        const char* focus;    // the focus window, for key events
        const char* handler;  // the window that handles the event, if any
        Log expected;
    } cases[] = {
        {down, 120, 120, nullptr, nullptr, {"inner down 10,10", "back down 20,20"}},
        {down, 250, 250, nullptr, nullptr, {"front down 50,50", "back down 150,150"}},
        {down, 250, 250, nullptr, "front", {"front down 50,50"}},
        {down, 350, 350, nullptr, nullptr, {"front down 150,150"}},
        {TEvent::kEventMouseMove, 120, 120, nullptr, "inner", {"inner move 10,10"}},
        {TEvent::kEventMouseHover, 210, 120, nullptr, nullptr, {"back hover 110,20"}},
        {TEvent::kEventExtendedMouse, 299, 299, nullptr, "back", {"front extended 99,99", "back extended 199,199"}},
        {up, 500, 500, nullptr, nullptr, {"script 4 mouse:up"}},
        {up, 120, 120, nullptr, "back", {"inner up 10,10", "back up 20,20"}},
        {up, 120, 120, nullptr, nullptr, {"inner up 10,10", "back up 20,20", "script 4 mouse:up"}},
        {key, 0, 0, "inner", nullptr,
         {"inner keydown A", "back keydown A", "inner message 4 raw:A", "back message 4 raw:A", "script 4 raw:A"}},
        {key, 0, 0, nullptr, nullptr, {"script 4 raw:A"}},
        // Key events keep their point while bubbling: here it lies over
        // back, behind front.
        {key, 250, 250, "front", "back", {"front keydown A", "back keydown A"}},
        {TEvent::kEventKeyUp, 0, 0, "inner", nullptr, {"inner keyup A", "back keyup A"}},
        {TEvent::kEventChar, 0, 0, "front", "front", {"front char A"}},
    };
    for (const Case& c : cases) {
        for (Probe* probe : {mBack, mInner, mFront}) {
            probe->mDown.handles = probe->mUp.handles = probe->mMove.handles = false;
            probe->mHover.handles = probe->mExtended.handles = probe->mKeyDown.handles = false;
            probe->mKeyUp.handles = probe->mChar.handles = false;
        }
        if (c.handler) {
            Probe* h = Find(c.handler);
            h->mDown.handles = h->mUp.handles = h->mMove.handles = h->mHover.handles = true;
            h->mExtended.handles = h->mKeyDown.handles = h->mKeyUp.handles = h->mChar.handles = true;
        }
        mManager->SetFocus(c.focus ? Find(c.focus) : nullptr);
        Take();
        Send(c.type, c.x, c.y, 'A');
        EXPECT_EQ(c.expected, Take()) << "event " << c.type << " at " << c.x << "," << c.y;
    }
}

TEST_F(EventTest, AMouseDownFocusesTheFirstWindowThatTakesFocusEvenWhenHandled)
{
    mInner->mDown.handles = true;
    Send(TEvent::kEventMouseDown, 120, 120);
    EXPECT_EQ(mScreen, mManager->GetFocus()) << "the modal window takes the focus";

    mBack->TakeFocusOnClick();
    Take();
    Send(TEvent::kEventMouseDown, 120, 120);
    EXPECT_EQ((Log{"inner down 10,10", "back focus"}), Take());
    EXPECT_EQ(mBack, mManager->GetFocus());

    // Only the first window on the way takes it: back does not, a second
    // time, while the event falls through to it.
    mInner->mDown.handles = false;
    mInner->TakeFocusOnClick();
    Send(TEvent::kEventMouseDown, 120, 120);
    EXPECT_EQ((Log{"inner down 10,10", "inner focus", "back down 20,20"}), Take());

    Send(TEvent::kEventMouseUp, 120, 120);
    EXPECT_EQ(mInner, mManager->GetFocus()) << "other mouse events do not move the focus";
}

TEST_F(EventTest, AModalWindowPassesAClickedFocusToItsDefaultFocus)
{
    mScreen->SetDefaultFocus(mFront);
    Take();
    Send(TEvent::kEventMouseDown, 120, 120);
    EXPECT_EQ(mFront, mManager->GetFocus());
    EXPECT_EQ((Log{"inner down 10,10", "front focus", "back down 20,20"}), Take());
}

} // namespace
} // namespace wintest
