#include "src/screens/quillmark.h"

#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/screen_state.h"

namespace torvik_interactive {

namespace {

const size_t STAGE = 652;  // u32

// Slots: the pole's parts while they are collected, then the pole in the
// first; the four papers; the frame.
const int POLEBAR_SLOT = 0;
const int HANDLE_SLOT = 1;
const int PLUG_SLOT = 2;
const int POLE_SLOT = 0;
const int FRAME_SLOT = 0;

// Requesters: the pole made (and carried); the pole in the press; every
// paper found; the wrong poster printed; a found part or paper clicked in
// its slot before it can be carried; the task done.
const RequesterType POLE_MADE = 7;
const RequesterType POLE_PUT_IN = 8;
const RequesterType PAPERS_FOUND = 9;
const RequesterType WRONG_POSTER_PRINTED = 11;
const RequesterType NOT_CARRIED_YET = 12;

// The press is hit anywhere in its box, hidden behind a print or not.
const unsigned PRESS_HIT_TEST = HIT_TEST_BOUNDING_BOX | HIT_TEST_INCLUDE_DISABLED | HIT_TEST_INCLUDE_UNSELECTABLE;

// A poster out of the press shows a second, then fades over another.
const unsigned POSTER_HOLD_MS = 1000;
const unsigned POSTER_FADE_MS = 1000;

// Where the tutorial arrow shows the hideout while the rescue item is
// carried.
const TPoint RESCUE_ARROW(114, 284);

const TColor MISSION_LINE_COLOR(1, 1, 1, 1);

// What the description names each part by, in the order of their slots.
struct PartKeys {
    const char* item_name;
    const char* description;
    const char* scene;
    const char* hud;
    const char* take_sound;
};
const PartKeys PART_KEYS[] = {
    {"polebar_incorrect", "polebar_description", "polebar_incorrect", "polebar_hud", "bar_take"},
    {"handle_incorrect", "handle_description", "handle_incorrect", "handle_hud", "handle_take"},
    {"plug_incorrect", "plug_description", "plug_incorrect", "plug_hud", "plug_take"},
};

struct PaperKeys {
    const char* item_name;
    const char* description;
    const char* scene;
};
const PaperKeys PAPER_KEYS[] = {
    {"blank paper 1", "paper1_description", "paper_one_incorrect"},
    {"blank paper 2", "paper2_description", "paper_two_incorrect"},
    {"blank paper 3", "paper3_description", "paper_three_incorrect"},
    {"blank paper 4", "paper4_description", "paper_four_incorrect"},
};

// The description's order of reading the parts: the plug's text first.
const int PART_TEXTS_READ[] = {PLUG_SLOT, POLEBAR_SLOT, HANDLE_SLOT};
const int PART_SETS_READ[] = {POLEBAR_SLOT, PLUG_SLOT, HANDLE_SLOT};

} // namespace

TWindow* QuillmarkDynamicCreate()
{
    return new Quillmark();
}

bool Quillmark::is_caf_completed() const
{
    return stage == STAGE_SECOND_PRINT && !is_printing();
}

void Quillmark::get_kid_arrows(std::list<TPoint>& out) const
{
    if (get_child_rescue_state() == CHILD_RESCUE_ITEM_TAKEN)
        out.push_back(RESCUE_ARROW);
}

// --- Reading the description ---

void Quillmark::initialize_caf_items(TLuaTable& table)
{
    for (int slot : PART_TEXTS_READ)
        parts[slot].description = get_required_string(table, PART_KEYS[slot].description);
    frame.description = get_required_string(table, "frame_description");
    for (unsigned index = 0; index < PAPER_COUNT; ++index)
        papers[index].description = get_required_string(table, PAPER_KEYS[index].description);
    pole_description = get_required_string(table, "presspolecomp_description");

    for (int slot : PART_SETS_READ)
        read_item(parts[slot], table, PART_KEYS[slot].scene);
    read_item(frame, table, "frame_incorrect");
    for (unsigned index = 0; index < PAPER_COUNT; ++index)
        read_item(papers[index], table, PAPER_KEYS[index].scene);
    press = scene_items.get_set(table, "press");
    read_hidden_scene_set(table, "press_ob");
    press_fixed = read_hidden_scene_set(table, "press_fixed");
    read_hidden_scene_set(table, "press_filled");
    read_print(table);

    for (int slot : PART_SETS_READ)
        parts[slot].hud = read_carried_picture(table, PART_KEYS[slot].hud);
    frame.hud = read_carried_picture(table, "frame_hud");
    VisualItemSet* blank_paper = read_carried_picture(table, "blank_paper");
    for (Item& paper : papers)
        paper.hud = blank_paper;
    read_carried_picture(table, "blank_papers");
    good_poster = read_carried_picture(table, "good_poster");
    wrong_poster = read_carried_picture(table, "wrong_poster");
    // Laid over the scene, a fading poster must not take its clicks.
    good_poster->set_selectable(false);
    wrong_poster->set_selectable(false);
    pole_hud = read_carried_picture(table, "presspolecomp");
    press->set_enabled(true);
}

void Quillmark::read_item(Item& item, TLuaTable& table, const char* scene_key)
{
    item.scene = scene_items.get_set(table, scene_key);
    item.silhouette = read_silhouette(table, scene_key);
}

VisualItemSet* Quillmark::read_hidden_scene_set(TLuaTable& table, const char* key)
{
    VisualItemSet* set = scene_items.get_set(table, key);
    set->set_enabled(false);
    return set;
}

void Quillmark::read_print(TLuaTable& table)
{
    print = read_hidden_scene_set(table, "pr_print");
    SequencerPtr run = print->get_animation_sequencer();
    conditional_panic(!run, "The pr_print set must have animation");
    // A print ends when its animation has run out: a looping one never
    // would, and the task would wait in the print for ever.
    conditional_panic(!run->is_one_shot(), "The animation of the pr_print set '%s' must be one-shot",
                      print->get_name().c_str());
}

// --- The record ---

void Quillmark::store_scene_fields(StandardScreenState& state) const
{
    state.set_u32(STAGE, stage);
    // The frame in the press is the task done, while its print still runs
    // too: the print ends by itself.
    state.set_u8(scene_record::CAF_DONE, stage == STAGE_SECOND_PRINT ? 1 : 0);
}

void Quillmark::restore_scene_fields(const StandardScreenState& state)
{
    stage = read_stage(state, STAGE, STAGE_SECOND_PRINT);
}

void Quillmark::restore_caf_state(const StandardScreenState& state)
{
    SceneScreen::restore_caf_state(state);
    // Saved during the first print, the task waits for a print to come out:
    // it runs again (a print restored hidden and not restarted would never
    // come out when its animation starts paused). A second print saved
    // under way has the task done already: it is not run again.
    if (stage == STAGE_FIRST_PRINT && get_visit_type() == VISIT_CAF_KID)
        start_print();
}

// --- Slots and sets ---

SceneScreen::PartsAssembly Quillmark::pole_parts()
{
    PartsAssembly pole;
    pole.part_slots = {POLEBAR_SLOT, HANDLE_SLOT, PLUG_SLOT};
    pole.part_not_carried = NOT_CARRIED_YET;
    pole.item_slot = POLE_SLOT;
    pole.assembled = POLE_MADE;
    return pole;
}

// The papers make no one thing: all four found, each is carried from its
// own slot.
SceneScreen::PartsAssembly Quillmark::paper_parts()
{
    PartsAssembly papers;
    papers.part_slots = {0, 1, 2, 3};
    papers.part_not_carried = NOT_CARRIED_YET;
    papers.item_slot = -1;
    papers.assembled = PAPERS_FOUND;
    return papers;
}

void Quillmark::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    switch (stage) {
    case STAGE_COLLECT_PARTS:
        parts_assembly = pole_parts();
        for (unsigned slot = 0; slot < PART_COUNT; ++slot)
            set_item_slot(slot, PART_KEYS[slot].item_name, parts[slot], CAF_ITEM_LOST, true);
        break;
    case STAGE_APPLY_POLE:
        set_caf_item_slot(POLE_SLOT, CAF_ITEM_FOUND, "presspolecomp", pole_description, nullptr, pole_hud, nullptr,
                          false);
        break;
    case STAGE_COLLECT_PAPERS:
    case STAGE_APPLY_PAPER: {
        parts_assembly = paper_parts();
        bool collecting = stage == STAGE_COLLECT_PAPERS;
        for (unsigned slot = 0; slot < PAPER_COUNT; ++slot)
            set_item_slot(slot, PAPER_KEYS[slot].item_name, papers[slot],
                          collecting ? CAF_ITEM_LOST : CAF_ITEM_FOUND, collecting);
        break;
    }
    case STAGE_FIND_FRAME:
    case STAGE_APPLY_FRAME: {
        bool finding = stage == STAGE_FIND_FRAME;
        set_item_slot(FRAME_SLOT, "correct frame", frame, finding ? CAF_ITEM_LOST : CAF_ITEM_FOUND, finding);
        break;
    }
    default:
        // A print: the press is busy.
        break;
    }
}

