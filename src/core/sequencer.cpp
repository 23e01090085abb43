/*
 * Turns clock readings into a position in milliseconds and a progress from 0 to 1. A basic
 * sequencer's update_time adds the clock time since its last reading, scaled by the speed, then
 * either stops at the duration or wraps over duration plus pause. Progress, loop index and
 * completion are read from that stored state, so the passing of time shows in them only after an
 * update. A following sequencer panics when its speed, pause or loop index is meddled with.
 */
#include "src/core/sequencer.h"

#include "src/core/config_readers.h"
#include "src/core/panic.h"
#include "core/script/lua_object_wrapper.h"
#include "core/task/clock.h"

#include <algorithm>
#include <cstdint>

namespace torvik_interactive {

namespace {

// The largest count of milliseconds a step or a seek may come to.
constexpr double MAX_MILLISECONDS = 4294967295.0;

unsigned truncate_milliseconds(double ms)
{
    // Clamped before the cast, since converting a double outside the range of unsigned is
    // undefined: -5 gives 0, 12.9 gives 12, and 5e9 gives 4294967295.
    return unsigned(std::min(std::max(0.0, ms), MAX_MILLISECONDS));
}

} // namespace

bool Sequencer::is_running()
{
    return !is_complete() && !is_paused();
}

unsigned read_milliseconds(TLuaTable& entry, const char* key, const char* negative_message)
{
    double value = read_number(entry, key, 0);
    conditional_panic(value < 0, "%s", negative_message);
    return truncate_milliseconds(value);
}

SequencerPtr BasicSequencer::create(TLuaTable& entry, TClock& clock, unsigned start_time)
{
    unsigned duration = read_milliseconds(entry, "animation_duration",
                                          "Animation duration can not be negative number");
    unsigned pause = read_milliseconds(entry, "time_between_animations",
                                       "Time between animation loops can not be negative number");
    bool one_shot = entry.GetBoolean("one_shot", false);
    return create(duration, pause, clock, start_time, one_shot);
}

SequencerPtr BasicSequencer::create(unsigned duration, unsigned pause, TClock& clock,
                                    unsigned start_time, bool one_shot)
{
    auto sequencer = std::make_shared<BasicSequencer>(duration, pause, clock, start_time, one_shot);
    // Counts a start time already past: started at 1000 with the clock at 1250, a run of 2000 ms
    // begins at position 250.
    sequencer->update_time();
    return sequencer;
}

SequencerPtr BasicSequencer::create(unsigned duration, unsigned pause, TClock& clock, bool one_shot)
{
    return create(duration, pause, clock, clock.GetTime(), one_shot);
}

BasicSequencer::BasicSequencer(unsigned duration, unsigned pause, TClock& clock,
                               unsigned start_time, bool one_shot)
    : duration_(duration), pause_between_loops_(pause), one_shot_(one_shot), clock_(&clock),
      last_clock_time_(start_time)
{
}

void BasicSequencer::resume()
{
    // While running, the last reading must stay as it is, or the time since the last update would
    // be lost.
    if (!paused_)
        return;
    paused_ = false;
    last_clock_time_ = clock_->GetTime();
}

void BasicSequencer::seek_to_end()
{
    if (!one_shot_)
        return;
    time_ = duration_;
    paused_ = true;
}

void BasicSequencer::seek_to_progress(float progress)
{
    // Moves the position only; the paused state and the loop index stay. Progress 0.5 of 2000 ms
    // gives 1000.
    time_ = truncate_milliseconds(double(duration_) * progress);
}

void BasicSequencer::restart()
{
    time_ = 0;
    loop_index_ = 0;
    paused_ = false;
    speed_ = 1.0f;
    last_clock_time_ = clock_->GetTime();
    update_time();
}

void BasicSequencer::update_time()
{
    // A duration of 0 never advances, which also keeps the cycle below from being 0 as a divisor;
    // its progress reads 1 from the start.
    if (paused_ || duration_ == 0)
        return;
    unsigned now = clock_->GetTime();
    // Signed: a start time still ahead of the clock is waited for, where an
    // unsigned difference would wrap round into a jump to the end.
    int64_t elapsed = int64_t(now) - int64_t(last_clock_time_);
    if (elapsed <= 0)
        return;
    // Moves on at speed 0 too, so a frozen span is not made up for once the speed rises again.
    last_clock_time_ = now;
    uint64_t time = uint64_t(time_) + truncate_milliseconds(double(elapsed) * speed_);
    if (one_shot_) {
        if (time >= duration_) {
            time = duration_;
            paused_ = true;
        }
        time_ = unsigned(time);
        return;
    }
    uint64_t cycle = uint64_t(duration_) + pause_between_loops_;
    // With duration 1000, pause 500 and time 3200, the cycle is 1500: two loops are added and the
    // position becomes 200.
    loop_index_ += unsigned(time / cycle);
    time_ = unsigned(time % cycle);
}

float BasicSequencer::get_progress()
{
    return time_ < duration_ ? float(time_) / float(duration_) : 1.0f;
}

bool BasicSequencer::is_complete()
{
    // A looping sequencer also shows progress 1 during its pause, so the mode has to be tested as
    // well.
    return one_shot_ && get_progress() >= 1.0f;
}

void FollowingSequencer::set_speed(float)
{
    panic("Unsupported operation");
}

void FollowingSequencer::pause()
{
    panic("Unsupported operation");
}

void FollowingSequencer::resume()
{
    panic("Unsupported operation");
}

unsigned FollowingSequencer::get_loop_index()
{
    // No return value follows because panic does not return.
    panic("%s does not support loop indices", name_);
}

void FollowingSequencer::reset_loop_index()
{
    panic("%s does not support loop indices", name_);
}

} // namespace torvik_interactive
