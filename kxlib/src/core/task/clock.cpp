#include "core/task/clock.h"

#include "core/task/timer.h"

// Readings use unsigned 32-bit arithmetic throughout, like the timer itself.

unsigned TClock::GetTime() const
{
    if (mPaused)
        return mFrozenTime;
    return KxTimer() - mStartTime - mPausedTotal;
}

void TClock::Start()
{
    if (!mPaused)
        return;
    mPaused = false;
    unsigned now = KxTimer();
    if (!mStarted) {
        mStarted = true;
        mStartTime = now;
        mFrozenTime = 0;
        mPausedTotal = 0;
        return;
    }
    // Chosen so that the reading resumes exactly at the frozen time; after
    // a Reset the frozen time is 0 and the clock counts from 0.
    mPausedTotal = now - mStartTime - mFrozenTime;
}

bool TClock::Pause()
{
    if (mPaused)
        return true;
    mFrozenTime = GetTime();
    mPaused = true;
    return false;
}

void TClock::Reset()
{
    mStartTime = KxTimer();
    mFrozenTime = 0;
    mPausedTotal = 0;
    mPaused = true;
}
