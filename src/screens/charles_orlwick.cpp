#include "src/screens/charles_orlwick.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 640;  // u32

enum Stage : uint32_t {
    STAGE_RAG_AND_THINNER = 0,
    STAGE_WIPE = 1,
    STAGE_MASK_AND_SPRAY = 2,
    STAGE_DONE = 3,
};

// Slots: the rag and the thinner while they are found, then the rag with
// thinner in the first; the mask and the spray after the wipe.
const int RAG_SLOT = 0;
const int THINNER_SLOT = 1;
const int RAG_WITH_THINNER_SLOT = 0;
const int MASK_SLOT = 0;
const int SPRAY_SLOT = 1;

// Requesters: the rag with thinner made (and carried); the wrong sign
// wiped; the spray tried before the mask lies on the plane; a found rag or
// thinner clicked in its slot; the task done.
const RequesterType RAG_WITH_THINNER_MADE = 7;
const RequesterType SIGN_WIPED = 8;
const RequesterType SPRAY_BEFORE_MASK = 9;
const RequesterType PART_NOT_CARRIED = 10;

// The sign and the mask's place are hit anywhere in their box, the mask's
// place while it is still hidden.
const unsigned PLANE_HIT_TEST = HIT_TEST_BOUNDING_BOX | HIT_TEST_INCLUDE_DISABLED | HIT_TEST_INCLUDE_UNSELECTABLE;

} // namespace

TWindow* CharlesOrlwickDynamicCreate()
{
    return new CharlesOrlwick();
}

CharlesOrlwick::CharlesOrlwick()
{
    parts_assembly.part_slots = {RAG_SLOT, THINNER_SLOT};
    parts_assembly.part_not_carried = PART_NOT_CARRIED;
    parts_assembly.item_slot = RAG_WITH_THINNER_SLOT;
    parts_assembly.assembled = RAG_WITH_THINNER_MADE;
    parts_assembly.follow_stage(stage, STAGE_RAG_AND_THINNER, STAGE_WIPE);
}

// --- Reading the description ---

void CharlesOrlwick::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_DONE);
    rag.description = get_required_string(table, "rag_description");
    thinner.description = get_required_string(table, "thinner_description");
    rag_with_thinner_description = get_required_string(table, "rag_with_tinner_description");
    mask.description = get_required_string(table, "mask_description");
    spray.description = get_required_string(table, "spray_description");
    incorrect_sign = scene_items.get_set(table, "incorrect_sign");
    mask_on_plane = scene_items.get_set(table, "mask_on_plane");
    correct_sign = scene_items.get_set(table, "correct_sign");
    read_item(rag, table, "rag_scene", "rag_hud");
    read_item(thinner, table, "thinner_scene", "thinner_hud");
    read_item(mask, table, "mask_scene", "mask_hud");
    read_item(spray, table, "spray_scene", "spray_hud");
}

void CharlesOrlwick::read_item(Item& item, TLuaTable& table, const char* scene_key, const char* hud_key)
{
    item.scene = scene_items.get_set(table, scene_key);
    item.silhouette = read_silhouette(table, scene_key);
    item.hud = read_carried_picture(table, hud_key);
}

// --- Slots and sets ---

void CharlesOrlwick::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    switch (stage) {
    case STAGE_WIPE:
        // The rag's picture at the cursor is the rag with thinner.
        set_caf_item_slot(RAG_WITH_THINNER_SLOT, CAF_ITEM_FOUND, "rag_with_tinner", rag_with_thinner_description,
                          nullptr, rag.hud, nullptr, false);
        break;
    case STAGE_MASK_AND_SPRAY:
        set_item_slot(MASK_SLOT, "mask", mask, true);
        set_item_slot(SPRAY_SLOT, "spray", spray, true);
        break;
    default:
        // Neither is carried alone.
        set_item_slot(RAG_SLOT, "rag", rag, false);
        set_item_slot(THINNER_SLOT, "thinner", thinner, false);
        break;
    }
}

