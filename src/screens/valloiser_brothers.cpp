#include "src/screens/valloiser_brothers.h"

#include "src/core/config_readers.h"
#include "src/core/keyed_animation.h"
#include "src/core/panic.h"
#include "src/core/sound/ambient_sound.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

const size_t STAGE = 704;       // u32
const size_t DOOR_OPEN = 708;   // u8
const size_t TAKEN_LOGS = 712;  // u32 mask

const int FIRELOCK_SLOT = 0;
const int LOGS_SLOT = 1;

// Requesters: a log taken, the last one (the log heap is made), an item
// brought to the shut door, the fire lock before the log heap, the log heap
// in the furnace, the task done.
const RequesterType LOG_TAKEN = 7;
const RequesterType LOG_HEAP_MADE = 8;
const RequesterType DOOR_SHUT = 9;
const RequesterType FIRELOCK_TOO_EARLY = 10;
const RequesterType LOG_HEAP_IN = 11;

// The furnace pictures, by their place in "doors".
const unsigned DOOR_CLOSED = 0;
const unsigned DOOR_OPEN_EMPTY = 1;
const unsigned DOOR_LOG_HEAP_INSIDE = 2;
const unsigned DOOR_BURNING_INSIDE = 3;
const unsigned DOOR_CLOSED_OVER_FIRE = 4;

const unsigned FIRE_FADE_IN_MS = 1000;

constexpr unsigned door(unsigned index)
{
    return 1u << index;
}

} // namespace

TWindow* ValloiserBrothersDynamicCreate()
{
    return new ValloiserBrothers();
}

// --- Reading the description ---

void ValloiserBrothers::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_FIRE_BURNING);
    log_count_description = get_required_string(table, "log_count_description");
    log_heap_description = get_required_string(table, "log_heap_description");
    firelock_description = get_required_string(table, "firelock_description");
    fire_sound = read_ambient_sound(table, "fire_sound", "Ambient sound of fire named '%s' not found");
    fire_particles = scene_items.get_set(table, "fire_particles", true);
    if (fire_particles)
        fire_particles->set_enabled(false);
    balloon = scene_items.get_set(table, "ballon", true);
    // The fire starts the balloon's flight: without its animation there is
    // nothing to start.
    conditional_panic(balloon && (!balloon->get_position_animation() ||
                                  !balloon->get_position_animation()->get_sequencer()),
                      "The balloon '%s' needs a position animation to start with the fire",
                      balloon ? balloon->get_name().c_str() : "");
    firelock_scene = scene_items.get_set(table, "firelock_scene");
    firelock_silhouette = read_silhouette(table, "firelock_scene");
    log_heap_hud = read_carried_picture(table, "log_heap_hud");
    firelock_hud = read_carried_picture(table, "firelock_hud");
    read_scene_list(logs, table, "logs", true);
    read_silhouette_list(log_silhouettes, table, "logs");
    door_rectangle =
        read_rectangle(table, "door_rectangle", "door_rectangle used to detect area of the doors was not specified");
    std::list<VisualItemSet*> door_sets;
    scene_items.get_sets(door_sets, table, "doors", true);
    conditional_panic(door_sets.size() != DOOR_SET_COUNT,
                      "There must be exactly %d door sets within the 'doors' entry.", int(DOOR_SET_COUNT));
    std::copy(door_sets.begin(), door_sets.end(), doors);

    // The logs, once all are taken, are the log heap.
    parts_assembly.part_taken = LOG_TAKEN;
    parts_assembly.item_slot = LOGS_SLOT;
    parts_assembly.assembled = LOG_HEAP_MADE;
}

// --- The record ---

void ValloiserBrothers::store_scene_fields(StandardScreenState& state) const
{
    SceneScreen::store_scene_fields(state);
    state.set_u8(DOOR_OPEN, door_open ? 1 : 0);
    state.set_u32(TAKEN_LOGS, taken_mask(logs));
}

void ValloiserBrothers::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    // The door shuts itself once the fire burns.
    door_open = state.get_u8(DOOR_OPEN) != 0 && stage != STAGE_FIRE_BURNING;
    restore_taken_mask(logs, state.get_u32(TAKEN_LOGS));
}

