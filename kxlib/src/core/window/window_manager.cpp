// TWindowManager: life cycle, the window script, the modal stack, focus,
// mouse listeners and deferred destruction.

#include "core/window/window_manager.h"

#include "core/base/debug.h"
#include "core/task/task_list.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/widget_access.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"
#include "core/window/window_spider.h"
#include "script/lua.h"

#include <algorithm>

namespace {

TWindowManager* gInstance = nullptr;

bool NamedBy(const TWindow* window, const str& nameOrId)
{
    return window->GetName() == nameOrId || window->GetIdText() == nameOrId;
}

} // namespace

// mPrevious takes the old gInstance before the body replaces it, so nested managers form a chain
// that the destructor walks back.
TWindowManager::TWindowManager(TWindowPlatform* platform, TWindowRenderer* renderer)
    : mPlatform(platform ? platform : TWindowPlatform::Engine()),
      mRenderer(renderer ? renderer : TWindowRenderer::Engine()),
      mPrevious(gInstance)
{
    gInstance = this;
}

TWindowManager::~TWindowManager()
{
    while (!mModals.empty())
        _PopModal();
    // ClearDestroyedWindows returns early while the depth is above zero, which would leave the
    // windows just popped undeleted.
    mDispatchDepth = 0;
    ClearDestroyedWindows();
    // The modal windows' farewells were posted just now and go unread.
    for (TMessage* message : mMessages)
        delete message;
    mMessages.clear();
    if (gInstance == this)
        gInstance = mPrevious;
}

TWindowManager* TWindowManager::GetInstance()
{
    return gInstance;
}

TWindowRenderer* TWindowManager::CurrentRenderer()
{
    return gInstance ? gInstance->GetRenderer() : TWindowRenderer::Engine();
}

// The window script

