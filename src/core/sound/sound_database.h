#pragma once
// SoundDatabase: sound names mapped to lists of sound files, the variants of
// each name. Playing a name plays one of its variants, chosen at random with
// equal chances, so that a repeated effect does not always sound the same.
//
// Definitions are Lua tables: each key a sound name, each value an array of
// sound file names (empty strings skipped). Every variant is loaded as an
// effect when it is added and stays loaded with the database, so playing
// never reads a file; a file several definitions name is loaded once.

#include "core/base/str.h"
#include "src/core/sound/extended_sound.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

class TLuaTable;

namespace torvik_interactive {

class ExtendedSoundInstance;

class SoundDatabase {
public:
    // The name reports of its plays carry (see PlayObserver).
    explicit SoundDatabase(str name = str()) : name(name) {}
    SoundDatabase(const SoundDatabase&) = delete;
    SoundDatabase& operator=(const SoundDatabase&) = delete;

    // Every key of the table. A name the database already holds panics
    // "Name '%s' used more than once for single sound database"; a file that
    // cannot be loaded panics as ExtendedSound::create does.
    void add_definitions(TLuaTable& table);
    void add_definition(str name, TLuaTable& files);
    void add_definition(str name, const std::list<str>& files);

    // A variant drawn from the game sound manager's generator, played from
    // its start without completion action; empty for a name without
    // variants. An undefined name is logged ("Sound '%s' is not defined in
    // the sound database '%s'").
    std::shared_ptr<ExtendedSoundInstance> play(str name, bool looped, float volume, unsigned tag,
                                                unsigned fade_in_ms) const;

    bool contains(str name) const { return sounds.count(name) != 0; }
    // The variants of a name, in file order; empty for an unknown name.
    const std::vector<ExtendedSoundPtr>& get_variants(str name) const;

private:
    str name;
    std::map<str, std::vector<ExtendedSoundPtr>> sounds;
};

} // namespace torvik_interactive
