#include "src/core/math_helpers.h"

#include "core/base/random.h"

#include <algorithm>
#include <bitset>

namespace torvik_interactive {

float unit_draw(TRandom& random)
{
    return float(double(random.Rand32()) / 4294967296.0);
}

unsigned get_set_bits(unsigned value)
{
    return unsigned(std::bitset<32>(value).count());
}

TVec2 to_vec2(const TPoint& point)
{
    return TVec2(float(point.x), float(point.y));
}

float length(const TPoint& point)
{
    return to_vec2(point).Length();
}

TVec2 min(const TVec2& a, const TVec2& b)
{
    return TVec2(std::min(a.x, b.x), std::min(a.y, b.y));
}

TVec2 max(const TVec2& a, const TVec2& b)
{
    return TVec2(std::max(a.x, b.x), std::max(a.y, b.y));
}

namespace {

// Along one axis: the far edge is pulled in first, so that the near edge
// wins when the box is the larger.
int offset_between(int low, int high, int bound_low, int bound_high)
{
    int offset = std::min(0, bound_high - high);
    return std::max(offset, bound_low - low);
}

} // namespace

TPoint offset_inside(const TRect& box, const TRect& bounds)
{
    return TPoint(offset_between(box.left, box.right, bounds.left, bounds.right),
                  offset_between(box.top, box.bottom, bounds.top, bounds.bottom));
}

} // namespace torvik_interactive
