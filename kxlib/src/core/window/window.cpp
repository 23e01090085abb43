/*
 * Keeps the window tree and works out from it what lies under a point, what is drawn and in which
 * order. A window's mParent and its parent's mChildren are changed together by AdoptChild,
 * OrphanChild and the destructor, and the searches climb the one or descend the other. Walks that
 * call handlers run over a snapshot of the children on a shared stack, which must unwind in
 * reverse order. Size and flag changes also tell the enclosing modal window whether this window
 * covers it.
 */
#include "core/window/window.h"

#include "core/base/debug.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/window_anim.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"
#include "core/window/window_spider.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

unsigned gLastWindowId = 0;

std::unordered_map<TClassId, TWindow::TFactory>& Factories()
{
    // A function-local static is built on first use, so a class may register its factory during
    // static initialisation, before this file's own globals exist.
    static std::unordered_map<TClassId, TWindow::TFactory> factories;
    return factories;
}

// The children of every walk in progress, one run above the other for nested
// walks; a walk reads its own run by index, so growth never moves it.
std::vector<TWindow*> gWalkStack;

// The children of a window as they were when a walk began, so that the
// handlers a walk calls may add, move or detach windows.
class TChildSnapshot {
public:
    // Nested snapshots must be destroyed innermost first. With an outer run of 3 children at base
    // 0, a nested run of 2 starts at base 3 and its destructor cuts the stack back to 3. While the
    // nested one lives, the outer Size() would give 5, so a walk may ask for its size only between
    // children.
    TChildSnapshot(const TWindow::ChildList& children, bool backFirst) : mBase(gWalkStack.size())
    {
        if (backFirst)
            gWalkStack.insert(gWalkStack.end(), children.rbegin(), children.rend());
        else
            gWalkStack.insert(gWalkStack.end(), children.begin(), children.end());
    }
    ~TChildSnapshot() { gWalkStack.resize(mBase); }
    TChildSnapshot(const TChildSnapshot&) = delete;
    TChildSnapshot& operator=(const TChildSnapshot&) = delete;

    size_t Size() const { return gWalkStack.size() - mBase; }
    TWindow* operator[](size_t i) const { return gWalkStack[mBase + i]; }

private:
    size_t mBase;
};

unsigned ClampToUnsigned(int value)
{
    return value < 0 ? 0u : unsigned(value);
}

} // namespace

TWindow* TWindowDynamicCreate()
{
    return new TWindow();
}

TWindow::TWindow() : mFlags(kFlagEnabled), mId(++gLastWindowId)
{
}

TWindow::~TWindow()
{
    StopWindowAnimation();
    TWindowManager::RequestRedraw();
    if (TModalWindow* modal = FindParentModal())
        modal->ForgetOpaqueChildrenIn(this);
    // A window deleted while still in a tree leaves it, so its parent never
    // holds a freed child.
    if (mParent)
        mParent->OrphanChild(this);
    // Each child is unlinked and loses its parent before the delete, so its destructor does not
    // call OrphanChild on this half-destroyed window.
    while (!mChildren.empty()) {
        TWindow* child = mChildren.front();
        mChildren.pop_front();
        child->mParent = nullptr;
        delete child;
    }
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->OnDestroyWindow(this);
}

TClassId TWindow::ClassId()
{
    static const TClassId id = RegisterFactory(&TWindowDynamicCreate);
    return id;
}

TClassId TWindow::RegisterFactory(TFactory factory)
{
    TClassId id = KxClassIdOf(factory);
    Factories()[id] = factory;
    return id;
}

TWindow* TWindow::CreateFromId(TClassId id)
{
    auto found = Factories().find(id);
    return found == Factories().end() ? nullptr : found->second();
}

