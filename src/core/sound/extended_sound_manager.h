#pragma once
// ExtendedSoundManager: the game's sound singleton and a per-frame platform
// task. It owns
//   - the common sound database, read from "scripts/common_sounds.lua" and
//     played by name (also from Lua: play_from_database);
//   - the volumes of the seven volume types, the mute switch and the ducking
//     of music-based play (all but the child-item and note sounds fall to a
//     quarter, at a quarter per second, while the note minigame runs);
//   - the music: a playlist, a silence between tracks, a 2000 ms cross-fade
//     when the playlist changes, and a stack of saved playlists for dialogs
//     that bring their own music;
//   - the master clock, which runs in real time for fades and for animations
//     that must not stop with a screen's clock, and the random generator of
//     sound variants;
//   - every playing game sound, whose volume it rewrites every frame.
//
// Main creates it with initialize(), tells it of focus changes and deletes
// it with deinitialize(). The player's settings reach it through set_volume
// and set_mute.

#include "core/task/clock.h"
#include "core/task/task.h"
#include "core/base/random.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/sound_database.h"

#include <list>
#include <vector>

class TLuaTable;

namespace torvik_interactive {

class ExtendedSoundInstance;

class ExtendedSoundManager : public TTask {
public:
    using Playlist = std::vector<ExtendedSoundPtr>;

    // The music's cross-fade when the playlist changes.
    static constexpr unsigned MUSIC_CROSS_FADE_MS = 2000;
    // Music-based play ducks the volumes to this level at this rate.
    static constexpr float DUCKED_MULTIPLIER = 0.25f;
    static constexpr float DUCKING_PER_SECOND = 0.25f;
    static constexpr float INITIAL_VOLUME = 0.8f;

    // Replaces any manager there is. Panics when the common sound database
    // cannot be read.
    static void initialize();
    static void deinitialize();
    static ExtendedSoundManager* get_instance() { return instance; }
    // The manager, which must exist: panics without one.
    static ExtendedSoundManager& get_initialized_instance();
    static bool is_initialized() { return instance != nullptr; }

    // Plays a variant of the database entry; empty for a name the database
    // does not hold, or without a manager.
    static std::shared_ptr<ExtendedSoundInstance> play_from_database(str name, bool looped, float volume,
                                                                     unsigned tag, unsigned fade_in_ms);
    // The singleton's; the manager must exist.
    static TClock& get_master_clock();
    static TRandom& get_random_generator();
    // True without a manager.
    static bool has_focus();

    // The type's volume, ducked for every type but the child items and the
    // notes; 0 for a type out of range.
    float get_volume(SoundVolumeTypes type) const;
    // Applied to every playing sound at once.
    void set_volume(SoundVolumeTypes type, float volume);
    void set_mute(bool mute);
    bool is_muted() const { return mute; }
    // The focus flag, set from the application's focus events: without the
    // focus no ambient sound starts. Regaining it applies the volumes at once.
    void set_focus(bool focus);
    void enable_music_based_gameplay(bool enable);
    float get_duck_multiplier() const { return duck_multiplier; }

    // The silence between two tracks.
    void set_music_periode(unsigned ms) { music_periode = ms; }
    unsigned get_music_periode() const { return music_periode; }
    // A new playlist: the playing track goes on when it would be chosen
    // again, else it fades out while the newly chosen one fades in.
    void set_music_list(const Playlist& list);
    // The table's strings 1..n name the tracks; a file that cannot be loaded
    // panics.
    void set_music_list(TLuaTable& table);
    // Saves the playlist and the silence between tracks; pop brings the last
    // saved back as set_music_list does, and does nothing when none is saved.
    void push_music_list();
    void pop_music_list();
    // The playing track fades out and is let go; the next one waits a full
    // silence from now.
    void fade_out_music(unsigned ms);
    const std::shared_ptr<ExtendedSoundInstance>& get_current_music() const { return current_music; }
    const Playlist& get_music_list() const { return playlist; }

    void register_instance(const std::shared_ptr<ExtendedSoundInstance>& instance);
    // Stop without running completion actions.
    void kill_sounds_with_tag(unsigned tag);
    void kill_sounds();
    const std::list<std::shared_ptr<ExtendedSoundInstance>>& get_instances() const { return instances; }

    // The per-frame step: ducking, music, then every sound's volume; sounds
    // that have ended are let go.
    void update_sounds();
    bool DoTask() override;

    const SoundDatabase& get_database() const { return database; }

private:
    ExtendedSoundManager();
    ~ExtendedSoundManager() override;

    void update_multiplier();
    ExtendedSoundPtr select_music();
    void update_music();
    void start_track(const ExtendedSoundPtr& track, unsigned fade_in_ms);
    unsigned now() const { return master_clock.GetTime(); }

    static inline ExtendedSoundManager* instance = nullptr;

    std::shared_ptr<ExtendedSoundInstance> current_music;
    ExtendedSoundPtr last_track;
    Playlist playlist;
    unsigned music_periode = 0;
    unsigned music_timer = 0;
    SoundDatabase database;
    TClock master_clock;
    TRandom random_generator;
    std::list<std::shared_ptr<ExtendedSoundInstance>> instances;
    float volumes[SOUND_VOLUME_TYPE_COUNT];
    bool mute = false;
    float duck_multiplier = 1.0f;
    bool music_based_gameplay = false;
    unsigned last_multiplier_update = 0;
    bool focus = true;
    std::list<Playlist> saved_playlists;
    std::list<unsigned> saved_periodes;
};

// A draw from the game's random generator: 0 to just below 1, at the full
// 32 bits of the generator.
double random_unit(TRandom& random);
// A random index below count (count > 0).
size_t random_index(TRandom& random, size_t count);

} // namespace torvik_interactive
