#include "src/screens/the_galleon.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 644;  // u32

const unsigned GLASS_SLOT = 0;
const unsigned RED_NEEDLE_SLOT = 1;
const unsigned WHITE_NEEDLE_SLOT = 2;
// Once the needle is whole it takes the red part's slot.
const unsigned NEEDLE_SLOT = 1;

// Requesters: a found part cannot be carried; the needle is whole; the
// needle, the glass put into the compass; the needle whole with the glass in
// hand or in place, or the glass taken after the needle; the task done.
const RequesterType PART_NOT_CARRIED = 7;
const RequesterType NEEDLE_ASSEMBLED = 8;
const RequesterType NEEDLE_PLACED = 9;
const RequesterType GLASS_PLACED = 10;
const RequesterType ONE_ITEM_LEFT = 11;

} // namespace

TWindow* TheGalleonDynamicCreate()
{
    return new TheGalleon();
}

// --- Reading the description ---

void TheGalleon::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_DONE);
    read_caf_target(table, "correct_placement",
                    "Unable to find placement_rectangle marking correct placement of CaF items");
    red_needle.description = get_required_string(table, "red_needle_description");
    white_needle.description = get_required_string(table, "white_needle_description");
    needle_description = get_required_string(table, "needle_description");
    glass_description = get_required_string(table, "glass_description");
    red_needle.scene_set = scene_items.get_set(table, "incorrect_red_needle");
    red_needle.silhouette = read_silhouette(table, "incorrect_red_needle");
    white_needle.scene_set = scene_items.get_set(table, "incorrect_white_needle");
    white_needle.silhouette = read_silhouette(table, "incorrect_white_needle");
    incorrect_glass = scene_items.get_set(table, "incorrect_glass");
    glass_silhouette = read_silhouette(table, "incorrect_glass");
    placed_needle = scene_items.get_set(table, "placed_needle");
    placed_glass = scene_items.get_set(table, "placed_glass");
    needle_hud = read_carried_picture(table, "hud_needle");
    glass_hud = read_carried_picture(table, "hud_glass");

    parts_assembly.part_slots = {int(RED_NEEDLE_SLOT), int(WHITE_NEEDLE_SLOT)};
    parts_assembly.part_not_carried = PART_NOT_CARRIED;
    parts_assembly.item_slot = int(NEEDLE_SLOT);
    parts_assembly.assembled = NEEDLE_ASSEMBLED;
    parts_assembly.follow_stage(stage, STAGE_COLLECTING, STAGE_NEEDLE_ASSEMBLED);
}

// --- Slots and sets ---

void TheGalleon::populate_caf_slots()
{
    switch (stage) {
    case STAGE_COLLECTING:
        // Each slot is replaced in place; none is emptied first.
        set_glass_slot(true);
        set_part_slot(RED_NEEDLE_SLOT, "red_needle", red_needle);
        set_part_slot(WHITE_NEEDLE_SLOT, "white_needle", white_needle);
        break;
    case STAGE_NEEDLE_ASSEMBLED:
        // The glass keeps its slot and its state (it may be in hand or in
        // place already); a restored visit makes it lost again, and its
        // saved state follows.
        if (get_caf_slot_state(GLASS_SLOT) == CAF_ITEM_EMPTY)
            set_glass_slot(false);
        set_caf_item_slot(NEEDLE_SLOT, CAF_ITEM_FOUND, "needle", needle_description, nullptr, needle_hud, nullptr,
                          false);
        delete_caf_item_slot(WHITE_NEEDLE_SLOT);
        break;
    default:
        delete_caf_item_slots();
        break;
    }
}

void TheGalleon::set_glass_slot(bool with_silhouette)
{
    set_caf_item_slot(GLASS_SLOT, CAF_ITEM_LOST, "glass", glass_description, incorrect_glass, glass_hud,
                      with_silhouette ? glass_silhouette : nullptr, false);
}

void TheGalleon::set_part_slot(unsigned slot, const char* item_name, const NeedlePart& part)
{
    set_caf_item_slot(slot, CAF_ITEM_LOST, item_name, part.description, part.scene_set, nullptr, part.silhouette,
                      false);
}

bool TheGalleon::is_slot_spent(unsigned slot) const
{
    return get_caf_slot_state(slot) == CAF_ITEM_SPENT;
}

void TheGalleon::update_sets()
{
    set_caf_hint("the_galleon_mission_hint_caf");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    if (stage >= STAGE_NEEDLE_ASSEMBLED) {
        red_needle.silhouette->set_enabled(false);
        white_needle.silhouette->set_enabled(false);
        glass_silhouette->set_enabled(false);
        // Both parts are in the needle now; a restored visit would show
        // them lying about again, where no slot takes them.
        red_needle.scene_set->set_enabled(false);
        white_needle.scene_set->set_enabled(false);
    }
    bool done = stage == STAGE_DONE;
    placed_needle->set_enabled(done || !cafkid ||
                               (stage == STAGE_NEEDLE_ASSEMBLED && is_slot_spent(NEEDLE_SLOT)));
    placed_glass->set_enabled(done || !cafkid || is_slot_spent(GLASS_SLOT));
    if (done)
        incorrect_glass->set_enabled(false);
}

// --- Clicks ---

CAFItemState TheGalleon::furthest_saved_state(int slot) const
{
    if (unsigned(slot) == GLASS_SLOT || (stage == STAGE_NEEDLE_ASSEMBLED && unsigned(slot) == NEEDLE_SLOT))
        return CAF_ITEM_SPENT;
    return CAF_ITEM_FOUND;
}

void TheGalleon::go_on_from_done_steps()
{
    if (stage == STAGE_NEEDLE_ASSEMBLED && is_slot_spent(GLASS_SLOT) && is_slot_spent(NEEDLE_SLOT))
        go_on_to_stage(stage, STAGE_DONE, "the glass and the needle in", scene_record::CAF_ITEM_STATES);
}

bool TheGalleon::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0)
        return false;
    count_task_click();
    play_caf_sound(unsigned(slot) == GLASS_SLOT ? "glass_take" : "needle_part_take");
    // The glass is carried at once; the halves make the needle.
    take_caf_slot(slot);
    // One thing is left to put in: the glass, or the needle.
    CAFItemState glass = get_caf_slot_state(GLASS_SLOT);
    if (stage == STAGE_NEEDLE_ASSEMBLED && (glass == CAF_ITEM_FOUND || glass == CAF_ITEM_SPENT))
        queue_requester(ONE_ITEM_LEFT);
    save_state(true);
    update_screen();
    return true;
}

void TheGalleon::caf_item_applied(const TPoint&)
{
    int slot = get_selected_caf_slot();
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    update_sets();
    select_caf_slot(-1);
    if (unsigned(slot) == GLASS_SLOT) {
        queue_requester(GLASS_PLACED);
        play_caf_sound("glass_apply");
    } else {
        queue_requester(NEEDLE_PLACED);
        play_caf_sound("needle_apply");
    }
    if (stage == STAGE_NEEDLE_ASSEMBLED && is_slot_spent(GLASS_SLOT) && is_slot_spent(NEEDLE_SLOT)) {
        stage = STAGE_DONE;
        populate_caf_slots();
        update_sets();
        task_completed();
        update_screen();
    }
    save_state(true);
    update_screen();
}

} // namespace torvik_interactive
