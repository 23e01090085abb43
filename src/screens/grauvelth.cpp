#include "src/screens/grauvelth.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/sequencer.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

#include <string>

namespace torvik_interactive {

namespace {

const size_t CROWBAR_PARTS_TAKEN = 516;  // u32 mask, 0 outside a cafkid visit

// The slots, in the order the HUD shows them: each engine part's item name,
// which also names its keys, and its sounds.
const int PROPELLER_SLOT = 1;
const char* const PART_NAMES[] = {"pipes", "propeler", "valve"};
const char* const TAKE_SOUNDS[] = {"pipes_take", "propeler_take", "valve_take"};
const char* const APPLY_SOUNDS[] = {"pipes_apply", "propeler_apply", "valve_apply"};

// Requesters: a part taken (it is carried at once); the last part mounted;
// the engine started.
const RequesterType PART_TAKEN = 7;
const RequesterType ALL_PARTS_MOUNTED = 8;
// The rescue's: the hammer taken; the crate's nails pulled; a crowbar part
// taken, others still to find; the crowbar whole.
const RequesterType HAMMER_TAKEN_INFO = 20;
const RequesterType NAILS_PULLED_INFO = 21;
const RequesterType CROWBAR_PART_TAKEN = 22;
const RequesterType CROWBAR_ASSEMBLED = 23;

// The rescue's own child states: the hammer on the cursor, the nails
// pulled (the crowbar's parts to collect), the crowbar whole.
const ChildRescueState HAMMER_TAKEN = 11;
const ChildRescueState NAILS_PULLED = 12;
const ChildRescueState CROWBAR_TAKEN = CHILD_RESCUE_ITEM_TAKEN;

// The button takes a click anywhere in its picture's box.
const unsigned BUTTON_HIT_FLAGS = HIT_TEST_BOUNDING_BOX;

const char* const MISSING_ENGINE_RECTANGLE = "engine_rectangle was not specified";
const char* const MISSING_CRATE_RECTANGLE = "crate_rectangle was not specified";
const char* const UNKNOWN_ENGINE_SOUND = "Ambient sound of engine named '%s' not found";
const char* const UNSUPPORTED_RESCUE_STATE = "Unsupported grauvelth child rescue state";

// A key of an engine part: its name with what goes before and after.
std::string key(const char* prefix, const char* name, const char* suffix = "")
{
    return std::string(prefix) + name + suffix;
}

} // namespace

TWindow* GrauvelthDynamicCreate()
{
    return new Grauvelth();
}

// --- Reading the description ---

void Grauvelth::initialize_caf_items(TLuaTable& table)
{
    keep_done_flag(done);
    for (int slot = 0; slot < PART_COUNT; ++slot)
        read_engine_part(parts[slot], table, PART_NAMES[slot]);
    button = scene_items.get_set(table, "button");
    read_caf_target(table, "engine_rectangle", MISSING_ENGINE_RECTANGLE);
    engine_sound = read_ambient_sound(table, "engine_sound", UNKNOWN_ENGINE_SOUND);
}

void Grauvelth::read_engine_part(EnginePart& part, TLuaTable& table, const char* name)
{
    part.description = get_required_string(table, key("", name, "_description").c_str());
    std::string lost = key("incorrect_", name);
    part.lost = scene_items.get_set(table, lost.c_str());
    part.silhouette = read_silhouette(table, lost.c_str());
    part.placed = scene_items.get_set(table, key("placed_", name).c_str());
    part.cursor = read_carried_picture(table, key("hud_", name).c_str());
}

void Grauvelth::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    hammer = scene_items.get_set(screen_specific, "hammer_scene");
    // Without parts the crowbar could never be whole.
    read_scene_list(crowbar_parts, screen_specific, "crowbar_scene", true);
    nails = scene_items.get_set(screen_specific, "nails");
    hammer_hud = read_carried_picture(screen_specific, "hammer_hud");
    crowbar_hud = read_carried_picture(screen_specific, "crowbar_hud");
    crate_rectangle = read_rectangle(screen_specific, "crate_rectangle", MISSING_CRATE_RECTANGLE);
    keep_rescue_parts(crowbar_parts, CROWBAR_PARTS_TAKEN);
    add_rescue_tool({HAMMER_TAKEN, hammer_hud, "building_grauvelth_child_hint_use_hammer",
                     "building_grauvelth_child_hint_activate_hammer"});
    add_rescue_tool({CROWBAR_TAKEN, crowbar_hud, "building_grauvelth_child_hint_use_crowbar",
                     "building_grauvelth_child_hint_activate_crowbar"});
    unsupported_tool_state = UNSUPPORTED_RESCUE_STATE;
    set_child_hint_lines({{CHILD_RESCUE_CHILD_FOUND, "building_grauvelth_child_hint_find_hammer", hammer},
                          {NAILS_PULLED, "building_grauvelth_child_hint_find_crowbar", nullptr, &crowbar_parts}});
}

