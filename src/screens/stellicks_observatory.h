#pragma once
// StellicksObservatory: the observatory scene, whose clean-and-fix task mends
// the telescope. Its weight, its tube and its wheel lie about the room and
// are found one after the other, in that order (a part not yet asked for is
// a set like any other); each rides on the cursor as soon as it is taken,
// and goes onto its own place at the instrument, where its placed picture
// shows it mounted. The child rescue is the generic one.
//
// "clean_and_fix" keys, all required: "weight_description",
// "tube_description" and "wheel_description" (string-table keys of the slot
// texts); for each part P of weight, tube and wheel, "P_incorrect" (the
// scene set where it lies, with a HUD silhouette named after that set +
// "_silhouette"), "P_placed" (the scene set showing it mounted, the target
// of the carried part: hit by its box even while hidden) and "P_hud" (the
// HUD set at the cursor); "broken_binocular" and "fixed_binocular" (scene
// sets of the instrument). Sounds of "caf_sounds": "weight_take",
// "tube_take", "wheel_take", "weight_apply", "tube_apply", "wheel_apply".
//
// In the cafkid visit the instrument itself stays broken and the placed
// parts show the repair; the other visits show the fixed instrument with
// every part mounted.
//
// Record: byte 569 the telescope is whole (stage 3); u32 at 648 the stage:
// 0, 1 and 2 while the weight, the tube and the wheel are the part to find
// and mount, 3 once all three are.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* StellicksObservatoryDynamicCreate();

class StellicksObservatory : public SceneClass<StellicksObservatory, &StellicksObservatoryDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "StellicksObservatory";

    void initialize_caf_items(TLuaTable& table) override;

    // The parts, in the order the task asks for them; the stage is the
    // index of the part asked for.
    static constexpr unsigned PART_COUNT = 3;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    // Every part is mounted in stage 3: nothing can be carried then.
    void apply_attachment_click(const TPoint& point) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;

private:
    struct Part {
        str description;
        VisualItemSet* scene = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* placed = nullptr;
        VisualItemSet* hud = nullptr;
    };

    Part parts[PART_COUNT];
    VisualItemSet* broken_instrument = nullptr;
    VisualItemSet* fixed_instrument = nullptr;
    unsigned stage = 0;
};

} // namespace torvik_interactive
