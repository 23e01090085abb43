/*
 * Runs the main menu from its opening to the choice of a game. Init loads the pictures, sounds and
 * buttons and takes the sequencer of the logo's flight; OnTaskAnimate reads that sequencer to time
 * the opening sounds and, at its end, to activate the menu. Button actions and the functions bound
 * for the dialog scripts work on the shared Settings and GameState, and new_game_requested carries
 * the player's intent from the button to the later script call. Both ways into a game end in
 * start_game.
 */
#include "src/menus/intro_menu.h"

#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/window/modal_window.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/panic.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"
#include "src/menus/options_window.h"
#include "src/menus/profiles_window.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace torvik_interactive {

namespace {

const char* const IMAGE_DIRECTORY = "intro_menu/images/";
const char* const ITEMS = "scene_items";
const char* const LOGO_SET = "intro_menu_pr_logo";
const char* const VORTEX_SET = "intro_menu_pr_vortex";
const char* const EFFECT_SET = "intro_menu_pr_effect";
const char* const WELCOME_TEXT_SET = "welcome_text";
const char* const SPARK_SET_1 = "intro_menu_pr_blesk1";
const char* const SPARK_SET_2 = "intro_menu_pr_blesk2";
// Sets whose helper animation becomes their blink once the menu is active.
const char* const BLINKING_SETS[] = {"intro_menu_pr_lightspodni", "intro_menu_pr_lightinupperbulb", SPARK_SET_1,
                                     SPARK_SET_2};
const float SPARK_THRESHOLD_1 = 0.22f;
const float SPARK_THRESHOLD_2 = 0.37f;

// The logo's flight is 47 steps long: the machine starts moving at step 20,
// the panel at step 37, and the vortex hums from nine tenths on.
const float START_MOVING_PROGRESS = 20.0f / 47.0f;
const float PANEL_MOVING_PROGRESS = 37.0f / 47.0f;
const float VORTEX_SOUND_PROGRESS = 0.89f;
const unsigned VORTEX_FADE_IN_MS = 500;

// The destructor clears exactly these names, so a global bound in the constructor has to be listed
// here too; otherwise it would not be cleared when the menu goes.
const char* const GLOBALS[] = {
    "NewProfileDialogOK",
    "NewProfileDialogCancel",
    "IntroMenuUpdateProfile",
    "NewProfileDialogOKStartGame",
};

// The action is a pointer to member with no object, which lets one constant table serve any menu;
// initialize_buttons ties it to the menu being built.
struct MenuButton {
    const char* name;
    const char* set;
    void (IntroMenu::*action)();
};

const MenuButton MENU_BUTTONS[] = {
    {"play_game", "buttonplay", &IntroMenu::play_game},
    {"new_game", "buttonnewgame", &IntroMenu::new_game},
    {"options", "buttonoptions", &IntroMenu::options},
    {"exit", "buttonexit", &IntroMenu::exit},
    {"profiles", "intro_menu_pr_paneldolni", &IntroMenu::show_profiles_dialog},
};

// True until the run's first menu has opened.
bool first_menu_of_run = true;

void play_vortex_sound(unsigned fade_in_ms)
{
    ExtendedSoundManager::play_from_database("intro_menu_vortex_sound", true, 1.0f, IntroMenu::VORTEX_SOUND_TAG,
                                             fade_in_ms);
}

void kill_vortex_sound()
{
    if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
        sounds->kill_sounds_with_tag(IntroMenu::VORTEX_SOUND_TAG);
}

Settings& settings()
{
    return *Settings::get_instance();
}

// A name of blanks only would greet the player as nobody and could not be
// told from an empty slot.
bool is_blank(const str& name)
{
    const char* text = name.c_str();
    // all_of is true for an empty range, so an empty name counts as blank too. The cast matters
    // because isspace is undefined for negative values, which a byte of an accented letter can
    // have where char is signed.
    return std::all_of(text, text + strlen(text), [](char c) { return isspace((unsigned char)c) != 0; });
}

} // namespace

TWindow* IntroMenuDynamicCreate()
{
    return new IntroMenu();
}

bool IntroMenu::is_first_menu_of_run()
{
    return first_menu_of_run;
}

void IntroMenu::start_new_run()
{
    first_menu_of_run = true;
}

IntroMenu::IntroMenu()
{
    bind_global("NewProfileDialogOK", this, &IntroMenu::new_profile_dialog_ok);
    bind_global("NewProfileDialogCancel", this, &IntroMenu::new_profile_dialog_cancel);
    bind_global("IntroMenuUpdateProfile", this, &IntroMenu::update_profile_text);
    bind_global("NewProfileDialogOKStartGame", this, &IntroMenu::new_profile_dialog_ok_start_game);
}

IntroMenu::~IntroMenu()
{
    clear_globals(GLOBALS);
}

// --- Init ---

