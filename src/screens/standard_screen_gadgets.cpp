// The child-rescue gadgets: the heart beat (a click near where the heart
// beats finds the child), the heat sensor (a view around the cursor shows
// the child's warmth) and the tracking device (a view shows the tracks, to
// be followed one by one to the hideout). A gadget is carried at the cursor
// in place of the system cursor, with its loop sound and the music faded
// out; finding the child hands over to the rescue
// (standard_screen_child_rescue.cpp).

#include "src/screens/scene_items.h"

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/window/window_style.h"
#include "src/core/draw_helpers.h"
#include "src/core/image.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

// Finds the hidden child with a gadget carried at the cursor. Activation takes over the cursor,
// music and loop sound, and deactivate_gadget() gives them back. Clicks go to the handler of the
// carried gadget: the heart beat and heat sensor handlers end in child_found(), while the tracker
// steps through remaining_tracks to the hideout in track_found(). Each frame the heart pulse is
// updated from the mouse position, and the two view gadgets redraw a clipped box of the scene
// around the cursor. carried_gadget has meaning only while attachment_state is ATTACHMENT_GADGET.
const TColor TRACKER_SCENE_MODULATION_COLOR(0.5f, 0.5f, 1, 1);
const TColor HEAT_SCENE_MODULATION_COLOR(0.01f, 0.01f, 0.1f, 1);
const TColor HEAT_SCENE_ADDITIVE_COLOR(15 / 255.0f, 14 / 255.0f, 67 / 255.0f, 1);
// Half the size of the view, in pixels, indexed by gadget. The tracking device's 66 and 53 give a
// box 132 wide and 106 high around the cursor. The heart beat has no view, so draw_gadget_scene()
// returns before reading its entry.
const int VISIBLE_GADGET_HALF_SIZE_X[GADGET_COUNT] = {65, 65, 66};
const int VISIBLE_GADGET_HALF_SIZE_Y[GADGET_COUNT] = {65, 62, 53};

namespace {

// The pictures carried at the cursor, by gadget.
const std::vector<const char*> GADGET_IMAGES[GADGET_COUNT] = {
    {"images/heart_beat_overlay_bottom.png", "images/heart_beat_overlay_top.png"},
    {"images/heat_sensor_overlay.png"},
    {"images/tracking_device_overlay.png"},
};
const char* const GADGET_LOOP_SOUNDS[GADGET_COUNT] = {"gadget_heart_beat_loop", "gadget_heat_sensor_loop",
                                                      "gadget_tracking_device_loop"};

// A heart-beat click finds the child closer than this to the heart.
const float HEART_FOUND_DISTANCE = 50.0f;
// One beat; its strength and loudness fall from 50 to 500 pixels away.
const unsigned HEART_BEAT_MS = 600;
const float HEART_NEAR = 50.0f;
const float HEART_FAR = 500.0f;
const float HEART_NEAR_SCALE = 1.5f;
const float HEART_FAR_SCALE = 1.1f;
const float HEART_NEAR_VOLUME = 1.0f;
const float HEART_FAR_VOLUME = 0.3f;

// Tracks are hit by their box, shown or not.
const unsigned TRACK_HIT_FLAGS = 5;

// Accepts null because both sets passed here are optional in the scene description.
void set_selectable(VisualItemSet* set, bool selectable)
{
    if (set)
        set->set_selectable(selectable);
}

} // namespace

// Needs child_heart_position to have been read already, since it decides whether the beat sound is
// loaded. The pictures are kept in file order, which is also the order they are drawn in.
void StandardScreen::initialize_gadgets(TWindowStyle& style)
{
    for (unsigned gadget = 0; gadget < GADGET_COUNT; ++gadget)
        for (const char* file : GADGET_IMAGES[gadget])
            gadget_images[gadget].push_back(std::make_unique<Image>(file));
    TClock& clock = modal_clock();
    heart_pulse = BasicSequencer::create(HEART_BEAT_MS, 0, clock, clock.GetTime(), false);
    // The sound is the description's own, not the child-rescue table's.
    if (child_heart_position.x >= 0)
        heart_beat_sound = initialize_sound(style, "heart_beat_gadget_sound", false, SOUND_VOLUME_CHILD_ITEMS);
}