void Quillmark::set_item_slot(unsigned slot, const char* item_name, const Item& item, CAFItemState state,
                              bool with_silhouette)
{
    set_caf_item_slot(slot, state, item_name, item.description, item.scene, item.hud,
                      with_silhouette ? item.silhouette : nullptr, false);
}

void Quillmark::set_mission_line()
{
    switch (stage) {
    case STAGE_COLLECT_PARTS:
    case STAGE_APPLY_POLE:
        set_caf_hint("quillmark_mission_hit_caf_handle");
        break;
    case STAGE_COLLECT_PAPERS:
    case STAGE_APPLY_PAPER:
        set_caf_hint("quillmark_mission_hit_caf_papers");
        break;
    case STAGE_SECOND_PRINT:
        set_caf_hint_text(str(), MISSION_LINE_COLOR);
        break;
    default:
        set_caf_hint("quillmark_mission_hit_caf_frame");
        break;
    }
}

void Quillmark::update_sets()
{
    set_mission_line();
    if (stage >= STAGE_APPLY_POLE) {
        for (Item& part : parts) {
            part.silhouette->set_enabled(false);
            part.scene->set_enabled(false);
        }
    }
    if (stage != STAGE_COLLECT_PAPERS)
        for (Item& paper : papers)
            paper.silhouette->set_enabled(false);
    if (stage != STAGE_FIND_FRAME)
        frame.silhouette->set_enabled(false);
    if (stage >= STAGE_FIRST_PRINT)
        for (Item& paper : papers)
            paper.scene->set_enabled(false);
    // The pole stays in the press once it is in: a record saved with the
    // papers or the frame still to put in shows it too. A print starting
    // hides it again.
    if (stage >= STAGE_COLLECT_PAPERS)
        press_fixed->set_enabled(true);
    if (stage == STAGE_SECOND_PRINT)
        frame.scene->set_enabled(false);
    if (get_visit_type() != VISIT_CAF_KID) {
        frame.scene->set_enabled(false);
        for (Item& paper : papers)
            paper.scene->set_enabled(false);
        press_fixed->set_enabled(true);
    }
}

