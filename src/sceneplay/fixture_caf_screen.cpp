#include "src/sceneplay/fixture_caf_screen.h"

#include "src/core/config_readers.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

using namespace torvik_interactive;

namespace sceneplay {

namespace {

// Byte 569 of the record: the clean-and-fix task is done (the scene
// selection reads it).
const size_t CAF_DONE = 569;

} // namespace

TWindow* FixtureCafScreenDynamicCreate()
{
    return new FixtureCafScreen();
}

TClassId FixtureCafScreen::ClassId()
{
    static const TClassId id = RegisterFactory(&FixtureCafScreenDynamicCreate);
    return id;
}

bool FixtureCafScreen::IsKindOf(TClassId id) const
{
    return id == ClassId() || StandardScreen::IsKindOf(id);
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
    task.cursor_set = hud_items.get_set(entry, "cursor_set");
    task.silhouette_set = hud_items.get_set(entry, "silhouette_set");
    task.target_set = scene_items.get_set(entry, "target_set");
    // Carried pictures show only at the cursor.
    task.cursor_set->set_enabled(false);
    tasks.push_back(task);
}

void FixtureCafScreen::populate_caf_slots()
{
    delete_caf_item_slots();
    for (const Task& task : tasks)
        set_caf_item_slot(task.slot, CAF_ITEM_LOST, task.name, task.description, task.scene_set, task.cursor_set,
                          task.silhouette_set, false);
}

void FixtureCafScreen::restore_caf_state(const StandardScreenState& state)
{
    done = state.get_u8(CAF_DONE) != 0;
    populate_caf_slots();
    restore_caf_item_slots(state);
}

void FixtureCafScreen::store_caf_state(StandardScreenState& state) const
{
    state.set_u8(CAF_DONE, done ? 1 : 0);
    store_caf_item_slots(state);
}

void FixtureCafScreen::start_caf_gameplay()
{
    configure_hud();
    queue_requester(6);
    update_screen();
}

bool FixtureCafScreen::is_caf_completed() const
{
    return done || tasks.empty();
}

bool FixtureCafScreen::caf_mouse_down(const TPoint& point)
{
    if (get_attachment_state() != ATTACHMENT_CAF_ITEM)
        return click_without_attachment(point);
    apply_attachment_click(point);
    return true;
}

bool FixtureCafScreen::click_without_attachment(const TPoint& point)
{
    int slot = find_caf_item_slot_for_position(point);
    if (slot >= 0) {
        valid_click(false);
        select_caf_slot(slot);
        ExtendedSoundManager::play_from_database("item_click", false, 1.0f, 0, 0);
        if (get_caf_slot_state(unsigned(slot)) == CAF_ITEM_FOUND)
            attach_caf_slot();
        return true;
    }
    if (VisualItem* item = hud_items.get_item(point)) {
        valid_click(false);
        if (is_hint_item(item)) {
            activate_hint();
            return true;
        }
        select_caf_slot(-1);
        return false;
    }
    // Empty ground is no blind click while the task runs.
    VisualItemSet* set = scene_items.get_set(point);
    if (!set)
        return true;
    scene_click();
    slot = find_caf_item_slot(*set);
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    valid_click(true);
    valid_scene_click();
    CAFItem* entry = get_caf_slot(slot);
    entry->state = CAF_ITEM_FOUND;
    entry->configure(slot == get_selected_caf_slot());
    play_caf_sound(entry->item_name + "_take");
    save_state(true);
    update_screen();
    return true;
}

void FixtureCafScreen::apply_attachment_click(const TPoint& point)
{
    if (hud_items.get_item(point)) {
        select_caf_slot(-1);
        valid_click(false);
        return;
    }
    scene_click();
    const Task* task = task_of_slot(get_selected_caf_slot());
    if (!task || !task->target_set->is_on_item(point, 0))
        return;
    valid_click(false);
    valid_scene_click();
    CAFItem* entry = get_caf_slot(get_selected_caf_slot());
    play_caf_sound(entry->item_name + "_apply");
    entry->state = CAF_ITEM_SPENT;
    entry->configure(false);
    select_caf_slot(-1);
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
    for (const Task& task : tasks)
        if (int(task.slot) == slot)
            return &task;
    return nullptr;
}

const Image* FixtureCafScreen::get_caf_attached_image(float& scale) const
{
    CAFItem* entry = get_caf_slot(get_selected_caf_slot());
    if (!entry)
        return nullptr;
    scale = 1.0f;
    return entry->get_attachment_image();
}

void FixtureCafScreen::caf_escape_pressed()
{
    select_caf_slot(-1);
}

} // namespace sceneplay
