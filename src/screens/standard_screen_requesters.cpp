// Requesters: the scene's information and tutorial pop-ups. Whatever asks
// for one queues its type; the screen shows one at a time, the most
// important first, each as a dialog, a speech balloon or one of the visit's
// closing windows, with its voice-over, and runs the cleanup of a type once
// it has gone. Tutorials point at the HUD with arrows and are shown once
// per profile (the game state remembers them).

#include "src/screens/scene_items.h"

#include "core/file/file.h"
#include "core/platform/platform.h"
#include "src/core/callback.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/play_observer.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_set.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

enum RequesterDisplay {
    SHOWN_AS_DIALOG,
    SHOWN_AS_BALLOON,      // at the HUD's mission line
    SHOWN_AS_HUD_BALLOON,  // at the hint controls, with arrows
    SHOWN_AS_ALBUM,
    SHOWN_AS_STATISTICS,
    SHOWN_AS_REWARD,
};

struct RequesterInfo {
    RequesterType type;
    const char* text_id;   // a string-table key, screen-prefixed first
    const char* voice_id;  // null: the text id
    RequesterDisplay display;
};

const RequesterInfo REQUESTERS[] = {
    {1, "imp_tasks", "imp_far_description", SHOWN_AS_DIALOG},
    {2, "far_tasks", "imp_far_description", SHOWN_AS_DIALOG},
    {3, "hidden_items_fixed", nullptr, SHOWN_AS_DIALOG},
    {4, "gadget_part_found", nullptr, SHOWN_AS_BALLOON},
    {5, "improper_items_removed", nullptr, SHOWN_AS_DIALOG},
    {6, "caf_tasks", nullptr, SHOWN_AS_DIALOG},
    {7, "clean_and_fix_info_1", nullptr, SHOWN_AS_BALLOON},
    {8, "clean_and_fix_info_2", nullptr, SHOWN_AS_BALLOON},
    {9, "clean_and_fix_info_3", nullptr, SHOWN_AS_BALLOON},
    {10, "clean_and_fix_info_4", nullptr, SHOWN_AS_BALLOON},
    {11, "clean_and_fix_info_5", nullptr, SHOWN_AS_BALLOON},
    {12, "clean_and_fix_info_6", nullptr, SHOWN_AS_BALLOON},
    {13, "clean_and_fix_info_7", nullptr, SHOWN_AS_BALLOON},
    {14, "clean_and_fix_info_8", nullptr, SHOWN_AS_BALLOON},
    {15, "clean_and_fix_completed", nullptr, SHOWN_AS_BALLOON},
    {16, "child_find_tasks", nullptr, SHOWN_AS_DIALOG},
    {17, "gadget_not_available", nullptr, SHOWN_AS_DIALOG},
    {18, "child_rescue_tasks", nullptr, SHOWN_AS_BALLOON},
    {19, "child_rescue_tasks", nullptr, SHOWN_AS_DIALOG},
    {20, "rescue_info_1", nullptr, SHOWN_AS_BALLOON},
    {21, "rescue_info_2", nullptr, SHOWN_AS_BALLOON},
    {22, "rescue_info_3", nullptr, SHOWN_AS_BALLOON},
    {23, "rescue_info_4", nullptr, SHOWN_AS_BALLOON},
    {24, "rescue_info_5", nullptr, SHOWN_AS_BALLOON},
    {25, "rescue_info_6", nullptr, SHOWN_AS_BALLOON},
    {26, "rescue_item_found", nullptr, SHOWN_AS_BALLOON},
    {27, "child_rescued", nullptr, SHOWN_AS_DIALOG},
    {28, "scene_cleaned", nullptr, SHOWN_AS_DIALOG},
    {29, nullptr, nullptr, SHOWN_AS_ALBUM},
    {30, nullptr, nullptr, SHOWN_AS_STATISTICS},
    {31, nullptr, nullptr, SHOWN_AS_REWARD},
    {32, "tutorial_heat_sensor_picked", nullptr, SHOWN_AS_DIALOG},
    {33, "tutorial_heart_beat_picked", nullptr, SHOWN_AS_DIALOG},
    {34, "tutorial_tracking_device_picked", nullptr, SHOWN_AS_DIALOG},
    {35, "tutorial_imp_pick_up", nullptr, SHOWN_AS_DIALOG},
    {36, "tutorial_imp_picked_up", nullptr, SHOWN_AS_DIALOG},
    {37, "tutorial_imp_mission", nullptr, SHOWN_AS_DIALOG},
    {38, "tutorial_imp_hints", nullptr, SHOWN_AS_DIALOG},
    {39, "tutorial_imp_recharge", nullptr, SHOWN_AS_HUD_BALLOON},
    {40, "tutorial_imp_scans", nullptr, SHOWN_AS_HUD_BALLOON},
    {41, "tutorial_far_silhouette", nullptr, SHOWN_AS_DIALOG},
    {42, "tutorial_far_silhouette_show", nullptr, SHOWN_AS_DIALOG},
    {43, "tutorial_far_found", nullptr, SHOWN_AS_DIALOG},
    {44, "tutorial_far_right_spot", nullptr, SHOWN_AS_DIALOG},
};

