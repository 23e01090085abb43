/*
 * Turns mouse input into button state and shows that state by enabling one of up to three item
 * sets. Input and the setters only change flags; update_visualization then picks the set from the
 * flags and requests a redraw if a set really changed. A list first releases its buttons, then
 * offers a press to them in order until one takes it, and the action runs inside that mouse_down
 * call. Moves go to every button, since a button must also notice that the pointer has left it.
 */
#include "src/core/item_button.h"

#include "src/core/callback.h"
#include "src/core/image.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

namespace {

struct SetSuffixes {
    const char* base;
    const char* pressed;
    const char* hover;
};

// With the set name "play", the long form looks up "play", "playdown" and "playover", the short
// form "playna", "playclick" and "playmo".
const SetSuffixes LONG_SUFFIXES = {"", "down", "over"};
const SetSuffixes SHORT_SUFFIXES = {"na", "click", "mo"};

// Sets the set's state; true when that changed it.
bool change(VisualItemSet* set, bool enabled)
{
    // Comparing first keeps the result honest: update_visualization asks for a redraw only if some
    // call here returned true.
    if (set->is_enabled() == enabled)
        return false;
    set->set_enabled(enabled);
    return true;
}

} // namespace

ItemButton::ItemButton(str name, bool box_hit_test, VisualItemManager& items, str set_name,
                       str hover_sound, std::shared_ptr<Callback> action, bool short_suffixes)
    : name(name),
      hit_test_flags(box_hit_test ? unsigned(HIT_TEST_BOUNDING_BOX) : 0u),
      action(std::move(action)),
      hover_sound(hover_sound)
{
    const SetSuffixes& suffixes = short_suffixes ? SHORT_SUFFIXES : LONG_SUFFIXES;
    str base_name = set_name + suffixes.base;
    base_set = items.get_set(base_name, true);
    conditional_panic(!base_set, "Base set '%s' used by button was not found", base_name.c_str());
    pressed_set = items.get_set(set_name + suffixes.pressed, true);
    // Falling back to the base set keeps all three pointers non-null, which the hit tests and
    // update_visualization rely on as they use them unchecked.
    if (!pressed_set)
        pressed_set = base_set;
    hover_set = items.get_set(set_name + suffixes.hover, true);
    if (!hover_set)
        hover_set = base_set;
    update_visualization();
}

void ItemButton::set_visible(bool on)
{
    if (on == visible)
        return;
    visible = on;
    if (!visible)
        pressed = false;
    update_visualization();
}

void ItemButton::set_enabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (!enabled)
        pressed = false;
    update_visualization();
}

// Hidden wins over everything, then pressed over hovered. A disabled button falls through to the
// base set even while hovered is true, so enabling it under the pointer brings up the hover set at
// once.
void ItemButton::update_visualization()
{
    // The set to show (null: none). Where roles share a set, the one shown
    // is enabled last, so it stays enabled.
    VisualItemSet* shown = base_set;
    if (!visible)
        shown = nullptr;
    else if (enabled && pressed)
        shown = pressed_set;
    else if (enabled && hovered)
        shown = hover_set;
    bool changed = false;
    // Compares pointers rather than roles, so a set that also serves the shown role is not
    // switched off and on again, which would count as a change and cause a needless redraw.
    for (VisualItemSet* set : {base_set, pressed_set, hover_set})
        if (set != shown)
            changed |= change(set, false);
    if (shown)
        changed |= change(shown, true);
    if (changed)
        redraw();
}

bool ItemButton::is_on(TPoint point) const
{
    if (base_set->is_on_item(point, hit_test_flags))
        return true;
    // A role that fell back to the base set was already tested above, so the comparison only saves
    // a second test of the same set.
    if (pressed_set != base_set && pressed_set->is_on_item(point, hit_test_flags))
        return true;
    return hover_set != base_set && hover_set->is_on_item(point, hit_test_flags);
}

