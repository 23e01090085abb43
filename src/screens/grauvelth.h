#pragma once
// Grauvelth: the airship, whose clean-and-fix task mends its engine. The
// pipes, the propeller and the valve lie about the deck; each goes onto the
// cursor as soon as it is found and is put into the engine (the engine
// rectangle), in any order. With all three mounted, the engine button starts
// the engine: its ambient sound and the propeller's turning. Visits other
// than the task's show the engine mended and running.
//
// The child rescue has steps of its own once a gadget has found the child,
// hidden in a nailed crate: the hammer is taken (it rides on the cursor) and
// used on the crate, which pulls its nails; then the parts of a crowbar are
// collected, the last of which puts the whole crowbar onto the cursor; the
// crowbar on the crate frees the child. A tool stays on the cursor until it
// is used (the HUD does not take it); one taken but not on the cursor waits
// in the mission hint, whose click carries it again.
//
// "clean_and_fix" keys: "pipes_description", "propeler_description" and
// "valve_description" (string-table keys of the slot texts); the scene sets
// where the three lie, "incorrect_pipes", "incorrect_propeler" and
// "incorrect_valve" (each with a HUD silhouette named after it +
// "_silhouette"); the scene sets of the three mounted, "placed_pipes",
// "placed_propeler" (perhaps a flip-book, started paused, which the running
// engine turns) and "placed_valve"; "button" (the engine's button); the
// cursor pictures "hud_pipes", "hud_propeler" and "hud_valve";
// "engine_rectangle" {x, y, width, height}, where the three are put; and,
// optional, "engine_sound", the name of an ambient sound of the screen
// (start it disabled) that the running engine switches on.
// "child_rescue"."screen_specific" keys: "hammer_scene" and "nails" (scene
// sets), "crowbar_scene" (scene sets, 1 to 32, the crowbar's parts),
// "hammer_hud" and "crowbar_hud" (cursor pictures), "crate_rectangle"
// {x, y, width, height}, where both tools are used. Sounds of "caf_sounds":
// "pipes_take", "propeler_take", "valve_take", "pipes_apply",
// "propeler_apply", "valve_apply", "button_apply"; of "kid_sounds":
// "hammer_take", "hammer_apply", "crowbar_part_take", "crowbar_apply".
//
// Record: byte 569 the engine runs; u32 at 516 the crowbar parts taken (bit
// i for part i; 0 outside a cafkid visit), stored as the complement of the
// parts still lying there. The slot states tell what is mounted; the child
// state (492) how far the rescue went, and a rescue saved under way starts
// again with the child found and every crowbar part back.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* GrauvelthDynamicCreate();

class Grauvelth : public SceneClass<Grauvelth, &GrauvelthDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "Grauvelth";

    void initialize_caf_items(TLuaTable& table) override;

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    void update_child_rescue_visualization() override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;
    void mouse_pressed_with_rescue_item_active(const TPoint& point) override;

protected:
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(VisualItemSet* set) override;
    void caf_item_applied(const TPoint& point) override;
    // Every part is mounted within the task: the engine button ends it.
    CAFItemState furthest_saved_state(int) const override { return CAF_ITEM_SPENT; }

private:
    // Pipes, propeller or valve: lost on the deck, carried, then mounted.
    struct EnginePart {
        str description;
        VisualItemSet* lost = nullptr;
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* cursor = nullptr;
        VisualItemSet* placed = nullptr;
    };

    void read_engine_part(EnginePart& part, TLuaTable& table, const char* name);
    bool all_parts_mounted() const;
    void take_engine_part(int slot);
    // With every part mounted, the button starts the engine: the task's end.
    bool is_on_button() const;
    void start_engine();
    // The engine sound on, and the mounted propeller turning.
    void run_engine();
    // The hammer used on the crate.
    void open_crate();

    static constexpr int PART_COUNT = 3;
    EnginePart parts[PART_COUNT];
    VisualItemSet* button = nullptr;
    AmbientSound* engine_sound = nullptr;
    bool done = false;

    VisualItemSet* hammer = nullptr;
    VisualItemSet* hammer_hud = nullptr;
    std::list<VisualItemSet*> crowbar_parts;
    VisualItemSet* crowbar_hud = nullptr;
    VisualItemSet* nails = nullptr;
    TRect crate_rectangle;
};

} // namespace torvik_interactive
