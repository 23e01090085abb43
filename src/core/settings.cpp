/*
 * Keeps preferences and player profiles in a TPrefs store and hands the current profile's volumes
 * and mute to the sound layer. initialize makes the single instance, and deinitialize saves and
 * deletes it. Profiles are numbered from 0, while user -1 holds values that belong to no profile,
 * such as the current profile's number and the full-screen mode. Each change of the current
 * profile ends in make_current, which stores the number and applies that profile's sound. Menu
 * scripts reach the same methods through Lua globals bound for the life of the instance.
 */
#include "src/core/settings.h"

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/prefs/prefs.h"
#include "src/core/math_helpers.h"
#include "src/core/script_globals.h"
#include "src/core/sound/extended_sound_manager.h"

#include <cmath>

namespace torvik_interactive {

namespace {

const char* const CURRENT_USER = "current_user";
const char* const FULLSCREEN = "fullscreen";
const char* const USER_NAME = "user_name";
const char* const SOUND_ENABLED = "sound_enabled";
const char* const UNKNOWN_USER = "unknown";
constexpr int DEFAULT_VOLUME = 800;
constexpr int DEFAULT_MUSIC_VOLUME = 750;  // for a first profile only
// Stands for "no stored value" when a volume is copied to a new profile.
constexpr int ABSENT = -0x7fffffff;
// The current profile read when none is stored.
constexpr unsigned ABSENT_USER = 0xffffffffu;

// Has to match the names in bind_globals: one left out here would keep calling into a deleted
// object.
const char* const GLOBALS[] = {
    "create_user", "delete_user", "get_user_count", "get_user_name", "get_current_user",
    "set_current_user", "get_current_user_name", "set_current_user_name", "get_volume",
    "set_volume", "get_mute", "set_mute", "is_fullscreen", "set_fullscreen",
};

str volume_key(unsigned type)
{
    return str::getFormatted("volume_%u", type);
}

float volume_from_thousandths(int value)
{
    // Values outside the range are clamped: 750 gives 0.75, and 1200 gives 1.
    return remap<int, float>(value, 0, 1000, 0.0f, 1.0f);
}

// Hands the profile's sound settings to the game's sound layer, when it runs.
void apply_sound_settings(bool mute, const float (&volumes)[Settings::VOLUME_TYPE_COUNT])
{
    ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance();
    if (!sounds)
        return;
    sounds->set_mute(mute);
    for (unsigned type = 0; type < Settings::VOLUME_TYPE_COUNT; ++type)
        sounds->set_volume(SoundVolumeTypes(type), volumes[type]);
}

} // namespace

bool Settings::initialize()
{
    // An earlier instance must go before the new one is made: its destructor clears the Lua
    // globals, and run later it would wipe out the new bindings.
    deinitialize();
    instance = new Settings();
    bool fullscreen = instance->get_preference_bool(FULLSCREEN, true, -1);
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->SetDisplay(800, 600, fullscreen);
    return true;
}

void Settings::deinitialize()
{
    // Volumes are stored without writing the file, and the game can end
    // with the options dialog still open (its own save comes too late, once
    // the settings are gone): what is stored is written now.
    if (instance)
        instance->force_save();
    delete instance;
    instance = nullptr;
}

Settings::Settings()
    : prefs(std::make_unique<TPrefs>(TPlatform::GetConfig(TPlatform::kEncryptionKey, ""),
                                     TPlatform::GetConfig(TPlatform::kInstallKey, "")))
{
    bind_globals();
    // Has to come before the current profile is read, since removing a profile can change the
    // stored number.
    drop_nameless_users();
    // Read with -1 so that an absent value is told from profile 0.
    unsigned current = unsigned(get_preference_int(CURRENT_USER, int(ABSENT_USER), -1));
    unsigned count = user_count();
    // With profiles present, an absent value (4294967295) is past the count and falls back to
    // profile 0, without the log line that a stored but wrong number gets.
    if (count > 0 && (current >= count || current >= MAX_OFFERED_USERS)) {
        if (current != ABSENT_USER)
            WriteDbg("ERROR: the current profile %u does not exist; profile 0 is current", current);
        set_current_user(0);
    } else if (current < MAX_OFFERED_USERS) {
        configure_for_current_user();
    }
}

void Settings::drop_nameless_users()
{
    // Every profile is made with its name. A profile's values are written
    // in key order, its name after its record and its sound switch, so a
    // file cut short (even at a chunk's end, which reads as whole) leaves
    // the profile it went through without one, and whatever of it arrived
    // is not the whole of it. Nameless profiles left by old faults go too.
    for (unsigned user = user_count(); user-- > 0;) {
        // Without a buffer the call answers with the stored size, and a negative answer means
        // there is no name. The loop runs downwards because a removal moves later profiles down by
        // one; going up, the one after it would be skipped.
        if (prefs->GetBinary(USER_NAME, nullptr, 0, int(user)) >= 0)
            continue;
        // Must precede remove_user, which saves the store without this profile.
        prefs->KeepFileAside("holds a profile without a name");
        WriteDbg("ERROR: profile %u has no name, so it did not arrive whole: dropped (the file kept aside "
                 "still holds it)",
                 user);
        remove_user(user);
    }
}

Settings::~Settings()
{
    // The bindings hold this object's address, so they have to go before it does.
    clear_globals(GLOBALS);
}

void Settings::bind_globals()
{
    bind_global("create_user", this, &Settings::create_user);
    // Deleting and switching take the script's number as a double, so that a fraction or a
    // negative number is refused instead of being cast to some other profile.
    bind_global("delete_user", this, &Settings::script_delete_user);
    bind_global("get_user_count", this, &Settings::user_count);
    bind_global("get_user_name", this, &Settings::get_user_name);
    bind_global("get_current_user", this, &Settings::get_current_user);
    bind_global("set_current_user", this, &Settings::script_set_current_user);
    bind_global("get_current_user_name", this, &Settings::get_curent_user_name);
    bind_global("set_current_user_name", this, &Settings::set_curent_user_name);
    bind_global("get_volume", this, &Settings::get_volume);
    bind_global("set_volume", this, &Settings::set_volume);
    bind_global("get_mute", this, &Settings::get_mute);
    bind_global("set_mute", this, &Settings::set_mute);
    bind_global("is_fullscreen", this, &Settings::is_fullscreen);
    bind_global("set_fullscreen", this, &Settings::set_fullscreen);
}

int Settings::get_preference_int(str key, int def, int user)
{
    return prefs->GetInt(key, def, user);
}

bool Settings::get_preference_bool(str key, bool def, int user)
{
    return prefs->GetInt(key, def ? 1 : 0, user) != 0;
}

str Settings::get_preference_string(str key, str def, int user)
{
    return prefs->GetStr(key, def, user);
}

void Settings::set_preference_int(str key, int value, int user, bool save)
{
    prefs->SetInt(key, value, user, save);
}

void Settings::set_preference_bool(str key, bool value, int user, bool save)
{
    prefs->SetInt(key, value ? 1 : 0, user, save);
}

void Settings::set_preference_string(str key, str value, int user, bool save)
{
    prefs->SetStr(key, value, user, save);
}

bool Settings::get_game_state(str name, void* buffer, unsigned size, unsigned user)
{
    // The stored size is asked for first and must match exactly, so a state of another size leaves
    // the buffer untouched. In the second call, with a buffer, 0 means success.
    if (prefs->GetBinary(name, nullptr, 0, int(user)) != int(size))
        return false;
    return prefs->GetBinary(name, buffer, size, int(user)) == 0;
}

void Settings::set_game_state(str name, const void* data, unsigned size, unsigned user)
{
    prefs->SetBinary(name, data, size, int(user), true);
}

// Callers run this while the old profile is still current and its values are in place, so the hook
// can still act on that profile.
void Settings::before_profile_change()
{
    if (profile_change_hook)
        profile_change_hook();
}

void Settings::create_user(str name)
{
    // The hook runs here and again in set_current_user, so it must bear being called twice for one
    // new profile.
    before_profile_change();
    // The new profile takes the first free number: with profiles 0 and 1 present, it becomes 2.
    unsigned user = user_count();
    int current = int(get_current_user());
    set_preference_string(USER_NAME, name, int(user), false);
    for (unsigned type = 0; type < VOLUME_TYPE_COUNT; ++type) {
        // Read raw rather than through get_volume, which would turn an absent value into 800 and
        // hide that the music volume (type 0) starts at 750 instead.
        int volume = get_preference_int(volume_key(type), ABSENT, current);
        if (volume == ABSENT)
            volume = type == 0 ? DEFAULT_MUSIC_VOLUME : DEFAULT_VOLUME;
        set_preference_int(volume_key(type), volume, int(user), false);
    }
    // Only this last write asks for a save, so the name, volumes and sound switch go to the file
    // together.
    set_preference_bool(SOUND_ENABLED, get_preference_bool(SOUND_ENABLED, true, current),
                        int(user), true);
    // Comes last because set_current_user refuses a number that user_count does not cover yet.
    set_current_user(user);
}

bool Settings::is_profile(double user, const char* call)
{
    unsigned count = user_count();
    // With 3 profiles, 0, 1 and 2 pass, while -1, 2.5 and 3 do not. NaN fails the first
    // comparison.
    if (user >= 0 && user < count && user == std::floor(user))
        return true;
    WriteDbg("ERROR: %s(%g): there is no such profile (%u exist); nothing changed", call, user, count);
    return false;
}

void Settings::script_set_current_user(double user)
{
    // The cast comes after the check, since converting a negative or too large double to unsigned
    // is undefined.
    if (is_profile(user, "set_current_user"))
        set_current_user(unsigned(user));
}

void Settings::script_delete_user(double user)
{
    if (is_profile(user, "delete_user"))
        delete_user(unsigned(user));
}

void Settings::delete_user(unsigned user)
{
    if (!is_profile(user, "delete_user"))
        return;
    before_profile_change();
    remove_user(user);
}

// Deletes without running the profile-change hook, which is left to delete_user; the constructor's
// clean-up calls this directly. Later profiles move down by one, and the current number follows:
// with 3 current, deleting 1 makes it 2, deleting 3 makes it 0, and deleting 5 leaves it at 3.
void Settings::remove_user(unsigned user)
{
    unsigned current = get_current_user();
    prefs->DeleteUser(user);
    // make_current takes 0 unchecked, where set_current_user would refuse it once the last profile
    // is gone.
    if (current == user)
        make_current(0);
    else if (current > user)
        make_current(current - 1);
    else
        // Written now all the same: otherwise the profile comes back when
        // the game ends before the next saving change.
        prefs->SavePrefs();
}

unsigned Settings::user_count()
{
    return prefs->GetNumUsers();
}

bool Settings::user_exists(str name)
{
    for (unsigned user = 0; user < MAX_OFFERED_USERS; ++user)
        if (get_preference_string(USER_NAME, str(), int(user)) == name)
            return true;
    return false;
}

str Settings::get_user_name(unsigned user)
{
    return get_preference_string(USER_NAME, UNKNOWN_USER, int(user));
}

unsigned Settings::get_current_user()
{
    // Reads 0 when nothing is stored, so the number alone does not prove that a profile exists.
    return unsigned(get_preference_int(CURRENT_USER, 0, -1));
}

void Settings::set_current_user(unsigned user)
{
    if (!is_profile(user, "set_current_user"))
        return;
    before_profile_change();
    make_current(user);
}

void Settings::make_current(unsigned user)
{
    // Stored before the sound is configured, because configure_for_current_user reads the current
    // number back from the store.
    set_preference_int(CURRENT_USER, int(user), -1, true);
    configure_for_current_user();
}

str Settings::get_curent_user_name()
{
    return get_user_name(get_current_user());
}

void Settings::set_curent_user_name(str name)
{
    set_preference_string(USER_NAME, name, int(get_current_user()), true);
}

float Settings::get_volume(unsigned type)
{
    return volume_from_thousandths(
        get_preference_int(volume_key(type), DEFAULT_VOLUME, int(get_current_user())));
}

void Settings::set_volume(unsigned type, float volume)
{
    // Compared in whole thousandths, so tiny slider moves store nothing: 0.7504 becomes 750 and
    // equals a stored 750. A real change is kept without writing the file, which is left to a
    // later save.
    int thousandths = remap<float, int>(volume, 0.0f, 1.0f, 0, 1000);
    if (volume_from_thousandths(thousandths) == get_volume(type))
        return;
    set_preference_int(volume_key(type), thousandths, int(get_current_user()), false);
    configure_for_current_user();
}

bool Settings::get_mute()
{
    // The store holds the opposite, "sound_enabled", and a profile without the value counts as not
    // muted.
    return !get_preference_bool(SOUND_ENABLED, true, int(get_current_user()));
}

void Settings::set_mute(bool mute)
{
    if (mute == get_mute())
        return;
    set_preference_bool(SOUND_ENABLED, !mute, int(get_current_user()), true);
    configure_for_current_user();
}

void Settings::configure_for_current_user()
{
    float volumes[VOLUME_TYPE_COUNT];
    for (unsigned type = 0; type < VOLUME_TYPE_COUNT; ++type)
        volumes[type] = get_volume(type);
    // Mute and volumes are handed over together, so a switch of profile leaves nothing of the
    // former one's sound settings in force.
    apply_sound_settings(get_mute(), volumes);
}

bool Settings::is_fullscreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->IsFullscreen();
}

void Settings::set_fullscreen(bool on)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform && on != platform->IsFullscreen())
        platform->SetFullscreen(on);
    // Stores what the platform reports after the attempt, not the wish, so a switch that did not
    // take place is not remembered as done.
    synchronize_fullscreen_config();
}

void Settings::synchronize_fullscreen_config()
{
    set_preference_bool(FULLSCREEN, is_fullscreen(), -1, true);
}

void Settings::force_save()
{
    // Writes out what was stored without saving, such as the volumes from set_volume.
    prefs->SavePrefs();
}

} // namespace torvik_interactive
