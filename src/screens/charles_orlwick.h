#pragma once
// CharlesOrlwick: the aviator's airfield, whose clean-and-fix task repaints
// the sign on his plane. Someone has painted a wrong sign on it. A rag and a
// bottle of thinner lie about the field, each found into a slot of its own
// and neither carried alone (a click on a found one's slot only says so);
// the second found makes the rag with thinner, which rides on the cursor at
// once and wipes the wrong sign off. Then the mask (a stencil) and the spray
// can are to be found: the mask rides on the cursor as it is taken and is
// laid on the plane where the sign goes; the spray can is carried as it is
// taken only once the mask lies there, and waits in its slot before. Sprayed
// through the mask, the plane shows the correct sign and the task is done.
// The child rescue is the generic one.
//
// Slots by stage: 0 the rag and the thinner (0 and 1, lost until taken);
// 1 the rag with thinner (0, found and carried); 2 the mask and the spray
// (0 and 1, lost until taken); 3 done (the rag and the thinner again, never
// shown).
//
// "clean_and_fix" keys, all required: "rag_description",
// "thinner_description", "rag_with_tinner_description", "mask_description"
// and "spray_description" (string-table keys of the slot texts);
// "incorrect_sign", "mask_on_plane" and "correct_sign" (scene sets on the
// plane: the wrong sign, the mask laid on the plane, which is also the
// spray's and the mask's target and is hit by its box even while hidden, and
// the sign sprayed through it); "rag_scene", "thinner_scene", "mask_scene"
// and "spray_scene" (scene sets where the four lie, each with a HUD
// silhouette named after it + "_silhouette"); "rag_hud", "thinner_hud",
// "mask_hud" and "spray_hud" (the pictures at the cursor; the rag's is the
// rag with thinner). Sounds of "caf_sounds": "rag_take", "thinner_take",
// "mask_take", "spray_take", "rag_with_thinner_apply", "mask_apply",
// "spray_apply".
//
// In the cafkid visit the wrong sign shows until it is wiped, the mask on
// the plane while it lies there, the correct sign once sprayed; the other
// visits show the correct sign alone.
//
// Record: byte 569 the sign is sprayed (stage 3); u32 at 640 the stage.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* CharlesOrlwickDynamicCreate();

class CharlesOrlwick : public SceneClass<CharlesOrlwick, &CharlesOrlwickDynamicCreate> {
public:
    CharlesOrlwick();

    static constexpr const char* TYPE_NAME = "CharlesOrlwick";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    // By stage: the rag with thinner wipes the wrong sign, the mask and the
    // spray go onto the plane; no other stage has anything to carry.
    void apply_attachment_click(const TPoint& point) override;
    // The spray waits in its slot until the mask lies on the plane.
    bool carried_on_take(int slot) const override;
    // The mask lies on the plane within its stage; the spray ends the task.
    CAFItemState furthest_saved_state(int slot) const override;

private:
    // One of the four things the task finds in the scene.
    struct Item {
        str description;
        VisualItemSet* scene = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* hud = nullptr;
    };

    void read_item(Item& item, TLuaTable& table, const char* scene_key, const char* hud_key);
    // A lost slot for the item; with_cursor gives it its picture at the
    // cursor.
    void set_item_slot(unsigned slot, const char* item_name, const Item& item, bool with_cursor);
    bool is_mask_on_plane() const;
    void wipe_incorrect_sign();
    void apply_on_plane();

    Item rag;
    Item thinner;
    Item mask;
    Item spray;
    str rag_with_thinner_description;
    VisualItemSet* incorrect_sign = nullptr;
    VisualItemSet* mask_on_plane = nullptr;
    VisualItemSet* correct_sign = nullptr;
    uint32_t stage = 0;
};

} // namespace torvik_interactive
