#include "src/screens/first_tv.h"

#include "src/core/config_readers.h"
#include "src/core/panic.h"
#include "src/core/visual_item_set.h"
#include "src/game/screen_state.h"
#include "src/screens/caf_item.h"

namespace torvik_interactive {

namespace {

const size_t BLUEPRINTS_TAKEN = 504;  // u32 mask
const size_t PLACES = 532;            // nine u32
const size_t STAGE = 656;             // u32

const uint32_t LAYING = 0;
const uint32_t DONE = 1;

const unsigned LETTERS = FirstTV::LETTERS;

// The slot texts of letters 0 to 8; both "h"s read the same one.
const char* const LETTER_KEYS[LETTERS] = {"n_description", "i_description", "g_description",
                                          "h_description", "t_description", "s_description",
                                          "h_description", "o_description", "w_description"};
// The two "h"s may stand in either of their places.
const unsigned FIRST_H = 3;
const unsigned SECOND_H = 6;

// A place is hit anywhere in the box of letter 0 lying there, shown or
// not.
const unsigned PLACE_HIT_FLAGS = 7;

// Requesters: the last letter taken out of the studio; the word laid; a
// blueprint collected with others left; the last one (the keyhole shows);
// the key taken.
const RequesterType STUDIO_EMPTIED = 7;
const RequesterType BLUEPRINT_COLLECTED = 20;
const RequesterType BLUEPRINTS_COLLECTED = 21;
const RequesterType KEY_TAKEN_INFO = 22;

// The rescue's states: the blueprints to collect, the key to find, the
// key taken (carried, or waiting in the mission hint).
const ChildRescueState COLLECT_BLUEPRINTS = CHILD_RESCUE_CHILD_FOUND;
const ChildRescueState FIND_KEY = 13;
const ChildRescueState KEY_TAKEN = CHILD_RESCUE_ITEM_TAKEN;

// Slot s holds letter 8 - s; a place holds the value slot + 1, so the
// letter lying in a place is 9 - value.
unsigned letter_of_slot(unsigned slot)
{
    return LETTERS - 1 - slot;
}

unsigned letter_of_place_value(uint32_t value)
{
    return LETTERS - value;
}

uint32_t place_value_of_letter(unsigned letter)
{
    return LETTERS - letter;
}

} // namespace

TWindow* FirstTVDynamicCreate()
{
    return new FirstTV();
}

// --- Reading the description ---

void FirstTV::initialize_caf_items(TLuaTable& table)
{
    keep_stage(stage, STAGE, DONE);
    for (unsigned letter = 0; letter < LETTERS; ++letter)
        letter_keys[letter] = get_required_string(table, LETTER_KEYS[letter]);
    for (unsigned place = 0; place < LETTERS; ++place) {
        for (unsigned letter = 0; letter < LETTERS; ++letter) {
            VisualItemSet* set = scene_items.get_set(table, str::getFormatted("n%u_ground_%u", place, letter));
            set->set_enabled(false);
            ground[letter][place] = set;
        }
    }
    for (unsigned letter = 0; letter < LETTERS; ++letter) {
        str key = str::getFormatted("letter_studio_%u", letter);
        studio[letter] = scene_items.get_set(table, key);
        studio[letter]->set_enabled(false);
        silhouettes[letter] = read_silhouette(table, key.c_str());
        letter_huds[letter] = read_carried_picture(table, str::getFormatted("letter_hud_%u", letter).c_str());
    }
}

// --- The record ---

void FirstTV::store_scene_fields(StandardScreenState& state) const
{
    SceneScreen::store_scene_fields(state);
    for (unsigned place = 0; place < LETTERS; ++place)
        state.set_u32(PLACES + 4 * place, places[place]);
}

void FirstTV::restore_scene_fields(const StandardScreenState& state)
{
    SceneScreen::restore_scene_fields(state);
    bool laid[LETTERS] = {};
    for (unsigned place = 0; place < LETTERS; ++place) {
        uint32_t value = state.get_u32(PLACES + 4 * place);
        // A damaged record: no letter has such a value, or the letter lies
        // in an earlier place already. The place is taken as empty, which
        // the letters it shows and the word check rely on.
        if (value > LETTERS || (value && laid[value - 1])) {
            log_damaged_record("holds %u in floor place %u at offset %u, which is no letter still to lay: the "
                               "place is empty",
                               value, place, unsigned(PLACES + 4 * place));
            value = 0;
        }
        if (value)
            laid[value - 1] = true;
        places[place] = value;
    }
}

// --- Slots and sets ---

int FirstTV::place_of_slot(int slot) const
{
    for (unsigned place = 0; place < LETTERS; ++place)
        if (places[place] == uint32_t(slot) + 1)
            return int(place);
    return -1;
}

void FirstTV::populate_caf_slots()
{
    select_caf_slot(-1);
    delete_caf_item_slots();
    for (unsigned slot = 0; slot < LETTERS; ++slot) {
        unsigned letter = letter_of_slot(slot);
        silhouettes[letter]->set_enabled(false);
        VisualItemSet* scene_set = studio[letter];
        VisualItemSet* silhouette = silhouettes[letter];
        int place = place_of_slot(int(slot));
        if (place >= 0) {
            scene_set = ground[letter][place];
            silhouette = nullptr;
        }
        set_caf_item_slot(slot, CAF_ITEM_LOST, "letter", letter_keys[letter], scene_set, letter_huds[letter],
                          silhouette, false);
    }
}

void FirstTV::update_sets()
{
    set_caf_hint("firsttv_mission_hint_caf");
    for (unsigned place = 0; place < LETTERS; ++place) {
        if (uint32_t value = places[place]) {
            unsigned letter = letter_of_place_value(value);
            ground[letter][place]->set_enabled(true);
            studio[letter]->set_enabled(false);
        } else if (get_caf_slot_state(place) == CAF_ITEM_FOUND) {
            // The place's number read as a slot: that slot's letter is in
            // hand, not in the studio.
            studio[letter_of_slot(place)]->set_enabled(false);
        }
    }
    if (get_visit_type() == VISIT_CAF_KID)
        return;
    // The first two visits show the word standing finished.
    for (unsigned letter = 0; letter < LETTERS; ++letter) {
        studio[letter]->set_enabled(false);
        silhouettes[letter]->set_enabled(false);
        for (unsigned place = 0; place < LETTERS; ++place)
            ground[letter][place]->set_enabled(letter == place);
    }
}

// --- Clicks ---

bool FirstTV::is_studio_set(const VisualItemSet* set) const
{
    for (const VisualItemSet* letter : studio)
        if (letter == set)
            return true;
    return false;
}

bool FirstTV::studio_empty() const
{
    for (const VisualItemSet* letter : studio)
        if (letter->is_enabled())
            return false;
    return true;
}

bool FirstTV::take_caf_item(VisualItemSet* set)
{
    int slot = find_caf_item_slot(*set);
    if (slot < 0)
        return false;
    count_task_click();
    take_caf_slot(slot);
    play_caf_sound("letter_take");
    // Picked up off the floor, the letter leaves exactly its own place: a
    // place found under the point instead would stay occupied where the
    // click missed its box, or empty a neighbour that still shows its
    // letter.
    int place = place_of_slot(slot);
    if (place >= 0)
        places[place] = 0;
    save_state(true);
    update_screen();
    if (is_studio_set(set) && studio_empty())
        queue_requester(STUDIO_EMPTIED);
    return true;
}

int FirstTV::free_place_at(const TPoint& point) const
{
    for (unsigned place = 0; place < LETTERS; ++place)
        if (!places[place] && ground[0][place]->is_on_item(point, PLACE_HIT_FLAGS))
            return int(place);
    return -1;
}

void FirstTV::apply_attachment_click(const TPoint& point)
{
    if (drop_caf_item_on_hud(point))
        return;
    scene_click();
    conditional_panic(stage != LAYING, "State %d does not support attachments.", int(stage));
    int slot = get_selected_caf_slot();
    if (slot < 0)
        return;
    // An occupied place, or none under the point: the letter stays in hand.
    int place = free_place_at(point);
    if (place >= 0)
        lay_letter(slot, place);
}

void FirstTV::lay_letter(int slot, int place)
{
    unsigned letter = letter_of_slot(unsigned(slot));
    places[place] = uint32_t(slot) + 1;
    ground[letter][place]->set_enabled(true);
    // Its slot now stands over the letter on the floor, which a click picks
    // up again.
    set_caf_item_slot(unsigned(slot), CAF_ITEM_LOST, "laid", letter_keys[letter], ground[letter][place],
                      letter_huds[letter], nullptr, false);
    valid_click(false);
    valid_scene_click();
    select_caf_slot(-1);
    update_sets();
    if (word_laid()) {
        stage = DONE;
        task_completed();
        populate_caf_slots();
    }
    save_state(true);
    update_screen();
    play_caf_sound("letter_apply");
}

void FirstTV::go_on_from_done_steps()
{
    if (stage == LAYING && word_laid())
        go_on_to_stage(stage, DONE, "the word laid", PLACES);
}

bool FirstTV::word_laid() const
{
    for (unsigned place = 0; place < LETTERS; ++place) {
        if (place == FIRST_H || place == SECOND_H) {
            uint32_t value = places[place];
            if (value != place_value_of_letter(FIRST_H) && value != place_value_of_letter(SECOND_H))
                return false;
        } else if (places[place] != place_value_of_letter(place)) {
            return false;
        }
    }
    return true;
}

// --- The child rescue: blueprints, key, keyhole ---

void FirstTV::initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle&)
{
    rescue_key = scene_items.get_set(screen_specific, "rescue_key");
    rescue_key_hud = read_carried_picture(screen_specific, "rescue_key_hud");
    add_rescue_tool({KEY_TAKEN, rescue_key_hud, "firsttv_child_hint_use_key", "firsttv_child_hint_activate_key"});
    // Without blueprints the key could never be found; beyond 32 the record
    // would lose some.
    read_scene_list(blueprints, screen_specific, "blueprint_scene", true);
    set_child_hint_lines({{FIND_KEY, "firsttv_child_hint_find_key", rescue_key},
                          {COLLECT_BLUEPRINTS, "firsttv_child_hint_find_blueprints", nullptr, &blueprints}});
    keep_rescue_parts(blueprints, BLUEPRINTS_TAKEN);
    keyhole = scene_items.get_set(screen_specific, "keyhole");
    keyhole->set_enabled(false);
    hideout = read_rectangle(screen_specific, "hideout_target_rectangle", "hideout_target_rectangle was not specified");
}

