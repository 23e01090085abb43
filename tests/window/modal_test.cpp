// Modal windows: Enter and the default action, clocks and tasks of covered
// modal windows, window animations, default focus and the root screen.

#include "window/window_fixture.h"

#include "core/window/window_anim.h"

namespace wintest {
namespace {

// Each test starts with a 400 by 300 modal window above the 800 by 600 root screen, holding one
// child that can take the focus.
class ModalTest : public WindowTest {
protected:
    ModalTest()
    {
        mDialog = Push("dialog", TRect(100, 100, 500, 400));
        mField = Add(mDialog, "field", TRect(10, 10, 200, 40));
        AttachScript();
        Take();
    }

    ProbeModal* mDialog;
    Probe* mField;
};

TEST_F(ModalTest, EnterWithoutADefaultButtonSendsTheDefaultAction)
{
    mManager->SetFocus(mField);
    Take();
    Send(TEvent::kEventChar, 0, 0, '\r');
    EXPECT_EQ((Log{"field char \r", "field message 2 ", "dialog message 2 ", "script 2 "}), Take())
        << "to the focus window, which had passed the Enter on";

    // With no focus window the default action starts at the modal window, so the line of the field
    // drops out.
    mManager->SetFocus(nullptr);
    Send(TEvent::kEventChar, 0, 0, '\r');
    EXPECT_EQ((Log{"dialog message 2 ", "script 2 "}), Take());

    Send(TEvent::kEventChar, 0, 0, 'x');
    Send(TEvent::kEventKeyDown, 0, 0, 'x');
    EXPECT_EQ((Log{"dialog message 4 raw:x", "script 4 raw:x"}), Take())
        << "other characters are not the modal window's; an unhandled key-down is a press of any key";
}

TEST_F(ModalTest, DefaultFocusFollowsTheModalWindowsFocus)
{
    EXPECT_EQ(mDialog, mManager->GetFocus());
    // The dialog holds the focus at this moment, so a new default takes it over at once; two lines
    // further down the field holds it and a changed default moves nothing.
    mDialog->SetDefaultFocus(mField);
    EXPECT_EQ(mField, mManager->GetFocus());
    mDialog->SetDefaultFocus(nullptr);
    EXPECT_EQ(mField, mManager->GetFocus()) << "the modal window no longer held the focus";

    mManager->SetFocus(mDialog);
    mDialog->SetDefaultFocus(nullptr);
    EXPECT_EQ(nullptr, mManager->GetFocus());

    // The focus is null when this default is set. Covering and uncovering the dialog is what hands
    // the focus to the field.
    mDialog->SetDefaultFocus(mField);
    ProbeModal* top = Push("top", TRect(0, 0, 10, 10));
    Take();
    mManager->PopModal("top");
    EXPECT_EQ(mField, mManager->GetFocus()) << "a modal window that is on top again passes the focus on";
    (void)top;
}

TEST_F(ModalTest, OnlyTheTopModalWindowRunsItsTasksAndClock)
{
    Probe* ticker = Add(mScreen, "ticker", TRect());
    mManager->PopModal("dialog");
    ticker->StartWindowAnimation(10, true, false, false);
    Idle(10);
    const int before = ticker->mAnimations;
    EXPECT_GE(before, 1);

    Push("cover", TRect(0, 0, 800, 600));
    const unsigned frozen = mScreen->GetClock()->GetTime();
    // Ten steps of 10 give the ticker time for about ten more turns, so a clock that ran on would
    // show in the count.
    for (int i = 0; i < 10; ++i)
        Idle(10);
    EXPECT_EQ(before, ticker->mAnimations) << "covered: no animation";
    EXPECT_EQ(frozen, mScreen->GetClock()->GetTime());

    mManager->PopModal("cover");
    Idle(10);
    EXPECT_EQ(before + 1, ticker->mAnimations) << "no time was lost or caught up while covered";
}

TEST_F(ModalTest, AnimationsEndWhenAskedOrWhenTheirWindowGoes)
{
    mField->StartWindowAnimation(10, true, false, false);
    Idle(10);
    const int started = mField->mAnimations;
    mField->StopWindowAnimation();
    Idle(10);
    Idle(10);
    EXPECT_EQ(started, mField->mAnimations);

    // Makes OnTaskAnimate answer false: the task runs once more, then ends, hence one extra count
    // after two idles.
    mField->mAnimate.handles = false;
    mField->StartWindowAnimation(10, true, false, false);
    Idle(10);
    Idle(10);
    EXPECT_EQ(started + 1, mField->mAnimations) << "false from OnTaskAnimate ends it";

    mField->mAnimate.handles = true;
    mField->StartWindowAnimation(10, true, false, false);
    // The window goes with its animation still running; the idles after it must get by without the
    // destroyed window.
    mManager->SafeDestroyWindow(mField);
    for (int i = 0; i < 3; ++i)
        Idle(10);

    TWindow loose;
    EXPECT_EQ(nullptr, loose.GetWindowAnim()) << "no modal window, no task list to join";
}

TEST_F(ModalTest, OpaqueChildrenMakeTheirModalWindowOpaque)
{
    mDialog->SetWindowPos(0, 0);
    mDialog->SetWindowSize(800, 600);
    Probe* cover = Add(mDialog, "cover", TRect(0, 0, 800, 600));
    Probe* inner = Add(cover, "inner", TRect(0, 0, 800, 600));
    // The flag is set two levels down, on a window already in the tree, so the dialog has to learn
    // of it through the window in between.
    inner->SetFlags(inner->GetFlags() | TWindow::kFlagOpaque);
    EXPECT_TRUE(mDialog->HasFlag(TWindow::kFlagOpaque)) << "full size against the modal window itself";
    // Orphaning hands the subtree back to the test, which deletes it at the end.
    mDialog->OrphanChild(cover);
    EXPECT_FALSE(mDialog->HasFlag(TWindow::kFlagOpaque)) << "its opaque window left with the subtree";
    delete cover;
}

TEST_F(ModalTest, TheRootScreenIsCreatedOnceAndClearsOnlyOnTop)
{
    TScreen* second = new TScreen();
    mManager->SetScreen(second);
    EXPECT_EQ(mScreen, mManager->GetScreen());
    // The manager kept its first screen and did not take this one, so the test still owns it.
    delete second;
    EXPECT_EQ(800u, mScreen->GetWindowWidth());
    EXPECT_TRUE(mScreen->HasFlag(TWindow::kFlagOpaque));

    mManager->PopModal("dialog");
    Send(TEvent::kEventMouseMove, 700, 500);
    Take();
    Idle();
    EXPECT_EQ((Log{"begin", "fill 0,0,800,600 alpha 0", "end"}), Take());
}

} // namespace
} // namespace wintest
