/*
 * Advances all game sound from update_sounds, once a frame through DoTask and also when a volume,
 * the mute switch or regained focus calls for it. Each pass moves the ducking level, then lets the
 * music wait or start, and last has the registered instances write their volumes, which thus use
 * the new ducking. The playing track is held both as current music and in the instance list, so a
 * track dropped as current can finish its fade there.
 */
#include "src/core/sound/extended_sound_manager.h"

#include "core/platform/platform.h"
#include "core/sound/sound_manager.h"
#include "src/core/config_readers.h"
#include "src/core/panic.h"
#include "src/core/play_observer.h"
#include "src/core/script_globals.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/sound_helpers.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

const char* const COMMON_SOUNDS = "scripts/common_sounds.lua";
const char* const PLAY_FROM_DATABASE = "play_from_database";

bool is_ducked(SoundVolumeTypes type)
{
    return type != SOUND_VOLUME_CHILD_ITEMS && type != SOUND_VOLUME_NOTES;
}

// Tells an observer of a music change, with the track playing.
void report_music(const char* action, const std::shared_ptr<ExtendedSoundInstance>& playing)
{
    if (PlayObserver* observer = get_play_observer())
        observer->music_changed(action, playing ? playing->get_sound()->get_file() : str());
}

} // namespace

double random_unit(TRandom& random)
{
    // The largest draw, 4294967295, divided by 2 to the 32nd stays just below 1, which keeps
    // random_index below its count.
    return double(random.Rand32()) * (1.0 / 4294967296.0);
}

size_t random_index(TRandom& random, size_t count)
{
    // Cutting off the fraction gives the index: with a count of 3, a draw of 0.7 gives 2.1 and so
    // 2. A count of 0 would give 0, which is no valid index, so callers test for an empty list
    // first.
    return size_t(random_unit(random) * double(count));
}

void ExtendedSoundManager::initialize()
{
    // The old manager must go first: its destructor clears the Lua global, which would otherwise
    // undo the binding made by the new one.
    deinitialize();
    new ExtendedSoundManager();
}

void ExtendedSoundManager::deinitialize()
{
    delete instance;
}

ExtendedSoundManager::ExtendedSoundManager() : database("common")
{
    std::fill(std::begin(volumes), std::end(volumes), INITIAL_VOLUME);
    // Runs before instance is set, so while the script loads its sounds the static functions still
    // see no new manager.
    run_configuration_script(COMMON_SOUNDS, &database, &SoundDatabase::add_definitions);
    instance = this;
    master_clock.Start();
    TPlatform* platform = TPlatform::GetInstance();
    if (TSoundManager* engine = TSoundManager::GetInstance()) {
        engine->SetVolume(1.0f);
        for (unsigned type = 0; type < SOUND_VOLUME_TYPE_COUNT; ++type)
            engine->SetTypeVolume(int(type) + ENGINE_SOUND_TYPE_OFFSET, INITIAL_VOLUME);
    }
    if (platform) {
        random_generator.Seed(platform->Rand());
        platform->AdoptTask(this);
    }
    bind_global(PLAY_FROM_DATABASE, &play_from_database);
}

ExtendedSoundManager::~ExtendedSoundManager()
{
    if (instance == this)
        instance = nullptr;
    clear_global(PLAY_FROM_DATABASE);
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->OrphanTask(this);
    // Instances still held elsewhere become complete here, so their update and start_fadeout
    // return before touching the master clock, which dies with this object.
    kill_sounds();
    master_clock.Pause();
}

std::shared_ptr<ExtendedSoundInstance> ExtendedSoundManager::play_from_database(str name, bool looped, float volume,
                                                                                unsigned tag, unsigned fade_in_ms)
{
    return instance ? instance->database.play(name, looped, volume, tag, fade_in_ms) : nullptr;
}

ExtendedSoundManager& ExtendedSoundManager::get_initialized_instance()
{
    conditional_panic(!instance, "The game sound manager is not initialized");
    return *instance;
}