void TWindowManager::AttachWindowScript(TWindowScript* script)
{
    mScript = script;
    if (!script)
        return;
    AddEngineWindowTypes();
    // A script attached after windows were pushed still learns which modal window is current.
    if (TModalWindow* top = GetTopModalWindow())
        script->PushWindow(top);
    lua_State* L = script->GetState();
    lua_pushstring(L, "SetTopModalOnly");
    lua_pushdirectclosure(L, this, &TWindowManager::SetTopModalOnly, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
    if (TTaskList* tasks = mPlatform->GetTaskList())
        tasks->AdoptTask(script);
}

void TWindowManager::AddEngineWindowTypes()
{
    mScript->AddWindowType("XSellWindow", kxwidget::XSellWindowClassId());
}

void TWindowManager::AddWindowType(str name, TClassId classId)
{
    if (mScript)
        mScript->AddWindowType(name, classId);
}

bool TWindowManager::EnableStringTable(bool on)
{
    return mScript ? mScript->EnableStringTable(on) : false;
}

// The modal stack

TModalWindow* TWindowManager::GetTopModalWindow() const
{
    return mModals.empty() ? nullptr : mModals.back();
}

void TWindowManager::SetScreen(TScreen* screen)
{
    if (!screen || mScreen) {
        WriteDbg("ERROR: SetScreen: %s", screen ? "there is a root screen already" : "no screen");
        return;
    }
    // Set before the push, so whatever PushModal calls already finds the root screen through
    // GetScreen.
    mScreen = screen;
    PushModal(screen);
    TRect viewport;
    mRenderer->GetViewport(&viewport);
    screen->SetWindowSize(unsigned(viewport.right - viewport.left), unsigned(viewport.bottom - viewport.top));
    // PushModal has called OnNewParent once already, before the viewport's size was set; this call
    // comes with the size in place.
    screen->OnNewParent();
}

void TWindowManager::PushModal(TModalWindow* modal)
{
    // A window already in the stack is refused, since a second entry would make it its own
    // ancestor; one queued for deletion would leave a dangling pointer.
    if (!modal || std::find(mModals.begin(), mModals.end(), modal) != mModals.end() ||
        modal->IsPendingDestroy()) {
        WriteDbg("ERROR: PushModal: %s", modal ? "the window cannot be pushed" : "no window");
        return;
    }
    // The list is emptied into a local copy first, because OnMouseLeave may add or remove
    // listeners, which would upset a loop over mListeners itself.
    if (!mListeners.empty()) {
        std::vector<TWindow*> released;
        released.swap(mListeners);
        for (TWindow* listener : released)
            listener->OnMouseLeave();
    }
    TModalWindow* previous = GetTopModalWindow();
    mModals.push_back(modal);
    if (previous) {
        // Makes each modal window the child of the one below it, the order ForgetWindowTree relies
        // on to find the modal windows inside a tree.
        previous->AdoptChild(modal, false);
        previous->GetClock()->Pause();
    }
    SetFocus(modal);
    if (mScript)
        mScript->NewModalWindow(modal);
    modal->OnNewParent();
    // Checked after OnNewParent, which has had its chance to set a size. A width still at 0 takes
    // both extents from the parent.
    if (modal->GetWindowWidth() == 0 && modal->GetParent())
        modal->SetWindowSize(modal->GetParent()->GetWindowWidth(), modal->GetParent()->GetWindowHeight());
    InvalidateScreen();
}

void TWindowManager::_PopModal()
{
    TModalWindow* top = GetTopModalWindow();
    if (!top)
        return;
    if (TWindow* parent = top->GetParent())
        parent->OrphanChild(top);
    // Queuing the window drops it from the stack (ForgetWindowTree).
    SafeDestroyWindow(top);
}

// Searches from the top, so the uppermost of several matches wins. With screen, A, B, C stacked,
// popping "A" removes C, B and A, and the screen's clock starts.
void TWindowManager::PopModal(str nameOrId)
{
    TModalWindow* match = nullptr;
    for (auto at = mModals.rbegin(); at != mModals.rend() && !match; ++at) {
        if (NamedBy(*at, nameOrId))
            match = *at;
    }
    // The stack is tested on each round because the calls made by a pop can change it.
    while (match && !mModals.empty()) {
        TModalWindow* top = mModals.back();
        _PopModal();
        if (top == match)
            break;
    }
    if (TModalWindow* top = GetTopModalWindow())
        top->GetClock()->Start();
}

// Takes the window out of the stack without deleting it; SafeDestroyWindow has queued it or a
// window around it.
void TWindowManager::DropModal(TModalWindow* modal)
{
    auto at = std::find(mModals.begin(), mModals.end(), modal);
    if (at == mModals.end())
        return;
    // Must be read before the erase, when back() still is the old top.
    const bool wasTop = modal == mModals.back();
    mModals.erase(at);
    if (modal == mScreen)
        mScreen = nullptr;
    modal->DestroyTasks();
    // The next window down has the focus and is the script's current window before the spider
    // visits the popped window's children.
    if (wasTop)
        ActivateTop();
    TModalPoppedSpider popped;
    modal->ForEachChild(&popped);
    InvalidateScreen();
    // Makes DrawLayer abandon a frame in progress, whose loop indexes the stack as it was.
    mStackChanged = true;
}

// With an empty stack the script gets null and the focus stays as it is; the callers' own clean-up
// clears it.
void TWindowManager::ActivateTop()
{
    TModalWindow* top = GetTopModalWindow();
    if (mScript)
        mScript->NewModalWindow(top);
    if (top)
        SetFocus(top);
}

TModalWindow* TWindowManager::DisplayDialog(str script, str body, str title, str name)
{
    TModalWindow* dialog = kxwidget::CreateDialog(script, body, title);
    if (!dialog) {
        WriteDbg("ERROR: DisplayDialog: cannot show dialog \"%s\" from %s", name.c_str(), script.c_str());
        return nullptr;
    }
    // Named before the push, so that code run by PushModal can already find the dialog by name.
    dialog->SetName(name);
    PushModal(dialog);
    return dialog;
}

void TWindowManager::OnDestroyModal(TModalWindow* modal)
{
    // Only a modal window deleted without being popped is still here; it
    // leaves before its children go, whose destructors walk the stack.
    if (mScreen == modal)
        mScreen = nullptr;
    auto at = std::find(mModals.begin(), mModals.end(), modal);
    if (at == mModals.end())
        return;
    // Shorter than DropModal: the window is already in its destructor, so its tasks and children
    // are not touched from here.
    const bool wasTop = std::next(at) == mModals.end();
    mModals.erase(at);
    mStackChanged = true;
    if (wasTop)
        ActivateTop();
}

// Focus and mouse capture

void TWindowManager::SetFocus(TWindow* window)
{
    if (window && window->IsPendingDestroy())
        return;
    // mFocus changes before OnSetFocus runs, so a handler that asks for the focus, or moves it on,
    // works from the new state.
    TWindow* previous = mFocus;
    mFocus = window;
    if (window)
        window->OnSetFocus(previous);
}

void TWindowManager::AddMouseListener(TWindow* window)
{
    // A window is listed once at most, so one RemoveMouseListener call undoes any number of adds.
    if (window && !IsMouseListener(window))
        mListeners.insert(mListeners.begin(), window);
}

void TWindowManager::RemoveMouseListener(TWindow* window)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), window), mListeners.end());
}

