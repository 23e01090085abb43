#pragma once
// TModalWindow: an entry of the window manager's modal stack: a dialog, the
// window holding a game screen, or the root screen. Only the top modal
// window receives input, runs its tasks and advances its clock; the ones
// below are drawn (unless a full-size opaque modal window covers them) but
// frozen.
//
// It adds to TWindow a task list (window animations among its tasks), a
// clock, a default focus window that takes the keyboard focus whenever the
// modal window gets it, the Enter key's default action, and the set of its
// full-size opaque windows, which makes the modal window opaque itself.
// Destroying one posts kModalClosed with its id text, which scripts wait for.

#include "core/task/clock.h"
#include "core/task/task.h"
#include "core/window/window.h"

#include <memory>
#include <unordered_set>

class TTaskList;

class TModalWindow : public TWindow {
public:
    TModalWindow();
    ~TModalWindow() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TModalWindow"; }
    bool IsKindOf(TClassId id) const override;

    // Starts the clock.
    bool OnNewParent() override;
    // Fits the window to its children first.
    void PostChildrenInit(TWindowStyle& style) override;
    // kCloseWindow pops the modal window it names.
    bool OnMessage(TMessage* message) override;
    // Enter: the default button's command, else a kDefaultAction message.
    bool OnChar(char c) override;
    // Passes the focus on to the default focus window, when there is one.
    void OnSetFocus(TWindow* previous) override;

    // The list owns the task from now on. False when there is no list.
    bool AdoptTask(TTask* task);
    // Deletes every task (at the end of the pass when one is running).
    void DestroyTasks();
    // One pass of the task list for the context.
    void DoModalProcess(TTask::ETaskContext context);
    TClock* GetClock() { return &mClock; }

    // Moves the focus along when the modal window holds it right now.
    void SetDefaultFocus(TWindow* window);
    TWindow* GetDefaultFocus() const { return mDefaultFocus; }

    // The modal window carries kFlagOpaque exactly while the set is not
    // empty.
    void SetOpaqueChild(TWindow* window, bool opaque);
    // Takes the window and everything inside it out of the set.
    void ForgetOpaqueChildrenIn(const TWindow* window);

private:
    void UpdateOpaqueFlag();

    std::unique_ptr<TTaskList> mTasks;
    TWindow* mDefaultFocus = nullptr;
    std::unordered_set<TWindow*> mOpaqueChildren;
    TClock mClock;
};
