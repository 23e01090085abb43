#include "src/screens/vanderlisks_atelier.h"

#include "src/core/config_readers.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t OPENED_LOCKS = 512;       // u32 mask
const size_t RAG_STAGE = 660;          // u32
const size_t PAINTINGS_CLEANED = 676;  // u32 mask
const size_t BUCKETS_EMPTIED = 680;    // u32 mask
const size_t BUCKETS_DIPPED = 684;     // u32 mask

// Every lock open, as a rescued child's record restores them.
const uint32_t ALL_LOCKS_OPEN = 255;

// Paintings and buckets are hit by their pictures, whatever their state.
const unsigned HIT_EXACT_ANY_STATE = 6;

// Requesters: the rag taken; a painting touched with the dry rag; the rag
// held into an empty bucket.
const RequesterType RAG_TAKEN = 7;
const RequesterType RAG_NOT_WET = 8;
const RequesterType BUCKET_EMPTY = 9;

} // namespace

TWindow* VanderlisksAtelierDynamicCreate()
{
    return new VanderlisksAtelier();
}

// --- Reading the description ---

void VanderlisksAtelier::initialize_caf_items(TLuaTable& table)
{
    read_rag(table);
    read_paintings(table, false, scene_record::MAX_MASKED_LIST, false);
    read_scene_list(buckets, table, "buckets", true);
    // Checked against the buckets: a bucket without its water (or water
    // without a bucket) would leave a dip that shows nothing.
    scene_items.get_sets(water_in_buckets, table, "water_in_buckets", true);
    conditional_panic(water_in_buckets.size() != buckets.size(),
                      "The lists 'buckets' and 'water_in_buckets' differ in length (%u and %u item sets)",
                      unsigned(buckets.size()), unsigned(water_in_buckets.size()));
    rag_cycle.painting_hit_flags = HIT_EXACT_ANY_STATE;
    rag_cycle.not_wet = RAG_NOT_WET;
    rag_cycle.wiped = 0;
}

// --- The record ---

void VanderlisksAtelier::store_scene_fields(StandardScreenState& state) const
{
    state.set_u32(RAG_STAGE, rag_stage);
    state.set_u32(PAINTINGS_CLEANED, paintings.taken);
    state.set_u32(BUCKETS_EMPTIED, buckets_emptied);
    state.set_u32(BUCKETS_DIPPED, buckets_dipped);
}

void VanderlisksAtelier::restore_scene_fields(const StandardScreenState& state)
{
    done = state.get_u8(scene_record::CAF_DONE) != 0;
    rag_stage = read_stage(state, RAG_STAGE, RAG_WET);
    paintings.taken = paintings_mask(state.get_u32(PAINTINGS_CLEANED));
    buckets_emptied = state.get_u32(BUCKETS_EMPTIED);
    buckets_dipped = state.get_u32(BUCKETS_DIPPED);
}

CAFItemState VanderlisksAtelier::furthest_saved_state(int slot) const
{
    return slot == RAG_SLOT && rag_stage != RAG_IN_ATELIER ? CAF_ITEM_FOUND : CAF_ITEM_LOST;
}

void VanderlisksAtelier::go_on_from_done_steps()
{
    if (!done && all_caf_requirements_complete()) {
        finish_restored_task("every painting clean", PAINTINGS_CLEANED);
        // As the last wipe leaves it.
        rag_stage = RAG_DRY;
        populate_caf_slots();
        return;
    }
    if (done || dips_left() >= dips_needed())
        return;
    log_damaged_record("holds %u painting(s) to clean with water for %u (offsets %u and %u): the buckets are full "
                       "again",
                       paintings_left(), dips_left(), unsigned(BUCKETS_EMPTIED), unsigned(BUCKETS_DIPPED));
    buckets_emptied = 0;
    buckets_dipped = 0;
}

unsigned VanderlisksAtelier::dips_left() const
{
    unsigned dips = 0;
    for (unsigned i = 0; i < buckets.size(); ++i) {
        uint32_t bit = 1u << i;
        if (!(buckets_emptied & bit))
            dips += buckets_dipped & bit ? 1 : 2;
    }
    return dips;
}

unsigned VanderlisksAtelier::dips_needed() const
{
    // The wet rag in hand wipes one painting without a dip.
    unsigned left = paintings_left();
    return rag_stage == RAG_WET && left ? left - 1 : left;
}

// --- Slots and sets ---

