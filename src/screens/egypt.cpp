#include "src/screens/egypt.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t LADDER_PARTS_TAKEN = 524;    // u32 mask
const size_t STAGE = 724;                 // u32
const size_t HIEROGLYPHS_REMOVED = 728;   // u32 mask

const uint32_t FIND_TOOLS = 0;
const uint32_t KIT_MADE = 1;
const uint32_t DONE = 2;

// Slots: the chisel and the hammer while they are found, then the kit in
// the first and the count of the wrong hieroglyphs in the second.
const int CHISEL_SLOT = 0;
const int HAMMER_SLOT = 1;
const int KIT_SLOT = 0;
const unsigned HIEROGLYPHS_SLOT = 1;

// Requesters: a found chisel or hammer clicked in its slot; the kit made
// (and carried); a hieroglyph chiselled away with others left; the task
// done.
const RequesterType TOOL_NOT_CARRIED = 7;
const RequesterType KIT_MADE_INFO = 8;
const RequesterType HIEROGLYPH_REMOVED = 9;

// A wrong hieroglyph is hit anywhere in its picture's box, while it is on
// the wall and selectable.
const unsigned HIEROGLYPH_HIT_FLAGS = 1;

} // namespace

TWindow* EgyptDynamicCreate()
{
    return new Egypt();
}

Egypt::Egypt()
{
    parts_assembly.part_slots = {CHISEL_SLOT, HAMMER_SLOT};
    parts_assembly.part_not_carried = TOOL_NOT_CARRIED;
    parts_assembly.item_slot = KIT_SLOT;
    parts_assembly.assembled = KIT_MADE_INFO;
    parts_assembly.follow_stage(stage, FIND_TOOLS, KIT_MADE);
}

// --- Reading the description ---

void Egypt::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, DONE);
    chisel_key = get_required_string(table, "chisel_description");
    hammer_key = get_required_string(table, "hammer_description");
    cleaning_kit_key = get_required_string(table, "cleaning_kit_description");
    hieroglyphs_key = get_required_string(table, "hieroglyphs_description");
    chisel = scene_items.get_set(table, "chisel_scene");
    chisel_silhouette = read_silhouette(table, "chisel_scene");
    hammer = scene_items.get_set(table, "hammer_scene");
    hammer_silhouette = read_silhouette(table, "hammer_scene");
    read_scene_list(hieroglyphs, table, "hieroglyphs", true, "No hieroglyphs were specified");
    read_silhouette_list(hieroglyph_silhouettes, table, "hieroglyphs");
    cleaning_kit = read_carried_picture(table, "cleaning_kit_hud");
}

// --- The record ---

void Egypt::store_scene_fields(StandardScreenState& state) const
{
    SceneScreen::store_scene_fields(state);
    state.set_u32(HIEROGLYPHS_REMOVED, taken_mask(hieroglyphs));
}

void Egypt::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    // Before the slots: the count slot counts the hieroglyphs still shown.
    restore_taken_mask(hieroglyphs, state.get_u32(HIEROGLYPHS_REMOVED));
}

// --- Slots and sets ---

void Egypt::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    set_enabled(hieroglyph_silhouettes, false);
    if (stage == FIND_TOOLS) {
        set_caf_item_slot(CHISEL_SLOT, CAF_ITEM_LOST, "chisel", chisel_key, chisel, nullptr, chisel_silhouette,
                          false);
        set_caf_item_slot(HAMMER_SLOT, CAF_ITEM_LOST, "hammer", hammer_key, hammer, nullptr, hammer_silhouette,
                          false);
    } else if (stage == KIT_MADE) {
        set_caf_item_slot(KIT_SLOT, CAF_ITEM_FOUND, "chisel_and_hammer", cleaning_kit_key, nullptr, cleaning_kit,
                          nullptr, false);
        update_hieroglyphs_slot();
    }
}

void Egypt::update_hieroglyphs_slot()
{
    set_count_slot(HIEROGLYPHS_SLOT, "hieroglyphs", hieroglyphs_key, get_enabled_count(hieroglyphs),
                   first_enabled_silhouette(hieroglyphs, hieroglyph_silhouettes));
}

void Egypt::update_sets()
{
    set_caf_hint("egypt_mission_hint_caf");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    if (stage != FIND_TOOLS) {
        chisel_silhouette->set_enabled(false);
        hammer_silhouette->set_enabled(false);
    }
    // Once the kit is made they are in it: a record restored past the
    // first stage has no slot of theirs to hide them.
    if (stage != FIND_TOOLS || !cafkid) {
        chisel->set_enabled(false);
        hammer->set_enabled(false);
    }
    if (!cafkid)
        set_enabled(hieroglyphs, false);
}

// --- Clicks ---

CAFItemState Egypt::furthest_saved_state(int slot) const
{
    return stage == KIT_MADE && unsigned(slot) == HIEROGLYPHS_SLOT ? CAF_ITEM_LOST : CAF_ITEM_FOUND;
}

void Egypt::go_on_from_done_steps()
{
    if (stage == KIT_MADE && !first_enabled(hieroglyphs))
        go_on_to_stage(stage, DONE, "every hieroglyph gone", HIEROGLYPHS_REMOVED);
}

bool Egypt::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (!is_part_slot(slot) || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    play_caf_sound(slot == HAMMER_SLOT ? "hammer_take" : "chisel_take");
    take_caf_slot(slot);
    save_state(true);
    update_screen();
    return true;
}

void Egypt::apply_attachment_click(const TPoint& point)
{
    // The hint leaves the kit in hand: it points at the next hieroglyph.
    if (hint_or_drop_caf_item_on_hud(point))
        return;
    scene_click();
    if (VisualItemSet* hieroglyph = hieroglyph_at(point))
        chisel_away(hieroglyph);
}

VisualItemSet* Egypt::hieroglyph_at(const TPoint& point) const
{
    for (VisualItemSet* hieroglyph : hieroglyphs)
        if (hieroglyph->is_on_item(point, HIEROGLYPH_HIT_FLAGS))
            return hieroglyph;
    return nullptr;
}

void Egypt::chisel_away(VisualItemSet* hieroglyph)
{
    valid_click(true);
    valid_scene_click();
    hieroglyph->set_enabled(false);
    play_caf_sound("chisel_and_hammer_apply");
    if (first_enabled(hieroglyphs)) {
        // The kit stays on the cursor for the next one.
        update_hieroglyphs_slot();
        queue_requester(HIEROGLYPH_REMOVED);
    } else {
        stage = DONE;
        populate_caf_slots();
        update_sets();
        task_completed();
    }
    save_state(true);
    update_screen();
}

bool Egypt::hint_caf_slot(int slot)
{
    // With the kit made, whether in hand or in its slot, the count slot
    // decides: the next wrong hieroglyph.
    if (stage != KIT_MADE)
        return SceneScreen::hint_caf_slot(slot);
    VisualItemSet* hieroglyph = first_enabled(hieroglyphs);
    set_hint_item(hieroglyph);
    if (hieroglyph)
        hint_consumed();
    return true;
}

// --- The ladder ---

void Egypt::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    read_rescue_parts(ladder_parts, screen_specific, "ladder_parts", "No part of the ladder specified",
                      "complete_ladder", LADDER_PARTS_TAKEN, "ladder_part_take");
}

} // namespace torvik_interactive