const char* TWindow::GetTypeName() const { return "TWindow"; }
// Matches TWindow's own id only: a derived class has to override this to accept its id, or GetCast
// to that class gives null.
bool TWindow::IsKindOf(TClassId id) const { return id == ClassId(); }
bool TWindow::OnNewParent() { return true; }
void TWindow::Draw() {}
void TWindow::PostDraw() {}
void TWindow::OnParentModalPopped() {}
void TWindow::SetScroll(float, float) {}
bool TWindow::OnMessage(TMessage*) { return false; }
bool TWindow::OnTaskAnimate() { return false; }
bool TWindow::OnMouseDown(const TPoint&) { return false; }
bool TWindow::OnExtendedMouseEvent(const TPoint&, TPlatform::ExtendedMouseEvents) { return false; }
bool TWindow::OnMouseUp(const TPoint&) { return false; }
bool TWindow::OnMouseMove(const TPoint&) { return false; }
bool TWindow::OnMouseLeave() { return false; }
bool TWindow::CanAcceptFocus() { return false; }
bool TWindow::OnChar(char) { return false; }
bool TWindow::OnKeyDown(char, unsigned) { return false; }
bool TWindow::OnKeyUp(char) { return false; }
bool TWindow::OnMouseHover(const TPoint&) { return false; }
void TWindow::OnSetFocus(TWindow*) {}
void TWindow::OnKillFocus(TWindow*) {}
bool TWindow::Init() { return false; }
void TWindow::OnFullscreenToggle() {}

// Tree

bool TWindow::AdoptChild(TWindow* child, bool callNewParent)
{
    if (!child || child == this)
        return false;
    // A window lives in one list only: two owners would delete it twice.
    if (child->mParent && child->mParent != this)
        child->mParent->OrphanChild(child);
    if (std::find(mChildren.begin(), mChildren.end(), child) == mChildren.end()) {
        mChildren.push_front(child);
        TWindowManager::RequestRedraw();
    }
    child->mParent = this;
    if (!callNewParent || child->OnNewParent())
        return true;
    // A refused child ends with no parent at all, even when it came from another window; it is
    // neither deleted nor given back.
    OrphanChild(child);
    child->SetWindowSize(child->GetWindowWidth(), child->GetWindowHeight());
    return false;
}

void TWindow::OrphanChild(TWindow* child)
{
    if (!child)
        return;
    auto at = std::find(mChildren.begin(), mChildren.end(), child);
    if (at != mChildren.end()) {
        mChildren.erase(at);
        TWindowManager::RequestRedraw();
    }
    if (child->mParent != this)
        return;
    if (TModalWindow* modal = child->FindParentModal())
        modal->ForgetOpaqueChildrenIn(child);
    child->mParent = nullptr;
}

void TWindow::DestroyAllChildren()
{
    ChildrenDelete spider;
    ForEachChild(&spider);
}

TWindow* TWindow::GetChildWindow(str name, int depth)
{
    if (mName == name)
        return this;
    // Tested after the name, so depth 0 still checks this window. With depth 1 the children are
    // called with 0 and check only their own names; -1 counts down to -2, -3 and so on and never
    // meets 0.
    if (depth == 0)
        return nullptr;
    for (TWindow* child : mChildren) {
        if (TWindow* found = child->GetChildWindow(name, depth - 1))
            return found;
    }
    return nullptr;
}

void TWindow::ForEachChild(TWindowSpider* spider, bool backFirst)
{
    TChildSnapshot children(mChildren, backFirst);
    for (size_t i = 0; i < children.Size(); ++i) {
        // Reads a child that an earlier Process call may have detached, so a spider must not
        // delete children outright but leave that to SafeDestroyWindow, which defers it.
        if (children[i]->mParent != this)
            continue;
        if (!spider->Process(children[i]))
            return;
    }
}

TModalWindow* TWindow::FindParentModal() const
{
    for (TWindow* window = mParent; window; window = window->mParent) {
        if (window->HasFlag(kFlagModal))
            return GetCast<TModalWindow>(window);
    }
    return nullptr;
}

void TWindow::SetWindowDepth(EDepth depth)
{
    _SetWindowDepth(depth, nullptr);
}

void TWindow::_SetWindowDepth(int depth, TWindow* other)
{
    if (!mParent)
        return;
    ChildList& siblings = mParent->mChildren;
    auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return;
    switch (depth) {
    case kDepthFront:
        siblings.splice(siblings.begin(), siblings, self);
        break;
    case kDepthBack:
        siblings.splice(siblings.end(), siblings, self);
        break;
    case kDepthUp:
        if (self == siblings.begin())
            return;
        std::iter_swap(self, std::prev(self));
        break;
    case kDepthDown:
        if (std::next(self) == siblings.end())
            return;
        std::iter_swap(self, std::next(self));
        break;
    // Places this window just in front of other: in A, B, C, moving C with other B gives A, C, B.
    // This window is erased first, so when other is null, no sibling or this window itself, the
    // position is the end of the list, the back.
    default: {
        siblings.erase(self);
        auto at = other ? std::find(siblings.begin(), siblings.end(), other) : siblings.end();
        siblings.insert(at, this);
        break;
    }
    }
    TWindowManager::RequestRedraw();
}