// --- Carrying ---

bool StandardScreen::is_gadget_active(Gadgets gadget) const
{
    return attachment_state == ATTACHMENT_GADGET && carried_gadget == gadget;
}

void StandardScreen::activate_heart_beat_gadget()
{
    ExtendedSoundManager::play_from_database("heart_beat_activated", false, 1.0f, 0, 0);
    queue_requester(33);
    activate_gadget(GADGET_HEART_BEAT);
}

void StandardScreen::activate_heat_sensor_gadget()
{
    ExtendedSoundManager::play_from_database("heat_sensor_activated", false, 1.0f, 0, 0);
    queue_requester(32);
    activate_gadget(GADGET_HEAT_SENSOR);
}

void StandardScreen::activate_tracking_device_gadget()
{
    ExtendedSoundManager::play_from_database("tracking_device_activated", false, 1.0f, 0, 0);
    queue_requester(34);
    activate_gadget(GADGET_TRACKING_DEVICE);
}

// Replaces whatever is at the cursor with the gadget. The music is pushed once when a gadget is
// first taken and popped once when the last one is put back, however many switches lie between.
void StandardScreen::activate_gadget(Gadgets gadget)
{
    // Taking the same gadget again must not restart its loop sound or touch the music.
    if (is_gadget_active(gadget))
        return;
    conditional_panic(unsigned(gadget) >= GADGET_COUNT, "Invalid type of gadget %u", unsigned(gadget));
    // Remembered first, because deactivate_gadget() resets attachment_state and the music test
    // below needs the old value.
    AttachmentState previous = attachment_state;
    // Passing false leaves the saved music where it is while one gadget gives way to another. If
    // no gadget is carried the call does nothing.
    deactivate_gadget(false);
    carried_gadget = gadget;
    set_attachment_state(ATTACHMENT_GADGET);
    TPlatform::GetInstance()->ShowCursor(false);
    gadget_thumbnail->select_item(gadget);
    gadget_thumbnail->set_enabled(true);
    // The handle is kept because the sound loops until deactivate_gadget() or release_gadget()
    // kills it.
    gadget_loop_sound = ExtendedSoundManager::play_from_database(GADGET_LOOP_SOUNDS[gadget], true, 1.0f, 0, 0);
    // Switching gadgets keeps the music saved when the first was taken.
    if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance()) {
        // From heart beat to heat sensor nothing is pushed: the current list is already the empty
        // one, and saving it would leave one entry too many for the single pop.
        if (previous != ATTACHMENT_GADGET)
            sounds->push_music_list();
        // The empty playlist silences the music while the gadget is carried.
        sounds->set_music_list(ExtendedSoundManager::Playlist());
    }
    if (gadget == GADGET_HEAT_SENSOR)
        set_selectable(child_thermal_set, true);
    if (gadget == GADGET_TRACKING_DEVICE)
        set_selectable(child_hideout_set, true);
    update_screen();
}

// Undoes activate_gadget(). Pass true when no other gadget follows, so that the music comes back;
// false is for a switch.
void StandardScreen::deactivate_gadget(bool restore_music)
{
    // Also keeps a second call from popping the music list again.
    if (attachment_state != ATTACHMENT_GADGET)
        return;
    // Both are reset whichever gadget was carried, so neither reacts to ordinary scene clicks
    // afterwards.
    set_selectable(child_thermal_set, false);
    set_selectable(child_hideout_set, false);
    if (gadget_loop_sound)
        gadget_loop_sound->kill();
    gadget_loop_sound.reset();
    if (restore_music)
        if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
            sounds->pop_music_list();
    TPlatform::GetInstance()->ShowCursor(true);
    gadget_thumbnail->set_enabled(false);
    set_attachment_state(ATTACHMENT_NONE);
    update_screen();
}

