/*
 * Plays lists of timed keys, each holding three floats, and builds common ones such as fades,
 * colour cycles and random paths. A sequencer's progress is scaled by the animation's duration to
 * a time in milliseconds, and update_time interpolates between the keys around it and caches the
 * result. get_values only adds up cached values along the parent chain, so update_time has to run
 * first for them to be current. The search relies on keys in non-decreasing time; the table
 * constructor checks this, while the array constructor leaves it to the caller.
 */
#include "src/core/keyed_animation.h"

#include "src/core/config_readers.h"
#include "core/platform/platform.h"
#include "core/base/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace torvik_interactive {

namespace {

constexpr double MAX_MILLISECONDS = 4294967295.0;
// Random points whose travel time comes out 0 are drawn again; a range with
// no extent never gives anything else, so the drawing gives up after this
// many tries and takes the point with a travel time of 1 ms.
constexpr unsigned MAX_POINT_DRAWS = 64;

KeyedAnimation::Key uniform_key(unsigned time, float value)
{
    return KeyedAnimation::Key{time, {value, value, value}};
}

KeyedAnimation::Key vector_key(unsigned time, const TVec3& v)
{
    return KeyedAnimation::Key{time, {v.x, v.y, v.z}};
}

// Needs at least one key. The sequencer lasts exactly as long as the keys, so key times are real
// milliseconds here. The constructor copies the keys, so the vector may be a temporary.
KeyedAnimation* one_shot_animation(const std::vector<KeyedAnimation::Key>& keys, TClock& clock)
{
    SequencerPtr sequencer = BasicSequencer::create(keys.back().time, 0, clock, true);
    return new KeyedAnimation(keys.data(), unsigned(keys.size()), sequencer);
}

unsigned clamp_milliseconds(double ms)
{
    // Converting a double outside the range of unsigned is undefined, hence the clamp. The
    // argument order matters: with 0.0 first, std::max turns a NaN into 0, which covers a zero
    // distance divided by a zero speed.
    return unsigned(std::min(std::max(0.0, ms), MAX_MILLISECONDS));
}

float draw_between(TRandom& random, float low, float high)
{
    // Dividing by 2 to the power 32 gives a fraction from 0 to just below 1. With low 10 and high
    // 20, a draw of 2147483648 gives 0.5 and so 15.
    double r = double(random.Rand32()) / 4294967296.0;
    return float(low + (high - low) * r);
}

TVec3 draw_point(TRandom& random, const TVec3& minimum, const TVec3& maximum)
{
    TVec3 point;
    // Separate statements fix which random number goes to which axis. Another order would give a
    // different path for the same seed.
    point.z = draw_between(random, minimum.z, maximum.z);
    point.y = draw_between(random, minimum.y, maximum.y);
    point.x = draw_between(random, minimum.x, maximum.x);
    return point;
}

unsigned travel_time(const TVec3& from, const TVec3& to, float speed)
{
    TVec3 d(to.x - from.x, to.y - from.y, to.z - from.z);
    // Distance over speed is in seconds, hence the factor 1000: 5 units at speed 10 take 500 ms.
    // Parts of a millisecond are dropped, so very short ways come out as 0.
    return clamp_milliseconds(std::trunc(double(d.Length()) * 1000.0 / speed));
}

} // namespace

KeyedAnimation::KeyedAnimation(const Key* keys, unsigned count, SequencerPtr sequencer)
    : keys_(keys, keys + count), sequencer_(sequencer)
{
    if (count)
        duration_ = keys_.back().time;
    // Fills the values at once, so that they can be read before the first regular update. With at
    // least one key this already uses the sequencer, which must not be null.
    update_time();
}

KeyedAnimation::KeyedAnimation(TLuaTable& entry, SequencerPtr sequencer) : sequencer_(sequencer)
{
    int count = entry.GetSize();
    for (int i = 1; i <= count; ++i) {
        TablePtr item(entry.GetTable(double(i)));
        conditional_panic(!item, "Animation table contains malformed entry");
        double time = read_number(*item, "time", 0);
        // Has to come before the clamp, which would silently turn a negative time into 0.
        conditional_panic(time < 0, "Animation key can not have negative time %u",
                          unsigned(truncate_to_int(time)));
        Key key{clamp_milliseconds(time),
                {float(read_number(*item, "x", 0)), float(read_number(*item, "y", 0)),
                 float(read_number(*item, "z", 0))}};
        if (!keys_.empty()) {
            unsigned previous = keys_.back().time;
            // Equal times pass, which allows a jump in value. The message counts keys from 0,
            // while the Lua index i starts at 1.
            conditional_panic(previous > key.time,
                              "Times of animation keys %u %u do not form increasing sequence %u > %u",
                              unsigned(i - 2), unsigned(i - 1), previous, key.time);
        }
        keys_.push_back(key);
    }
    unsigned last = keys_.empty() ? 0 : keys_.back().time;
    // The last key's time is both the default and the lower bound, so no key is cut off. With a
    // last key at 1000 and an override of 1500, the last values hold for the final 500 ms.
    duration_ = get_number<unsigned>(entry, "duration_override", last, last, 4294967295u);
    update_time();
}

void KeyedAnimation::set_values(const float (&values)[3])
{
    std::copy(values, values + 3, values_);
}

