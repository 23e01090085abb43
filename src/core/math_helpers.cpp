#include "src/core/math_helpers.h"

#include <algorithm>
#include <bitset>

namespace torvik_interactive {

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

} // namespace torvik_interactive
