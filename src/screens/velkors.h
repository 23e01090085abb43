#pragma once
// Velkors: the scene whose clean-and-fix task rebuilds a flag. Penguins walk
// about the scene, each carrying a part of the flag, and run the faster the
// nearer the cursor comes; the player catches every one (a slot counts those
// left), and the assembled flag then rides on the cursor until it is put on
// the wrong flag, which the right one replaces. The child rescue is the
// generic one.
//
// "clean_and_fix" keys: "flag_part_count_description" and
// "flag_description" (string-table keys of the two slot texts; the count's
// first argument is the number of penguins left), "incorrect_flag_scene" and
// "correct_flag_scene" (scene sets), "flag_hud" (the flag at the cursor),
// "penguins" (scene sets, each with an image and a position animation, and
// a HUD silhouette named after it + "_silhouette"), and the speed curve:
// "normal_speed_distance" (200, 0..10000), "full_speed_distance" (50,
// 0..normal) and "full_speed_multiplier" (1, 1..100). Sounds of
// "caf_sounds": "flag_part_take", "flag_apply".
//
// Record: byte 569 the flag is in place; u32 at 732 the caught penguins
// (bit i for penguin i; 0 outside a cafkid visit). It is stored as the
// complement of the penguins still walking, so the bits past the list read
// as caught too.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* VelkorsDynamicCreate();

class Velkors : public SceneClass<Velkors, &VelkorsDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "Velkors";

    // How fast a penguin walks at the distance from the cursor: the
    // multiplier at the full-speed distance or nearer, 1.0 at the
    // normal-speed distance or farther, linear between. Equal distances
    // (a normal distance of 0 included) make it a step at that distance.
    static float penguin_speed(float distance, float full_speed_distance, float normal_speed_distance,
                               float full_speed_multiplier);

    void on_animate() override;
    void initialize_caf_items(TLuaTable& table) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;
    bool hint_caf_slot(int slot) override;
    // The penguins' count is never found; the flag goes on its pole only
    // to end the task.
    CAFItemState furthest_saved_state(int) const override
    {
        return first_enabled(penguins) ? CAF_ITEM_LOST : CAF_ITEM_FOUND;
    }

private:
    void update_flags_slot();

    std::list<VisualItemSet*> penguins;
    std::list<VisualItemSet*> silhouettes;
    VisualItemSet* incorrect_flag = nullptr;
    VisualItemSet* correct_flag = nullptr;
    VisualItemSet* flag_hud = nullptr;
    str count_key;
    str flag_key;
    float normal_speed_distance = 100.0f;
    float full_speed_distance = 0.0f;
    float full_speed_multiplier = 1.0f;
    bool done = false;
};

} // namespace torvik_interactive
