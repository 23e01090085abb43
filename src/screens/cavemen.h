#pragma once
// Cavemen: the stone-age camp. Its clean-and-fix task makes the first wheel
// in two halves. The wheel stone lies hidden about the camp: found, it
// rides on the cursor at once and goes onto the carving rock (the stone
// rectangle). Then a wooden stick, a piece of charcoal and a cord, which lie
// about the camp from the start but are nobody's task before, make a
// pencil: the last one found puts the pencil on the cursor, and drawn on
// the stone in the same rectangle it leaves the wheel's outline. The child
// rescue is the generic one.
//
// Stages and slots: 0 find the stone (0 "stone", lost); 1 put it down (0
// "stone", found: carried, and carried again from its slot); 2 find the
// pencil's parts (0 "stick", 1 "charcoal", 2 "cord", lost until found, and
// a found one's slot carries nothing); 3 draw with the pencil (0 "pencil",
// found); 4 done. Outside a cafkid visit the camp shows the finished wheel
// and none of the task's items.
//
// The task's clicks go through the layer's click flow, split in the steps
// below: handle_caf_hud_click (the layer's: slot texts and the HUD), then a
// task item in the scene, handle_caf_pickup_stone or handle_caf_pickup_pen,
// and with an item on the cursor handle_caf_drop.
//
// "clean_and_fix" keys (all required): "stone_description",
// "stick_description", "charcoal_description", "cord_description",
// "pencil_description" (string-table keys of the slot texts);
// "wheel_stone_hidden" (the stone where it lies), "wheel_stone_circle" (the
// stone with the wheel drawn on it), "wheel_stone" (the stone on the
// carving rock), "wooden_stick", "charcoal", "cord" (scene sets; the lost
// ones each with a HUD silhouette named after it + "_silhouette");
// "hud_pencil", "hud_wheel_stone" (the pictures at the cursor);
// "stone_rectangle" ({x, y, width, height}: where the stone goes and the
// pencil draws). Sounds of "caf_sounds": "stone_take", "stick_take",
// "charcoal_take", "cord_take", "stone_apply", "pen_apply".
//
// Record: byte 569 the task is done (stage 4); u32 at 736 the stage.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* CavemenDynamicCreate();

class Cavemen : public SceneClass<Cavemen, &CavemenDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "Cavemen";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    // The HUD drops the carried item; any other click is handle_caf_drop's.
    void apply_attachment_click(const TPoint& point) override;
    // Taking the stone moves on to its placing.
    CAFItemState furthest_saved_state(int) const override
    {
        return stage == STAGE_FIND_STONE ? CAF_ITEM_LOST : CAF_ITEM_FOUND;
    }

private:
    enum Stage : uint32_t {
        STAGE_FIND_STONE = 0,
        STAGE_PLACE_STONE = 1,
        STAGE_FIND_PARTS = 2,
        STAGE_DRAW_OUTLINE = 3,
        STAGE_DONE = 4,
    };
    static constexpr unsigned PART_COUNT = 3;

    // A part of the pencil: lying in the camp, found into its slot.
    struct PencilPart {
        str description;
        VisualItemSet* scene_set = nullptr;
        VisualItemSet* silhouette = nullptr;
    };

    // The stone found (the click counted already): it rides on the cursor.
    void handle_caf_pickup_stone();
    // A part of the pencil found (the click counted already); the last one
    // puts the pencil on the cursor.
    void handle_caf_pickup_pen(int slot);
    // The carried stone or pencil put into the stone rectangle (right and
    // bottom edges outside); elsewhere it stays on the cursor. Counts no
    // scene click either way.
    void handle_caf_drop(const TPoint& point);

    str stone_description;
    str pencil_description;
    PencilPart parts[PART_COUNT];
    VisualItemSet* hidden_stone = nullptr;
    VisualItemSet* hidden_stone_silhouette = nullptr;
    VisualItemSet* placed_stone = nullptr;
    VisualItemSet* stone_circle = nullptr;
    VisualItemSet* pencil_hud = nullptr;
    VisualItemSet* stone_hud = nullptr;
    TRect stone_rectangle;
    uint32_t stage = STAGE_FIND_STONE;
};

} // namespace torvik_interactive
