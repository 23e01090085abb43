/*
 * Walks the window manager's modal stack for the scene selection: one function pops down to a
 * named window, the other puts a requester on top.
 */
#include "src/menus/time_scan_links.h"

#include "core/window/modal_window.h"
#include "core/window/window_manager.h"

namespace torvik_interactive {

void return_to_window(str name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    if (!windows)
        return;
    while (TModalWindow* top = windows->GetTopModalWindow()) {
        // Tested before each pop, so nothing closes when the named window is already on top.
        if (top->GetName() == name || !top->GetParent())
            return;
        windows->_PopModal();
    }
}

TModalWindow* open_tutorial_requester(TWindow* parent, str text, str title)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* dialog =
        windows ? windows->DisplayDialog("scripts/requester.lua", str("#") + text, str("grandpa|") + title, "requester")
                : nullptr;
    if (!dialog)
        return nullptr;
    // Halves are whole pixels: parent 800 and dialog 301 wide give 400 - 150 = 250.
    dialog->SetWindowPos(int(parent->GetWindowWidth()) / 2 - int(dialog->GetWindowWidth()) / 2,
                         int(parent->GetWindowHeight()) / 2 - int(dialog->GetWindowHeight()) / 2);
    return dialog;
}

} // namespace torvik_interactive
