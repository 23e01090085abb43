#include "src/screens/titanic.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

// The slots, in the order the HUD shows them.
const int SCREWDRIVER_SLOT = 0;
const int LEFT_BINOCULAR_SLOT = 1;
const int RIGHT_BINOCULAR_SLOT = 2;

// Requesters: a binocular taken (it is carried at once); one binocular on
// the mount; the screwdriver used before both are; both on the mount; the
// screwdriver taken once both are (carried at once); nothing left to find;
// the binoculars fastened.
const RequesterType BINOCULAR_TAKEN = 7;
const RequesterType ONE_BINOCULAR_PLACED = 8;
const RequesterType SCREWDRIVER_TOO_EARLY = 9;
const RequesterType BOTH_BINOCULARS_PLACED = 10;
const RequesterType SCREWDRIVER_TAKEN = 11;
const RequesterType EVERYTHING_FOUND = 12;

const char* const MISSING_TARGET_RECTANGLE =
    "target_rectangle used to detect area of of the binocular was not specified";

} // namespace

TWindow* TitanicDynamicCreate()
{
    return new Titanic();
}

// --- Reading the description ---

void Titanic::initialize_caf_items(TLuaTable& table)
{
    keep_done_flag(done);
    binocular_left.description = get_required_string(table, "binocular_left_description");
    binocular_right.description = get_required_string(table, "binocular_right_description");
    screwdriver.description = get_required_string(table, "screwdriver_description");
    binocular_left.scene = scene_items.get_set(table, "binocular_left_scene");
    binocular_left.silhouette = read_silhouette(table, "binocular_left_scene");
    binocular_right.scene = scene_items.get_set(table, "binocular_right_scene");
    binocular_right.silhouette = read_silhouette(table, "binocular_right_scene");
    screwdriver.scene = scene_items.get_set(table, "screwdriver_scene");
    screwdriver.silhouette = read_silhouette(table, "screwdriver_scene");
    binocular_left_correct = scene_items.get_set(table, "binocular_left_correct");
    binocular_right_correct = scene_items.get_set(table, "binocular_right_correct");
    screws = scene_items.get_set(table, "screws");
    binocular_left.cursor = read_carried_picture(table, "binocular_left_hud");
    binocular_right.cursor = read_carried_picture(table, "binocular_right_hud");
    screwdriver.cursor = read_carried_picture(table, "screwdriver_hud");
    target_rectangle = read_rectangle(table, "target_rectangle", MISSING_TARGET_RECTANGLE);
}

// --- Slots and sets ---

void Titanic::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    set_part_slot(SCREWDRIVER_SLOT, "screwdriver", screwdriver);
    set_part_slot(LEFT_BINOCULAR_SLOT, "leftbinocular", binocular_left);
    set_part_slot(RIGHT_BINOCULAR_SLOT, "rightbinocular", binocular_right);
}

void Titanic::set_part_slot(int slot, const char* name, const Part& part)
{
    set_caf_item_slot(unsigned(slot), CAF_ITEM_LOST, name, part.description, part.scene, part.cursor,
                      part.silhouette, false);
}

bool Titanic::both_binoculars_fixed() const
{
    return get_caf_slot_state(LEFT_BINOCULAR_SLOT) == CAF_ITEM_SPENT &&
           get_caf_slot_state(RIGHT_BINOCULAR_SLOT) == CAF_ITEM_SPENT;
}

void Titanic::update_sets()
{
    set_caf_hint("titanic_mission_hint_caf");
    // Outside the task's visit the bridge shows mended.
    bool mended = get_visit_type() != VISIT_CAF_KID;
    screws->set_enabled(done || mended);
    binocular_left_correct->set_enabled(get_caf_slot_state(LEFT_BINOCULAR_SLOT) == CAF_ITEM_SPENT || mended);
    binocular_right_correct->set_enabled(get_caf_slot_state(RIGHT_BINOCULAR_SLOT) == CAF_ITEM_SPENT || mended);
}

// --- Clicks ---

bool Titanic::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    mark_caf_slot(slot, CAF_ITEM_FOUND);
    if (slot == SCREWDRIVER_SLOT)
        take_screwdriver();
    else
        take_binocular(slot);
    // The three slots are all the task has: none lost, nothing is left to
    // find.
    if (get_first_used_caf_slot(CAF_ITEM_LOST) < 0)
        queue_requester(EVERYTHING_FOUND);
    save_state(true);
    update_screen();
    return true;
}

void Titanic::take_screwdriver()
{
    play_caf_sound("screwdriver_take");
    // Before the binoculars are on the mount it has nothing to fasten: it
    // waits in its slot.
    if (!both_binoculars_fixed())
        return;
    carry_caf_slot(SCREWDRIVER_SLOT);
    queue_requester(SCREWDRIVER_TAKEN);
}

void Titanic::take_binocular(int slot)
{
    carry_caf_slot(slot);
    queue_requester(BINOCULAR_TAKEN);
    play_caf_sound("binocular_take");
}

void Titanic::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    if (!target_rectangle.Contains(point))
        return;
    valid_click(false);
    if (get_selected_caf_slot() == SCREWDRIVER_SLOT) {
        if (!both_binoculars_fixed()) {
            // Nothing to fasten yet: the screwdriver stays at the cursor,
            // and nothing changed that the record would keep.
            queue_requester(SCREWDRIVER_TOO_EARLY);
            return;
        }
        fasten_binoculars();
    } else {
        place_binocular(get_selected_caf_slot());
    }
    update_screen();
    save_state(true);
}

void Titanic::fasten_binoculars()
{
    play_caf_sound("screwdriver_apply");
    valid_scene_click();
    mark_caf_slot(SCREWDRIVER_SLOT, CAF_ITEM_SPENT);
    select_caf_slot(-1);
    done = true;
    queue_requester(CLEAN_AND_FIX_COMPLETED);
    update_sets();
    configure_hud();
}

void Titanic::place_binocular(int slot)
{
    play_caf_sound("binocular_apply");
    valid_scene_click();
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    select_caf_slot(-1);
    if (both_binoculars_fixed()) {
        queue_requester(BOTH_BINOCULARS_PLACED);
        // A screwdriver found before goes onto the cursor now.
        if (get_caf_slot_state(SCREWDRIVER_SLOT) == CAF_ITEM_FOUND)
            carry_caf_slot(SCREWDRIVER_SLOT);
    } else {
        queue_requester(ONE_BINOCULAR_PLACED);
    }
    update_sets();
}

CAFItemState Titanic::furthest_saved_state(int slot) const
{
    return slot == SCREWDRIVER_SLOT ? CAF_ITEM_FOUND : CAF_ITEM_SPENT;
}

bool Titanic::hint_caf_slot(int slot)
{
    return hint_lost_caf_slot(slot);
}

} // namespace torvik_interactive
