#pragma once
// PickupEffect: one picture flying from where the pick-up overlay showed it
// to the object's place in the HUD (the capsule of an imp visit, the item's
// slot in a far visit), fading on the way and playing a sound when it gets
// there. PickupEffectList holds the effects in flight; the scene screen
// updates it every frame and draws it over the HUD.
//
// The picture belongs to the scene's item manager: an effect only borrows
// it, and the screen that owns both drops its effects first.

#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/sequencer.h"

#include <list>
#include <memory>

class TWindow;

namespace torvik_interactive {

class Image;

class PickupEffect {
public:
    // A one-shot flight of `duration` ms on the window's modal clock. The
    // picture moves over the progress window move_start..move_end and
    // fades out over fade_start..fade_end; an empty sound plays nothing.
    PickupEffect(Image* image, TVec2 from, TVec2 to, unsigned duration, float move_start, float move_end,
                 float fade_start, float fade_end, str sound, TWindow& window);

    // Moves the picture on; false once the flight is over.
    bool update();
    void draw() const;

    TVec2 get_position() const { return position; }
    bool has_arrived() const { return arrived; }

private:
    SequencerPtr sequencer;
    Image* image;
    TVec2 from, to;
    float move_start, move_end;
    float fade_start, fade_end;
    str sound;
    TVec2 position;
    bool arrived = false;
};

class PickupEffectList {
public:
    void add(std::unique_ptr<PickupEffect> effect);
    // Updates every effect and drops those whose flight is over.
    void update();
    void draw() const;
    bool empty() const { return effects.empty(); }

private:
    std::list<std::unique_ptr<PickupEffect>> effects;
};

} // namespace torvik_interactive
