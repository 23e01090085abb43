#include "src/screens/horse_of_troy.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t NAILS_PULLED = 528;  // u32 mask
const size_t STAGE = 688;         // u32
const size_t COUNTER = 700;       // u32

// The hammer takes the first wheel's slot while it is to be found.
const unsigned HAMMER_SLOT = 0;

// Wheel i's prime, a factor of the counter once the wheel is fitted.
const uint32_t WHEEL_PRIMES[HorseofTroy::WHEEL_COUNT] = {2, 3, 5, 7};
// The task is done with the counter past this: all four wheels fitted make
// 2 * 3 * 5 * 7 = 210, any three at most 105.
const uint32_t DONE_PAST = 200;
// Every product of distinct wheel primes divides it.
const uint32_t ALL_WHEELS_PRODUCT = 2 * 3 * 5 * 7;

// Requesters: the four wheels taken (the hammer is to be found); the hammer
// found (the wheels can be carried); a taken wheel's slot clicked before
// that; the task done; the pliers taken; a nail pulled with others left.
const RequesterType WHEELS_TAKEN = 7;
const RequesterType HAMMER_FOUND = 8;
const RequesterType WHEEL_NOT_CARRIED = 9;
const RequesterType PLIERS_TAKEN = 20;
const RequesterType NAIL_PULLED = 21;

// A wheel fits where its place is drawn, whether that shows or not.
const unsigned PLACE_HIT_TEST = HIT_TEST_BOUNDING_BOX | HIT_TEST_INCLUDE_DISABLED | HIT_TEST_INCLUDE_UNSELECTABLE;

const char* const WHEEL_DESCRIPTION_KEYS[HorseofTroy::WHEEL_COUNT] = {
    "wheel_description_1", "wheel_description_2", "wheel_description_3", "wheel_description_4"};
const char* const WHEEL_INCORRECT_KEYS[HorseofTroy::WHEEL_COUNT] = {"wheel_incorrect_1", "wheel_incorrect_2",
                                                                   "wheel_incorrect_3", "wheel_incorrect_4"};
const char* const WHEEL_PLACED_KEYS[HorseofTroy::WHEEL_COUNT] = {"wheel_placed_1", "wheel_placed_2",
                                                                "wheel_placed_3", "wheel_placed_4"};
const char* const WHEEL_HUD_KEYS[HorseofTroy::WHEEL_COUNT] = {"wheel_hud_1", "wheel_hud_2", "wheel_hud_3",
                                                             "wheel_hud_4"};

} // namespace

TWindow* HorseofTroyDynamicCreate()
{
    return new HorseofTroy();
}

HorseofTroy::HorseofTroy()
{
    // The wheels are taken as parts of one step that makes no item to
    // carry: the last calls for the hammer, which is still to be found.
    parts_assembly.part_slots = {0, 1, 2, 3};
    parts_assembly.part_not_carried = WHEEL_NOT_CARRIED;
    parts_assembly.item_slot = -1;
    parts_assembly.assembled = WHEELS_TAKEN;
    parts_assembly.follow_stage(stage, STAGE_WHEELS, STAGE_HAMMER);
}

// --- Reading the description ---

void HorseofTroy::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_DONE, STAGE_UNUSED);
    for (unsigned i = 0; i < WHEEL_COUNT; ++i)
        wheels[i].description = get_required_string(table, WHEEL_DESCRIPTION_KEYS[i]);
    hammer_description = get_required_string(table, "hammer_description");
    for (unsigned i = 0; i < WHEEL_COUNT; ++i)
        read_wheel(table, i);
    hammer = scene_items.get_set(table, "hammer_hidden");
    hammer_silhouette = read_silhouette(table, "hammer_hidden");
    for (unsigned i = 0; i < WHEEL_COUNT; ++i)
        wheels[i].hud = read_carried_picture(table, WHEEL_HUD_KEYS[i]);
    hammer_hud = read_carried_picture(table, "hammer_hud");
}

void HorseofTroy::read_wheel(TLuaTable& table, unsigned index)
{
    Wheel& wheel = wheels[index];
    wheel.scene = scene_items.get_set(table, WHEEL_INCORRECT_KEYS[index]);
    wheel.silhouette = read_silhouette(table, WHEEL_INCORRECT_KEYS[index]);
    wheel.placed = scene_items.get_set(table, WHEEL_PLACED_KEYS[index]);
    // A set joins the scene enabled, whatever its item says: the placed
    // wheels start hidden here, and show as the counter holds them.
    wheel.placed->set_enabled(false);
}

