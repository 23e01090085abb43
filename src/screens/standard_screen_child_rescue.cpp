// The generic child rescue of a cafkid visit: once clean and fix is done the
// child hidden in the scene is found with a gadget (see
// standard_screen_gadgets.cpp), then a rescue item is taken from the scene
// and applied to the hiding place. Scenes with rescue steps of their own
// replace some of the hooks here and end with child_rescued().

#include "src/screens/scene_items.h"

#include "core/window/window_style.h"
#include "src/core/config_readers.h"
#include "src/core/keyed_animation.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

// Runs a rescue from the description tables to the fade-out of the rescued child. Everything turns
// on child_rescue_state, which moves from searching, by way of tracks found or straight from a
// heart beat or heat sensor click, to child found, item taken and rescued. The initializers must
// run before restore_child_rescue_state(), which drops the tracks already followed from the list
// they fill. update_child_rescue_visualization() derives the shown sets and the hint from the
// state, so code that changes the state or the attachment calls it afterwards.
const TColor CHILD_RESCUE_HINT_DEFAULT_COLOR(1, 1, 1, 1);
const TColor CHILD_RESCUE_HINT_PICKUP_ITEM(1, 1, 1, 1);
const TColor CHILD_RESCUE_HINT_ITEM_ACTIVE(1, 1, 1, 1);

namespace {

// The hideout is hit by its picture wherever it is not fully transparent.
const unsigned HIDEOUT_ALPHA_THRESHOLD = 1;
// The rescued child shows for a second, then fades over the next.
const unsigned RESCUED_CHILD_SHOW_MS = 1000;
const unsigned RESCUED_CHILD_FADE_MS = 1000;

// The layers passed in are the ones draw_heat_scene() and draw_tracker_scene() draw, so the set
// shows inside a gadget's view. activate_gadget() makes the child's thermal set and the hideout
// selectable again while their gadget is carried.
void hide_from_scene(VisualItemSet* set, unsigned layers)
{
    set->set_selectable(false);
    set->set_visiblity_layers(layers);
}

} // namespace

// --- Reading the description ---

void StandardScreen::initialize_child_items(TLuaTable& table, TWindowStyle& style)
{
    child_thermal_set = scene_items.get_set(table, "child_thermal_set", true);
    if (child_thermal_set)
        hide_from_scene(child_thermal_set, HEAT_SENSOR_LAYER);
    child_hideout_set = scene_items.get_set(table, "child_tracked_hideout_set", true);
    if (child_hideout_set) {
        // Off until update_child_rescue_visualization() finds the state between tracks found and
        // item taken.
        child_hideout_set->set_enabled(false);
        hide_from_scene(child_hideout_set, TRACKER_LAYER);
        child_hideout_set->set_alpha_treshold(HIDEOUT_ALPHA_THRESHOLD);
    }
    // An x of -1 marks a scene without a heart beat. The position must be read before
    // initialize_gadgets(), which loads the beat sound only when x is not negative.
    child_heart_position = initialize<TPoint>(table, "child_heart_position", TPoint(-1, -1));
    initialize_gadgets(style);
    TablePtr screen_specific(table.GetTable("screen_specific"));
    // This table is required, unlike the optional sets above, because the next call dereferences
    // it.
    conditional_panic(!screen_specific, "Screen specific configuration of child rescue was not found.");
    initialize_child_rescue_items(*screen_specific, style);
    rescued_child_set = scene_items.get_set(table, "rescued_child_set");
    rescued_child_set->set_enabled(false);
    rescued_child_set->set_selectable(false);
    std::list<VisualItemSet*> thermal_items;
    scene_items.get_sets(thermal_items, table, "thermal_items", true);
    // A heat sensor click tests child_thermal_set alone, so these show as warm in the view without
    // counting as the child.
    for (VisualItemSet* set : thermal_items)
        hide_from_scene(set, HEAT_SENSOR_LAYER);
    initialize_tracks(table);
    scene_items.get_sets(visible_before_rescue, table, "visible_before_rescue", true);
    scene_items.get_sets(visible_after_rescue, table, "visible_after_rescue", true);
}

// Tracks lead to the hideout, so a scene that lists tracks without a hideout panics. With a
// hideout, the order of remaining_tracks is the order in which they have to be followed.
void StandardScreen::initialize_tracks(TLuaTable& table)
{
    if (!child_hideout_set) {
        // A local list, used just for the check: remaining_tracks stays empty in a scene without a
        // hideout.
        std::list<VisualItemSet*> tracks;
        scene_items.get_sets(tracks, table, "tracks", true);
        conditional_panic(!tracks.empty(), "Child tracks were specified even if child_tracked_hideout_set was not");
        return;
    }
    scene_items.get_sets(remaining_tracks, table, "tracks");
    for (VisualItemSet* track : remaining_tracks) {
        // One track shows at a time: restore_child_rescue_state() enables the first one left, and
        // track_found() the ones after it.
        track->set_enabled(false);
        hide_from_scene(track, TRACKER_LAYER);
    }
}

