// TWindowManager: routing the events of the main loop. Mouse events go to
// the mouse listeners while there are any, else to the deepest window under
// the pointer; key events go to the focus window; idle and redraw events run
// the top modal window's tasks and draw; a full-screen toggle is told to
// every window of the top modal window.

#include "core/window/window_manager.h"

#include "core/platform/event.h"
#include "core/task/task.h"
#include "core/window/modal_window.h"
#include "core/window/window_services.h"
#include "core/window/window_spider.h"

namespace {

const uint32_t kEventIgnored = 2;
const int kCursorRelative = 1;

} // namespace

void TWindowManager::HandleEvent(TEvent* event)
{
    if (!event || event->type == kEventIgnored)
        return;
    ClearDestroyedWindows();
    if (mModals.empty())
        return;
    TDispatchScope dispatching(*this);
    switch (event->type) {
    case TEvent::kEventIdle:
        GetTopModalWindow()->DoModalProcess(TTask::kContextNormal);
        DispatchMessages();
        DrawStack();
        DispatchMessages();
        break;
    case TEvent::kEventMouseDown:
    case TEvent::kEventExtendedMouse:
    case TEvent::kEventMouseUp:
    case TEvent::kEventMouseMove:
    case TEvent::kEventMouseHover:
        if (!mListeners.empty())
            RouteToListeners(event);
        else if (!RouteMouse(event))
            break;
        DispatchMessages();
        break;
    case TEvent::kEventMouseLeave:
        TellListenersMouseLeft();
        DispatchMessages();
        break;
    case TEvent::kEventKeyDown:
    case TEvent::kEventKeyUp:
    case TEvent::kEventChar: {
        TWindow* target = mFocus ? mFocus : GetTopModalWindow();
        target->HandleEvent(event, false);
        DispatchMessages();
        break;
    }
    case TEvent::kEventRedraw:
        InvalidateScreen();
        DispatchMessages();
        DrawStack();
        DispatchMessages();
        break;
    case TEvent::kEventFocus:
        // The game's main loop handles focus changes.
        break;
    case TEvent::kEventFullscreenToggle: {
        DispatchMessages();
        // The top modal window and everything in it hear of the new mode
        // first; then the event takes the way of every other code.
        TFullscreenToggleSpider told;
        told.Process(GetTopModalWindow());
        if (TModalWindow* top = GetTopModalWindow())
            top->HandleEvent(event, false);
        break;
    }
    default:
        DispatchMessages();
        if (TModalWindow* top = GetTopModalWindow())
            top->HandleEvent(event, false);
        break;
    }
}

bool TWindowManager::RouteMouse(TEvent* event)
{
    if (event->type == TEvent::kEventMouseMove && mPlatform->GetCursorMode() == kCursorRelative)
        return false;
    TModalWindow* top = GetTopModalWindow();
    TPoint point = event->point;
    top->ScreenToClient(&point);
    TWindow* target = top->ChildWindowFromPoint(point, -1);
    TEvent local = *event;
    target->ScreenToClient(&local.point);
    target->HandleEvent(&local, false);
    return true;
}

void TWindowManager::RouteToListeners(TEvent* event)
{
    TModalWindow* top = GetTopModalWindow();
    const int cursorMode = mPlatform->GetCursorMode();
    // Handlers add and drop listeners: walk the list as it was, skipping
    // windows that stopped listening meanwhile.
    const std::vector<TWindow*> listeners = mListeners;
    for (TWindow* listener : listeners) {
        if (!IsMouseListener(listener))
            continue;
        TRect screen;
        listener->GetWindowRect(&screen);
        bool takes = screen.Contains(event->point) || cursorMode != 0;
        if (!takes) {
            listener->OnMouseLeave();
            takes = IsMouseListener(listener);
        }
        if (takes) {
            TEvent local = *event;
            if (event->type != TEvent::kEventMouseMove || cursorMode == 0)
                listener->ScreenToClient(&local.point);
            listener->HandleEvent(&local, false);
        }
        if (GetTopModalWindow() != top)
            return;
    }
}

void TWindowManager::TellListenersMouseLeft()
{
    TModalWindow* top = GetTopModalWindow();
    const std::vector<TWindow*> listeners = mListeners;
    for (TWindow* listener : listeners) {
        if (IsMouseListener(listener))
            listener->OnMouseLeave();
        if (GetTopModalWindow() != top)
            return;
    }
}
