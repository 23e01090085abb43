#pragma once
// KeyedAnimation: three floats interpolated linearly between keys at the
// point a sequencer's progress has reached. The floats mean whatever their
// user applies them to: a position offset, a transparency (the first value),
// a texture scroll, a tint colour or a scale. A parent animation's values are
// added to this one's, so that an item can move relative to another moving
// item.
//
// The owner deletes an animation; its parent is not owned and must outlive
// it. The sequencer is shared.

#include "core/base/color.h"
#include "core/base/vec.h"
#include "src/core/sequencer.h"

#include <vector>

class TClock;
class TLuaTable;
class TRandom;

namespace torvik_interactive {

class KeyedAnimation {
public:
    struct Key {
        unsigned time;  // ms
        float values[3];
    };

    // The duration is the last key's time.
    KeyedAnimation(const Key* keys, unsigned count, SequencerPtr sequencer);
    // The entry's array part lists the keys {time, x, y, z}, in
    // non-decreasing time; "duration_override" may lengthen the duration.
    KeyedAnimation(TLuaTable& entry, SequencerPtr sequencer);

    // Updates the parent first, then this animation from its sequencer.
    void update_time();
    // This animation's values plus its parents'.
    void get_values(float (&out)[3]) const;
    float get_float_value() const;
    // The sequencer is complete and, when asked, every parent's too.
    bool is_complete(bool with_parents) const;

    void set_parent(KeyedAnimation* parent) { parent_ = parent; }
    KeyedAnimation* get_parent() const { return parent_; }
    SequencerPtr get_sequencer() const { return sequencer_; }
    unsigned get_duration() const { return duration_; }
    const std::vector<Key>& get_keys() const { return keys_; }

private:
    void set_values(const float (&values)[3]);

    std::vector<Key> keys_;
    unsigned duration_ = 0;
    KeyedAnimation* parent_ = nullptr;
    SequencerPtr sequencer_;
    float values_[3] = {0, 0, 0};
};

// Factories; the caller owns the animation. New sequencers are basic ones
// without a pause between loops, starting at the clock's current time.
// Fades hold the same value in all three components.
KeyedAnimation* create_fadein_animation(SequencerPtr sequencer);
KeyedAnimation* create_fadein_animation(unsigned ms, TClock& clock);
KeyedAnimation* create_fadeout_animation(unsigned delay, unsigned fade, TClock& clock);
KeyedAnimation* create_fadeinout_animation(unsigned fade_in, unsigned hold, unsigned fade_out,
                                           TClock& clock);
// From a to b and back `count` times (for ever when count is 0), one cycle
// per period, as (r, g, b).
KeyedAnimation* create_color_cycle_animation(TColor a, TColor b, unsigned period, unsigned count,
                                             TClock& clock);
// A looping path from the centre through `count` random points within
// minimum..maximum and back, at `speed` units per second. Without a
// generator, one seeded from the platform's is used.
KeyedAnimation* create_random_movement(TVec3 centre, TVec3 minimum, TVec3 maximum, float speed,
                                       unsigned count, TClock& clock, TRandom* random);

} // namespace torvik_interactive
