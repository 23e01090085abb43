// Pick-up effects: the overlay that shows a taken object large in the middle
// of the screen before it flies to its HUD target, the star burst and the
// capsule of an imp visit, and the stars and smoke of a far visit.
//
// Sequencers that drawing reads are updated in the frame as well, so that
// the sounds and the ends of the effects follow the game's clock even when
// redraws are skipped; a second update at the same time adds nothing.

#include "src/screens/scene_items.h"

#include "core/base/random.h"
#include "core/platform/platform.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/text_graphic.h"
#include "src/core/callback.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

namespace {

const char* const OVERLAY_PARTICLES = "particles/pickup_overlay.lua";
const char* const IMP_PARTICLES = "particles/bulb_overlay.lua";
const char* const FAR_STAR_SETS[] = {"imp_star_blue", "imp_star_red", "imp_star_orange"};
const char* const FAR_SMOKE_SETS[] = {"far_pickup_smoke", "far_pickup_smoke2", "far_pickup_smoke3",
                                      "far_pickup_smoke4"};

const unsigned OVERLAY_MS = 2500;
const unsigned OVERLAY_FADE_MS = 200;
const unsigned PARTICLE_STEP_MS = 10;

// The closing flight: into the capsule of an imp visit, with its sound, or
// to the item's HUD slot.
struct Flight {
    unsigned duration;
    float move_end, fade_end;
    const char* sound;
};
const Flight IMP_FLIGHT = {500, 0.6f, 0.8f, "improper_removed"};
const Flight FAR_FLIGHT = {300, 1.0f, 1.0f, ""};

// The capsule's panel opens and closes over its position animation.
const float CAPSULE_OPEN_SOUND_AT = 0.2f;
const float CAPSULE_CLOSE_SOUND_AT = 0.7f;
// The picture waits in the overlay until the capsule is this far open, or
// (far visits) until the stars have flown in.
const float CAPSULE_OPEN_ENOUGH = 0.3f;
const float FAR_STARS_ARRIVED = 0.2f;

// The picture falling into the capsule, over the capsule sequencer.
const float CAPSULE_DROP_FROM = 0.8f;
const float CAPSULE_DROP_TO = 0.92f;
const float CAPSULE_PICTURE_ALPHA = 0.7f;
const float CAPSULE_PARTICLE_ALPHA = 0.4f;

// Overlay layout: the room the background leaves for picture and text, the
// gap under the text, the text's shift and scale, the rotation of the
// background per turn of the rotation sequencer.
const float OVERLAY_MARGIN = 100.0f;
const float TEXT_GAP = 10.0f;
const float TEXT_SHIFT_X = 4.0f;
const float IMP_TEXT_TOP = 83.0f;
const float TEXT_SCALE = 0.8f;
const float BACKGROUND_TURNS = 0.78539f;
const float STARS_ALPHA = 0.5f;

// The imp star burst: three rings of six stars around the click.
const float BURST_END = 0.6f;
const float BURST_PEAK = 0.3f;
const float BURST_DRIFT_FROM = 0.4f;
const float BURST_DRIFT_SPAN = 0.2f;
const float BURST_TURNS = 3.0f;
const TVec2 BURST_RING[] = {TVec2(10, 17.32f),   TVec2(20, 0),  TVec2(10, -17.32f),
                            TVec2(-10, -17.32f), TVec2(-20, 0), TVec2(-10, 17.32f)};

// The far stars fly in from the click, hide behind the overlay and fly on
// to the HUD target.
const float FAR_STARS_IN_END = 0.2f;
const float FAR_STARS_OUT_FROM = 0.7f;
const float FAR_STAR_MAX_SCALE = 3.0f;
const float FAR_STAR_FACTOR_SPREAD = 0.25f;
const float SMOKE_SPREAD = 20.0f;
const float SMOKE_MIN_SCALE = 0.5f;

std::unique_ptr<TLuaParticleSystem> load_particles(const char* file)
{
    auto particles = std::make_unique<TLuaParticleSystem>(nullptr);
    conditional_panic(!particles->Init(file), "Initialization of particle system from file '%s' failed", file);
    return particles;
}

// A generator of its own per effect, seeded from the platform's.
TRandom seeded_random()
{
    TRandom random;
    random.Seed(TPlatform::GetInstance()->Rand());
    return random;
}

float uniform(TRandom& random)
{
    return float(random_unit(random));
}

float uniform(TRandom& random, float from, float to)
{
    return from + (to - from) * uniform(random);
}

void restart_animations(VisualItemSet* set)
{
    if (SequencerPtr flip_book = set->get_animation_sequencer())
        flip_book->restart();
    for (KeyedAnimation* animation : set->get_animations())
        if (animation && animation->get_sequencer())
            animation->get_sequencer()->restart();
}

void seek_to_end(const SequencerPtr& sequencer)
{
    if (sequencer)
        sequencer->seek_to_end();
}

} // namespace

