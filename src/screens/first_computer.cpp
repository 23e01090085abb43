#include "src/screens/first_computer.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 668;              // u32
const size_t STOPPED_COMPUTERS = 672;  // u32 mask
const size_t LADDER_PARTS_TAKEN = 692; // u32 mask

const uint32_t STAGE_FIND_CARD = 0;
const uint32_t STAGE_STOP_COMPUTERS = 1;
const uint32_t STAGE_INSERT_CARD = 2;
const uint32_t STAGE_DONE = 3;
// The stopped-computers mask with all three stopped.
const uint32_t ALL_STOPPED = (1u << FirstComputer::COMPUTER_COUNT) - 1;

const unsigned CARD_SLOT = 0;

const char* const COMPUTER_KEYS[FirstComputer::COMPUTER_COUNT] = {"first_comp", "second_comp", "third_comp"};
const char* const LIGHTS_KEYS[FirstComputer::COMPUTER_COUNT] = {"first_comp_anim", "second_comp_anim",
                                                                "third_comp_anim"};
const char* const PUNCHED_CARD_KEYS[FirstComputer::COMPUTER_COUNT] = {"punchard_hud_p1", "punchard_hud_p2",
                                                                      "punchard_hud_p3"};

// Requesters of the task: the card found; a computer stopped, others still
// blinking; the last one stopped (the card is ready); the card in.
const RequesterType CARD_FOUND = 7;
const RequesterType COMPUTER_STOPPED = 8;
const RequesterType CARD_PUNCHED = 10;

// Requesters of the rescue: the key taken; the fuse box open; the fuse
// pulled; the ladder up; a ladder part taken; the ladder whole; the
// screwdriver taken.
const RequesterType KEY_TAKEN_INFO = 20;
const RequesterType FUSE_BOX_OPENED_INFO = 21;
const RequesterType FUSE_PULLED_INFO = 22;
const RequesterType LADDER_UP_INFO = 23;
const RequesterType LADDER_PART_INFO = 24;
const RequesterType LADDER_WHOLE_INFO = 25;
const RequesterType SCREWDRIVER_TAKEN_INFO = 26;

// The rescue's own child states, each the step it waits for: the key at the
// fuse box, the fuse to pull, the ladder's three parts (one state each),
// the ladder at the vent, the screwdriver to take, the screwdriver at the
// vent.
const ChildRescueState KEY_TAKEN = 3;
const ChildRescueState FUSE_BOX_OPEN = 4;
const ChildRescueState FUSE_PULLED = 5;
const ChildRescueState LADDER_TAKEN = 8;
const ChildRescueState LADDER_UP = 9;
const ChildRescueState SCREWDRIVER_TAKEN = 10;
// States 5 to 7 take one part each: the ladder is three of them.
const size_t LADDER_PARTS_NEEDED = LADDER_TAKEN - FUSE_PULLED;

// The computers and the rescue's targets are hit by their pictures, shown
// or not.
const unsigned TARGET_HIT_FLAGS = HIT_TEST_INCLUDE_DISABLED | HIT_TEST_INCLUDE_UNSELECTABLE;

const char* const MISSING_CARD_SLOT = "Comp rectangle was not specified";
const char* const UNSUPPORTED_FUNCTION = "Unsupported function called.";

// The scene pauses and restarts the set's animation: one it cannot find
// would be a crash later, in the middle of a click.
SequencerPtr animation_sequencer(const VisualItemSet* set)
{
    SequencerPtr sequencer = set->get_animation_sequencer();
    conditional_panic(!sequencer, "The set '%s' needs an animation: the scene starts and stops it",
                      set->get_name().c_str());
    return sequencer;
}

} // namespace

TWindow* FirstComputerDynamicCreate()
{
    return new FirstComputer();
}

// --- Reading the description ---

