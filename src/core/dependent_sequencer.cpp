/*
 * Maps a stretch of the parent's progress onto 0..1, multiplies it and then wraps or clamps the
 * result into progress_.
 */
#include "src/core/dependent_sequencer.h"

#include "src/core/config_readers.h"

#include <algorithm>
#include <cmath>

namespace torvik_interactive {

SequencerPtr DependentSequencer::create(TLuaTable& entry, SequencerPtr parent)
{
    float start = get_number<float>(entry, "start_progress", 0.0f, 0.0f, 1.0f);
    // Passing start as the minimum keeps the window from running backwards.
    float end = get_number<float>(entry, "end_progress", 1.0f, start, 1.0f);
    float multiplier = get_number<float>(entry, "multiplier", 1.0f, -100000.0f, 100000.0f);
    bool looping = entry.GetBoolean("looping", true);
    auto sequencer = std::make_shared<DependentSequencer>(parent, start, end, multiplier, looping);
    // Gives the new sequencer a progress that matches its parent before anyone reads it.
    sequencer->update_time();
    return sequencer;
}

DependentSequencer::DependentSequencer(SequencerPtr parent, float start, float end,
                                       float multiplier, bool looping)
    : FollowingSequencer("DependentSequencer"), parent_(parent), start_progress_(start),
      end_progress_(end), multiplier_(multiplier), looping_(looping)
{
}

void DependentSequencer::update_time()
{
    // The parent goes first, or the window would be cut from stale progress.
    parent_->update_time();
    float p = parent_->get_progress();
    float t = 0;
    // An empty window (start equal to end) leaves t at 0 instead of dividing by zero.
    if (end_progress_ > start_progress_)
        t = std::clamp((p - start_progress_) / (end_progress_ - start_progress_), 0.0f, 1.0f);
    // Window 0.25..0.75, multiplier 3, parent at 0.5: t is 0.5 and x is 1.5, giving 0.5 when
    // looping and 1 when not.
    float x = t * multiplier_;
    // Wrapping makes an exact end (1.0) start over at 0.
    progress_ = looping_ ? x - std::floor(x) : std::clamp(x, 0.0f, 1.0f);
}

unsigned DependentSequencer::get_time_since_start()
{
    panic("DependentSequencer does not support start times");
}

} // namespace torvik_interactive