// Geometry

void TWindow::SetWindowPos(int x, int y)
{
    int width = mRect.right - mRect.left;
    int height = mRect.bottom - mRect.top;
    mRect = TRect(x, y, x + width, y + height);
    TWindowManager::RequestRedraw();
}

void TWindow::SetWindowSize(unsigned width, unsigned height)
{
    mRect.right = mRect.left + int(width);
    mRect.bottom = mRect.top + int(height);
    TWindowManager::RequestRedraw();
    UpdateOpaqueState(true);
}

void TWindow::GetClientRect(TRect* rect) const
{
    *rect = TRect(0, 0, int(GetWindowWidth()), int(GetWindowHeight()));
}

void TWindow::GetWindowRect(TRect* rect) const
{
    *rect = mRect;
    // Each rectangle is relative to its parent, so every ancestor's top-left is added to both
    // edges: left 5 in a parent at 20 in a grandparent at 100 gives 125, and the size stays.
    for (const TWindow* window = mParent; window; window = window->mParent) {
        rect->left += window->mRect.left;
        rect->right += window->mRect.left;
        rect->top += window->mRect.top;
        rect->bottom += window->mRect.top;
    }
}

void TWindow::ClientToParent(TPoint* point) const
{
    point->x += mRect.left;
    point->y += mRect.top;
}

void TWindow::ScreenToClient(TPoint* point) const
{
    TRect screen;
    GetWindowRect(&screen);
    point->x -= screen.left;
    point->y -= screen.top;
}

void TWindow::FitToChildren()
{
    GetLargest largest;
    ForEachChild(&largest);
    // Negative edges become 0 first; converted straight to unsigned, -5 would be huge and win the
    // maximum. A width of 100 with a largest right edge of 140 becomes 140.
    SetWindowSize(std::max(GetWindowWidth(), ClampToUnsigned(largest.mRight)),
                  std::max(GetWindowHeight(), ClampToUnsigned(largest.mBottom)));
}

// Identity and flags

unsigned TWindow::GetLastWindowId()
{
    return gLastWindowId;
}

void TWindow::SetLastWindowId(unsigned id)
{
    gLastWindowId = id;
}

str TWindow::GetIdText() const
{
    return str::getFormatted("%8x", mId);
}

void TWindow::SetFlags(unsigned flags)
{
    unsigned old = mFlags;
    // With mFlags 0x101 and an argument of 0x800 the result is 0x801: the window is no longer
    // enabled, but it stays modal.
    mFlags = (flags & 0xFF00u) | (mFlags & 0xFFu);
    if (mFlags != old)
        TWindowManager::RequestRedraw();
    UpdateOpaqueState(false);
}

void TWindow::UpdateOpaqueState(bool againstRootScreen)
{
    TModalWindow* modal = FindParentModal();
    if (!modal)
        return;
    const TWindow* reference = modal;
    if (againstRootScreen) {
        TWindowManager* manager = TWindowManager::GetInstance();
        reference = manager ? manager->GetScreen() : nullptr;
    }
    bool full = reference && HasFlag(kFlagOpaque) && GetWindowWidth() == reference->GetWindowWidth() &&
                GetWindowHeight() == reference->GetWindowHeight();
    modal->SetOpaqueChild(this, full);
}

bool TWindow::IsPendingDestroy() const
{
    // Climbs past modal windows up to the root, since a pushed modal window is a child of the one
    // below and is destroyed with it.
    for (const TWindow* window = this; window; window = window->mParent) {
        if (window->mDestroyPending)
            return true;
    }
    return false;
}


bool TWindow::IsInside(const TWindow* ancestor) const
{
    for (const TWindow* window = this; window; window = window->mParent) {
        if (window == ancestor)
            return true;
    }
    return false;
}

