#pragma once
// ButtonScreen<Base>: a screen drawn from the item sets of its description
// (`items`) whose clickable parts are item buttons (`buttons`), on top of
// the window class Base (TWindow, or EscapeHandler for a screen that hears
// Escape). The pointer goes to the buttons: a press to the button under
// it, a release to the pressed one, a move to the hover states. A screen
// whose buttons need more (a listener for moves outside, a press that is
// ignored while something runs) overrides the handler and calls this one.
//
// The items come first, so the buttons, which point into their sets, go
// before them.

#include "src/core/item_button.h"
#include "src/core/visual_item_manager.h"

namespace torvik_interactive {

template <class Base>
class ButtonScreen : public Base {
public:
    bool OnMouseDown(const TPoint& point) override
    {
        buttons.mouse_down(point);
        return true;
    }
    bool OnMouseUp(const TPoint&) override
    {
        buttons.mouse_up();
        return true;
    }
    bool OnMouseMove(const TPoint& point) override
    {
        buttons.mouse_moved(point);
        return true;
    }

    VisualItemManager& get_items() { return items; }
    ItemButtonList& get_buttons() { return buttons; }

protected:
    VisualItemManager items;
    ItemButtonList buttons;
};

} // namespace torvik_interactive
