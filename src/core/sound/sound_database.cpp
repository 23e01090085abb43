/*
 * Keeps loaded sounds under their names and plays a random variant of the one asked for.
 * Definitions from Lua and from lists all end in the overload that takes a list of files and loads
 * them there, so a bad file shows when it is defined, not when it is played. Playing also needs
 * the game sound manager, whose generator makes the draw.
 */
#include "src/core/sound/sound_database.h"

#include "core/base/debug.h"
#include "src/core/config_readers.h"
#include "src/core/play_observer.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"

namespace torvik_interactive {

void SoundDatabase::add_definitions(TLuaTable& table)
{
    std::map<str, std::list<str>> definitions;
    initialize_string_map(definitions, table);
    for (const auto& definition : definitions)
        add_definition(definition.first, definition.second);
}

void SoundDatabase::add_definition(str name, TLuaTable& files)
{
    std::list<str> names;
    initialize_string_list(names, files);
    add_definition(name, names);
}

void SoundDatabase::add_definition(str name, const std::list<str>& files)
{
    // Tested before sounds[name] creates the entry. An empty file list still defines the name:
    // playing it gives null without a log line, and defining it again panics.
    conditional_panic(contains(name), "Name '%s' used more than once for single sound database",
                      name.c_str());
    std::vector<ExtendedSoundPtr>& variants = sounds[name];
    for (const str& file : files)
        variants.push_back(initialize_sound(file, false, SOUND_VOLUME_EFFECTS));
}

std::shared_ptr<ExtendedSoundInstance> SoundDatabase::play(str name, bool looped, float volume, unsigned tag,
                                                           unsigned fade_in_ms) const
{
    // Reported before any check, so the observer also hears of names that turn out to play
    // nothing.
    if (PlayObserver* observer = get_play_observer())
        observer->sound_played(this->name, name);
    // Nothing plays for a name the data forgot to define: the log is the only
    // trace of it, and the data tests read it.
    if (!contains(name))
        WriteDbg("Sound '%s' is not defined in the sound database '%s'", name.c_str(), this->name.c_str());
    const std::vector<ExtendedSoundPtr>& variants = get_variants(name);
    if (variants.empty() || !ExtendedSoundManager::is_initialized())
        return nullptr;
    size_t index = random_index(ExtendedSoundManager::get_random_generator(), variants.size());
    return variants[index]->play(looped, volume, tag, fade_in_ms, 0, nullptr);
}

const std::vector<ExtendedSoundPtr>& SoundDatabase::get_variants(str name) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<ExtendedSoundPtr> none;
    auto found = sounds.find(name);
    return found == sounds.end() ? none : found->second;
}

} // namespace torvik_interactive