void IntroMenu::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    TClock* clock = get_required_clock(this, "The intro menu");
    // Messages the dialogs above leave unhandled come here.
    FindParentModal()->SetDefaultFocus(this);
    unsigned start_time = clock->GetTime();

    // The sets come first, since the ambient sounds, the animations and the buttons work on them.
    // The animations in turn have to be there before initialize_logo, which panics if the logo has
    // no flight.
    items.initialize_items(style, ITEMS, IMAGE_DIRECTORY);
    ambient_sounds.set_item_manger(&items);
    initialize_standard_sound_environment(style, "sound", ambient_sounds);
    items.initialize_item_animations(style, ITEMS, *clock, start_time, &ambient_sounds);
    initialize_buttons();

    str music = style.GetString("theme_music", str());
    conditional_panic(music.length() == 0, "Theme music was not specified");
    theme_music = ExtendedSound::create(music, true, SOUND_VOLUME_MUSIC);

    initialize_logo();
    vortex = items.get_set(VORTEX_SET);
    effect = items.get_set(EFFECT_SET);
    // UINT32_MAX stands for no loop sounded yet, so loop 0 differs from it and gets its spark.
    spark_loop_1 = spark_loop_2 = UINT32_MAX;
    items.update_time();
    items.set_particle_clock(*clock);
    start_screen_frames(this);
}

void IntroMenu::initialize_buttons()
{
    for (const MenuButton& button : MENU_BUTTONS)
        buttons.add_button(button.name, true, items, button.set, "", create_callback(this, button.action), false);
    for (ItemButton& button : buttons.get_buttons())
        button.set_enabled(false);
}

void IntroMenu::initialize_logo()
{
    VisualItemSet* logo = items.get_set(LOGO_SET, true);
    conditional_panic(!logo, "intro_menu_pr_logo set not found");
    KeyedAnimation* flight = logo->get_position_animation();
    conditional_panic(!flight, "intro_menu_pr_logo does not have position animation");
    logo_sequencer = flight->get_sequencer();
    // The flag outlives this menu and is cleared as soon as the opening starts, so a menu opened
    // after leaving midway skips the flight too.
    if (first_menu_of_run) {
        logo_sequencer->restart();
        first_menu_of_run = false;
        return;
    }
    // Back in the menu later in the run: everything is in place at once.
    logo_sequencer->seek_to_end();
    // At the end of the flight the progress is past all three thresholds, so without these flags
    // the first frame would play the opening sounds together. The vortex is started directly
    // instead, with no fade.
    start_sound_played = panel_sound_played = true;
    vortex_sound_played = true;
    play_vortex_sound(0);
}

// --- Frames ---

bool IntroMenu::OnTaskAnimate()
{
    redraw();
    items.update_time();
    // Emptying the pointer makes this run once, on the first frame.
    if (theme_music) {
        ExtendedSoundManager::get_initialized_instance().set_music_list({theme_music});
        theme_music.reset();
    }
    // The blink that start_spark_sound reads is put in place by activate(), so the first spark
    // comes no earlier than the frame after it.
    if (active) {
        spark_loop_1 = start_spark_sound(SPARK_SET_1, SPARK_THRESHOLD_1, spark_loop_1);
        spark_loop_2 = start_spark_sound(SPARK_SET_2, SPARK_THRESHOLD_2, spark_loop_2);
    }
    play_opening_sounds(logo_sequencer->get_progress());
    if (!active && logo_sequencer->is_complete())
        activate();
    return true;
}

// Separate flags let one long frame catch up: a jump from 0.40 to 0.80 passes 20/47 = 0.43 and
// 37/47 = 0.79 and plays both sounds in that frame, while the vortex waits for 0.89.
void IntroMenu::play_opening_sounds(float progress)
{
    if (!start_sound_played && progress > START_MOVING_PROGRESS) {
        start_sound_played = true;
        play_sound("intro_menu_start_moving");
    }
    if (!panel_sound_played && progress > PANEL_MOVING_PROGRESS) {
        panel_sound_played = true;
        play_sound("intro_menu_panel_moving");
    }
    if (!vortex_sound_played && progress > VORTEX_SOUND_PROGRESS) {
        vortex_sound_played = true;
        play_vortex_sound(VORTEX_FADE_IN_MS);
    }
}

void IntroMenu::activate()
{
    active = true;
    for (ItemButton& button : buttons.get_buttons())
        button.set_enabled(true);
    for (const char* name : BLINKING_SETS)
        VisualItemSet::transfer_helper_animation(items.get_set(name, true),
                                                 &VisualItemSet::set_transparency_animation);
    // Comes last, so that a new-profile dialog opens over a menu that already works.
    check_startup_profile();
}

uint32_t IntroMenu::start_spark_sound(const char* set_name, float threshold, uint32_t last_loop)
{
    VisualItemSet* set = items.get_set(set_name, true);
    KeyedAnimation* blink = set ? set->get_transparency_animation() : nullptr;
    if (!blink)
        return last_loop;
    SequencerPtr sequencer = blink->get_sequencer();
    if (sequencer->is_paused())
        sequencer->restart();
    uint32_t loop = sequencer->get_loop_index();
    if (loop == last_loop || sequencer->get_progress() < threshold)
        return last_loop;
    play_sound("sparks");
    return loop;
}

