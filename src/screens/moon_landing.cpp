#include "src/screens/moon_landing.h"

#include "src/core/config_readers.h"
#include "src/core/keyed_animation.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t WALKIE_TALKIE_TAKEN = 568;  // u8

const int VALVE_SLOT = 0;

// Where the tutorial arrow points the carried valve to: its place on the
// oxygen line.
const TPoint VALVE_ARROW(376, 526);

// The fogged glass clears as soon as the valve is turned.
const unsigned BAD_GLASS_FADE_MS = 300;

// Requesters: the valve taken (carried at once); mounted, to be turned;
// the task done. The rescue: the walkie-talkie taken, the rescue item next.
const RequesterType VALVE_TAKEN = 7;
const RequesterType VALVE_MOUNTED = 8;
const RequesterType WALKIE_TALKIE_FOUND = 20;

} // namespace

TWindow* MoonLandingDynamicCreate()
{
    return new MoonLanding();
}

// --- Reading the description ---

void MoonLanding::initialize_caf_items(TLuaTable& table)
{
    keep_done_flag(done);
    valve_description = get_required_string(table, "valve_description");
    valve_scene = scene_items.get_set(table, "valve_scene");
    valve_silhouette = read_silhouette(table, "valve_scene");
    valve_closed = scene_items.get_set(table, "valve_closed");
    valve_opened = scene_items.get_set(table, "valve_opened");
    bad_glass = scene_items.get_set(table, "bad_glass");
    // The glass lies over the window: clicks reach what is behind it.
    bad_glass->set_selectable(false);
    valve_hud = read_carried_picture(table, "valve_hud");
    read_caf_target(table, "valve_placement_rectangle", "valve_placement_rectangle must be specified");
}

void MoonLanding::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style)
{
    walkie_talkie = scene_items.get_set(screen_specific, "walkie_talkie_scene");
    StandardScreen::initialize_child_rescue_items(screen_specific, style);
}

// --- The record ---

void MoonLanding::store_scene_fields(StandardScreenState&) const
{
    // Byte 569 is all: the slot tells whether the valve is found or mounted.
}

void MoonLanding::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    // It faded away when the valve was turned.
    if (done)
        bad_glass->set_enabled(false);
}

void MoonLanding::store_child_rescue_state(StandardScreenState& state)
{
    state.set_u8(WALKIE_TALKIE_TAKEN, walkie_talkie_taken ? 1 : 0);
    StandardScreen::store_child_rescue_state(state);
}

void MoonLanding::restore_child_rescue_state(const StandardScreenState& state)
{
    walkie_talkie_taken = state.get_u8(WALKIE_TALKIE_TAKEN) != 0;
    // A rescue under way starts again from the child found, the
    // walkie-talkie back where it lay.
    ChildRescueState saved = state.get_u32(scene_record::CHILD_RESCUE_STATE);
    if (saved >= CHILD_RESCUE_CHILD_FOUND && saved <= CHILD_RESCUE_RESCUED)
        walkie_talkie_taken = false;
    StandardScreen::restore_child_rescue_state(state);
}

// --- Slots and sets ---

void MoonLanding::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    set_caf_item_slot(VALVE_SLOT, CAF_ITEM_LOST, "valve", valve_description, valve_scene, valve_hud,
                      valve_silhouette, false);
}

bool MoonLanding::valve_mounted() const
{
    return get_caf_slot_state(VALVE_SLOT) == CAF_ITEM_SPENT;
}

void MoonLanding::update_sets()
{
    set_caf_hint("moon_landing_mission_hint_caf");
    if (get_visit_type() != VISIT_CAF_KID) {
        // The other visits show the module mended.
        valve_closed->set_enabled(false);
        valve_opened->set_enabled(true);
        bad_glass->set_enabled(false);
        return;
    }
    valve_opened->set_enabled(done);
    valve_closed->set_enabled(!done && valve_mounted());
}

void MoonLanding::get_caf_arrows(std::list<TPoint>& out) const
{
    if (get_caf_slot_state(VALVE_SLOT) == CAF_ITEM_FOUND)
        out.push_back(VALVE_ARROW);
}

// --- Clicks ---

bool MoonLanding::take_caf_item(VisualItemSet* set)
{
    if (set == valve_scene && get_caf_slot_state(VALVE_SLOT) == CAF_ITEM_LOST) {
        take_valve();
        return true;
    }
    // The click's own point: the mounted valve turns where its picture is.
    if (valve_mounted() && valve_closed->is_on_item(get_last_mouse_position(), 0)) {
        turn_valve();
        return true;
    }
    return false;
}

void MoonLanding::take_valve()
{
    count_task_click();
    take_caf_slot(VALVE_SLOT);
    queue_requester(VALVE_TAKEN);
    play_caf_sound("valve_take");
    save_state(true);
    update_screen();
}

void MoonLanding::turn_valve()
{
    count_task_click();
    done = true;
    task_completed();
    update_sets();
    update_screen();
    save_state(true);
    bad_glass->set_transparency_animation(create_fadeout_animation(0, BAD_GLASS_FADE_MS, *get_clock(this)));
    play_caf_sound("valve_turned");
}

void MoonLanding::caf_item_applied(const TPoint&)
{
    play_caf_sound("valve_apply");
    unqueue_requester(VALVE_TAKEN);
    mark_caf_slot(VALVE_SLOT, CAF_ITEM_SPENT);
    update_sets();
    select_caf_slot(-1);
    queue_requester(VALVE_MOUNTED);
    save_state(true);
    update_screen();
}

// --- The child rescue: the walkie-talkie first ---

bool MoonLanding::walkie_talkie_first() const
{
    return get_child_rescue_state() == CHILD_RESCUE_CHILD_FOUND && !walkie_talkie_taken;
}

void MoonLanding::update_child_rescue_visualization()
{
    StandardScreen::update_child_rescue_visualization();
    walkie_talkie->set_enabled(!walkie_talkie_taken && get_visit_type() == VISIT_CAF_KID);
}

void MoonLanding::update_child_rescue_hint()
{
    if (walkie_talkie_first())
        set_child_hint("moon_landing_child_hint_find_walkie_item");
    else
        StandardScreen::update_child_rescue_hint();
}

VisualItemSet* MoonLanding::get_child_hint_item() const
{
    return walkie_talkie_first() ? walkie_talkie : StandardScreen::get_child_hint_item();
}

bool MoonLanding::handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set)
{
    if (!walkie_talkie_first())
        return StandardScreen::handle_child_rescue_scene_click(point, set);
    // The rescue item waits until the walkie-talkie is in hand.
    if (set != walkie_talkie)
        return false;
    valid_click(true);
    valid_scene_click();
    walkie_talkie_taken = true;
    update_child_rescue_visualization();
    play_kid_sound("walkie_item_take");
    queue_requester(WALKIE_TALKIE_FOUND);
    save_state(true);
    return true;
}

} // namespace torvik_interactive
