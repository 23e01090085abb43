#pragma once
// Sequencers: the time sources of the game's animations. A sequencer turns
// time into a progress from 0 to 1 that keyed animations, flip-books of item
// sets, balloons and screen code read. They are always shared, and several
// animations may read one: each user calls update_time() once per frame
// before it reads the progress, and a basic sequencer's second update at the
// same clock reading adds nothing.
//
// BasicSequencer runs on a TClock with a duration, an optional pause between
// loops, a one-shot mode, a speed and pause/resume.

#include "core/base/str.h"

#include <cstdint>
#include <memory>

class TClock;
class TLuaTable;

namespace torvik_interactive {

class Sequencer : public std::enable_shared_from_this<Sequencer> {
public:
    virtual ~Sequencer() = default;

    virtual void set_speed(float speed) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool is_paused() = 0;
    virtual void seek_to_end() = 0;
    virtual void seek_to_progress(float progress) = 0;
    virtual void restart() = 0;
    // Advances from the time source.
    virtual void update_time() = 0;
    virtual float get_progress() = 0;
    virtual unsigned get_time_since_start() = 0;
    virtual unsigned get_loop_index() = 0;
    virtual void reset_loop_index() = 0;
    virtual bool is_complete() = 0;
    // Neither complete nor paused.
    virtual bool is_running();
    // Whether it stops at its end: the one kind that is ever complete.
    virtual bool is_one_shot() { return false; }
};

using SequencerPtr = std::shared_ptr<Sequencer>;

class BasicSequencer : public Sequencer {
public:
    // Keys "animation_duration", "time_between_animations" (ms, not
    // negative) and "one_shot". The time before `start_time` is caught up at
    // once.
    static SequencerPtr create(TLuaTable& entry, TClock& clock, unsigned start_time);
    static SequencerPtr create(unsigned duration, unsigned pause, TClock& clock,
                               unsigned start_time, bool one_shot);
    // Starts at the clock's current time.
    static SequencerPtr create(unsigned duration, unsigned pause, TClock& clock, bool one_shot);

    BasicSequencer(unsigned duration, unsigned pause, TClock& clock, unsigned start_time,
                   bool one_shot);

    // A negative speed adds nothing; 0 freezes the progress without pausing.
    void set_speed(float speed) override { speed_ = speed; }
    void pause() override { paused_ = true; }
    // The paused span is skipped.
    void resume() override;
    bool is_paused() override { return paused_; }
    // One-shot sequencers only: to the end, paused.
    void seek_to_end() override;
    void seek_to_progress(float progress) override;
    // From 0, running, at speed 1.
    void restart() override;
    void update_time() override;
    // 1 from the end of a run on, through the pause between loops.
    float get_progress() override;
    // The time within the current cycle.
    unsigned get_time_since_start() override { return time_; }
    unsigned get_loop_index() override { return loop_index_; }
    void reset_loop_index() override { loop_index_ = 0; }
    bool is_complete() override;
    bool is_one_shot() override { return one_shot_; }

private:
    unsigned duration_;
    unsigned pause_between_loops_;
    bool one_shot_;
    bool paused_ = false;
    float speed_ = 1.0f;
    TClock* clock_;
    unsigned time_ = 0;
    unsigned loop_index_ = 0;
    unsigned last_clock_time_;
};

// Base of the sequencers that only follow another time source: they keep a
// progress, cannot be steered, and stop the game when asked to be.
class FollowingSequencer : public Sequencer {
public:
    void set_speed(float) override;
    void pause() override;
    void resume() override;
    bool is_paused() override { return false; }
    void seek_to_end() override {}
    void seek_to_progress(float) override {}
    void restart() override {}
    float get_progress() override { return progress_; }
    unsigned get_loop_index() override;
    void reset_loop_index() override;
    bool is_complete() override { return false; }

protected:
    // The class name the loop-index panics carry.
    explicit FollowingSequencer(const char* name) : name_(name) {}

    float progress_ = 0;

private:
    const char* name_;
};

// Reads a non-negative millisecond count; a negative one panics with the
// message.
unsigned read_milliseconds(TLuaTable& entry, const char* key, const char* negative_message);

} // namespace torvik_interactive
