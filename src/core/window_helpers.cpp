#include "src/core/window_helpers.h"

#include "core/window/modal_window.h"

namespace torvik_interactive {

TClock* get_clock(TWindow* window)
{
    TModalWindow* modal = window->FindParentModal();
    return modal ? modal->GetClock() : nullptr;
}

TVec2 get_center(TWindow* window)
{
    TRect rect;
    window->GetWindowRect(&rect);
    return TVec2((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f);
}

} // namespace torvik_interactive
