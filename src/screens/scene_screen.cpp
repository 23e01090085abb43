/*
 * Carries a clean-and-fix task through its common course, leaving the stages and slots themselves
 * to the derived scene. A click goes to the carried item if there is one, else to a slot text or
 * the HUD, else to the scene set under it. A take marks its slot found and either carries the item
 * or, with the last part, moves the stage on and has the slots made again. Restoring depends on
 * order: the stage is read first, the slots are made for it, and the saved slot states are then
 * checked against the slots so made. The scene's stage and done flag are held by pointer, so both
 * sides work on the same variables.
 */
#include "src/screens/scene_screen.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/localize.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/ambient_sound.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

#include <algorithm>
#include <string>

namespace torvik_interactive {

namespace {

const TColor CAF_HINT_COLOR(1, 1, 1, 1);

} // namespace

str count_slot_text(const str& count_key, unsigned left)
{
    // The number goes in as text: with 3 items left, the first argument is "3".
    return localize(count_key, str::getFormatted("%u", left), str(), str());
}

// --- The task's hooks ---

void SceneScreen::activate_hint()
{
    int slot = -1;
    if (is_caf_active())
        slot = get_selected_caf_slot() >= 0 ? get_selected_caf_slot() : get_first_used_caf_slot(CAF_ITEM_LOST);
    if (slot >= 0 && hint_caf_slot(slot))
        return;
    StandardScreen::activate_hint();
}

// The answer is true even when nothing is pointed at, so a slot in another state, or one without a
// scene set such as a count slot, clears the hint item and costs nothing, and the screen's own
// hint does not run.
bool SceneScreen::hint_caf_slot(int slot)
{
    CAFItem* entry = get_caf_slot(slot);
    VisualItemSet* target = entry->state == CAF_ITEM_LOST ? entry->scene_set : nullptr;
    set_hint_item(target);
    if (target)
        hint_consumed();
    return true;
}

bool SceneScreen::hint_lost_caf_slot(int slot)
{
    CAFItem* entry = get_caf_slot(slot);
    if (entry->state == CAF_ITEM_LOST && entry->scene_set) {
        set_hint_item(entry->scene_set);
        hint_consumed();
    }
    return true;
}

void SceneScreen::store_caf_state(StandardScreenState& state) const
{
    state.set_u8(scene_record::CAF_DONE, is_caf_completed() ? 1 : 0);
    store_scene_fields(state);
    store_caf_item_slots(state);
}

void SceneScreen::restore_caf_state(const StandardScreenState& state)
{
    // The flag is a member and outlives a restore, so it is cleared before read_stage can set it
    // again.
    task_restarted = false;
    restore_scene_fields(state);
    // A stage the task does not have: its other fields cannot be trusted
    // either.
    const StandardScreenState task_start;
    // From here on the task is read through this reference only. After a restart it names the
    // default-made record, so the slot states of the damaged one are not used with the new stage.
    const StandardScreenState& task = task_restarted ? task_start : state;
    if (task_restarted)
        restore_scene_fields(task);
    // The slots come after the fields because the stage decides them, and before their saved
    // states because restore_slot_states measures those against the states made here.
    populate_caf_slots();
    restore_slot_states(task);
    // Parts go first: assembling them may move the stage on, and the scene's own check then has to
    // see the new stage. The sets are updated last, once for whatever stage results.
    if (get_visit_type() == VISIT_CAF_KID) {
        assemble_found_parts();
        go_on_from_done_steps();
    }
    update_sets();
}

// --- A damaged record ---

unsigned SceneScreen::read_stage(const StandardScreenState& state, size_t offset, unsigned last, unsigned skipped)
{
    unsigned stage = state.get_u32(offset);
    // With last 4 and skipped 2, a stored 3 is accepted while 2 and 5 count as damaged. NO_STAGE
    // is the largest unsigned value, so by default it rules out no stage up to an ordinary last
    // one.
    if (stage <= last && stage != skipped)
        return stage;
    if (!restarts_damaged_stage()) {
        log_damaged_record("holds clean-and-fix stage %u at offset %u, which the task does not have", stage,
                           unsigned(offset));
        // The value goes back out of range and task_restarted stays false, so the scene that asked
        // for this has to handle it.
        return stage;
    }
    log_damaged_record("holds clean-and-fix stage %u at offset %u, which the task does not have: the task starts "
                       "afresh",
                       stage, unsigned(offset));
    task_restarted = true;
    return 0;
}

void SceneScreen::keep_stage(uint32_t& stage, size_t offset, unsigned last, unsigned skipped)
{
    // The address is kept, not the value, so the variable must live as long as the screen. A
    // second call replaces the first: one stage is kept.
    kept_stage = KeptStage{&stage, offset, last, skipped};
}

bool SceneScreen::is_caf_completed() const
{
    // The flag takes precedence over the stage, so a scene that registers both is done only when
    // its flag says so.
    if (kept_done)
        return *kept_done;
    if (kept_stage.stage)
        return *kept_stage.stage == kept_stage.last;
    return StandardScreen::is_caf_completed();
}

// The done flag is not written here: store_caf_state has already put the answer of
// is_caf_completed in its byte.
void SceneScreen::store_scene_fields(StandardScreenState& state) const
{
    if (kept_stage.stage)
        state.set_u32(kept_stage.offset, *kept_stage.stage);
}

void SceneScreen::restore_scene_fields(const StandardScreenState& state)
{
    // On the second reading after a restart this takes the flag from the task's start too, so a
    // damaged stage does not leave the task marked done.
    if (kept_done)
        *kept_done = state.get_u8(scene_record::CAF_DONE) != 0;
    if (kept_stage.stage)
        *kept_stage.stage = read_stage(state, kept_stage.offset, kept_stage.last, kept_stage.skipped);
}

void SceneScreen::go_on_to_stage(uint32_t& stage, uint32_t next, const char* found, size_t offset)
{
    // Logged before the assignment, since the line reports the stage that is being left.
    log_damaged_record("holds clean-and-fix stage %u with %s (offset %u): it goes on to stage %u", stage, found,
                       unsigned(offset), next);
    stage = next;
    populate_caf_slots();
}

void SceneScreen::restore_slot_states(const StandardScreenState& state)
{
    // The states are copied before restore_caf_item_slots, which replaces them with the saved
    // ones.
    CAFItemState made[CAF_SLOT_COUNT];
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot)
        made[slot] = get_caf_slot_state(slot);
    restore_caf_item_slots(state);
    // A task done keeps what its last step left.
    if (is_caf_completed())
        return;
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot) {
        // The test relies on the numeric order of the states. If the stage makes a slot in state 1
        // and the furthest is 2, a saved 1 or 2 stays, while 0 or 3 goes back to 1. A scene that
        // raises the furthest state must not let a slot keep a step whose doing would have moved
        // the stage on.
        CAFItemState saved = get_caf_slot_state(slot);
        if (saved == made[slot] || (saved > made[slot] && saved <= furthest_saved_state(int(slot))))
            continue;
        log_damaged_record("holds clean-and-fix slot %u in state %u at offset %u, which its stage does not leave "
                           "it in: it is played from state %u again",
                           slot, unsigned(saved), unsigned(scene_record::CAF_ITEM_STATES + 4 * slot),
                           unsigned(made[slot]));
        mark_caf_slot(int(slot), made[slot]);
    }
}

