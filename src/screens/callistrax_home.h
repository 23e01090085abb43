#pragma once
// CallistraxHome: a scholar's home, whose clean-and-fix task has three
// slots, each done on its own: the ink pot and the bundle of parchments lie
// lost about the room, and each goes onto the cursor as soon as it is found
// and is put on the writing desk; the paintings are taken off the walls one
// by one (a slot counts those left, and is spent when none is). The task is
// done when all three slots are spent, in whatever order.
//
// The child rescue: once a gadget has found the child, hidden in the bath,
// a click on the bath's closed plug pulls it and frees the child; any other
// click in the scene does nothing then. No rescue item is carried.
//
// "clean_and_fix" keys: "ink_description", "parchments_description" and
// "paintings_description" (string-table keys of the slot texts; the count's
// first argument is the number of paintings left); the scene sets
// "write_desk" (where ink and parchments go), "incorrect_ink" and
// "incorrect_parchments" (where they lie lost, each with a HUD silhouette
// named after it + "_silhouette"), "placed_ink" and "placed_parchments"
// (shown on the desk once there); the cursor pictures "hud_ink" and
// "hud_parchments"; and "paintings" (scene sets, at most 31, perhaps none,
// each with a HUD silhouette). "child_rescue"."screen_specific" keys:
// "plug_closed" and "plug_opened" (scene sets). Sounds of "caf_sounds":
// "inkwell_take", "parchment_take", "painting_take", "inkwell_apply",
// "parchment_apply"; of "kid_sounds": "plug_pulled".
//
// Record: byte 569 the task is done; u32 at 696 the paintings taken (bit i
// for painting i), kept as it is in every visit. The slot states tell where
// ink and parchments are; the child state (492) whether the plug is pulled.

#include "src/screens/painting_scene.h"

namespace torvik_interactive {

TWindow* CallistraxHomeDynamicCreate();

class CallistraxHome : public SceneClass<CallistraxHome, &CallistraxHomeDynamicCreate, PaintingScene> {
public:
    static constexpr const char* TYPE_NAME = "CallistraxHome";

    void initialize_caf_items(TLuaTable& table) override;
    // The task's line of the mission hint is set here, once, not with the
    // sets.
    void start_caf_gameplay() override;

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    // The plug shows pulled once the child was rescued; then the screen's
    // own restore.
    void restore_child_rescue_state(const StandardScreenState& state) override;
    VisualItemSet* get_child_hint_item() const override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;
    // The ink and the parchments go onto the desk within the task; the
    // paintings' count is never found.
    CAFItemState furthest_saved_state(int slot) const override;
    // Every slot spent: done.
    void go_on_from_done_steps() override;

private:
    // Ink or parchments: lost in the scene, then carried, then on the desk.
    struct DeskItem {
        str description;
        VisualItemSet* lost = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* cursor = nullptr;
        VisualItemSet* placed = nullptr;
    };

    void read_desk_item(DeskItem& item, TLuaTable& table, const char* description_key, const char* lost_key,
                        const char* cursor_key, const char* placed_key);
    void set_desk_item_slot(int slot, const char* name, const DeskItem& item);
    void take_desk_item(int slot);
    void take_painting_off(int index);
    // Every painting off the walls: the mask holds each of the list's bits.
    bool all_paintings_taken() const;
    // Done once every slot is spent: then the task's end.
    void check_done();
    int painting_index(const VisualItemSet* set) const;

    DeskItem ink;
    DeskItem parchments;
    VisualItemSet* write_desk = nullptr;
    VisualItemSet* plug_closed = nullptr;
    VisualItemSet* plug_opened = nullptr;
};

} // namespace torvik_interactive
