#pragma once
// TheGalleon: the ship scene. Its clean-and-fix task mends the compass: a
// red and a white needle part lie about the deck and, both found, become the
// compass needle, which rides on the cursor at once; the needle and the
// compass glass are each put into the compass (the correct-placement
// rectangle), in either order. The glass rides on the cursor as soon as it
// is taken and may go in before the needle is whole; the parts themselves
// are never carried. With both in, the task is done. The child rescue is the
// generic one.
//
// Slots by stage: 0 collecting (0 the glass, 1 the red part, 2 the white
// part, each lost until taken); 1 the needle assembled (0 the glass as it
// stood, 1 the needle, found and carried); 2 done (none).
//
// "clean_and_fix" keys: "correct_placement" (rectangle {x, y, width,
// height}, required), "red_needle_description", "white_needle_description",
// "needle_description", "glass_description" (string-table keys of the slot
// texts), "incorrect_red_needle", "incorrect_white_needle", "incorrect_glass"
// (scene sets of the lost items, each with a HUD silhouette named after it
// + "_silhouette"), "placed_needle", "placed_glass" (scene sets of the
// mended compass) and "hud_needle", "hud_glass" (the pictures at the
// cursor). Sounds of "caf_sounds": "glass_take", "needle_part_take",
// "glass_apply", "needle_apply".
//
// Record: byte 569 the task is done (stage 2); u32 at 644 the stage.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* TheGalleonDynamicCreate();

class TheGalleon : public SceneClass<TheGalleon, &TheGalleonDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "TheGalleon";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void caf_item_applied(const TPoint& point) override;
    // The glass goes in at any time, the needle within its stage; the two
    // halves are only found.
    CAFItemState furthest_saved_state(int slot) const override;
    // The glass and the needle both in: done.
    void go_on_from_done_steps() override;

private:
    enum Stage : uint32_t { STAGE_COLLECTING = 0, STAGE_NEEDLE_ASSEMBLED = 1, STAGE_DONE = 2 };

    // A needle part: found in the scene, kept in its slot until both are.
    struct NeedlePart {
        str description;
        VisualItemSet* scene_set = nullptr;
        VisualItemSet* silhouette = nullptr;
    };

    void set_glass_slot(bool with_silhouette);
    void set_part_slot(unsigned slot, const char* item_name, const NeedlePart& part);
    bool is_slot_spent(unsigned slot) const;

    NeedlePart red_needle;
    NeedlePart white_needle;
    str needle_description;
    VisualItemSet* needle_hud = nullptr;
    VisualItemSet* placed_needle = nullptr;
    str glass_description;
    VisualItemSet* incorrect_glass = nullptr;
    VisualItemSet* glass_silhouette = nullptr;
    VisualItemSet* glass_hud = nullptr;
    VisualItemSet* placed_glass = nullptr;
    uint32_t stage = STAGE_COLLECTING;
};

} // namespace torvik_interactive
