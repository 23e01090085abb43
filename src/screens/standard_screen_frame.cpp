// The screen's frame: the per-frame work of OnTaskAnimate and the layers of
// Draw, in the order that decides what covers what and when hooks,
// requesters and completion fire; the lightning sparks along the HUD frame;
// the pictures carried at the cursor.

#include "src/screens/scene_items.h"

#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "core/render/vertex.h"
#include "src/core/draw_helpers.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

#include <cmath>

namespace torvik_interactive {

namespace {

const unsigned HIDDEN_ITEM_SLIDE_STEP = 10;
const TColor CORRECT_RECTANGLE_COLOR(0, 1, 0, 0.5f);

// Sparks: a burst every 60 to 180 seconds of one to three sparks a little
// apart; while the fast-click overlay runs, one every 240 ms, slowing to
// 600 ms as the overlay fades.
const unsigned SPARK_MS = 240;
const unsigned MAX_SPARK_CATCH_UP_MS = 1000;
const unsigned BURST_DELAY_MS = 60000;
const unsigned BURST_DELAY_SPREAD_MS = 120001;
const unsigned BURST_SPACING_MS = 250;
const unsigned BURST_SPACING_SPREAD_MS = 151;
const float OVERLAY_SLOWDOWN_FROM = 0.9032258f;
const unsigned OVERLAY_SPARK_FAST_MS = 240;
const unsigned OVERLAY_SPARK_SLOW_MS = 600;
// A spark brightens over the first 16 % of its life, then fades.
const float SPARK_PEAK = 0.16f;

// Where sparks start on the HUD frame, and the range of their rotation.
struct SparkEdge {
    TVec2 origin;
    float rotation_from, rotation_to;  // turns
};
const SparkEdge SPARK_EDGES[] = {
    {TVec2(21, 33), -0.05f, -0.16f},
    {TVec2(774, 11), 0.16f, 0.1f},
    {TVec2(260, 11), 0.16f, -0.16f},
    {TVec2(599, 11), 0.16f, -0.05f},
};

// Left and top edges inside, right and bottom outside.
bool inside(const TRect& rect, const TPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

bool StandardScreen::OnTaskAnimate()
{
    update_lightings();
    if (empty_click_sound_pending) {
        empty_click_sound_pending = false;
        ExtendedSoundManager::play_from_database("empty_scene_click", false, 1.0f, 0, 0);
    }
    update_screen();
    update_hints();
    update_mission_hint_text();
    balloons->update_balloons();
    if (!run_requester_cleanup())
        return true;
    queue_completion_requesters();
    update_pickup_effects();
    if (ambient_sounds)
        ambient_sounds->update_gadget_state(is_gadget_active() && carried_gadget == GADGET_HEART_BEAT,
                                            last_mouse_position);
    update_heart_beat_gadget();
    update_hidden_items(HIDDEN_ITEM_SLIDE_STEP);
    blinking_hint_sequencer->update_time();
    rotation_sequencer->update_time();
    scene_items.update_time();
    hud_items.update_time();
    if (!update_fast_click_overlay())
        return true;
    on_animate();
    if (visit_type == VISIT_CAF_KID && caf_started_in_visit && is_caf_completed()) {
        queue_requester(16);
        caf_started_in_visit = false;
    }
    show_requesters();
    return true;
}

// The requester on screen has gone once its balloons have: its cleanup runs,
// and may end the frame.
bool StandardScreen::run_requester_cleanup()
{
    if (!shown_requester || !balloons->get_balloons().empty())
        return true;
    RequesterType type = shown_requester;
    shown_requester = 0;
    return requester_cleanup(type);
}

void StandardScreen::queue_completion_requesters()
{
    if (!is_complete() || is_requester_pending(31))
        return;
    queue_requester(30);
    if (visit_type == VISIT_CAF_KID || (visit_type == VISIT_FAR && !has_child_rescue_data)) {
        queue_requester(28);
        queue_requester(31);
    }
}

// False while the overlay still runs: the rest of the frame waits for it.
bool StandardScreen::update_fast_click_overlay()
{
    if (!fast_click_overlay)
        return true;
    fast_click_overlay->update_time();
    if (!fast_click_overlay->is_complete(false))
        return false;
    fast_click_overlay.reset();
    return true;
}

void StandardScreen::Draw()
{
    TBegin2d scope;
    if (shown_requester) {
        tutorial_cursor->update_time();
        update_screen();
    }
    draw_scene_layers();
    draw_pickup_effects();
    draw_arrows();
    draw_attached_images();
    balloons->draw_balloons();
    draw_fast_click_overlay();
    scope.Done();
}

void StandardScreen::draw_scene_layers()
{
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    scene_items.draw(1);
    draw_debug_rectangle();
    show_hints();
    draw_gadget_scene();
    draw_lightings();
    hud_items.draw(1);
    draw_hidden_item_texts();
    if (is_caf_active()) {
        draw_caf_slot_texts();
        caf_hud_draw();
    }
}

// A developer aid: where the carried hidden item goes back.
void StandardScreen::draw_debug_rectangle()
{
    if (!show_correct_rectangle || attachment_state != ATTACHMENT_HIDDEN_ITEM || !selected_hidden_item)
        return;
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(nullptr);
    fill_rectangle(renderer, selected_hidden_item->correct_rectangle, CORRECT_RECTANGLE_COLOR);
}

void StandardScreen::draw_attached_images()
{
    // Half transparent over the hint buttons, so that they stay readable.
    float alpha = inside(HINT_AREA, last_mouse_position) ? 0.5f : 1.0f;
    for (const ImageScalePair& pair : attached_images())
        const_cast<Image*>(pair.image)->draw_at(to_vec2(last_mouse_position), pair.scale, alpha);
}

void StandardScreen::draw_fast_click_overlay()
{
    if (!fast_click_overlay)
        return;
    float alpha = fast_click_overlay->get_float_value();
    fast_click_image->draw_at(get_center(this), 1.0f, alpha);
    TRect window;
    GetWindowRect(&window);
    overheating_text->Draw(window, 1.0f, 0, alpha);
}

std::list<StandardScreen::ImageScalePair> StandardScreen::attached_images() const
{
    std::list<ImageScalePair> images;
    float scale = 1.0f;
    const Image* image = nullptr;
    switch (attachment_state) {
    case ATTACHMENT_NONE:
        break;
    case ATTACHMENT_HIDDEN_ITEM:
        image = selected_hidden_item ? get_image_for_set(selected_hidden_item->misplaced_set) : nullptr;
        break;
    case ATTACHMENT_GADGET:
        add_gadget_images(images);
        break;
    case ATTACHMENT_RESCUE_ITEM:
        image = get_child_rescue_attached_image(scale);
        break;
    case ATTACHMENT_CAF_ITEM:
        image = get_caf_attached_image(scale);
        break;
    default:
        panic("Incorrect attachment state %u", unsigned(attachment_state));
    }
    if (image)
        images.push_back({image, scale});
    return images;
}

// --- Lightning sparks ---

void StandardScreen::update_lightings()
{
    add_queued_lightings();
    add_new_lightings();
    for (auto it = lightings.begin(); it != lightings.end();) {
        it->sequencer->update_time();
        if (it->sequencer->is_running())
            ++it;
        else
            it = lightings.erase(it);
    }
}

void StandardScreen::add_queued_lightings()
{
    unsigned now = modal_clock().GetTime();
    unsigned elapsed = std::min(now - last_lighting_update, MAX_SPARK_CATCH_UP_MS);
    last_lighting_update = now;
    while (!lighting_delays.empty() && elapsed > 0) {
        unsigned& front = lighting_delays.front();
        if (front > elapsed) {
            front -= elapsed;
            break;
        }
        elapsed -= front;
        lighting_delays.pop_front();
        add_lighting();
    }
}

void StandardScreen::add_new_lightings()
{
    if (fast_click_overlay) {
        float progress = fast_click_overlay->get_sequencer()->get_progress();
        float slowdown = remap(progress, OVERLAY_SLOWDOWN_FROM, 1.0f, 1.0f, 0.0f);
        unsigned spacing = remap(slowdown, 0.0f, 1.0f, OVERLAY_SPARK_SLOW_MS, OVERLAY_SPARK_FAST_MS);
        if (lighting_delays.empty() || lighting_delays.front() > spacing)
            lighting_delays.assign(1, spacing);
        return;
    }
    if (!lighting_delays.empty())
        return;
    TRandom& random = ExtendedSoundManager::get_random_generator();
    lighting_delays.push_back(BURST_DELAY_MS + unsigned(random_unit(random) * BURST_DELAY_SPREAD_MS));
    double v = random_unit(random);
    unsigned sparks = v < 0.5 ? 1 : (v < 0.75 ? 2 : 3);
    for (unsigned i = 1; i < sparks; ++i)
        lighting_delays.push_back(BURST_SPACING_MS + unsigned(random_unit(random) * BURST_SPACING_SPREAD_MS));
}

void StandardScreen::add_lighting()
{
    TRandom& random = ExtendedSoundManager::get_random_generator();
    const SparkEdge& edge = SPARK_EDGES[random.Rand32() & 3];
    LightingInfo spark;
    spark.rotation = remap(float(random_unit(random)), 0.0f, 1.0f, edge.rotation_from, edge.rotation_to);
    float length = remap(float(random_unit(random)), 0.0f, 1.0f, 0.5f, 1.25f);
    spark.scale = TVec2((random.Rand32() & 1) ? 1.0f : -1.0f, -length);
    // One end of the spark sits on the origin: its centre is half the
    // picture's (scaled) height away along the rotated axis.
    float half = lighting_image->get_original_size().y * 0.5f * spark.scale.y;
    float angle = spark.rotation * 2.0f * float(M_PI);
    spark.position = edge.origin - TVec2(-half * std::sin(angle), half * std::cos(angle));
    spark.sequencer = create_sequencer(SPARK_MS, true);
    lightings.push_back(spark);
    ExtendedSoundManager::play_from_database("sparks", false, 1.0f, 0, 0);
}

void StandardScreen::draw_lightings() const
{
    for (const LightingInfo& spark : lightings) {
        float p = spark.sequencer->get_progress();
        float alpha = p < SPARK_PEAK ? remap(p, 0.0f, SPARK_PEAK, 0.0f, 1.0f) : remap(p, SPARK_PEAK, 1.0f, 1.0f, 0.0f);
        lighting_image->draw_rotated_at(spark.position, spark.scale, alpha, spark.rotation);
    }
}

} // namespace torvik_interactive
