/*
 * Holds the per-window steps of the tree walks: deletion, measuring, flag masking and two
 * notifications. Each Process returns true, so none of these visitors cuts a walk short. The
 * recursive ones pass themselves to ForEachChild, which keeps one object and its mask in use for
 * the whole tree.
 */
#include "core/window/window_spider.h"

#include "core/window/window.h"
#include "core/window/window_manager.h"

#include <algorithm>

bool ChildrenDelete::Process(TWindow* window)
{
    // The child leaves its parent during the parent's own walk, so ForEachChild must cope with a
    // list that shrinks under it.
    if (TWindow* parent = window->GetParent())
        parent->OrphanChild(window);
    // Without a window manager nothing can be dispatching to the window.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->SafeDestroyWindow(window);
    else
        delete window;
    return true;
}

bool GetLargest::Process(TWindow* window)
{
    // Both maxima start at 0, so children lying wholly at negative coordinates leave the result at
    // 0.
    mRight = std::max(mRight, window->GetRect().right);
    mBottom = std::max(mBottom, window->GetRect().bottom);
    return true;
}

bool TWindowClearFlags::Process(TWindow* window)
{
    window->MaskFlags(mMask);
    window->ForEachChild(this);
    return true;
}

bool TModalPoppedSpider::Process(TWindow* window)
{
    window->ForEachChild(this);
    window->OnParentModalPopped();
    return true;
}

bool TFullscreenToggleSpider::Process(TWindow* window)
{
    window->OnFullscreenToggle();
    window->ForEachChild(this);
    return true;
}
