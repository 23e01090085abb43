/*
 * Keeps the task's progress in one bit mask and works out the paintings shown, the number left and
 * completion from it. Bit positions follow the list's order, so read_paintings must have filled
 * the list before a mask is restored or a click handled. A rag click goes through painting_at to
 * wipe_painting, or through the scene's dip_rag; when either takes effect, the rag's stage
 * changes, the slots are populated again and the state is saved.
 */
#include "src/screens/painting_scene.h"

#include "src/core/config_readers.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/screens/caf_item.h"

#include <bitset>

namespace torvik_interactive {

namespace {


unsigned bits_set(uint32_t mask)
{
    return unsigned(std::bitset<32>(mask).count());
}

} // namespace

void PaintingScene::restore_caf_state(const StandardScreenState& state)
{
    SceneScreen::restore_caf_state(state);
    update_paintings_slot();
}

// --- The paintings ---

void PaintingScene::read_paintings(TLuaTable& table, bool with_silhouettes, unsigned most, bool may_be_empty)
{
    paintings.count_key = get_required_string(table, "paintings_description");
    if (may_be_empty)
        scene_items.get_sets(paintings.sets, table, "paintings");
    else
        read_scene_list(paintings.sets, table, "paintings", true);
    conditional_panic(paintings.sets.size() > most, "The list 'paintings' names %u item sets; the record keeps at most %u",
                      unsigned(paintings.sets.size()), most);
    if (with_silhouettes)
        read_silhouette_list(paintings.silhouettes, table, "paintings");
}

uint32_t PaintingScene::paintings_mask(uint32_t stored) const
{
    size_t count = paintings.sets.size();
    // Shifting a 32-bit 1 by 32 is undefined, so a list that fills the mask keeps it as stored.
    // With 5 paintings the kept bits are 0x1F, and a stored 0x23 becomes 0x03.
    return count >= 32 ? stored : stored & ((1u << count) - 1u);
}

unsigned PaintingScene::paintings_left() const
{
    unsigned gone = bits_set(paintings.taken);
    // Held at 0 because the unsigned difference would wrap: 6 bits against 5 paintings must not
    // give 4294967295.
    return gone >= paintings.sets.size() ? 0 : unsigned(paintings.sets.size()) - gone;
}

bool PaintingScene::all_caf_requirements_complete() const
{
    // An empty list is complete from the start, 0 bits against 0 paintings.
    return bits_set(paintings.taken) >= paintings.sets.size();
}

VisualItemSet* PaintingScene::first_painting_left() const
{
    unsigned i = 0;
    for (VisualItemSet* painting : paintings.sets) {
        if (!((paintings.taken >> i) & 1u))
            return painting;
        ++i;
    }
    return nullptr;
}

int PaintingScene::painting_at(const TPoint& point, unsigned hit_flags) const
{
    int i = 0;
    for (VisualItemSet* painting : paintings.sets) {
        if (!((paintings.taken >> i) & 1u) && painting->is_on_item(point, hit_flags))
            return i;
        ++i;
    }
    return -1;
}

void PaintingScene::take_painting(int index)
{
    // The index must be a position in the list: the -1 of painting_at has to be filtered out
    // first, as neither the iterator nor the shift allows it.
    auto painting = paintings.sets.begin();
    std::advance(painting, index);
    (*painting)->set_enabled(false);
    paintings.taken |= 1u << index;
}

void PaintingScene::show_paintings()
{
    // The mask is inverted because a set bit means gone: with three paintings and taken at binary
    // 010, the first and third are shown.
    if (get_visit_type() == VISIT_CAF_KID)
        apply_enabled_mask(paintings.sets, ~paintings.taken);
    else
        set_enabled(paintings.sets, false);
}

void PaintingScene::update_paintings_slot()
{
    unsigned left = paintings_left();
    CAFItemState state = left == 0 && paintings.slot_spent_when_none_left ? CAF_ITEM_SPENT : CAF_ITEM_LOST;
    set_count_slot(paintings.slot, "paitings", paintings.count_key, left,
                   first_enabled_silhouette(paintings.sets, paintings.silhouettes), state);
}

bool PaintingScene::hint_caf_slot(int slot)
{
    if (slot != int(paintings.slot))
        return SceneScreen::hint_caf_slot(slot);
    VisualItemSet* painting = first_painting_left();
    set_hint_item(painting);
    if (painting)
        hint_consumed();
    return true;
}

void PaintingScene::finish_restored_task(const char* found, size_t offset)
{
    log_damaged_record("holds the clean-and-fix task not done (offset %u) with %s (offset %u): the task is done",
                       unsigned(scene_record::CAF_DONE), found, unsigned(offset));
    // Only the flag changes here; task_completed is not called and nothing is saved.
    done = true;
}

// --- The wet rag ---

void PaintingScene::read_rag(TLuaTable& table)
{
    rag.dry_key = get_required_string(table, "dry_rag_description");
    rag.wet_key = get_required_string(table, "wet_rag_description");
    rag.hidden = scene_items.get_set(table, "rag_hidden");
    rag.silhouette = read_silhouette(table, "rag_hidden");
    rag.dry = read_carried_picture(table, "rag_dry");
    rag.wet = read_carried_picture(table, "rag_wet");
}

void PaintingScene::set_rag_slot(CAFItemState state, const str& text, VisualItemSet* cursor)
{
    VisualItemSet* silhouette = state == CAF_ITEM_LOST ? rag.silhouette : nullptr;
    set_caf_item_slot(RAG_SLOT, state, "rag", text, rag.hidden, cursor, silhouette, false);
}

bool PaintingScene::rag_click(const TPoint& point)
{
    int painting = painting_at(point, rag_cycle.painting_hit_flags);
    // A painting claims the click even where a bucket lies under the same point, so a dry rag is
    // refused there and not dipped.
    if (painting >= 0) {
        if (rag_state() == Rag::WET) {
            wipe_painting(painting);
        } else {
            unqueue_caf_info_requesters();
            queue_requester(rag_cycle.not_wet);
        }
        return true;
    }
    // The stage is tested first, so dip_rag, which may use up a bucket's water, runs only for a
    // dry rag.
    if (rag_state() != Rag::DRY || !dip_rag(point))
        return false;
    valid_click(false);
    valid_scene_click();
    // The stage moves before the slots are populated, so that they can take the wet text and
    // picture; the rag is carried after that, from the slot as it then stands.
    set_rag_wet(true);
    populate_caf_slots();
    carry_caf_slot(RAG_SLOT);
    update_sets();
    save_state(true);
    update_screen();
    play_caf_sound("wet_rag");
    return true;
}

void PaintingScene::wipe_painting(int index)
{
    valid_click(false);
    valid_scene_click();
    take_painting(index);
    set_rag_wet(false);
    populate_caf_slots();
    play_caf_sound("wet_rag_apply");
    // Tested once take_painting has set the bit, so the last wipe ends the task within the same
    // click: 3 bits of 4 before, 4 of 4 now. The rag is then not carried again.
    done = all_caf_requirements_complete();
    if (done) {
        task_completed();
    } else {
        if (rag_cycle.wiped) {
            unqueue_caf_info_requesters();
            queue_requester(rag_cycle.wiped);
        }
        // The rag, dry again, stays in hand for the next bucket.
        carry_caf_slot(RAG_SLOT);
        update_sets();
    }
    save_state(true);
    update_screen();
}

} // namespace torvik_interactive
