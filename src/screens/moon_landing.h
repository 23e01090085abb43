#pragma once
// MoonLanding: the lunar module on the moon, whose clean-and-fix task mends
// its oxygen line. The line's valve lies lost on the moon; found, it goes
// onto the cursor at once and is put into its place on the line (the
// placement rectangle), where a tutorial arrow points while it is carried
// or waits in its slot. Mounted, the valve still has to be turned by a
// click on it: the air flows, the fogged glass of the module's window fades
// away and the task is done.
//
// The child rescue is the generic one with a step in front of it: once a
// gadget has found the child, the walkie-talkie has to be taken first
// (RequesterType 20), and only then the rescue item.
//
// "clean_and_fix" keys: "valve_description" (string-table key of the slot
// text); the scene sets "valve_scene" (where the valve lies, with a HUD
// silhouette named after it + "_silhouette"), "valve_closed" and
// "valve_opened" (the mounted valve before and after turning) and
// "bad_glass" (the fogged glass, never hit by a click); the cursor picture
// "valve_hud"; and "valve_placement_rectangle" {x, y, width, height}.
// "child_rescue"."screen_specific" keys: "walkie_talkie_scene" (scene set),
// then those of the generic rescue item. Sounds of "caf_sounds":
// "valve_take", "valve_apply", "valve_turned"; of "kid_sounds":
// "walkie_item_take" besides the rescue item's.
//
// Record: byte 568 the walkie-talkie is taken, byte 569 the valve is
// turned. The slot's state tells whether the valve is found or mounted.

#include "src/screens/scene_screen.h"

namespace torvik_interactive {

TWindow* MoonLandingDynamicCreate();

class MoonLanding : public SceneClass<MoonLanding, &MoonLandingDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "MoonLanding";

    void initialize_caf_items(TLuaTable& table) override;
    // The valve's place, while the valve is found and not yet mounted.
    void get_caf_arrows(std::list<TPoint>& out) const override;

    // The walkie-talkie's step of the rescue, before the rescue item's.
    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    void restore_child_rescue_state(const StandardScreenState& state) override;
    void store_child_rescue_state(StandardScreenState& state) override;
    void update_child_rescue_visualization() override;
    void update_child_rescue_hint() override;
    VisualItemSet* get_child_hint_item() const override;
    bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set) override;

protected:
    void store_scene_fields(StandardScreenState& state) const override;
    void restore_scene_fields(const StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    // The valve lying on the moon, or the mounted valve to be turned.
    bool take_caf_item(VisualItemSet* set) override;
    void caf_item_applied(const TPoint& point) override;
    // The valve is mounted within the task: turning it ends it.
    CAFItemState furthest_saved_state(int) const override { return CAF_ITEM_SPENT; }

private:
    bool valve_mounted() const;
    void take_valve();
    void turn_valve();
    // The walkie-talkie is still to be taken before the rescue item.
    bool walkie_talkie_first() const;

    str valve_description;
    VisualItemSet* valve_scene = nullptr;
    VisualItemSet* valve_silhouette = nullptr;
    VisualItemSet* valve_hud = nullptr;
    VisualItemSet* valve_closed = nullptr;
    VisualItemSet* valve_opened = nullptr;
    VisualItemSet* bad_glass = nullptr;
    VisualItemSet* walkie_talkie = nullptr;
    bool walkie_talkie_taken = false;
    bool done = false;
};

} // namespace torvik_interactive