// --- The record ---

void HorseofTroy::store_scene_fields(StandardScreenState& state) const
{
    SceneScreen::store_scene_fields(state);
    state.set_u32(COUNTER, counter);
}

void HorseofTroy::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    counter = state.get_u32(COUNTER);
}

// --- Slots and sets ---

void HorseofTroy::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    switch (stage) {
    case STAGE_WHEELS:
        for (unsigned i = 0; i < WHEEL_COUNT; ++i)
            set_wheel_slot(i, CAF_ITEM_LOST);
        break;
    case STAGE_HAMMER:
        set_caf_item_slot(HAMMER_SLOT, CAF_ITEM_LOST, "hammer_hidden", hammer_description, hammer, hammer_hud,
                          hammer_silhouette, false);
        break;
    case STAGE_FIT:
        for (unsigned i = 0; i < WHEEL_COUNT; ++i)
            set_wheel_slot(i, CAF_ITEM_FOUND);
        break;
    default:
        break;
    }
}

void HorseofTroy::set_wheel_slot(unsigned index, CAFItemState state)
{
    // Taken before the hammer is found, a wheel is a part, which its slot
    // never carries; its picture waits there for the fitting.
    const Wheel& wheel = wheels[index];
    set_caf_item_slot(index, state, WHEEL_INCORRECT_KEYS[index], wheel.description, wheel.scene, wheel.hud,
                      state == CAF_ITEM_LOST ? wheel.silhouette : nullptr, false);
}

bool HorseofTroy::is_fitted(unsigned index) const
{
    return counter > 1 && counter % WHEEL_PRIMES[index] == 0;
}

void HorseofTroy::update_sets()
{
    set_caf_hint("troy_mission_hint_caf");
    for (Wheel& wheel : wheels) {
        if (stage != STAGE_WHEELS)
            wheel.silhouette->set_enabled(false);
        if (stage >= STAGE_HAMMER)
            wheel.scene->set_enabled(false);
    }
    if (stage != STAGE_HAMMER)
        hammer_silhouette->set_enabled(false);
    if (stage >= STAGE_FIT) {
        hammer->set_enabled(false);
        // A fitted wheel never comes off again.
        for (unsigned i = 0; i < WHEEL_COUNT; ++i)
            if (is_fitted(i))
                wheels[i].placed->set_enabled(true);
    }
    if (get_visit_type() != VISIT_CAF_KID) {
        // The other visits show the horse on its wheels.
        hammer->set_enabled(false);
        for (Wheel& wheel : wheels)
            wheel.placed->set_enabled(true);
    }
}

// --- Clicks ---

bool HorseofTroy::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    if (stage == STAGE_WHEELS) {
        play_caf_sound("wheel_take");
        ++counter;
        // The fourth wheel turns the slots into the hammer to be found.
        take_caf_slot(slot);
    } else {
        play_caf_sound("hammer_take");
        take_caf_slot(slot);
        stage = STAGE_FIT;
        queue_requester(HAMMER_FOUND);
        populate_caf_slots();
        update_sets();
    }
    save_state(true);
    update_screen();
    return true;
}

CAFItemState HorseofTroy::furthest_saved_state(int) const
{
    switch (stage) {
    case STAGE_HAMMER:
        return CAF_ITEM_LOST;
    case STAGE_FIT:
        return CAF_ITEM_SPENT;
    default:
        return CAF_ITEM_FOUND;
    }
}

void HorseofTroy::go_on_from_done_steps()
{
    if (stage == STAGE_WHEELS)
        return;
    // Wheels are fitted only while the stage is the fitting: none before
    // it, all four once it is over.
    uint32_t fitted = counter;
    if (stage == STAGE_HAMMER)
        fitted = 1;
    else if (stage == STAGE_DONE)
        fitted = ALL_WHEELS_PRODUCT;
    else if (counter == 0 || ALL_WHEELS_PRODUCT % counter != 0)
        fitted = spent_wheels_product();
    if (fitted != counter) {
        log_damaged_record("holds wheel counter %u at offset %u, which no wheels fitted in clean-and-fix stage %u "
                           "make: it is %u",
                           counter, unsigned(COUNTER), stage, fitted);
        counter = fitted;
    }
    if (stage != STAGE_FIT)
        return;
    if (spent_wheels_product() != counter) {
        log_damaged_record("holds wheel slots (offset %u) other than the wheels fitted by counter %u: they follow "
                           "the counter",
                           unsigned(scene_record::CAF_ITEM_STATES), counter);
        for (unsigned i = 0; i < WHEEL_COUNT; ++i)
            mark_caf_slot(int(i), is_fitted(i) ? CAF_ITEM_SPENT : CAF_ITEM_FOUND);
    }
    if (counter > DONE_PAST)
        go_on_to_stage(stage, STAGE_DONE, "every wheel fitted", COUNTER);
}