void VanderlisksAtelier::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    switch (rag_stage) {
    case RAG_IN_ATELIER:
        set_rag_slot(CAF_ITEM_LOST, rag.dry_key, rag.dry);
        break;
    case RAG_DRY:
        set_rag_slot(CAF_ITEM_FOUND, rag.dry_key, rag.dry);
        break;
    default:
        set_rag_slot(CAF_ITEM_FOUND, rag.wet_key, rag.wet);
        break;
    }
    // The found rag's slot has no silhouette to hide it again.
    if (rag_stage != RAG_IN_ATELIER)
        rag.silhouette->set_enabled(false);
    update_paintings_slot();
}

void VanderlisksAtelier::update_sets()
{
    set_caf_hint("vanderlisks_atelier_mission_hint_caf");
    show_paintings();
    show_buckets();
    // Like every task item, the rag lies about in the cafkid visit only.
    rag.hidden->set_enabled(rag_stage == RAG_IN_ATELIER && get_visit_type() == VISIT_CAF_KID);
}

void VanderlisksAtelier::show_buckets()
{
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    set_enabled(buckets, cafkid);
    if (cafkid)
        apply_enabled_mask(water_in_buckets, ~buckets_emptied);
    else
        set_enabled(water_in_buckets, false);
}

// --- Clicks ---

bool VanderlisksAtelier::take_caf_item(VisualItemSet* set)
{
    if (set != rag.hidden || rag_stage != RAG_IN_ATELIER) {
        // Left to the screen, which counts it; the record is kept all the
        // same.
        save_state(true);
        update_screen();
        return false;
    }
    count_task_click();
    queue_requester(RAG_TAKEN);
    rag_stage = RAG_DRY;
    populate_caf_slots();
    carry_caf_slot(RAG_SLOT);
    update_sets();
    play_caf_sound("rag_take");
    save_state(true);
    update_screen();
    return true;
}

void VanderlisksAtelier::apply_attachment_click(const TPoint& point)
{
    // The hint leaves the rag in hand: it points at the next painting.
    if (hint_or_drop_caf_item_on_hud(point))
        return;
    scene_click();
    rag_click(point);
}

bool VanderlisksAtelier::hint_caf_slot(int slot)
{
    if (slot == RAG_SLOT && rag_stage == RAG_IN_ATELIER)
        return hint_lost_caf_slot(slot);
    // With the rag in hand, the first dirty painting; none left, nothing.
    return PaintingScene::hint_caf_slot(int(paintings.slot));
}

// --- The rag ---

PaintingScene::Rag VanderlisksAtelier::rag_state() const
{
    switch (rag_stage) {
    case RAG_DRY:
        return Rag::DRY;
    case RAG_WET:
        return Rag::WET;
    default:
        return Rag::NOT_CARRIED;
    }
}

void VanderlisksAtelier::set_rag_wet(bool wet)
{
    rag_stage = wet ? RAG_WET : RAG_DRY;
}

bool VanderlisksAtelier::dip_rag(const TPoint& point)
{
    bool empty_bucket_hit = false;
    unsigned i = 0;
    auto water = water_in_buckets.begin();
    for (VisualItemSet* bucket : buckets) {
        uint32_t bit = 1u << i;
        if (bucket->is_on_item(point, HIT_EXACT_ANY_STATE)) {
            if (!(buckets_emptied & bit)) {
                // The first dip leaves water for one more; the second takes
                // the last of it.
                if (buckets_dipped & bit) {
                    buckets_emptied |= bit;
                    (*water)->set_enabled(false);
                } else {
                    buckets_dipped |= bit;
                }
                return true;
            }
            empty_bucket_hit = true;
        }
        ++i;
        ++water;
    }
    if (empty_bucket_hit) {
        unqueue_caf_info_requesters();
        queue_requester(BUCKET_EMPTY);
    }
    return false;
}

// --- The child's cupboard ---

void VanderlisksAtelier::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    read_hideout_locks(screen_specific, OPENED_LOCKS, false, "vanderlisks_atelier_child_hint_find_item");
}

void VanderlisksAtelier::restore_child_rescue_state(const StandardScreenState& state)
{
    ChildRescueState saved = state.get_u32(scene_record::CHILD_RESCUE_STATE);
    uint32_t opened = state.get_u32(OPENED_LOCKS);
    if (saved >= CHILD_RESCUE_RESCUED)
        opened = ALL_LOCKS_OPEN;
    else if (saved >= CHILD_RESCUE_CHILD_FOUND)
        opened = 0;
    show_hideout_locks(opened);
    StandardScreen::restore_child_rescue_state(state);
}

} // namespace torvik_interactive
