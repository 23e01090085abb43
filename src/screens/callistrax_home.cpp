/*
 * Runs a scene's clean-and-fix task and the child rescue that belongs to the same screen. The task
 * has three HUD slots: ink and parchments are picked up, carried and put on the write desk, while
 * paintings come off the wall one by one and are kept as bits of a mask. Each of these steps ends
 * by saving and updating the screen, and the task is complete once all three slots are spent. The
 * rescue turns on one click, which swaps the closed plug for the opened one.
 */
#include "src/screens/callistrax_home.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t PAINTINGS_TAKEN = 696;  // u32 mask, kept in every visit

// The completion test builds 2^n - 1 in 32 bits.
const unsigned MAX_PAINTINGS = 31;

// The slots, in the order the HUD shows them.
const int INK_SLOT = 0;
const int PARCHMENTS_SLOT = 1;
const int PAINTINGS_SLOT = 2;

// Requesters: the ink found (carried at once); the parchments found
// (carried at once); the last painting off the wall; ink and parchments both
// on the desk; the task done.
const RequesterType INK_TAKEN = 7;
const RequesterType PARCHMENTS_TAKEN = 8;
const RequesterType PAINTINGS_ALL_TAKEN = 13;
const RequesterType DESK_ITEMS_PLACED = 14;

// The desk takes ink and parchments wherever its picture is, even while it
// cannot be selected.
const unsigned WRITE_DESK_HIT_FLAGS = HIT_TEST_INCLUDE_DISABLED | HIT_TEST_INCLUDE_UNSELECTABLE;

} // namespace

TWindow* CallistraxHomeDynamicCreate()
{
    return new CallistraxHome();
}

// --- Reading the description ---

void CallistraxHome::initialize_caf_items(TLuaTable& table)
{
    read_desk_item(ink, table, "ink_description", "incorrect_ink", "hud_ink", "placed_ink");
    read_desk_item(parchments, table, "parchments_description", "incorrect_parchments", "hud_parchments",
                   "placed_parchments");
    write_desk = scene_items.get_set(table, "write_desk");
    read_paintings(table, true, MAX_PAINTINGS, true);
    // furthest_saved_state tells the paintings slot from the other two by this number.
    paintings.slot = PAINTINGS_SLOT;
    paintings.slot_spent_when_none_left = true;
}

void CallistraxHome::read_desk_item(DeskItem& item, TLuaTable& table, const char* description_key,
                                    const char* lost_key, const char* cursor_key, const char* placed_key)
{
    // The set for the item lying in the scene and its silhouette are read through the same key.
    // The placed set is the one update_sets shows once the item is on the desk.
    item.description = get_required_string(table, description_key);
    item.lost = scene_items.get_set(table, lost_key);
    item.silhouette = read_silhouette(table, lost_key);
    item.cursor = read_carried_picture(table, cursor_key);
    item.placed = scene_items.get_set(table, placed_key);
}

// --- The record ---

void CallistraxHome::store_scene_fields(StandardScreenState& state) const
{
    state.set_u32(PAINTINGS_TAKEN, paintings.taken);
}

void CallistraxHome::restore_scene_fields(const StandardScreenState& state)
{
    done = state.get_u8(scene_record::CAF_DONE) != 0;
    // all_paintings_taken compares the whole mask for equality, so a stray bit above the last
    // painting would keep it false; the stored value therefore goes through paintings_mask first.
    paintings.taken = paintings_mask(state.get_u32(PAINTINGS_TAKEN));
}

// --- Slots and sets ---

void CallistraxHome::populate_caf_slots()
{
    // The selection is dropped before the slots it could refer to are deleted; -1 selects none.
    select_caf_slot(-1);
    delete_caf_item_slots();
    set_desk_item_slot(INK_SLOT, "ink", ink);
    set_desk_item_slot(PARCHMENTS_SLOT, "parchments", parchments);
    update_paintings_slot();
}

void CallistraxHome::set_desk_item_slot(int slot, const char* name, const DeskItem& item)
{
    // The slot starts as lost, with the set lying in the scene as its scene set.
    set_caf_item_slot(unsigned(slot), CAF_ITEM_LOST, name, item.description, item.lost, item.cursor,
                      item.silhouette, false);
}

CAFItemState CallistraxHome::furthest_saved_state(int slot) const
{
    // The progress of the paintings is kept in their own mask, so their slot's saved state may go
    // no further than lost. Ink and parchments may come back as spent.
    return unsigned(slot) == paintings.slot ? CAF_ITEM_LOST : CAF_ITEM_SPENT;
}

void CallistraxHome::go_on_from_done_steps()
{
    // Covers a record whose three slots are all spent while its done flag is still 0. With the
    // flag set nothing happens, so the task is not finished twice.
    if (!done && all_caf_slots_in_state(CAF_ITEM_SPENT))
        finish_restored_task("every slot spent", scene_record::CAF_ITEM_STATES);
}

void CallistraxHome::update_sets()
{
    // What shows is worked out afresh from the slot states, so this has to run after a slot
    // changes, as it does in caf_item_applied.
    show_paintings();
    ink.placed->set_enabled(get_caf_slot_state(INK_SLOT) == CAF_ITEM_SPENT);
    parchments.placed->set_enabled(get_caf_slot_state(PARCHMENTS_SLOT) == CAF_ITEM_SPENT);
}

void CallistraxHome::start_caf_gameplay()
{
    configure_hud();
    set_caf_hint("callistrax_home_caf_hint");
    queue_requester(6);
    update_screen();
}

// --- Clicks ---