// --- Clicks ---

bool Quillmark::caf_mouse_down(const TPoint& point)
{
    if (is_printing()) {
        valid_click(false);
        return true;
    }
    return SceneScreen::caf_mouse_down(point);
}

bool Quillmark::collecting_parts() const
{
    return stage == STAGE_COLLECT_PARTS || stage == STAGE_COLLECT_PAPERS;
}

void Quillmark::parts_assembled()
{
    if (stage == STAGE_COLLECT_PARTS) {
        stage = STAGE_APPLY_POLE;
        return;
    }
    stage = STAGE_APPLY_PAPER;
    unqueue_requester(POLE_PUT_IN);
}

bool Quillmark::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0 || get_caf_slot_state(unsigned(slot)) != CAF_ITEM_LOST)
        return false;
    count_task_click();
    switch (stage) {
    case STAGE_COLLECT_PARTS:
        play_caf_sound(PART_KEYS[slot].take_sound);
        break;
    case STAGE_COLLECT_PAPERS:
        play_caf_sound("paper_take");
        break;
    default:
        play_caf_sound("frame_take");
        break;
    }
    // The parts make the pole, carried at once; the papers wait in their
    // slots; the frame is carried at once.
    take_caf_slot(slot);
    if (stage == STAGE_FIND_FRAME) {
        stage = STAGE_APPLY_FRAME;
        update_sets();
    }
    save_state(true);
    update_screen();
    return true;
}

