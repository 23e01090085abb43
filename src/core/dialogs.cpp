#include "src/core/dialogs.h"

#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/play_observer.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

const char* const REQUESTER_DIALOG_NAME = "requester";
const char* const REQUESTER_SCRIPT = "scripts/requester.lua";

namespace {

// "#" marks the body as literal text rather than a string-table label.
str requester_body(const str& text)
{
    return str("#") + text;
}

str requester_title(bool better, bool grandpa, const str& title)
{
    conditional_panic(better && grandpa,
                      "Currently the requester can only have a better frame or grandpa image.");
    if (better)
        return str("better|") + title;
    return grandpa ? str("grandpa|") + title : title;
}

// Where the dialog's top-left corner goes, in its parent's coordinates: the
// corner asked for, moved as little as keeps the whole dialog on the screen
// (a requester beside a point near an edge would lose its side or its OK
// button).
TPoint on_screen(TModalWindow& dialog, TPoint at)
{
    TRect parent;
    if (dialog.GetParent())
        dialog.GetParent()->GetWindowRect(&parent);
    TRect box(parent.left + at.x, parent.top + at.y, parent.left + at.x + int(dialog.GetWindowWidth()),
              parent.top + at.y + int(dialog.GetWindowHeight()));
    TPoint shift = offset_inside(box, get_screen_rectangle());
    return TPoint(at.x + shift.x, at.y + shift.y);
}

// Pushes the dialog and moves its top-left corner to where corner(dialog)
// says, or as near as the screen allows.
template <class Corner>
TModalWindow* open_dialog_at(str name, str script, str body, str title, Corner corner)
{
    // A driver that watches takes the dialog as opened and closed at once.
    PlayObserver* observer = get_play_observer();
    if (observer && observer->dialog_opening(name, script, body, title))
        return nullptr;
    TWindowManager* windows = TWindowManager::GetInstance();
    if (!windows)
        return nullptr;
    TModalWindow* dialog = windows->DisplayDialog(script, body, title, name);
    if (!dialog)
        return nullptr;
    TPoint at = on_screen(*dialog, corner(*dialog));
    dialog->SetWindowPos(at.x, at.y);
    windows->InvalidateScreen();
    return dialog;
}

int half(unsigned extent)
{
    return int(extent) / 2;
}

} // namespace

TModalWindow* display_centered_dialog(TWindow* parent, str name, str script, str body, str title)
{
    return open_dialog_at(name, script, body, title, [parent](TWindow& dialog) {
        return TPoint(half(parent->GetWindowWidth()) - half(dialog.GetWindowWidth()),
                      half(parent->GetWindowHeight()) - half(dialog.GetWindowHeight()));
    });
}

TModalWindow* display_requester(TWindow* parent, str text, bool better, bool grandpa, str title)
{
    return display_centered_dialog(parent, REQUESTER_DIALOG_NAME, REQUESTER_SCRIPT, requester_body(text),
                                   requester_title(better, grandpa, title));
}

TModalWindow* display_requester_around_position(TPoint center, TWindow*, str text, bool better, bool grandpa,
                                                str title)
{
    return open_dialog_at(REQUESTER_DIALOG_NAME, REQUESTER_SCRIPT, requester_body(text),
                          requester_title(better, grandpa, title), [center](TWindow& dialog) {
                              return TPoint(center.x - half(dialog.GetWindowWidth()),
                                            center.y - half(dialog.GetWindowHeight()));
                          });
}

} // namespace torvik_interactive
