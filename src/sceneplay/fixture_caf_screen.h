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

#include "src/screens/standard_screen.h"

#include <vector>

namespace sceneplay {

TWindow* FixtureCafScreenDynamicCreate();

class FixtureCafScreen : public torvik_interactive::StandardScreen {
public:
    static TClassId ClassId();
    const char* GetTypeName() const override { return "FixtureCafScreen"; }
    bool IsKindOf(TClassId id) const override;

    void initialize_caf_items(TLuaTable& table) override;
    void restore_caf_state(const torvik_interactive::StandardScreenState& state) override;
    void store_caf_state(torvik_interactive::StandardScreenState& state) const override;
    void start_caf_gameplay() override;
    bool caf_mouse_down(const TPoint& point) override;
    bool is_caf_completed() const override;
    const torvik_interactive::Image* get_caf_attached_image(float& scale) const override;
    void caf_escape_pressed() override;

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
    void populate_caf_slots();
    bool click_without_attachment(const TPoint& point);
    void apply_attachment_click(const TPoint& point);
    const Task* task_of_slot(int slot) const;

    std::vector<Task> tasks;
    bool done = false;
};

} // namespace sceneplay
