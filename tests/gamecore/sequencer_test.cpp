// Sequencers on a hand-stepped clock: one-shot and looping runs, speed,
// pause and resume, start times in the past, dependent windows, sound
// driven progress and the operations that are refused.

#include "game_fixture.h"

#include "src/core/dependent_sequencer.h"
#include "src/core/sound_sequencer.h"
#include "core/task/clock.h"

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// Runs the three kinds of sequencer on a clock that moves only when a test says so. A basic
// sequencer turns clock time into progress from 0 to 1, a dependent one reshapes the progress of a
// parent, and a sound one measures the time since a sound last started. Progress is refreshed by
// update_time(), so tests move the time, update and then look. Only the basic kind can be paused
// or given a speed; the other two follow their source.
class Sequencers : public gametest::ClockTest {
protected:
    // Steps the clock and updates the sequencer.
    void Step(Sequencer& s, unsigned ms)
    {
        // Adds to the current time, unlike mTime.Set, which the tests use for absolute times.
        mTime.Advance(ms);
        s.update_time();
    }
};

TEST_F(Sequencers, OneShotRunStopsAtItsEnd)
{
    // The arguments are the run's duration, the pause between loops, the clock and the one-shot
    // flag.
    SequencerPtr s = BasicSequencer::create(1000, 0, mClock, true);
    Step(*s, 250);
    EXPECT_FLOAT_EQ(0.25f, s->get_progress());
    EXPECT_TRUE(s->is_running());
    Step(*s, 5000);
    EXPECT_FLOAT_EQ(1.0f, s->get_progress());
    // 5250 ms have passed, but the time is held at the duration. A finished one-shot run also
    // counts as paused and no longer as running.
    EXPECT_EQ(1000u, s->get_time_since_start());
    EXPECT_TRUE(s->is_complete());
    EXPECT_TRUE(s->is_paused());
    EXPECT_FALSE(s->is_running());
}

TEST_F(Sequencers, LoopingRunCountsLoopsAndHoldsOneThroughThePause)
{
    struct Case {
        unsigned at;
        unsigned loops, time;
        float progress;
    };
    // One cycle is 1000 ms of run plus 500 ms of pause. 3200 is two cycles and 200 ms, so progress
    // is 0.2; 4300 is two cycles and 1300 ms, inside the pause, where progress holds at 1 while
    // the time goes on; 4500 is exactly three cycles and begins anew at 0.
    const Case cases[] = {{3200, 2, 200, 0.2f}, {4300, 2, 1300, 1.0f}, {4500, 3, 0, 0.0f}};
    for (const Case& c : cases) {
        mTime.Set(0);
        // Every case has its own clock, started at time 0, so the case's time is also the time
        // elapsed.
        TClock clock;
        clock.Start();
        SequencerPtr s = BasicSequencer::create(1000, 500, clock, false);
        mTime.Set(c.at);
        s->update_time();
        EXPECT_EQ(c.loops, s->get_loop_index()) << c.at;
        EXPECT_EQ(c.time, s->get_time_since_start()) << c.at;
        EXPECT_FLOAT_EQ(c.progress, s->get_progress()) << c.at;
        EXPECT_FALSE(s->is_complete());
    }
    SequencerPtr s = BasicSequencer::create(1000, 0, mClock, false);
    Step(*s, 2500);
    // Only the count goes back to 0; the position inside the loop, 2500 - 2 x 1000 = 500, is kept,
    // as the last check shows.
    s->reset_loop_index();
    EXPECT_EQ(0u, s->get_loop_index());
    s->seek_to_end();
    EXPECT_FALSE(s->is_paused()) << "seek_to_end leaves a looping sequencer alone";
    EXPECT_EQ(500u, s->get_time_since_start());
}