uint32_t HorseofTroy::spent_wheels_product() const
{
    uint32_t product = 1;
    for (unsigned i = 0; i < WHEEL_COUNT; ++i)
        if (get_caf_slot_state(i) == CAF_ITEM_SPENT)
            product *= WHEEL_PRIMES[i];
    return product;
}

void HorseofTroy::parts_assembled()
{
    SceneScreen::parts_assembled();
    // From now on the counter multiplies the primes of the fitted wheels.
    counter = 1;
}

bool HorseofTroy::is_on_caf_target(const TPoint& point) const
{
    int slot = get_selected_caf_slot();
    if (stage != STAGE_FIT || slot < 0 || unsigned(slot) >= WHEEL_COUNT)
        return false;
    return wheels[slot].placed->is_on_item(point, PLACE_HIT_TEST);
}

void HorseofTroy::caf_item_applied(const TPoint&)
{
    int slot = get_selected_caf_slot();
    counter *= WHEEL_PRIMES[slot];
    wheels[slot].placed->set_enabled(true);
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    select_caf_slot(-1);
    if (counter > DONE_PAST) {
        stage = STAGE_DONE;
        populate_caf_slots();
        task_completed();
    }
    update_screen();
    update_sets();
    save_state(true);
    play_caf_sound("wheel_apply");
}

// --- The child rescue: the nailed head ---

void HorseofTroy::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    pliers = scene_items.get_set(screen_specific, "pliers");
    pliers_hud = read_carried_picture(screen_specific, "pliers_hud");
    horse_head = scene_items.get_set(screen_specific, "horse_head");
    // With no nail the rescue could never end.
    read_scene_list(nails, screen_specific, "nails_scene", true);
    // The nails belong to the horse in every visit, not only the cafkid one.
    keep_rescue_parts(nails, NAILS_PULLED, 1, true);
    add_rescue_tool({CHILD_RESCUE_ITEM_TAKEN, pliers_hud, "troy_child_hint_use_key", "troy_child_hint_activate_key"});
    set_child_hint_lines({{CHILD_RESCUE_CHILD_FOUND, "troy_child_hint_find_nails", pliers},
                          {CHILD_RESCUE_ITEM_TAKEN, nullptr, nullptr, &nails}});
}

void HorseofTroy::update_child_rescue_visualization()
{
    StandardScreen::update_child_rescue_visualization();
    pliers->set_enabled(get_child_rescue_state() < CHILD_RESCUE_ITEM_TAKEN && get_visit_type() == VISIT_CAF_KID);
}

bool HorseofTroy::handle_child_rescue_scene_click(const TPoint&, VisualItemSet* set)
{
    if (get_child_rescue_state() != CHILD_RESCUE_CHILD_FOUND || !set || set != pliers)
        return false;
    take_rescue_tool(CHILD_RESCUE_ITEM_TAKEN, pliers, PLIERS_TAKEN, "pliers_take");
    return true;
}

void HorseofTroy::mouse_pressed_with_rescue_item_active(const TPoint& point)
{
    if (!rescue_tool_scene_click(point))
        return;
    VisualItemSet* nail = scene_items.get_set(point);
    if (!nail || !contains(nails, nail))
        return;
    valid_click(false);
    valid_scene_click();
    nail->set_enabled(false);
    update_screen();
    if (first_enabled(nails)) {
        queue_requester(NAIL_PULLED);
        play_kid_sound("nail_removed");
        save_state(true);
        return;
    }
    // The last nail: the head comes off, and the child is free.
    horse_head->set_enabled(false);
    set_attachment_state(ATTACHMENT_NONE);
    child_rescued();
    update_screen();
    save_state(true);
    play_kid_sound("child_rescued_sound");
}

} // namespace torvik_interactive