void SceneScreen::assemble_found_parts()
{
    // The check for an empty list matters: without it the loop below would find no part missing
    // and move the stage on for a scene that has no parts.
    if (!collecting_parts() || parts_assembly.part_slots.empty())
        return;
    for (int part : parts_assembly.part_slots)
        if (get_caf_slot_state(unsigned(part)) != CAF_ITEM_FOUND)
            return;
    log_damaged_record("holds every part of its clean-and-fix step found (slots from offset %u): what they make "
                       "waits in its slot",
                       unsigned(scene_record::CAF_ITEM_STATES));
    // The same stage move and slot rebuild as assemble_parts, but with no requester and nothing
    // put onto the cursor, as no click caused it. The sets follow in restore_caf_state.
    parts_assembled();
    populate_caf_slots();
}

void SceneScreen::start_caf_gameplay()
{
    configure_hud();
    queue_requester(6);
    update_screen();
}

bool SceneScreen::caf_mouse_down(const TPoint& point)
{
    // A carried item comes before everything else, so while it is on the cursor a click cannot
    // select a slot or take another item.
    if (get_attachment_state() == ATTACHMENT_CAF_ITEM) {
        apply_attachment_click(point);
        return true;
    }
    bool used = false;
    if (handle_caf_hud_click(point, used))
        return used;
    VisualItemSet* set = scene_items.get_set(point);
    if (!set)
        return true;
    return caf_scene_click(set, point);
}