// Gives back only the loop sound and the system cursor. Unlike deactivate_gadget(), it leaves the
// attachment state, thumbnail and music list as they are, and it copes with a missing platform
// instance.
void StandardScreen::release_gadget()
{
    if (gadget_loop_sound)
        gadget_loop_sound->kill();
    gadget_loop_sound.reset();
    if (attachment_state == ATTACHMENT_GADGET)
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->ShowCursor(true);
}

// Appends the pictures bottom first; draw_attached_images() draws in list order, so later ones
// cover earlier ones.
void StandardScreen::add_gadget_images(std::list<ImageScalePair>& out) const
{
    const std::vector<std::unique_ptr<Image>>& images = gadget_images[carried_gadget];
    for (size_t i = 0; i < images.size(); ++i) {
        // Only the heart beat's pictures pulse, and the index test keeps the read within the two
        // scales in use.
        float scale = carried_gadget == GADGET_HEART_BEAT && i < 2 ? heart_current_scale[i] : 1.0f;
        out.push_back({images[i].get(), scale});
    }
}

// --- Clicks ---

void StandardScreen::mouse_pressed_with_gadget_active(const TPoint& point)
{
    // The HUD only takes the gadget back; its buttons do not see the click.
    if (hud_items.get_item(point)) {
        // No other gadget follows here, so the saved music returns.
        deactivate_gadget(true);
        valid_click(false);
        update_screen();
        return;
    }
    scene_click();
    switch (carried_gadget) {
    case GADGET_HEART_BEAT:
        mouse_pressed_with_heart_beat_gadget_active(point);
        break;
    case GADGET_HEAT_SENSOR:
        mouse_pressed_with_heat_sensor_gadget_active(point);
        break;
    case GADGET_TRACKING_DEVICE:
        mouse_pressed_with_tracker_gadget_active(point);
        break;
    default:
        panic("Incorrect gadge type %u", unsigned(carried_gadget));
    }
}

// Once the child is found a gadget has no more use, so the next scene click puts it back. True
// tells the caller to stop; going on could set an item-taken or finished rescue back to child
// found.
bool StandardScreen::drop_gadget_after_rescue_found()
{
    if (child_rescue_state < CHILD_RESCUE_CHILD_FOUND)
        return false;
    deactivate_gadget(true);
    valid_click(false);
    return true;
}

void StandardScreen::mouse_pressed_with_heart_beat_gadget_active(const TPoint& point)
{
    if (drop_gadget_after_rescue_found())
        return;
    // A plain distance test: with the heart at (300, 200), a click at (329, 240) is about 49.4
    // pixels away and finds the child, while (330, 240) is exactly 50 away and does not.
    TPoint offset(point.x - child_heart_position.x, point.y - child_heart_position.y);
    if (child_heart_position.x >= 0 && length(offset) < HEART_FOUND_DISTANCE)
        child_found("kid_found_heart_beat");
}

void StandardScreen::mouse_pressed_with_heat_sensor_gadget_active(const TPoint& point)
{
    if (drop_gadget_after_rescue_found())
        return;
    // Only the child's own warm picture counts, and a scene without one ignores the click.
    if (child_thermal_set && child_thermal_set->is_on_item(point, 0))
        child_found("kid_found_thermal");
}

// Shared end of a heart beat or heat sensor search. Any tracks not yet followed stay in
// remaining_tracks until child_rescued() counts them.
void StandardScreen::child_found(const char* sound)
{
    valid_scene_click();
    set_child_rescue_state(CHILD_RESCUE_CHILD_FOUND);
    queue_requester(18);
    ExtendedSoundManager::play_from_database(sound, false, 1.0f, 0, 0);
    // The gadget goes before the visualization is updated, so that the rescue item is shown with
    // the cursor free to take it.
    deactivate_gadget(true);
    save_state(true);
    update_child_rescue_visualization();
    valid_click(false);
    update_screen();
}

