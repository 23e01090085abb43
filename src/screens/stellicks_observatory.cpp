#include "src/screens/stellicks_observatory.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 648;  // u32

// Every part mounted.
const unsigned DONE_STAGE = StellicksObservatory::PART_COUNT;

// Requesters: each part taken, each part mounted, the last one mounting the
// whole telescope.
const RequesterType WEIGHT_TAKEN = 7;
const RequesterType WEIGHT_MOUNTED = 8;
const RequesterType TUBE_TAKEN = 9;
const RequesterType TUBE_MOUNTED = 10;
const RequesterType WHEEL_TAKEN = 11;

// A placed part is hidden while it is the target: its box decides.
const unsigned PLACED_PART_HIT_TEST =
    HIT_TEST_BOUNDING_BOX | HIT_TEST_INCLUDE_DISABLED | HIT_TEST_INCLUDE_UNSELECTABLE;

// What the description and the task name of one part. The slot's item name
// is the key of the set the part lies in.
struct PartNames {
    const char* description;
    const char* lying;
    const char* placed;
    const char* hud;
    const char* take_sound;
    const char* apply_sound;
    RequesterType taken;
    RequesterType mounted;
};

const PartNames PART_NAMES[StellicksObservatory::PART_COUNT] = {
    {"weight_description", "weight_incorrect", "weight_placed", "weight_hud", "weight_take", "weight_apply",
     WEIGHT_TAKEN, WEIGHT_MOUNTED},
    {"tube_description", "tube_incorrect", "tube_placed", "tube_hud", "tube_take", "tube_apply", TUBE_TAKEN,
     TUBE_MOUNTED},
    {"wheel_description", "wheel_incorrect", "wheel_placed", "wheel_hud", "wheel_take", "wheel_apply",
     WHEEL_TAKEN, CLEAN_AND_FIX_COMPLETED},
};

} // namespace

TWindow* StellicksObservatoryDynamicCreate()
{
    return new StellicksObservatory();
}

// --- Reading the description ---

void StellicksObservatory::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, DONE_STAGE);
    for (unsigned index = 0; index < PART_COUNT; ++index) {
        const PartNames& names = PART_NAMES[index];
        Part& part = parts[index];
        part.description = get_required_string(table, names.description);
        part.scene = scene_items.get_set(table, names.lying);
        part.silhouette = read_silhouette(table, names.lying);
        part.placed = scene_items.get_set(table, names.placed);
        part.hud = read_carried_picture(table, names.hud);
    }
    broken_instrument = scene_items.get_set(table, "broken_binocular");
    fixed_instrument = scene_items.get_set(table, "fixed_binocular");
    fixed_instrument->set_enabled(false);
}

// --- Slots and sets ---

void StellicksObservatory::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    if (stage == DONE_STAGE)
        return;
    const Part& part = parts[stage];
    set_caf_item_slot(0, CAF_ITEM_LOST, PART_NAMES[stage].lying, part.description, part.scene, part.hud,
                      part.silhouette, false);
}

void StellicksObservatory::update_sets()
{
    set_caf_hint("stellick_mission_hint_caf");
    for (unsigned index = 0; index < PART_COUNT; ++index) {
        Part& part = parts[index];
        part.placed->set_enabled(false);
        // The slot shows the silhouette of the part asked for.
        if (index != stage)
            part.silhouette->set_enabled(false);
        if (index < stage) {
            part.scene->set_enabled(false);
            part.placed->set_enabled(true);
        }
    }
    if (get_visit_type() == VISIT_CAF_KID)
        return;
    // The other visits see the telescope whole.
    for (Part& part : parts) {
        part.scene->set_enabled(false);
        part.placed->set_enabled(true);
    }
    fixed_instrument->set_enabled(true);
    broken_instrument->set_enabled(false);
}

// --- Clicks ---

bool StellicksObservatory::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0)
        return false;
    count_task_click();
    mark_caf_slot(slot, CAF_ITEM_FOUND);
    // A part is carried as soon as it is taken.
    carry_caf_slot(0);
    unqueue_caf_info_requesters();
    play_caf_sound(PART_NAMES[stage].take_sound);
    queue_requester(PART_NAMES[stage].taken);
    save_state(true);
    update_screen();
    return true;
}

void StellicksObservatory::apply_attachment_click(const TPoint& point)
{
    conditional_panic(stage == DONE_STAGE, "State %d does not support attachments.", int(stage));
    SceneScreen::apply_attachment_click(point);
}

bool StellicksObservatory::is_on_caf_target(const TPoint& point) const
{
    return parts[stage].placed->is_on_item(point, PLACED_PART_HIT_TEST);
}

void StellicksObservatory::caf_item_applied(const TPoint&)
{
    const PartNames& mounted = PART_NAMES[stage];
    select_caf_slot(-1);
    ++stage;
    populate_caf_slots();
    update_sets();
    save_state(true);
    update_screen();
    play_caf_sound(mounted.apply_sound);
    queue_requester(mounted.mounted);
    if (stage == DONE_STAGE)
        configure_hud();
}

} // namespace torvik_interactive
