// Keyed animations on a hand-stepped clock: interpolation, duration
// override, parents, the key panics and the factories' keys.

#include "game_fixture.h"

#include "core/base/random.h"
#include "src/core/keyed_animation.h"
#include "core/task/clock.h"

#include <memory>
#include <string>
#include <vector>

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

// Drives keyed animations from a sequencer whose clock the tests set by hand. The clock gives the
// sequencer its progress, the progress is scaled to a point on the key time line, and the value is
// interpolated there, with a parent's value added on top. After the clock moves, update_time() has
// to run before a value is read. The later tests build animations through the factory functions
// and compare their keys as text, then sample a few of them.
class Animations : public gametest::ClockTest {
protected:
    float ValueAt(KeyedAnimation& a, unsigned ms)
    {
        // The milliseconds are an absolute clock reading, not a step from the last call, and the
        // update comes before the read so that the value belongs to the new time.
        mTime.Set(ms);
        a.update_time();
        return a.get_float_value();
    }
    // "time:value" of each key's first component.
    static std::string Keys(const KeyedAnimation& a)
    {
        // Every key ends in a space, so expected strings end in one too. Second and third
        // components are not shown.
        std::string out;
        for (const KeyedAnimation::Key& k : a.get_keys())
            out += str::getFormatted("%u:%g ", k.time, k.values[0]).c_str();
        return out;
    }
};

TEST_F(Animations, InterpolatesAtTheSequencersPoint)
{
    struct Case {
        const char* entry;
        unsigned sequencer_ms;
        std::vector<std::pair<unsigned, float>> samples;  // (clock ms, value)
    };
    // The sequencer's progress is scaled to the last key's time, or to duration_override if given.
    // In the first row 1000 of 2000 ms is progress 0.5, which is key time 500 and value 5; in the
    // second, 250 of 1000 ms becomes 0.25 x 2000 = 500, again 5. Outside the keys the nearest one
    // holds. Of two keys at the same time the later one counts from that moment on, so 499 is
    // still heading for 1 while 500 reads 5.
    const Case cases[] = {
        {"{{time = 0, x = 0}, {time = 1000, x = 10}}", 2000, {{1000, 5}, {2000, 10}, {9000, 10}}},
        {"{duration_override = 2000, {time = 0, x = 0}, {time = 1000, x = 10}}", 1000,
         {{250, 5}, {500, 10}, {1000, 10}}},
        {"{{time = 100, x = 1}, {time = 200, x = 2}}", 200, {{0, 1}, {99, 1}, {150, 1.5f}}},
        {"{{time = 0, x = 0}, {time = 500, x = 1}, {time = 500, x = 5}, {time = 1000, x = 7}}", 1000,
         {{499, 0.998f}, {500, 5}, {750, 6}}},
        {"{}", 1000, {{500, 0}}},
    };
    for (const Case& c : cases) {
        mTime.Set(0);
        auto entry = mLua.Make(c.entry);
        // The start time is given as 0 and the time was set back to 0 above, so sample times count
        // from the sequencer's start.
        KeyedAnimation a(*entry, BasicSequencer::create(c.sequencer_ms, 0, mClock, 0, true));
        for (const auto& [ms, value] : c.samples)
            EXPECT_NEAR(value, ValueAt(a, ms), 1e-4) << c.entry << " at " << ms;
    }
}

TEST_F(Animations, KeyPanicsNameKeysAndTimes)
{
    SequencerPtr s = BasicSequencer::create(100, 0, mClock, true);
    struct Case {
        const char* entry;
        const char* expected;
    };
    // Key positions in the text count from 0, so 300 and 200 are keys 1 and 2. A negative time is
    // printed as unsigned: 4294967296 - 5 = 4294967291. The lower limit for duration_override is
    // the last key's time, here 20.
    const Case cases[] = {
        {"{{time = 0}, {time = 300}, {time = 200}}",
         "Times of animation keys 1 2 do not form increasing sequence 300 > 200"},
        {"{{time = -5}}", "Animation key can not have negative time 4294967291"},
        {"{{time = 0}, 'key'}", "Animation table contains malformed entry"},
        {"{duration_override = 10, {time = 0}, {time = 20}}",
         "Table element 'duration_override' can not be smaller than 20.000000."},
    };
    for (const Case& c : cases) {
        auto entry = mLua.Make(c.entry);
        EXPECT_EQ(c.expected, PanicText([&] { KeyedAnimation a(*entry, s); })) << c.entry;
    }
}

TEST_F(Animations, ParentsAddTheirValues)
{
    const KeyedAnimation::Key child_keys[] = {{0, {1, 0, 0}}};
    const KeyedAnimation::Key parent_keys[] = {{0, {10, 5, 0}}};
    SequencerPtr parent_sequencer = BasicSequencer::create(100, 0, mClock, true);
    KeyedAnimation parent(parent_keys, 1, parent_sequencer);
    KeyedAnimation child(child_keys, 1, BasicSequencer::create(50, 0, mClock, true));
    // The parent is a local object passed by address, so the child does not own it; it is declared
    // first and therefore outlives the child.
    child.set_parent(&parent);
    float values[3];
    // Read without any update: the single keys at time 0 already apply, giving 1 + 10 and 0 + 5.
    child.get_values(values);
    EXPECT_EQ(11, values[0]);
    EXPECT_EQ(5, values[1]);
    EXPECT_EQ(0, values[2]);

    // At 60 ms the child's 50 ms are over but the parent's 100 ms are not; the argument of
    // is_complete() decides whether the parent counts.
    mTime.Set(60);
    child.update_time();
    EXPECT_TRUE(child.is_complete(false));
    EXPECT_FALSE(child.is_complete(true)) << "the parent runs 100 ms";
    mTime.Set(100);
    child.update_time();
    EXPECT_TRUE(child.is_complete(true)) << "updating the child advanced the parent";
}

