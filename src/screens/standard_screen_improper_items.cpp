// Improper items and gadget parts in play: taking them from the scene in an
// imp visit, the HUD counter of what is left (both kinds together) and its
// blink when a taken object has reached the capsule.

#include "src/screens/scene_items.h"

#include "src/core/callback.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"

namespace torvik_interactive {

namespace {

// The counter blinks dark after an object reached the capsule.
const TColor COUNTER_BLINK_FROM(1, 1, 1, 1);
const TColor COUNTER_BLINK_TO(0, 0, 0, 1);
const unsigned COUNTER_BLINK_PERIOD_MS = 200;
const unsigned COUNTER_BLINK_CYCLES = 5;

} // namespace

void StandardScreen::update_improper_item_count_visualization()
{
    unsigned left = unsigned(remaining_improper_items.size() + remaining_gadget_parts.size());
    improper_item_count->set_text(localize("improper_item_count", str::getFormatted("%u", left)));
    update_screen();
}

void StandardScreen::improper_item_found(ImproperItem* item)
{
    item->state = IMPROPER_ITEM_REMOVED;
    item->configure();
    remaining_improper_items.remove(item);
    update_improper_item_count_visualization();
    take_imp_object(item->item_set, item->description, false);
    item->play_manipulation_sound("take");
    save_state(true);
    update_screen();
}

void StandardScreen::gadget_part_found(GadgetPart* part)
{
    part->item_set->set_enabled(false);
    remaining_gadget_parts.remove(part);
    update_improper_item_count_visualization();
    take_imp_object(part->item_set, part->description, true);
    part->play_manipulation_sound("take");
    // The game state saves its own record; the scene's follows at its next
    // save.
    GameState::get_instance()->gadget_part_obtained(part->gadget, part->part);
    update_screen();
}

// What taking any object of an imp visit does: the overlay flies it into the
// capsule, the stars burst at the click, and the requesters follow.
void StandardScreen::take_imp_object(VisualItemSet* set, const str& description, bool gadget_part)
{
    start_pickup_overlay(set, IMP_CAPSULE_CENTER, description,
                         create_callback(this, &StandardScreen::improper_item_pickup_dismissed));
    pickup_effect_point = last_mouse_position;
    start_imp_overlay_effects();
    if (gadget_part)
        queue_requester(4);
    if (remaining_improper_items.empty() && remaining_gadget_parts.empty())
        queue_requester(5);
    for (RequesterType tutorial : {36u, 37u, 38u})
        queue_requester(tutorial);
}

void StandardScreen::improper_item_pickup_dismissed()
{
    if (VisualItemSet* counter = hud_items.get_set(improper_item_count))
        counter->set_tint_color_animation(create_color_cycle_animation(
            COUNTER_BLINK_FROM, COUNTER_BLINK_TO, COUNTER_BLINK_PERIOD_MS, COUNTER_BLINK_CYCLES, modal_clock()));
}

} // namespace torvik_interactive