void StandardScreen::initialize_pickup_effects()
{
    // Init has checked every one of these sets.
    pickup_panel_top = hud_items.get_set("pickup_overlay_back_top");
    for (int k = 0; k < 3; ++k)
        far_star_sets[k] = hud_items.get_set(FAR_STAR_SETS[k]);
    for (int k = 0; k < 4; ++k)
        far_smoke_sets[k] = hud_items.get_set(FAR_SMOKE_SETS[k]);
}

SequencerPtr StandardScreen::capsule_sequencer() const
{
    KeyedAnimation* opening = pickup_panel_top ? pickup_panel_top->get_position_animation() : nullptr;
    return opening ? opening->get_sequencer() : nullptr;
}

bool StandardScreen::is_pickup_effect_flying() const
{
    return !pickup_effects.empty();
}

// --- The overlay ---

bool StandardScreen::is_pickup_overlay_shown() const
{
    return pickup_overlay_image != nullptr;
}

void StandardScreen::start_pickup_overlay(VisualItemSet* set, TPoint target, str text,
                                          std::shared_ptr<Callback> closing_action)
{
    if (is_pickup_overlay_shown())
        dismiss_pickup_overlay(true);
    pickup_overlay_sequencer.reset();
    pickup_particle_sequencer.reset();
    Image* image = get_image_for_set(set);
    if (!image) {
        // A set without a picture has nothing to show: the object is taken
        // all the same.
        if (closing_action)
            closing_action->execute();
        return;
    }
    pickup_overlay_image = image;
    pickup_overlay_image_height = image->get_size().y;
    pickup_overlay_text->SetText(text);
    pickup_overlay_target = to_vec2(target);
    pickup_overlay_action = closing_action;
    if (!pickup_overlay_particles)
        pickup_overlay_particles = load_particles(OVERLAY_PARTICLES);
    pickup_overlay_sequencer = create_sequencer(OVERLAY_MS, true);
    imp_open_played = imp_close_played = far_take_played = false;
    update_screen();
}

void StandardScreen::dismiss_pickup_overlay(bool by_click)
{
    imp_open_played = imp_close_played = far_take_played = true;
    if (by_click) {
        seek_to_end(far_pickup_sequencer);
        seek_to_end(imp_star_sequencer);
        seek_to_end(imp_capsule_sequencer);
        seek_to_end(capsule_sequencer());
    }
    if (!is_pickup_overlay_shown())
        return;
    pickup_overlay_sequencer.reset();
    pickup_particle_sequencer = create_sequencer(OVERLAY_FADE_MS, true);
    const Flight& flight = visit_type == VISIT_IMP ? IMP_FLIGHT : FAR_FLIGHT;
    pickup_effects.add(std::make_unique<PickupEffect>(pickup_overlay_image, get_center(this), pickup_overlay_target,
                                                      flight.duration, 0.0f, flight.move_end, 0.0f,
                                                      flight.fade_end, flight.sound, *this));
    pickup_overlay_image = nullptr;
    // The action may start the next overlay.
    std::shared_ptr<Callback> action = std::move(pickup_overlay_action);
    pickup_overlay_action.reset();
    if (action)
        action->execute();
}

void StandardScreen::update_pickup_effects()
{
    if (!pickup_effects.empty())
        pickup_effects.update();
    if (pickup_overlay_particles)
        pickup_overlay_particles->Update(PARTICLE_STEP_MS);
    if (imp_particles)
        imp_particles->Update(PARTICLE_STEP_MS);
    if (pickup_overlay_sequencer) {
        pickup_overlay_sequencer->update_time();
        if (pickup_overlay_sequencer->is_complete())
            dismiss_pickup_overlay(false);
    }
    if (pickup_particle_sequencer) {
        pickup_particle_sequencer->update_time();
        if (pickup_particle_sequencer->is_complete()) {
            pickup_particle_sequencer.reset();
            pickup_overlay_particles.reset();
        }
    }
    imp_capsule_sequencer->update_time();
    if (imp_capsule_sequencer->is_complete())
        imp_particles.reset();
    play_pickup_sounds();
}