CAFItemState ValloiserBrothers::furthest_saved_state(int slot) const
{
    if (stage == STAGE_LOGS_COLLECTED)
        return CAF_ITEM_SPENT;
    return slot == FIRELOCK_SLOT ? CAF_ITEM_FOUND : CAF_ITEM_LOST;
}

void ValloiserBrothers::go_on_from_done_steps()
{
    if (stage == STAGE_COLLECT_LOGS && !first_enabled(logs))
        go_on_to_stage(stage, STAGE_LOGS_COLLECTED, "every log taken", TAKEN_LOGS);
    if (stage == STAGE_LOGS_COLLECTED && is_slot_spent(FIRELOCK_SLOT) && is_slot_spent(LOGS_SLOT)) {
        // As the last thing put in leaves it (both slots spent), with the
        // door shut as a task done restores it.
        log_damaged_record("holds clean-and-fix stage %u with the log heap and the fire lock in the furnace "
                           "(offset %u): the fire burns",
                           stage, unsigned(scene_record::CAF_ITEM_STATES));
        stage = STAGE_FIRE_BURNING;
        door_open = false;
    }
}

// --- Slots and sets ---

void ValloiserBrothers::populate_caf_slots()
{
    select_caf_slot(-1);
    // The fire lock keeps its entry, found or in the furnace, when the
    // logs become the heap.
    if (get_caf_slot_state(FIRELOCK_SLOT) == CAF_ITEM_EMPTY)
        set_caf_item_slot(FIRELOCK_SLOT, CAF_ITEM_LOST, "firelock", firelock_description, firelock_scene,
                          firelock_hud, firelock_silhouette, false);
    if (stage == STAGE_COLLECT_LOGS) {
        update_logs_slot();
        return;
    }
    set_enabled(log_silhouettes, false);
    set_caf_item_slot(LOGS_SLOT, CAF_ITEM_FOUND, "log_heap", log_heap_description, nullptr, log_heap_hud, nullptr,
                      false);
}

void ValloiserBrothers::update_logs_slot()
{
    set_count_slot(LOGS_SLOT, "logs", log_count_description, get_enabled_count(logs),
                   first_enabled_silhouette(logs, log_silhouettes));
}

bool ValloiserBrothers::is_slot_spent(unsigned slot) const
{
    return get_caf_slot_state(slot) == CAF_ITEM_SPENT;
}

bool ValloiserBrothers::log_heap_in() const
{
    return stage == STAGE_LOGS_COLLECTED && is_slot_spent(LOGS_SLOT);
}

unsigned ValloiserBrothers::shown_doors() const
{
    switch (stage) {
    case STAGE_COLLECT_LOGS:
        return door(door_open ? DOOR_OPEN_EMPTY : DOOR_CLOSED);
    case STAGE_LOGS_COLLECTED:
        if (is_slot_spent(FIRELOCK_SLOT))
            return door(door_open ? DOOR_BURNING_INSIDE : DOOR_CLOSED_OVER_FIRE);
        if (!door_open)
            return door(DOOR_CLOSED);
        return is_slot_spent(LOGS_SLOT) ? door(DOOR_LOG_HEAP_INSIDE) | door(DOOR_OPEN_EMPTY) : door(DOOR_OPEN_EMPTY);
    case STAGE_FIRE_BURNING:
        return door_open ? door(DOOR_BURNING_INSIDE) | door(DOOR_OPEN_EMPTY) : door(DOOR_CLOSED_OVER_FIRE);
    default:
        panic("Unsupported state '%u'", unsigned(stage));
    }
}

void ValloiserBrothers::update_sets()
{
    set_caf_hint("valloiser_mission_hint_caf");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    unsigned shown = shown_doors();
    if (!cafkid)
        shown = door(DOOR_CLOSED_OVER_FIRE);
    for (unsigned i = 0; i < DOOR_SET_COUNT; ++i)
        doors[i]->set_enabled((shown >> i) & 1u);
    // Once they are the heap, no log lies about (a damaged record could
    // say otherwise, and no slot would take it).
    if (!cafkid || stage != STAGE_COLLECT_LOGS)
        set_enabled(logs, false);
    if (cafkid && stage != STAGE_FIRE_BURNING)
        return;
    switch_on_ambient_sound(fire_sound);
    if (fire_particles)
        fire_particles->set_enabled(true);
    if (balloon) {
        SequencerPtr flight = balloon->get_position_animation()->get_sequencer();
        if (flight->is_paused())
            flight->restart();
        balloon->update_time();
    }
}

