#pragma once
// The records of the objects a visit is played with: misplaced hidden items
// (far visits), improper items and gadget parts (imp visits). Each holds its
// state, which the scene record stores by the item's place in the
// description, and the item sets that show it; the screen owns the records,
// the item managers own the sets.
//
// Here: what the record and the visit rules need (reading the description,
// the state and the sets each state shows). The HUD texts, sounds and
// pick-up play of the items belong to the items' own play.

#include "src/screens/standard_screen.h"

namespace torvik_interactive {

class StandardScreen::HiddenItem {
public:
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
    // Centre of its HUD text.
    TPoint hud_position;
    str sound_type;

    // Shows the sets of the state; panics on a state out of range.
    void configure(bool selected);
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
};

class StandardScreen::GadgetPart {
public:
    Gadgets gadget = GADGET_HEART_BEAT;
    unsigned part = 0;
    VisualItemSet* item_set = nullptr;
    str description;
    str sound_type;
};

} // namespace torvik_interactive