// The hiding place is given as a set, a rectangle or both, and having neither panics. When both
// are given the set decides the hit, see mouse_pressed_with_rescue_item_active().
void StandardScreen::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    rescue_item_set = scene_items.get_set(screen_specific, "rescue_item_set");
    rescue_item_hud_set = hud_items.get_set(screen_specific, "rescue_item_hud_set", true);
    if (rescue_item_hud_set)
        rescue_item_hud_set->set_enabled(false);
    rescue_item_target_set = scene_items.get_set(screen_specific, "rescue_item_target_set", true);
    bool has_rectangle =
        initialize_click_rectangle(rescue_item_target_rectangle, screen_specific, "rescue_item_target_rectangle");
    conditional_panic(!rescue_item_target_set && !has_rectangle,
                      "Rescue item target set or rectangle was not specified");
}

// Switches to an item that is not lying in the scene. Without a scene set there is nothing to show
// or to click there, and clearing the target set makes the click test fall back to the rectangle.
void StandardScreen::set_assembled_rescue_item(VisualItemSet* hud_set, const TRect& target)
{
    rescue_item_set = nullptr;
    rescue_item_target_set = nullptr;
    rescue_item_hud_set = hud_set;
    rescue_item_target_rectangle = target;
}

// --- The record ---

void StandardScreen::restore_child_rescue_state(const StandardScreenState& state)
{
    // A rescue under way starts again with the child found; a state no
    // rescue reaches (a damaged record) starts the search again.
    ChildRescueState stored = state.get_u32(scene_record::CHILD_RESCUE_STATE);
    if (stored > CHILD_RESCUE_RESCUED) {
        log_damaged_record("holds child rescue state %u at offset %u, which no rescue reaches: the search starts "
                           "again",
                           stored, unsigned(scene_record::CHILD_RESCUE_STATE));
        stored = CHILD_RESCUE_SEARCHING;
    }
    child_rescue_state = stored >= CHILD_RESCUE_CHILD_FOUND ? CHILD_RESCUE_CHILD_FOUND : stored;
    unsigned found = state.get_u32(scene_record::TRACKS_FOUND);
    // The heart beat and the heat sensor can find the child with tracks still unfollowed, so the
    // stored count may be too low. Past the search it is replaced by the full number, which
    // empties the list below.
    if (child_rescue_state > CHILD_RESCUE_SEARCHING)
        found = unsigned(remaining_tracks.size());
    // A count above the number of tracks would pop from an empty list, so the trail starts again
    // at its first track.
    if (found > remaining_tracks.size())
        found = 0;
    tracks_found = found;
    // With 2 of 3 tracks found, two are dropped and the third becomes the front, which is then
    // shown.
    for (unsigned i = 0; i < found; ++i)
        remaining_tracks.pop_front();
    // Once every track has been found none is left to show.
    if (!remaining_tracks.empty())
        remaining_tracks.front()->set_enabled(true);
    update_child_rescue_visualization();
}

void StandardScreen::store_child_rescue_state(StandardScreenState& state)
{
    state.set_u32(scene_record::CHILD_RESCUE_STATE, child_rescue_state);
    state.set_u32(scene_record::TRACKS_FOUND, tracks_found);
}

// --- What shows ---

void StandardScreen::update_child_rescue_visualization()
{
    bool rescued = child_rescue_state == CHILD_RESCUE_RESCUED;
    if (child_thermal_set)
        child_thermal_set->set_enabled(!rescued);
    set_enabled(visible_before_rescue, !rescued);
    set_enabled(visible_after_rescue, rescued);
    // The hideout is wanted from the last track until the item is applied. It is enabled after a
    // heart beat or heat sensor find too, since child found lies inside this range.
    if (child_hideout_set)
        child_hideout_set->set_enabled(child_rescue_state >= CHILD_RESCUE_TRACKS_FOUND &&
                                       child_rescue_state <= CHILD_RESCUE_ITEM_TAKEN);
    // Scenes whose rescue steps replace the rescue item read none.
    if (rescue_item_set)
        rescue_item_set->set_enabled(!rescued && child_rescue_state != CHILD_RESCUE_ITEM_TAKEN &&
                                     visit_type == VISIT_CAF_KID);
    update_child_rescue_hint();
    update_screen();
}