bool CallistraxHome::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    // An ink or parchments slot that is already found or spent is not taken again. Such a set
    // falls through to the paintings test, as does a set without a slot.
    if ((slot == INK_SLOT || slot == PARCHMENTS_SLOT) && get_caf_slot_state(unsigned(slot)) == CAF_ITEM_LOST) {
        take_desk_item(slot);
        return true;
    }
    int painting = painting_index(set);
    if (painting >= 0) {
        take_painting_off(painting);
        return true;
    }
    return false;
}

void CallistraxHome::take_desk_item(int slot)
{
    count_task_click();
    // Found, it goes onto the cursor at once.
    take_caf_slot(slot);
    if (slot == INK_SLOT) {
        queue_requester(INK_TAKEN);
        play_caf_sound("inkwell_take");
    } else {
        queue_requester(PARCHMENTS_TAKEN);
        play_caf_sound("parchment_take");
    }
    // The save follows the slot change, so that the record includes this step.
    save_state(true);
    update_screen();
}

int CallistraxHome::painting_index(const VisualItemSet* set) const
{
    int i = 0;
    for (const VisualItemSet* painting : paintings.sets) {
        // Bit i of the mask belongs to the set at position i. With taken at 5 (binary 101), the
        // set at position 1 gives 1, while those at 0 and 2 give -1, the same answer as for a set
        // that is no painting.
        if (painting == set && !((paintings.taken >> i) & 1u))
            return i;
        ++i;
    }
    return -1;
}

void CallistraxHome::take_painting_off(int index)
{
    detach_caf_slot();
    count_task_click();
    take_painting(index);
    play_caf_sound("painting_take");
    // The test reads the mask, so the painting has to be taken before it. The last painting marks
    // the slot spent, which check_done needs to see; earlier ones only refresh the slot.
    if (all_paintings_taken()) {
        queue_requester(PAINTINGS_ALL_TAKEN);
        mark_caf_slot(PAINTINGS_SLOT, CAF_ITEM_SPENT);
        check_done();
    } else {
        update_paintings_slot();
    }
    save_state(true);
    update_screen();
}

bool CallistraxHome::all_paintings_taken() const
{
    // Five paintings need the mask 31, so 15 is not yet enough. Without paintings both sides are 0
    // and the answer is true. A shift by 32 would be undefined, hence the limit of 31.
    return paintings.taken == (1u << paintings.sets.size()) - 1;
}

bool CallistraxHome::is_on_caf_target(const TPoint& point) const
{
    // Ink and parchments share this one target, so the carried item makes no difference.
    return write_desk->is_on_item(point, WRITE_DESK_HIT_FLAGS);
}

void CallistraxHome::caf_item_applied(const TPoint&)
{
    // Fetched before the selection is dropped below, which would lose it. Only ink and parchments
    // are placed this way, so any slot but ink gets the parchment sound.
    int slot = get_selected_caf_slot();
    play_caf_sound(slot != INK_SLOT ? "parchment_apply" : "inkwell_apply");
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    update_sets();
    select_caf_slot(-1);
    if (get_caf_slot_state(INK_SLOT) == CAF_ITEM_SPENT && get_caf_slot_state(PARCHMENTS_SLOT) == CAF_ITEM_SPENT)
        queue_requester(DESK_ITEMS_PLACED);
    // The paintings may still be on the wall when both desk items are placed; the task then stays
    // open until take_painting_off calls check_done.
    check_done();
    save_state(true);
    update_screen();
}

void CallistraxHome::check_done()
{
    // Worked out from all three slots, so the steps may be done in any order. Callers mark their
    // slot first and save afterwards, so that the saved record has the outcome.
    done = all_caf_slots_in_state(CAF_ITEM_SPENT);
    if (!done)
        return;
    task_completed();
}

// --- The child rescue: the bath's plug ---

void CallistraxHome::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    // The two sets are one plug in two positions: wherever one is enabled, the other is disabled.
    plug_closed = scene_items.get_set(screen_specific, "plug_closed");
    plug_opened = scene_items.get_set(screen_specific, "plug_opened");
    rescue_carries_nothing();
    set_child_hint_lines({{CHILD_RESCUE_CHILD_FOUND, "callistrax_home_child_hint_find_item"}});
}

// The plug has no field of its own in the record. Its position follows from the rescue state,
// because pulling it is what rescues the child.
void CallistraxHome::restore_child_rescue_state(const StandardScreenState& state)
{
    // A state beyond the rescued one is a damaged record, which the screen
    // takes as a search starting again: the plug is back in then too.
    bool pulled = state.get_u32(scene_record::CHILD_RESCUE_STATE) == CHILD_RESCUE_RESCUED;
    plug_closed->set_enabled(!pulled);
    plug_opened->set_enabled(pulled);
    StandardScreen::restore_child_rescue_state(state);
}

VisualItemSet* CallistraxHome::get_child_hint_item() const
{
    // The enabled closed plug doubles as the sign that it is still in; once it is pulled there is
    // nothing left to hint at.
    return plug_closed->is_enabled() ? plug_closed : nullptr;
}

bool CallistraxHome::handle_child_rescue_scene_click(const TPoint&, VisualItemSet* set)
{
    // False leaves a click on no set unhandled, whereas a click on a set other than the plug is
    // used up without effect.
    if (!set)
        return false;
    // Once the child is found, only the plug takes a click.
    if (set != plug_closed)
        return true;
    valid_click(false);
    valid_scene_click();
    // The sets are swapped before child_rescued runs, so the plug already shows as pulled when the
    // rescue ends.
    plug_closed->set_enabled(false);
    plug_opened->set_enabled(true);
    play_kid_sound("plug_pulled");
    child_rescued();
    return true;
}

} // namespace torvik_interactive