TClock& ExtendedSoundManager::get_master_clock()
{
    return get_initialized_instance().master_clock;
}

TRandom& ExtendedSoundManager::get_random_generator()
{
    return get_initialized_instance().random_generator;
}

bool ExtendedSoundManager::has_focus()
{
    return !instance || instance->focus;
}

float ExtendedSoundManager::get_volume(SoundVolumeTypes type) const
{
    // The cast turns a negative type into a huge number, so one comparison covers both ends.
    if (unsigned(type) >= SOUND_VOLUME_TYPE_COUNT)
        return 0;
    return is_ducked(type) ? volumes[type] * duck_multiplier : volumes[type];
}

void ExtendedSoundManager::set_volume(SoundVolumeTypes type, float volume)
{
    if (unsigned(type) >= SOUND_VOLUME_TYPE_COUNT || volumes[type] == volume)
        return;
    volumes[type] = volume;
    update_sounds();
    if (TSoundManager* engine = TSoundManager::GetInstance())
        engine->SetTypeVolume(int(type) + ENGINE_SOUND_TYPE_OFFSET, volume);
}

void ExtendedSoundManager::set_mute(bool new_mute)
{
    mute = new_mute;
    update_sounds();
    if (TSoundManager* engine = TSoundManager::GetInstance())
        engine->SetVolume(mute ? 0.0f : 1.0f);
}

void ExtendedSoundManager::set_focus(bool new_focus)
{
    focus = new_focus;
    if (focus)
        update_sounds();
}

void ExtendedSoundManager::enable_music_based_gameplay(bool enable)
{
    music_based_gameplay = enable;
}

void ExtendedSoundManager::update_multiplier()
{
    unsigned time = now();
    unsigned elapsed = time - last_multiplier_update;
    last_multiplier_update = time;
    float target = music_based_gameplay ? DUCKED_MULTIPLIER : 1.0f;
    // The step follows the time since the last call, so extra calls from set_volume or set_mute do
    // not speed up the ducking. 1000 ms moves it by 0.25, and the way from 1 to 0.25 takes 3000
    // ms.
    float step = float(elapsed) * DUCKING_PER_SECOND / 1000.0f;
    if (duck_multiplier > target)
        duck_multiplier = std::max(target, duck_multiplier - step);
    else
        duck_multiplier = std::min(target, duck_multiplier + step);
}

// A track never follows itself while the playlist offers another: with two
// entries the other one, with more a draw repeated until it differs. A list
// whose every entry is the last track takes the first draw.
ExtendedSoundPtr ExtendedSoundManager::select_music()
{
    size_t count = playlist.size();
    if (count == 0)
        return nullptr;
    if (count == 1)
        return playlist[0];
    if (count == 2)
        return last_track && playlist[0]->is_same(last_track) ? playlist[1] : playlist[0];
    size_t index = random_index(random_generator, count);
    bool another = last_track && std::any_of(playlist.begin(), playlist.end(),
                                             [&](const ExtendedSoundPtr& track) { return !track->is_same(last_track); });
    // The loop can end only because another promises an entry that differs; a list of nothing but
    // the last track would otherwise spin forever.
    while (another && playlist[index]->is_same(last_track))
        index = random_index(random_generator, count);
    return playlist[index];
}

void ExtendedSoundManager::start_track(const ExtendedSoundPtr& track, unsigned fade_in_ms)
{
    // Not looped, because update_music waits for the track to end before it counts the silence and
    // chooses the next.
    current_music = track->play(false, 1.0f, 0, fade_in_ms, 0, nullptr);
    last_track = track;
    if (PlayObserver* observer = get_play_observer())
        observer->music_changed("play", track->get_file());
}