TEST_F(Animations, FadeFactoriesKeys)
{
    std::unique_ptr<KeyedAnimation> in(create_fadein_animation(BasicSequencer::create(1000, 0, mClock, true)));
    // Key times here are only a scale from 0 to 10; the sequencer's 1000 ms set the real length.
    // Points on that scale are whole numbers, so 599 ms gives 5.99, cut to 5, and the same 0.5 as
    // 500 ms.
    EXPECT_EQ("0:0 10:1 ", Keys(*in));
    EXPECT_FLOAT_EQ(0.5f, ValueAt(*in, 500)) << "11 levels: t = trunc(10 x progress)";
    EXPECT_FLOAT_EQ(0.5f, ValueAt(*in, 599));

    std::unique_ptr<KeyedAnimation> timed(create_fadein_animation(400, mClock));
    EXPECT_EQ("0:0 400:1 ", Keys(*timed));
    std::unique_ptr<KeyedAnimation> out(create_fadeout_animation(0, 500, mClock));
    EXPECT_EQ("0:1 500:0 ", Keys(*out));
    // A delay adds a key that holds 1 until 200, and the fade ends at 200 + 500 = 700. With a
    // delay of 0, as above, that key is left out.
    std::unique_ptr<KeyedAnimation> delayed(create_fadeout_animation(200, 500, mClock));
    EXPECT_EQ("0:1 200:1 700:0 ", Keys(*delayed));
    std::unique_ptr<KeyedAnimation> inout(create_fadeinout_animation(100, 200, 300, mClock));
    // The three durations add up: in until 100, held until 100 + 200 = 300, out until 300 + 300 =
    // 600.
    EXPECT_EQ("0:0 100:1 300:1 600:0 ", Keys(*inout));
    EXPECT_FLOAT_EQ(0.0f, ValueAt(*inout, 2000 + 600));
    EXPECT_TRUE(inout->is_complete(true));
}

TEST_F(Animations, ColourCycles)
{
    // Keys() prints the red component, so colour a shows as 1 and b as 0.
    const TColor a(1, 0, 0, 1), b(0, 0, 1, 1);
    std::unique_ptr<KeyedAnimation> three(create_color_cycle_animation(a, b, 1000, 3, mClock));
    // Each 1000 ms period goes from a to b and back, with b at its middle. Three periods need 2 x
    // 3 + 1 = 7 keys; 750 lies halfway between b at 500 and a at 1000.
    EXPECT_EQ("0:1 500:0 1000:1 1500:0 2000:1 2500:0 3000:1 ", Keys(*three));
    EXPECT_NEAR(0.5f, ValueAt(*three, 750), 1e-5);
    EXPECT_FALSE(three->is_complete(false));
    ValueAt(*three, 3000);
    EXPECT_TRUE(three->is_complete(false));

    // Rewound so that the endless cycle starts at 0: 4500 is then 500 ms into its fifth period,
    // exactly at b.
    mTime.Set(0);
    std::unique_ptr<KeyedAnimation> endless(create_color_cycle_animation(a, b, 1000, 0, mClock));
    EXPECT_EQ(3u, endless->get_keys().size());
    EXPECT_NEAR(0.0f, ValueAt(*endless, 4500), 1e-5) << "count 0 repeats every period";
    EXPECT_FALSE(endless->is_complete(false));
}

TEST_F(Animations, RandomMovementLoopsThroughDrawnPoints)
{
    TRandom random;
    random.Seed(5489);
    std::unique_ptr<KeyedAnimation> a(create_random_movement(TVec3(0, 0, 0), TVec3(-10, -10, 0),
                                                             TVec3(10, 10, 0), 100, 3, mClock, &random));
    const auto& keys = a->get_keys();
    // The start point, three drawn points and a return to the start, which closes the loop without
    // a jump.
    ASSERT_EQ(5u, keys.size());
    EXPECT_EQ(0.0f, keys.back().values[0]);
    EXPECT_EQ(0.0f, keys.front().values[1]);
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_GT(keys[i].time, keys[i - 1].time) << "no travel takes 0 ms";
        for (float v : keys[i].values)
            EXPECT_LE(std::abs(v), 10.0f);
    }
    // Components are drawn z, y, x from the generator.
    TRandom replay;
    replay.Seed(5489);
    // The first number is the z draw and is thrown away. The second, divided by 2^32, lies in [0,
    // 1) and is stretched over -10 to 10, so 0.75 would give 5. Any change in the order or number
    // of draws breaks this match.
    replay.Rand32();
    double y = double(replay.Rand32()) / 4294967296.0;
    EXPECT_FLOAT_EQ(float(-10 + 20 * y), keys[1].values[1]);

    // A range without extent can never give a travel time; the drawing
    // gives up rather than hanging.
    std::unique_ptr<KeyedAnimation> still(create_random_movement(TVec3(1, 1, 1), TVec3(1, 1, 1),
                                                                 TVec3(1, 1, 1), 100, 2, mClock, &random));
    // Two drawn points plus both ends make four keys, each placed 1 ms after the last, so key
    // times still increase.
    EXPECT_EQ("0:1 1:1 2:1 3:1 ", Keys(*still));
}

} // namespace
