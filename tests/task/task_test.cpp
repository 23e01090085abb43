#include "core/task/anim_task.h"
#include "core/task/clock.h"
#include "core/task/task_list.h"
#include "core/task/timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

unsigned gNow = 0;

unsigned FakeTimer()
{
    return gNow;
}

// Every test runs on a time source it steps by hand.
class TaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        gNow = 0;
        KxSetTimerSource(FakeTimer);
    }
    void TearDown() override { KxSetTimerSource(nullptr); }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Logs its runs and its deletion; its DoTask runs an optional action.
class Probe : public TTask {
public:
    Probe(const char* name, Log& log) : mName(name), mLog(log) {}
    ~Probe() override { mLog.push_back(mName + " deleted"); }

    bool Ready(ETaskContext context) override { return context == kContextNormal && ready; }
    bool DoTask() override
    {
        mLog.push_back(mName);
        return action ? action() : true;
    }

    bool ready = true;
    std::function<bool()> action;

private:
    std::string mName;
    Log& mLog;
};

size_t Count(const Log& log, const std::string& entry)
{
    return std::count(log.begin(), log.end(), entry);
}

TEST_F(TaskTest, PassRunsReadyTasksAndDeletesFinishedOnes)
{
    TTaskList list;
    list.DoAll(TTask::kContextNormal);  // an empty pass does nothing

    auto* a = new Probe("A", log);
    auto* b = new Probe("B", log);
    auto* c = new Probe("C", log);
    a->action = [] { return false; };
    b->ready = false;
    for (TTask* t : {(TTask*)a, (TTask*)b, (TTask*)c})
        list.AdoptTask(t);

    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"A", "A deleted", "C"}), log);
    log.clear();
    list.DoAll(TTask::kContextDraw);
    EXPECT_TRUE(log.empty()) << "no probe is ready in the draw pass";
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"C"}), log);
}

TEST_F(TaskTest, AdoptionDuringPass)
{
    TTaskList list;
    auto* first = new Probe("First", log);
    auto* last = new Probe("Last", log);
    list.AdoptTask(first);
    list.AdoptTask(last);
    int pass = 1;
    // Adopted by the last task of the pass: waits for the next pass.
    last->action = [&] {
        if (pass == 1)
            list.AdoptTask(new Probe("FromLast", log));
        return true;
    };
    // Adopted by an earlier task: reached in the same pass.
    first->action = [&] {
        if (pass == 2)
            list.AdoptTask(new Probe("FromFirst", log));
        return true;
    };
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"First", "Last"}), log);
    log.clear();
    pass = 2;
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"First", "Last", "FromLast", "FromFirst"}), log);
}

TEST_F(TaskTest, OrphanDuringPassIsSkippedAndNotDeleted)
{
    TTaskList list;
    auto* a = new Probe("A", log);
    auto* b = new Probe("B", log);
    list.AdoptTask(a);
    list.AdoptTask(b);
    Probe stranger("Stranger", log);
    EXPECT_FALSE(list.OrphanTask(&stranger));

    a->action = [&] { return list.OrphanTask(b); };
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"A"}), log);
    EXPECT_FALSE(list.Holds(b));
    EXPECT_FALSE(list.OrphanTask(b));

    // The orphan belongs to the caller and can join another list.
    TTaskList other;
    EXPECT_TRUE(other.AdoptTask(b));
    log.clear();
    other.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"B"}), log);
}

