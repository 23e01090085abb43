#pragma once
// The sound helpers screens use: loading a sound named in a description,
// a screen's standard sound environment (its music and ambient sounds), and
// the voice-over of requesters.
//
// The description forms are templates over the reader of the description:
// a TLuaTable, or a window's style, which reads the same way.

#include "core/base/str.h"
#include "src/core/config_readers.h"
#include "src/core/sound/extended_sound.h"

#include <memory>

namespace torvik_interactive {

class AmbientSoundManager;
class Callback;
class ExtendedSoundInstance;

// Requester voices carry this tag, so that a new one (or a closed requester)
// stops the one before.
constexpr unsigned REQUESTER_VOICE_TAG = 555;

// Plays the database sound of that name once, at full volume and untagged:
// the clicks and cues of the screens.
void play_sound(str name);

// ExtendedSound::create: panics when the file cannot be loaded.
std::shared_ptr<ExtendedSound> initialize_sound(str file, bool flag, SoundVolumeTypes type);

// The sound of the file the key names; empty when the key is absent or
// empty.
template <class Description>
std::shared_ptr<ExtendedSound> initialize_sound(Description& description, str key, bool flag,
                                                SoundVolumeTypes type)
{
    str file = description.GetString(key.c_str(), str());
    return file.length() ? initialize_sound(file, flag, type) : nullptr;
}

// Applies a sound environment table: "music_periode" (ms, 0..1000000) and
// the required "music" list go to the game sound manager, the optional
// "ambient" table to the screen's ambient sounds.
void apply_sound_environment(TLuaTable& environment, AmbientSoundManager& ambient);

// The sound environment of the table the name gives; nothing without one.
template <class Description>
void initialize_standard_sound_environment(Description& description, str name, AmbientSoundManager& ambient)
{
    TablePtr environment(description.GetTable(name.c_str()));
    if (environment)
        apply_sound_environment(*environment, ambient);
}

// The file of a requester voice: "sounds/vo/" + name + ".ogg".
str requester_voice_file(str name);
// Stops the voice playing, then plays the voice's file once when that file
// exists, running the action when it has played to its end; empty
// otherwise.
std::shared_ptr<ExtendedSoundInstance> start_requester_voice(str name,
                                                             std::shared_ptr<Callback> on_complete = nullptr);
void kill_requester_voice();

} // namespace torvik_interactive
