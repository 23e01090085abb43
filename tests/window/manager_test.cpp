// The window manager: mouse capture, the modal stack, frame pacing and
// drawing, and deferred destruction: a window destroyed while an event or
// message is dispatched to it, or while it holds the capture or the focus,
// is never touched again (these tests matter most under ASan).

#include "window/window_fixture.h"

namespace wintest {
namespace {

// Drives the window manager with hand-sent events and compares the log that probe windows and the
// recording renderer write. Probes log what reaches them and can run an action from inside a
// handler, which is how windows get destroyed, popped or released in the middle of a dispatch.
// Take returns the log and empties it, so each comparison covers what happened since the previous
// one. Destruction has two steps: a window is first marked and cut off from input, then deleted at
// the start of a later outermost event. That is why the destructor entries, such as ~button,
// appear at the head of the next log.
const uint32_t kDown = TEvent::kEventMouseDown;
const uint32_t kMove = TEvent::kEventMouseMove;

TEST_F(WindowTest, ListenersCaptureTheMouse)
{
    Probe* slider = Add(mScreen, "slider", TRect(100, 100, 200, 120));
    Probe* other = Add(mScreen, "other", TRect(300, 300, 400, 400));
    // Adding the same listener twice must count once: the events below arrive singly, and a single
    // removal is enough to end the capture.
    mManager->AddMouseListener(slider);
    mManager->AddMouseListener(slider);
    Send(kMove, 150, 110);
    Send(kDown, 350, 350);
    // Coordinates are local to the listener even outside it: 350 - 100 gives 250 on both axes.
    EXPECT_EQ((Log{"slider move 50,10", "slider leave", "slider down 250,250"}), Take())
        << "outside its area a listener is told it left, then gets the event all the same";

    // Leave is sent again for this second click outside, although the slider has already been told
    // once. The click that triggers it is then lost; it is not passed on to the window under the
    // mouse.
    slider->mLeave.action = [&] { mManager->RemoveMouseListener(slider); };
    Send(kDown, 350, 350);
    EXPECT_EQ((Log{"slider leave"}), Take()) << "one that stops listening on leave gets nothing";
    Send(kDown, 350, 350);
    EXPECT_EQ((Log{"other down 50,50"}), Take());

    mManager->AddMouseListener(other);
    Send(TEvent::kEventMouseLeave);
    EXPECT_EQ((Log{"other leave"}), Take());
}

TEST_F(WindowTest, RelativeMouseModeDropsMovesButNotClicks)
{
    Add(mScreen, "panel", TRect(0, 0, 100, 100));
    // Puts the platform into relative mouse mode.
    mPlatform.mCursorMode = 1;
    Send(kMove, 10, 10);
    Send(kDown, 10, 10);
    EXPECT_EQ((Log{"panel down 10,10"}), Take());
}

TEST_F(WindowTest, PushingAModalReleasesTheCaptureAndTakesTheFocus)
{
    Probe* slider = Add(mScreen, "slider", TRect(100, 100, 200, 120));
    mManager->AddMouseListener(slider);
    ProbeModal* dialog = Push("dialog", TRect(200, 150, 600, 450));
    EXPECT_EQ((Log{"slider leave", "dialog focus"}), Take());
    EXPECT_FALSE(mManager->IsMouseListener(slider));
    EXPECT_EQ(dialog, mManager->GetTopModalWindow());
    // A modal window becomes a child of the one that was on top, and the clock of the window it
    // covers is paused until it is on top again.
    EXPECT_EQ(mScreen, dialog->GetParent());
    EXPECT_TRUE(mScreen->GetClock()->IsPaused());
    EXPECT_FALSE(dialog->GetClock()->IsPaused());

    // Only the top modal window gets input, in its own coordinates.
    Add(dialog, "ok", TRect(10, 10, 110, 60));
    // The first click lies outside the dialog, which begins at 200,150. The second is 220 - 200 -
    // 10 = 10 and 170 - 150 - 10 = 10 inside the ok button, which does not take the focus, so it
    // goes to the dialog.
    Send(kDown, 120, 110);
    Send(kDown, 220, 170);
    EXPECT_EQ((Log{"dialog focus", "ok down 10,10", "dialog focus"}), Take())
        << "a click outside the dialog goes to the dialog itself";

    ProbeModal* zeroSized = Push("zero", TRect());
    EXPECT_EQ("0,0,400,300", Text(zeroSized->GetRect())) << "an empty modal window takes its parent's size";
}

TEST_F(WindowTest, PopModalByIdTextPopsEverythingAboveIt)
{
    ProbeModal* first = Push("first", TRect(0, 0, 800, 600));
    ProbeModal* second = Push("second", TRect(0, 0, 800, 600));
    Probe* inside = Add(second, "inside", TRect(0, 0, 10, 10));
    Add(inside, "deeper", TRect(0, 0, 5, 5));
    Push("third", TRect(0, 0, 800, 600));
    mPlatform.Advance(50);
    Take();

    mManager->PopModal("nobody");
    EXPECT_STREQ("third", mManager->GetTopModalWindow()->GetName().c_str()) << "nothing popped";
    // Two windows go: third, because it lies above, and second itself. Each pop moves the focus to
    // the window below, hence second focus and then first focus in the log.
    mManager->PopModal(second->GetIdText());
    EXPECT_EQ(first, mManager->GetTopModalWindow());
    EXPECT_EQ(first, mManager->GetFocus());
    EXPECT_FALSE(first->GetClock()->IsPaused()) << "the new top runs again";
    EXPECT_EQ((Log{"second focus", "first focus", "deeper popped", "inside popped"}), Take())
        << "descendants hear of the pop children first; nothing is deleted yet";
    // PopModal itself deletes nothing; an idle event is enough to trigger the deletion.
    Idle();
    Log log = Take();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "~inside")) << "deleted at the next event";
}