bool SceneScreen::caf_scene_click(VisualItemSet* set, const TPoint&)
{
    return take_caf_item(set);
}

// The return value tells whether the HUD was hit, and only then does `used` carry an answer. A HUD
// item that is no hint button gives true with `used` false, which caf_mouse_down passes on as not
// handled.
bool SceneScreen::handle_caf_hud_click(const TPoint& point, bool& used)
{
    int slot = find_caf_item_slot_for_position(point);
    if (slot >= 0) {
        valid_click(false);
        // Selected before caf_slot_clicked, because attach_caf_slot takes no slot number and goes
        // by the selection.
        select_caf_slot(slot);
        if (const char* sound = slot_click_sound())
            ExtendedSoundManager::play_from_database(sound, false, 1.0f, 0, 0);
        caf_slot_clicked(slot);
        used = true;
        return true;
    }
    VisualItem* item = hud_items.get_item(point);
    if (!item)
        return false;
    valid_click(false);
    used = is_hint_item(item);
    if (used)
        activate_hint();
    else
        select_caf_slot(-1);
    return true;
}

void SceneScreen::caf_slot_clicked(int slot)
{
    CAFItem* entry = get_caf_slot(slot);
    if (entry->state != CAF_ITEM_FOUND)
        return;
    if (is_part_slot(slot)) {
        // A part is carried only as the whole item, even where its slot has
        // the part's picture for the cursor ready for later.
        if (parts_assembly.part_not_carried)
            queue_requester(parts_assembly.part_not_carried);
        select_caf_slot(-1);
        return;
    }
    if (entry->cursor_set)
        attach_caf_slot();
}

// A click off the HUD is counted in the scene whether or not it hits the target, but as valid only
// when it does. A drop on the HUD is not counted in the scene.
void SceneScreen::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    if (!is_on_caf_target(point))
        return;
    valid_click(false);
    valid_scene_click();
    caf_item_applied(point);
}

// A hint button is treated like any other HUD item here: the item is dropped and no hint runs.
bool SceneScreen::drop_caf_item_on_hud(const TPoint& point)
{
    if (!hud_items.get_item(point))
        return false;
    select_caf_slot(-1);
    valid_click(false);
    return true;
}

bool SceneScreen::hint_or_drop_caf_item_on_hud(const TPoint& point)
{
    VisualItem* item = hud_items.get_item(point);
    if (!item)
        return false;
    valid_click(false);
    if (is_hint_item(item))
        activate_hint();
    else
        select_caf_slot(-1);
    return true;
}

bool SceneScreen::is_on_caf_target(const TPoint& point) const
{
    return caf_target.Contains(point);
}

void SceneScreen::caf_item_applied(const TPoint&) {}

const Image* SceneScreen::get_caf_attached_image(float& scale) const
{
    scale = 1.0f;
    CAFItem* entry = get_caf_slot(get_selected_caf_slot());
    // With no entry for the selected slot the picture is null; the scale has been set to 1 either
    // way.
    return entry ? entry->get_attachment_image() : nullptr;
}

void SceneScreen::caf_escape_pressed()
{
    select_caf_slot(-1);
}

// --- Reading the description ---

VisualItemSet* SceneScreen::read_silhouette(TLuaTable& table, const char* key)
{
    return hud_items.get_set(table, key, "_silhouette", false);
}

