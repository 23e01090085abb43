#pragma once
// Settings: the game's singleton over the encrypted preferences. It keeps the
// player profiles (users), the current profile, each profile's seven sound
// volumes and mute switch, the full-screen choice and each profile's binary
// progress record, and exports 14 functions to the menus' scripts.
//
// Keys: global "current_user" and "fullscreen"; per user "user_name",
// "volume_0".."volume_6" (thousandths), "sound_enabled" and "game_state".
// Booleans are stored as the integers 0 and 1.
//
// Progress belongs to a profile: while a game state is loaded, every change
// of the current profile (create, delete, switch) first lets it save and
// drop itself through the profile-change hook, so that its record can never
// be written into another profile.
//
// Switching to or deleting a profile that does not exist (from a script, or
// a number a damaged file left) is refused with a logged line. A profile
// without a name (one a file cut short did not bring whole) is dropped as
// the settings load, logged, after the file was kept aside as it was.

#include "core/base/str.h"
#include "core/script/lua_binding.h"

#include <memory>

class TPrefs;

namespace torvik_interactive {

class Settings : public TLuaBindTarget {
public:
    static constexpr unsigned VOLUME_TYPE_COUNT = 7;
    // Profiles the menus offer; user_exists looks at these slots only.
    static constexpr unsigned MAX_OFFERED_USERS = 4;

    // Makes the singleton afresh and sets the 800x600 display, full screen
    // as the preferences say.
    static bool initialize();
    // Writes the preferences file before letting the settings go.
    static void deinitialize();
    static bool is_initialized() { return instance != nullptr; }
    static Settings* get_instance() { return instance; }

    // Called before the current profile changes, while set.
    using ProfileChangeHook = void (*)();
    static void set_profile_change_hook(ProfileChangeHook hook) { profile_change_hook = hook; }

    int get_preference_int(str key, int def, int user);
    bool get_preference_bool(str key, bool def, int user);
    str get_preference_string(str key, str def, int user);
    void set_preference_int(str key, int value, int user, bool save);
    void set_preference_bool(str key, bool value, int user, bool save);
    void set_preference_string(str key, str value, int user, bool save);

    // The binary value of the user, when it is exactly `size` bytes.
    bool get_game_state(str name, void* buffer, unsigned size, unsigned user);
    // Stores the bytes for the user and writes the file at once.
    void set_game_state(str name, const void* data, unsigned size, unsigned user);

    // Profiles.
    void create_user(str name);
    void delete_user(unsigned user);
    unsigned user_count();
    bool user_exists(str name);
    str get_user_name(unsigned user);
    unsigned get_current_user();
    void set_current_user(unsigned user);
    str get_curent_user_name();
    void set_curent_user_name(str name);

    // The current profile's sound settings; volumes 0..1 in thousandths.
    float get_volume(unsigned type);
    // Stored without writing the file (the next saving change writes it).
    void set_volume(unsigned type, float volume);
    bool get_mute();
    void set_mute(bool mute);
    // Hands the current profile's mute switch and volumes to the game's
    // sound layer.
    void configure_for_current_user();

    bool is_fullscreen();
    void set_fullscreen(bool on);
    void synchronize_fullscreen_config();
    void force_save();

private:
    Settings();
    ~Settings() override;

    void bind_globals();
    void before_profile_change();
    // True when the number names an existing profile; otherwise logs that
    // the call changes nothing.
    bool is_profile(double user, const char* call);
    // The script's forms, which see a negative or fractional number as it
    // is rather than cut to an unsigned one.
    void script_set_current_user(double user);
    void script_delete_user(double user);
    void make_current(unsigned user);
    // Deletes the profile; the current one moves with the profiles after it.
    void remove_user(unsigned user);
    void drop_nameless_users();

    static inline Settings* instance = nullptr;
    static inline ProfileChangeHook profile_change_hook = nullptr;

    std::unique_ptr<TPrefs> prefs;
};

} // namespace torvik_interactive
