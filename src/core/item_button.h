#pragma once
// ItemButton: an in-scene button made of the screen's own item sets rather
// than of an engine button window. Up to three sets show its states: the
// base set (idle, disabled), the pressed set and the hover set; a screen
// without a pressed or hover set shows the base set for that state too.
// The action runs on mouse-down, not on release, and the hover sound plays
// from the sound database when the pointer enters the button.
//
// Set names: from the name N the sets N, N + "down" and N + "over"; with
// short suffixes N + "na", N + "click" and N + "mo".
//
// ItemButtonList: a screen's buttons in the order they were added, which
// routes the screen's mouse input to them; the first one added wins a
// mouse-down on overlapping buttons.
//
// The sets belong to the screen's item manager and must outlive the
// buttons; the action's object (the screen) likewise.

#include "core/base/rect.h"
#include "core/base/str.h"

#include <list>
#include <memory>

namespace torvik_interactive {

class Callback;
class VisualItem;
class VisualItemManager;
class VisualItemSet;

class ItemButton {
public:
    // The base set is required: a missing one panics "Base set '%s' used by
    // button was not found".
    ItemButton(str name, bool box_hit_test, VisualItemManager& items, str set_name, str hover_sound,
               std::shared_ptr<Callback> action, bool short_suffixes);

    const str& get_name() const { return name; }
    void set_visible(bool visible);
    bool is_visible() const { return visible; }
    // Disabling (like hiding) clears the pressed state.
    void set_enabled(bool enabled);
    bool is_enabled() const { return enabled; }
    bool is_pressed() const { return pressed; }
    bool is_hovered() const { return hovered; }
    // Enables the one set that shows the button's state (none while it is
    // invisible) and asks for a redraw when that changed anything.
    void update_visualization();

    // Over any of the button's sets that is shown.
    bool is_on(TPoint point) const;
    // One of the button's sets holds the item.
    bool is_on(const VisualItem* item) const;
    // When the button is enabled and visible and the point (item, set) is
    // the button's: pressed, the action runs, true. Otherwise the button is
    // released and the result false.
    bool mouse_down(TPoint point);
    bool mouse_down(const VisualItem* item);
    bool mouse_down(const VisualItemSet* set);
    // Hover follows the pointer and the pressed state ends; entering an
    // enabled button plays its hover sound.
    void mouse_moved(TPoint point);
    // The pressed state ends.
    void release();

    VisualItemSet* get_base_set() const { return base_set; }
    VisualItemSet* get_pressed_set() const { return pressed_set; }
    VisualItemSet* get_hover_set() const { return hover_set; }

private:
    bool is_one_of_sets(const VisualItemSet* set) const;
    bool press_if(bool hit);

    str name;
    unsigned hit_test_flags;
    bool enabled = true;
    bool visible = true;
    VisualItemSet* base_set;
    VisualItemSet* pressed_set;
    VisualItemSet* hover_set;
    std::shared_ptr<Callback> action;
    bool pressed = false;
    bool hovered = false;
    str hover_sound;
};

class ItemButtonList {
public:
    ItemButton& add_button(str name, bool box_hit_test, VisualItemManager& items, str set_name,
                           str hover_sound, std::shared_ptr<Callback> action, bool short_suffixes);
    // A missing name panics "Unable to find button with name '%s'".
    ItemButton& get_button(str name);
    // The button's position from 0; a button not in the list panics
    // "Unable to find button 0x%x" with its address.
    unsigned get_button_index(const ItemButton& button) const;

    // Releases every button, then asks them in order: the first that takes
    // the press is returned (null when none does).
    ItemButton* mouse_down(TPoint point);
    ItemButton* mouse_down(const VisualItem* item);
    ItemButton* mouse_down(const VisualItemSet* set);
    void mouse_up();
    void mouse_moved(TPoint point);

    std::list<ItemButton>& get_buttons() { return buttons; }

private:
    template <class Where>
    ItemButton* press_first(Where where);

    std::list<ItemButton> buttons;
};

} // namespace torvik_interactive