void StandardScreen::play_pickup_sounds()
{
    if (SequencerPtr capsule = capsule_sequencer(); capsule && capsule->is_running()) {
        capsule->update_time();
        float p = capsule->get_progress();
        if (p > CAPSULE_OPEN_SOUND_AT && !imp_open_played) {
            imp_open_played = true;
            ExtendedSoundManager::play_from_database("imp_open", false, 1.0f, 0, 0);
        }
        if (p > CAPSULE_CLOSE_SOUND_AT && !imp_close_played) {
            imp_close_played = true;
            ExtendedSoundManager::play_from_database("imp_close", false, 1.0f, 0, 0);
        }
    }
    if (visit_type != VISIT_FAR)
        return;
    far_pickup_sequencer->update_time();
    if (far_pickup_sequencer->is_running() && far_pickup_sequencer->get_progress() > FAR_STARS_IN_END &&
        !far_take_played) {
        far_take_played = true;
        ExtendedSoundManager::play_from_database("far_take", false, 1.0f, 0, 0);
    }
}

void StandardScreen::draw_pickup_effects()
{
    pickup_effects.draw();
    draw_imp_effects();
    draw_far_effects();
    draw_pickup_overlay();
}

void StandardScreen::draw_pickup_overlay()
{
    TVec2 centre = get_center(this);
    imp_capsule_sequencer->update_time();
    float drop = imp_capsule_sequencer->get_progress();
    if (imp_capsule_sequencer->is_running() && pickup_overlay_image && drop >= CAPSULE_DROP_FROM &&
        drop <= CAPSULE_DROP_TO) {
        pickup_overlay_image->draw_at(to_vec2(IMP_CAPSULE_CENTER), 1.0f, CAPSULE_PICTURE_ALPHA);
        if (imp_particles) {
            imp_particles->SetAlpha(CAPSULE_PARTICLE_ALPHA);
            imp_particles->Draw(TVec3(to_vec2(IMP_CAPSULE_CENTER), 0));
        }
    }
    if (!pickup_overlay_image && !pickup_particle_sequencer)
        return;
    float alpha = pickup_overlay_image ? 1.0f : 1.0f - pickup_particle_sequencer->get_progress();
    if (visit_type == VISIT_FAR)
        draw_far_overlay_background(centre, alpha);
    if (!pickup_overlay_image || !is_pickup_picture_ready())
        return;

    // The picture over its name, the block centred on the window, the
    // picture shrunk when the two would not fit the background.
    float background = float(pickup_overlay_background->get_original_size().y);
    TRect bounds;
    pickup_overlay_text->GetTextBounds(&bounds);
    float text_height = float(bounds.bottom - bounds.top) + TEXT_GAP;
    float height = pickup_overlay_image_height;
    float scale = 1.0f;
    if (height > 0 && text_height + height > background - OVERLAY_MARGIN)
        scale = std::max(0.0f, (background - OVERLAY_MARGIN - text_height) / height);
    float top = centre.y - (text_height + scale * height) / 2;
    pickup_overlay_image->draw_at(TVec2(centre.x, top + scale * height / 2), scale, 1.0f);

    TPoint box = pickup_overlay_background->get_original_size();
    int left = int(centre.x + TEXT_SHIFT_X) - box.x / 2;
    int text_top = visit_type == VISIT_IMP ? int(centre.y + IMP_TEXT_TOP) : int(top + scale * height + TEXT_GAP);
    pickup_overlay_text->Draw(TRect(left, text_top, left + box.x, text_top + box.y), TEXT_SCALE, 0, alpha);
}

// The picture waits for the capsule to open (and in a far visit for the
// stars to fly in) before it shows.
bool StandardScreen::is_pickup_picture_ready() const
{
    SequencerPtr capsule = capsule_sequencer();
    if (capsule && !capsule->is_complete() && !capsule->is_paused() &&
        capsule->get_progress() <= CAPSULE_OPEN_ENOUGH)
        return false;
    return visit_type == VISIT_IMP || far_pickup_sequencer->get_progress() > FAR_STARS_ARRIVED;
}

