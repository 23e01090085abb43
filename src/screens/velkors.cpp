/*
 * Runs a task in which caught penguins add up to one carried flag. initialize_caf_items fills the
 * lists and the speed curve, which on_animate applies to the penguins still enabled. Progress has
 * no counter of its own: it is the enabled state of the sets in penguins, which the slot, hint and
 * record code consult. take_caf_item switches one set off per click and, after the last, turns
 * slot 0 from a count into the flag. caf_item_applied then sets done, from which update_sets
 * chooses the flag to show.
 */
#include "src/screens/velkors.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t CAUGHT_PENGUINS = 732;  // u32 mask

// The description's defaults and bounds of the speed curve.
const float DEFAULT_NORMAL_SPEED_DISTANCE = 200.0f;
const float DEFAULT_FULL_SPEED_DISTANCE = 50.0f;
const float DEFAULT_FULL_SPEED_MULTIPLIER = 1.0f;
const float MAX_SPEED_DISTANCE = 10000.0f;
const float MAX_FULL_SPEED_MULTIPLIER = 100.0f;

// Requesters: a penguin caught, the last one caught (the flag is whole), the
// task done.
const RequesterType PENGUIN_CAUGHT = 7;
const RequesterType FLAG_ASSEMBLED = 8;

// on_animate uses the image and the sequencer without testing them, so both are demanded while the
// description is read.
void check_penguin(const VisualItemSet* penguin)
{
    KeyedAnimation* walk = penguin->get_position_animation();
    conditional_panic(!VisualItemSet::get_active_image(penguin) || !walk || !walk->get_sequencer(),
                      "Penguin '%s' needs an image and a position animation with a sequencer",
                      penguin->get_name().c_str());
}

} // namespace

TWindow* VelkorsDynamicCreate()
{
    return new Velkors();
}

float Velkors::penguin_speed(float distance, float full_speed_distance, float normal_speed_distance,
                             float full_speed_multiplier)
{
    // Tested before the mapping: with equal distances its range is empty.
    if (distance <= full_speed_distance)
        return full_speed_multiplier;
    if (distance >= normal_speed_distance)
        return 1.0f;
    // With distances 50 and 200 and a multiplier of 3, a cursor 125 away is halfway along the
    // range and gives 2.0.
    return remap(distance, full_speed_distance, normal_speed_distance, full_speed_multiplier, 1.0f);
}

// --- The frame ---

void Velkors::on_animate()
{
    TVec2 cursor = to_vec2(get_last_mouse_position());
    for (VisualItemSet* penguin : penguins) {
        // A caught penguin stays in the list but is disabled, so its speed is left alone.
        if (!penguin->is_enabled())
            continue;
        float distance = (cursor - get_image_for_set(penguin)->get_center_position()).Length();
        penguin->get_position_animation()->get_sequencer()->set_speed(
            penguin_speed(distance, full_speed_distance, normal_speed_distance, full_speed_multiplier));
    }
}

// --- Reading the description ---

void Velkors::initialize_caf_items(TLuaTable& table)
{
    keep_done_flag(done);
    count_key = get_required_string(table, "flag_part_count_description");
    flag_key = get_required_string(table, "flag_description");
    incorrect_flag = scene_items.get_set(table, "incorrect_flag_scene");
    correct_flag = scene_items.get_set(table, "correct_flag_scene");
    flag_hud = read_carried_picture(table, "flag_hud");
    read_scene_list(penguins, table, "penguins", true, "There must be more than one penquin with a flag.");
    for (const VisualItemSet* penguin : penguins)
        check_penguin(penguin);
    read_silhouette_list(silhouettes, table, "penguins");
    // The normal distance bounds the full one: it is read first.
    normal_speed_distance =
        get_number<float>(table, "normal_speed_distance", DEFAULT_NORMAL_SPEED_DISTANCE, 0.0f, MAX_SPEED_DISTANCE);
    // The upper bound is the value just read: a normal distance of 120 limits this one to 0..120.
    full_speed_distance =
        get_number<float>(table, "full_speed_distance", DEFAULT_FULL_SPEED_DISTANCE, 0.0f, normal_speed_distance);
    full_speed_multiplier = get_number<float>(table, "full_speed_multiplier", DEFAULT_FULL_SPEED_MULTIPLIER, 1.0f,
                                              MAX_FULL_SPEED_MULTIPLIER);
}

// --- The record ---

void Velkors::store_scene_fields(StandardScreenState& state) const
{
    // Bits go by position in the list, so reordering "penguins" in the description changes which
    // of them an existing record marks as caught.
    state.set_u32(CAUGHT_PENGUINS, taken_mask(penguins));
}

void Velkors::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    restore_taken_mask(penguins, state.get_u32(CAUGHT_PENGUINS));
}

// --- Slots and sets ---

void Velkors::populate_caf_slots()
{
    // The selection is cleared before the slots go, so that it cannot refer to a deleted one.
    select_caf_slot(-1);
    delete_caf_item_slots();
    if (first_enabled(penguins))
        update_flags_slot();
    else
        set_caf_item_slot(0, CAF_ITEM_FOUND, "flag", flag_key, nullptr, flag_hud, nullptr, false);
}

// Needs at least one enabled penguin, since the picture is the silhouette of the first one left;
// both callers test first_enabled beforehand.
void Velkors::update_flags_slot()
{
    set_count_slot(0, "parts", count_key, get_enabled_count(penguins),
                   first_enabled_silhouette(penguins, silhouettes));
}

void Velkors::update_sets()
{
    set_caf_hint("velkors_mission_hint_caf");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    incorrect_flag->set_enabled(!done && cafkid);
    correct_flag->set_enabled(done || !cafkid);
    // Outside a cafkid visit the right flag shows even if done is false, and no penguin walks.
    // Penguins are only switched off here, never back on.
    if (!cafkid)
        set_enabled(penguins, false);
}

// --- Clicks ---

bool Velkors::take_caf_item(VisualItemSet* set)
{
    if (!contains(penguins, set))
        return false;
    count_task_click();
    // Must come before the first_enabled test below: a penguin still enabled there would count as
    // left, and the last catch would go unnoticed.
    set->set_enabled(false);
    play_caf_sound("flag_part_take");
    if (first_enabled(penguins)) {
        queue_requester(PENGUIN_CAUGHT);
        update_flags_slot();
    } else {
        // The last part makes the flag whole, and it is carried at once.
        queue_requester(FLAG_ASSEMBLED);
        populate_caf_slots();
        // Carrying follows populate_caf_slots, which clears the selection and builds the flag's
        // slot; the other way round the flag would be dropped again.
        carry_caf_slot(0);
    }
    save_state(true);
    update_screen();
    return true;
}

bool Velkors::is_on_caf_target(const TPoint& point) const
{
    return incorrect_flag->is_on_item(point, 0);
}

void Velkors::caf_item_applied(const TPoint&)
{
    select_caf_slot(-1);
    // Set before update_sets, which reads it to swap the flags, and before save_state, so that the
    // record is written with the task finished.
    done = true;
    update_sets();
    task_completed();
    update_screen();
    play_caf_sound("flag_apply");
    save_state(true);
}

// Ignores the slot number and points at the first penguin left in list order. The hint is consumed
// only on that path; a false return leaves it unspent.
bool Velkors::hint_caf_slot(int)
{
    // The flag stage has nothing in the scene to point at.
    if (!get_enabled_count(penguins))
        return false;
    VisualItemSet* penguin = first_enabled(penguins);
    conditional_panic(!penguin, "Penguin not found");
    set_hint_item(penguin);
    hint_consumed();
    return true;
}

} // namespace torvik_interactive
