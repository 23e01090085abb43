// Misplaced hidden items in play: the HUD list of their names (ten slots,
// sliding left as items leave), selecting a name, picking an item up from
// the scene and putting it back in its correct rectangle.

#include "src/screens/scene_items.h"

#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "src/core/callback.h"
#include "src/core/draw_helpers.h"
#include "src/core/sound/extended_sound_manager.h"

namespace torvik_interactive {

namespace {

// Tutorial 43 points a little right of and below the name picked up.
const TPoint FAR_FOUND_ARROW_OFFSET(20, 15);
// The name blinks after its item's overlay closed.
const TColor HIGHLIGHT_FROM(1, 1, 1, 1);
const TColor HIGHLIGHT_TO(0, 0, 0, 0);
const unsigned HIGHLIGHT_PERIOD_MS = 200;
const unsigned HIGHLIGHT_CYCLES = 5;

} // namespace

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

StandardScreen::HiddenItem* StandardScreen::find_hidden_item_for_position(const TPoint& point) const
{
    for (HiddenItem* item : remaining_hidden_items)
        if (item->state != HIDDEN_ITEM_WAITING && item->is_on_text(point))
            return item;
    return nullptr;
}

void StandardScreen::misplaced_item_found(HiddenItem* item)
{
    item->state = HIDDEN_ITEM_PICKED_UP;
    item->configure(false);
    start_pickup_overlay(item->misplaced_set, item->hud_position, item->description,
                         create_callback(this, &StandardScreen::hidden_item_pickup_dismissed, item));
    start_far_overlay_effects(last_mouse_position);
    if (selected_hidden_item == item)
        select_hidden_item(nullptr);
    item->play_manipulation_sound("take");
    picked_up_item_arrow = TPoint(item->hud_position.x + FAR_FOUND_ARROW_OFFSET.x,
                             item->hud_position.y + FAR_FOUND_ARROW_OFFSET.y);
    queue_requester(43);
    save_state(true);
    update_screen();
}

void StandardScreen::hidden_item_pickup_dismissed(HiddenItem* item)
{
    item->highlight.reset(create_color_cycle_animation(HIGHLIGHT_FROM, HIGHLIGHT_TO, HIGHLIGHT_PERIOD_MS,
                                                       HIGHLIGHT_CYCLES, modal_clock()));
}

void StandardScreen::mouse_pressed_with_hidden_item_active(const TPoint& point)
{
    if (VisualItem* item = hud_items.get_item(point)) {
        valid_click(false);
        if (is_hint_item(item))
            activate_hint();
        else
            select_hidden_item(nullptr);
        return;
    }
    scene_click();
    // Left and top edges inside, right and bottom outside.
    if (selected_hidden_item && selected_hidden_item->correct_rectangle.Contains(point))
        put_back_hidden_item(selected_hidden_item);
    update_screen();
}

void StandardScreen::put_back_hidden_item(HiddenItem* item)
{
    valid_scene_click();
    remaining_hidden_items.remove(item);
    list_waiting_hidden_items();
    if (remaining_hidden_items.empty())
        queue_requester(3);
    item->play_manipulation_sound("put");
    item->state = HIDDEN_ITEM_PUT_BACK;
    select_hidden_item(nullptr);
    save_state(true);
}

void StandardScreen::update_hidden_items(unsigned step)
{
    bool changed = false;
    unsigned index = 0;
    for (HiddenItem* item : remaining_hidden_items)
        changed |= item->animate(index++, step);
    if (changed)
        update_screen();
}

void StandardScreen::draw_hidden_item_texts()
{
    TRenderer* renderer = TRenderer::GetInstance();
    TRect clip = clip_rectangle(renderer, HIDDEN_ITEM_SLOT_BAR);
    // Nothing shows through an empty cut, and it must not reach the
    // renderer as a huge unsigned rectangle.
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    renderer->PushClippingRectangle(
        TURect(unsigned(clip.left), unsigned(clip.top), unsigned(clip.right), unsigned(clip.bottom)));
    for (const HiddenItem* item : remaining_hidden_items)
        item->draw_text();
    renderer->PopClippingRectangle();
}

} // namespace torvik_interactive
