// TWindow: events inside the tree: the handler for the event code, the focus
// a mouse-down gives, and the fall-through of an unhandled event to the
// window behind under the pointer or to the parent.

#include "core/window/window.h"

#include "core/platform/event.h"
#include "core/window/message.h"
#include "core/window/window_manager.h"

#include <algorithm>

namespace {

bool IsMouseEvent(uint32_t type)
{
    switch (type) {
    case TEvent::kEventMouseDown:
    case TEvent::kEventExtendedMouse:
    case TEvent::kEventMouseUp:
    case TEvent::kEventMouseMove:
    case TEvent::kEventMouseHover:
        return true;
    default:
        return false;
    }
}

} // namespace

// An event code without a case counts as unhandled, so HandleEvent passes it on. The meaning of
// param depends on the code: the key cases use it as a character, the extended mouse case as an
// event value.
bool TWindow::CallHandler(const TEvent& event)
{
    const TPoint& point = event.point;
    const char key = char(event.param);
    switch (event.type) {
    case TEvent::kEventMouseDown:
        return OnMouseDown(point);
    case TEvent::kEventExtendedMouse:
        return OnExtendedMouseEvent(point, TPlatform::ExtendedMouseEvents(event.param));
    case TEvent::kEventMouseUp:
        return OnMouseUp(point);
    case TEvent::kEventMouseMove:
        return OnMouseMove(point);
    case TEvent::kEventMouseHover:
        return OnMouseHover(point);
    case TEvent::kEventKeyDown:
        return OnKeyDown(key, event.flags);
    case TEvent::kEventKeyUp:
        return OnKeyUp(key);
    case TEvent::kEventChar:
        return OnChar(key);
    default:
        return false;
    }
}

// Climbs from this window to the nearest one with kFlagTakesFocus, itself included. False tells
// HandleEvent that the next window to get the event may still try.
bool TWindow::TakeFocusFromClick()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    for (TWindow* window = this; window && manager; window = window->mParent) {
        if (window->HasFlag(kFlagTakesFocus)) {
            manager->SetFocus(window);
            return true;
        }
    }
    return false;
}

// Called for an event that reached a modal window unhandled. Only a mouse-up or a key-down posts a
// message; a key-down with 'A' sends "raw:A".
void TWindow::PostPressAnyKey(const TEvent& event)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return;
    if (event.type == TEvent::kEventMouseUp)
        manager->PostWindowMessage(CreateNamedMessage(TMessage::kPressAnyKey, "mouse:up"));
    else if (event.type == TEvent::kEventKeyDown)
        manager->PostWindowMessage(CreateNamedMessage(TMessage::kPressAnyKey, str("raw:") + char(event.param)));
}

// Needs a parent. Only siblings later in the child list are candidates; with none under the point
// the parent is next. For a mouse event the copy's point ends up in the coordinates of the window
// returned.
TWindow* TWindow::BubbleTarget(const TEvent& event, TEvent* copy)
{
    *copy = event;
    const bool mouse = IsMouseEvent(event.type);
    if (mouse)
        ClientToParent(&copy->point);
    ChildList& siblings = mParent->mChildren;
    auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end() || std::next(self) == siblings.end())
        return mParent;
    TWindow* sibling = mParent->NextChildWindowFromPoint(copy->point, std::next(self));
    if (sibling == mParent)
        return mParent;
    TPoint inSibling(copy->point.x - sibling->mRect.left, copy->point.y - sibling->mRect.top);
    TWindow* target = sibling->ChildWindowFromPoint(inSibling, -1);
    if (mouse) {
        TRect parentRect, targetRect;
        mParent->GetWindowRect(&parentRect);
        target->GetWindowRect(&targetRect);
        // Moves the point from the parent's coordinates to the target's: with the parent's left at
        // 100 and the target's at 130, x = 50 becomes 50 + 100 - 130 = 20.
        copy->point.x += parentRect.left - targetRect.left;
        copy->point.y += parentRect.top - targetRect.top;
    }
    return target;
}

bool TWindow::HandleEvent(const TEvent* event, bool focusDone)
{
    // A window queued for destruction takes no part in any dispatch, even
    // when the handler that queued it is still on the stack.
    if (IsPendingDestroy())
        return false;
    const bool handled = CallHandler(*event);
    // The handler may have queued this very window, which then neither takes the focus nor passes
    // the event on.
    if (IsPendingDestroy())
        return handled;
    // Runs even when the handler took the click. Once a window has the focus, focusDone travels
    // with the event so that no window further along takes it away.
    if (event->type == TEvent::kEventMouseDown && !focusDone)
        focusDone = TakeFocusFromClick();
    if (handled)
        return true;
    // A modal window ends the fall-through, so the modal windows below it never see the event.
    if (HasFlag(kFlagModal)) {
        PostPressAnyKey(*event);
        return false;
    }
    if (!mParent)
        return false;
    TEvent copy;
    TWindow* next = BubbleTarget(*event, &copy);
    return next->HandleEvent(&copy, focusDone);
}