TEST_F(Sequencers, SpeedPauseAndResume)
{
    SequencerPtr s = BasicSequencer::create(1000, 0, mClock, true);
    // 100 ms at speed 2 count as 200 ms, hence progress 0.2.
    s->set_speed(2);
    Step(*s, 100);
    EXPECT_FLOAT_EQ(0.2f, s->get_progress());
    s->set_speed(0);
    Step(*s, 100);
    EXPECT_FLOAT_EQ(0.2f, s->get_progress()) << "speed 0 freezes";
    EXPECT_FALSE(s->is_paused());
    s->set_speed(-1);
    Step(*s, 100);
    EXPECT_FLOAT_EQ(0.2f, s->get_progress()) << "a negative speed adds nothing";
    s->set_speed(1);
    s->pause();
    // The clock runs on and the sequencer is even updated while paused; after resuming, the next
    // 100 ms lead to 0.3, so none of the 7000 ms were counted.
    Step(*s, 7000);
    s->resume();
    EXPECT_FLOAT_EQ(0.2f, s->get_progress()) << "the paused span is skipped";
    Step(*s, 100);
    EXPECT_FLOAT_EQ(0.3f, s->get_progress());
    s->set_speed(3);
    // At speed 3 the next 100 ms would give 0.3; the 0.1 below shows that the speed is back at 1.
    s->restart();
    EXPECT_FLOAT_EQ(0.0f, s->get_progress());
    Step(*s, 100);
    EXPECT_FLOAT_EQ(0.1f, s->get_progress()) << "restart resets the speed";
    s->seek_to_progress(0.75f);
    EXPECT_EQ(750u, s->get_time_since_start());
    s->seek_to_end();
    EXPECT_TRUE(s->is_complete());
}

TEST_F(Sequencers, StartTimesCatchUpOrWait)
{
    mTime.Set(1000);
    // The start lies 300 ms back, and the sequencer is already at 300 / 1000 when created, without
    // an update.
    SequencerPtr past = BasicSequencer::create(1000, 0, mClock, 700, true);
    EXPECT_FLOAT_EQ(0.3f, past->get_progress());
    // The start is still 500 ms away. As an unsigned difference 1000 - 1500 would be a huge
    // elapsed time and finish the run at once, so progress has to wait at 0.
    SequencerPtr future = BasicSequencer::create(1000, 0, mClock, 1500, true);
    EXPECT_FLOAT_EQ(0.0f, future->get_progress());
    mTime.Set(1600);
    future->update_time();
    EXPECT_FLOAT_EQ(0.1f, future->get_progress()) << "counted from its start, not wrapped round";

    // With no duration there is nothing to divide by; such a run is complete from the moment it is
    // created.
    SequencerPtr instant = BasicSequencer::create(0, 0, mClock, true);
    EXPECT_FLOAT_EQ(1.0f, instant->get_progress());
    EXPECT_TRUE(instant->is_complete());
}

TEST_F(Sequencers, LuaEntriesAndTheirPanics)
{
    auto entry = mLua.Make("{animation_duration = 400, time_between_animations = 100, one_shot = true}");
    SequencerPtr s = BasicSequencer::create(*entry, mClock, 0);
    Step(*s, 100);
    EXPECT_FLOAT_EQ(0.25f, s->get_progress());
    // 1100 ms is past the 400 ms run. one_shot ends it there, although the entry also gives a
    // pause between loops.
    Step(*s, 1000);
    EXPECT_TRUE(s->is_complete());

    auto negative = mLua.Make("{animation_duration = -1}");
    EXPECT_EQ("Animation duration can not be negative number",
              PanicText([&] { BasicSequencer::create(*negative, mClock, 0); }));
    auto pause = mLua.Make("{animation_duration = 1, time_between_animations = -1}");
    EXPECT_EQ("Time between animation loops can not be negative number",
              PanicText([&] { BasicSequencer::create(*pause, mClock, 0); }));
}

