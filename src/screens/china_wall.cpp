#include "src/screens/china_wall.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t PAINTINGS_GONE = 508;  // u32 mask, kept as it is in every visit
const size_t STAGE = 664;           // u32

// The bucket is hit anywhere in its picture's box.
const unsigned BUCKET_HIT_FLAGS = 7;

// Requesters: the soap taken; the soap in the bucket; a painting touched
// with anything but the wet rag; a painting wiped off with others left.
const RequesterType SOAP_TAKEN = 7;
const RequesterType SOAP_IN_BUCKET = 8;
const RequesterType PAINTING_NEEDS_WET_RAG = 9;
const RequesterType PAINTING_WIPED = 10;

const int TOOL_SLOT = 0;

} // namespace

TWindow* ChinaWallDynamicCreate()
{
    return new ChinaWall();
}

ChinaWall::ChinaWall()
{
    rag_cycle.not_wet = PAINTING_NEEDS_WET_RAG;
    rag_cycle.wiped = PAINTING_WIPED;
}

// --- Reading the description ---

void ChinaWall::initialize_caf_items(TLuaTable& table)
{
    read_rag(table);
    soap_key = get_required_string(table, "soap_description");
    soap_hidden = scene_items.get_set(table, "soap_hidden");
    soap_foam = scene_items.get_set(table, "soap_foam");
    bucket = scene_items.get_set(table, "bucket");
    soap_silhouette = read_silhouette(table, "soap_hidden");
    soap_hud = read_carried_picture(table, "soap_hud");
    read_paintings(table, false, scene_record::MAX_MASKED_LIST, false);
}

// --- The record ---

void ChinaWall::store_scene_fields(StandardScreenState& state) const
{
    state.set_u32(PAINTINGS_GONE, paintings.taken);
    state.set_u32(STAGE, stage);
}

void ChinaWall::restore_scene_fields(const StandardScreenState& state)
{
    done = state.get_u8(scene_record::CAF_DONE) != 0;
    paintings.taken = paintings_mask(state.get_u32(PAINTINGS_GONE));
    stage = read_stage(state, STAGE, WET_RAG_CARRIED);
}

// --- Slots and sets ---

void ChinaWall::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    switch (stage) {
    case FIND_SOAP:
        set_caf_item_slot(TOOL_SLOT, CAF_ITEM_LOST, "soap", soap_key, soap_hidden, soap_hud, soap_silhouette, false);
        break;
    case SOAP_CARRIED:
        set_caf_item_slot(TOOL_SLOT, CAF_ITEM_FOUND, "soap", soap_key, soap_hidden, soap_hud, nullptr, false);
        break;
    case FIND_RAG:
        // Lost, its picture is never carried: the rag is taken dry.
        set_rag_slot(CAF_ITEM_LOST, rag.dry_key, rag.wet);
        break;
    case DRY_RAG_CARRIED:
        set_rag_slot(CAF_ITEM_FOUND, rag.dry_key, rag.dry);
        break;
    case WET_RAG_CARRIED:
        set_rag_slot(CAF_ITEM_FOUND, rag.wet_key, rag.wet);
        break;
    }
    // A slot of an earlier stage may have left its silhouette up.
    if (stage != FIND_SOAP)
        soap_silhouette->set_enabled(false);
    if (stage != FIND_RAG)
        rag.silhouette->set_enabled(false);
    update_paintings_slot();
}

void ChinaWall::update_sets()
{
    set_caf_hint("chinawall_mission_hint_caf");
    show_paintings();
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    soap_hidden->set_enabled(cafkid && stage == FIND_SOAP);
    soap_foam->set_enabled(stage >= FIND_RAG);
    rag.hidden->set_enabled(cafkid && stage <= FIND_RAG);
}

CAFItemState ChinaWall::furthest_saved_state(int slot) const
{
    if (slot == TOOL_SLOT && stage != FIND_SOAP && stage != FIND_RAG)
        return CAF_ITEM_FOUND;
    return CAF_ITEM_LOST;
}

void ChinaWall::go_on_from_done_steps()
{
    if (done || !all_caf_requirements_complete())
        return;
    finish_restored_task("every painting gone", PAINTINGS_GONE);
    stage = DRY_RAG_CARRIED;
    populate_caf_slots();
}

// --- Clicks ---

bool ChinaWall::take_caf_item(VisualItemSet* set)
{
    bool taken = true;
    if (stage == FIND_SOAP && set == soap_hidden)
        take_soap();
    else if (stage == FIND_RAG && set == rag.hidden)
        take_rag();
    else
        taken = false;
    // Every click on the scene during the task is kept, one on a set of no
    // task too (which the screen then counts).
    save_state(true);
    update_screen();
    return taken;
}

void ChinaWall::take_soap()
{
    count_task_click();
    mark_caf_slot(TOOL_SLOT, CAF_ITEM_FOUND);
    unqueue_caf_info_requesters();
    queue_requester(SOAP_TAKEN);
    stage = SOAP_CARRIED;
    populate_caf_slots();
    carry_caf_slot(TOOL_SLOT);
    play_caf_sound("soap_take");
}

void ChinaWall::take_rag()
{
    count_task_click();
    mark_caf_slot(TOOL_SLOT, CAF_ITEM_FOUND);
    stage = DRY_RAG_CARRIED;
    populate_caf_slots();
    carry_caf_slot(TOOL_SLOT);
    play_caf_sound("rag_take");
}

void ChinaWall::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    // The paintings first: one over the bucket is wiped, not dipped into.
    if (rag_click(point))
        return;
    if (stage == SOAP_CARRIED && bucket->is_on_item(point, BUCKET_HIT_FLAGS))
        put_soap_into_bucket();
}

void ChinaWall::put_soap_into_bucket()
{
    valid_click(false);
    valid_scene_click();
    stage = FIND_RAG;
    populate_caf_slots();
    update_sets();
    save_state(true);
    update_screen();
    unqueue_caf_info_requesters();
    queue_requester(SOAP_IN_BUCKET);
    play_caf_sound("soap_apply");
}

// --- The rag ---

PaintingScene::Rag ChinaWall::rag_state() const
{
    if (stage == DRY_RAG_CARRIED)
        return Rag::DRY;
    if (stage == WET_RAG_CARRIED)
        return Rag::WET;
    return Rag::NOT_CARRIED;
}

void ChinaWall::set_rag_wet(bool wet)
{
    stage = wet ? WET_RAG_CARRIED : DRY_RAG_CARRIED;
}

bool ChinaWall::dip_rag(const TPoint& point)
{
    return bucket->is_on_item(point, BUCKET_HIT_FLAGS);
}

} // namespace torvik_interactive