void IntroMenu::Draw()
{
    items.update_time();
    TBegin2d scope;
    TRenderer::GetInstance()->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    // Layer 2 lies behind the turning pictures and layer 1 in front, so the order of these calls
    // is the depth order.
    items.draw(2);
    draw_rotated(vortex);
    draw_rotated(effect);
    items.draw(1);
    scope.Done();
}

void IntroMenu::draw_rotated(VisualItemSet* set)
{
    const Image* image = VisualItemSet::get_active_image(set);
    if (!image)
        return;
    // The angle counts in turns, so 0.25 draws a quarter turn; a set with no helper animation is
    // drawn unturned.
    KeyedAnimation* turn = set->get_helper_animation(false);
    // The image's own transparency is part of its drawing already.
    image->draw_rotated_at(image->get_center_position(), TVec2(1, 1), 1.0f, turn ? turn->get_float_value() : 0.0f);
}

// --- Button actions ---

void IntroMenu::play_game()
{
    play_sound("button_click");
    // The current profile's state is loaded before asking whether its game is complete. After a
    // reset it is loaded again, ahead of start_game, which asks it about the intro.
    reload_game_state();
    if (game().is_game_complete()) {
        game().reset();
        reload_game_state();
    }
    start_game();
}

void IntroMenu::new_game()
{
    play_sound("button_click");
    if (settings().user_count() < MAX_PROFILES) {
        new_game_requested = true;
        show_new_profile_dialog();
    } else {
        display_centered_dialog(this, "profile_ok", "scripts/profile_ok.lua", "profile_error_too_many", "");
    }
}

void IntroMenu::options()
{
    play_sound("button_click");
    kill_vortex_sound();
    display_options(this);
}

void IntroMenu::exit()
{
    play_sound("button_click");
    kill_vortex_sound();
    quit_game();
}

void IntroMenu::show_profiles_dialog()
{
    // A profile made by way of this dialog leaves the player in the menu.
    new_game_requested = false;
    display_centered_dialog(this, "profile", "scripts/profiles.lua", "", "");
}

void IntroMenu::reload_game_state()
{
    GameState::deinitialize();
    GameState::initialize();
}

void IntroMenu::start_game()
{
    // The intro is seen once per profile.
    bool intro = game().entering_intro();
    // The target is set before quit_to_window, so that it is already in place when the main loop
    // takes over.
    set_main_loop_target_mode(intro ? MAIN_LOOP_TARGET_INTRO : MAIN_LOOP_TARGET_TIME_MACHINE);
    kill_vortex_sound();
    quit_to_window(MAIN_LOOP_WINDOW);
}

// --- Profiles ---

void IntroMenu::show_new_profile_dialog()
{
    display_centered_dialog(this, "new_profile", "scripts/new_profile.lua", "", "");
}

int IntroMenu::new_profile_dialog_ok(str name)
{
    // The order of the checks decides the answer: with four profiles, a name already in use gives
    // NEW_PROFILE_NAME_TAKEN, not NEW_PROFILE_NO_ROOM.
    if (is_blank(name))
        return NEW_PROFILE_EMPTY_NAME;
    if (settings().user_exists(name))
        return NEW_PROFILE_NAME_TAKEN;
    // The menus show four slots; a fifth profile would be out of sight.
    if (settings().user_count() >= MAX_PROFILES)
        return NEW_PROFILE_NO_ROOM;
    // The old profile's game is put away before create_user brings in the new one, and the state
    // is set up afterwards, so that it belongs to the new profile.
    ProfilesWindow::deinitialize_game();
    settings().create_user(name);
    GameState::initialize();
    settings().force_save();
    update_profile_text();
    return NEW_PROFILE_CREATED;
}

void IntroMenu::new_profile_dialog_cancel()
{
    if (settings().user_count() == 0)
        quit_game();
}

void IntroMenu::new_profile_dialog_ok_start_game()
{
    // Without the flag the dialog did not come from the new-game button, for example at startup,
    // and the player stays in the menu.
    if (!new_game_requested)
        return;
    reload_game_state();
    start_game();
}

void IntroMenu::check_startup_profile()
{
    if (settings().user_count() == 0) {
        new_game_requested = false;
        show_new_profile_dialog();
    }
    update_profile_text();
}

void IntroMenu::update_profile_text()
{
    VisualItemSet* set = items.get_set(WELCOME_TEXT_SET, true);
    VisualItem* item = set ? set->get_item(0) : nullptr;
    if (!item)
        return;
    // With no profile there is no name to ask for, and the greeting is emptied.
    bool any = settings().user_count() > 0;
    item->set_text(any ? localize("profile_welcome", settings().get_curent_user_name(), str(), str()) : str());
}

void IntroMenu::quit_game()
{
    run_script_text("PostMessage( CreateNamedMessage( kQuitNow, \"Quit\" ) );");
}

} // namespace torvik_interactive
