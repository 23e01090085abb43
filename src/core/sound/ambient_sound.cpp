/*
 * Turns a table into weighted variants, a volume range and a start rule, then plays them from
 * update. Each update first drops completed instances and, for a sound that reacts to the gadget,
 * sets the volume of the others again. It then refills an empty list for a looped sound, or asks
 * is_due whether another one may start. start_instance draws the next wait, a variant and a volume
 * position t, and keeps t with the instance so that get_volume can be worked out again as the
 * gadget moves. Clock and random generator are shared through ExtendedSoundManager.
 */
#include "src/core/sound/ambient_sound.h"

#include "core/base/debug.h"
#include "src/core/config_readers.h"
#include "src/core/math_helpers.h"
#include "src/core/play_observer.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

constexpr float MAX_PROBABILITY = 100000.0f;
constexpr float MAX_BOOST_RANGE = 10000.0f;

float read_volume(TLuaTable& table, const char* key, float def)
{
    return get_number<float>(table, key, def, 0.0f, 1.0f);
}

float unit_draw()
{
    return float(random_unit(ExtendedSoundManager::get_random_generator()));
}

} // namespace

AmbientSound::AmbientSound(TLuaTable& table, VisualItemManager* items)
{
    for_each_subtable(table, "variants", this, &AmbientSound::add_variant, true);
    // Has to follow the last add_variant above, because each weight is divided by the total of the
    // whole list.
    normalize_probabilities();
    name = table.GetString("name", str());
    minimal_volume = read_volume(table, "minimal_volume", minimal_volume);
    maximal_volume = read_volume(table, "maximal_volume", maximal_volume);
    conditional_panic(minimal_volume > maximal_volume,
                      "Ambient sound's minimal_volume must be smaller than or equal to maximal_volume");
    enabled = table.GetBoolean("enabled", true);
    looped = table.GetBoolean("looped", false);
    if (!looped)
        read_timing(table, items);
    reacts_to_gadget = table.GetBoolean("reacts_to_gadget", false);
    // Comes after the normal volumes are read, since the gadget volumes take their defaults from
    // them.
    if (reacts_to_gadget)
        read_gadget_reaction(table);
}

AmbientSound::~AmbientSound()
{
    kill_instances();
}

void AmbientSound::add_variant(TLuaTable& entry)
{
    Variant variant;
    variant.probability = get_number<float>(entry, "probability", 1.0f, 0.0f, MAX_PROBABILITY);
    variant.sound = initialize_sound(entry, "sound_file", true, SOUND_VOLUME_AMBIENT);
    variants.push_back(variant);
}

// Turns weights into shares of 1: weights 1 and 3 become 0.25 and 0.75. With no variants, or only
// zero weights, the sum is 0 and the division is skipped.
void AmbientSound::normalize_probabilities()
{
    float sum = 0;
    for (const Variant& variant : variants)
        sum += variant.probability;
    if (sum > 0)
        for (Variant& variant : variants)
            variant.probability /= sum;
}

void AmbientSound::read_timing(TLuaTable& table, VisualItemManager* items)
{
    str item_name = table.GetString("timing_item", str());
    if (item_name.length()) {
        // Without items to look in, the name is as unknown as in an item
        // manager without such a set.
        conditional_panic(!items, "Unable to retrieve item set '%s' used by '%s'", item_name.c_str(),
                          "timing_item");
        // Kept as a plain pointer that is_due follows on later updates, so the item set must
        // outlive this sound. The periods are left unread because is_due does not use them when a
        // timing item is set.
        timing_item = items->get_set(table, "timing_item", true);
        return;
    }
    minimal_period = get_uint(table, "minimal_period", minimal_period);
    maximal_period = get_uint(table, "maximal_period", maximal_period);
    conditional_panic(minimal_period > maximal_period,
                      "Ambient sound's minimal_period must be smaller than or equal to maximal_period");
}

void AmbientSound::read_gadget_reaction(TLuaTable& table)
{
    // From normal volumes of 0.2 and 0.7 the defaults are 0.4 and 1.0, the second capped down from
    // 1.4.
    gadget_minimal_volume = read_volume(table, "gadget_minimal_volume", std::min(1.0f, 2 * minimal_volume));
    gadget_maximal_volume = read_volume(table, "gadget_maximal_volume", std::min(1.0f, 2 * maximal_volume));
    boost_minimum_range = get_number<float>(table, "gadget_boost_minimum_range", boost_minimum_range, 0.0f,
                                            MAX_BOOST_RANGE);
    boost_maximum_range = get_number<float>(table, "gadget_boost_maximum_range", boost_maximum_range, 0.0f,
                                            MAX_BOOST_RANGE);
    conditional_panic(!initialize(position, table, "position", TPoint()),
                      "Unable to retrieve position of the ambient sound for use with gadget");
}

