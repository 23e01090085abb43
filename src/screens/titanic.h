#pragma once
// Titanic: the ship's bridge, whose clean-and-fix task mends the bridge's
// binoculars. The left and the right binocular lie about the bridge; each
// goes onto the cursor as soon as it is found and is put onto the mount
// (the target rectangle), in either order. The screwdriver can be found at
// any time, but it fastens the binoculars (the screws appear) only once
// both are on the mount, and that ends the task. The child rescue is the
// generic one.
//
// "clean_and_fix" keys: "binocular_left_description",
// "binocular_right_description" and "screwdriver_description" (string-table
// keys of the slot texts); the scene sets where the three lie,
// "binocular_left_scene", "binocular_right_scene" and "screwdriver_scene"
// (each with a HUD silhouette named after it + "_silhouette"); the scene
// sets of the mended mount, "binocular_left_correct",
// "binocular_right_correct" and "screws"; the cursor pictures
// "binocular_left_hud", "binocular_right_hud" and "screwdriver_hud"; and
// "target_rectangle" {x, y, width, height}, where the three are applied.
// Sounds of "caf_sounds": "binocular_take", "screwdriver_take",
// "binocular_apply", "screwdriver_apply".
//
// Record: byte 569 the binoculars are fastened. That is the scene's only
// field: the slot states tell which binocular is on the mount.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* TitanicDynamicCreate();

class Titanic : public SceneClass<Titanic, &TitanicDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "Titanic";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void apply_attachment_click(const TPoint& point) override;
    bool hint_caf_slot(int slot) override;
    // The binoculars go onto the mount within the task; the screwdriver
    // ends it.
    CAFItemState furthest_saved_state(int slot) const override;

private:
    // One of the three things the task needs.
    struct Part {
        str description;
        VisualItemSet* scene = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* cursor = nullptr;
    };

    // True when both binoculars are on the mount (their slots spent).
    bool both_binoculars_fixed() const;
    // A lost slot for the part.
    void set_part_slot(int slot, const char* name, const Part& part);
    void take_screwdriver();
    void take_binocular(int slot);
    void fasten_binoculars();
    void place_binocular(int slot);

    Part screwdriver;
    Part binocular_left;
    Part binocular_right;
    VisualItemSet* binocular_left_correct = nullptr;
    VisualItemSet* binocular_right_correct = nullptr;
    VisualItemSet* screws = nullptr;
    TRect target_rectangle;
    bool done = false;
};

} // namespace torvik_interactive
