#pragma once
// TheBarn: the barn scene with an early aeroplane, whose propeller has come
// apart. Its clean-and-fix task: two propeller blades and the disk that
// holds them lie about the barn and are found in any order, each into a
// slot of its own; a found part is never carried (a click on its slot only
// says so). The third found makes the propeller, which rides on the cursor
// at once and is put onto the engine (the engine rectangle): the task is
// done. The child rescue is the generic one.
//
// Slots by stage: 0 collecting (0 and 1 the blades, both with the blade's
// text, 2 the disk, each lost until taken); 1 the propeller made (0 the
// propeller, found: carried, or waiting in its slot); 2 done (0 the
// propeller, spent).
//
// "clean_and_fix" keys: "blade_description", "disk_description",
// "propeler_description" (string-table keys of the slot texts),
// "incorrect_blade_1", "incorrect_blade_2", "incorrect_disk" (scene sets of
// the lost parts, each with a HUD silhouette named after it +
// "_silhouette"), "placed_propler" (the propeller on the engine, a scene
// set), "hud_propler" (the propeller at the cursor) and "engine_rectangle"
// ({x, y, width, height}, required). Sounds of "caf_sounds": "blade_take",
// "disk_take", "propeler_apply".
//
// Record: byte 569 the task is done (stage 2); u32 at 716 the stage.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* TheBarnDynamicCreate();

class TheBarn : public SceneClass<TheBarn, &TheBarnDynamicCreate> {
public:
    TheBarn();

    static constexpr const char* TYPE_NAME = "TheBarn";

    void initialize_caf_items(TLuaTable& table) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void caf_item_applied(const TPoint& point) override;

private:
    enum Stage : uint32_t { STAGE_COLLECTING = 0, STAGE_PROPELLER_MADE = 1, STAGE_DONE = 2 };

    // A lost part of the propeller: its scene set and HUD silhouette.
    struct Part {
        VisualItemSet* scene_set = nullptr;
        VisualItemSet* silhouette = nullptr;
    };
    static constexpr unsigned PART_COUNT = 3;

    void read_part(TLuaTable& table, unsigned slot, const char* key);

    str blade_description;
    str disk_description;
    str propeller_description;
    // In the order of their slots: blade 1, blade 2, the disk.
    Part parts[PART_COUNT];
    VisualItemSet* propeller_hud = nullptr;
    VisualItemSet* placed_propeller = nullptr;
    uint32_t stage = STAGE_COLLECTING;
};

} // namespace torvik_interactive