TEST_F(WindowTest, FramesArePacedAndDrawnOnlyWhenAsked)
{
    // The frame counts are running totals. The second 5 ms step asks for a frame too early, and
    // the request is kept until 7 more milliseconds make 12. In the background 12 ms are not
    // enough, but 200 are. The 7 ms step after the first frame draws nothing, since nobody asked
    // for a frame.
    struct Step {
        unsigned advance;
        bool invalidate;
        bool foreground;
        int frames;
    } steps[] = {
        {0, true, true, 1},    {5, false, true, 1},    {7, false, true, 1},  {0, true, true, 2},
        {5, true, true, 2},    {7, false, true, 3},    {12, true, false, 3}, {188, false, false, 4},
    };
    for (const Step& s : steps) {
        mPlatform.mForeground = s.foreground;
        if (s.invalidate)
            mManager->InvalidateScreen();
        Idle(s.advance);
        EXPECT_EQ(s.frames, mRenderer.mFrames) << "after " << s.advance << " ms";
    }
    // Suspension wins over both a pending request and any amount of elapsed time.
    mManager->SetDrawingSuspended(true);
    mManager->InvalidateScreen();
    Idle(500);
    EXPECT_EQ(4, mRenderer.mFrames) << "nothing while a movie plays";
}

TEST_F(WindowTest, DrawingTraversalPushesViewportAndClip)
{
    Probe* panel = Add(mScreen, "panel", TRect(100, 100, 300, 300));
    // The inner window starts at 100 + 150 = 250 and would reach 350, but the panel ends at 300,
    // so its viewport keeps the full size while its clip is cut to 300. The outside window starts
    // at 600, beyond the panel, and its clip is empty.
    Add(panel, "inner", TRect(150, 150, 250, 250));
    Add(panel, "outside", TRect(500, 0, 600, 10));
    Probe* hidden = Add(mScreen, "hidden", TRect(0, 0, 10, 10));
    Add(hidden, "hidden child", TRect(0, 0, 5, 5));
    // Clearing the enabled bit on the parent is enough to keep its child from being drawn as well.
    hidden->SetFlags(hidden->GetFlags() & ~unsigned(TWindow::kFlagEnabled));
    mRenderer.mLogStacks = true;
    Take();
    Idle();
    EXPECT_EQ((Log{"begin", "viewport 0,0,800,600", "clip 0,0,800,600", "fill 0,0,800,600 alpha 0",
                   "viewport 100,100,300,300", "clip 100,100,300,300", "draw panel",
                   "viewport 250,250,350,350", "clip 250,250,300,300", "draw inner", "end"}),
              Take())
        << "back to front; a window clipped away entirely and a disabled one are not drawn";
    // One entry must remain on each stack, which shows that every push during the traversal was
    // matched by a pop.
    EXPECT_EQ(1u, mRenderer.mViewports.size());
    EXPECT_EQ(1u, mRenderer.mClips.size());
}

