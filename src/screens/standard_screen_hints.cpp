// Hints: the player pays hint units, an energy of the profile that
// recharges while any scene is open, for one of four kinds of hint, chosen
// with the hint buttons or with the orange bar (which buys the dearest kind
// the units pay). The hint points at what the visit wants taken next and
// stays on screen until the next click.

#include "src/screens/scene_items.h"

#include "core/render/particles/lua_particle_system.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

#include <algorithm>
#include <cmath>

namespace torvik_interactive {

namespace {

// By HintMode: the price and the sound of a paid hint. The hint buttons are
// listed in the same order.
struct HintKind {
    unsigned cost;
    const char* used_sound;
};
const HintKind HINT_KINDS[] = {
    {120, "blinking_used"},
    {85, "small_circle_used"},
    {55, "big_circle_used"},
    {25, "direction_used"},
};
const unsigned HINT_MODE_COUNT = 4;

const char* const BLINKING_HINT_PARTICLES = "particles/bulb_overlay.lua";
const unsigned BLINKING_HINT_STEP_MS = 10;

// The bar's pictures end in a rim that never fills.
const int HINT_BAR_RIM = 8;
// A full bar blinks three times, half a second each.
const TColor HINT_BAR_BLINK_BRIGHT(1, 1, 1, 1);
const TColor HINT_BAR_BLINK_DARK(0.5f, 0.5f, 0.5f, 1);
const unsigned HINT_BAR_BLINK_MS = 500;
const unsigned HINT_BAR_BLINKS = 3;

// The direction arrow fades in over the last 50 pixels to its target.
const float ARROW_FADE_DISTANCE = 50.0f;
const float ARROW_NEAR_ALPHA = 0.25f;

const HintKind& hint_kind(unsigned mode)
{
    conditional_panic(mode >= HINT_MODE_COUNT, "Unsupported hint mode %u", mode);
    return HINT_KINDS[mode];
}

bool is_tracked(ChildRescueState state)
{
    return state >= CHILD_RESCUE_CHILD_FOUND && state <= CHILD_RESCUE_ITEM_TAKEN;
}

} // namespace

void StandardScreen::activate_hint()
{
    clear_hint_target();
    if (selected_hidden_item) {
        if (selected_hidden_item->state == HIDDEN_ITEM_LISTED) {
            hinted_set = selected_hidden_item->misplaced_set;
        } else if (selected_hidden_item->state == HIDDEN_ITEM_PICKED_UP) {
            const TRect& rect = selected_hidden_item->correct_rectangle;
            hinted_point = TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        }
    } else if (!remaining_improper_items.empty()) {
        hinted_set = remaining_improper_items.front()->item_set;
    } else if (!remaining_gadget_parts.empty()) {
        hinted_set = remaining_gadget_parts.front()->item_set;
    } else if (child_rescue_posible() && is_tracked(child_rescue_state)) {
        hinted_set = get_child_hint_item();
    }
    if (!hinted_set && hinted_point.x < 0) {
        for (HiddenItem* item : remaining_hidden_items)
            if (item->state == HIDDEN_ITEM_LISTED) {
                hinted_set = item->misplaced_set;
                break;
            }
    }
    // A hint with nothing to point at costs nothing.
    if (hinted_set || hinted_point.x >= 0)
        hint_consumed();
}

void StandardScreen::set_hint_item(VisualItemSet* set)
{
    hinted_set = set;
    hinted_point.x = -1;
}

void StandardScreen::hint_consumed()
{
    // The bar drains from the moment of payment.
    hint_drain_ticker->reset_loop_index();
    ++hints_used;
    save_state(false);
    const HintKind& kind = hint_kind(hint_mode);
    GameState::get_instance()->hint_consumed(kind.cost);
    ExtendedSoundManager::play_from_database(kind.used_sound, false, 1.0f, 0, 0);
    update_hint_count_visualization();
}

bool StandardScreen::is_hint_item(const VisualItem* item)
{
    unsigned units = GameState::get_instance()->get_hint_unit_count();
    if (ItemButton* button = hint_buttons.mouse_down(item)) {
        hint_mode = HintMode(hint_buttons.get_button_index(*button));
        return true;
    }
    if (!hint_bar->contains(item))
        return false;
    for (unsigned mode = 0; mode < HINT_MODE_COUNT; ++mode)
        if (units >= HINT_KINDS[mode].cost) {
            hint_mode = HintMode(mode);
            return true;
        }
    return false;
}

void StandardScreen::update_hints()
{
    GameState* game = GameState::get_instance();
    hint_recharge->update_time();
    hint_drain_ticker->update_time();
    if (hint_recharge->is_complete()) {
        // Only the unit that fills the bar blinks it, not every tick at full.
        if (game->add_hint_units(1) > 0 && game->get_hint_unit_count() == MAX_HINT_UNITS)
            blink_hint_bar();
        displayed_hint_units = std::max(displayed_hint_units, game->get_hint_unit_count());
        hint_recharge->restart();
    } else {
        unsigned stored = game->get_hint_unit_count();
        displayed_hint_units = std::max(displayed_hint_units, stored);
        if (displayed_hint_units == stored)
            return;
        // The ticks since the last drain step, never below what is stored.
        unsigned ticks = hint_drain_ticker->get_loop_index();
        displayed_hint_units -= std::min(ticks, displayed_hint_units - stored);
        hint_drain_ticker->reset_loop_index();
    }
    update_hint_count_visualization();
    update_screen();
}

void StandardScreen::update_hint_count_visualization()
{
    unsigned units = GameState::get_instance()->get_hint_unit_count();
    unsigned mode = 0;
    for (ItemButton& button : hint_buttons.get_buttons())
        button.set_enabled(units >= hint_kind(mode++).cost);
    // The bar shows the displayed units as the part of its box from the
    // right, less the rim.
    float filled = float(displayed_hint_units) / float(MAX_HINT_UNITS);
    for (unsigned i = 0; i < hint_bar->get_item_count(); ++i) {
        VisualItem* item = hint_bar->get_item(i);
        const Image* image = item ? item->get_image() : nullptr;
        if (!image)
            continue;
        TVec2 centre = image->get_center_position();
        TVec2 size = image->get_size();
        float width = size.x - HINT_BAR_RIM;
        float right = centre.x - HINT_BAR_RIM / 2 + width / 2;
        float left = right - filled * width;
        item->enable_clip_rectangle(
            TRect(int(left), int(centre.y - size.y / 2), int(right), int(centre.y + size.y / 2)));
    }
}

void StandardScreen::blink_hint_bar()
{
    hint_bar->set_tint_color_animation(create_color_cycle_animation(
        HINT_BAR_BLINK_BRIGHT, HINT_BAR_BLINK_DARK, HINT_BAR_BLINK_MS, HINT_BAR_BLINKS, modal_clock()));
}

// --- Drawing ---

void StandardScreen::show_hints()
{
    if (!hinted_set && hinted_point.x < 0)
        return;
    switch (hint_mode) {
    case HINT_BLINKING:
        show_blinking_hint();
        break;
    case HINT_SMALL_CIRCLE:
        show_rotating_hint(small_hint_circle);
        break;
    case HINT_BIG_CIRCLE:
        show_rotating_hint(big_hint_circle);
        break;
    case HINT_DIRECTION:
        show_direction_hint();
        break;
    default:
        panic("Unsupported type of hint");
    }
}

TVec2 StandardScreen::get_hinted_position() const
{
    if (!hinted_set)
        return to_vec2(hinted_point);
    VisualItem* item = hinted_set->get_item(0);
    Image* image = item ? item->get_image() : nullptr;
    conditional_panic(!image, "Hinted item set does not have valid item 0");
    return image->get_center_position();
}

void StandardScreen::show_blinking_hint()
{
    if (!blinking_hint_particles) {
        blinking_hint_particles = std::make_unique<TLuaParticleSystem>(nullptr);
        conditional_panic(!blinking_hint_particles->Init(BLINKING_HINT_PARTICLES),
                          "Initialization of particle system from file '%s' failed", BLINKING_HINT_PARTICLES);
    }
    TVec2 at = get_hinted_position();
    blinking_hint_particles->SetAlpha(1.0f);
    blinking_hint_particles->Draw(TVec3(at.x, at.y, 0));
    // Advanced per drawn frame: the glow runs at the pace of the drawing.
    blinking_hint_particles->Update(BLINKING_HINT_STEP_MS);
}

void StandardScreen::show_rotating_hint(const Image* image)
{
    image->draw_rotated_at(get_hinted_position(), TVec2(1, 1), 1.0f, rotation_sequencer->get_progress());
}

void StandardScreen::show_direction_hint()
{
    TVec2 from = arrow_hint->get_center_position();
    TVec2 d = get_hinted_position() - from;
    // 0 points up and the turns run clockwise, as y runs down the screen.
    float turns = std::atan2(d.x, -d.y) / (2.0f * float(M_PI));
    float distance = std::sqrt(d.x * d.x + d.y * d.y);
    float alpha = remap(distance, 0.0f, ARROW_FADE_DISTANCE, ARROW_NEAR_ALPHA, 1.0f);
    arrow_hint->draw_rotated_at(from, TVec2(1, 1), alpha, turns);
}

} // namespace torvik_interactive