// Hit testing

bool TWindow::IsVisible(const TWindow* window)
{
    for (; window; window = window->mParent) {
        // Tested before the modal flag, so a disabled modal window hides everything in it.
        if (!window->HasFlag(kFlagEnabled))
            return false;
        if (window->HasFlag(kFlagModal))
            return true;
    }
    return false;
}

TWindow* TWindow::NextChildWindowFromPoint(const TPoint& point, ChildIterator from)
{
    for (ChildIterator at = from; at != mChildren.end(); ++at) {
        if ((*at)->mRect.Contains(point) && IsVisible(*at))
            return *at;
    }
    return this;
}

TWindow* TWindow::ChildWindowFromPoint(const TPoint& point, int depth)
{
    // The limit counts this window too: with depth 1 and a child under the point, the child is
    // called with 0 and the answer is null, not the child.
    if (depth == 0)
        return nullptr;
    TWindow* child = NextChildWindowFromPoint(point, mChildren.begin());
    if (child == this)
        return this;
    // The child expects its own coordinates: point 50,40 over a child at 30,10 becomes 20,30.
    TPoint inside(point.x - child->mRect.left, point.y - child->mRect.top);
    return child->ChildWindowFromPoint(inside, depth - 1);
}

// Drawing

bool TWindow::DoDraw()
{
    if (!HasFlag(kFlagEnabled))
        return false;
    TWindowRenderer* renderer = TWindowManager::CurrentRenderer();
    TRect screen;
    GetWindowRect(&screen);
    TURect current = renderer->GetClippingRectangle();
    TRect clip;
    clip.Intersect(TRect(int(current.left), int(current.top), int(current.right), int(current.bottom)), screen);
    // Nothing of the window shows, so its children are skipped too; the result is still true
    // because false is kept for disabled windows.
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return true;
    // One test serves both push and pop, which keeps the renderer's viewports balanced; the
    // clipping rectangle is pushed and popped in either case.
    const bool viewport = screen.right != 0;
    if (viewport)
        renderer->PushViewport(screen);
    renderer->PushClippingRectangle(TURect(ClampToUnsigned(clip.left), ClampToUnsigned(clip.top),
                                           ClampToUnsigned(clip.right), ClampToUnsigned(clip.bottom)));
    Draw();
    // Taken after Draw, so children that Draw adds are drawn in this pass. The order is back
    // first, so that front children paint over the ones behind.
    TChildSnapshot children(mChildren, true);
    for (size_t i = 0; i < children.Size(); ++i) {
        TWindow* child = children[i];
        // Modal windows are drawn by the window manager, each in its turn.
        if (child->mParent == this && !child->HasFlag(kFlagModal))
            child->DoDraw();
    }
    PostDraw();
    if (viewport)
        renderer->PopViewport();
    renderer->PopClippingRectangle();
    return true;
}

// Animation

void TWindow::StartWindowAnimation(unsigned periodMs, bool repeat, bool fromNow, bool catchUp)
{
    if (TWindowAnim* anim = GetWindowAnim())
        anim->SetDelay(periodMs, repeat, fromNow, catchUp);
}

TWindowAnim* TWindow::GetWindowAnim()
{
    if (mAnim)
        return mAnim;
    // FindParentModal starts above this window, so a modal window has to be tried itself first to
    // run on its own clock.
    TModalWindow* modal = GetCast<TModalWindow>(this);
    if (!modal)
        modal = FindParentModal();
    if (!modal) {
        WriteDbg("ERROR: window \"%s\" cannot animate outside a modal window", mName.c_str());
        return nullptr;
    }
    TWindowAnim* anim = new TWindowAnim(this, modal->GetClock());
    if (!modal->AdoptTask(anim)) {
        anim->DetachWindow();
        delete anim;
        return nullptr;
    }
    // Set only once the task list has accepted the animation, so after a failed try the next call
    // starts afresh.
    mAnim = anim;
    return mAnim;
}

void TWindow::StopWindowAnimation()
{
    if (!mAnim)
        return;
    // Not deleted here: the modal window's task list has adopted the object. Clearing mAnim makes
    // a later start create a new one.
    mAnim->DetachWindow();
    mAnim = nullptr;
}
