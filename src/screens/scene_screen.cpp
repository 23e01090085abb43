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
// The rescue's first information: a lock of the hideout is open.
const RequesterType LOCK_OPENED = 20;

} // namespace

str count_slot_text(const str& count_key, unsigned left)
{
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
    task_restarted = false;
    restore_scene_fields(state);
    // A stage the task does not have: its other fields cannot be trusted
    // either.
    const StandardScreenState task_start;
    const StandardScreenState& task = task_restarted ? task_start : state;
    if (task_restarted)
        restore_scene_fields(task);
    populate_caf_slots();
    restore_slot_states(task);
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
    if (stage <= last && stage != skipped)
        return stage;
    if (!restarts_damaged_stage()) {
        log_damaged_record("holds clean-and-fix stage %u at offset %u, which the task does not have", stage,
                           unsigned(offset));
        return stage;
    }
    log_damaged_record("holds clean-and-fix stage %u at offset %u, which the task does not have: the task starts "
                       "afresh",
                       stage, unsigned(offset));
    task_restarted = true;
    return 0;
}

void SceneScreen::go_on_to_stage(uint32_t& stage, uint32_t next, const char* found, size_t offset)
{
    log_damaged_record("holds clean-and-fix stage %u with %s (offset %u): it goes on to stage %u", stage, found,
                       unsigned(offset), next);
    stage = next;
    populate_caf_slots();
}

