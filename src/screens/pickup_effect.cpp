/*
 * Drives a picture's movement and fade from the progress of one sequencer, each over its own part
 * of the flight. Updating moves the picture and triggers the sound, drawing only reads the result,
 * and the list erases an effect once its update returns false.
 */
#include "src/screens/pickup_effect.h"

#include "src/core/image.h"
#include "src/core/math_helpers.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

PickupEffect::PickupEffect(Image* image, TVec2 from, TVec2 to, unsigned duration, float move_start,
                           float move_end, float fade_start, float fade_end, str sound, TWindow& window)
    : sequencer(BasicSequencer::create(duration, 0, *get_clock(&window), true)),
      image(image),
      from(from),
      to(to),
      move_start(move_start),
      move_end(move_end),
      fade_start(fade_start),
      fade_end(fade_end),
      sound(sound),
      position(from)
{
}

bool PickupEffect::update()
{
    sequencer->update_time();
    float t = remap(sequencer->get_progress(), move_start, move_end, 0.0f, 1.0f);
    // The flag keeps the sound to a single play, since later frames can find t at its end again
    // while the picture is still fading.
    if (t >= 1.0f && !arrived) {
        arrived = true;
        if (sound.length())
            ExtendedSoundManager::play_from_database(sound, false, 1.0f, 0, 0);
    }
    position = from + (to - from) * t;
    return !sequencer->is_complete();
}

void PickupEffect::draw() const
{
    // Without a picture nothing is drawn, but the flight still runs and its sound still plays.
    if (image)
        image->draw_at(position, 1.0f, remap(sequencer->get_progress(), fade_start, fade_end, 1.0f, 0.0f));
}

void PickupEffectList::add(std::unique_ptr<PickupEffect> effect)
{
    effects.push_back(std::move(effect));
}

void PickupEffectList::update()
{
    for (auto it = effects.begin(); it != effects.end();) {
        // The iterator advances only when the effect stays, as erase already returns the next one.
        if ((*it)->update())
            ++it;
        else
            it = effects.erase(it);
    }
}

void PickupEffectList::draw() const
{
    for (const std::unique_ptr<PickupEffect>& effect : effects)
        effect->draw();
}

} // namespace torvik_interactive