TEST_F(TaskTest, DestroyAllDuringPassDeletesEachTaskOnce)
{
    TTaskList list;
    auto* a = new Probe("A", log);
    list.AdoptTask(a);
    list.AdoptTask(new Probe("B", log));
    list.AdoptTask(new Probe("C", log));
    // Also finished in the same call: still deleted only once.
    a->action = [&] {
        list.DestroyAll();
        list.DestroyAll();
        return false;
    };
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ(1u, Count(log, "A"));
    EXPECT_EQ(0u, Count(log, "B"));
    EXPECT_EQ(0u, Count(log, "C"));
    for (const char* name : {"A deleted", "B deleted", "C deleted"})
        EXPECT_EQ(1u, Count(log, name)) << name;
    log.clear();
    list.DoAll(TTask::kContextNormal);
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, OrphanAfterDestroyAllRescuesTheTask)
{
    TTaskList list;
    auto* a = new Probe("A", log);
    auto* b = new Probe("B", log);
    list.AdoptTask(a);
    list.AdoptTask(b);
    a->action = [&] {
        list.DestroyAll();
        list.OrphanTask(b);
        return true;
    };
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ(1u, Count(log, "A deleted"));
    EXPECT_EQ(0u, Count(log, "B deleted"));
    delete b;
}

TEST_F(TaskTest, SecondAdoptionIsRefused)
{
    auto* a = new Probe("A", log);
    {
        TTaskList list, other;
        EXPECT_TRUE(list.AdoptTask(a));
        EXPECT_FALSE(list.AdoptTask(a));
        EXPECT_FALSE(other.AdoptTask(a));
        EXPECT_FALSE(list.AdoptTask(nullptr));
        list.DoAll(TTask::kContextNormal);
        EXPECT_EQ((Log{"A"}), log) << "held once, so run once";
    }
    EXPECT_EQ(1u, Count(log, "A deleted"));
}

TEST_F(TaskTest, TaskOrphanedInItsOwnDoTaskIsNotDeleted)
{
    TTaskList list;
    auto* a = new Probe("A", log);
    list.AdoptTask(a);
    a->action = [&] {
        list.OrphanTask(a);
        return false;
    };
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ(0u, Count(log, "A deleted"));
    EXPECT_FALSE(list.Holds(a));
    delete a;
}

TEST_F(TaskTest, NestedPassDefersRemovals)
{
    TTaskList list;
    auto* outer = new Probe("Outer", log);
    auto* next = new Probe("Next", log);
    list.AdoptTask(outer);
    list.AdoptTask(next);
    // The task after the running one finishes inside a nested pass; the
    // outer pass must not step onto a deleted entry.
    int depth = 0;
    next->action = [&] { return depth == 0; };
    outer->action = [&] {
        ++depth;
        if (depth == 1)
            list.DoAll(TTask::kContextNormal);
        --depth;
        return true;
    };
    list.DoAll(TTask::kContextNormal);
    EXPECT_EQ((Log{"Outer", "Outer", "Next", "Next deleted"}), log);
    EXPECT_TRUE(list.Holds(outer));
}

TEST_F(TaskTest, DestroyingTheListDeletesItsTasks)
{
    {
        TTaskList list;
        list.AdoptTask(new Probe("A", log));
        list.AdoptTask(new Probe("B", log));
    }
    EXPECT_EQ((Log{"A deleted", "B deleted"}), log);
}

// Counts its animations and the time of each.
class Counter : public TAnimTask {
public:
    explicit Counter(TClock* clock = nullptr) : TAnimTask(clock) {}
    ~Counter() override
    {
        if (deleted)
            *deleted = true;
    }
    bool Animate() override
    {
        ++runs;
        return onAnimate ? onAnimate() : true;
    }
    int runs = 0;
    std::function<bool()> onAnimate;
    bool* deleted = nullptr;
};

struct Runs {
    int plain;
    int catchUp;
};

// One pass at the given time; the animations each task made in it.
Runs PassAt(TTaskList& list, unsigned now, const Counter* plain, const Counter* catchUp)
{
    gNow = now;
    Runs before{plain->runs, catchUp ? catchUp->runs : 0};
    list.DoAll(TTask::kContextNormal);
    return Runs{plain->runs - before.plain, catchUp ? catchUp->runs - before.catchUp : 0};
}

