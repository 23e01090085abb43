#pragma once
// TScreen: the root screen, the modal window at the bottom of the window
// manager's stack. The platform creates it when the display is first set and
// sizes it to the display; every other window on screen lies inside it. It
// is opaque, and clears its area to its clear colour (transparent black)
// while it is the top modal window; under another modal window it draws
// nothing of its own.

#include "core/base/color.h"
#include "core/window/modal_window.h"

class TScreen : public TModalWindow {
public:
    TScreen();

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TScreen"; }
    bool IsKindOf(TClassId id) const override;

    void Draw() override;

    void SetClearColor(const TColor& colour) { mClearColor = colour; }

private:
    TColor mClearColor{0, 0, 0, 0};
};