// The most important first: what the player must read before going on,
// then what the visit has just done, then its end.
const RequesterType DISPLAY_ORDER[] = {1,  35, 4,  36, 37, 38, 39, 40, 5,  2,  41, 42, 43, 44, 3,
                                       6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                       21, 22, 23, 24, 25, 32, 33, 34, 26, 27, 29, 28, 30, 31};

// The news that a task of the visit is done comes with a fanfare.
struct CompletionSound {
    RequesterType type;
    const char* sound;
};
const CompletionSound COMPLETION_SOUNDS[] = {
    {3, "far_completed"}, {5, "improper_completed"}, {15, "caf_completed"}, {27, "kid_completed"}};

const RequesterType GADGET_PART_FOUND = 4;
const RequesterType NO_GADGET_USABLE = 17;
const RequesterType STATISTICS = 30;
const RequesterType REWARD = 31;
const RequesterType FIRST_TUTORIAL = 32;
const RequesterType LAST_TUTORIAL = 44;
const char* const SECOND_GADGET_PART_TEXT = "gadget_part_found_second";
const char* const IMP_FAR_DESCRIPTION_VOICE = "imp_far_description";

// Texts the music gives way to.
const uint64_t MUSIC_FADING_REQUESTERS = uint64_t(1) << 3 | uint64_t(1) << 5 | uint64_t(1) << 15 | uint64_t(1) << 27;
const unsigned MUSIC_FADE_MS = 400;
// A requester comes at least this long after the one before, or after it
// was queued into an empty queue.
const unsigned REQUESTER_GAP_MS = 500;

// Requesters about a taken object wait for its pick-up overlay to close; the
// gadget part's balloon only until the HUD capsule is well open.
const RequesterType AFTER_PICKUP_REQUESTERS[] = {3, 5, 36, 43};
const float GADGET_PART_BALLOON_CAPSULE_PROGRESS = 0.4f;
const char* const CAPSULE_SET = "pickup_overlay_back_top";

const TPoint MISSION_BALLOON_POINT(400, 63);
const TPoint HINT_BALLOON_POINT(695, 63);

// Tutorial arrows at the HUD.
const TPoint MISSION_ARROWS[] = {TPoint(352, 33), TPoint(107, 33)};
const TPoint HINTS_ARROW[] = {TPoint(761, 44)};
const TPoint RECHARGE_ARROW[] = {TPoint(750, 27)};
const TPoint SCANS_ARROWS[] = {TPoint(725, 55), TPoint(750, 50), TPoint(775, 50), TPoint(800, 55)};
const TPoint SILHOUETTE_ARROW[] = {TPoint(65, 82)};
const TPoint RIGHT_SPOT_ARROW[] = {TPoint(761, 76)};
// In the Troy scene the tracking device's button gets an arrow of its own
// until its tutorial has been read.
const char* const TROY_SCREEN = "troy";
const TPoint TROY_TRACKER_ARROW(119, 103);

