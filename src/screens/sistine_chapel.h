#pragma once
// SistineChapel: the chapel scene, whose clean-and-fix task paints over a
// green spot that spoils a fresco. Three paint cans (yellow, white, red) and
// a clean brush lie about the chapel; each is found into a slot of its own
// and none can be carried alone (a click on a found one's slot only says
// so). The fourth found makes the coloured brush, which goes onto the cursor
// at once and is put on the green spot: the spot is gone and the task done.
// The child rescue is the generic one.
//
// "clean_and_fix" keys: "brush_description", "yellow_description",
// "white_description" and "red_description" (string-table keys of the slot
// texts; the coloured brush's slot shows the brush's text), "yellow_color",
// "white_color", "red_color" and "brush" (scene sets, each with a HUD
// silhouette named after it + "_silhouette"), "green" (the spot, a scene
// set) and "brush_with_color" (the coloured brush at the cursor). Sounds of
// "caf_sounds": "can_take", "brush_take", "brush_apply".
//
// Record: byte 569 the spot is painted over; u32 at 636 the stage, 0 while
// the cans and the brush are collected, 1 once the coloured brush is made.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* SistineChapelDynamicCreate();

class SistineChapel : public SceneClass<SistineChapel, &SistineChapelDynamicCreate> {
public:
    SistineChapel();

    static constexpr const char* TYPE_NAME = "SistineChapel";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;
    bool hint_caf_slot(int slot) override;

private:
    // The three cans and the clean brush, in the order of their slots.
    struct Part {
        str key;
        VisualItemSet* set = nullptr;
        VisualItemSet* silhouette = nullptr;
    };
    static constexpr unsigned PART_COUNT = 4;

    Part parts[PART_COUNT];
    VisualItemSet* green = nullptr;
    VisualItemSet* brush_with_color = nullptr;
    bool done = false;
    uint32_t stage = 0;
};

} // namespace torvik_interactive
