/*
 * Runs a clean-and-fix task described by a script table. The entries become tasks, which stay
 * fixed and fill the HUD slots; progress lives in the slots' states, going from lost to found to
 * spent. Taking and applying an item both change its slot first, then save and refresh the screen.
 */
#include "src/sceneplay/fixture_caf_screen.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

using namespace torvik_interactive;

namespace sceneplay {

TWindow* FixtureCafScreenDynamicCreate()
{
    return new FixtureCafScreen();
}

void FixtureCafScreen::initialize_caf_items(TLuaTable& table)
{
    for_each_subtable(table, "items", this, &FixtureCafScreen::read_task, true);
}

void FixtureCafScreen::read_task(TLuaTable& entry)
{
    Task task;
    task.slot = get_uint(entry, "slot", REQUIRED_UINT);
    task.name = get_required_string(entry, "name");
    task.description = get_required_string(entry, "description");
    task.scene_set = scene_items.get_set(entry, "set");
    task.cursor_set = read_carried_picture(entry, "cursor_set");
    task.silhouette_set = hud_items.get_set(entry, "silhouette_set");
    task.target_set = scene_items.get_set(entry, "target_set");
    tasks.push_back(task);
}

bool FixtureCafScreen::is_caf_completed() const
{
    // A scene with no items counts as completed, so nothing waits for a task that cannot be done.
    return done || tasks.empty();
}

void FixtureCafScreen::store_scene_fields(StandardScreenState&) const {}

void FixtureCafScreen::restore_scene_fields(const StandardScreenState& state)
{
    done = state.get_u8(scene_record::CAF_DONE) != 0;
}

void FixtureCafScreen::populate_caf_slots()
{
    // Each task's slot is set up afresh as lost, whatever state it had.
    delete_caf_item_slots();
    for (const Task& task : tasks)
        set_caf_item_slot(task.slot, CAF_ITEM_LOST, task.name, task.description, task.scene_set, task.cursor_set,
                          task.silhouette_set, false);
}

void FixtureCafScreen::update_sets() {}

bool FixtureCafScreen::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    // Refuses a set that belongs to no slot, and an item already found or spent, so it is not
    // taken twice.
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    CAFItem* entry = get_caf_slot(slot);
    entry->state = CAF_ITEM_FOUND;
    entry->configure(slot == get_selected_caf_slot());
    play_caf_sound(entry->item_name + "_take");
    save_state(true);
    update_screen();
    return true;
}

bool FixtureCafScreen::is_on_caf_target(const TPoint& point) const
{
    const Task* task = task_of_slot(get_selected_caf_slot());
    // With nothing selected no task matches, and the answer is false.
    return task && task->target_set->is_on_item(point, 0);
}

void FixtureCafScreen::caf_item_applied(const TPoint&)
{
    // Fetched before the selection is cleared below, after which the slot could not be found this
    // way.
    CAFItem* entry = get_caf_slot(get_selected_caf_slot());
    play_caf_sound(entry->item_name + "_apply");
    entry->state = CAF_ITEM_SPENT;
    entry->configure(false);
    select_caf_slot(-1);
    // The current item is already marked spent, so the last one completes the task. The flag is
    // set ahead of the HUD, save and screen calls, which then run with the task done.
    if (all_caf_slots_in_state(CAF_ITEM_SPENT)) {
        done = true;
        queue_requester(15);
        configure_hud();
    }
    save_state(true);
    update_screen();
}

const FixtureCafScreen::Task* FixtureCafScreen::task_of_slot(int slot) const
{
    // Matches the slot number, not the list position, so the table may list slots in any order.
    for (const Task& task : tasks)
        if (int(task.slot) == slot)
            return &task;
    return nullptr;
}

} // namespace sceneplay