const char* const HUB_WINDOW = "time_machine";
const char* const ALBUM_DIALOG = "album";
const char* const ALBUM_SCRIPT = "album/show_album.lua";
const char* const REWARD_DIALOG = "reward";

const RequesterInfo& requester_info(RequesterType type)
{
    for (const RequesterInfo& info : REQUESTERS)
        if (info.type == type)
            return info;
    panic("Unsupported requester type %u", type);
}

uint64_t bit(RequesterType type)
{
    return uint64_t(1) << type;
}

bool is_tutorial(RequesterType type)
{
    return type >= FIRST_TUTORIAL && type <= LAST_TUTORIAL;
}

// The better frame for the tasks of a visit; grandpa for tutorials and for
// the news that no gadget can find the child.
bool has_better_frame(RequesterType type)
{
    return type == 1 || type == 2 || type == 6 || type == 16 || type == 19;
}

bool has_grandpa_image(RequesterType type)
{
    return type == NO_GADGET_USABLE || is_tutorial(type);
}

} // namespace

void StandardScreen::show_requesters()
{
    if (shown_requester)
        return;
    if (is_caf_completed())
        unqueue_caf_info_requesters();
    if (child_rescue_state > CHILD_RESCUE_ITEM_TAKEN)
        unqueue_kid_info_requesters();
    GameState* game = GameState::get_instance();
    pending_requesters = game->filter_requesters(pending_requesters);
    if (!pending_requesters)
        return;
    if (pending_requesters & MUSIC_FADING_REQUESTERS)
        if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
            sounds->fade_out_music(MUSIC_FADE_MS);
    unsigned now = modal_clock().GetTime();
    if (now - requester_queue_time < REQUESTER_GAP_MS)
        return;
    const RequesterType* next = std::find_if(std::begin(DISPLAY_ORDER), std::end(DISPLAY_ORDER),
                                             [this](RequesterType type) { return pending_requesters & bit(type); });
    if (next == std::end(DISPLAY_ORDER) || waits_for_pickup(*next))
        return;
    RequesterType type = *next;
    const RequesterInfo& info = requester_info(type);
    const char* text_id = type == GADGET_PART_FOUND && gadget_part_found_before ? SECOND_GADGET_PART_TEXT
                                                                                 : info.text_id;
    str text = text_id ? localize(text_id) : str();

    requester_queue_time = now;
    game->requester_shown(type);
    shown_requester = type;
    pending_requesters &= ~bit(type);
    if (type == GADGET_PART_FOUND)
        gadget_part_found_before = true;
    TPlatform::GetInstance()->ShowCursor(true);
    for (const CompletionSound& completion : COMPLETION_SOUNDS)
        if (completion.type == type)
            ExtendedSoundManager::play_from_database(completion.sound, false, 1.0f, 0, 0);
    display_requester_type(type, text, info.voice_id ? info.voice_id : text_id);
    update_screen();
}

// True while the type must wait for the pick-up of an object to finish.
bool StandardScreen::waits_for_pickup(RequesterType type)
{
    unsigned now = modal_clock().GetTime();
    if (is_pickup_effect_flying()) {
        requester_queue_time = now;
        return true;
    }
    VisualItemSet* capsule = hud_items.get_set(CAPSULE_SET, true);
    KeyedAnimation* opening = capsule ? capsule->get_position_animation() : nullptr;
    SequencerPtr sequencer = opening ? opening->get_sequencer() : nullptr;
    bool capsule_moving = sequencer && sequencer->is_running();
    if (!is_pickup_overlay_shown() && !capsule_moving)
        return false;
    if (std::find(std::begin(AFTER_PICKUP_REQUESTERS), std::end(AFTER_PICKUP_REQUESTERS), type) !=
        std::end(AFTER_PICKUP_REQUESTERS)) {
        requester_queue_time = now;
        return true;
    }
    return type == GADGET_PART_FOUND &&
           (!sequencer || sequencer->get_progress() < GADGET_PART_BALLOON_CAPSULE_PROGRESS);
}