// --- Slots and sets ---

void Grauvelth::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    for (int slot = 0; slot < PART_COUNT; ++slot) {
        const EnginePart& part = parts[slot];
        set_caf_item_slot(unsigned(slot), CAF_ITEM_LOST, PART_NAMES[slot], part.description, part.lost, part.cursor,
                          part.silhouette, false);
    }
}

bool Grauvelth::all_parts_mounted() const
{
    for (int slot = 0; slot < PART_COUNT; ++slot)
        if (get_caf_slot_state(unsigned(slot)) != CAF_ITEM_SPENT)
            return false;
    return true;
}

void Grauvelth::update_sets()
{
    set_caf_hint("building_grauvelth_mission_hint_caf");
    // Outside the task's visit the engine shows mended and running.
    bool mended = get_visit_type() != VISIT_CAF_KID;
    for (int slot = 0; slot < PART_COUNT; ++slot)
        parts[slot].placed->set_enabled(mended || get_caf_slot_state(unsigned(slot)) == CAF_ITEM_SPENT);
    if (done || mended)
        run_engine();
}

void Grauvelth::run_engine()
{
    switch_on_ambient_sound(engine_sound);
    // A propeller turning already keeps its turn.
    SequencerPtr turning = parts[PROPELLER_SLOT].placed->get_animation_sequencer();
    if (turning && turning->is_paused())
        turning->restart();
}

// --- Clicks ---

bool Grauvelth::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot >= 0 && slot < PART_COUNT && get_caf_slot_state(unsigned(slot)) == CAF_ITEM_LOST) {
        take_engine_part(slot);
        return true;
    }
    if (all_parts_mounted() && is_on_button()) {
        start_engine();
        return true;
    }
    return false;
}

void Grauvelth::take_engine_part(int slot)
{
    count_task_click();
    play_caf_sound(TAKE_SOUNDS[slot]);
    // Found, it goes onto the cursor at once.
    take_caf_slot(slot);
    queue_requester(PART_TAKEN);
    save_state(true);
    update_screen();
}

bool Grauvelth::is_on_button() const
{
    // The button is tested by its box, not by the topmost set: the click's
    // point is the screen's last mouse position.
    return button->is_on_item(get_last_mouse_position(), BUTTON_HIT_FLAGS);
}

void Grauvelth::start_engine()
{
    scene_click();
    valid_click(false);
    valid_scene_click();
    play_caf_sound("button_apply");
    done = true;
    queue_requester(CLEAN_AND_FIX_COMPLETED);
    update_sets();
    configure_hud();
    save_state(true);
    update_screen();
}

void Grauvelth::caf_item_applied(const TPoint&)
{
    int slot = get_selected_caf_slot();
    play_caf_sound(APPLY_SOUNDS[slot]);
    mark_caf_slot(slot, CAF_ITEM_SPENT);
    update_sets();
    select_caf_slot(-1);
    if (all_parts_mounted())
        queue_requester(ALL_PARTS_MOUNTED);
    save_state(true);
    update_screen();
}

// --- The child rescue: hammer, crowbar parts, crowbar ---

void Grauvelth::update_child_rescue_visualization()
{
    ChildRescueState state = get_child_rescue_state();
    hammer->set_enabled(state < HAMMER_TAKEN && get_visit_type() == VISIT_CAF_KID);
    nails->set_enabled(state < NAILS_PULLED);
    StandardScreen::update_child_rescue_visualization();
}

bool Grauvelth::handle_child_rescue_scene_click(const TPoint&, VisualItemSet* set)
{
    ChildRescueState state = get_child_rescue_state();
    if (set && set == hammer && state < HAMMER_TAKEN) {
        take_rescue_tool(HAMMER_TAKEN, hammer, HAMMER_TAKEN_INFO, "hammer_take");
        return true;
    }
    if (state == NAILS_PULLED)
        return take_rescue_part(crowbar_parts, set, "crowbar_part_take", CROWBAR_TAKEN, CROWBAR_PART_TAKEN,
                                CROWBAR_ASSEMBLED);
    return false;
}

void Grauvelth::mouse_pressed_with_rescue_item_active(const TPoint& point)
{
    // Both tools are used on the crate: the hammer pulls its nails, the
    // crowbar opens it.
    if (!use_rescue_tool_in(crate_rectangle, point))
        return;
    if (get_child_rescue_state() == HAMMER_TAKEN) {
        open_crate();
        return;
    }
    play_kid_sound("crowbar_apply");
    child_rescued();
}

void Grauvelth::open_crate()
{
    set_child_rescue_state(NAILS_PULLED);
    save_state(true);
    update_child_rescue_visualization();
    queue_requester(NAILS_PULLED_INFO);
    play_kid_sound("hammer_apply");
}

} // namespace torvik_interactive