TEST_F(TaskTest, RepeatingScheduleWithAndWithoutCatchUp)
{
    TTaskList list;
    auto* plain = new Counter;
    auto* catchUp = new Counter;
    list.AdoptTask(plain);
    list.AdoptTask(catchUp);
    EXPECT_TRUE(plain->Ready(TTask::kContextNormal)) << "a new task is due at once";
    EXPECT_EQ(100u, plain->SetDelay(100, true, false, false));
    catchUp->SetDelay(100, true, false, true);

    // Waits are GetTimeUntilReady after the pass: now - next run.
    struct Step { unsigned now; int plainRuns, plainWait, catchUpRuns, catchUpWait; };
    const Step steps[] = {
        {99, 0, -1, 0, -1},
        {100, 1, -100, 1, -100},
        // 150 late: one period per pass, against every period that is due.
        {350, 1, 50, 2, -50},
        {350, 1, -50, 0, -50},
        // More than a second late: start afresh from now, no storm.
        {1500, 1, -100, 1, -100},
    };
    for (const Step& s : steps) {
        Runs runs = PassAt(list, s.now, plain, catchUp);
        EXPECT_EQ(s.plainRuns, runs.plain) << "at " << s.now;
        EXPECT_EQ(s.plainWait, plain->GetTimeUntilReady()) << "at " << s.now;
        EXPECT_EQ(s.catchUpRuns, runs.catchUp) << "at " << s.now;
        EXPECT_EQ(s.catchUpWait, catchUp->GetTimeUntilReady()) << "at " << s.now;
    }
}

TEST_F(TaskTest, FromNowSchedulesFromThePass)
{
    TTaskList list;
    auto* task = new Counter;
    list.AdoptTask(task);
    task->SetDelay(100, true, true, true);
    EXPECT_EQ(1, PassAt(list, 130, task, nullptr).plain);
    EXPECT_EQ(-100, task->GetTimeUntilReady());
    EXPECT_EQ(1, PassAt(list, 900, task, nullptr).plain) << "late, yet no catching up";
    EXPECT_EQ(-100, task->GetTimeUntilReady());
}

TEST_F(TaskTest, OneShotDelayStaysDue)
{
    TTaskList list;
    auto* task = new Counter;
    list.AdoptTask(task);
    EXPECT_EQ(0u, task->SetDelay(50, false, false, false));
    EXPECT_EQ(0, PassAt(list, 49, task, nullptr).plain);
    EXPECT_EQ(1, PassAt(list, 50, task, nullptr).plain);
    EXPECT_EQ(1, PassAt(list, 50, task, nullptr).plain);
    EXPECT_EQ(1, PassAt(list, 51, task, nullptr).plain);
}

TEST_F(TaskTest, CatchUpEndsWhereItCannotProgress)
{
    struct Case { const char* name; unsigned created, delay, passAt; bool fromNow; int runs; };
    const Case cases[] = {
        // A period of 0 cannot move the next run past now: one step a pass.
        {"period 0", 0, 0, 500, false, 1},
        // 190 late just below the top of the clock: the second step wraps
        // round to 4, which is in the future, not 4294967286 ms overdue.
        {"wrapping sum", 4294967000u, 100, 4294967290u, false, 2},
        // From now, a period this long wraps the next run to just behind now.
        {"long period from now", 0, 0xFFFFFFF0u, 500, true, 2},
    };
    for (const Case& c : cases) {
        gNow = c.created;
        TTaskList list;
        auto* task = new Counter;
        list.AdoptTask(task);
        task->SetDelay(c.delay, true, c.fromNow, true);
        EXPECT_EQ(c.runs, PassAt(list, c.passAt, task, nullptr).plain) << c.name;
    }
}

