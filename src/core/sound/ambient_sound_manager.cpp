/*
 * Owns a list of ambient sounds and updates them in order whenever the platform runs its task. The
 * gadget state and the suspend switch are only stored when set and reach the sounds with the next
 * DoTask.
 */
#include "src/core/sound/ambient_sound_manager.h"

#include "core/platform/platform.h"
#include "src/core/config_readers.h"
#include "src/core/sound/ambient_sound.h"

namespace torvik_interactive {

AmbientSoundManager::AmbientSoundManager()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->AdoptTask(this);
}

AmbientSoundManager::~AmbientSoundManager()
{
    // Leaves the platform before the sounds are deleted, so that it keeps no pointer to a task
    // that is gone.
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->OrphanTask(this);
    destroy_sounds();
}

void AmbientSoundManager::initialize_sounds(TLuaTable& table)
{
    for_each_subtable(table, this, &AmbientSoundManager::initialize_ambient_sound);
}

void AmbientSoundManager::initialize_ambient_sound(TLuaTable& table)
{
    sounds.push_back(new AmbientSound(table, item_manager));
}

AmbientSound* AmbientSoundManager::get_sound(str name) const
{
    for (AmbientSound* sound : sounds)
        if (sound->get_name() == name)
            return sound;
    return nullptr;
}

// The result still belongs to this manager and dies with it, so callers must not delete or outlast
// it. An unknown name gives null.
PlaybackTimeSource* AmbientSoundManager::find_playback_time_source(str name)
{
    return get_sound(name);
}

void AmbientSoundManager::update_gadget_state(bool active, TPoint position)
{
    gadget_active = active;
    gadget_position = position;
}

void AmbientSoundManager::suspend(bool suspend)
{
    suspended = suspend;
}

bool AmbientSoundManager::DoTask()
{
    for (AmbientSound* sound : sounds)
        sound->update(gadget_active, gadget_position, suspended);
    return true;
}

void AmbientSoundManager::destroy_sounds()
{
    for (AmbientSound* sound : sounds)
        delete sound;
    sounds.clear();
}

} // namespace torvik_interactive