void FirstComputer::initialize_caf_items(TLuaTable& table)
{
    keep_done_flag(done);
    keep_stage(stage, STAGE, STAGE_DONE);
    punchcard = scene_items.get_set(table, "punchcard_hidden");
    punchcard_silhouette = read_silhouette(table, "punchcard_hidden");
    card_blank = read_carried_picture(table, "punchard_hud");
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i)
        card_punched[i] = read_carried_picture(table, PUNCHED_CARD_KEYS[i]);
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i)
        computers[i] = scene_items.get_set(table, COMPUTER_KEYS[i]);
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i)
        computer_lights[i] = animation_sequencer(scene_items.get_set(table, LIGHTS_KEYS[i]));
    main_good = scene_items.get_set(table, "main_comp_anim_good");
    main_good->set_enabled(false);
    main_bad = scene_items.get_set(table, "main_comp_anim_bad");
    card_key = get_required_string(table, "punchcard_description");
    card_slot = read_rectangle(table, "main_comp_target_rectangle", MISSING_CARD_SLOT);
}

void FirstComputer::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    ventilator = scene_items.get_set(screen_specific, "ventilator");
    ventilator_turn = animation_sequencer(ventilator);
    fuse_in = scene_items.get_set(screen_specific, "fuse1");
    fuse_out = scene_items.get_set(screen_specific, "fuse2");
    box_key = scene_items.get_set(screen_specific, "boxkey");
    box_key_hud = read_carried_picture(screen_specific, "boxkey_hud");
    fuse_box_closed = scene_items.get_set(screen_specific, "fusebox_c");
    fuse_box_open = scene_items.get_set(screen_specific, "fusebox_o");
    screwdriver = scene_items.get_set(screen_specific, "screwdriver");
    screwdriver_hud = read_carried_picture(screen_specific, "screwdriver_hud");
    vent_entry = scene_items.get_set(screen_specific, "vent_entry");
    read_scene_list(ladder_parts, screen_specific, "ladder", true);
    // Fewer parts than the steps take would leave the ladder never whole.
    conditional_panic(ladder_parts.size() < LADDER_PARTS_NEEDED,
                      "The list 'ladder' names %u item sets; the ladder takes %u parts", unsigned(ladder_parts.size()),
                      unsigned(LADDER_PARTS_NEEDED));
    // A single part is never carried; its picture is only kept hidden.
    read_carried_picture(screen_specific, "ladder_part_hud");
    ladder_hud = read_carried_picture(screen_specific, "ladder_comp_hud");
    darkness = scene_items.get_set(screen_specific, "darkness");
    darkness->set_enabled(false);
    lights = scene_items.get_set(screen_specific, "volum");
    fuse_out->set_enabled(false);
    // The ladder standing at the vent once it is put up; without one the
    // step shows nothing new.
    placed_ladder = scene_items.get_set(screen_specific, "placed_ladder", true);
    if (placed_ladder)
        placed_ladder->set_enabled(false);
    keep_rescue_parts(ladder_parts, LADDER_PARTS_TAKEN, unsigned(LADDER_PARTS_NEEDED));
    add_rescue_tool({KEY_TAKEN, box_key_hud, "first_computer_hint_use_key", "first_computer_hint_activate_keys"});
    add_rescue_tool({LADDER_TAKEN, ladder_hud, "first_computer_hint_use_ladder", "first_computer_hint_activate_ladder"});
    add_rescue_tool(
        {SCREWDRIVER_TAKEN, screwdriver_hud, "first_computer_hint_use_screw", "first_computer_hint_activate_screw"});
    unsupported_tool_state = UNSUPPORTED_FUNCTION;
    // Until the ladder is whole, the hint points at its parts, then at the
    // screwdriver.
    set_child_hint_lines({{CHILD_RESCUE_CHILD_FOUND, "first_computer_hint_find_key", box_key},
                          {KEY_TAKEN, nullptr, fuse_box_closed},
                          {FUSE_BOX_OPEN, "first_computer_hint_open_fuse", fuse_in},
                          {FUSE_PULLED, "first_computer_hint_find_ladder", screwdriver, &ladder_parts},
                          {FUSE_PULLED + 1, "first_computer_hint_find_ladder", screwdriver, &ladder_parts},
                          {FUSE_PULLED + 2, "first_computer_hint_find_ladder", screwdriver, &ladder_parts},
                          {LADDER_UP, "first_computer_hint_find_screw", screwdriver}},
                         "first_computer_child_hint_find_tracks");
}

