// TWindowManager: frames. The event loop's frame is drawn only when
// something asked for a redraw, at most once every 12 ms in the foreground
// and every 200 ms in the background; DrawFrame draws one at once. Either
// draws only from the highest full-size opaque modal window up.

#include "core/window/window_manager.h"

#include "core/task/task_list.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/window_services.h"
#include "core/window/window_spider.h"

#include <cstdint>

namespace {

const unsigned kForegroundFrameMs = 12;
const unsigned kBackgroundFrameMs = 200;

} // namespace

void TWindowManager::DrawStack()
{
    mStackChanged = false;
    if (mDrawingSuspended || !mRedrawRequested)
        return;
    if (!mPlatform->IsFullscreen() && !mPlatform->GetDisplayReady())
        return;
    const unsigned now = mPlatform->Timer();
    const unsigned pace = mPlatform->IsForeground() ? kForegroundFrameMs : kBackgroundFrameMs;
    if (uint64_t(now) < uint64_t(mLastDraw) + pace)
        return;
    mLastDraw = now;
    DrawFrame();
}

void TWindowManager::DrawFrame()
{
    // Only a change while this frame is drawn abandons it.
    mStackChanged = false;
    if (mModals.empty())
        return;
    TDispatchScope drawing(*this);
    TWindowClearFlags clearCached(~unsigned(TWindow::kFlagCached));
    clearCached.Process(mModals.front());
    if (TTaskList* tasks = mPlatform->GetTaskList())
        tasks->DoAll(TTask::kContextDraw);
    // The platform's tasks may have pushed or popped modal windows.
    if (TModalWindow* top = GetTopModalWindow())
        top->DoModalProcess(TTask::kContextDraw);
    mRedrawRequested = false;
    if (!mRenderer->BeginDraw(false))
        return;
    DrawLayer();
    mRenderer->EndDraw(true);
}

void TWindowManager::DrawLayer()
{
    if (mStackChanged || mModals.empty())
        return;
    TDispatchScope drawing(*this);
    if (mTopModalOnly) {
        GetTopModalWindow()->DoDraw();
        return;
    }
    // What lies under a full-size opaque modal window is never seen.
    size_t first = 0;
    for (size_t i = mModals.size(); mScreen && i-- > 0;) {
        const TModalWindow* modal = mModals[i];
        if (modal->HasFlag(TWindow::kFlagOpaque) && modal->GetWindowWidth() == mScreen->GetWindowWidth() &&
            modal->GetWindowHeight() == mScreen->GetWindowHeight()) {
            first = i;
            break;
        }
    }
    // A modal window popped while drawing abandons the rest of the frame;
    // one pushed meanwhile waits for the next.
    const size_t end = mModals.size();
    for (size_t i = first; i < end; ++i) {
        mModals[i]->DoDraw();
        if (mStackChanged)
            return;
    }
}
