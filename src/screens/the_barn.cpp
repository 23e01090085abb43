#include "src/screens/the_barn.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 716;  // u32

const unsigned BLADE_1_SLOT = 0;
const unsigned BLADE_2_SLOT = 1;
const unsigned DISK_SLOT = 2;
// Once made, the propeller takes the first blade's slot.
const unsigned PROPELLER_SLOT = 0;

// Requesters: a part found with others still lost; the propeller made (and
// carried); a found part's slot clicked (a part is never carried); the task
// done.
const RequesterType PART_FOUND = 7;
const RequesterType PROPELLER_MADE = 8;
const RequesterType PART_NOT_CARRIED = 9;

} // namespace

TWindow* TheBarnDynamicCreate()
{
    return new TheBarn();
}

TheBarn::TheBarn()
{
    parts_assembly.part_slots = {int(BLADE_1_SLOT), int(BLADE_2_SLOT), int(DISK_SLOT)};
    parts_assembly.part_taken = PART_FOUND;
    parts_assembly.part_not_carried = PART_NOT_CARRIED;
    parts_assembly.item_slot = int(PROPELLER_SLOT);
    parts_assembly.assembled = PROPELLER_MADE;
    parts_assembly.follow_stage(stage, STAGE_COLLECTING, STAGE_PROPELLER_MADE);
}

// --- Reading the description ---

void TheBarn::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_DONE);
    blade_description = get_required_string(table, "blade_description");
    disk_description = get_required_string(table, "disk_description");
    propeller_description = get_required_string(table, "propeler_description");
    read_part(table, BLADE_1_SLOT, "incorrect_blade_1");
    read_part(table, BLADE_2_SLOT, "incorrect_blade_2");
    read_part(table, DISK_SLOT, "incorrect_disk");
    placed_propeller = scene_items.get_set(table, "placed_propler");
    propeller_hud = read_carried_picture(table, "hud_propler");
    read_caf_target(table, "engine_rectangle", "engine_rectangle was not specified");
}

void TheBarn::read_part(TLuaTable& table, unsigned slot, const char* key)
{
    parts[slot].scene_set = scene_items.get_set(table, key);
    parts[slot].silhouette = read_silhouette(table, key);
}

// --- Slots and sets ---

void TheBarn::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    if (stage == STAGE_COLLECTING) {
        // Both blades are alike: one text names either.
        set_caf_item_slot(BLADE_1_SLOT, CAF_ITEM_LOST, "blade1", blade_description, parts[BLADE_1_SLOT].scene_set,
                          nullptr, parts[BLADE_1_SLOT].silhouette, false);
        set_caf_item_slot(BLADE_2_SLOT, CAF_ITEM_LOST, "blade2", blade_description, parts[BLADE_2_SLOT].scene_set,
                          nullptr, parts[BLADE_2_SLOT].silhouette, false);
        set_caf_item_slot(DISK_SLOT, CAF_ITEM_LOST, "disk", disk_description, parts[DISK_SLOT].scene_set, nullptr,
                          parts[DISK_SLOT].silhouette, false);
    } else {
        set_caf_item_slot(PROPELLER_SLOT, CAF_ITEM_FOUND, "propeler", propeller_description, nullptr, propeller_hud,
                          nullptr, false);
    }
}

void TheBarn::update_sets()
{
    set_caf_hint(stage == STAGE_PROPELLER_MADE ? "barn_mission_hint_attach_propeller"
                                               : "barn_mission_hint_find_propeller_parts");
    placed_propeller->set_enabled(stage == STAGE_DONE || get_visit_type() != VISIT_CAF_KID);
    if (stage != STAGE_COLLECTING) {
        // The parts are in the propeller now; no slot would take them.
        for (Part& part : parts) {
            part.scene_set->set_enabled(false);
            part.silhouette->set_enabled(false);
        }
    }
}

// --- Clicks ---

bool TheBarn::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (!is_part_slot(slot) || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    play_caf_sound(unsigned(slot) == DISK_SLOT ? "disk_take" : "blade_take");
    // Before the last part this only queues its news; the last makes the
    // propeller and puts it on the cursor.
    take_caf_slot(slot);
    save_state(true);
    update_screen();
    return true;
}

void TheBarn::caf_item_applied(const TPoint&)
{
    play_caf_sound("propeler_apply");
    mark_caf_slot(get_selected_caf_slot(), CAF_ITEM_SPENT);
    select_caf_slot(-1);
    stage = STAGE_DONE;
    update_sets();
    task_completed();
    save_state(true);
    update_screen();
}

} // namespace torvik_interactive
