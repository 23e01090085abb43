#pragma once
// Small numeric helpers shared by the game's screens: range mapping, bit
// counts, point/vector conversions, keeping a box inside an area and
// drawing values at random.

#include "core/base/rect.h"
#include "core/base/vec.h"

#include <list>
#include <type_traits>

class TRandom;

namespace torvik_interactive {

// Maps the value from a..b onto c..d: the value is clamped into a..b first,
// integer targets are truncated, and the result is clamped into the target
// range whichever way it runs. An empty source range maps everything onto c.
template <class S, class T>
T remap(S value, S a, S b, T c, T d)
{
    S clamped = value < a ? a : (value < b ? value : b);
    float t = b == a ? 0.0f : float(clamped - a) / float(b - a);
    // Each branch subtracts the smaller bound from the larger, so unsigned
    // targets never wrap.
    float r = d >= c ? float(c) + t * float(d - c) : float(c) - t * float(c - d);
    T low = c < d ? c : d;
    T high = c < d ? d : c;
    if (r <= float(low))
        return low;
    if (r >= float(high))
        return high;
    return T(r);
}

// A draw of the generator as a float in [0, 1]: the full 32 bits over 2^32,
// rounded to float, which reaches 1 for the largest outputs.
float unit_draw(TRandom& random);

// The random choice of `count` values of `in` (all of them when it holds
// fewer), appended to `out` in the order drawn: a scene's items for a new
// visit, a puzzle's scattered pieces. Without a generator a local one
// seeded from the platform's is used.
void randomly_select_from_container(std::list<unsigned>& out, const std::list<unsigned>& in, unsigned count,
                                    TRandom* random);

unsigned get_set_bits(unsigned value);
TVec2 to_vec2(const TPoint& point);
float length(const TPoint& point);
TVec2 min(const TVec2& a, const TVec2& b);
TVec2 max(const TVec2& a, const TVec2& b);
// How far the box must move to lie inside the bounds: (0, 0) when it does
// already. A box wider or taller than the bounds gets its left or top edge
// on theirs, so its beginning (a dialog's title, a balloon's first line)
// stays in sight.
TPoint offset_inside(const TRect& box, const TRect& bounds);

} // namespace torvik_interactive
