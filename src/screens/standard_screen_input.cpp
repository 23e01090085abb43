// Input: what a click means (by what the cursor carries, the clean-and-fix
// hook, the HUD and the scene picture), the click counters of the
// statistics, the marks of clicks that hit nothing, the overlay that stops
// players who click around fast, and the developer keys.

#include "src/screens/scene_items.h"

#include "core/platform/platform.h"
#include "core/window/window_manager.h"
#include "src/core/keyed_animation.h"
#include "src/core/math_helpers.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"

namespace torvik_interactive {

namespace {

// Clicks count as fast when three lie within a second, each more than 2 and
// at most 200 pixels from the newest.
const unsigned FAST_CLICK_WINDOW_MS = 1000;
const float FAST_CLICK_MIN_DISTANCE = 2.0f;
const float FAST_CLICK_MAX_DISTANCE = 200.0f;
const size_t FAST_CLICK_COUNT = 3;
const unsigned FAST_CLICK_FADE_IN_MS = 300;
const unsigned FAST_CLICK_HOLD_MS = 2500;
const unsigned FAST_CLICK_FADE_OUT_MS = 300;

// Tutorials that must be read before the scene takes clicks.
const RequesterType CLICK_BLOCKING_TUTORIALS[] = {42, 44, 35, 41};

// Where hover goes when no HUD button may light up.
const TPoint NOWHERE(10000, 10000);

void restart_sequencer(KeyedAnimation* animation)
{
    if (animation && animation->get_sequencer())
        animation->get_sequencer()->restart();
}

void pause_sequencer(KeyedAnimation* animation)
{
    if (animation && animation->get_sequencer())
        animation->get_sequencer()->pause();
}

} // namespace

bool StandardScreen::OnMouseDown(const TPoint& point)
{
    if (is_click_blocked_by_tutorial())
        return true;
    last_mouse_position = point;
    if (is_fast_click_overlay_running())
        return true;
    click(point);
    if (is_pickup_overlay_shown()) {
        valid_click(false);
        dismiss_pickup_overlay(true);
        return true;
    }
    clear_hint_target();
    switch (attachment_state) {
    case ATTACHMENT_HIDDEN_ITEM:
        mouse_pressed_with_hidden_item_active(point);
        return true;
    case ATTACHMENT_GADGET:
        mouse_pressed_with_gadget_active(point);
        return true;
    case ATTACHMENT_RESCUE_ITEM:
        mouse_pressed_with_rescue_item_active(point);
        return true;
    default:
        break;
    }
    if (is_caf_active() && (caf_mouse_down(point) || attachment_state != ATTACHMENT_NONE))
        return true;
    if (HiddenItem* item = find_hidden_item_for_position(point)) {
        valid_click(false);
        select_hidden_item(item);
        ExtendedSoundManager::play_from_database("item_click", false, 1.0f, 0, 0);
        queue_requester(item->state == HIDDEN_ITEM_LISTED ? 42 : 44);
        return true;
    }
    if (!dispatch_hud_click(point))
        dispatch_scene_click(point);
    return true;
}

bool StandardScreen::is_click_blocked_by_tutorial() const
{
    for (RequesterType type : CLICK_BLOCKING_TUTORIALS)
        if (is_requester_pending(type))
            return true;
    return false;
}

void StandardScreen::clear_hint_target()
{
    hinted_set = nullptr;
    hinted_point.x = -1;
}

// False when no HUD item lies under the point.
bool StandardScreen::dispatch_hud_click(const TPoint& point)
{
    VisualItem* item = hud_items.get_item(point);
    if (!item)
        return false;
    valid_click(false);
    if (is_hint_item(item)) {
        activate_hint();
        return true;
    }
    select_hidden_item(nullptr);
    if (child_rescue_handlers_active())
        handle_child_rescue_hud_click(point, item);
    hud_buttons.mouse_down(point);
    return true;
}

void StandardScreen::dispatch_scene_click(const TPoint& point)
{
    bc_activated(point);
    scene_click();
    VisualItemSet* set = scene_items.get_set(point);
    if (child_rescue_handlers_active() && handle_child_rescue_scene_click(point, set))
        return;
    // Without a set, or with one that belongs to nothing of this visit, the
    // click stays blind.
    if (set)
        take_scene_item(set);
}

// The first of this visit's objects the set shows is taken; the click is
// counted as valid before the object's handler saves the record.
bool StandardScreen::take_scene_item(VisualItemSet* set)
{
    if (HiddenItem* item = find_misplaced_hidden_item_for_set(*set)) {
        valid_click(true);
        valid_scene_click();
        misplaced_item_found(item);
    } else if (ImproperItem* improper = find_placed_improper_item_for_set(*set)) {
        valid_click(true);
        valid_scene_click();
        improper_item_found(improper);
    } else if (GadgetPart* part = find_gadget_part_for_set(*set)) {
        valid_click(true);
        valid_scene_click();
        gadget_part_found(part);
    } else {
        return false;
    }
    return true;
}

void StandardScreen::click(const TPoint& point)
{
    unsigned now = modal_clock().GetTime();
    recent_clicks.remove_if([&](const ClickInfo& old) {
        float distance = length(TPoint(point.x - old.point.x, point.y - old.point.y));
        return now - old.time > FAST_CLICK_WINDOW_MS || distance <= FAST_CLICK_MIN_DISTANCE ||
               distance > FAST_CLICK_MAX_DISTANCE;
    });
    recent_clicks.push_back({now, point});
    if (recent_clicks.size() >= FAST_CLICK_COUNT)
        fast_click_overlay.reset(create_fadeinout_animation(FAST_CLICK_FADE_IN_MS, FAST_CLICK_HOLD_MS,
                                                            FAST_CLICK_FADE_OUT_MS, modal_clock()));
}

void StandardScreen::valid_click(bool)
{
    recent_clicks.clear();
    fast_click_overlay.reset();
    bc_stop();
}

void StandardScreen::scene_click()
{
    ++total_clicks;
}

void StandardScreen::valid_scene_click()
{
    ++valid_clicks;
    total_clicks = std::max(total_clicks, valid_clicks);
}

void StandardScreen::bc_activated(const TPoint& point)
{
    for (VisualItemSet* set : blind_click_sets) {
        set->set_relative_position(to_vec2(point));
        set->set_enabled(true);
        restart_sequencer(set->get_scale_animation());
    }
    empty_click_sound_pending = true;
}

void StandardScreen::bc_stop()
{
    for (VisualItemSet* set : blind_click_sets) {
        set->set_enabled(false);
        pause_sequencer(set->get_transparency_animation());
    }
    empty_click_sound_pending = false;
}

bool StandardScreen::OnMouseMove(const TPoint& point)
{
    last_mouse_position = point;
    // Carried pictures follow the mouse outside the window too.
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager->IsMouseListener(this))
        manager->AddMouseListener(this);
    // Nothing of the HUD lights up while the rescue item is carried.
    TPoint hover = attachment_state == ATTACHMENT_RESCUE_ITEM ? NOWHERE : point;
    hud_buttons.mouse_moved(hover);
    hint_buttons.mouse_moved(hover);
    if (attachment_state != ATTACHMENT_NONE)
        update_screen();
    return true;
}

