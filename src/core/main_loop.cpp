/*
 * Steers the screen flow: a target mode is written to a script global, and modal windows are
 * popped until the wanted one is on top. Events pass through one dispatcher, which keeps Escape to
 * itself and tells the sound layer or the settings of focus and full-screen changes before the
 * window manager gets those events too. Escape goes to a handler below the top modal window, and
 * the screen is left only when that handler declines the key. Lua reaches some of these helpers
 * through globals, which are bound and cleared as a set.
 */
#include "src/core/main_loop.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/config_readers.h"
#include "src/core/escape_handler.h"
#include "src/core/play_observer.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvik_interactive {

const str MAIN_LOOP_TARGET_MAIN_MENU = "main_menu";
const str MAIN_LOOP_TARGET_TIME_MACHINE = "time_machine";
const str MAIN_LOOP_TARGET_GAME_SCREEN = "game_screen";
const str MAIN_LOOP_TARGET_TIME_SCAN_OLD = "time_scan_old";
const str MAIN_LOOP_TARGET_INTRO = "intro";
const str MAIN_LOOP_TARGET_OUTRO = "outro";

const char* const MAIN_LOOP_WINDOW = "main_loop";
const char* const MAIN_LOOP_SCRIPT = "scripts/mainloop.lua";

namespace {

const char* const TARGET_GLOBAL = "main_loop_target_mode";
// Has to name the same globals as bind_main_loop_globals: one bound there but left out here would
// outlive clear_main_loop_globals.
const char* const MAIN_LOOP_GLOBALS[] = {"quit_to_window", "get_requester_text_height", "move_to_front", "ceil",
                                         "exists_file"};
const char* const ESCAPE_HANDLED_SOUND = "button_click_alt";
const char* const VORTEX_SOUND = "vortex_return";

std::vector<TClassId>& vortex_classes()
{
    // Built on first use, so classes can be added during static initialization, whatever the order
    // of the source files.
    static std::vector<TClassId> classes;
    return classes;
}

bool leaves_through_vortex(const EscapeHandler& handler)
{
    const std::vector<TClassId>& classes = vortex_classes();
    return std::any_of(classes.begin(), classes.end(), [&](TClassId id) { return handler.IsKindOf(id); });
}

// Lua's ceil in single precision, as the game's scripts expect.
float single_ceil(float value)
{
    return std::ceil(value);
}

TWindowManager* window_manager()
{
    return TWindowManager::GetInstance();
}

} // namespace

void set_main_loop_target_mode(str mode)
{
    if (TWindowScript* script = game_script())
        script->SetGlobalString(TARGET_GLOBAL, mode);
}

void quit_to_window(str name)
{
    // Reported before the windows are looked at, so the observer hears of the request even when
    // nothing gets popped.
    if (PlayObserver* observer = get_play_observer())
        observer->window_quit(name);
    TWindowManager* windows = window_manager();
    if (!windows)
        return;
    // Each pass pops exactly the top modal window: its id text names it
    // alone.
    while (TModalWindow* top = windows->GetTopModalWindow()) {
        // With the root, "main_loop", a screen and a dialog stacked in that order, quitting to
        // "main_loop" pops the dialog, then the screen, and stops.
        if (!top->GetParent() || top->GetName() == name)
            return;
        windows->PopModal(top->GetIdText());
    }
}

void move_to_front(str name)
{
    TWindowManager* windows = window_manager();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    TWindow* window = top ? top->GetChildWindow(name, -1) : nullptr;
    if (!window) {
        WriteDbg("move_to_front: no window \"%s\" in the top modal window", name.c_str());
        return;
    }
    window->SetWindowDepth(TWindow::kDepthFront);
}

bool exists_file(str name)
{
    return TFile::Exists(name);
}

void bind_main_loop_globals()
{
    bind_global("quit_to_window", &quit_to_window);
    bind_global("get_requester_text_height", &get_requester_text_height);
    bind_global("move_to_front", &move_to_front);
    bind_global("ceil", &single_ceil);
    bind_global("exists_file", &exists_file);
}

void clear_main_loop_globals()
{
    clear_globals(MAIN_LOOP_GLOBALS);
}

void add_vortex_return_class(TClassId id)
{
    if (std::find(vortex_classes().begin(), vortex_classes().end(), id) == vortex_classes().end())
        vortex_classes().push_back(id);
}

void handle_escape_key(TEvent::EKeyFlags flags)
{
    TWindowManager* windows = window_manager();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    EscapeHandler* handler = top ? ChildWindowFinder<EscapeHandler>::find_window(top) : nullptr;
    // Without a handler the key does nothing at all: no sound, no change of screen.
    if (!handler)
        return;
    if (handler->escape_pressed(flags)) {
        play_sound(ESCAPE_HANDLED_SOUND);
        return;
    }
    // The handler is asked for its class before quit_to_window, which may pop the window that
    // holds it; it must not be used after that call.
    play_sound(leaves_through_vortex(*handler) ? VORTEX_SOUND : ESCAPE_HANDLED_SOUND);
    quit_to_window(MAIN_LOOP_WINDOW);
}

bool dispatch_main_loop_event(TEvent& event)
{
    switch (event.type) {
    case TEvent::kEventQuit:
    case TEvent::kEventClose:
        return false;
    case TEvent::kEventKeyDown:
        // Escape ends here, even when no handler was found; other keys leave the switch and go on
        // to the window manager.
        if (event.param == TEvent::kEscape) {
            handle_escape_key(TEvent::EKeyFlags(event.flags));
            return true;
        }
        break;
    case TEvent::kEventFocus:
        if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
            sounds->set_focus(event.param == 1);
        break;
    case TEvent::kEventFullscreenToggle:
        // The platform has switched already; this stores its new mode.
        if (Settings* settings = Settings::get_instance())
            settings->set_fullscreen(settings->is_fullscreen());
        break;
    default:
        break;
    }
    if (TWindowManager* windows = window_manager())
        windows->HandleEvent(&event);
    return true;
}

} // namespace torvik_interactive
