/*
 * Wraps an engine sound together with its volume type and file name, and starts playing instances
 * of it. Use load where a missing file can be handled, as it returns null, and create where it
 * must stop the game.
 */
#include "src/core/sound/extended_sound.h"

#include "core/sound/sound.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"

#include <cmath>

namespace torvik_interactive {

std::shared_ptr<ExtendedSound> ExtendedSound::create(str file, bool flag, SoundVolumeTypes type)
{
    std::shared_ptr<ExtendedSound> sound = load(file, flag, type);
    conditional_panic(!sound, "Unable to open sound file '%s'", file.c_str());
    return sound;
}

std::shared_ptr<ExtendedSound> ExtendedSound::load(str file, bool flag, SoundVolumeTypes type)
{
    std::shared_ptr<TSound> sound = TSound::Get(file, !flag, int(type) + ENGINE_SOUND_TYPE_OFFSET);
    return sound ? std::make_shared<ExtendedSound>(std::move(sound), type, file) : nullptr;
}

ExtendedSound::ExtendedSound(std::shared_ptr<TSound> sound, SoundVolumeTypes type, str file)
    : sound(std::move(sound)), type(type), file(file)
{
}

// Whole milliseconds, rounded down: 1.2345 seconds gives 1234. Zero or negative lengths give 0,
// because converting a negative double to unsigned is undefined.
unsigned ExtendedSound::get_length() const
{
    double ms = std::floor(double(sound->GetSoundLength()) * 1000.0);
    return ms > 0 ? unsigned(ms) : 0;
}

bool ExtendedSound::is_same(const std::shared_ptr<ExtendedSound>& other) const
{
    // Compares file names, not objects, so two sounds loaded separately from one file match even
    // with different volume types.
    return other && other->file == file;
}

bool ExtendedSound::is_same(const std::shared_ptr<ExtendedSoundInstance>& instance) const
{
    return instance && is_same(instance->get_sound());
}

std::shared_ptr<ExtendedSoundInstance> ExtendedSound::play(bool looped, float volume, unsigned tag,
                                                           unsigned fade_in_ms, unsigned start_ms,
                                                           std::shared_ptr<Callback> on_complete)
{
    // shared_from_this needs the sound to be held by a shared_ptr already, as load arranges.
    // Without a manager the instance is still returned, just not registered.
    auto instance = std::make_shared<ExtendedSoundInstance>(shared_from_this(), looped, volume, tag,
                                                            fade_in_ms, start_ms, std::move(on_complete));
    if (ExtendedSoundManager* manager = ExtendedSoundManager::get_instance())
        manager->register_instance(instance);
    return instance;
}

} // namespace torvik_interactive