VisualItemSet* SceneScreen::read_carried_picture(TLuaTable& table, const char* key)
{
    VisualItemSet* set = hud_items.get_set(table, key);
    set->set_enabled(false);
    return set;
}

// The limit holds for masked lists only and includes its end: 32 sets pass, 33 panic. An empty
// list panics whether masked or not.
void SceneScreen::read_scene_list(std::list<VisualItemSet*>& out, TLuaTable& table, const char* key, bool masked,
                                  const char* empty_message)
{
    scene_items.get_sets(out, table, key, true);
    // A task over an empty list could never end.
    if (out.empty()) {
        if (empty_message)
            panic("%s", empty_message);
        panic("The list '%s' names no item sets", key);
    }
    // The record keeps one bit per set: those past the 32nd would lose
    // their progress at every save.
    conditional_panic(masked && out.size() > scene_record::MAX_MASKED_LIST,
                      "The list '%s' names %u item sets; the record keeps at most %u", key, unsigned(out.size()),
                      scene_record::MAX_MASKED_LIST);
}

// The order matters: first_enabled_silhouette pairs these with the scene sets by position.
void SceneScreen::read_silhouette_list(std::list<VisualItemSet*>& out, TLuaTable& table, const char* key)
{
    hud_items.get_sets(out, table, key, "_silhouette", false);
}

TRect SceneScreen::read_rectangle(TLuaTable& table, const char* key, const char* missing_message)
{
    TRect rectangle;
    // The message is passed as an argument of "%s", so a percent sign in it is printed as it
    // stands.
    conditional_panic(!initialize_click_rectangle(rectangle, table, key), "%s", missing_message);
    return rectangle;
}

// --- Slots and clicks ---

void SceneScreen::set_caf_hint(const char* id)
{
    set_caf_hint_text(localize(id), CAF_HINT_COLOR);
}

void SceneScreen::set_count_slot(unsigned slot, str item_name, const str& count_key, unsigned left,
                                 VisualItemSet* silhouette, CAFItemState state)
{
    set_caf_item_slot(slot, state, item_name, count_slot_text(count_key, left), nullptr, nullptr, silhouette, true);
    // The new entry starts unselected; the selection stays on its slot.
    if (get_selected_caf_slot() == int(slot))
        get_caf_slot(int(slot))->configure(true);
}

void SceneScreen::task_completed()
{
    // Neither the kept stage nor the done flag is changed here; the scene moves them itself, or
    // is_caf_completed goes on answering false.
    queue_requester(CLEAN_AND_FIX_COMPLETED);
    configure_hud();
}

void SceneScreen::count_task_click()
{
    scene_click();
    valid_click(true);
    valid_scene_click();
}

void SceneScreen::carry_caf_slot(int slot)
{
    // Chosen before, the slot may hold a new entry or one in a new state,
    // drawn as not chosen: it is shown chosen again.
    if (get_selected_caf_slot() == slot)
        get_caf_slot(slot)->configure(true);
    else
        select_caf_slot(slot);
    attach_caf_slot();
}

// The slot is drawn as not chosen even if it is the selected one, and the selection itself does
// not change. carry_caf_slot makes up for that when the item is carried at once.
void SceneScreen::mark_caf_slot(int slot, CAFItemState state)
{
    CAFItem* entry = get_caf_slot(slot);
    entry->state = state;
    entry->configure(false);
}

// --- Parts that make one carried item ---

bool SceneScreen::is_part_slot(int slot) const
{
    const std::vector<int>& parts = parts_assembly.part_slots;
    // Outside the collecting stage no slot is a part, so the assembled item can reuse the number
    // of a part's slot and still be carried.
    return collecting_parts() && std::find(parts.begin(), parts.end(), slot) != parts.end();
}

