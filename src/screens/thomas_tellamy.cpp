/*
 * Runs a mending task in two steps, with a slot table that is refilled for each step.
 * take_caf_item turns a lost slot into a taken one; caf_item_applied spends the selected slot and
 * passes on to wire_connected or tape_applied, depending on the stage. Those two move the stage
 * on, refill the slots and save. update_sets works out what is visible from the stage, the slot
 * states and the kind of visit, so it has to run again after any of them changes.
 */
#include "src/screens/thomas_tellamy.h"

#include "src/core/config_readers.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

#include <string>

namespace torvik_interactive {

namespace {

const size_t TAKEN_CODE_PARTS = 520;  // u32 mask
const size_t STAGE = 720;             // u32

// These numbers also index wires and must match the order of NAMES in populate_caf_slots.
const unsigned RED_SLOT = 0;
const unsigned BLUE_SLOT = 1;
// Once both wires are connected, the tape takes the red wire's slot.
const unsigned TAPE_SLOT = 0;

// Requesters: a wire taken; the first wire connected; the second (the tape
// is next); the tape taken; the task done.
const RequesterType WIRE_TAKEN = 7;
const RequesterType FIRST_WIRE_CONNECTED = 8;
const RequesterType BOTH_WIRES_CONNECTED = 9;
const RequesterType TAPE_TAKEN = 10;

} // namespace

TWindow* ThomasTellamyDynamicCreate()
{
    return new ThomasTellamy();
}

// --- Reading the description ---

void ThomasTellamy::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, STAGE_DONE);
    wires[RED_SLOT].description = get_required_string(table, "red_wire_description");
    wires[BLUE_SLOT].description = get_required_string(table, "blue_wire_description");
    tape_description = get_required_string(table, "tape_description");
    read_wire(table, wires[RED_SLOT], "red");
    read_wire(table, wires[BLUE_SLOT], "blue");
    scene_tape = scene_items.get_set(table, "scene_tape");
    tape_silhouette = read_silhouette(table, "scene_tape");
    tape_hud = read_carried_picture(table, "hud_tape");
    read_caf_target(table, "wire_rectangle", "wire_rectangle was not specified");
}

// Builds the keys from the colour: "red" gives incorrect_red_wire, placed_red_wire,
// isolated_red_wire and hud_red_wire. The description is not read here; the caller fills it in.
void ThomasTellamy::read_wire(TLuaTable& table, Wire& wire, const char* colour)
{
    const std::string name = std::string(colour) + "_wire";
    const std::string lost = "incorrect_" + name;
    wire.lost = scene_items.get_set(table, lost.c_str());
    wire.silhouette = read_silhouette(table, lost.c_str());
    wire.placed = scene_items.get_set(table, ("placed_" + name).c_str());
    wire.isolated = scene_items.get_set(table, ("isolated_" + name).c_str());
    wire.hud = read_carried_picture(table, ("hud_" + name).c_str());
}

void ThomasTellamy::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    read_rescue_parts(code_parts, screen_specific, "code_parts", "No part of the safe code specified",
                      "complete_code", TAKEN_CODE_PARTS, "code_part_take");
}

// --- Slots and sets ---

void ThomasTellamy::populate_caf_slots()
{
    // The selection is cleared first because slot 0 changes meaning between stages, from the red
    // wire to the tape.
    select_caf_slot(-1);
    delete_caf_item_slots();
    if (stage == STAGE_WIRES) {
        static const char* const NAMES[WIRE_COUNT] = {"red", "blue"};
        for (unsigned slot = 0; slot < WIRE_COUNT; ++slot)
            set_caf_item_slot(slot, CAF_ITEM_LOST, NAMES[slot], wires[slot].description, wires[slot].lost,
                              wires[slot].hud, wires[slot].silhouette, false);
        return;
    }
    // Applied, the tape is in the box: a lost one would lie in the workshop
    // again.
    CAFItemState tape = stage == STAGE_DONE ? CAF_ITEM_SPENT : CAF_ITEM_LOST;
    set_caf_item_slot(TAPE_SLOT, tape, "tape", tape_description, scene_tape, tape_hud, tape_silhouette, false);
}

void ThomasTellamy::update_sets()
{
    set_caf_hint("tellamy_mission_hint_caf");
    bool cafkid = get_visit_type() == VISIT_CAF_KID;
    if (stage == STAGE_WIRES) {
        tape_silhouette->set_enabled(false);
        // No slot takes the tape before the wires are in: it would lie
        // there to be clicked in vain.
        scene_tape->set_enabled(false);
    }
    for (unsigned slot = 0; slot < WIRE_COUNT; ++slot) {
        Wire& wire = wires[slot];
        if (stage != STAGE_WIRES) {
            wire.silhouette->set_enabled(false);
            // Connected: no slot of the tape's stage shows them lying about.
            wire.lost->set_enabled(false);
        }
        // In the tape's stage slot 0 holds the tape, so its state says nothing about the red wire;
        // there the stage alone proves both connected.
        bool connected = stage == STAGE_TAPE ||
                         (stage == STAGE_WIRES && get_caf_slot_state(slot) == CAF_ITEM_SPENT);
        // Bare and insulated never show together: connected is false once the stage is done, and
        // other visits show only the insulated wires.
        wire.placed->set_enabled(cafkid && connected);
        wire.isolated->set_enabled(!cafkid || stage == STAGE_DONE);
    }
}

// --- Clicks ---

bool ThomasTellamy::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    // An item already taken is turned away here, before the click is counted or a sound played.
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    bool wire = stage == STAGE_WIRES;
    play_caf_sound(wire ? "wire_take" : "tape_take");
    queue_requester(wire ? WIRE_TAKEN : TAPE_TAKEN);
    take_caf_slot(slot);
    save_state(true);
    update_screen();
    return true;
}

void ThomasTellamy::caf_item_applied(const TPoint&)
{
    // The slot is marked while it is still selected; clearing the selection first would lose its
    // number. wire_connected then relies on this spent state.
    mark_caf_slot(get_selected_caf_slot(), CAF_ITEM_SPENT);
    update_sets();
    select_caf_slot(-1);
    if (stage == STAGE_WIRES)
        wire_connected();
    else
        tape_applied();
    update_screen();
}

// Meaningful only in the wires' stage, as later slot 0 is the tape.
bool ThomasTellamy::both_wires_connected() const
{
    return get_caf_slot_state(RED_SLOT) == CAF_ITEM_SPENT && get_caf_slot_state(BLUE_SLOT) == CAF_ITEM_SPENT;
}

void ThomasTellamy::wire_connected()
{
    play_caf_sound("wire_apply");
    if (both_wires_connected()) {
        queue_requester(BOTH_WIRES_CONNECTED);
        // The stage must change before the refill, or populate_caf_slots would lay both wires out
        // as lost again.
        stage = STAGE_TAPE;
        populate_caf_slots();
        update_sets();
    } else {
        queue_requester(FIRST_WIRE_CONNECTED);
    }
    save_state(true);
}

// With both wires spent but the stage not moved on, no lost slot remains to click, so the tape
// could not be reached by playing.
void ThomasTellamy::go_on_from_done_steps()
{
    if (stage == STAGE_WIRES && both_wires_connected())
        go_on_to_stage(stage, STAGE_TAPE, "both wires connected", scene_record::CAF_ITEM_STATES);
}

void ThomasTellamy::tape_applied()
{
    stage = STAGE_DONE;
    populate_caf_slots();
    update_sets();
    save_state(true);
    task_completed();
    play_caf_sound("tape_apply");
}

} // namespace torvik_interactive