// --- The record ---

void FirstComputer::store_scene_fields(StandardScreenState& state) const
{
    SceneScreen::store_scene_fields(state);
    state.set_u32(STOPPED_COMPUTERS, get_visit_type() == VISIT_CAF_KID ? stopped_computers() : 0u);
}

void FirstComputer::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    // Outside the task's visit the computers run as they should.
    set_stopped_computers(get_visit_type() == VISIT_CAF_KID ? state.get_u32(STOPPED_COMPUTERS) : ~0u);
}

CAFItemState FirstComputer::furthest_saved_state(int) const
{
    return stage == STAGE_FIND_CARD ? CAF_ITEM_LOST : CAF_ITEM_FOUND;
}

void FirstComputer::go_on_from_done_steps()
{
    if (done && stage != STAGE_DONE) {
        go_on_to_stage(stage, STAGE_DONE, "the task done", scene_record::CAF_DONE);
    } else if (stage == STAGE_DONE && !done) {
        log_damaged_record("holds clean-and-fix stage %u at offset %u with the task not done (offset %u): the "
                           "task is done",
                           stage, unsigned(STAGE), unsigned(scene_record::CAF_DONE));
        done = true;
    }
    // The card punches the computers one by one: none before it is found,
    // all three once it is ready for the main computer.
    uint32_t punched = stopped_computers();
    if (stage == STAGE_FIND_CARD)
        punched = 0;
    else if (stage != STAGE_STOP_COMPUTERS)
        punched = ALL_STOPPED;
    if (punched != stopped_computers()) {
        log_damaged_record("holds clean-and-fix stage %u with the stopped computers %u (offset %u), which the "
                           "stage does not have: they are %u",
                           stage, stopped_computers(), unsigned(STOPPED_COMPUTERS), punched);
        set_stopped_computers(punched);
        populate_caf_slots();
    }
    if (stage == STAGE_STOP_COMPUTERS && stopped_computers() == ALL_STOPPED)
        go_on_to_stage(stage, STAGE_INSERT_CARD, "all three computers stopped", STOPPED_COMPUTERS);
}

// --- The computers ---

void FirstComputer::stop_computer_lights(unsigned computer)
{
    computer_lights[computer]->restart();
    computer_lights[computer]->pause();
}

void FirstComputer::set_stopped_computers(uint32_t stopped)
{
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i) {
        if ((stopped >> i) & 1u)
            stop_computer_lights(i);
        else if (!is_computer_blinking(i))
            computer_lights[i]->restart();
    }
}

bool FirstComputer::is_computer_blinking(unsigned computer) const
{
    return !computer_lights[computer]->is_paused();
}

unsigned FirstComputer::stopped_computer_count() const
{
    unsigned count = 0;
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i)
        if (!is_computer_blinking(i))
            ++count;
    return count;
}

uint32_t FirstComputer::stopped_computers() const
{
    uint32_t mask = 0;
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i)
        if (!is_computer_blinking(i))
            mask |= 1u << i;
    return mask;
}

int FirstComputer::computer_at(const TPoint& point) const
{
    for (unsigned i = 0; i < COMPUTER_COUNT; ++i)
        if (computers[i]->is_on_item(point, TARGET_HIT_FLAGS))
            return int(i);
    return -1;
}

// --- Slots and sets ---