void StandardScreen::display_requester_type(RequesterType type, const str& text, const char* voice_id)
{
    const RequesterInfo& info = requester_info(type);
    switch (info.display) {
    case SHOWN_AS_BALLOON:
        if (text.length())
            add_requester_balloon(MISSION_BALLOON_POINT, text, voice_id);
        break;
    case SHOWN_AS_HUD_BALLOON:
        add_requester_balloon(HINT_BALLOON_POINT, text, voice_id);
        set_tutorial_arrows(type);
        break;
    case SHOWN_AS_ALBUM:
        kill_requester_voice();
        show_album();
        break;
    case SHOWN_AS_STATISTICS:
        kill_requester_voice();
        show_statistics_window();
        break;
    case SHOWN_AS_REWARD:
        kill_requester_voice();
        show_reward();
        break;
    case SHOWN_AS_DIALOG:
        if (!text.length())
            break;
        set_tutorial_arrows(type);
        display_requester(this, text, has_better_frame(type), has_grandpa_image(type),
                          is_tutorial(type) ? str("tutorial_requester_title") : screen_name + "_requester_title");
        start_requester_sound(voice_id);
        break;
    }
}

// A balloon type's voice holds its balloon until the voice has ended.
void StandardScreen::add_requester_balloon(TPoint point, const str& text, const char* text_id)
{
    if (PlayObserver* observer = get_play_observer())
        observer->balloon_shown(text_id);
    balloons->add_ballon(point, text, start_requester_sound(text_id));
}

void StandardScreen::set_tutorial_arrows(RequesterType type)
{
    switch (type) {
    case 35:
        // A screen without a forced item has nothing to point at: no arrow
        // (not one at the corner of the screen).
        if (forced_improper_item.length())
            tutorial_arrows.assign(1, forced_improper_item_arrow);
        break;
    case 37:
        tutorial_arrows.assign(std::begin(MISSION_ARROWS), std::end(MISSION_ARROWS));
        break;
    case 38:
        tutorial_arrows.assign(std::begin(HINTS_ARROW), std::end(HINTS_ARROW));
        break;
    case 39:
        tutorial_arrows.assign(std::begin(RECHARGE_ARROW), std::end(RECHARGE_ARROW));
        break;
    case 40:
        tutorial_arrows.assign(std::begin(SCANS_ARROWS), std::end(SCANS_ARROWS));
        break;
    case 42:
        tutorial_arrows.assign(std::begin(SILHOUETTE_ARROW), std::end(SILHOUETTE_ARROW));
        break;
    case 43:
        tutorial_arrows.assign(1, picked_up_item_arrow);
        break;
    case 44:
        tutorial_arrows.assign(std::begin(RIGHT_SPOT_ARROW), std::end(RIGHT_SPOT_ARROW));
        break;
    default:
        return;
    }
    if (PlayObserver* observer = get_play_observer())
        observer->tutorial_arrows_shown(type, tutorial_arrows);
}

bool StandardScreen::requester_cleanup(RequesterType type)
{
    tutorial_arrows.clear();
    kill_requester_voice();
    // A carried gadget is drawn in the cursor's place.
    if (attachment_state == ATTACHMENT_GADGET)
        TPlatform::GetInstance()->ShowCursor(false);
    switch (type) {
    case 16: {
        GameState* game = GameState::get_instance();
        bool usable = false;
        for (Gadgets gadget : {GADGET_HEAT_SENSOR, GADGET_TRACKING_DEVICE, GADGET_HEART_BEAT})
            usable = usable || (has_gadget_data(gadget) && game->is_gadget_available(gadget));
        if (!usable)
            queue_requester(NO_GADGET_USABLE);
        return true;
    }
    case NO_GADGET_USABLE:
    case REWARD:
        return leave_to_time_machine();
    case STATISTICS:
        return is_requester_pending(REWARD) || leave_to_time_machine();
    case 38:
    case 39:
        // The hint tutorials go on at the hint controls.
        queue_requester(type + 1);
        return true;
    case 15:
        configure_hud();
        break;
    default:
        break;
    }
    if (type >= 6 && type <= 15)
        return caf_requester_cleanup(type);
    return true;
}

