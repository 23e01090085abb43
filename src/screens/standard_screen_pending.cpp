// The parts of the scene screen that are still to come, at the places the
// frame, the input and Init call them. Each does nothing (or the least the
// callers rely on) until its part is built; each group moves to a source of
// its own then.

#include "src/screens/scene_items.h"

#include "src/core/sound/sound_helpers.h"

namespace torvik_interactive {

// --- Pick-up effects and the pick-up overlay ---

void StandardScreen::update_pickup_effects() {}
void StandardScreen::draw_pickup_effects() {}
bool StandardScreen::is_pickup_overlay_shown() const { return false; }
void StandardScreen::dismiss_pickup_overlay(bool) {}

// --- Play of hidden items, improper items and gadget parts ---

void StandardScreen::update_hidden_items(unsigned) {}
void StandardScreen::draw_hidden_item_texts() {}
StandardScreen::HiddenItem* StandardScreen::find_hidden_item_for_position(const TPoint&) const { return nullptr; }
void StandardScreen::misplaced_item_found(HiddenItem*) {}
void StandardScreen::mouse_pressed_with_hidden_item_active(const TPoint&) {}
void StandardScreen::improper_item_found(ImproperItem*) {}
void StandardScreen::gadget_part_found(GadgetPart*) {}
void StandardScreen::update_improper_item_count_visualization() {}

void StandardScreen::select_hidden_item(HiddenItem* item)
{
    hinted_set = nullptr;
    hinted_point.x = -1;
    if (selected_hidden_item) {
        set_attachment_state(ATTACHMENT_NONE);
        selected_hidden_item->configure(false);
    }
    selected_hidden_item = item;
    if (item) {
        if (item->state == HIDDEN_ITEM_PICKED_UP)
            set_attachment_state(ATTACHMENT_HIDDEN_ITEM);
        item->configure(true);
    }
    update_screen();
}

// --- Child-rescue gadgets ---

void StandardScreen::activate_heart_beat_gadget() {}
void StandardScreen::activate_heat_sensor_gadget() {}
void StandardScreen::activate_tracking_device_gadget() {}
void StandardScreen::deactivate_gadget(bool) {}
void StandardScreen::mouse_pressed_with_gadget_active(const TPoint&) {}
void StandardScreen::update_heart_beat_gadget() {}
void StandardScreen::draw_gadget_scene() {}
void StandardScreen::add_gadget_images(std::list<ImageScalePair>&) const {}

// --- Clean and fix ---

void StandardScreen::draw_caf_slot_texts() {}

// --- Child rescue ---

void StandardScreen::initialize_child_items(TLuaTable&) {}
void StandardScreen::initialize_child_rescue_items(TLuaTable&, TWindowStyle&) {}
void StandardScreen::restore_child_rescue_state(const StandardScreenState&) {}
void StandardScreen::store_child_rescue_state(StandardScreenState&) {}
void StandardScreen::update_child_rescue_visualization() {}
void StandardScreen::update_child_rescue_hint() {}
VisualItemSet* StandardScreen::get_child_hint_item() const { return nullptr; }
const Image* StandardScreen::get_child_rescue_attached_image(float&) const { return nullptr; }
bool StandardScreen::handle_child_rescue_hud_click(const TPoint&, VisualItem*) { return false; }
bool StandardScreen::handle_child_rescue_scene_click(const TPoint&, VisualItemSet*) { return false; }
void StandardScreen::mouse_pressed_with_rescue_item_active(const TPoint&) {}

} // namespace torvik_interactive
