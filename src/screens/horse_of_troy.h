#pragma once
// HorseofTroy: the wooden horse before the walls of Troy, which has lost
// the four wheels of its platform. Its clean-and-fix task: the four wheels
// lie about the camp and are taken one by one, but none can be carried
// before the hammer is found, which the fourth calls for; with the hammer
// found each wheel rides on the cursor from its slot and is fitted to its
// own place on the platform, and any other place leaves it at the cursor.
// The task is done once all four are fitted.
//
// Stages: 0 the wheels are taken (slots 0 to 3, each lost until taken); 1
// the hammer is to be found (slot 0, lost); 2 the wheels are fitted (slots
// 0 to 3, found, each spent once fitted); 4 done (no slots). 3 is not used.
// A counter goes with them: the wheels taken in stage 0, and from stage 1
// on the product of the primes of the wheels fitted (2, 3, 5, 7 for wheels
// 1 to 4), which starts at 1 and passes 200 with the fourth; the placed
// wheels show by it.
//
// The child hides in the horse's head, nailed shut. Once a gadget has found
// it, the pliers are taken (they ride on the cursor, and the mission hint
// puts them back onto it once dropped); each nail clicked with them comes
// out, the pliers staying on the cursor, and the last one takes the head
// off and frees the child.
//
// "clean_and_fix" keys: "wheel_description_1" .. "wheel_description_4" and
// "hammer_description" (string-table keys of the slot texts);
// "wheel_incorrect_1" .. "wheel_incorrect_4" and "hammer_hidden" (scene
// sets where they lie, each with a HUD silhouette named after it +
// "_silhouette"); "wheel_placed_1" .. "wheel_placed_4" (scene sets of the
// fitted wheels, hidden as they are read: they show by the counter);
// "wheel_hud_1" .. "wheel_hud_4" and "hammer_hud" (the pictures at the
// cursor). "child_rescue"."screen_specific" keys: "pliers" (scene set),
// "pliers_hud" (the pliers at the cursor), "horse_head" (scene set) and
// "nails_scene" (scene sets, 1 to 32). Sounds of "caf_sounds":
// "wheel_take", "hammer_take", "wheel_apply"; of "kid_sounds":
// "pliers_take", "nail_removed", "child_rescued_sound".
//
// Record: u32 at 528 the nails pulled (the complement of the nails still
// in, written in every visit); byte 569 the task is done (stage 4); u32 at
// 688 the stage; u32 at 700 the counter.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* HorseofTroyDynamicCreate();

class HorseofTroy : public SceneClass<HorseofTroy, &HorseofTroyDynamicCreate> {
public:
    HorseofTroy();

    static constexpr const char* TYPE_NAME = "HorseofTroy";

    static constexpr unsigned WHEEL_COUNT = 4;

    void initialize_caf_items(TLuaTable& table) override;

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    void update_child_rescue_visualization() override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;
    void mouse_pressed_with_rescue_item_active(const TPoint& point) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;
    void parts_assembled() override;
    // The hammer stays in its slot: the wheels are what is carried.
    bool carried_on_take(int) const override { return false; }
    // Taking the hammer moves on to the fitting, where wheels are fitted
    // within the stage.
    CAFItemState furthest_saved_state(int slot) const override;
    // Once the wheels are taken, the counter is the truth about which wheels
    // are fitted: in the fitting, one that is no product of distinct wheel
    // primes (0 among them) is made the product of the wheels whose slots
    // are spent, and the wheels' slots follow it; all four fitted end the
    // task. Before the fitting it is 1 (no wheel), after it 210 (all four).
    void go_on_from_done_steps() override;

private:
    // Stage 3 is none of the task's.
    enum Stage : uint32_t { STAGE_WHEELS = 0, STAGE_HAMMER = 1, STAGE_FIT = 2, STAGE_UNUSED = 3, STAGE_DONE = 4 };

    struct Wheel {
        str description;
        VisualItemSet* scene = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* placed = nullptr;
        VisualItemSet* hud = nullptr;
    };

    void read_wheel(TLuaTable& table, unsigned index);
    void set_wheel_slot(unsigned index, CAFItemState state);
    bool is_fitted(unsigned index) const;
    // The product of the primes of the wheels whose slots are spent.
    uint32_t spent_wheels_product() const;

    Wheel wheels[WHEEL_COUNT];
    str hammer_description;
    VisualItemSet* hammer = nullptr;
    VisualItemSet* hammer_silhouette = nullptr;
    VisualItemSet* hammer_hud = nullptr;
    uint32_t stage = STAGE_WHEELS;
    uint32_t counter = 0;

    VisualItemSet* pliers = nullptr;
    VisualItemSet* pliers_hud = nullptr;
    VisualItemSet* horse_head = nullptr;
    std::list<VisualItemSet*> nails;
};

} // namespace torvik_interactive