void ExtendedSoundManager::update_music()
{
    if (current_music) {
        if (!current_music->is_complete())
            return;
        // The silence counts from the update that notices the end: noticed at 60000 with a periode
        // of 5000, the next track starts at the first update from 65000 on. A periode of 0 lets it
        // start in this same call.
        music_timer = now();
        current_music.reset();
    }
    if (now() - music_timer < music_periode)
        return;
    if (ExtendedSoundPtr track = select_music())
        start_track(track, 0);
}

void ExtendedSoundManager::set_music_list(const Playlist& list)
{
    playlist = list;
    if (!current_music)
        return;
    // The choice avoids the last track: while A plays, a new list of A alone lets it go on, but a
    // list of A and B switches to B.
    ExtendedSoundPtr track = select_music();
    if (track && track->is_same(current_music))
        return;
    current_music->start_fadeout(MUSIC_CROSS_FADE_MS);
    // Without a new track the fading one stays current until it has ended,
    // so that nothing starts over it.
    if (track)
        start_track(track, MUSIC_CROSS_FADE_MS);
}

void ExtendedSoundManager::set_music_list(TLuaTable& table)
{
    Playlist list;
    int count = table.GetSize();
    for (int i = 1; i <= count; ++i) {
        str file = table.GetString(double(i), str());
        if (file.length())
            list.push_back(initialize_sound(file, true, SOUND_VOLUME_MUSIC));
    }
    set_music_list(list);
}

void ExtendedSoundManager::push_music_list()
{
    report_music("push", current_music);
    // Both stacks grow and shrink together, one silence for each playlist; pop_music_list relies
    // on that and tests only the playlists for emptiness.
    saved_playlists.push_back(playlist);
    saved_periodes.push_back(music_periode);
}

void ExtendedSoundManager::pop_music_list()
{
    report_music("pop", current_music);
    if (saved_playlists.empty())
        return;
    music_periode = saved_periodes.back();
    // Taken off first: set_music_list may start a track, but never pushes.
    Playlist list = std::move(saved_playlists.back());
    saved_playlists.pop_back();
    saved_periodes.pop_back();
    set_music_list(list);
}

void ExtendedSoundManager::fade_out_music(unsigned ms)
{
    report_music("fade", current_music);
    if (current_music) {
        current_music->start_fadeout(ms);
        // Only this pointer is dropped; the instance list keeps the sound until its fade ends.
        // With a fade of 1000 ms and a periode of 5000 the next track comes 5000 ms after this
        // call, but a periode shorter than the fade lets it start over the fading one.
        current_music.reset();
    }
    music_timer = now();
}

void ExtendedSoundManager::register_instance(const std::shared_ptr<ExtendedSoundInstance>& sound)
{
    instances.push_back(sound);
}

void ExtendedSoundManager::kill_sounds_with_tag(unsigned tag)
{
    // Music tracks and the effects of play_sound both carry tag 0, so killing that tag stops both.
    // A current track killed here reads as complete, and the next update_music starts the silence
    // after it.
    for (auto it = instances.begin(); it != instances.end();) {
        if ((*it)->get_tag() == tag) {
            (*it)->kill();
            it = instances.erase(it);
        } else {
            ++it;
        }
    }
}

void ExtendedSoundManager::kill_sounds()
{
    // Killing runs no completion action, so nothing joins the list meanwhile.
    std::list<std::shared_ptr<ExtendedSoundInstance>> doomed;
    doomed.swap(instances);
    for (const auto& sound : doomed)
        sound->kill();
}

void ExtendedSoundManager::update_sounds()
{
    update_multiplier();
    update_music();
    for (auto it = instances.begin(); it != instances.end();) {
        if ((*it)->update()) {
            ++it;
            continue;
        }
        (*it)->kill();
        // A fade-out that finishes in this pass leaves the list at once, but update_music has
        // already run and sees the end only on the next pass.
        it = instances.erase(it);
    }
}

bool ExtendedSoundManager::DoTask()
{
    update_sounds();
    return true;
}

} // namespace torvik_interactive
