#include "core/task/task_list.h"

#include "core/base/debug.h"

#include <algorithm>

namespace {

// Returns whether the task was there.
bool EraseValue(std::vector<TTask*>& tasks, const TTask* task)
{
    auto found = std::find(tasks.begin(), tasks.end(), task);
    if (found == tasks.end())
        return false;
    tasks.erase(found);
    return true;
}

void AddOnce(std::vector<TTask*>& tasks, TTask* task)
{
    if (std::find(tasks.begin(), tasks.end(), task) == tasks.end())
        tasks.push_back(task);
}

} // namespace

TTaskList::~TTaskList()
{
    DestroyAll();
}

bool TTaskList::AdoptTask(TTask* task)
{
    if (!task) {
        WriteDbg("ERROR: TTaskList::AdoptTask: null task");
        return false;
    }
    if (task->mOwner) {
        WriteDbg("ERROR: TTaskList::AdoptTask: the task already belongs to a task list");
        return false;
    }
    mTasks.push_back(task);
    task->mOwner = this;
    return true;
}

bool TTaskList::OrphanTask(TTask* task)
{
    if (!Holds(task))
        return false;
    task->mOwner = nullptr;
    if (!IsRunning()) {
        RemoveFirst(task);
        return true;
    }
    AddOnce(mPendingOrphans, task);
    // The caller takes the task back, so a DestroyAll earlier in the pass
    // must not delete it under the caller's hands.
    EraseValue(mPendingDestroys, task);
    return true;
}

void TTaskList::DestroyAll()
{
    if (IsRunning()) {
        for (TTask* task : mTasks) {
            if (IsPendingOrphan(task))
                continue;
            mPendingOrphans.push_back(task);
            AddOnce(mPendingDestroys, task);
        }
        return;
    }
    // Taken out first: a destructor may call back into this list.
    std::list<TTask*> doomed;
    doomed.swap(mTasks);
    for (TTask* task : doomed) {
        task->mOwner = nullptr;
        delete task;
    }
}

void TTaskList::DoAll(TTask::ETaskContext context)
{
    ++mPassDepth;
    for (Entry next = mTasks.begin(); next != mTasks.end();) {
        // Step first: the task may be finished and erased below.
        Entry current = next++;
        TTask* task = *current;
        // A pending orphan may already be deleted by whoever took it back:
        // it is compared, never touched.
        if (IsPendingOrphan(task) || !task->Ready(context))
            continue;
        if (!task->DoTask())
            FinishTask(current);
    }
    if (--mPassDepth == 0)
        SettlePendingChanges();
}

bool TTaskList::Holds(const TTask* task) const
{
    return task && task->mOwner == this;
}

bool TTaskList::IsPendingOrphan(const TTask* task) const
{
    return std::find(mPendingOrphans.begin(), mPendingOrphans.end(), task) != mPendingOrphans.end();
}

void TTaskList::FinishTask(Entry entry)
{
    TTask* task = *entry;
    // Orphaned from inside its own DoTask: whoever orphaned it owns it now.
    if (task->mOwner != this)
        return;
    if (mPassDepth > 1) {
        AddOnce(mPendingOrphans, task);
        AddOnce(mPendingDestroys, task);
        return;
    }
    mTasks.erase(entry);
    // Forget every note about it: its address may come back with a task
    // adopted later in this pass.
    EraseValue(mPendingDestroys, task);
    EraseValue(mPendingOrphans, task);
    task->mOwner = nullptr;
    delete task;
}

void TTaskList::SettlePendingChanges()
{
    std::vector<TTask*> orphans;
    orphans.swap(mPendingOrphans);
    for (TTask* task : orphans)
        RemoveFirst(task);

    std::vector<TTask*> doomed;
    doomed.swap(mPendingDestroys);
    for (TTask* task : doomed) {
        task->mOwner = nullptr;
        delete task;
    }
}

void TTaskList::RemoveFirst(const TTask* task)
{
    auto found = std::find(mTasks.begin(), mTasks.end(), task);
    if (found != mTasks.end())
        mTasks.erase(found);
}