float AmbientSound::get_volume(float t, bool gadget_active, TPoint gadget_position) const
{
    float volume = minimal_volume + (maximal_volume - minimal_volume) * t;
    if (!gadget_active || !reacts_to_gadget)
        return volume;
    float gadget_volume = gadget_minimal_volume + (gadget_maximal_volume - gadget_minimal_volume) * t;
    float distance = length(TPoint(gadget_position.x - position.x, gadget_position.y - position.y));
    // With ranges of 400 and 60, a distance of 230 lies halfway, so boost is 0.5 and the result is
    // midway between the normal and the gadget volume. Both volumes use the same t, so a quiet
    // draw stays at the quiet end of either range.
    float boost = remap(distance, boost_maximum_range, boost_minimum_range, 1.0f, 0.0f);
    return volume + (gadget_volume - volume) * boost;
}

const AmbientSound::Variant* AmbientSound::select_variant(float r) const
{
    float sum = 0;
    for (const Variant& variant : variants) {
        sum += variant.probability;
        // With shares 0.25 and 0.75, r = 0.6 passes the first variant and stops at the second.
        // Reaching a silent variant ends the search with null, so its share is spent as silence
        // and not handed to the next one.
        if (sum >= r)
            return variant.sound ? &variant : nullptr;
    }
    return nullptr;
}

void AmbientSound::start_instance(bool gadget_active, TPoint gadget_position, unsigned start_ms)
{
    if (!enabled)
        return;
    // Every whole millisecond from the minimum to the maximum can come.
    double span = double(maximal_period) - double(minimal_period) + 1.0;
    // With 1000 and 2000 the span is 1001, and a draw of 0.5 gives 1000 + 500 = 1500 ms. Doubles
    // keep the + 1 above from wrapping to 0 on the widest range. Drawn before the focus and
    // variant checks, so an enabled sound gets a new wait even when this attempt plays nothing.
    period = minimal_period + unsigned(random_unit(ExtendedSoundManager::get_random_generator()) * span);
    if (!ExtendedSoundManager::has_focus())
        return;
    const Variant* variant = select_variant(unit_draw());
    if (!variant)
        return;
    float t = unit_draw();
    auto instance = variant->sound->play(looped, get_volume(t, gadget_active, gadget_position), 0, 0, start_ms,
                                         nullptr);
    instances.push_back(Instance{instance, t});
}

void AmbientSound::update(bool gadget_active, TPoint gadget_position, bool suspended)
{
    for (auto it = instances.begin(); it != instances.end();) {
        if (it->instance->is_complete()) {
            // erase returns the following element, so this branch must not advance the iterator as
            // well.
            it = instances.erase(it);
            continue;
        }
        if (reacts_to_gadget)
            it->instance->set_volume(get_volume(it->t, gadget_active, gadget_position));
        ++it;
    }
    if (looped) {
        // Tried on every update while the list is empty, so a looped sound that was disabled, or
        // held back for lack of focus, starts once that changes.
        if (instances.empty() && !suspended)
            start_instance(gadget_active, gadget_position, 0);
        return;
    }
    unsigned now = ExtendedSoundManager::get_master_clock().GetTime();
    unsigned start_ms = 0;
    if (!is_due(now, start_ms))
        return;
    // Also while suspended, so that the wait starts again.
    last_play = now;
    if (!suspended)
        start_instance(gadget_active, gadget_position, start_ms);
}

bool AmbientSound::is_due(unsigned now, unsigned& start_ms)
{
    // Unsigned subtraction stays right when the clock value wraps: from 4294967290 to 10 it gives
    // 16.
    if (!timing_item)
        return now - last_play >= period;
    SequencerPtr sequencer = timing_item->get_animation_sequencer();
    if (!sequencer)
        return false;
    long long loop_index = sequencer->get_loop_index();
    if (loop_index == last_loop_index)
        return false;
    // Asking changes the state: the index is remembered so that a loop is reported once, although
    // update asks again each frame. As the member starts at -1, the first index seen counts as a
    // new loop unless it is -1 itself.
    last_loop_index = loop_index;
    WriteDbg("Index changed");
    start_ms = sequencer->get_time_since_start();
    return true;
}

void AmbientSound::set_enabled(bool enable)
{
    if (enable == enabled)
        return;
    enabled = enable;
    // The instances of a sound that is not looped are left to finish. A looped one that is enabled
    // again is started by the next update, not here.
    if (!enabled && looped)
        kill_instances();
    if (PlayObserver* observer = get_play_observer())
        observer->ambient_switched(name, enabled);
}

void AmbientSound::kill_instances()
{
    // The instances are shared and were also handed to the sound manager by ExtendedSound::play,
    // so they are killed explicitly before the list lets go of them.
    for (Instance& playing : instances)
        playing.instance->kill();
    instances.clear();
}

// Reached by name through AmbientSoundManager::find_playback_time_source. last_play moves when
// update finds the sound due, even if nothing was started then.
unsigned AmbientSound::get_time_since_last_play()
{
    return ExtendedSoundManager::get_master_clock().GetTime() - last_play;
}

} // namespace torvik_interactive
