#pragma once
// TTaskList: an owning list of tasks, run one pass at a time. Tasks and their
// owners change the list from inside a pass (a window animation that ends, a
// modal window that closes), so orphaning and destruction requested during a
// pass are only noted and take effect when the pass ends; a task adopted
// during a pass is appended and reached by the same pass unless the task
// that adopted it was the last one.
//
// The list deletes its tasks: when DoTask returns false, on DestroyAll and on
// its own destruction. Orphaning hands a task back without deleting it.

#include "core/task/task.h"

#include <cstddef>
#include <list>
#include <vector>

class TTaskList {
public:
    TTaskList() = default;
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;
    ~TTaskList();

    // Appends the task; the list owns it from now on. A null task or one
    // that a list already holds is refused with a logged error and false:
    // holding it twice would delete it twice.
    bool AdoptTask(TTask* task);
    // Hands the task back to the caller; false when this list does not hold
    // it. During a pass the task is skipped from now on and leaves the list
    // when the pass ends; it is not deleted, even if DestroyAll marked it.
    bool OrphanTask(TTask* task);
    // Deletes every task; during a pass the pass runs no further task and
    // the deletion happens when it ends.
    void DestroyAll();
    // One pass: every task that is Ready for the context runs DoTask.
    void DoAll(TTask::ETaskContext context);

    bool IsRunning() const { return mPassDepth > 0; }
    // How many tasks the list holds; exact between passes.
    size_t Count() const { return mTasks.size(); }
    // Whether the list owns the task now (a task orphaned during a pass no
    // longer counts, though it is still skipped in the list). The task must
    // be alive: its owner is read from it.
    bool Holds(const TTask* task) const;

private:
    using Entry = std::list<TTask*>::iterator;

    bool IsPendingOrphan(const TTask* task) const;
    void FinishTask(Entry entry);
    void SettlePendingChanges();
    void RemoveFirst(const TTask* task);

    std::list<TTask*> mTasks;  // a list, so appending during a pass is safe
    std::vector<TTask*> mPendingOrphans;
    std::vector<TTask*> mPendingDestroys;
    // Passes may nest (a task that makes the window manager draw runs the
    // platform list again); only the outermost pass removes entries, so no
    // outer pass is left holding a removed one.
    int mPassDepth = 0;
};