void FirstComputer::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    // The card at the cursor shows a row of holes for each stopped computer.
    unsigned punched = stopped_computer_count();
    VisualItemSet* picture = punched ? card_punched[punched - 1] : card_blank;
    set_caf_item_slot(CARD_SLOT, stage == STAGE_FIND_CARD ? CAF_ITEM_LOST : CAF_ITEM_FOUND, "card", card_key,
                      punchcard, picture, punchcard_silhouette, false);
}

void FirstComputer::update_sets()
{
    set_caf_hint(stage <= STAGE_STOP_COMPUTERS ? "first_computer_mission_hint_caf_card_create"
                                               : "first_computer_mission_hint_caf_card_insert");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    punchcard->set_enabled(cafkid && stage == STAGE_FIND_CARD);
    main_good->set_enabled(!cafkid || stage == STAGE_DONE);
    main_bad->set_enabled(cafkid && stage != STAGE_DONE);
    if (stage >= STAGE_STOP_COMPUTERS)
        punchcard_silhouette->set_enabled(false);
}

// --- Clicks of the task ---

bool FirstComputer::take_caf_item(VisualItemSet* set)
{
    if (set != punchcard || stage != STAGE_FIND_CARD)
        return false;
    count_task_click();
    take_caf_slot(CARD_SLOT);
    unqueue_caf_info_requesters();
    queue_requester(CARD_FOUND);
    stage = STAGE_STOP_COMPUTERS;
    play_caf_sound("card_take");
    update_sets();
    save_state(true);
    update_screen();
    return true;
}

bool FirstComputer::is_on_caf_target(const TPoint& point) const
{
    // The card slot takes the card only once all three punched it; until
    // then only a blinking computer does.
    if (stage == STAGE_INSERT_CARD)
        return card_slot.Contains(point);
    int computer = computer_at(point);
    return computer >= 0 && is_computer_blinking(unsigned(computer));
}

void FirstComputer::caf_item_applied(const TPoint& point)
{
    if (stage == STAGE_INSERT_CARD)
        insert_card();
    else
        punch_card(unsigned(computer_at(point)));
}

void FirstComputer::punch_card(unsigned computer)
{
    stop_computer_lights(computer);
    unqueue_caf_info_requesters();
    if (stopped_computer_count() == COMPUTER_COUNT) {
        queue_requester(CARD_PUNCHED);
        stage = STAGE_INSERT_CARD;
    } else {
        queue_requester(COMPUTER_STOPPED);
    }
    // The new slot has the card's next picture, and it stays on the cursor.
    populate_caf_slots();
    carry_caf_slot(CARD_SLOT);
    update_sets();
    save_state(true);
    update_screen();
    play_caf_sound("card_barcode");
}

void FirstComputer::insert_card()
{
    done = true;
    task_completed();
    stage = STAGE_DONE;
    populate_caf_slots();
    update_sets();
    save_state(true);
    update_screen();
    play_caf_sound("card_apply");
}

// --- The grandfather's rescue: what shows ---

void FirstComputer::update_child_rescue_visualization()
{
    StandardScreen::update_child_rescue_visualization();
    ChildRescueState state = get_child_rescue_state();
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    bool dark = state >= FUSE_PULLED && state < CHILD_RESCUE_RESCUED;
    box_key->set_enabled(cafkid && state < KEY_TAKEN);
    fuse_box_closed->set_enabled(state < FUSE_BOX_OPEN);
    fuse_box_open->set_enabled(state >= FUSE_BOX_OPEN);
    fuse_in->set_enabled(state < FUSE_PULLED);
    fuse_out->set_enabled(state >= FUSE_PULLED);
    screwdriver->set_enabled(cafkid && state <= LADDER_UP);
    darkness->set_enabled(dark);
    lights->set_enabled(!dark);
    if (placed_ladder)
        placed_ladder->set_enabled(state >= LADDER_UP);
    // Without power the ventilator stands still.
    if (dark)
        ventilator_turn->pause();
    if (!cafkid)
        set_enabled(ladder_parts, false);
}

// --- The grandfather's rescue: its clicks ---