void SceneScreen::restore_slot_states(const StandardScreenState& state)
{
    CAFItemState made[CAF_SLOT_COUNT];
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot)
        made[slot] = get_caf_slot_state(slot);
    restore_caf_item_slots(state);
    // A task done keeps what its last step left.
    if (is_caf_completed())
        return;
    for (unsigned slot = 0; slot < CAF_SLOT_COUNT; ++slot) {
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
    if (!collecting_parts() || parts_assembly.part_slots.empty())
        return;
    for (int part : parts_assembly.part_slots)
        if (get_caf_slot_state(unsigned(part)) != CAF_ITEM_FOUND)
            return;
    log_damaged_record("holds every part of its clean-and-fix step found (slots from offset %u): what they make "
                       "waits in its slot",
                       unsigned(scene_record::CAF_ITEM_STATES));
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

bool SceneScreen::handle_caf_hud_click(const TPoint& point, bool& used)
{
    int slot = find_caf_item_slot_for_position(point);
    if (slot >= 0) {
        valid_click(false);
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

bool SceneScreen::is_on_caf_target(const TPoint&) const
{
    return false;
}

void SceneScreen::caf_item_applied(const TPoint&) {}

const Image* SceneScreen::get_caf_attached_image(float& scale) const
{
    scale = 1.0f;
    CAFItem* entry = get_caf_slot(get_selected_caf_slot());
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

void SceneScreen::read_silhouette_list(std::list<VisualItemSet*>& out, TLuaTable& table, const char* key)
{
    hud_items.get_sets(out, table, key, "_silhouette", false);
}

TRect SceneScreen::read_rectangle(TLuaTable& table, const char* key, const char* missing_message)
{
    TRect rectangle;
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
    return collecting_parts() && std::find(parts.begin(), parts.end(), slot) != parts.end();
}

SceneScreen::Take SceneScreen::take_caf_slot(int slot)
{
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
    return get_visit_type() == VISIT_CAF_KID ? ~get_enabled_mask(sets) : 0u;
}

void SceneScreen::restore_taken_mask(const std::list<VisualItemSet*>& sets, uint32_t stored)
{
    apply_enabled_mask(sets, ~stored);
}

// --- Child-rescue steps of a scene's own ---

void SceneScreen::restore_rescue_parts(const std::list<VisualItemSet*>& parts, const StandardScreenState& state,
                                       size_t mask_offset, bool cafkid_only, unsigned needed)
{
    ChildRescueState saved = state.get_u32(scene_record::CHILD_RESCUE_STATE);
    if (saved >= CHILD_RESCUE_CHILD_FOUND && saved <= CHILD_RESCUE_RESCUED) {
        set_enabled(parts, true);
    } else {
        restore_taken_mask(parts, state.get_u32(mask_offset));
        // Parts are taken once the child is found: a cafkid visit's record
        // before that which leaves too few for the rescue is damaged.
        if (get_visit_type() == VISIT_CAF_KID && get_enabled_count(parts) < needed) {
            log_damaged_record("holds rescue parts taken (offset %u), too many for the rescue, with the child not "
                               "found (offset %u): every part is back",
                               unsigned(mask_offset), unsigned(scene_record::CHILD_RESCUE_STATE));
            set_enabled(parts, true);
        }
    }
    if (cafkid_only && get_visit_type() != VISIT_CAF_KID)
        set_enabled(parts, false);
}

// --- A rescue item put together from parts ---

void SceneScreen::read_rescue_parts(std::list<VisualItemSet*>& parts, TLuaTable& screen_specific,
                                    const char* parts_key, const char* empty_message, const char* complete_key)
{
    read_scene_list(parts, screen_specific, parts_key, true, empty_message);
    VisualItemSet* complete = read_carried_picture(screen_specific, complete_key);
    set_assembled_rescue_item(complete,
                              read_rectangle(screen_specific, "rescue_rectangle", "Rescue rectangle was not specified"));
}

bool SceneScreen::take_rescue_part(std::list<VisualItemSet*>& parts, VisualItemSet* set, const char* sound,
                                   ChildRescueState carried, RequesterType part_taken, RequesterType assembled,
                                   unsigned steps)
{
    if (!collect_rescue_part(parts, set))
        return false;
    play_kid_sound(sound);
    bool per_take = steps & RESCUE_PART_STATE_PER_TAKE;
    ChildRescueState next = get_child_rescue_state() + 1;
    bool whole = !first_enabled(parts) || (per_take && next >= carried);
    if (!whole) {
        if (per_take) {
            set_child_rescue_state(next);
            update_child_rescue_visualization();
        }
        queue_requester(part_taken);
    } else {
        if (steps & RESCUE_PART_DROPS_PENDING)
            unqueue_kid_info_requesters();
        set_child_rescue_state(carried);
        carry_rescue_tool();
        queue_requester(assembled);
    }
    save_state(true);
    return true;
}

bool SceneScreen::collect_rescue_part(const std::list<VisualItemSet*>& parts, VisualItemSet* set)
{
    if (!set || !set->is_enabled() || !contains(parts, set))
        return false;
    set->set_enabled(false);
    valid_click(true);
    valid_scene_click();
    return true;
}

// --- A rescue tool the scene carries itself ---

void SceneScreen::carry_rescue_tool()
{
    set_attachment_state(ATTACHMENT_RESCUE_ITEM);
    update_child_rescue_visualization();
}

bool SceneScreen::carry_rescue_tool_again(const TPoint& point,
                                          std::initializer_list<ChildRescueState> carrying_states)
{
    ChildRescueState state = get_child_rescue_state();
    bool carrying = std::find(carrying_states.begin(), carrying_states.end(), state) != carrying_states.end();
    if (!carrying || carries_rescue_tool() || !is_on_mission_hint(point))
        return false;
    carry_rescue_tool();
    return true;
}

const Image* SceneScreen::rescue_tool_picture(std::initializer_list<RescueTool> tools, ChildRescueState state,
                                              const char* unsupported, float& scale)
{
    scale = 1.0f;
    for (const RescueTool& tool : tools)
        if (tool.state == state)
            return get_image_for_set(tool.picture);
    panic("%s", unsupported);
}

void SceneScreen::set_rescue_tool_hint(const char* use_id, const char* activate_id)
{
    if (carries_rescue_tool())
        set_child_hint_text(localize(use_id), CHILD_RESCUE_HINT_ITEM_ACTIVE);
    else
        set_child_hint_text(localize(activate_id), CHILD_RESCUE_HINT_PICKUP_ITEM);
}

// --- The screen's ambient sound named by the task ---

AmbientSound* SceneScreen::read_ambient_sound(TLuaTable& table, const char* key, const char* unknown_format)
{
    str name = table.GetString(key, str());
    if (!name.length())
        return nullptr;
    AmbientSound* sound = find_ambient_sound(name);
    if (!sound) {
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

void SceneScreen::set_child_hint(const char* id)
{
    set_child_hint_text(localize(id), CHILD_RESCUE_HINT_DEFAULT_COLOR);
}

void SceneScreen::set_child_hint_by_state(const char* found_id)
{
    ChildRescueState state = get_child_rescue_state();
    if (state == CHILD_RESCUE_RESCUED)
        set_child_hint_text(str(), CHILD_RESCUE_HINT_DEFAULT_COLOR);
    else
        set_child_hint(state == CHILD_RESCUE_CHILD_FOUND ? found_id : "child_hint_find_tracks");
}

// --- A hideout shut by two locks ---

void SceneScreen::read_hideout_locks(HideoutLocks& locks, TLuaTable& screen_specific)
{
    static const char* const CLOSED_KEYS[HideoutLocks::COUNT] = {"lock_0_closed", "lock_1_closed"};
    static const char* const OPENED_KEYS[HideoutLocks::COUNT] = {"lock_0_opened", "lock_1_opened"};
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i)
        locks.closed[i] = scene_items.get_set(screen_specific, CLOSED_KEYS[i]);
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i) {
        locks.opened[i] = scene_items.get_set(screen_specific, OPENED_KEYS[i]);
        // A click is measured from the closed lock's picture.
        conditional_panic(!VisualItemSet::get_active_image(locks.closed[i]), "Lock '%s' needs an image",
                          locks.closed[i]->get_name().c_str());
    }
}

void SceneScreen::click_hideout_locks(HideoutLocks& locks, const TPoint& point, bool hide_when_rescued)
{
    bool opened_now = false;
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i) {
        if (!locks.closed[i]->is_enabled())
            continue;
        TVec2 centre = VisualItemSet::get_active_image(locks.closed[i])->get_center_position();
        if ((to_vec2(point) - centre).Length() > HideoutLocks::REACH)
            continue;
        locks.closed[i]->set_enabled(false);
        locks.opened[i]->set_enabled(true);
        valid_click(true);
        valid_scene_click();
        play_kid_sound("lock_opened");
        opened_now = true;
    }
    if (opened_hideout_locks(locks) == (1u << HideoutLocks::COUNT) - 1) {
        if (hide_when_rescued)
            for (VisualItemSet* lock : locks.opened)
                lock->set_enabled(false);
        child_rescued();
        return;
    }
    if (opened_now)
        queue_requester(LOCK_OPENED);
    save_state(true);
}

uint32_t SceneScreen::opened_hideout_locks(const HideoutLocks& locks)
{
    uint32_t opened = 0;
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i)
        if (locks.opened[i]->is_enabled())
            opened |= 1u << i;
    return opened;
}

void SceneScreen::show_hideout_locks(HideoutLocks& locks, uint32_t opened)
{
    for (unsigned i = 0; i < HideoutLocks::COUNT; ++i) {
        bool open = (opened >> i) & 1u;
        locks.closed[i]->set_enabled(!open);
        locks.opened[i]->set_enabled(open);
    }
}

VisualItemSet* SceneScreen::first_closed_lock(const HideoutLocks& locks)
{
    for (VisualItemSet* lock : locks.closed)
        if (lock->is_enabled())
            return lock;
    return nullptr;
}

void SceneScreen::unsupported_function()
{
    panic("Unsupported function called.");
}

} // namespace torvik_interactive
