#pragma once
// EscapeHandler: the window base of the game's screens that react to the
// Escape key. The main loop gives Escape to the topmost one
// (ChildWindowFinder<EscapeHandler> below the top modal window); a screen
// that handles the key itself returns true, and otherwise the main loop
// leaves the screen.
//
// ChildWindowFinder<T>: the first descendant of a window that is a T, found
// depth first, the front child first, each window tested before its
// children; the root itself is never tested.

#include "core/platform/event.h"
#include "core/window/window.h"
#include "core/window/window_spider.h"
#include "src/core/window_class.h"

namespace torvik_interactive {

class EscapeHandler;
TWindow* EscapeHandlerDynamicCreate();

class EscapeHandler : public WindowClass<EscapeHandler, &EscapeHandlerDynamicCreate, TWindow> {
public:
    static constexpr const char* TYPE_NAME = "EscapeHandler";

    // True when the window handled the key itself.
    virtual bool escape_pressed(TEvent::EKeyFlags flags);
};

template <class T>
class ChildWindowFinder : public TWindowSpider {
public:
    static T* find_window(TWindow* root)
    {
        ChildWindowFinder finder;
        root->ForEachChild(&finder, false);
        return finder.found;
    }

    bool Process(TWindow* window) override
    {
        found = TWindow::GetCast<T>(window);
        if (!found)
            window->ForEachChild(this, false);
        return !found;
    }

private:
    T* found = nullptr;
};

} // namespace torvik_interactive