bool FirstComputer::handle_child_rescue_scene_click(const TPoint&, VisualItemSet* set)
{
    // Once he is found, every click in the hall belongs to the rescue: one
    // on anything but the step's own object does nothing.
    switch (get_child_rescue_state()) {
    case CHILD_RESCUE_CHILD_FOUND:
        if (set && set == box_key)
            take_box_key();
        break;
    case FUSE_BOX_OPEN:
        if (set && set == fuse_in)
            pull_fuse();
        break;
    case FUSE_PULLED:
    case FUSE_PULLED + 1:
    case FUSE_PULLED + 2:
        // The first parts leave the pending information queued; the third
        // makes the ladder, carried at once.
        take_rescue_part(ladder_parts, set, "ladder_part_take", LADDER_TAKEN, LADDER_PART_INFO, LADDER_WHOLE_INFO,
                         RESCUE_PART_STATE_PER_TAKE | RESCUE_PART_DROPS_PENDING);
        break;
    case LADDER_UP:
        if (set && set == screwdriver)
            take_screwdriver();
        break;
    default:
        break;
    }
    return true;
}

void FirstComputer::mouse_pressed_with_rescue_item_active(const TPoint& point)
{
    if (!rescue_tool_scene_click(point))
        return;
    switch (get_child_rescue_state()) {
    case KEY_TAKEN:
        if (fuse_box_closed->is_on_item(point, TARGET_HIT_FLAGS))
            open_fuse_box();
        break;
    case LADDER_TAKEN:
        if (vent_entry->is_on_item(point, TARGET_HIT_FLAGS))
            put_up_ladder();
        break;
    case SCREWDRIVER_TAKEN:
        if (vent_entry->is_on_item(point, TARGET_HIT_FLAGS))
            open_vent();
        break;
    default:
        break;
    }
}

void FirstComputer::rescue_step(ChildRescueState state)
{
    valid_click(true);
    valid_scene_click();
    set_child_rescue_state(state);
}

void FirstComputer::take_box_key()
{
    rescue_step(KEY_TAKEN);
    carry_rescue_tool();
    unqueue_kid_info_requesters();
    queue_requester(KEY_TAKEN_INFO);
    play_kid_sound("key_take");
    save_state(true);
}

void FirstComputer::open_fuse_box()
{
    set_attachment_state(ATTACHMENT_NONE);
    rescue_step(FUSE_BOX_OPEN);
    update_child_rescue_visualization();
    unqueue_kid_info_requesters();
    queue_requester(FUSE_BOX_OPENED_INFO);
    play_kid_sound("key_apply");
    save_state(true);
}

void FirstComputer::pull_fuse()
{
    rescue_step(FUSE_PULLED);
    update_child_rescue_visualization();
    unqueue_kid_info_requesters();
    queue_requester(FUSE_PULLED_INFO);
    play_kid_sound("fuse_removed");
    save_state(true);
}

void FirstComputer::put_up_ladder()
{
    set_attachment_state(ATTACHMENT_NONE);
    rescue_step(LADDER_UP);
    update_child_rescue_visualization();
    unqueue_kid_info_requesters();
    queue_requester(LADDER_UP_INFO);
    play_kid_sound("ladder_apply");
    save_state(true);
}

void FirstComputer::take_screwdriver()
{
    rescue_step(SCREWDRIVER_TAKEN);
    carry_rescue_tool();
    unqueue_kid_info_requesters();
    queue_requester(SCREWDRIVER_TAKEN_INFO);
    play_kid_sound("screwdriver_take");
    save_state(true);
}

void FirstComputer::open_vent()
{
    valid_click(false);
    valid_scene_click();
    // Power back: the ventilator turns, and the rescue's end lights the
    // hall again.
    ventilator_turn->restart();
    set_attachment_state(ATTACHMENT_NONE);
    child_rescued();
    play_kid_sound("screwdriver_apply");
}

} // namespace torvik_interactive