// Always false: the frame ends, as the screen does.
bool StandardScreen::leave_to_time_machine()
{
    ExtendedSoundManager::play_from_database("vortex_return", false, 1.0f, 0, 0);
    kill_requester_voice();
    quit_to_window(HUB_WINDOW);
    return false;
}

void StandardScreen::show_album()
{
    display_centered_dialog(this, ALBUM_DIALOG, ALBUM_SCRIPT, screen_name, str());
}

// A scene without a reward file has no reward.
void StandardScreen::show_reward()
{
    str file = str("rewards/") + screen_name + "_reward.lua";
    if (!TFile::Exists(file))
        return;
    ExtendedSoundManager::play_from_database("reward_open", false, 1.0f, 0, 0);
    display_centered_dialog(this, REWARD_DIALOG, file, screen_name, str());
}

// --- Voices ---

std::shared_ptr<ExtendedSoundInstance> StandardScreen::start_requester_sound(str id)
{
    kill_requester_voice();
    if (!id.length())
        return nullptr;
    str own = screen_name + "_" + id;
    // After the tasks of a visit, the general advice of the visit follows.
    std::shared_ptr<Callback> follow_up;
    if (id == str(IMP_FAR_DESCRIPTION_VOICE) && visit_type == VISIT_IMP)
        follow_up = create_callback(this, &StandardScreen::play_imp_generic_voice);
    else if (id == str(IMP_FAR_DESCRIPTION_VOICE) && visit_type == VISIT_FAR)
        follow_up = create_callback(this, &StandardScreen::play_far_generic_voice);
    std::shared_ptr<ExtendedSoundInstance> voice =
        start_requester_voice(TFile::Exists(requester_voice_file(own)) ? own : id, follow_up);
    if (follow_up)
        voice_with_follow_up = voice;
    return voice;
}

void StandardScreen::kill_requester_voice()
{
    torvik_interactive::kill_requester_voice();
}

void StandardScreen::play_imp_generic_voice()
{
    start_requester_sound("common_imp_tasks");
}

void StandardScreen::play_far_generic_voice()
{
    start_requester_sound("common_far_tasks");
}

// --- Tutorial arrows ---

void StandardScreen::draw_arrows() const
{
    const Image* cursor = VisualItemSet::get_active_image(tutorial_cursor);
    if (!cursor)
        return;
    std::list<TPoint> points(tutorial_arrows.begin(), tutorial_arrows.end());
    if (is_caf_active())
        get_caf_arrows(points);
    bool rescue = visit_type == VISIT_CAF_KID && is_caf_completed();
    if (rescue && child_rescue_state <= CHILD_RESCUE_RESCUED)
        get_kid_arrows(points);
    GameState* game = GameState::get_instance();
    if (rescue && screen_name == str(TROY_SCREEN) && !is_requester_pending(15) && shown_requester != 15 &&
        game->is_gadget_available(GADGET_TRACKING_DEVICE) && game->is_requester_enabled(34) &&
        child_rescue_state <= CHILD_RESCUE_TRACKS_FOUND)
        points.push_back(TROY_TRACKER_ARROW);
    // The picture's own place is its offset from the point it shows.
    for (const TPoint& point : points)
        cursor->draw_at(to_vec2(point) + cursor->get_center_position(), 1.0f, 1.0f);
}

// Whether the scene holds what the gadget finds the child by: the child's
// heat picture, the hideout the tracks lead to, or the child's heart.
bool StandardScreen::has_gadget_data(Gadgets gadget) const
{
    switch (gadget) {
    case GADGET_HEAT_SENSOR:
        return child_thermal_set != nullptr;
    case GADGET_TRACKING_DEVICE:
        return child_hideout_set != nullptr;
    case GADGET_HEART_BEAT:
        return child_heart_position.x >= 0;
    default:
        return false;
    }
}

} // namespace torvik_interactive
