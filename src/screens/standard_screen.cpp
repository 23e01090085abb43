/*
 * Builds a scene window from its description table and holds the behaviour that the scenes share.
 * Init reads the items first, then fetches the HUD sets by name, then reads the task tables,
 * restores the saved state and starts the clocks, each step using what earlier ones made. Messages
 * to the player, the requesters, wait as bits of one mask that the queue, unqueue and Escape
 * methods share. What the cursor holds is kept in attachment_state, which decides what Escape
 * does. Scenes with a clean-and-fix task override the hooks whose defaults stand at the end.
 */
#include "src/screens/standard_screen.h"

#include "core/platform/platform.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/text_graphic.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/screens/caf_item.h"
#include "src/screens/scene_items.h"

namespace torvik_interactive {

const TRect HINT_AREA(604, 49, 712, 89);
const TRect HIDDEN_ITEM_SLOT_BAR(119, 25, 713, 42);
const TRect SILHOUETTE_RECTANGLE(24, 32, 74, 73);
const TPoint IMP_CAPSULE_CENTER(282, 86);
// The colours come in pairs, one for items and one for clean-and-fix slots, with equal values at
// present; a change to one has to be repeated in the other if they are to stay alike. With
// components from 0 to 1, not yet found is white, or orange when selected, and found is blue, or
// green when selected.
const TColor UNSELECTED_MISPLACED_ITEM_COLOR(1, 1, 1, 1);
const TColor UNSELECTED_LOST_CAF_ITEM_COLOR(1, 1, 1, 1);
const TColor SELECTED_MISPLACED_ITEM_COLOR(1, 0.643f, 0, 1);
const TColor SELECTED_LOST_CAF_ITEM_COLOR(1, 0.643f, 0, 1);
const TColor UNSELECTED_FOUND_ITEM_COLOR(0.235f, 0.6274f, 0.996f, 1);
const TColor UNSELECTED_FOUND_CAF_ITEM_COLOR(0.235f, 0.6274f, 0.996f, 1);
const TColor SELECTED_FOUND_ITEM_COLOR(0, 0.9764f, 0.04313f, 1);
const TColor SELECTED_FOUND_CAF_ITEM_COLOR(0, 0.9764f, 0.04313f, 1);

namespace {

const char* const PICKUP_OVERLAY_BACKGROUND = "images/pickup_overlay_background.png";
const char* const FAST_CLICK_OVERLAY = "images/fast_click_overlay.png";
const char* const STARS_IMAGE = "images/starscol.png";
const char* const IMP_STAR_IMAGE = "images/imp_star_blue.png";
const unsigned MAX_SCREEN_NAME_LENGTH = 50;

// The pick-up effects' one-shot sequencers.
const unsigned IMP_STAR_MS = 2000;
const unsigned IMP_CAPSULE_MS = 3600;
const unsigned FAR_PICKUP_MS = 3000;
// Hints: the drain ticker, blinking, circle rotation and recharge.
const unsigned HINT_DRAIN_TICK_MS = 8;
const unsigned HINT_BLINK_MS = 500;
const unsigned HINT_ROTATION_MS = 2000;
const unsigned HINT_RECHARGE_MS = 500;

// The three scenes whose imp visit always holds one particular item, with
// the point the tutorial arrow shows it at.
struct ForcedImproperItem {
    const char* screen;
    const char* item_set;
    TPoint arrow;
};
const ForcedImproperItem FORCED_IMPROPER_ITEMS[] = {
    {"moon_landing", "moon_landing_im_dice", TPoint(365, 508)},
    {"troy", "troyhorse_im_balloon", TPoint(405, 150)},
    {"quillmark", "quillmark_im_falsedollars", TPoint(383, 519)},
};

// Sets the HUD needs, each with the text its absence panics with (some
// name the set differently: the texts are the system's own).
struct RequiredSet {
    // Looked up in hud_items. The order of the table matters too: initialize_effect_sets takes the
    // blind click sets by position, from entries 1 to 3.
    const char* name;
    const char* message;
    // True for sets that must stay hidden until an effect shows them; false leaves the set's state
    // as the description made it.
    bool disable;
};
const RequiredSet EFFECT_SETS[] = {
    {"combo", "Set 'combo' was not found", true},
    {"blind_click", "Set 'bind_click' was not found", true},
    {"blind_click2", "Set 'bind_click2' was not found", true},
    {"blind_click3", "Set 'bind_click3' was not found", true},
    {"pickup_overlay_back_top", "Set 'pickup_top' was not found", false},
    {"pickup_overlay_back_bottom", "Set 'pickup_bottom' was not found", false},
    {"far_pickup_smoke", "Set 'far_pickup_smoke' was not found", true},
    {"far_pickup_smoke2", "Set 'far_pickup_smoke' was not found", true},
    {"far_pickup_smoke3", "Set 'far_pickup_smoke' was not found", true},
    {"far_pickup_smoke4", "Set 'far_pickup_smoke' was not found", true},
    // The far pick-up stars are moved and shown later without a check of
    // their own, so they are required here like the others.
    {"imp_star_blue", "Set 'imp_star_blue' was not found", true},
    {"imp_star_red", "Set 'imp_star_red' was not found", true},
    {"imp_star_orange", "Set 'imp_star_orange' was not found", true},
};

// Top, middle, bottom: initialize_balloons passes the images to BalloonList by position in this
// order.
const char* const BALLOON_SETS[] = {"balloon_top", "balloon_middle", "balloon_bottom"};
const unsigned BALLOON_FONT_SIZE = 15;
const unsigned BALLOON_DISPLAY_MS = 2000;
const unsigned BALLOON_FADE_MS = 4000;
const unsigned BALLOON_WIDTH = 175;

// A description lists more items of a kind than the record can keep.
void check_item_count(TWindowStyle& style, const char* key, const str& screen)
{
    // A missing table counts as zero entries and passes, since the lists are optional.
    TablePtr items(style.GetTable(key));
    unsigned count = items ? unsigned(items->GetSize()) : 0;
    conditional_panic(count > scene_record::MAX_ITEMS,
                      "Screen '%s' lists %u entries in '%s'; its record keeps at most %u", screen.c_str(),
                      count, key, scene_record::MAX_ITEMS);
}

// Hands the subtable of the key (of the description or one of its tables)
// to the reader; false without one.
template <class Table>
bool read_subtable(Table& parent, const char* key, StandardScreen* screen, TableMember<StandardScreen> reader)
{
    TablePtr table(parent.GetTable(key));
    // The reader is called through a member pointer, so a virtual one such as initialize_caf_items
    // reaches the override of the scene class.
    if (table)
        (screen->*reader)(*table);
    return table != nullptr;
}

} // namespace

TWindow* StandardScreenDynamicCreate()
{
    return new StandardScreen();
}

StandardScreen::StandardScreen()
    : ambient_sounds(std::make_unique<AmbientSoundManager>()),
      caf_sounds("caf_sounds"),
      kid_sounds("kid_sounds"),
      pickup_overlay_background(std::make_unique<Image>(PICKUP_OVERLAY_BACKGROUND)),
      fast_click_image(std::make_unique<Image>(FAST_CLICK_OVERLAY))
{
    // The text gets the size of the background picture, so that it is laid out within that
    // picture. It starts empty.
    TPoint size = pickup_overlay_background->get_original_size();
    pickup_overlay_text = TTextGraphic::Create(str(), size.x, size.y, 1, BALLOON_FONT_NAME, 20, TColor(1, 1, 1, 1));
    // The namespace is spelled out because the member localize would otherwise be chosen, and that
    // one builds its key from screen_name, which is still empty in the constructor.
    overheating_text = TTextGraphic::Create(torvik_interactive::localize("time_device_overheating"), 800, 600, 5,
                                            BALLOON_FONT_NAME, 30, TColor(1, 1, 1, 1));
}

StandardScreen::~StandardScreen()
{
    // The gadget and the voice are let go before the items are deleted. The voice is held only
    // weakly and may have ended by itself, hence the lock before the kill.
    release_gadget();
    if (std::shared_ptr<ExtendedSoundInstance> voice = voice_with_follow_up.lock())
        voice->kill();
    delete_items();
    TTextGraphic::Destroy(pickup_overlay_text);
    TTextGraphic::Destroy(overheating_text);
    // The listener entry has to go with the screen, or the manager would call a deleted object.
    // Without a manager there is nothing to remove.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->RemoveMouseListener(this);
}

void StandardScreen::Init(TWindowStyle& style)
{
    // The order of the steps below is part of the contract: items come before everything that
    // looks up sets, and the clock check comes before the first use of modal_clock, which
    // dereferences its result unchecked.
    TWindow::Init(style);
    get_required_clock(this, "A scene screen");
    // Keys go to the focused window, so this is what lets Escape reach escape_pressed without a
    // click on the scene first.
    FindParentModal()->SetDefaultFocus(this);
    read_screen_names(style);
    // Taken once and passed to all item animations and the hint drain ticker, so that they count
    // from the same moment however long loading takes.
    start_time = modal_clock().GetTime();
    initialize_all_items(style);
    initialize_buttons();
    initialize_balloons();
    initialize_effect_sets();
    initialize_pickup_effects();
    imp_star_sequencer = create_sequencer(IMP_STAR_MS, true);
    imp_capsule_sequencer = create_sequencer(IMP_CAPSULE_MS, true);
    far_pickup_sequencer = create_sequencer(FAR_PICKUP_MS, true);
    // Paused straight away, so that the pick-up effects do not play just because the screen has
    // opened.
    for (const SequencerPtr& sequencer : {imp_star_sequencer, imp_capsule_sequencer, far_pickup_sequencer})
        sequencer->pause();
    imp_star_image = std::make_unique<Image>(IMP_STAR_IMAGE);
    initialize_sound_environment(style);
    initialize_all_item_animations(style);
    initialize_hud_references();
    initialize_forced_improper_item();
    initialize_subtables(style);

    configure_esc_hint();
    play_time_clock.Reset();
    // Needs the subtables read first: SistineChapel, for example, names its done flag and its
    // stage field to the base in initialize_caf_items.
    restore_state();

    blinking_hint_sequencer = create_sequencer(HINT_BLINK_MS, false);
    rotation_sequencer = create_sequencer(HINT_ROTATION_MS, false);
    hint_recharge = create_sequencer(HINT_RECHARGE_MS, true);
    initialize_scene_sounds(style);
    scene_items.set_particle_clock(modal_clock());
    hud_items.set_particle_clock(modal_clock());
    start_screen_frames(this);

    queue_first_requesters();
    initialize_lighting();
    // Reset before the state was restored and started only here, so the setup in between does not
    // count as play time.
    play_time_clock.Start();
    // The counterpart of queue_first_requesters: a visit of this kind starts the task if it is
    // unfinished, and otherwise has already queued requester 16 or 19.
    if (visit_type == VISIT_CAF_KID && !is_caf_completed())
        activate_caf_gameplay();
}

void StandardScreen::read_screen_names(TWindowStyle& style)
{
    screen_name = style.GetString("screen_name", str());
    conditional_panic(!screen_name.length(), "Name of screen was not specified");
    // A name of 50 characters is accepted and one of 51 panics. The name also serves as the prefix
    // of the screen's own string keys, see localize.
    conditional_panic(screen_name.length() > MAX_SCREEN_NAME_LENGTH, "Screen name '%s' is too long.",
                      screen_name.c_str());
    screen_directory = style.GetString("screen_directory", str());
    common_hud_directory = style.GetString("common_hud_directory", str());
}

void StandardScreen::initialize_all_items(TWindowStyle& style)
{
    scene_items.initialize_items(style, "scene_items", screen_directory);
    // Three tables feed the one HUD manager, so a set can be looked up there by name whichever
    // table it came from. Only "hud_items" takes its pictures from the scene's own directory.
    hud_items.initialize_items(style, "common_hud_items", common_hud_directory);
    hud_items.initialize_items(style, "hud_items", screen_directory);
    hud_items.initialize_items(style, "common_hud_overlay_items", common_hud_directory);
}

void StandardScreen::initialize_buttons()
{
    // The button's name and its item set are kept apart because they differ for the gadgets:
    // "hbgadget" is drawn by the set "gadgethb".
    struct Button {
        const char* name;
        const char* set;
        void (StandardScreen::*action)();
    };
    const Button hud[] = {
        {"hud0123_mission", "hud0123_mission", &StandardScreen::mission_button_pressed},
        {"hud0123_menu", "hud0123_menu", &StandardScreen::exit_to_menu_button_pressed},
        {"hbgadget", "gadgethb", &StandardScreen::activate_heart_beat_gadget},
        {"hsgadget", "gadgeths", &StandardScreen::activate_heat_sensor_gadget},
        {"tdgadget", "gadgettd", &StandardScreen::activate_tracking_device_gadget},
    };
    for (const Button& button : hud)
        hud_buttons.add_button(button.name, true, hud_items, button.set, str(), create_callback(this, button.action),
                               true);
    // These get no callback, unlike the buttons above, so pressing one runs no action through the
    // button itself.
    for (const char* hint : {"hud0123_hint4", "hud0123_hint3", "hud0123_hint2", "hud0123_hint1"})
        hint_buttons.add_button(hint, true, hud_items, hint, str(), nullptr, true);
}

void StandardScreen::initialize_balloons()
{
    const Image* images[3];
    for (int i = 0; i < 3; ++i) {
        VisualItemSet* set = require_set(hud_items, BALLOON_SETS[i], "Set '%s' was not found", false);
        // The image still belongs to the set; BalloonList only gets a pointer, so hud_items must
        // keep these sets for as long as the balloons are used.
        images[i] = VisualItemSet::get_required_active_image(set);
        // Disabled so that the pieces are not drawn as ordinary HUD items; they serve only as
        // material for the balloons.
        set->set_enabled(false);
    }
    balloons = std::make_unique<BalloonList>(images[0], images[1], images[2], BALLOON_FONT_NAME, BALLOON_FONT_SIZE,
                                             BALLOON_DISPLAY_MS, BALLOON_FADE_MS, modal_clock(), BALLON_FONT_COLOR,
                                             BALLOON_WIDTH);
}

void StandardScreen::initialize_effect_sets()
{
    for (const RequiredSet& required : EFFECT_SETS)
        require_set(hud_items, required.name, required.message, required.disable);
    // Entry 0 is "combo", so 1 + i gives "blind_click", "blind_click2" and "blind_click3". A row
    // inserted before or among them would put the wrong sets here.
    for (int i = 0; i < 3; ++i)
        blind_click_sets[i] = hud_items.get_set(EFFECT_SETS[1 + i].name);
    stars_image = std::make_unique<Image>(STARS_IMAGE);
}

void StandardScreen::initialize_sound_environment(TWindowStyle& style)
{
    // The manager is set before the sound definitions are read, and both come before
    // initialize_all_item_animations, which hands the same sound manager to the animations.
    ambient_sounds->set_item_manger(&scene_items);
    initialize_standard_sound_environment(style, "sound", *ambient_sounds);
}

void StandardScreen::initialize_all_item_animations(TWindowStyle& style)
{
    TClock& clock = modal_clock();
    scene_items.initialize_item_animations(style, "scene_items", clock, start_time, ambient_sounds.get());
    for (const char* table : {"common_hud_items", "hud_items", "common_hud_overlay_items"})
        hud_items.initialize_item_animations(style, table, clock, start_time, ambient_sounds.get());
    // Brings the items up to the current clock once their animations exist, so that the first
    // frame does not depend on an earlier update.
    scene_items.update_time();
    hud_items.update_time();
}

void StandardScreen::initialize_hud_references()
{
    // Both are used on every HUD change without a check of their own.
    gadget_thumbnail = require_set(hud_items, "hud3_gadgetthumbnail", "Set '%s' was not found", false);
    mission_hint = require_single_item("hud0123_mission_hint");
    // Must hold exactly one item, since the pointer kept here is to that item and not to its set.
    improper_item_count = require_single_item("hud0_improper_item_count");
    hint_bar = require_set(hud_items, "hud0123_hintsorangebar", "Set '%s' was not found", false);
    hint_drain_ticker = BasicSequencer::create(HINT_DRAIN_TICK_MS, 0, modal_clock(), start_time, false);
    // The prefix also fits "hud0123_hintsorangebar", so a new HUD set whose name begins this way
    // would join the hint sets as well.
    hud_items.gather_sets_with_prefix(hint_sets, "hud0123_hint");
    small_hint_circle = require_hint_image("small_hint_circle");
    big_hint_circle = require_hint_image("big_hint_circle");
    arrow_hint = require_hint_image("arrow_hint");
    tutorial_cursor = require_set(hud_items, "tutorial_cursor", "Set 'tutorial_cursor' was not found");
}

void StandardScreen::initialize_forced_improper_item()
{
    // Compares the whole screen name, so at most one entry applies; other screens keep the members
    // as they were.
    for (const ForcedImproperItem& forced : FORCED_IMPROPER_ITEMS)
        if (screen_name == str(forced.screen)) {
            forced_improper_item = forced.item_set;
            forced_improper_item_arrow = forced.arrow;
        }
}

void StandardScreen::initialize_subtables(TWindowStyle& style)
{
    // Both lists are counted before any of them is read, so an overlong one stops the game with
    // the screen's name and the count instead of overrunning the record. A list of exactly
    // MAX_ITEMS passes.
    check_item_count(style, "hidden_items", screen_name);
    check_item_count(style, "improper_items", screen_name);
    read_subtable(style, "hidden_items", this, &StandardScreen::initialize_hidden_items);
    read_subtable(style, "removed_hidden_items", this, &StandardScreen::initialize_removed_hidden_items);
    read_subtable(style, "improper_items", this, &StandardScreen::initialize_improper_items);
    read_subtable(style, "removed_improper_items", this, &StandardScreen::initialize_removed_improper_items);
    read_subtable(style, "gadget_parts", this, &StandardScreen::initialize_gadget_parts);
    // Records only that the table exists, not that the task is open or done; is_caf_completed
    // answers that.
    has_caf_data = read_subtable(style, "clean_and_fix", this, &StandardScreen::initialize_caf_items);
    TablePtr child_rescue(style.GetTable("child_rescue"));
    has_child_rescue_data = child_rescue != nullptr;
    // Called directly because this reader also takes the whole style, which read_subtable cannot
    // pass on.
    if (child_rescue)
        initialize_child_items(*child_rescue, style);
}

void StandardScreen::initialize_scene_sounds(TWindowStyle& style)
{
    // Each level is optional. Without "sound" the method ends here, and a missing subtable leaves
    // only its own group without definitions.
    TablePtr sound(style.GetTable("sound"));
    if (!sound)
        return;
    read_subtable(*sound, "hidden_items", this, &StandardScreen::initialize_hidden_item_sounds);
    read_subtable(*sound, "improper_items", this, &StandardScreen::initialize_improper_item_sounds);
    TablePtr caf(sound->GetTable("caf_sounds"));
    if (caf)
        caf_sounds.add_definitions(*caf);
    TablePtr kid(sound->GetTable("kid_sounds"));
    if (kid)
        kid_sounds.add_definitions(*kid);
}

void StandardScreen::queue_first_requesters()
{
    switch (visit_type) {
    case VISIT_IMP:
        queue_requester(1);
        queue_requester(35);
        break;
    case VISIT_FAR:
        queue_requester(2);
        queue_requester(41);
        break;
    case VISIT_CAF_KID:
        // An unfinished task queues nothing here, because Init then starts the task itself. Once
        // it is done, the choice relies on the order of the rescue states: those before
        // CHILD_RESCUE_CHILD_FOUND give 16, that one and later ones 19.
        if (is_caf_completed())
            queue_requester(child_rescue_state < CHILD_RESCUE_CHILD_FOUND ? 16 : 19);
        break;
    }
}

void StandardScreen::initialize_lighting()
{
    VisualItemSet* lighting = require_set(hud_items, "lighting", "Set 'lighting' was not found");
    lighting_image = VisualItemSet::get_required_active_image(lighting);
    last_lighting_update = modal_clock().GetTime();
}

VisualItemSet* StandardScreen::require_set(VisualItemManager& items, const char* name, const char* message,
                                           bool disable)
{
    VisualItemSet* set = items.get_set(name, true);
    // The message is a format string that receives the name, so it may contain one %s or none; a
    // second placeholder would have no argument.
    conditional_panic(!set, message, name);
    if (disable)
        set->set_enabled(false);
    return set;
}

VisualItem* StandardScreen::require_single_item(const char* name)
{
    VisualItemSet* set = require_set(hud_items, name, "Set '%s' was not found", false);
    // Several items panic as well as none, and so does a single empty entry, so callers can use
    // the result without a check.
    conditional_panic(set->get_item_count() != 1 || !set->get_item(0), "Item set '%s' must have single item", name);
    return set->get_item(0);
}

Image* StandardScreen::require_hint_image(const char* name)
{
    VisualItemSet* set = require_set(hud_items, name, "%s set was not found.");
    // The set and its image are checked apart, so the panic text tells a missing set from one that
    // has no active image.
    Image* image = VisualItemSet::get_active_image(set);
    conditional_panic(!image, "%s set is incorrect.", name);
    return image;
}

SequencerPtr StandardScreen::create_sequencer(unsigned duration, bool one_shot)
{
    return BasicSequencer::create(duration, 0, modal_clock(), one_shot);
}

TClock& StandardScreen::modal_clock() const
{
    // The cast is needed because get_clock takes a non-const window, while const methods need the
    // clock too.
    return *get_clock(const_cast<StandardScreen*>(this));
}

// --- Operations the scenes use ---

void StandardScreen::update_screen()
{
    redraw();
}

str StandardScreen::localize(str id, str a1, str a2, str a3) const
{
    // The screen's own text is tried first and the shared one is the fallback: on "quillmark", the
    // id "hint" looks for "quillmark_hint" and then for "hint".
    return localize_with_alternative(screen_name + "_" + id, id, a1, a2, a3);
}

Image* StandardScreen::get_image_for_set(const VisualItemSet* set)
{
    return VisualItemSet::get_active_image(set);
}

AmbientSound* StandardScreen::find_ambient_sound(str name) const
{
    return ambient_sounds->get_sound(name);
}

void StandardScreen::set_attachment_state(AttachmentState state)
{
    // An unchanged state returns early, sparing the redraw. The new state is stored before
    // configure_esc_hint runs, so that an override sees it.
    if (state == attachment_state)
        return;
    attachment_state = state;
    configure_esc_hint();
    update_screen();
}

void StandardScreen::queue_requester(RequesterType type)
{
    // The time is taken only when the queue was empty and no balloon is showing, so further
    // requesters do not push it back. The test has to come before the new bit is set.
    if (!pending_requesters && balloons->get_balloons().empty())
        requester_queue_time = modal_clock().GetTime();
    // One bit for each type: type 7 sets the value 128. Queueing a type twice leaves a single
    // entry, and types must stay below 64, the width of the mask.
    pending_requesters |= uint64_t(1) << type;
    // Tests the whole mask and not just the new type, so while 3, 5, 15 or 27 is pending, queueing
    // another requester asks for the fade again.
    if (pending_requesters & (uint64_t(1) << 3 | uint64_t(1) << 5 | uint64_t(1) << 15 | uint64_t(1) << 27))
        if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
            sounds->fade_out_music(400);
}

void StandardScreen::unqueue_requester(RequesterType type)
{
    pending_requesters &= ~(uint64_t(1) << type);
    // Clearing the bit is enough for a requester that is still waiting; the one on show also has
    // its balloons and its voice ended.
    if (type == shown_requester) {
        balloons->destroy_balloons();
        kill_requester_voice();
    }
}

bool StandardScreen::is_requester_pending(RequesterType type) const
{
    // The shift binds tighter than the &, so this picks out the single bit. The filter works on a
    // copy here: a type it holds back reads as not pending but stays in the queue.
    return GameState::get_instance()->filter_requesters(pending_requesters) >> type & 1;
}

void StandardScreen::unqueue_caf_info_requesters()
{
    // Covers types 7 to 12, among them the two that SistineChapel gives its parts assembly,
    // COLORED_BRUSH_MADE (7) and PART_NOT_CARRIED (8).
    for (RequesterType type = 7; type <= 12; ++type)
        unqueue_requester(type);
}

void StandardScreen::unqueue_kid_info_requesters()
{
    // Taken together these are the types 18 to 26. Requester 16, which queue_first_requesters may
    // queue, is not among them and stays pending.
    for (RequesterType type : {20u, 21u, 22u, 23u, 24u, 25u, 18u, 19u, 26u})
        unqueue_requester(type);
}

void StandardScreen::set_child_rescue_state(ChildRescueState state)
{
    child_rescue_state = state;
    update_screen();
}

bool StandardScreen::child_rescue_posible() const
{
    // Without an override is_caf_completed is true, so a scene that has no task allows the rescue
    // from the start of such a visit.
    return visit_type == VISIT_CAF_KID && is_caf_completed();
}

bool StandardScreen::child_rescue_handlers_active() const
{
    // A range over the enumeration, both ends included: a state added between the two would count
    // as active too.
    return child_rescue_state >= CHILD_RESCUE_CHILD_FOUND && child_rescue_state <= CHILD_RESCUE_ITEM_TAKEN;
}

bool StandardScreen::is_caf_active() const
{
    // Completion ends the activity even while the flag is still set, so callers should ask this
    // method and not read the flag.
    return caf_active && !is_caf_completed();
}

void StandardScreen::activate_caf_gameplay()
{
    // A gadget in use is put away first, and both flags are set before the hook runs, so that
    // start_caf_gameplay already finds the task active.
    deactivate_gadget(true);
    caf_active = true;
    caf_started_in_visit = true;
    start_caf_gameplay();
}

// True means the key is used up, false leaves it to the caller. With a gadget, hidden item or
// clean-and-fix item in hand, Escape only lets go of it, and the scene can be left with a later
// press.
bool StandardScreen::escape_pressed(TEvent::EKeyFlags)
{
    switch (attachment_state) {
    case ATTACHMENT_GADGET:
        deactivate_gadget(true);
        return true;
    case ATTACHMENT_HIDDEN_ITEM:
        select_hidden_item(nullptr);
        return true;
    case ATTACHMENT_CAF_ITEM:
        caf_escape_pressed();
        return true;
    case ATTACHMENT_RESCUE_ITEM:
        return false;
    case ATTACHMENT_NONE:
        break;
    }
    // Unlike is_requester_pending, this stores the filtered mask, so types the game state holds
    // back are dropped for good and cannot block the way out. If one remains, the key is
    // swallowed.
    pending_requesters = GameState::get_instance()->filter_requesters(pending_requesters);
    if (pending_requesters)
        return true;
    // Saved before the key is passed on, because the screen may be left as a result.
    save_state(true);
    kill_requester_voice();
    return false;
}

// --- Hook defaults that belong to the frame and the record ---

void StandardScreen::configure_esc_hint() {}
void StandardScreen::on_animate() {}
void StandardScreen::initialize_caf_items(TLuaTable&) {}
void StandardScreen::restore_caf_state(const StandardScreenState&) {}
void StandardScreen::store_caf_state(StandardScreenState&) const {}
void StandardScreen::start_caf_gameplay() { configure_hud(); }
bool StandardScreen::caf_mouse_down(const TPoint&) { return false; }
// True by default, so a scene without a task never starts one in Init and does not hold up the
// child rescue. A scene with a task has to answer from its own state.
bool StandardScreen::is_caf_completed() const { return true; }
bool StandardScreen::caf_has_separate_screen() const { return false; }
const Image* StandardScreen::get_caf_attached_image(float&) const { return nullptr; }
void StandardScreen::caf_hud_draw() {}
void StandardScreen::caf_escape_pressed() {}
bool StandardScreen::caf_requester_cleanup(RequesterType) { return true; }
// The arrow hooks add to the caller's list, so doing nothing means no arrows.
void StandardScreen::get_caf_arrows(std::list<TPoint>&) const {}
void StandardScreen::get_kid_arrows(std::list<TPoint>&) const {}

} // namespace torvik_interactive