bool ItemButton::is_on(const VisualItem* item) const
{
    return base_set->contains(item) || pressed_set->contains(item) || hover_set->contains(item);
}

bool ItemButton::is_one_of_sets(const VisualItemSet* set) const
{
    return set && (set == base_set || set == pressed_set || set == hover_set);
}

// A miss also clears the pressed state. The state and the sets are brought up to date before the
// action runs, so the action finds the button already pressed.
bool ItemButton::press_if(bool hit)
{
    pressed = hit;
    update_visualization();
    if (hit && action)
        action->execute();
    return hit;
}

bool ItemButton::mouse_down(TPoint point)
{
    // For a disabled or hidden button the test stops before press_if, so no action runs. Its
    // pressed flag is already false, because set_enabled and set_visible clear it.
    return enabled && visible && press_if(is_on(point));
}

bool ItemButton::mouse_down(const VisualItem* item)
{
    return enabled && visible && press_if(is_on(item));
}

bool ItemButton::mouse_down(const VisualItemSet* set)
{
    return enabled && visible && press_if(is_one_of_sets(set));
}

void ItemButton::mouse_moved(TPoint point)
{
    bool was_hovered = hovered;
    bool was_pressed = pressed;
    // The hit test runs before the sets are switched, so it sees the sets as they were shown up to
    // this move.
    hovered = is_on(point);
    pressed = false;
    if (hovered != was_hovered || was_pressed)
        update_visualization();
    // The sound needs a change from outside to inside. A button that is enabled while the pointer
    // already rests on it stays silent until the pointer leaves and comes back.
    if (enabled && hovered && !was_hovered && hover_sound.length())
        ExtendedSoundManager::play_from_database(hover_sound, false, 1.0f, 0, 0);
}

void ItemButton::release()
{
    pressed = false;
    update_visualization();
}

ItemButton& ItemButtonList::add_button(str name, bool box_hit_test, VisualItemManager& items,
                                       str set_name, str hover_sound, std::shared_ptr<Callback> action,
                                       bool short_suffixes)
{
    // A std::list does not move its elements when it grows, so references returned for earlier
    // buttons stay valid.
    buttons.emplace_back(name, box_hit_test, items, set_name, hover_sound, std::move(action), short_suffixes);
    return buttons.back();
}

ItemButton& ItemButtonList::get_button(str name)
{
    // With duplicate names the button added first is returned.
    for (ItemButton& button : buttons)
        if (button.get_name() == name)
            return button;
    panic("Unable to find button with name '%s'", name.c_str());
}

unsigned ItemButtonList::get_button_index(const ItemButton& button) const
{
    unsigned index = 0;
    for (const ItemButton& candidate : buttons) {
        // Identity is the address, so a copy of a listed button does not count as found.
        if (&candidate == &button)
            return index;
        ++index;
    }
    // The address in full: "0x%x" would cut a 64-bit pointer.
    panic("Unable to find button %p", static_cast<const void*>(&button));
}

template <class Where>
ItemButton* ItemButtonList::press_first(Where where)
{
    // Clears a press left on a button that the loop below may not reach because an earlier one
    // takes the press.
    mouse_up();
    for (ItemButton& button : buttons)
        if (button.mouse_down(where))
            return &button;
    return nullptr;
}

ItemButton* ItemButtonList::mouse_down(TPoint point)
{
    return press_first(point);
}

ItemButton* ItemButtonList::mouse_down(const VisualItem* item)
{
    return press_first(item);
}

ItemButton* ItemButtonList::mouse_down(const VisualItemSet* set)
{
    return press_first(set);
}

void ItemButtonList::mouse_up()
{
    for (ItemButton& button : buttons)
        button.release();
}

void ItemButtonList::mouse_moved(TPoint point)
{
    for (ItemButton& button : buttons)
        button.mouse_moved(point);
}

} // namespace torvik_interactive