// --- Clicks ---

bool ValloiserBrothers::carried_on_take(int slot) const
{
    // The fire lock is of use only once the heap lies in the open furnace.
    return slot != FIRELOCK_SLOT || (door_open && log_heap_in());
}

void ValloiserBrothers::parts_assembled()
{
    unqueue_caf_info_requesters();
    stage = STAGE_LOGS_COLLECTED;
}

bool ValloiserBrothers::take_caf_item(VisualItemSet* set)
{
    if (set == firelock_scene && get_caf_slot_state(FIRELOCK_SLOT) == CAF_ITEM_LOST) {
        count_task_click();
        play_caf_sound("firelock_take");
        take_caf_slot(FIRELOCK_SLOT);
    } else if (stage == STAGE_COLLECT_LOGS && set->is_enabled() && contains(logs, set)) {
        count_task_click();
        play_caf_sound("log_take");
        // The last log makes the heap, carried when the door is open.
        if (take_listed_part(set, logs) == Take::PART)
            update_logs_slot();
    } else {
        return false;
    }
    save_state(true);
    update_screen();
    return true;
}

bool ValloiserBrothers::caf_scene_click(VisualItemSet* set, const TPoint& point)
{
    if (take_caf_item(set))
        return true;
    // Any other set within the door's frame works the door.
    if (!door_rectangle.Contains(point))
        return false;
    toggle_door();
    return true;
}

void ValloiserBrothers::toggle_door()
{
    scene_click();
    valid_click(false);
    valid_scene_click();
    door_open = !door_open;
    update_sets();
    save_state(true);
    update_screen();
    play_caf_sound(door_open ? "door_open" : "door_close");
}

void ValloiserBrothers::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    if (!door_rectangle.Contains(point))
        return;
    valid_click(false);
    if (!door_open) {
        // Its news over, the item drops from the cursor.
        unqueue_caf_info_requesters();
        queue_requester(DOOR_SHUT);
        return;
    }
    int slot = get_selected_caf_slot();
    if (slot == FIRELOCK_SLOT && !log_heap_in()) {
        // Nothing to light yet: it stays at the cursor.
        unqueue_caf_info_requesters();
        queue_requester(FIRELOCK_TOO_EARLY);
        return;
    }
    put_into_furnace(slot);
}

void ValloiserBrothers::put_into_furnace(int slot)
{
    valid_scene_click();
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    select_caf_slot(-1);
    if (slot == FIRELOCK_SLOT) {
        play_caf_sound("firelock_apply");
    } else {
        unqueue_caf_info_requesters();
        queue_requester(LOG_HEAP_IN);
        play_caf_sound("logs_apply");
    }
    if (stage == STAGE_LOGS_COLLECTED && is_slot_spent(FIRELOCK_SLOT) && is_slot_spent(LOGS_SLOT))
        light_fire();
    else
        update_sets();
    update_screen();
    save_state(true);
}

void ValloiserBrothers::light_fire()
{
    if (fire_particles) {
        fire_particles->set_transparency_animation(create_fadein_animation(FIRE_FADE_IN_MS, *get_clock(this)));
        fire_particles->update_time();
    }
    stage = STAGE_FIRE_BURNING;
    queue_requester(CLEAN_AND_FIX_COMPLETED);
    update_sets();
    configure_hud();
}

bool ValloiserBrothers::caf_requester_cleanup(RequesterType type)
{
    if (type == DOOR_SHUT) {
        detach_caf_slot();
        update_screen();
    } else if (type == CLEAN_AND_FIX_COMPLETED) {
        door_open = false;
        save_state(true);
        update_sets();
    }
    return true;
}

// --- The hint ---

bool ValloiserBrothers::hint_caf_slot(int slot)
{
    if (slot != LOGS_SLOT || stage != STAGE_COLLECT_LOGS)
        return SceneScreen::hint_caf_slot(slot);
    // The count slot points at the next log, paid for; none left, nothing.
    VisualItemSet* log = first_enabled(logs);
    set_hint_item(log);
    if (log)
        hint_consumed();
    return true;
}

} // namespace torvik_interactive
