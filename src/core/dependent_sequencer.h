#pragma once
// DependentSequencer: a window of another sequencer's progress, stretched
// onto 0..1 and multiplied, optionally wrapping round. One parent drives
// several stages of an animation this way.

#include "src/core/sequencer.h"

namespace torvik_interactive {

class DependentSequencer : public FollowingSequencer {
public:
    // Keys "start_progress" (0..1, default 0), "end_progress" (start..1,
    // default 1), "multiplier" (-100000..100000, default 1) and "looping"
    // (default true).
    static SequencerPtr create(TLuaTable& entry, SequencerPtr parent);

    DependentSequencer(SequencerPtr parent, float start, float end, float multiplier, bool looping);

    // Advances the parent too.
    void update_time() override;
    unsigned get_time_since_start() override;

private:
    SequencerPtr parent_;
    float start_progress_;
    float end_progress_;
    float multiplier_;
    bool looping_;
};

} // namespace torvik_interactive
