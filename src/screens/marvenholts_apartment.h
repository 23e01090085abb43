#pragma once
// MarvenholtsApartment: the composer's apartment, the one scene whose
// clean-and-fix task is played on a screen of its own. Marvenholt's fifth
// symphony has lost its melody; starting the task opens the note minigame
// (MarvenholtsFifthMinigame, from "minigames/marvenholts_fifth/
// show_minigame.lua") as the dialog "minigame" over the scene, which it
// covers while the task lasts: the scene has no slots and takes no task
// clicks, and its HUD shows the separate-screen mode. The minigame tells
// the scene once the melody was played right (minigame_screen_completed)
// and closes; the scene then turns to the child. Entering the scene again
// before the melody was found opens the minigame again. The hint is the
// screen's own.
//
// The child rescue: once a gadget has found the child, hidden in the
// wardrobe, a click within 15 pixels of a closed lock's centre opens it
// (the layer's HideoutLocks), and the second lock open frees the child;
// both opened locks are hidden then. Every scene click of the rescue steps
// belongs to the locks and saves the record. Nothing is carried.
//
// "clean_and_fix" is read for nothing, but must be there (without it no
// cafkid visit opens and byte 569 is never written). Keys of "child_rescue"
// "screen_specific": "lock_0_closed", "lock_1_closed", "lock_0_opened",
// "lock_1_opened" (scene sets; the closed ones with a picture). Sounds:
// "caf_completed" (the game's common sounds); of "kid_sounds":
// "lock_opened".
//
// Record: u32 at 500 the open locks (bit i for lock i), restored only from
// a record whose child state (492) is below 2 or above 15: a rescue that
// had reached the locks starts again with both shut; byte 569 the melody
// was played right.

#include "src/menus/minigame_parent.h"
#include "src/screens/scene_screen.h"

namespace torvik_interactive {

class MarvenholtsFifthMinigame;

TWindow* MarvenholtsApartmentDynamicCreate();

class MarvenholtsApartment : public SceneClass<MarvenholtsApartment, &MarvenholtsApartmentDynamicCreate>,
                             public MinigameParent {
public:
    static constexpr const char* TYPE_NAME = "MarvenholtsApartment";

    // Told by the minigame once its melody was played right: the task is
    // done, saved, and the HUD turns to the child.
    void minigame_screen_completed() override;

    // The screen's own hint, whether or not the task runs.
    void activate_hint() override;
    void initialize_caf_items(TLuaTable& table) override;
    // Opens the minigame over the scene and registers with it.
    void start_caf_gameplay() override;
    bool caf_has_separate_screen() const override { return true; }
    // The minigame covers the scene while the task runs: these are never
    // reached, and panic "Should not happen".
    bool caf_mouse_down(const TPoint& point) override;
    const Image* get_caf_attached_image(float& scale) const override;
    void caf_escape_pressed() override;

    // --- The wardrobe and its two locks ---

    void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style) override;
    // A rescue that had reached the locks starts again with both shut.
    void restore_child_rescue_state(const StandardScreenState& state) override;

protected:
    // No slots and no sets of the task.
    void populate_caf_slots() override {}
    void update_sets() override {}
    bool take_caf_item(VisualItemSet* set) override;

private:
    [[noreturn]] static void should_not_happen();

    // The open minigame, null before it opens and once it has reported.
    MarvenholtsFifthMinigame* minigame = nullptr;
    bool done = false;
};

} // namespace torvik_interactive
