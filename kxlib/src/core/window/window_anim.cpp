/*
 * Forwards each animation run to the window and, on deletion, clears the window's pointer back to
 * the task.
 */
#include "core/window/window_anim.h"

#include "core/window/window.h"

TWindowAnim::TWindowAnim(TWindow* window, TClock* clock) : TAnimTask(clock), mWindow(window)
{
}

TWindowAnim::~TWindowAnim()
{
    if (mWindow)
        mWindow->mAnim = nullptr;
}

bool TWindowAnim::Animate()
{
    return mWindow && mWindow->OnTaskAnimate();
}