void FirstTV::update_child_rescue_visualization()
{
    StandardScreen::update_child_rescue_visualization();
    if (get_visit_type() == VISIT_CAF_KID)
        return;
    rescue_key->set_enabled(false);
    set_enabled(blueprints, false);
}

bool FirstTV::handle_child_rescue_scene_click(const TPoint&, VisualItemSet* set)
{
    if (collect_rescue_part(blueprints, set)) {
        blueprint_taken();
        return true;
    }
    if (set && set == rescue_key && get_child_rescue_state() == FIND_KEY) {
        take_rescue_tool(KEY_TAKEN, rescue_key, KEY_TAKEN_INFO, "key_take");
        return true;
    }
    return false;
}

void FirstTV::blueprint_taken()
{
    update_screen();
    if (first_enabled(blueprints)) {
        queue_requester(BLUEPRINT_COLLECTED);
        save_state(true);
        return;
    }
    set_child_rescue_state(FIND_KEY);
    keyhole->set_enabled(true);
    update_screen();
    save_state(true);
    queue_requester(BLUEPRINTS_COLLECTED);
    play_kid_sound("blueprint_take");
    update_child_rescue_visualization();
}

void FirstTV::mouse_pressed_with_rescue_item_active(const TPoint& point)
{
    if (!use_rescue_tool_in(hideout, point))
        return;
    play_kid_sound("key_apply");
    child_rescued();
}

} // namespace torvik_interactive
