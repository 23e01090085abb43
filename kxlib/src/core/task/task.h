#pragma once
// TTask: one piece of per-frame work. A task list owns it, asks Ready once
// per pass and, when ready, runs DoTask. A task never deletes itself: it
// returns false from DoTask and its list deletes it.

class TTaskList;

class TTask {
public:
    // Which pass is asking: the pass on idle events (and every modal
    // window's pass) or the pass over the platform list while drawing.
    enum ETaskContext {
        kContextNormal = 0,
        kContextDraw = 1,
    };

    TTask() = default;
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;
    virtual ~TTask() = default;

    virtual bool Ready(ETaskContext context);
    // False asks the owning list to remove and delete the task.
    virtual bool DoTask() = 0;

private:
    friend class TTaskList;
    // The list that holds the task, so a second adoption can be refused
    // instead of ending in a double delete.
    TTaskList* mOwner = nullptr;
};
