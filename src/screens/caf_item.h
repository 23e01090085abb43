#pragma once
// StandardScreen::CAFItem: one slot of the clean-and-fix row in the HUD, a
// short text naming an item of the scene's clean-and-fix task. The item is
// lost (to be found in the scene), found (in the player's hands, so it can
// be carried) or spent (its text is neither drawn nor hit). The slot may
// show a silhouette of the item in the HUD while it is selected and lost,
// and a picture of it at the cursor while it is carried.
//
// The screen owns the entries (its 16-slot table); the three sets belong to
// the scene's or the HUD's item manager. An entry created outside a cafkid
// visit is inactive: it never shows its scene set or its silhouette.

#include "src/screens/standard_screen.h"

namespace torvik_interactive {

class StandardScreen::CAFItem {
public:
    // Lays out the text (localized first unless it already is) and
    // configures the entry as not selected. The silhouette is fitted into
    // SILHOUETTE_RECTANGLE.
    CAFItem(CAFItemState state, str item_name, str text, VisualItemSet* scene_set, VisualItemSet* cursor_set,
            VisualItemSet* silhouette_set, TPoint position, bool text_localized, bool inactive);
    ~CAFItem();
    CAFItem(const CAFItem&) = delete;
    CAFItem& operator=(const CAFItem&) = delete;

    // The text colour and which of the scene and silhouette sets show.
    void configure(bool selected);
    // The picture carried at the cursor: the main image of the cursor set's
    // selected item (null without one).
    const Image* get_attachment_image() const;
    // The slot's text box, right and bottom edges outside; never in state
    // spent.
    bool is_on_text(const TPoint& point) const;
    void draw_text() const;

    // Centre of the slot text in the HUD.
    TPoint position;
    CAFItemState state;
    str item_name;
    VisualItemSet* scene_set;
    VisualItemSet* cursor_set;
    VisualItemSet* silhouette_set;
    TTextGraphic* text = nullptr;
    // Where the text is drawn: left and top centre the laid-out text on the
    // position.
    TRect text_box;
    bool inactive;
};

} // namespace torvik_interactive
