#pragma once
// TWindowAnim: the task that animates one window: once per period it calls
// the window's OnTaskAnimate, until that returns false or the window is
// gone. It belongs to the task list of the window's modal window and runs on
// that modal window's clock, so the animation stops while the modal window
// is covered and resumes where it stopped.
//
// The task and its window point at each other without owning: whichever
// goes first clears the other's pointer.

#include "core/task/anim_task.h"

class TWindow;

class TWindowAnim : public TAnimTask {
public:
    TWindowAnim(TWindow* window, TClock* clock);
    ~TWindowAnim() override;

    bool Animate() override;

    TWindow* GetWindow() const { return mWindow; }
    // The window lets go; the task ends at its next run.
    void DetachWindow() { mWindow = nullptr; }

private:
    TWindow* mWindow;
};
