#pragma once
// FixtureCafScreen: the fixture scene with a clean-and-fix task of its own,
// for the driver and the scene tests (the game's own scenes bring theirs).
// The task is the plainest a scene has: each item of the description's
// "clean_and_fix" table waits lost in the scene with a slot in the HUD; a
// click on it finds it, a click on its slot puts it on the cursor, and a
// click on its target spends it. The task is done once every slot is spent.
//
// "clean_and_fix" = { items = { { slot = N, name = NAME, description =
// STRING_ID, set = SCENE_SET, cursor_set = HUD_SET, silhouette_set =
// HUD_SET, target_set = SCENE_SET }, ... } }; the sounds NAME_take and
// NAME_apply come from the scene's "caf_sounds". The record keeps the slot
// states and the done flag (byte 569), as the game's scenes do.

#include "src/screens/scene_screen.h"

#include <vector>

namespace sceneplay {

TWindow* FixtureCafScreenDynamicCreate();

class FixtureCafScreen
    : public torvik_interactive::SceneClass<FixtureCafScreen, &FixtureCafScreenDynamicCreate> {
public:
    static constexpr const char* TYPE_NAME = "FixtureCafScreen";

    void initialize_caf_items(TLuaTable& table) override;
    bool is_caf_completed() const override;

protected:
    void store_scene_fields(torvik_interactive::StandardScreenState& state) const override;
    void restore_scene_fields(const torvik_interactive::StandardScreenState& state) override;
    void populate_caf_slots() override;
    void update_sets() override;
    bool take_caf_item(torvik_interactive::VisualItemSet* set) override;
    bool is_on_caf_target(const TPoint& point) const override;
    void caf_item_applied(const TPoint& point) override;

private:
    struct Task {
        unsigned slot;
        str name;
        str description;
        torvik_interactive::VisualItemSet* scene_set;
        torvik_interactive::VisualItemSet* cursor_set;
        torvik_interactive::VisualItemSet* silhouette_set;
        torvik_interactive::VisualItemSet* target_set;
    };

    void read_task(TLuaTable& entry);
    const Task* task_of_slot(int slot) const;

    std::vector<Task> tasks;
    bool done = false;
};

} // namespace sceneplay
