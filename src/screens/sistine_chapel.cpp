#include "src/screens/sistine_chapel.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 636;  // u32

const uint32_t STAGE_COLLECTING = 0;
const uint32_t STAGE_COLORED_BRUSH = 1;

// Slots: the cans and the clean brush while they are collected, then the
// coloured brush in the first.
const int YELLOW_SLOT = 0;
const int WHITE_SLOT = 1;
const int RED_SLOT = 2;
const int BRUSH_SLOT = 3;
const int COLORED_BRUSH_SLOT = 0;

// Requesters: the coloured brush made (and carried), a found can or brush
// clicked in its slot, the task done.
const RequesterType COLORED_BRUSH_MADE = 7;
const RequesterType PART_NOT_CARRIED = 8;

// The green spot is hit anywhere in its picture's box.
const unsigned GREEN_HIT_FLAGS = 7;

// Each part's slot name, string key, scene set, in slot order.
struct PartKeys {
    const char* item_name;
    const char* description;
    const char* set;
};
const PartKeys PART_KEYS[] = {
    {"yellow color", "yellow_description", "yellow_color"},
    {"white color", "white_description", "white_color"},
    {"red color", "red_description", "red_color"},
    {"clean brush", "brush_description", "brush"},
};

// The description's order of reading: the texts first, then the sets.
const int TEXTS_READ[] = {BRUSH_SLOT, YELLOW_SLOT, WHITE_SLOT, RED_SLOT};
const int SETS_READ[] = {YELLOW_SLOT, RED_SLOT, WHITE_SLOT, BRUSH_SLOT};

} // namespace

TWindow* SistineChapelDynamicCreate()
{
    return new SistineChapel();
}

SistineChapel::SistineChapel()
{
    parts_assembly.part_slots = {YELLOW_SLOT, WHITE_SLOT, RED_SLOT, BRUSH_SLOT};
    parts_assembly.part_not_carried = PART_NOT_CARRIED;
    parts_assembly.item_slot = COLORED_BRUSH_SLOT;
    parts_assembly.assembled = COLORED_BRUSH_MADE;
    parts_assembly.follow_stage(stage, STAGE_COLLECTING, STAGE_COLORED_BRUSH);
}

// --- Reading the description ---

void SistineChapel::initialize_caf_items(TLuaTable& table)
{
    keep_done_flag(done);
    keep_stage(stage, STAGE, STAGE_COLORED_BRUSH);
    for (int slot : TEXTS_READ)
        parts[slot].key = get_required_string(table, PART_KEYS[slot].description);
    for (int slot : SETS_READ) {
        parts[slot].set = scene_items.get_set(table, PART_KEYS[slot].set);
        parts[slot].silhouette = read_silhouette(table, PART_KEYS[slot].set);
    }
    green = scene_items.get_set(table, "green");
    brush_with_color = read_carried_picture(table, "brush_with_color");
}

// --- The record ---

// --- Slots and sets ---

void SistineChapel::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    if (stage == STAGE_COLLECTING) {
        for (unsigned slot = 0; slot < PART_COUNT; ++slot)
            set_caf_item_slot(slot, CAF_ITEM_LOST, PART_KEYS[slot].item_name, parts[slot].key, parts[slot].set,
                              nullptr, parts[slot].silhouette, false);
    } else {
        set_caf_item_slot(COLORED_BRUSH_SLOT, CAF_ITEM_FOUND, "colored brush", parts[BRUSH_SLOT].key, nullptr,
                          brush_with_color, nullptr, false);
    }
}

void SistineChapel::update_sets()
{
    set_caf_hint("sistine_chapel_mission_hint_caf");
    green->set_enabled(!done && get_visit_type() == VISIT_CAF_KID);
    if (stage != STAGE_COLLECTING) {
        for (Part& part : parts) {
            part.set->set_enabled(false);
            part.silhouette->set_enabled(false);
        }
    }
}

// --- Clicks ---

bool SistineChapel::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (!is_part_slot(slot) || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    play_caf_sound(slot == BRUSH_SLOT ? "brush_take" : "can_take");
    take_caf_slot(slot);
    save_state(true);
    update_screen();
    return true;
}

bool SistineChapel::is_on_caf_target(const TPoint& point) const
{
    return green->is_on_item(point, GREEN_HIT_FLAGS);
}

void SistineChapel::caf_item_applied(const TPoint&)
{
    play_caf_sound("brush_apply");
    select_caf_slot(-1);
    green->set_enabled(false);
    done = true;
    queue_requester(CLEAN_AND_FIX_COMPLETED);
    update_sets();
    update_screen();
    configure_hud();
    save_state(true);
}

bool SistineChapel::hint_caf_slot(int slot)
{
    return hint_lost_caf_slot(slot);
}

} // namespace torvik_interactive