SceneScreen::Take SceneScreen::take_caf_slot(int slot)
{
    // Marked before the parts are checked, so that the loop below counts this one as found. With
    // parts in slots 0, 1 and 2, taking 1 and then 0 gives PART each time, and taking 2 gives
    // ASSEMBLED.
    mark_caf_slot(slot, CAF_ITEM_FOUND);
    if (!is_part_slot(slot)) {
        if (!carried_on_take(slot))
            return Take::KEPT;
        carry_caf_slot(slot);
        return Take::CARRIED;
    }
    for (int part : parts_assembly.part_slots) {
        if (get_caf_slot_state(unsigned(part)) != CAF_ITEM_FOUND) {
            if (parts_assembly.part_taken)
                queue_requester(parts_assembly.part_taken);
            return Take::PART;
        }
    }
    return assemble_parts();
}

SceneScreen::Take SceneScreen::take_listed_part(VisualItemSet* part, const std::list<VisualItemSet*>& parts)
{
    // Hidden before the search, or first_enabled would find this same part and the last take would
    // never assemble the item.
    part->set_enabled(false);
    if (first_enabled(parts)) {
        if (parts_assembly.part_taken)
            queue_requester(parts_assembly.part_taken);
        return Take::PART;
    }
    return assemble_parts();
}

SceneScreen::Take SceneScreen::assemble_parts()
{
    // The stage has to move before the slots are made, since they are made for it, and the item's
    // slot has to exist before it can be carried. The requester is queued even when the item waits
    // in its slot.
    parts_assembled();
    populate_caf_slots();
    update_sets();
    if (parts_assembly.item_slot >= 0 && assembled_item_carried())
        carry_caf_slot(parts_assembly.item_slot);
    queue_requester(parts_assembly.assembled);
    return Take::ASSEMBLED;
}

// --- Lists of sets ---

VisualItemSet* SceneScreen::first_enabled(const std::list<VisualItemSet*>& sets)
{
    for (VisualItemSet* set : sets)
        if (set->is_enabled())
            return set;
    return nullptr;
}

VisualItemSet* SceneScreen::first_enabled_silhouette(const std::list<VisualItemSet*>& sets,
                                                     const std::list<VisualItemSet*>& silhouettes)
{
    // All are switched off first, and the one returned is still off: showing it is left to the
    // caller. With the first of three sets taken, the second silhouette comes back. If the lists
    // differ in length, the walk ends with the shorter.
    set_enabled(silhouettes, false);
    auto silhouette = silhouettes.begin();
    for (auto set = sets.begin(); set != sets.end() && silhouette != silhouettes.end(); ++set, ++silhouette)
        if ((*set)->is_enabled())
            return *silhouette;
    return nullptr;
}

bool SceneScreen::contains(const std::list<VisualItemSet*>& sets, const VisualItemSet* set)
{
    return std::find(sets.begin(), sets.end(), set) != sets.end();
}

uint32_t SceneScreen::taken_mask(const std::list<VisualItemSet*>& sets) const
{
    // For three sets with the second taken, the enabled mask is 5 and 0xFFFFFFFA is stored. The
    // bits past the end of the list are set as well, so a stored value must not be compared with a
    // mask of just the list's sets. restore_taken_mask inverts it back to 5.
    return get_visit_type() == VISIT_CAF_KID ? ~get_enabled_mask(sets) : 0u;
}

void SceneScreen::restore_taken_mask(const std::list<VisualItemSet*>& sets, uint32_t stored)
{
    apply_enabled_mask(sets, ~stored);
}

// --- The screen's ambient sound named by the task ---

AmbientSound* SceneScreen::read_ambient_sound(TLuaTable& table, const char* key, const char* unknown_format)
{
    str name = table.GetString(key, str());
    if (!name.length())
        return nullptr;
    AmbientSound* sound = find_ambient_sound(name);
    if (!sound) {
        // The name is put in by hand, at the first "%s" only, and the finished text is then
        // printed as an argument. Other percent signs, in the format or in the name, therefore
        // stay as they are.
        std::string message(unknown_format);
        size_t at = message.find("%s");
        if (at != std::string::npos)
            message.replace(at, 2, name.c_str());
        panic("%s", message.c_str());
    }
    return sound;
}

void SceneScreen::switch_on_ambient_sound(AmbientSound* sound)
{
    if (sound)
        sound->set_enabled(true);
}

void SceneScreen::unsupported_function()
{
    panic("Unsupported function called.");
}

} // namespace torvik_interactive
