#include "core/task/anim_task.h"

#include "core/task/clock.h"
#include "core/task/timer.h"

#include <cstdint>

namespace {

// A task this late drops its backlog instead of catching up.
const int32_t kResyncLateness = 1000;

// The difference of two readings as a signed number, so that a time source
// that went backwards reads as "not yet" instead of "very late".
int32_t Lateness(unsigned now, unsigned nextRun)
{
    return static_cast<int32_t>(now - nextRun);
}

} // namespace

TAnimTask::TAnimTask(TClock* clock)
    : mClock(clock)
{
    ScheduleAt(Now());
}

unsigned TAnimTask::Now() const
{
    return mClock ? mClock->GetTime() : KxTimer();
}

// The all-bits time means paused; a schedule that lands on it by arithmetic
// must not pause the task for good.
void TAnimTask::ScheduleAt(unsigned time)
{
    mNextRun = time == kPaused ? kPaused - 1 : time;
}

bool TAnimTask::Ready(ETaskContext context)
{
    if (context == kContextDraw)
        return mDrawPass;
    if (IsPaused())
        return false;
    return Lateness(Now(), mNextRun) >= 0;
}

bool TAnimTask::Step(unsigned now)
{
    ScheduleAt(mFromNow ? now + mPeriod : mNextRun + mPeriod);
    return Animate();
}

bool TAnimTask::DoTask()
{
    unsigned now = Now();
    if (Lateness(now, mNextRun) > kResyncLateness)
        ScheduleAt(Now());
    int32_t late = Lateness(now, mNextRun);
    if (!Step(now))
        return false;
    if (!mCatchUp)
        return true;
    // Catch up only while each step brings the next run closer to now. That
    // bounds the loop when nothing can advance it: a period of 0, a schedule
    // from now, a period so long that the sum wraps, or an Animate that
    // paused or rescheduled the task.
    for (;;) {
        if (IsPaused())
            return true;
        int32_t left = Lateness(now, mNextRun);
        if (left <= 0 || left >= late)
            return true;
        late = left;
        if (!Step(now))
            return false;
    }
}

unsigned TAnimTask::SetDelay(unsigned ms, bool repeat, bool fromNow, bool catchUp)
{
    mFromNow = fromNow;
    mCatchUp = catchUp;
    mPeriod = repeat ? ms : 0;
    if (!fromNow && !IsPaused())
        ScheduleAt(mNextRun + ms);
    else
        ScheduleAt(Now() + ms);
    return mPeriod;
}

void TAnimTask::Pause()
{
    mNextRun = kPaused;
    mDrawPass = false;
}

int TAnimTask::GetTimeUntilReady() const
{
    if (IsPaused())
        return -1;
    return Lateness(Now(), mNextRun);
}

void TAnimTask::SetClock(TClock* clock)
{
    if (IsPaused()) {
        mClock = clock;
        return;
    }
    unsigned remaining = mNextRun - Now();
    mClock = clock;
    ScheduleAt(Now() + remaining);
}
