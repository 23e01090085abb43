#pragma once
// Drawing helpers shared by the game's screens. Callers set the renderer's
// blend, texture and filtering state themselves.

#include "core/base/color.h"
#include "core/base/rect.h"

class TRenderer;

namespace torvik_interactive {

// The rectangle cut to the renderer's current clipping rectangle; may come
// out empty (right below left or bottom above top) when they do not overlap.
TRect clip_rectangle(TRenderer* renderer, const TRect& rect);
// Draws the rectangle in the colour as one triangle fan.
void fill_rectangle(TRenderer* renderer, const TRect& rect, TColor colour);

} // namespace torvik_interactive