TEST_F(TaskTest, AnimateCanPauseOrEndTheTask)
{
    TTaskList list;
    auto* pausing = new Counter;
    auto* ending = new Counter;
    bool endingDeleted = false;
    ending->deleted = &endingDeleted;
    list.AdoptTask(pausing);
    list.AdoptTask(ending);
    pausing->SetDelay(10, true, false, true);
    pausing->onAnimate = [&] {
        pausing->Pause();
        return true;
    };
    ending->onAnimate = [] { return false; };
    // 100 late with catch-up, but paused by its first animation.
    EXPECT_EQ(1, PassAt(list, 110, pausing, nullptr).plain);
    EXPECT_TRUE(pausing->IsPaused());
    EXPECT_TRUE(endingDeleted);
    EXPECT_EQ(0, PassAt(list, 5000, pausing, nullptr).plain);
}

TEST_F(TaskTest, PauseAndResume)
{
    gNow = 1000;
    Counter task;
    task.Pause();
    EXPECT_FALSE(task.Ready(TTask::kContextNormal));
    EXPECT_EQ(-1, task.GetTimeUntilReady());
    gNow = 5000;
    EXPECT_FALSE(task.Ready(TTask::kContextNormal));
    // A paused task resumes from now, whatever fromNow says.
    task.SetDelay(30, true, false, false);
    EXPECT_EQ(-30, task.GetTimeUntilReady());
    gNow = 5030;
    EXPECT_TRUE(task.Ready(TTask::kContextNormal));
    EXPECT_FALSE(task.Ready(TTask::kContextDraw)) << "timed tasks skip the draw pass";
}

TEST_F(TaskTest, SetClockKeepsTheRemainingWait)
{
    gNow = 1000;
    TClock clock;
    clock.Start();
    gNow = 1200;  // the clock reads 200, the timer 1200
    Counter task;
    task.SetDelay(30, true, true, false);
    task.SetClock(&clock);
    EXPECT_EQ(-30, task.GetTimeUntilReady());
    gNow = 1230;
    EXPECT_TRUE(task.Ready(TTask::kContextNormal));

    task.Pause();
    task.SetClock(nullptr);
    EXPECT_TRUE(task.IsPaused());
}

TEST_F(TaskTest, ClockGoingBackMakesTheTaskWait)
{
    gNow = 1000;
    TClock clock;
    clock.Start();
    gNow = 1500;
    Counter task(&clock);
    task.SetDelay(100, true, false, false);  // due at clock time 600
    clock.Reset();
    clock.Start();
    gNow = 1800;  // the clock reads 300
    EXPECT_FALSE(task.Ready(TTask::kContextNormal));
    gNow = 2100;
    EXPECT_TRUE(task.Ready(TTask::kContextNormal));
}

TEST_F(TaskTest, ClockStartPauseReset)
{
    TClock clock;
    struct Step { unsigned now; char action; unsigned reading; };
    // S start, P pause, R reset, - read only.
    const Step steps[] = {
        {500, '-', 0},     // never started
        {1000, 'S', 0},
        {1500, '-', 500},
        {1500, 'P', 500},
        {3000, '-', 500},  // frozen while paused
        {3000, 'S', 500},
        {3100, '-', 600},
        {3100, 'S', 600},  // starting a running clock changes nothing
        {3200, 'R', 0},
        {3900, '-', 0},    // reset leaves it paused
        {4000, 'S', 0},
        {4050, '-', 50},
    };
    for (const Step& s : steps) {
        gNow = s.now;
        if (s.action == 'S')
            clock.Start();
        else if (s.action == 'P')
            EXPECT_FALSE(clock.Pause());
        else if (s.action == 'R')
            clock.Reset();
        EXPECT_EQ(s.reading, clock.GetTime()) << s.action << " at " << s.now;
    }
    gNow = 4100;
    EXPECT_FALSE(clock.Pause());
    EXPECT_TRUE(clock.Pause()) << "already paused";
    EXPECT_EQ(100u, clock.GetTime());
}

TEST(Timer, DefaultSourceIsMonotonicFromFirstUse)
{
    KxSetTimerSource(nullptr);
    unsigned first = KxTimer();
    unsigned second = KxTimer();
    EXPECT_LE(first, second);
    EXPECT_LT(second, 60u * 60u * 1000u) << "counts from the first reading, not from boot";
}

} // namespace
