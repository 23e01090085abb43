#pragma once
// Album: the pictures of the children the player has rescued. For every
// scene there is a silhouette, shown until the scene's child is rescued
// (the scene's progress reaches "all done"), and a picture of the child,
// shown from then on.
//
// It opens as the centred dialog "album" from "album/show_album.lua" in two
// ways, and goes back to the window it came from with quit_to_window:
//   - from the time-machine hub (an empty dialog body): the button reads
//     "back", clicks "button_click_alt" and returns to "time_machine";
//   - from a scene whose child has just been rescued (the scene's name as
//     the dialog body): "album_child_found_sound" plays, that scene's
//     silhouette fades out over 2000 ms above its picture, then a glow of
//     particles ("particles/bulb_overlay.lua") over the picture fades over
//     1000 ms; the button reads "continue", clicks "button_click" and
//     returns to "game_dialog". Until the silhouette has gone, the button
//     is hidden and Escape does nothing.
// Escape leaves like the button, without its click. Opening plays
// "album_opened" and saves the music list, which leaving brings back; the
// requester voice is cut on every frame. Once some child has been found,
// the album's tutorial (requester 46, "tutorial_album") shows once per
// profile.
//
// Description keys: "screen_name" (the scene to reveal; empty from the
// hub), "scene_items" (with "scene_items_animations") and
// "scene_items_overlay", images under "album/images/", and "sound" (music
// and ambient sounds). Sets: for each scene number NN of
// "time_scan/scenes.lua" that the album shows, two sets whose names begin
// with "album_pr_sceneNN" (two digits): the one whose name contains
// "silhouette" (else the last in name order) is the silhouette, the other
// the picture. "album_pr_backna" (with optional "album_pr_backclick" and
// "album_pr_backmo" sets) is the button, "back_button_text" and
// "continue_button_text" its captions.
// Scene numbers run from 2 to 39; a number without sets is skipped.
//
// It saves nothing but the tutorial seen.

#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/button_screen.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/sequencer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"

#include <memory>

class TClock;
class TLuaParticleSystem;

namespace torvik_interactive {

class VisualItemSet;

class Album;
TWindow* AlbumDynamicCreate();

class Album : public WindowClass<Album, &AlbumDynamicCreate, ButtonScreen<EscapeHandler>> {
public:
    static constexpr unsigned REVEAL_MS = 2000;
    static constexpr unsigned OVERLAY_FADE_MS = 1000;
    static constexpr unsigned TUTORIAL_REQUESTER = 46;
    static constexpr unsigned FIRST_SCENE_INDEX = 2;
    static constexpr unsigned LAST_SCENE_INDEX = 39;

    static constexpr const char* TYPE_NAME = "Album";

    Album();
    ~Album() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    // The release and the leave reach the album even outside it.
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;
    // Ignored while the silhouette fades, but handled either way.
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    // The button's action: leaves with its click, unless the silhouette
    // still fades.
    void back_to_time_machine();
    // Shows each scene's silhouette or picture by its progress, and starts
    // the reveal of the named scene (none for an empty name).
    void configure_visualization(str screen_name);

    bool is_revealing() const;
    const str& get_return_window() const { return return_window; }
    ItemButton& get_button();
    // Null without a reveal.
    const TLuaParticleSystem* get_particles() const { return particles.get(); }
    // The alpha the overlay was last given.
    float get_particle_alpha() const { return particle_alpha; }
    TVec3 get_particle_position() const { return particle_position; }

private:
    struct ScenePictures {
        VisualItemSet* silhouette = nullptr;
        VisualItemSet* picture = nullptr;
    };
    // False when the album has no sets for the scene number.
    bool find_scene_pictures(unsigned index, ScenePictures& out);
    void start_reveal(const ScenePictures& revealed);
    void update_particles();
    void show_tutorial();
    void leave();

    AmbientSoundManager ambient_sounds;
    str return_window;
    SequencerPtr fade_sequencer;
    std::unique_ptr<TLuaParticleSystem> particles;
    TVec3 particle_position;
    SequencerPtr particle_fade_sequencer;
    float particle_alpha = 1.0f;
    TClock* clock = nullptr;
};

} // namespace torvik_interactive
