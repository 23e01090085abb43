#pragma once
// The records of the objects a visit is played with: misplaced hidden items
// (far visits), improper items and gadget parts (imp visits). Each holds its
// state, which the scene record stores by the item's place in the
// description, and the item sets that show it; the screen owns the records,
// the item managers own the sets.
//
// Here: reading the description, the state and the sets each state shows,
// a hidden item's HUD text with its slide and blink, and the sounds of
// taking and putting. What a click on them does is the screen's
// (standard_screen_hidden_items.cpp, standard_screen_improper_items.cpp).

#include "src/screens/standard_screen.h"

#include "src/core/keyed_animation.h"

namespace torvik_interactive {

class StandardScreen::HiddenItem {
public:
    HiddenItem() = default;
    ~HiddenItem();
    HiddenItem(const HiddenItem&) = delete;
    HiddenItem& operator=(const HiddenItem&) = delete;

    HiddenItemState state = HIDDEN_ITEM_UNUSED;
    // The localised name shown in the HUD.
    str description;
    // Where it goes back, in scene coordinates.
    TRect correct_rectangle;
    VisualItemSet* misplaced_set = nullptr;
    VisualItemSet* misplaced_target_set = nullptr;  // optional
    VisualItemSet* silhouette_set = nullptr;
    VisualItemSet* thumbnail_set = nullptr;
    VisualItemSet* correct_set = nullptr;
    // The HUD text: the description in a 59 x 18 box, owned.
    TTextGraphic* text = nullptr;
    // Centre of its HUD text; x slides left toward its slot.
    TPoint hud_position;
    // The text's blinking after a pick-up; null when it does not blink.
    std::unique_ptr<KeyedAnimation> highlight;
    str sound_type;

    // Makes the HUD text of the description: size 11, or 10 when 11 wraps.
    void create_text();
    // Colours the text and shows the sets of the state; panics on a state
    // out of range. Selecting ends the blinking.
    void configure(bool selected);
    // Inside the text's hit box: 29 px either side of the centre, 9 above
    // and below (right and bottom edges outside).
    bool is_on_text(const TPoint& point) const;
    // Slides toward the slot of the index and blinks; true when anything
    // changed that shows.
    bool animate(unsigned index, unsigned step);
    void draw_text() const;
    void play_manipulation_sound(str action) const;
};

class StandardScreen::ImproperItem {
public:
    ImproperItemState state = IMPROPER_ITEM_UNUSED;
    VisualItemSet* item_set = nullptr;
    str description;
    str sound_type;

    // The set shows exactly in the scene state; panics on a state out of
    // range.
    void configure();
    void play_manipulation_sound(str action) const;
};

class StandardScreen::GadgetPart {
public:
    Gadgets gadget = GADGET_HEART_BEAT;
    unsigned part = 0;
    VisualItemSet* item_set = nullptr;
    str description;
    str sound_type;

    void play_manipulation_sound(str action) const;
};

} // namespace torvik_interactive
