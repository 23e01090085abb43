#pragma once
// The volume type of every game sound. Each type has its own volume (the
// player sets them per profile) and plays through the engine's stream type
// of the same number plus ENGINE_SOUND_TYPE_OFFSET, so that the engine's
// volume layer never mixes game sounds with its own widget sounds.

namespace torvik_interactive {

enum SoundVolumeTypes {
    SOUND_VOLUME_MUSIC = 0,
    SOUND_VOLUME_EFFECTS = 1,
    // No sound has it; the options window sets it with the effects.
    SOUND_VOLUME_RESERVED = 2,
    SOUND_VOLUME_AMBIENT = 3,
    SOUND_VOLUME_VOICE = 4,
    // The last two are never ducked: the note minigame, which ducks
    // everything else, is played by them.
    SOUND_VOLUME_CHILD_ITEMS = 5,
    SOUND_VOLUME_NOTES = 6,
};

constexpr unsigned SOUND_VOLUME_TYPE_COUNT = 7;
constexpr int ENGINE_SOUND_TYPE_OFFSET = 1000;

} // namespace torvik_interactive
