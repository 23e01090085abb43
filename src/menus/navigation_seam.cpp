/*
 * Steers the game between screens by setting a script global, popping modal windows and pushing
 * script dialogs. The two requester functions build the same body and title and differ in where
 * the dialog goes. Each dialog is made and placed by one helper, which returns null when that
 * fails, so callers must check the result.
 */
#include "src/menus/navigation_seam.h"

#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "src/core/panic.h"
#include "src/core/script_globals.h"

namespace torvik_interactive {

const str MAIN_LOOP_TARGET_MAIN_MENU = "main_menu";
const str MAIN_LOOP_TARGET_GAME_SCREEN = "game_screen";
const str MAIN_LOOP_TARGET_TIME_SCAN_OLD = "time_scan_old";
const char* const MAIN_LOOP_WINDOW = "main_loop";

namespace {

// Pushes the dialog with its centre at the point.
TModalWindow* open_dialog_at(str name, str script, str body, str title, TPoint centre)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* dialog = windows ? windows->DisplayDialog(script, body, title, name) : nullptr;
    if (!dialog)
        return nullptr;
    // Placed only once made, since the position depends on the dialog's own size: at centre x 400,
    // a width of 301 gives 400 - 150 = 250.
    dialog->SetWindowPos(centre.x - int(dialog->GetWindowWidth()) / 2, centre.y - int(dialog->GetWindowHeight()) / 2);
    windows->InvalidateScreen();
    return dialog;
}

str requester_title(bool better, bool grandpa, const str& title)
{
    // The title has room for one prefix, so asking for both panics; with neither flag it passes
    // unchanged.
    conditional_panic(better && grandpa, "Currently the requester can only have a better frame or grandpa image.");
    if (better)
        return str("better|") + title;
    return grandpa ? str("grandpa|") + title : title;
}

} // namespace

void set_main_loop_target_mode(str mode)
{
    if (TWindowScript* script = game_script())
        script->SetGlobalString("main_loop_target_mode", mode);
}

void quit_to_window(str name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    while (TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr) {
        // The root screen, which has no parent, is kept even when the name matches nothing;
        // without this test a mistyped name would pop it too.
        if (!top->GetParent() || top->GetName() == name)
            return;
        windows->PopModal(top->GetIdText());
    }
}

TModalWindow* display_centered_dialog(TWindow* parent, str name, str script, str body, str title)
{
    TPoint centre(int(parent->GetWindowWidth()) / 2, int(parent->GetWindowHeight()) / 2);
    return open_dialog_at(name, script, body, title, centre);
}

TModalWindow* display_requester(TWindow* parent, str text, bool better, bool grandpa, str title)
{
    return display_centered_dialog(parent, "requester", "scripts/requester.lua", str("#") + text,
                                   requester_title(better, grandpa, title));
}

TModalWindow* display_requester_around_position(TPoint center, TWindow*, str text, bool better, bool grandpa,
                                                str title)
{
    return open_dialog_at("requester", "scripts/requester.lua", str("#") + text,
                          requester_title(better, grandpa, title), center);
}

} // namespace torvik_interactive
