// The scene record: reading it when the screen opens (which also decides
// what this visit plays and, for a new visit, which items take part) and
// writing it back after every change.

#include "src/screens/scene_items.h"

#include "core/base/debug.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

namespace torvik_interactive {

namespace {

// The number asked of the random draw when a far visit begins. A resumed far visit draws nothing
// and keeps the states already in the record.
const unsigned FAR_VISIT_HIDDEN_ITEMS = 15;
// The forced item, when there is one, counts among these eight, so only seven are then drawn
// beside it.
const unsigned IMP_VISIT_IMPROPER_ITEMS = 8;

// The counters of one visit, in record order.
const size_t COUNTER_OFFSETS[] = {scene_record::PLAY_TIME, scene_record::RESERVED_COUNTER,
                                  scene_record::VALID_CLICKS, scene_record::TOTAL_CLICKS,
                                  scene_record::HINTS_USED};

// Indices below the stored count whose state is still 0.
std::list<unsigned> unused_items(const StandardScreenState& record, size_t count_offset, size_t states_offset,
                                 unsigned item_count)
{
    std::list<unsigned> unused;
    // The smallest of three limits wins, so neither a stored count nor the item list can lead past
    // the record's slots. A stored count of 20 with 12 items in the scene yields candidates from 0
    // to 11 only.
    unsigned count = std::min({unsigned(record.get_u8(count_offset)), item_count, scene_record::MAX_ITEMS});
    for (unsigned i = 0; i < count; ++i)
        if (record.get_u32(states_offset + 4 * i) == 0)
            unused.push_back(i);
    return unused;
}

// Overwrites the whole state word of each index, whatever it held. The indices are not checked
// here, so callers pass ones that fit the record.
void mark_items(StandardScreenState& record, size_t states_offset, const std::list<unsigned>& indices,
                uint32_t state)
{
    for (unsigned i : indices)
        record.set_u32(states_offset + 4 * i, state);
}

} // namespace

// Works on a local copy of the record: start_visit moves it to the visit to play, the configure
// and restore calls receive the result, and save_state closes the sequence. save_state fetches the
// stored record afresh and fills it from the members, so a change made only to the local copy does
// not reach the save.
void StandardScreen::restore_state()
{
    StandardScreenState record;
    conditional_panic(!GameState::get_instance()->get_screen_state(record, screen_name),
                      "Screen '%s' has no record in the game state", screen_name.c_str());
    unsigned progress = record.get_progress();
    // A scene entered again after its last visit starts over (only this copy
    // is cleared: the save keeps the stored header and scene fields).
    if (progress == PROGRESS_ALL_DONE || (progress == PROGRESS_FAR_DONE && !has_caf_data))
        record = StandardScreenState();
    // Must come before start_visit, which replaces these values when a new visit begins. A resumed
    // visit goes on with the counters loaded here.
    read_counters(record);
    start_visit(record);
    // conditional_panic fires when its first argument is true. The check has to follow
    // start_visit, which sets visit_type.
    if (visit_type == VISIT_CAF_KID) {
        conditional_panic(!has_caf_data,
                          "Screen '%s' does not contain clean and fix data yet was visited for that gameplay",
                          screen_name.c_str());
        conditional_panic(!has_child_rescue_data,
                          "Screen '%s' does not contain child rescue data yet was visited for that gameplay",
                          screen_name.c_str());
    }
    // Read before save_state below, which writes this member back into the record.
    gadget_part_found_before = record.get_u8(scene_record::GADGET_PART_FOUND) != 0;
    configure_hidden_items(record);
    configure_improper_items(record);
    configure_gadget_parts();
    if (has_caf_data)
        restore_caf_state(record);
    if (has_child_rescue_data)
        restore_child_rescue_state(record);
    displayed_hint_units = GameState::get_instance()->get_hint_unit_count();
    update_hint_count_visualization();
    save_state(true);
    configure_hud();
    update_screen();
}

// A running progress resumes its visit with the stored items and counters. A new or finished one
// moves the record to the next running progress and takes the counters from a default record.
// PROGRESS_ALL_DONE has no case because restore_state replaces such a record first.
void StandardScreen::start_visit(StandardScreenState& record)
{
    unsigned progress = record.get_progress();
    switch (progress) {
    case PROGRESS_NEW:
        record = StandardScreenState();
        // The counts go in before the draw, since unused_items looks no further than the stored
        // count.
        record.set_u8(scene_record::IMPROPER_ITEM_COUNT, uint8_t(improper_items.size()));
        record.set_u8(scene_record::HIDDEN_ITEM_COUNT, uint8_t(hidden_items.size()));
        record.set_progress(PROGRESS_IMP_RUNNING);
        select_improper_items(record);
        read_counters(record);
        visit_type = VISIT_IMP;
        break;
    case PROGRESS_IMP_RUNNING:
        visit_type = VISIT_IMP;
        break;
    case PROGRESS_IMP_DONE:
        record.set_progress(PROGRESS_FAR_RUNNING);
        select_hidden_items(record, FAR_VISIT_HIDDEN_ITEMS);
        read_counters(StandardScreenState());
        visit_type = VISIT_FAR;
        break;
    case PROGRESS_FAR_RUNNING:
        visit_type = VISIT_FAR;
        break;
    // Reached only by scenes with caf data; for the others restore_state has already started the
    // record over.
    case PROGRESS_FAR_DONE:
        record.set_progress(PROGRESS_CAF_KID_RUNNING);
        read_counters(StandardScreenState());
        visit_type = VISIT_CAF_KID;
        break;
    case PROGRESS_CAF_KID_RUNNING:
        visit_type = VISIT_CAF_KID;
        break;
    default:
        // Logged before the panic because the panic message names neither the screen nor the
        // offset.
        log_damaged_record("holds screen progress %u at offset %u, which no visit has", progress,
                           unsigned(StandardScreenState::PROGRESS_OFFSET));
        panic("Unsupported screen progress %u", progress);
    }
}

// The format continues the sentence "the saved record of '...'", so it should start with a verb,
// as in "holds screen progress 9".
void StandardScreen::log_damaged_record(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    str what = str::getFormattedV(format, args);
    va_end(args);
    WriteDbg("ERROR: the saved record of '%s' %s", screen_name.c_str(), what.c_str());
}

// Starts from the stored record and changes only the fields this visit knows, so everything else
// in it survives.
void StandardScreen::save_state(bool save_now)
{
    StandardScreenState record;
    GameState* game = GameState::get_instance();
    conditional_panic(!game->get_screen_state(record, screen_name), "Screen '%s' has no record in the game state",
                      screen_name.c_str());
    // Has to precede write_counters, or the time since the last save would be missing from this
    // record.
    add_play_time();
    write_counters(record);
    write_item_states(record);
    // Indexed by visit_type, so the order must match the visit enumerators. The next line also
    // relies on each finished progress being its running one plus one.
    static const ScreenProgress RUNNING[] = {PROGRESS_IMP_RUNNING, PROGRESS_FAR_RUNNING, PROGRESS_CAF_KID_RUNNING};
    record.set_progress(RUNNING[visit_type] + (is_complete() ? 1 : 0));
    record.set_u8(scene_record::GADGET_PART_FOUND, gadget_part_found_before ? 1 : 0);
    if (has_caf_data)
        store_caf_state(record);
    if (has_child_rescue_data)
        store_child_rescue_state(record);
    game->set_screen_state(record, save_now);
}

// An empty list counts as done, so an imp visit with neither improper items nor gadget parts left
// is complete at once.
bool StandardScreen::is_complete() const
{
    switch (visit_type) {
    case VISIT_IMP:
        return remaining_improper_items.empty() && remaining_gadget_parts.empty();
    case VISIT_FAR:
        return remaining_hidden_items.empty();
    case VISIT_CAF_KID:
        return is_caf_completed() && child_rescue_state == CHILD_RESCUE_RESCUED;
    }
    panic("Unsupported type of visit %u", unsigned(visit_type));
}

void StandardScreen::read_counters(const StandardScreenState& record)
{
    // Same order as COUNTER_OFFSETS and as the array in write_counters; a new counter must be
    // added to all three at the same position.
    unsigned* counters[] = {&play_time, &reserved_counter, &valid_clicks, &total_clicks, &hints_used};
    for (size_t i = 0; i < std::size(COUNTER_OFFSETS); ++i)
        *counters[i] = record.get_u32(COUNTER_OFFSETS[i]);
}

void StandardScreen::write_counters(StandardScreenState& record) const
{
    const unsigned counters[] = {play_time, reserved_counter, valid_clicks, total_clicks, hints_used};
    for (size_t i = 0; i < std::size(COUNTER_OFFSETS); ++i)
        record.set_u32(COUNTER_OFFSETS[i], counters[i]);
}

void StandardScreen::add_play_time()
{
    // Saves come with every valid click: dropping the part of a second
    // played since the last one would lose a large share of the time.
    unsigned ms = play_time_remainder + play_time_clock.GetTime();
    // Whole seconds are counted and the rest is carried over: a remainder of 300 and 1900 ms on
    // the clock add 2 seconds and leave 200.
    play_time += ms / 1000;
    play_time_remainder = ms % 1000;
    // Restarting from zero keeps the next call from counting this stretch twice.
    play_time_clock.Reset();
    play_time_clock.Start();
}

// States are stored by position in the item lists, so reordering a scene's items would give saved
// states to the wrong ones.
void StandardScreen::write_item_states(StandardScreenState& record) const
{
    record.set_u8(scene_record::HIDDEN_ITEM_COUNT, uint8_t(hidden_items.size()));
    for (size_t i = 0; i < hidden_items.size(); ++i)
        record.set_u32(scene_record::HIDDEN_ITEM_STATES + 4 * i, hidden_items[i]->state);
    record.set_u8(scene_record::IMPROPER_ITEM_COUNT, uint8_t(improper_items.size()));
    for (size_t i = 0; i < improper_items.size(); ++i)
        record.set_u32(scene_record::IMPROPER_ITEM_STATES + 4 * i, improper_items[i]->state);
}

// Only items whose state is still 0 can be drawn, so those already used keep their state.
void StandardScreen::select_hidden_items(StandardScreenState& record, unsigned count)
{
    std::list<unsigned> picked;
    randomly_select_from_container(picked,
                                   unused_items(record, scene_record::HIDDEN_ITEM_COUNT,
                                                scene_record::HIDDEN_ITEM_STATES, unsigned(hidden_items.size())),
                                   count, nullptr);
    mark_items(record, scene_record::HIDDEN_ITEM_STATES, picked, HIDDEN_ITEM_WAITING);
}

void StandardScreen::select_improper_items(StandardScreenState& record)
{
    std::list<unsigned> candidates = unused_items(record, scene_record::IMPROPER_ITEM_COUNT,
                                                  scene_record::IMPROPER_ITEM_STATES,
                                                  unsigned(improper_items.size()));
    // The forced item takes part whatever its state; the others are drawn.
    int forced = -1;
    // An empty forced name matches nothing. Should several items share the name, the last one is
    // taken.
    for (size_t i = 0; i < improper_items.size(); ++i)
        if (forced_improper_item.length() && improper_items[i]->item_set->get_name() == forced_improper_item)
            forced = int(i);
    // Taken out of the candidates so that the draw cannot pick it a second time and use up a
    // place.
    if (forced >= 0)
        candidates.remove(unsigned(forced));
    std::list<unsigned> picked;
    randomly_select_from_container(picked, candidates, IMP_VISIT_IMPROPER_ITEMS - (forced >= 0 ? 1 : 0), nullptr);
    if (forced >= 0)
        picked.push_back(unsigned(forced));
    mark_items(record, scene_record::IMPROPER_ITEM_STATES, picked, IMPROPER_ITEM_PLACED);
}

} // namespace torvik_interactive
