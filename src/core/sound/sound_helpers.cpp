/*
 * Gives other code short ways to start sounds: a one-shot effect by name, the music and ambient
 * sounds of an environment table, and a requester's voice file. Starting a voice first kills
 * whatever carries the voice tag, so voices started here do not overlap.
 */
#include "src/core/sound/sound_helpers.h"

#include "core/file/file.h"
#include "src/core/play_observer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"

namespace torvik_interactive {

namespace {

// The longest silence a description may ask for between two tracks.
constexpr unsigned MAX_MUSIC_PERIODE = 1000000;

} // namespace

std::shared_ptr<ExtendedSound> initialize_sound(str file, bool flag, SoundVolumeTypes type)
{
    return ExtendedSound::create(file, flag, type);
}

void apply_sound_environment(TLuaTable& environment, AmbientSoundManager& ambient)
{
    ExtendedSoundManager& manager = ExtendedSoundManager::get_initialized_instance();
    manager.set_music_periode(get_number<unsigned>(environment, "music_periode", 0, 0, MAX_MUSIC_PERIODE));
    // The name set_music_list is overloaded; the typed variable picks the version that takes a Lua
    // table.
    TableMember<ExtendedSoundManager> set_music_list = &ExtendedSoundManager::set_music_list;
    initialize_using_subtable(environment, "music", &manager, set_music_list);
    initialize_using_subtable(environment, "ambient", &ambient, &AmbientSoundManager::initialize_sounds, true);
}

str requester_voice_file(str name)
{
    return str("sounds/vo/") + name + ".ogg";
}

std::shared_ptr<ExtendedSoundInstance> start_requester_voice(str name, std::shared_ptr<Callback> on_complete)
{
    // Done before the checks below, so an empty name or a missing file still silences the previous
    // voice, whose completion action does not run.
    kill_requester_voice();
    if (!name.length())
        return nullptr;
    str file = requester_voice_file(name);
    // A missing recording is allowed and gives null, with on_complete never run; create would
    // panic on it.
    if (!TFile::Exists(file))
        return nullptr;
    if (PlayObserver* observer = get_play_observer())
        observer->voice_started(file);
    return ExtendedSound::create(file, true, SOUND_VOLUME_VOICE)
        ->play(false, 1.0f, REQUESTER_VOICE_TAG, 0, 0, on_complete);
}

void play_sound(str name)
{
    ExtendedSoundManager::play_from_database(name, false, 1.0f, 0, 0);
}

void kill_requester_voice()
{
    if (ExtendedSoundManager* manager = ExtendedSoundManager::get_instance())
        manager->kill_sounds_with_tag(REQUESTER_VOICE_TAG);
}

} // namespace torvik_interactive