// With the item taken, the text also depends on whether it is at the cursor. The attachment state
// must therefore be set before this runs, as both click handlers do.
void StandardScreen::update_child_rescue_hint()
{
    switch (child_rescue_state) {
    case CHILD_RESCUE_RESCUED:
        set_child_hint_text(str(), CHILD_RESCUE_HINT_DEFAULT_COLOR);
        break;
    case CHILD_RESCUE_CHILD_FOUND:
        set_child_hint_text(localize("child_hint_find_item"), CHILD_RESCUE_HINT_DEFAULT_COLOR);
        break;
    case CHILD_RESCUE_ITEM_TAKEN:
        if (attachment_state == ATTACHMENT_RESCUE_ITEM)
            set_child_hint_text(localize("child_hint_use_item"), CHILD_RESCUE_HINT_ITEM_ACTIVE);
        else
            set_child_hint_text(localize("child_hint_activate_item"), CHILD_RESCUE_HINT_PICKUP_ITEM);
        break;
    // Covers searching and tracks found alike: the hideout still has to be clicked in the second.
    default:
        set_child_hint_text(localize("child_hint_find_tracks"), CHILD_RESCUE_HINT_DEFAULT_COLOR);
        break;
    }
}

// Gives the rescue item only while it waits to be picked up in the scene; the result is null in
// other states and after set_assembled_rescue_item().
VisualItemSet* StandardScreen::get_child_hint_item() const
{
    return child_rescue_state == CHILD_RESCUE_CHILD_FOUND ? rescue_item_set : nullptr;
}

const Image* StandardScreen::get_child_rescue_attached_image(float& scale) const
{
    scale = 1.0f;
    return get_image_for_set(rescue_item_hud_set);
}

// --- The rescue item ---

bool StandardScreen::handle_child_rescue_hud_click(const TPoint& point, VisualItem*)
{
    // The taken item waits in the mission hint line until it is picked up
    // from there.
    if (child_rescue_state != CHILD_RESCUE_ITEM_TAKEN || !is_on_mission_hint(point))
        return false;
    set_attachment_state(ATTACHMENT_RESCUE_ITEM);
    update_child_rescue_visualization();
    return true;
}

bool StandardScreen::handle_child_rescue_scene_click(const TPoint&, VisualItemSet* set)
{
    // The null test matters: rescue_item_set may itself be null, and a click on no set would
    // otherwise match it.
    if (child_rescue_state != CHILD_RESCUE_CHILD_FOUND || !set || set != rescue_item_set)
        return false;
    valid_click(true);
    valid_scene_click();
    // State and attachment change before the update, so that the scene picture goes and the hint
    // asks to use the item.
    set_child_rescue_state(CHILD_RESCUE_ITEM_TAKEN);
    set_attachment_state(ATTACHMENT_RESCUE_ITEM);
    update_child_rescue_visualization();
    play_kid_sound("rescue_item_take");
    queue_requester(26);
    save_state(true);
    return true;
}

void StandardScreen::mouse_pressed_with_rescue_item_active(const TPoint& point)
{
    // The HUD does not take the item: it stays on the cursor.
    if (hud_items.get_item(point))
        return;
    // Counted before the hit test, so a miss is a scene click too; only a hit goes on to
    // valid_scene_click().
    scene_click();
    // With a target set, the set found at the point must be that very one, so another set found
    // there instead makes the click a miss.
    bool hit = rescue_item_target_set ? scene_items.get_set(point) == rescue_item_target_set
                                      : rescue_item_target_rectangle.Contains(point);
    if (!hit)
        return;
    valid_scene_click();
    play_kid_sound("rescue_item_apply");
    set_attachment_state(ATTACHMENT_NONE);
    child_rescued();
    update_screen();
}

// Closes whatever is left of the search, then saves, then starts the child's fade. It makes no
// check of the current state, so callers decide when the rescue is done.
void StandardScreen::child_rescued()
{
    queue_requester(27);
    queue_requester(29);
    // Tracks still to be followed count as found.
    tracks_found += unsigned(remaining_tracks.size());
    set_enabled(remaining_tracks, false);
    remaining_tracks.clear();
    // A negative x makes update_heart_beat_gadget() return at once. Nothing would shrink the
    // pictures after that, so their scales are put back to 1 here.
    child_heart_position.x = -1;
    heart_current_scale[0] = heart_current_scale[1] = 1.0f;
    // Set before save_state() so that the record holds the finished rescue.
    set_child_rescue_state(CHILD_RESCUE_RESCUED);
    save_state(true);
    update_child_rescue_visualization();
    // update_child_rescue_visualization() leaves this set alone, so the child shows at the moment
    // of rescue and is not brought back by restoring a record.
    rescued_child_set->set_enabled(true);
    rescued_child_set->set_transparency_animation(
        create_fadeout_animation(RESCUED_CHILD_SHOW_MS, RESCUED_CHILD_FADE_MS, modal_clock()));
    update_screen();
}

void StandardScreen::play_kid_sound(str name)
{
    kid_sounds.play(name, false, 1.0f, 0, 0);
}

} // namespace torvik_interactive
