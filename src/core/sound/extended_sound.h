#pragma once
// ExtendedSound: a game sound, that is an engine sound loaded with the volume
// type it plays at. The game never plays engine sounds directly: playing an
// ExtendedSound gives an ExtendedSoundInstance, which the game sound manager
// updates every frame.
//
// Two ExtendedSounds count as the same sound when they were made from the
// same file name; the music playlist relies on that to keep a track from
// following itself.

#include "core/base/str.h"
#include "src/core/sound/sound_volume_types.h"

#include <memory>

class TSound;

namespace torvik_interactive {

class Callback;
class ExtendedSoundInstance;

class ExtendedSound : public std::enable_shared_from_this<ExtendedSound> {
public:
    // Loads the file as an engine sound of type `type` + 1000. The flag has
    // no effect. A file that cannot be loaded (missing, not ".ogg",
    // undecodable) panics "Unable to open sound file '%s'".
    static std::shared_ptr<ExtendedSound> create(str file, bool flag, SoundVolumeTypes type);
    // The same without the panic: null when the file cannot be loaded, for
    // a caller that names what is missing in its own words.
    static std::shared_ptr<ExtendedSound> load(str file, bool flag, SoundVolumeTypes type);

    ExtendedSound(std::shared_ptr<TSound> sound, SoundVolumeTypes type, str file);
    ExtendedSound(const ExtendedSound&) = delete;
    ExtendedSound& operator=(const ExtendedSound&) = delete;

    // Whole milliseconds.
    unsigned get_length() const;
    bool is_same(const std::shared_ptr<ExtendedSound>& other) const;
    bool is_same(const std::shared_ptr<ExtendedSoundInstance>& instance) const;

    // A new instance, registered with the game sound manager. A sound that
    // does not loop and would start at or beyond its end plays nothing: the
    // instance is complete at once and its action never runs.
    std::shared_ptr<ExtendedSoundInstance> play(bool looped, float volume, unsigned tag,
                                                unsigned fade_in_ms, unsigned start_ms,
                                                std::shared_ptr<Callback> on_complete);

    const std::shared_ptr<TSound>& get_sound() const { return sound; }
    SoundVolumeTypes get_type() const { return type; }
    const str& get_file() const { return file; }

private:
    std::shared_ptr<TSound> sound;
    SoundVolumeTypes type;
    str file;
};

using ExtendedSoundPtr = std::shared_ptr<ExtendedSound>;

} // namespace torvik_interactive