void CharlesOrlwick::set_item_slot(unsigned slot, const char* item_name, const Item& item, bool with_cursor)
{
    set_caf_item_slot(slot, CAF_ITEM_LOST, item_name, item.description, item.scene, with_cursor ? item.hud : nullptr,
                      item.silhouette, false);
}

bool CharlesOrlwick::is_mask_on_plane() const
{
    return stage == STAGE_MASK_AND_SPRAY && get_caf_slot_state(MASK_SLOT) == CAF_ITEM_SPENT;
}

void CharlesOrlwick::update_sets()
{
    set_caf_hint("charles_orlwick_mission_hint_caf");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    if (stage != STAGE_RAG_AND_THINNER) {
        rag.silhouette->set_enabled(false);
        thinner.silhouette->set_enabled(false);
    }
    if (stage != STAGE_MASK_AND_SPRAY) {
        mask.silhouette->set_enabled(false);
        spray.silhouette->set_enabled(false);
    }
    incorrect_sign->set_enabled(cafkid && stage <= STAGE_WIPE);
    // Outside the task's visit the plane shows its correct sign alone.
    mask_on_plane->set_enabled(cafkid && is_mask_on_plane());
    correct_sign->set_enabled(stage == STAGE_DONE || !cafkid);
    if (!cafkid || stage != STAGE_RAG_AND_THINNER) {
        rag.scene->set_enabled(false);
        thinner.scene->set_enabled(false);
    }
    if (!cafkid || stage == STAGE_DONE) {
        mask.scene->set_enabled(false);
        spray.scene->set_enabled(false);
    }
}

// --- Clicks ---

bool CharlesOrlwick::carried_on_take(int slot) const
{
    // The spray has nothing to go through before the mask lies on the plane.
    return slot != SPRAY_SLOT || is_mask_on_plane();
}

CAFItemState CharlesOrlwick::furthest_saved_state(int slot) const
{
    return stage == STAGE_MASK_AND_SPRAY && slot == MASK_SLOT ? CAF_ITEM_SPENT : CAF_ITEM_FOUND;
}

bool CharlesOrlwick::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    if (stage == STAGE_RAG_AND_THINNER)
        play_caf_sound(slot == THINNER_SLOT ? "thinner_take" : "rag_take");
    else
        play_caf_sound(slot == SPRAY_SLOT ? "spray_take" : "mask_take");
    take_caf_slot(slot);
    save_state(true);
    update_screen();
    return true;
}

void CharlesOrlwick::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    switch (stage) {
    case STAGE_WIPE:
        if (incorrect_sign->is_on_item(point, PLANE_HIT_TEST))
            wipe_incorrect_sign();
        break;
    case STAGE_MASK_AND_SPRAY:
        if (mask_on_plane->is_on_item(point, PLANE_HIT_TEST))
            apply_on_plane();
        break;
    default:
        // Nothing is carried in the other stages: the rag and the thinner
        // never alone, and nothing once the task is done.
        panic("State %d does not support attachments.", int(stage));
    }
}

void CharlesOrlwick::wipe_incorrect_sign()
{
    valid_click(false);
    valid_scene_click();
    play_caf_sound("rag_with_thinner_apply");
    select_caf_slot(-1);
    stage = STAGE_MASK_AND_SPRAY;
    populate_caf_slots();
    update_sets();
    save_state(true);
    update_screen();
    queue_requester(SIGN_WIPED);
}

void CharlesOrlwick::apply_on_plane()
{
    int slot = get_selected_caf_slot();
    if (slot == SPRAY_SLOT && !is_mask_on_plane()) {
        // Without the mask the spray would paint no sign: it stays at the
        // cursor, and nothing changed that the record would keep.
        queue_requester(SPRAY_BEFORE_MASK);
        return;
    }
    valid_click(false);
    valid_scene_click();
    play_caf_sound(slot == SPRAY_SLOT ? "spray_apply" : "mask_apply");
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    select_caf_slot(-1);
    if (slot == SPRAY_SLOT) {
        stage = STAGE_DONE;
        populate_caf_slots();
        update_sets();
        save_state(true);
        task_completed();
    } else {
        // The mask now lies on the plane.
        update_sets();
        save_state(true);
    }
    update_screen();
}

} // namespace torvik_interactive
