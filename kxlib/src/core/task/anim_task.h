#pragma once
// TAnimTask: a task that calls Animate once per period on a time source: a
// TClock, or the platform timer when it has none. Without catch-up a late
// task animates once per pass and keeps its phase, one period per pass until
// it is back on schedule; with catch-up it animates once for every period
// that has passed. More than a second late, it drops the backlog and starts
// afresh from the current time, so a long stall never becomes a storm.
//
// A new task is due at once. Pause makes it never ready until the next
// SetDelay. Timed tasks never run in the draw pass.

#include "core/task/task.h"

class TClock;

class TAnimTask : public TTask {
public:
    explicit TAnimTask(TClock* clock);

    bool Ready(ETaskContext context) override;
    bool DoTask() override;
    // False ends the task (its list deletes it).
    virtual bool Animate() = 0;

    // Period = ms when repeat, else 0 (then the task stays due after the
    // delay and animates on every pass until it stops or is paused). The next
    // run moves ms further on, keeping the phase, unless fromNow is set or
    // the task is paused: then it is ms from now. Returns the period.
    unsigned SetDelay(unsigned ms, bool repeat, bool fromNow, bool catchUp);
    void Pause();
    // Current time minus next-run time: negative while waiting, positive when
    // overdue; -1 while paused.
    int GetTimeUntilReady() const;
    // Switches the time source (null: the platform timer), keeping the wait
    // that remains; a paused task stays paused.
    void SetClock(TClock* clock);

    bool IsPaused() const { return mNextRun == kPaused; }

private:
    static const unsigned kPaused = 0xFFFFFFFFu;

    unsigned Now() const;
    void ScheduleAt(unsigned time);
    // Moves the next run one period on; false when Animate asks to stop.
    bool Step(unsigned now);

    bool mDrawPass = false;
    unsigned mNextRun;
    unsigned mPeriod = 0;
    bool mFromNow = false;
    bool mCatchUp = false;
    TClock* mClock;  // not owned
};
