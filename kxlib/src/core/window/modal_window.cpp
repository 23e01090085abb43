#include "core/window/modal_window.h"

#include "core/task/task_list.h"
#include "core/window/message.h"
#include "core/window/window_manager.h"
#include "core/window/window_spider.h"

#include <iterator>

namespace {

const char kEnter = 13;

// Buttons come with the widgets: until then no window is a default button,
// and there is no button command for Enter to run.
bool IsDefaultButton(TWindow*)
{
    return false;
}

bool RunButtonCommand(TWindow*)
{
    return false;
}

} // namespace

bool FindDefault::Process(TWindow* window)
{
    if (IsDefaultButton(window) && TWindow::IsVisible(window)) {
        mFound = window;
        return false;
    }
    window->ForEachChild(this);
    return true;
}

TModalWindow::TModalWindow() : mTasks(new TTaskList())
{
    mFlags |= kFlagModal | kFlagTakesFocus;
}

TModalWindow::~TModalWindow()
{
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->OnDestroyModal(this);
        manager->PostWindowMessage(CreateNamedMessage(TMessage::kModalClosed, GetIdText()));
    }
    // The window animations among the tasks let go of their windows, which
    // are still alive: the children go later, in TWindow's destructor.
    mTasks.reset();
}

TClassId TModalWindow::ClassId()
{
    static const TClassId id = KxClassIdOf(&TModalWindow::ClassId);
    return id;
}

bool TModalWindow::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

bool TModalWindow::OnNewParent()
{
    mClock.Start();
    return true;
}

void TModalWindow::PostChildrenInit(TWindowStyle& style)
{
    FitToChildren();
    TWindow::PostChildrenInit(style);
}

bool TModalWindow::OnMessage(TMessage* message)
{
    if (message->mType != TMessage::kCloseWindow)
        return false;
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PopModal(message->mName);
    return true;
}

bool TModalWindow::OnChar(char c)
{
    if (c != kEnter)
        return false;
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* focus = manager ? manager->GetFocus() : nullptr;
    FindDefault finder;
    ForEachChild(&finder);
    if (finder.mFound && RunButtonCommand(finder.mFound))
        return true;
    TWindow* target = focus ? focus : this;
    target->SendWindowMessage(CreateNamedMessage(TMessage::kDefaultAction, str()));
    return true;
}

void TModalWindow::OnSetFocus(TWindow*)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager && mDefaultFocus && mDefaultFocus != this)
        manager->SetFocus(mDefaultFocus);
}

bool TModalWindow::AdoptTask(TTask* task)
{
    return mTasks && mTasks->AdoptTask(task);
}

void TModalWindow::DestroyTasks()
{
    if (mTasks)
        mTasks->DestroyAll();
}

void TModalWindow::DoModalProcess(TTask::ETaskContext context)
{
    if (mTasks)
        mTasks->DoAll(context);
}

void TModalWindow::SetDefaultFocus(TWindow* window)
{
    mDefaultFocus = window;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager && manager->GetFocus() == this && window != this)
        manager->SetFocus(window);
}

void TModalWindow::SetOpaqueChild(TWindow* window, bool opaque)
{
    if (opaque)
        mOpaqueChildren.insert(window);
    else
        mOpaqueChildren.erase(window);
    UpdateOpaqueFlag();
}

void TModalWindow::ForgetOpaqueChildrenIn(const TWindow* window)
{
    for (auto at = mOpaqueChildren.begin(); at != mOpaqueChildren.end();) {
        if ((*at)->IsInside(window))
            at = mOpaqueChildren.erase(at);
        else
            ++at;
    }
    UpdateOpaqueFlag();
}

void TModalWindow::UpdateOpaqueFlag()
{
    // Through SetFlags, so that the modal window's own modal window sees it
    // too: a full-size opaque window makes the whole chain of equally sized
    // modal windows opaque.
    if (mOpaqueChildren.empty())
        SetFlags(GetFlags() & ~unsigned(kFlagOpaque));
    else
        SetFlags(GetFlags() | kFlagOpaque);
}