TEST_F(WindowTest, AFullSizeOpaqueModalHidesWhatLiesBelow)
{
    Add(mScreen, "scene", TRect(0, 0, 800, 600));
    ProbeModal* dialog = Push("dialog", TRect(100, 100, 300, 300));
    Take();
    Idle();
    EXPECT_EQ((Log{"begin", "draw scene", "draw dialog", "end"}), Take())
        << "the root screen clears only while on top";

    // The cover is larger than its dialog, which is 200 by 200 at this point. Its opaque flag
    // passes up to the dialog.
    Probe* cover = Add(dialog, "cover", TRect(0, 0, 800, 600));
    cover->SetFlags(cover->GetFlags() | TWindow::kFlagOpaque);
    cover->SetWindowSize(800, 600);
    EXPECT_TRUE(dialog->HasFlag(TWindow::kFlagOpaque));
    // The dialog now fills the whole screen and is opaque, so the scene below is skipped.
    dialog->SetWindowPos(0, 0);
    dialog->SetWindowSize(800, 600);
    Take();
    Idle(20);
    EXPECT_EQ((Log{"begin", "draw dialog", "draw cover", "end"}), Take());

    // Taking the child out of its parent returns its ownership to the test, which then deletes it
    // directly.
    dialog->OrphanChild(cover);
    delete cover;
    EXPECT_FALSE(dialog->HasFlag(TWindow::kFlagOpaque)) << "its only opaque child is gone";
    // The dialog is no longer opaque, so it is this setting that keeps the scene from being drawn.
    AttachScript()->DoLuaString("SetTopModalOnly(true)");
    Take();
    Idle(20);
    EXPECT_EQ((Log{"begin", "draw dialog", "end"}), Take());
}

TEST_F(WindowTest, APopWhileDrawingAbandonsTheRestOfTheFrame)
{
    Push("dialog", TRect(0, 0, 100, 100));
    // Pops the dialog from inside Draw. It sits on the root screen, which is drawn before the
    // dialog, so the stack changes while the dialog is still due. The frame must still be closed
    // with its end call.
    struct Popper : Probe {
        using Probe::Probe;
        void Draw() override
        {
            Probe::Draw();
            TWindowManager::GetInstance()->PopModal("dialog");
        }
    };
    mScreen->AdoptChild(new Popper(&mLog, "popper", TRect(0, 0, 10, 10)), true);
    Take();
    Idle();
    EXPECT_EQ((Log{"begin", "draw popper", "end"}), Take()) << "the dialog is not drawn";
}

// Destruction during dispatch

TEST_F(WindowTest, AWindowDestroyedByItsOwnHandlerIsNotTouchedAgain)
{
    Add(mScreen, "back", TRect(0, 0, 100, 100));
    Probe* front = Add(mScreen, "front", TRect(0, 0, 100, 100));
    Probe* button = Add(front, "button", TRect(0, 0, 50, 50));
    // Without this the button would not claim the focus on a click, and the check that a destroyed
    // window does not receive it would prove nothing.
    button->TakeFocusOnClick();
    button->mDown.action = [&] { mManager->SafeDestroyWindow(button); };
    Take();
    Send(kDown, 10, 10);
    EXPECT_EQ((Log{"button down 10,10"}), Take()) << "neither focus nor fall-through after its own destruction";
    EXPECT_NE(button, mManager->GetFocus());

    // The handler asks for the deletion while its own window is still being dispatched to. The
    // request has to be put off, or the return from the handler would land in a deleted window.
    front->mDown.action = [&] {
        mManager->SafeDestroyWindow(front);
        mManager->ClearDestroyedWindows();  // too early: still dispatching
    };
    Send(kDown, 10, 10);
    EXPECT_EQ((Log{"~button", "front down 10,10"}), Take()) << "the button goes at the start of this event";
    Send(kDown, 10, 10);
    EXPECT_EQ((Log{"~front", "back down 10,10"}), Take());
}

TEST_F(WindowTest, DestroyingTheParentEndsTheBubbling)
{
    Probe* panel = Add(mScreen, "panel", TRect(0, 0, 100, 100));
    Probe* child = Add(panel, "child", TRect(0, 0, 50, 50));
    // The event would next go from the child to the panel, which is marked as destroyed by then.
    child->mUp.action = [&] { mManager->SafeDestroyWindow(panel); };
    // With a script attached, a message sent to it would show up in the log.
    AttachScript();
    Take();
    Send(TEvent::kEventMouseUp, 10, 10);
    EXPECT_EQ((Log{"child up 10,10"}), Take()) << "no press-any-key either: the walk never reached a modal window";
}