bool TWindowManager::IsMouseListener(const TWindow* window) const
{
    return std::find(mListeners.begin(), mListeners.end(), window) != mListeners.end();
}

// Destruction

void TWindowManager::SafeDestroyWindow(TWindow* window)
{
    // A second request for the same window is ignored; queued twice, it would be deleted twice.
    if (!window || window->mDestroyPending)
        return;
    if (TWindow* parent = window->GetParent())
        parent->OrphanChild(window);
    // Set before ForgetWindowTree, whose calls into windows and the script could otherwise hand
    // this window the focus or push it again.
    window->mDestroyPending = true;
    mDestroyed.push_back(window);
    ForgetWindowTree(window);
}

void TWindowManager::ForgetWindowTree(TWindow* window)
{
    // The modal windows inside the tree are the top of the stack: each one
    // is the child of the one below it.
    while (!mModals.empty() && mModals.back()->IsInside(window))
        DropModal(mModals.back());
    // Comes after the modal windows are dropped, because ActivateTop moves the focus while they
    // go.
    if (mFocus && mFocus->IsInside(window))
        mFocus = nullptr;
    if (mScript)
        mScript->ForgetWindowTree(window);
    mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                    [window](TWindow* listener) { return listener->IsInside(window); }),
                     mListeners.end());
    for (TModalWindow* modal : mModals) {
        if (modal->GetDefaultFocus() && modal->GetDefaultFocus()->IsInside(window))
            modal->SetDefaultFocus(nullptr);
    }
    // The messages stay in the queue and lose only their target.
    for (TMessage* message : mMessages) {
        if (message->mTarget && message->mTarget->IsInside(window))
            message->mTarget = nullptr;
    }
}

// Does nothing during a dispatch, since a window whose handler is still on the stack may be in the
// queue.
void TWindowManager::ClearDestroyedWindows()
{
    if (IsDispatching() || mDestroyed.empty())
        return;
    // A destructor may queue more windows; they go in the same loop.
    while (!mDestroyed.empty()) {
        TWindow* window = mDestroyed.front();
        // Leaves the queue before the delete, as its destructor calls OnDestroyWindow, which
        // erases from mDestroyed.
        mDestroyed.pop_front();
        delete window;
    }
    InvalidateScreen();
}

// Clears references to this one window by comparing pointers, where ForgetWindowTree can ask
// IsInside for a whole tree.
void TWindowManager::OnDestroyWindow(TWindow* window)
{
    // The window is half destroyed: only its address may be used here.
    if (mFocus == window)
        mFocus = nullptr;
    if (mScript)
        mScript->ForgetWindow(window);
    RemoveMouseListener(window);
    for (auto at = mModals.rbegin(); at != mModals.rend(); ++at) {
        if ((*at)->GetDefaultFocus() == window)
            (*at)->SetDefaultFocus(nullptr);
    }
    // A window deleted directly while queued must leave the queue, or ClearDestroyedWindows would
    // delete it again.
    mDestroyed.erase(std::remove(mDestroyed.begin(), mDestroyed.end(), window), mDestroyed.end());
    for (TMessage* message : mMessages) {
        if (message->mTarget == window)
            message->mTarget = nullptr;
    }
}