bool StandardScreen::OnMouseUp(const TPoint&)
{
    hud_buttons.mouse_up();
    hint_buttons.mouse_up();
    return true;
}

bool StandardScreen::OnMouseLeave()
{
    hud_buttons.mouse_up();
    hint_buttons.mouse_up();
    return true;
}

bool StandardScreen::OnKeyDown(char key, unsigned flags)
{
    // Developer keys: they hand out a scene's gadget parts, so players
    // never get them.
    if (!(flags & TEvent::kFlagShift) || !TPlatform::IsEnabled(TPlatform::kCheatMode))
        return true;
    clear_hint_target();
    switch (key) {
    case '1':
    case '!':
        remove_all_improper_items();
        break;
    case '2':
    case '@':
        put_back_all_hidden_items();
        break;
    case 'H':
        GameState::get_instance()->set_hint_units(MAX_HINT_UNITS);
        update_hint_count_visualization();
        break;
    case 'T':
        show_correct_rectangle = !show_correct_rectangle;
        break;
    default:
        break;
    }
    return true;
}

void StandardScreen::remove_all_improper_items()
{
    if (remaining_improper_items.empty())
        return;
    for (ImproperItem* item : remaining_improper_items) {
        item->state = IMPROPER_ITEM_REMOVED;
        item->configure();
    }
    for (GadgetPart* part : remaining_gadget_parts) {
        GameState::get_instance()->gadget_part_obtained(part->gadget, part->part);
        part->item_set->set_enabled(false);
    }
    remaining_improper_items.clear();
    remaining_gadget_parts.clear();
    update_improper_item_count_visualization();
    queue_requester(5);
    save_state(true);
    update_screen();
}

void StandardScreen::put_back_all_hidden_items()
{
    if (remaining_hidden_items.empty())
        return;
    if (selected_hidden_item)
        select_hidden_item(nullptr);
    for (HiddenItem* item : remaining_hidden_items) {
        item->state = HIDDEN_ITEM_PUT_BACK;
        item->configure(false);
    }
    remaining_hidden_items.clear();
    queue_requester(3);
    save_state(true);
    update_screen();
}

} // namespace torvik_interactive
