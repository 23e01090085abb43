#pragma once
// A window that fills its area with one colour, through the window
// manager's renderer: the simplest window that shows where it is drawn.

#include "core/window/window.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"

namespace kxtest {

class ColourBlock : public TWindow {
public:
    ColourBlock(const TColor& colour, const TRect& rect) : mColour(colour)
    {
        SetWindowPos(rect.left, rect.top);
        SetWindowSize(unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
    }
    void Draw() override
    {
        TWindowManager::GetInstance()->GetRenderer()->FillRect(TURect(0, 0, GetWindowWidth(), GetWindowHeight()),
                                                               mColour);
    }

private:
    TColor mColour;
};

} // namespace kxtest
