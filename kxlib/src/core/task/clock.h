#pragma once
// TClock: a pausable millisecond clock on the platform timer. Each modal
// window keeps one so that covering the window freezes its animations, which
// pick up where they stopped once it is on top again.
//
// A new clock is paused at 0 and has never run. The first Start counts from
// 0; later starts continue from the reading at the last Pause.

class TClock {
public:
    TClock() = default;
    virtual ~TClock() = default;

    unsigned GetTime() const;
    void Start();
    // True when the clock was already paused (then nothing changes).
    bool Pause();
    // Back to 0 and paused; the next Start counts from 0 again.
    void Reset();

    bool IsPaused() const { return mPaused; }

private:
    bool mPaused = true;
    bool mStarted = false;
    unsigned mStartTime = 0;    // platform time of the (re)start from zero
    unsigned mFrozenTime = 0;   // the reading at the last Pause
    unsigned mPausedTotal = 0;  // ms spent paused since the start
};
