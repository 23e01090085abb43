#include "core/window/window_manager.h"

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/task/task_list.h"
#include "core/window/window_script.h"

namespace {

const unsigned kForegroundFrame = 12;
const unsigned kBackgroundFrame = 200;

} // namespace

TWindowManager::~TWindowManager() = default;

TWindowManager* TWindowManager::GetInstance()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetWindowManager() : nullptr;
}

void TWindowManager::AttachWindowScript(TWindowScript* script)
{
    mScript = script;
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->AdoptTask(script);
}

bool TWindowManager::EnableStringTable(bool on)
{
    return mScript ? mScript->EnableStringTable(on) : false;
}

void TWindowManager::DrawStack()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (mDrawingSuspended || !mRedrawRequested || !platform)
        return;
    unsigned now = platform->Timer();
    unsigned pace = platform->IsForeground() ? kForegroundFrame : kBackgroundFrame;
    if (now - mLastDraw < pace)
        return;
    mLastDraw = now;
    mRedrawRequested = false;
    platform->GetTaskList()->DoAll(TTask::kContextDraw);
    TRenderer* renderer = TRenderer::GetInstance();
    // The window stack is drawn here once windows exist; until then the
    // frame holds what the drawing-context tasks drew.
    if (renderer->BeginDraw(false))
        renderer->EndDraw(true);
}
