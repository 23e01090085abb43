#pragma once
// IntroMenu: the game's main menu (window type "IntroMenu"), which the
// main-loop script opens for the target "main_menu". A logo flies in over a
// turning vortex; once it is in place the lights and sparks start blinking
// and five buttons work:
//
//   "play_game"  ("buttonplay")                the current profile's game:
//                                              the intro the first time,
//                                              the time machine afterwards
//                                              (a finished game starts over)
//   "new_game"   ("buttonnewgame")             a new profile, then its game;
//                                              with four profiles a message
//                                              that there is no room
//   "options"    ("buttonoptions")             the options dialog
//   "exit"       ("buttonexit")                ends the game
//   "profiles"   ("intro_menu_pr_paneldolni")  the profile dialog
//
// Its description (items under "intro_menu/images/"):
//   "scene_items" (+ "_animations")  the pictures, with the sets
//       "intro_menu_pr_logo" (a one-shot position animation: the opening),
//       "intro_menu_pr_vortex" and "intro_menu_pr_effect" (drawn turned by
//       their helper animation, in turns, between layers 2 and 1),
//       "intro_menu_pr_lightspodni", "intro_menu_pr_lightinupperbulb",
//       "intro_menu_pr_blesk1" and "intro_menu_pr_blesk2" (their helper
//       animation becomes their blink once the menu is active), the button
//       sets (N, N + "down", N + "over") and "welcome_text" (a text item
//       that names the current profile);
//   "theme_music"  the music file (required);
//   "sound"        the ambient sound environment.
//
// Only the first menu of a run plays the opening; a later one shows the
// logo in place and is active at its first frame. When no profile exists
// once the menu is active, the new-profile dialog opens ("new_profile",
// "scripts/new_profile.lua"); cancelling it ends the game.
//
// The profile dialog scripts call four Lua globals, bound to the menu while
// it exists:
//   NewProfileDialogOK(name)       0: the profile was made and is current;
//                                  1: empty name; 2: a profile of that name
//                                  exists; 3: every slot is taken
//   NewProfileDialogCancel()       ends the game when there is no profile
//   NewProfileDialogOKStartGame()  after the new-game button: starts the
//                                  new profile's game
//   IntroMenuUpdateProfile()       shows the current profile's name again

#include "core/script/lua_binding.h"
#include "core/window/window.h"
#include "src/core/button_screen.h"
#include "src/core/item_button.h"
#include "src/core/sequencer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"

#include <cstdint>
#include <memory>

namespace torvik_interactive {

class ExtendedSound;
class VisualItemSet;

class IntroMenu;
TWindow* IntroMenuDynamicCreate();

class IntroMenu : public WindowClass<IntroMenu, &IntroMenuDynamicCreate, ButtonScreen<TWindow>>,
                  public TLuaBindTarget {
public:
    // The looping vortex sound, killed whenever the menu is left.
    static constexpr unsigned VORTEX_SOUND_TAG = 5567;
    static constexpr unsigned MAX_PROFILES = 4;

    // NewProfileDialogOK's results.
    enum NewProfileResult : int {
        NEW_PROFILE_CREATED = 0,
        NEW_PROFILE_EMPTY_NAME = 1,
        NEW_PROFILE_NAME_TAKEN = 2,
        NEW_PROFILE_NO_ROOM = 3,
    };

    static constexpr const char* TYPE_NAME = "IntroMenu";

    IntroMenu();
    ~IntroMenu() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;

    // The button actions.
    void play_game();
    void new_game();
    void options();
    void exit();
    void show_profiles_dialog();

    void show_new_profile_dialog();
    int new_profile_dialog_ok(str name);
    void new_profile_dialog_cancel();
    void new_profile_dialog_ok_start_game();
    void update_profile_text();
    void check_startup_profile();
    void quit_game();

    bool is_active() const { return active; }
    const SequencerPtr& get_logo_sequencer() const { return logo_sequencer; }

    // Whether the next menu is the run's first, which plays the opening.
    // A new run (a test standing for a fresh start) sets it again.
    static bool is_first_menu_of_run();
    static void start_new_run();

private:
    void initialize_buttons();
    void initialize_logo();
    // The opening's sounds, each once, at fixed points of the logo's flight.
    void play_opening_sounds(float progress);
    void activate();
    // Plays "sparks" once per loop of the set's blink, when the blink passes
    // the threshold; returns the loop that has sounded.
    uint32_t start_spark_sound(const char* set_name, float threshold, uint32_t last_loop);
    // The game state loaded afresh for the current profile.
    void reload_game_state();
    // Leaves the menu for the game of the current profile.
    void start_game();
    void draw_rotated(VisualItemSet* set);

    SequencerPtr logo_sequencer;
    std::shared_ptr<ExtendedSound> theme_music;
    AmbientSoundManager ambient_sounds;
    bool start_sound_played = false;
    bool panel_sound_played = false;
    bool active = false;
    bool new_game_requested = false;
    VisualItemSet* vortex = nullptr;
    VisualItemSet* effect = nullptr;
    bool vortex_sound_played = false;
    uint32_t spark_loop_1 = UINT32_MAX;
    uint32_t spark_loop_2 = UINT32_MAX;
};

} // namespace torvik_interactive
