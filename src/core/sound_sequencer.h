#pragma once
// SoundSequencer: the progress of an animation tied to an ambient sound,
// measured from the moment the sound last started, so that the animation
// plays again each time the sound does.
//
// The sequencer sees its sound only through PlaybackTimeSource, and finds it
// by name through PlaybackTimeSources: the screen's ambient sounds implement
// both.

#include "src/core/sequencer.h"

namespace torvik_interactive {

class PlaybackTimeSource {
public:
    virtual ~PlaybackTimeSource() = default;
    virtual unsigned get_time_since_last_play() = 0;
};

class PlaybackTimeSources {
public:
    virtual ~PlaybackTimeSources() = default;
    // Null when there is no sound of that name.
    virtual PlaybackTimeSource* find_playback_time_source(str name) = 0;
};

class SoundSequencer : public FollowingSequencer {
public:
    // Keys "ambient_sound" (required, must name a sound) and
    // "animation_duration" (ms).
    static SequencerPtr create(TLuaTable& entry, PlaybackTimeSources& sounds);

    SoundSequencer(PlaybackTimeSource& sound, unsigned duration);

    // A duration of 0 keeps the progress at 0.
    void update_time() override;
    unsigned get_time_since_start() override { return time_since_play_; }

private:
    PlaybackTimeSource* sound_;
    unsigned duration_;
    unsigned time_since_play_ = 0;
};

} // namespace torvik_interactive
