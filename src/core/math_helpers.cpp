#include "src/core/math_helpers.h"

#include "core/base/random.h"
#include "core/platform/platform.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace torvik_interactive {

float unit_draw(TRandom& random)
{
    return float(double(random.Rand32()) / 4294967296.0);
}

void randomly_select_from_container(std::list<unsigned>& out, const std::list<unsigned>& in, unsigned count,
                                    TRandom* random)
{
    TRandom local;
    if (!random) {
        local.Seed(TPlatform::GetInstance()->Rand());
        random = &local;
    }
    std::vector<unsigned> values(in.begin(), in.end());
    count = std::min(count, unsigned(values.size()));
    for (unsigned pick = 0; pick < count; ++pick) {
        // floor(r / 2^32 * size) in integers: a float would round the
        // largest draws up to the size itself.
        size_t index = size_t((uint64_t(random->Rand32()) * values.size()) >> 32);
        out.push_back(values[index]);
        values[index] = values.back();
        values.pop_back();
    }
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
