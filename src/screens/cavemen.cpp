#include "src/screens/cavemen.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 736;  // u32

// The stone's slot, then the pencil's parts' slots, then the pencil in the
// first.
const int STONE_SLOT = 0;
const int STICK_SLOT = 0;
const int CHARCOAL_SLOT = 1;
const int CORD_SLOT = 2;
const int PENCIL_SLOT = 0;

// Requesters: the stone found, the stone on the carving rock, a part of the
// pencil found with others still to find, the pencil made (and carried), a
// found part's slot clicked, the task done.
const RequesterType STONE_FOUND = 7;
const RequesterType STONE_PLACED = 8;
const RequesterType PART_FOUND = 9;
const RequesterType PENCIL_MADE = 10;
const RequesterType PART_NOT_CARRIED = 11;

// Each part's slot name, string key, scene set and take sound, in slot
// order.
struct PartKeys {
    const char* item_name;
    const char* description;
    const char* set;
    const char* take_sound;
};
const PartKeys PART_KEYS[] = {
    {"stick", "stick_description", "wooden_stick", "stick_take"},
    {"charcoal", "charcoal_description", "charcoal", "charcoal_take"},
    {"cord", "cord_description", "cord", "cord_take"},
};

} // namespace

TWindow* CavemenDynamicCreate()
{
    return new Cavemen();
}

// --- Reading the description ---

void Cavemen::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_DONE);
    stone_description = get_required_string(table, "stone_description");
    for (unsigned i = 0; i < PART_COUNT; ++i)
        parts[i].description = get_required_string(table, PART_KEYS[i].description);
    pencil_description = get_required_string(table, "pencil_description");
    hidden_stone = scene_items.get_set(table, "wheel_stone_hidden");
    stone_circle = scene_items.get_set(table, "wheel_stone_circle");
    placed_stone = scene_items.get_set(table, "wheel_stone");
    for (unsigned i = 0; i < PART_COUNT; ++i)
        parts[i].scene_set = scene_items.get_set(table, PART_KEYS[i].set);
    hidden_stone_silhouette = read_silhouette(table, "wheel_stone_hidden");
    for (unsigned i = 0; i < PART_COUNT; ++i)
        parts[i].silhouette = read_silhouette(table, PART_KEYS[i].set);
    pencil_hud = read_carried_picture(table, "hud_pencil");
    stone_hud = read_carried_picture(table, "hud_wheel_stone");
    stone_rectangle = read_rectangle(table, "stone_rectangle", "stone_rectangle was not specified");

    parts_assembly.part_slots = {STICK_SLOT, CHARCOAL_SLOT, CORD_SLOT};
    parts_assembly.part_taken = PART_FOUND;
    parts_assembly.part_not_carried = PART_NOT_CARRIED;
    parts_assembly.item_slot = PENCIL_SLOT;
    parts_assembly.assembled = PENCIL_MADE;
    parts_assembly.follow_stage(stage, STAGE_FIND_PARTS, STAGE_DRAW_OUTLINE);
}

// --- Slots and sets ---

void Cavemen::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    switch (stage) {
    case STAGE_FIND_STONE:
        set_caf_item_slot(STONE_SLOT, CAF_ITEM_LOST, "stone", stone_description, hidden_stone, stone_hud,
                          hidden_stone_silhouette, false);
        break;
    case STAGE_PLACE_STONE:
        set_caf_item_slot(STONE_SLOT, CAF_ITEM_FOUND, "stone", stone_description, hidden_stone, stone_hud, nullptr,
                          false);
        break;
    case STAGE_FIND_PARTS:
        for (unsigned slot = 0; slot < PART_COUNT; ++slot)
            set_caf_item_slot(slot, CAF_ITEM_LOST, PART_KEYS[slot].item_name, parts[slot].description,
                              parts[slot].scene_set, nullptr, parts[slot].silhouette, false);
        break;
    default:
        set_caf_item_slot(PENCIL_SLOT, CAF_ITEM_FOUND, "pencil", pencil_description, nullptr, pencil_hud, nullptr,
                          false);
        break;
    }
}

void Cavemen::update_sets()
{
    set_caf_hint(stage < STAGE_FIND_PARTS ? "cavemen_mission_hint_caf_stone" : "cavemen_mission_hint_caf_outline");
    if (stage != STAGE_FIND_PARTS)
        for (PencilPart& part : parts)
            part.silhouette->set_enabled(false);
    if (stage != STAGE_FIND_STONE)
        hidden_stone_silhouette->set_enabled(false);
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    hidden_stone->set_enabled(cafkid && stage == STAGE_FIND_STONE);
    placed_stone->set_enabled(cafkid && (stage == STAGE_FIND_PARTS || stage == STAGE_DRAW_OUTLINE));
    // The finished wheel stands in the camp in the other visits.
    stone_circle->set_enabled(!cafkid || stage == STAGE_DONE);
    for (unsigned slot = 0; slot < PART_COUNT; ++slot) {
        // They lie about from the start, though the task wants them only
        // once the stone is in place.
        bool lying = stage < STAGE_FIND_PARTS ||
                     (stage == STAGE_FIND_PARTS && get_caf_slot_state(slot) == CAF_ITEM_LOST);
        parts[slot].scene_set->set_enabled(cafkid && lying);
    }
}

// --- Clicks ---

bool Cavemen::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    if (stage == STAGE_FIND_STONE)
        handle_caf_pickup_stone();
    else
        handle_caf_pickup_pen(slot);
    return true;
}

void Cavemen::handle_caf_pickup_stone()
{
    queue_requester(STONE_FOUND);
    play_caf_sound("stone_take");
    stage = STAGE_PLACE_STONE;
    populate_caf_slots();
    update_sets();
    save_state(true);
    // Found in its new slot, the stone goes onto the cursor at once.
    take_caf_slot(STONE_SLOT);
    update_screen();
}

void Cavemen::handle_caf_pickup_pen(int slot)
{
    play_caf_sound(PART_KEYS[slot].take_sound);
    // A part waits in its slot for the others; the last makes the pencil,
    // carried at once.
    take_caf_slot(slot);
    save_state(true);
    update_screen();
}

void Cavemen::apply_attachment_click(const TPoint& point)
{
    if (!drop_caf_item_on_hud(point))
        handle_caf_drop(point);
}

void Cavemen::handle_caf_drop(const TPoint& point)
{
    if (!stone_rectangle.Contains(point))
        return;
    valid_click(false);
    mark_caf_slot(get_selected_caf_slot(), CAF_ITEM_SPENT);
    select_caf_slot(-1);
    if (stage == STAGE_PLACE_STONE) {
        stage = STAGE_FIND_PARTS;
        queue_requester(STONE_PLACED);
        populate_caf_slots();
        update_sets();
        save_state(true);
        update_screen();
        play_caf_sound("stone_apply");
        return;
    }
    stage = STAGE_DONE;
    queue_requester(CLEAN_AND_FIX_COMPLETED);
    update_sets();
    configure_hud();
    save_state(true);
    update_screen();
    play_caf_sound("pen_apply");
}

} // namespace torvik_interactive
