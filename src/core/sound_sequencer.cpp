/*
 * Turns the time since an ambient sound last started into animation progress. create() finds the
 * sound by name and updates the sequencer once, so it has a progress before its first regular
 * update. The sequencer keeps a plain pointer to the sound, which must outlive it.
 */
#include "src/core/sound_sequencer.h"

#include "src/core/config_readers.h"

namespace torvik_interactive {

SequencerPtr SoundSequencer::create(TLuaTable& entry, PlaybackTimeSources& sounds)
{
    str name = get_required_string(entry, "ambient_sound",
                                   "Ambient sound driving sequencer was not specified");
    PlaybackTimeSource* sound = sounds.find_playback_time_source(name);
    conditional_panic(!sound, "Ambient sound '%s' referenced by sequencer does not exist",
                      name.c_str());
    unsigned duration = get_uint(entry, "animation_duration", 0);
    auto sequencer = std::make_shared<SoundSequencer>(*sound, duration);
    sequencer->update_time();
    return sequencer;
}

SoundSequencer::SoundSequencer(PlaybackTimeSource& sound, unsigned duration)
    : FollowingSequencer("SoundSequencer"), sound_(&sound), duration_(duration)
{
}

void SoundSequencer::update_time()
{
    if (duration_ == 0) {
        progress_ = 0;
        return;
    }
    time_since_play_ = sound_->get_time_since_last_play();
    // With a duration of 2000, 500 ms give 0.25.
    progress_ = time_since_play_ < duration_ ? float(time_since_play_) / float(duration_) : 1.0f;
}

} // namespace torvik_interactive