void Quillmark::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    switch (stage) {
    case STAGE_COLLECT_PARTS:
    case STAGE_COLLECT_PAPERS:
        break;
    case STAGE_APPLY_POLE:
        if (is_on_press(point))
            put_in_pole();
        break;
    case STAGE_APPLY_PAPER:
        if (is_on_press(point))
            put_in_paper();
        break;
    case STAGE_APPLY_FRAME:
        if (is_on_press(point))
            put_in_frame();
        break;
    default:
        // A print runs, the frame is still to find, or the task is done:
        // nothing can be carried.
        panic("State %d does not support attachments.", int(stage));
    }
}

bool Quillmark::is_on_press(const TPoint& point) const
{
    return press->is_on_item(point, PRESS_HIT_TEST);
}

void Quillmark::put_in_pole()
{
    valid_click(false);
    valid_scene_click();
    select_caf_slot(-1);
    stage = STAGE_COLLECT_PAPERS;
    populate_caf_slots();
    update_sets();
    save_state(true);
    update_screen();
    play_caf_sound("pressbar_apply");
    unqueue_requester(POLE_MADE);
    queue_requester(POLE_PUT_IN);
}

void Quillmark::put_in_paper()
{
    valid_click(false);
    valid_scene_click();
    select_caf_slot(-1);
    stage = STAGE_FIRST_PRINT;
    play_caf_sound("paper_apply");
    play_caf_sound("press");
    update_sets();
    start_print();
    save_state(true);
    update_screen();
}

void Quillmark::put_in_frame()
{
    valid_click(false);
    valid_scene_click();
    select_caf_slot(-1);
    stage = STAGE_SECOND_PRINT;
    update_sets();
    play_caf_sound("frame_apply");
    play_caf_sound("press");
    start_print();
    populate_caf_slots();
    save_state(true);
    update_screen();
}

void Quillmark::start_print()
{
    print->set_enabled(true);
    print->get_animation_sequencer()->restart();
    print->update_time();
    press_fixed->set_enabled(false);
}

bool Quillmark::is_printing() const
{
    return print && print->is_enabled();
}

// --- The frame ---

void Quillmark::on_animate()
{
    if (!is_printing() || !print->get_animation_sequencer()->is_complete())
        return;
    if (stage == STAGE_FIRST_PRINT)
        first_print_out();
    else if (stage == STAGE_SECOND_PRINT)
        second_print_out();
}

void Quillmark::first_print_out()
{
    print->set_enabled(false);
    press_fixed->set_enabled(true);
    stage = STAGE_FIND_FRAME;
    unqueue_requester(PAPERS_FOUND);
    queue_requester(WRONG_POSTER_PRINTED);
    populate_caf_slots();
    update_sets();
    save_state(true);
    show_poster(wrong_poster);
    update_screen();
}

void Quillmark::second_print_out()
{
    print->set_enabled(false);
    press_fixed->set_enabled(true);
    show_poster(good_poster);
    update_screen();
    unqueue_requester(WRONG_POSTER_PRINTED);
    task_completed();
}

void Quillmark::show_poster(VisualItemSet* poster)
{
    poster->set_enabled(true);
    poster->set_transparency_animation(create_fadeout_animation(POSTER_HOLD_MS, POSTER_FADE_MS, *get_clock(this)));
}

} // namespace torvik_interactive