TEST_F(Sequencers, DependentWindowsStretchTheParentsProgress)
{
    struct Case {
        const char* entry;
        float parent;
        float expected;
    };
    // Progress is the parent's position within the window times the multiplier. For 0.75 in the
    // window 0.5 to 1 that is 0.5 x 2 = 1: looping, which is the default, keeps the fraction 0,
    // while looping = false keeps 1. For 0.6 it is 0.2 x 2 = 0.4. Before the window, or in one of
    // zero width, the result is 0; a negative product is held at 0, and 3 x 0.5 = 1.5 wraps to
    // 0.5.
    const Case cases[] = {
        {"{start_progress = 0.5, end_progress = 1, multiplier = 2}", 0.75f, 0.0f},
        {"{start_progress = 0.5, end_progress = 1, multiplier = 2, looping = false}", 0.75f, 1.0f},
        {"{start_progress = 0.5, end_progress = 1, multiplier = 2}", 0.6f, 0.4f},
        {"{start_progress = 0.5}", 0.25f, 0.0f},
        {"{start_progress = 0.5, end_progress = 0.5}", 0.9f, 0.0f},
        {"{multiplier = -1, looping = false}", 0.5f, 0.0f},
        {"{multiplier = 3}", 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        mTime.Set(0);
        TClock clock;
        clock.Start();
        SequencerPtr parent = BasicSequencer::create(1000, 0, clock, true);
        auto entry = mLua.Make(c.entry);
        SequencerPtr d = DependentSequencer::create(*entry, parent);
        mTime.Set(unsigned(c.parent * 1000));
        // Only the dependent sequencer is updated here, so this call has to bring the parent up to
        // date as well.
        d->update_time();
        EXPECT_NEAR(c.expected, d->get_progress(), 1e-5) << c.entry << " at " << c.parent;
    }
    auto reversed = mLua.Make("{start_progress = 0.6, end_progress = 0.5}");
    SequencerPtr parent = BasicSequencer::create(1000, 0, mClock, true);
    EXPECT_EQ("Table element 'end_progress' can not be smaller than 0.600000.",
              PanicText([&] { DependentSequencer::create(*reversed, parent); }));
}

// Plays both roles, the collection that is searched by name and the sound that is found. It knows
// only "waves" and returns null for other names, which is what leads to the panic about 'rain';
// tests set since directly in place of a real playback time.
struct FakeSound : PlaybackTimeSource, PlaybackTimeSources {
    unsigned since = 0;
    unsigned get_time_since_last_play() override { return since; }
    PlaybackTimeSource* find_playback_time_source(str name) override
    {
        return name == str("waves") ? this : nullptr;
    }
};

TEST_F(Sequencers, SoundSequencerFollowsTheSoundsLastStart)
{
    FakeSound sound;
    auto entry = mLua.Make("{ambient_sound = 'waves', animation_duration = 200}");
    SequencerPtr s = SoundSequencer::create(*entry, sound);
    sound.since = 50;
    s->update_time();
    EXPECT_FLOAT_EQ(0.25f, s->get_progress());
    EXPECT_EQ(50u, s->get_time_since_start());
    // 900 ms is far past the 200 ms duration: progress stops at 1, yet the sequencer does not
    // count as complete.
    sound.since = 900;
    s->update_time();
    EXPECT_FLOAT_EQ(1.0f, s->get_progress());
    EXPECT_FALSE(s->is_complete());

    auto no_duration = mLua.Make("{ambient_sound = 'waves'}");
    // Without a duration progress stays at 0, the opposite of a basic sequencer with duration 0,
    // which is at 1 straight away.
    SequencerPtr zero = SoundSequencer::create(*no_duration, sound);
    zero->update_time();
    EXPECT_FLOAT_EQ(0.0f, zero->get_progress());

    auto unknown = mLua.Make("{ambient_sound = 'rain'}");
    EXPECT_EQ("Ambient sound 'rain' referenced by sequencer does not exist",
              PanicText([&] { SoundSequencer::create(*unknown, sound); }));
    auto unnamed = mLua.Make("{}");
    EXPECT_EQ("Ambient sound driving sequencer was not specified",
              PanicText([&] { SoundSequencer::create(*unnamed, sound); }));
}

TEST_F(Sequencers, FollowingSequencersRefuseToBeSteered)
{
    FakeSound sound;
    auto entry = mLua.Make("{ambient_sound = 'waves'}");
    SequencerPtr by_sound = SoundSequencer::create(*entry, sound);
    auto window = mLua.Make("{}");
    SequencerPtr dependent = DependentSequencer::create(*window, BasicSequencer::create(10, 0, mClock, true));
    // Plain pointers to the common base, so one loop checks both kinds; by_sound and dependent
    // keep the ownership.
    for (Sequencer* s : {by_sound.get(), dependent.get()}) {
        EXPECT_EQ("Unsupported operation", PanicText([&] { s->set_speed(2); }));
        EXPECT_EQ("Unsupported operation", PanicText([&] { s->pause(); }));
        EXPECT_EQ("Unsupported operation", PanicText([&] { s->resume(); }));
        // Seeking and restarting are accepted without a panic, unlike the three calls above, and
        // afterwards the sequencer still reports that it is running.
        s->seek_to_end();
        s->seek_to_progress(0.5f);
        s->restart();
        EXPECT_FALSE(s->is_paused());
        EXPECT_FALSE(s->is_complete());
        EXPECT_TRUE(s->is_running());
    }
    // Panics of this kind name the class, so they are checked outside the loop.
    EXPECT_EQ("SoundSequencer does not support loop indices", PanicText([&] { by_sound->get_loop_index(); }));
    EXPECT_EQ("DependentSequencer does not support loop indices",
              PanicText([&] { dependent->reset_loop_index(); }));
    EXPECT_EQ("DependentSequencer does not support start times",
              PanicText([&] { dependent->get_time_since_start(); }));
}

} // namespace