void StandardScreen::mouse_pressed_with_tracker_gadget_active(const TPoint& point)
{
    // The drop is tested first, so the gadget is put back after the child is found even in a scene
    // that has no hideout.
    if (drop_gadget_after_rescue_found() || !child_hideout_set)
        return;
    if (!is_on_track(point))
        return;
    track_found();
    valid_click(false);
    valid_scene_click();
    update_screen();
}

// Decides what the tracker reacts to: the front track while searching, the hideout once all tracks
// are followed, and nothing in later states.
bool StandardScreen::is_on_track(const TPoint& point) const
{
    switch (child_rescue_state) {
    case CHILD_RESCUE_SEARCHING:
        // Only the next track to follow reacts.
        return !remaining_tracks.empty() && remaining_tracks.front()->is_on_item(point, TRACK_HIT_FLAGS);
    case CHILD_RESCUE_TRACKS_FOUND:
        // Unlike a track, the hideout must be the set the scene finds at this point, not merely
        // have the point on it.
        return child_hideout_set && scene_items.get_set(point) == child_hideout_set;
    default:
        return false;
    }
}

// One step along the trail for each accepted click. With three tracks, the first two clicks each
// show the next track, the third moves the state to tracks found and shows the hideout, and a
// fourth on the hideout finds the child.
void StandardScreen::track_found()
{
    if (child_rescue_state == CHILD_RESCUE_SEARCHING && !remaining_tracks.empty()) {
        ExtendedSoundManager::play_from_database("kid_track_found", false, 1.0f, 0, 0);
        remaining_tracks.front()->set_enabled(false);
        remaining_tracks.pop_front();
        ++tracks_found;
        if (remaining_tracks.empty()) {
            set_child_rescue_state(CHILD_RESCUE_TRACKS_FOUND);
            // Enables the hideout, which the tracker view can then show.
            update_child_rescue_visualization();
        } else {
            remaining_tracks.front()->set_enabled(true);
        }
        // Saved after every track, so a restored visit goes on from the next one.
        save_state(true);
    } else if (child_rescue_state == CHILD_RESCUE_TRACKS_FOUND) {
        // Mirrors child_found() with its own sound, leaving the valid_click() and
        // valid_scene_click() calls to the tracker click handler.
        set_child_rescue_state(CHILD_RESCUE_CHILD_FOUND);
        queue_requester(18);
        deactivate_gadget(true);
        const char* sound = screen_name == str("first_computer") ? "grandpa_found_tracking" : "kid_found_tracking";
        ExtendedSoundManager::play_from_database(sound, false, 1.0f, 0, 0);
        save_state(true);
        update_child_rescue_visualization();
    }
}

// --- The heart-beat pulse ---

void StandardScreen::update_heart_beat_gadget()
{
    // Covers scenes without a heart and the time after child_rescued(), which sets x to -1.
    if (child_heart_position.x < 0)
        return;
    // The pulse keeps time even when the gadget is not carried; only the redraw and the sound
    // depend on it.
    bool playing = is_gadget_active(GADGET_HEART_BEAT);
    if (playing)
        update_screen();
    heart_pulse->update_time();
    // Index 0 means the current beat has not ended yet.
    if (heart_pulse->get_loop_index() == 0) {
        // Between beats the bottom picture shrinks back to its size.
        float target = heart_target_scale[0];
        // Goes in a straight line from the beat's scale to 1: a beat of 1.5 is at 1.25 halfway
        // through and at 1 when the next is due.
        heart_current_scale[0] = target + (1.0f - target) * heart_pulse->get_progress();
        return;
    }
    // Back to 0 so that the next beat can be noticed. If a slow frame spans several beats, they
    // count as one.
    heart_pulse->reset_loop_index();
    TPoint offset(last_mouse_position.x - child_heart_position.x, last_mouse_position.y - child_heart_position.y);
    float distance = length(offset);
    // Strength is fixed at the start of each beat from the cursor's distance. At 275 pixels,
    // midway between near and far, the scale is 1.3 and the volume below 0.65.
    heart_target_scale[0] = heart_current_scale[0] = remap(distance, HEART_NEAR, HEART_FAR, HEART_NEAR_SCALE,
                                                           HEART_FAR_SCALE);
    float volume = remap(distance, HEART_NEAR, HEART_FAR, HEART_NEAR_VOLUME, HEART_FAR_VOLUME);
    // The heart is heard only with the gadget in hand and the focus on the game, but the scale
    // above is updated regardless.
    if (playing && heart_beat_sound && ExtendedSoundManager::has_focus())
        heart_beat_sound->play(false, volume, 0, 0, 0, nullptr);
}