TEST_F(WindowTest, ACaptureOrFocusHolderThatIsDestroyedLetsGo)
{
    Probe* panel = Add(mScreen, "panel", TRect(0, 0, 100, 100));
    Probe* slider = Add(panel, "slider", TRect(0, 0, 50, 50));
    mManager->AddMouseListener(slider);
    mManager->SetFocus(slider);
    // Destroys the parent rather than the holder itself: capture and focus must be released for
    // the descendants of a destroyed window too.
    slider->mMove.action = [&] { mManager->SafeDestroyWindow(panel); };
    Take();
    Send(kMove, 10, 10);
    EXPECT_FALSE(mManager->IsMouseListener(slider));
    EXPECT_EQ(nullptr, mManager->GetFocus()) << "focus inside a destroyed window is dropped at once";
    // This key event first deletes both windows and then finds no focus, so no probe logs it.
    Send(TEvent::kEventKeyDown, 10, 10, 'x');
    Send(kMove, 10, 10);
    EXPECT_EQ((Log{"slider move 10,10", "~panel", "~slider"}), Take()) << "the root screen gets both";
}

TEST_F(WindowTest, AModalWindowClosedByItsOwnClickDoesNotKeepTheFocus)
{
    ProbeModal* dialog = Push("dialog", TRect(0, 0, 200, 200));
    Probe* close = Add(dialog, "close", TRect(0, 0, 50, 50));
    // A click normally ends with the focus going to the modal window, which here has already been
    // popped.
    close->mDown.action = [&] { mManager->PopModal("dialog"); };
    Take();
    Send(kDown, 10, 10);
    EXPECT_EQ(mScreen, mManager->GetFocus());
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    // The next event deletes the dialog and its children; the focus must no longer point at any of
    // them.
    Send(TEvent::kEventKeyDown, 0, 0, 'x');
    Log log = Take();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "~close"));
}

TEST_F(WindowTest, ANestedEventDeletesNothingTheOuterDispatchIsOn)
{
    Probe* panel = Add(mScreen, "panel", TRect(0, 0, 100, 100));
    Probe* button = Add(panel, "button", TRect(0, 0, 50, 50));
    button->mDown.action = [&] {
        mManager->SafeDestroyWindow(panel);
        // The nested event must not run the deferred deletion, since the outer dispatch is still
        // inside the button's handler. The panel and the button go with the next outermost event
        // instead.
        Send(kMove, 500, 500);  // an event handed in from inside a handler
    };
    Take();
    Send(kDown, 10, 10);
    EXPECT_EQ((Log{"button down 10,10"}), Take());
    Send(kMove, 700, 500);
    EXPECT_EQ((Log{"~panel", "~button"}), Take());
}

TEST_F(WindowTest, WindowsDeletedDirectlyLeaveNoDanglingEntries)
{
    Probe* panel = Add(mScreen, "panel", TRect(0, 0, 100, 100));
    mManager->SetFocus(panel);
    mManager->AddMouseListener(panel);
    // Bypasses the deferred path, so the destructor alone has to remove the window from its
    // parent, the focus and the listeners.
    delete panel;
    EXPECT_TRUE(mScreen->GetChildren().empty());
    EXPECT_EQ(nullptr, mManager->GetFocus());
    EXPECT_FALSE(mManager->IsMouseListener(panel));

    ProbeModal* dialog = Push("dialog", TRect(0, 0, 100, 100));
    Probe* field = Add(dialog, "field", TRect(0, 0, 10, 10));
    // The default focus is a child that dies together with the dialog, so neither it nor the
    // dialog may receive the focus afterwards.
    dialog->SetDefaultFocus(field);
    delete dialog;
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    EXPECT_EQ(mScreen, mManager->GetFocus());
    // Sends a click and an idle event through the manager to touch whatever entries might have
    // been left behind.
    Send(kDown, 10, 10);
    Idle();
}

TEST_F(WindowTest, EventsWithoutAStackAreIgnored)
{
    // Pops the root screen itself, so the events that follow find no modal window, no focus and no
    // screen.
    mManager->_PopModal();
    EXPECT_EQ(nullptr, mManager->GetTopModalWindow());
    EXPECT_EQ(nullptr, mManager->GetScreen());
    Send(kDown, 10, 10);
    Idle();
    Send(2);
    EXPECT_EQ(0, mRenderer.mFrames);
}

} // namespace
} // namespace wintest