void KeyedAnimation::update_time()
{
    if (parent_)
        parent_->update_time();
    if (keys_.empty()) {
        std::fill(values_, values_ + 3, 0.0f);
        return;
    }
    sequencer_->update_time();
    // Progress is a fraction of the duration: 0.25 of 1000 ms gives 250.
    unsigned t = clamp_milliseconds(std::trunc(double(duration_) * sequencer_->get_progress()));
    // Holds the first key's values until its time. It also guarantees that the backward search
    // below stops at index 0 at the latest, so the unsigned index can't wrap.
    if (t < keys_.front().time) {
        set_values(keys_.front().values);
        return;
    }
    size_t i = keys_.size() - 1;
    while (keys_[i].time > t)
        --i;
    if (i == keys_.size() - 1) {
        set_values(keys_[i].values);
        return;
    }
    // The next key's time is above t, and so above this key's: no division
    // by zero, and equal times jump straight to the later key.
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    // With keys at 100 and 300 and t at 150, f is 50 / 200 = 0.25, a quarter of the way to the
    // next key.
    float f = float(t - a.time) / float(b.time - a.time);
    for (int c = 0; c < 3; ++c)
        values_[c] = a.values[c] + (b.values[c] - a.values[c]) * f;
}

void KeyedAnimation::get_values(float (&out)[3]) const
{
    // The recursion ends at the animation without a parent, which starts from zeros, so whatever
    // the caller had in out is overwritten.
    if (parent_)
        parent_->get_values(out);
    else
        std::fill(out, out + 3, 0.0f);
    for (int c = 0; c < 3; ++c)
        out[c] += values_[c];
}

float KeyedAnimation::get_float_value() const
{
    float values[3];
    get_values(values);
    return values[0];
}

bool KeyedAnimation::is_complete(bool with_parents) const
{
    if (!sequencer_->is_complete())
        return false;
    return !with_parents || !parent_ || parent_->is_complete(true);
}

KeyedAnimation* create_fadein_animation(SequencerPtr sequencer)
{
    // The 10 is only a scale, as the given sequencer decides how long the fade really takes. Time
    // is cut to whole units, so the value moves in steps of 0.1: progress 0.37 gives t = 3 and the
    // value 0.3.
    const KeyedAnimation::Key keys[] = {uniform_key(0, 0), uniform_key(10, 1)};
    return new KeyedAnimation(keys, 2, sequencer);
}

KeyedAnimation* create_fadein_animation(unsigned ms, TClock& clock)
{
    return one_shot_animation({uniform_key(0, 0), uniform_key(ms, 1)}, clock);
}

KeyedAnimation* create_fadeout_animation(unsigned delay, unsigned fade, TClock& clock)
{
    if (!delay)
        return one_shot_animation({uniform_key(0, 1), uniform_key(fade, 0)}, clock);
    // The middle key holds full value through the delay: with delay 200 and fade 300 the value
    // stays 1 until 200 and reaches 0 at 500.
    return one_shot_animation({uniform_key(0, 1), uniform_key(delay, 1), uniform_key(delay + fade, 0)},
                              clock);
}

KeyedAnimation* create_fadeinout_animation(unsigned fade_in, unsigned hold, unsigned fade_out,
                                           TClock& clock)
{
    return one_shot_animation({uniform_key(0, 0), uniform_key(fade_in, 1),
                               uniform_key(fade_in + hold, 1),
                               uniform_key(fade_in + hold + fade_out, 0)},
                              clock);
}

KeyedAnimation* create_color_cycle_animation(TColor a, TColor b, unsigned period, unsigned count,
                                             TClock& clock)
{
    const TVec3 from(a.r, a.g, a.b);
    const TVec3 to(b.r, b.g, b.b);
    // A count of 0 still needs one cycle of keys, which the sequencer then repeats. For period
    // 1000 and count 2 the keys lie at 0, 500, 1000, 1500 and 2000.
    unsigned cycles = std::max(count, 1u);
    std::vector<KeyedAnimation::Key> keys;
    for (unsigned k = 0; k < cycles; ++k) {
        keys.push_back(vector_key(k * period, from));
        keys.push_back(vector_key(k * period + period / 2, to));
    }
    unsigned duration = cycles * period;
    keys.push_back(vector_key(duration, from));
    SequencerPtr sequencer = BasicSequencer::create(duration, 0, clock, count != 0);
    return new KeyedAnimation(keys.data(), unsigned(keys.size()), sequencer);
}

KeyedAnimation* create_random_movement(TVec3 centre, TVec3 minimum, TVec3 maximum, float speed,
                                       unsigned count, TClock& clock, TRandom* random)
{
    TRandom local;
    if (!random) {
        TPlatform* platform = TPlatform::GetInstance();
        // The generator is used only while the keys are built, so a local one is enough. Without a
        // platform the seed is 0 and the path is the same each time.
        local.Seed(platform ? platform->Rand() : 0);
        random = &local;
    }
    std::vector<KeyedAnimation::Key> keys{vector_key(0, centre)};
    TVec3 previous = centre;
    for (unsigned k = 1; k <= count; ++k) {
        TVec3 point;
        unsigned travel = 0;
        for (unsigned draw = 0; draw < MAX_POINT_DRAWS && !travel; ++draw) {
            point = draw_point(*random, minimum, maximum);
            travel = travel_time(previous, point, speed);
        }
        travel = std::max(travel, 1u);
        // Adding as double avoids unsigned wrap-around; a path that grows too long stays at the
        // maximum time, and the keys remain in order.
        keys.push_back(vector_key(clamp_milliseconds(double(keys.back().time) + travel), point));
        previous = point;
    }
    // The way back also takes at least 1 ms, so even a count of 0 gives a duration above zero.
    // Ending on the centre lets the loop restart without a jump.
    unsigned back = std::max(travel_time(previous, centre, speed), 1u);
    keys.push_back(vector_key(clamp_milliseconds(double(keys.back().time) + back), centre));
    SequencerPtr sequencer = BasicSequencer::create(keys.back().time, 0, clock, false);
    return new KeyedAnimation(keys.data(), unsigned(keys.size()), sequencer);
}

} // namespace torvik_interactive