void StandardScreen::draw_far_overlay_background(TVec2 centre, float alpha)
{
    float turn = rotation_sequencer->get_progress();
    pickup_overlay_background->draw_rotated_at(centre, TVec2(1, 1), 1.0f, turn * BACKGROUND_TURNS);
    if (pickup_overlay_particles) {
        pickup_overlay_particles->SetAlpha(alpha);
        pickup_overlay_particles->Draw(TVec3(centre, 0));
    }
    for (int k = 1; k <= 3; ++k)
        stars_image->draw_rotated_at(centre, TVec2(1, 1), STARS_ALPHA, -turn / float(k));
}

// --- Imp effects: the star burst at the click and the capsule ---

void StandardScreen::start_imp_overlay_effects()
{
    if (SequencerPtr capsule = capsule_sequencer())
        capsule->restart();
    TRandom random = seeded_random();
    for (auto& pair : imp_burst_offsets) {
        pair[0] = uniform(random);
        pair[1] = uniform(random);
    }
    imp_star_sequencer->restart();
    imp_capsule_sequencer->restart();
    if (!imp_particles)
        imp_particles = load_particles(IMP_PARTICLES);
}

void StandardScreen::draw_imp_effects()
{
    if (visit_type != VISIT_IMP)
        return;
    imp_star_sequencer->update_time();
    float p = imp_star_sequencer->get_progress();
    if (!imp_star_sequencer->is_running() || p > BURST_END)
        return;
    float turns = BURST_TURNS * p;
    float scale = p > BURST_PEAK ? 1.1f - (p - BURST_PEAK) : 2 * p + 1;
    TVec2 point = to_vec2(pickup_effect_point);
    TVec2 drift;
    if (p > BURST_DRIFT_FROM)
        drift = (get_center(this) - point) * ((p - BURST_DRIFT_FROM) / BURST_DRIFT_SPAN);
    for (int k = 0; k < 3; ++k) {
        TVec2 ring = point + drift +
                     TVec2(10 - 10 * (k + imp_burst_offsets[k][0]), 4 * (k + imp_burst_offsets[k][1]) + 10 * p);
        for (int i = 0; i < 6; ++i)
            imp_star_image->draw_rotated_at(ring + BURST_RING[i], TVec2(scale, scale), scale,
                                            i % 2 ? -turns : turns);
    }
}

// --- Far effects: the stars and the smoke ---

void StandardScreen::start_far_overlay_effects(const TPoint& point)
{
    pickup_effect_point = point;
    TRandom random = seeded_random();
    for (int k = 0; k < 3; ++k) {
        far_star_sets[k]->set_enabled(true);
        far_star_factors[k] = 1 - FAR_STAR_FACTOR_SPREAD * uniform(random);
        float scale = FAR_STAR_MAX_SCALE * uniform(random);
        far_star_sets[k]->set_scale(TVec2(scale, scale));
    }
    far_pickup_sequencer->restart();
    for (VisualItemSet* smoke : far_smoke_sets) {
        TVec2 offset(uniform(random, -SMOKE_SPREAD, SMOKE_SPREAD), uniform(random, -SMOKE_SPREAD, SMOKE_SPREAD));
        smoke->set_relative_position(to_vec2(point) + offset);
        float sx = uniform(random, SMOKE_MIN_SCALE, 1 + SMOKE_MIN_SCALE);
        float sy = uniform(random, SMOKE_MIN_SCALE, 1 + SMOKE_MIN_SCALE);
        smoke->set_scale(TVec2(sx, sy));
        smoke->set_enabled(true);
        restart_animations(smoke);
    }
}

void StandardScreen::draw_far_effects()
{
    if (visit_type != VISIT_FAR)
        return;
    far_pickup_sequencer->update_time();
    float p = far_pickup_sequencer->get_progress();
    // Stars left at the end of a flight would stay over the HUD.
    bool running = far_pickup_sequencer->is_running();
    bool hidden = !running || (p > FAR_STARS_IN_END && p <= FAR_STARS_OUT_FROM);
    TVec2 centre = get_center(this);
    for (int k = 0; k < 3; ++k) {
        far_star_sets[k]->set_enabled(!hidden);
        if (hidden)
            continue;
        TVec2 position = p <= FAR_STARS_IN_END
                             ? centre + (to_vec2(pickup_effect_point) - centre) * far_star_factors[k] *
                                            ((FAR_STARS_IN_END - p) / FAR_STARS_IN_END)
                             : centre + (pickup_overlay_target - centre) * far_star_factors[k] *
                                            ((p - FAR_STARS_OUT_FROM) / (1 - FAR_STARS_OUT_FROM));
        far_star_sets[k]->set_relative_position(position);
    }
}

} // namespace torvik_interactive