// --- The views ---

void StandardScreen::draw_gadget_scene()
{
    if (!is_gadget_active() || carried_gadget == GADGET_HEART_BEAT)
        return;
    TRenderer* renderer = TRenderer::GetInstance();
    int half_x = VISIBLE_GADGET_HALF_SIZE_X[carried_gadget], half_y = VISIBLE_GADGET_HALF_SIZE_Y[carried_gadget];
    // Centred on the cursor: at (400, 300) the tracking device covers x from 334 to 466 and y from
    // 247 to 353.
    TRect box(last_mouse_position.x - half_x, last_mouse_position.y - half_y, last_mouse_position.x + half_x,
              last_mouse_position.y + half_y);
    TRect clipped = clip_rectangle(renderer, box);
    // The cursor can be far outside the window (the screen listens to the
    // mouse there): a box that misses the clip rectangle shows nothing, and
    // must not reach the unsigned clip stack inverted.
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top)
        return;
    TURect view(unsigned(clipped.left), unsigned(clipped.top), unsigned(clipped.right), unsigned(clipped.bottom));
    // Keeps the tint and the layer's pictures inside the view. The pop below must match it, or
    // later drawing would stay clipped to this box.
    renderer->PushClippingRectangle(view);
    if (carried_gadget == GADGET_HEAT_SENSOR)
        draw_heat_scene(view);
    else
        draw_tracker_scene(view);
    renderer->PopClippingRectangle();
}

void StandardScreen::draw_heat_scene(const TURect& box)
{
    TRenderer* renderer = TRenderer::GetInstance();
    TRect rect(int(box.left), int(box.top), int(box.right), int(box.bottom));
    // No texture, so the rectangles are filled with plain colour.
    renderer->SetTexture(nullptr);
    // The darkening has to come before the blue is added, or the added colour would be multiplied
    // away too. A white pixel drops to about 3, 3, 26 and then rises to about 18, 17, 92.
    renderer->SetBlendMode(TRenderer::kBlendMultiply);
    fill_rectangle(renderer, rect, HEAT_SCENE_MODULATION_COLOR);
    renderer->SetBlendMode(TRenderer::kBlendAdditiveAlpha);
    fill_rectangle(renderer, rect, HEAT_SCENE_ADDITIVE_COLOR);
    // Normal blending returns before the warm pictures are drawn, so they stand out untinted
    // against the dark blue.
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    scene_items.draw(HEAT_SENSOR_LAYER);
}

void StandardScreen::draw_tracker_scene(const TURect& box)
{
    TRenderer* renderer = TRenderer::GetInstance();
    TRect rect(int(box.left), int(box.top), int(box.right), int(box.bottom));
    renderer->SetTexture(nullptr);
    renderer->SetBlendMode(TRenderer::kBlendMultiply);
    // Halves red and green and keeps blue, so the scene stays readable under a blue tint; white
    // becomes about 128, 128, 255.
    fill_rectangle(renderer, rect, TRACKER_SCENE_MODULATION_COLOR);
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    // Drawn after the tint so that the current track or the hideout keeps its own colours.
    scene_items.draw(TRACKER_LAYER);
}

} // namespace torvik_interactive
