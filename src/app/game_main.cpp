/*
 * Starts the game, runs its event loop and takes it down again. run_game sets the configuration
 * names and hands Main to QuorvantExec; Main checks the key, brings up the subsystems in a fixed
 * order, runs the main loop script and then dispatches events until one ends the loop. The outcome
 * travels back through stopped_at_start, which run_game turns into an exit status. Along the way
 * Main names each stage to an optional hook.
 */
#include "src/app/game_main.h"

#include "core/base/debug.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/window/slider.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/game/game_state.h"
#include "src/menus/album.h"
#include "src/menus/cinematic.h"
#include "src/menus/gadgets_minigame.h"
#include "src/menus/intro_menu.h"
#include "src/menus/marvenholts_fifth_minigame.h"
#include "src/menus/options_window.h"
#include "src/menus/profiles_window.h"
#include "src/menus/scene_puzzle_minigame.h"
#include "src/menus/time_machine.h"
#include "src/menus/time_scan.h"
#include "src/screens/scene_window_types.h"
#include "src/screens/standard_screen.h"

#include <memory>
#include <vector>

namespace torvik_interactive {

namespace {

// Both cursor images are set with this one point, so replacement art has to keep its tip at the
// same place in both.
const TPoint CURSOR_HOT_SPOT(5, 4);

// Kept loaded for the whole run: the asset cache holds only weak
// references.
const char* const PRELOADED_TEXTURES[] = {
    "images/prop_bottom_blue.png",        "images/prop_bottom_orange.png",
    "images/prop_middle_blue.png",        "images/prop_middle_orange.png",
    "images/prop_top_blue.png",           "images/prop_top_orange.png",
    "images/prop_top_blue_better.png",    "images/prop_top_orange_better.png",
    "images/prop_grandpa.png",            "images/fast_click_overlay.png",
    "images/pickup_overlay_background.png", "images/tracking_device_overlay.png",
    "images/heat_sensor_overlay.png",     "images/heart_beat_overlay_top.png",
    "images/heart_beat_overlay_bottom.png", "buttons/stdbutton.png",
    "buttons/stdbuttonclick.png",         "buttons/stdbuttonover.png",
};

// The window types the game's data opens by name (the main-loop script,
// the dialog scripts and the screen descriptions), besides the engine's
// own; the scene classes have a table of their own (scene_window_types.h).
struct WindowType {
    const char* name;
    // A function rather than an id, so ClassId is called when the types are registered and not
    // while this table is being initialized.
    TClassId (*class_id)();
};

const WindowType WINDOW_TYPES[] = {
    {"StandardScreen", &StandardScreen::ClassId},
    {"IntroMenu", &IntroMenu::ClassId},
    {"TimeMachine", &TimeMachine::ClassId},
    {"Slider", &TSlider::ClassId},
    {"OptionsWindow", &OptionsWindow::ClassId},
    {"ProfilesWindow", &ProfilesWindow::ClassId},
    {"TimeScan", &TimeScan::ClassId},
    {"MarvenholtsFifthMinigame", &MarvenholtsFifthMinigame::ClassId},
    {"GadgetsMinigame", &GadgetsMinigame::ClassId},
    {"ScenePuzzleMinigame", &ScenePuzzleMinigame::ClassId},
    {"Album", &Album::ClassId},
    {"Cinematic", &Cinematic::ClassId},
};

MainStepHook step_hook = nullptr;
bool stopped_at_start = false;

// Called before the work it names, so the last name a hook received is the stage that was under
// way when a start failed.
void step(const char* name)
{
    if (step_hook)
        step_hook(name);
}

bool has_preferences_key()
{
    // Only the length is tested: a key of any content passes here, and a wrong one is not noticed
    // at this point.
    if (TPlatform::GetConfig(TPlatform::kEncryptionKey, "").length())
        return true;
    WriteDbg("ERROR: \"::assets/settings.xml\" gives no \"encryptionkey\", without which the saved "
             "games cannot be read; the game does not start. Add <encryptionkey>...</encryptionkey> "
             "to its <settings>.");
    return false;
}

void set_cursors(TPlatform* platform)
{
    platform->SetCursor(TTexture::GetSimple("images/cursor_sw.png"), CURSOR_HOT_SPOT, false);
    // The platform draws its own cursor: a hardware one is ignored, as on
    // the original platform.
    platform->SetCursor(TTexture::Get("images/cursor_hw.png", 0), CURSOR_HOT_SPOT, true);
}

// The caller has to keep the returned vector, since its shared pointers are what holds the
// textures in memory.
std::vector<std::shared_ptr<TTexture>> preload_textures()
{
    std::vector<std::shared_ptr<TTexture>> textures;
    for (const char* name : PRELOADED_TEXTURES)
        textures.push_back(TTexture::Get(name, 0));
    return textures;
}

void run_event_loop(TPlatform* platform)
{
    // The only way out is dispatch_main_loop_event returning false; the event that caused it is
    // the last one fetched. Each pass starts with a fresh TEvent, so nothing carries over from the
    // one before.
    for (;;) {
        TEvent event;
        platform->GetEvent(&event);
        if (!dispatch_main_loop_event(event))
            return;
    }
}

} // namespace

// Has to run before the main loop script, which opens windows by these names.
void register_window_types(TWindowManager* windows)
{
    for (const WindowType& type : WINDOW_TYPES)
        windows->AddWindowType(type.name, type.class_id());
    register_scene_window_types(*windows);
    add_vortex_return_class(StandardScreen::ClassId());
    add_vortex_return_class(MarvenholtsFifthMinigame::ClassId());
}

void FrolicumInit()
{
    TPlatform::SetConfig(TPlatform::kPublisherName, "Harrowick Games");
    TPlatform::SetConfig(TPlatform::kGameName, "The Bumbertons");
}

// Set it before run_game to hear every stage; a null hook turns the reports off.
void set_main_step_hook(MainStepHook hook)
{
    step_hook = hook;
}

// Meaningful once Main has run; until then it gives the initial false.
bool main_stopped_at_start()
{
    return stopped_at_start;
}

int run_game(int argc, char** argv)
{
    // The names are set before QuorvantExec so that they are already in place when the platform
    // code starts.
    FrolicumInit();
    // An exception must never end the program as a success: a player or a
    // script running the game would take a crash for a quit.
    if (!QuorvantExec(argc, argv, &Main, false))
        return EXIT_STATUS_EXCEPTION;
    // Reached only when QuorvantExec succeeded, so a failure there takes precedence over the flag.
    return stopped_at_start ? EXIT_STATUS_NOT_STARTED : EXIT_STATUS_ENDED;
}

void Main(TPlatform* platform, const char*)
{
    // Assigned on every run, so an earlier result does not linger. A stop here comes before any
    // subsystem is initialized and leaves nothing to take down.
    stopped_at_start = !has_preferences_key();
    if (stopped_at_start)
        return;
    step("renderer option");
    TRenderer::GetInstance()->SetOption("new_subtractive", "1");
    step("window title");
    platform->SetWindowTitle(localize("windowtitle").c_str());
    step("game sound manager");
    ExtendedSoundManager::initialize();
    step("settings");
    if (!Settings::initialize())
        return;
    step("game state scripting");
    GameState::register_scripting_support();
    step("cursors");
    set_cursors(platform);
    step("preloaded textures");
    std::vector<std::shared_ptr<TTexture>> preloaded = preload_textures();
    step("window types");
    TWindowManager* windows = platform->GetWindowManager();
    register_window_types(windows);
    step("lua globals");
    // Bound ahead of the script so that it finds the globals when it runs.
    bind_main_loop_globals();
    step("main loop script");
    // Without a window script the run is skipped, yet the event loop still starts.
    if (TWindowScript* script = windows->GetScript())
        script->RunScript(MAIN_LOOP_SCRIPT);
    WriteDbg("game started: %s %s", TPlatform::GetConfig(TPlatform::kGameName, "").c_str(),
             TPlatform::GetConfig(TPlatform::kGameVersion, "").c_str());
    step("event loop");
    run_event_loop(platform);
    WriteDbg("game ending");

    // The three subsystems go down in the reverse of their start: sound manager, settings, game
    // state on the way up, game state first on the way down.
    step("game state down");
    GameState::deinitialize();
    step("settings down");
    Settings::deinitialize();
    step("game sound manager down");
    ExtendedSoundManager::deinitialize();
    clear_main_loop_globals();
    // Drops these references explicitly before the last stage is reported, rather than leaving
    // them to the end of the function.
    preloaded.clear();
    step("done");
}

} // namespace torvik_interactive
