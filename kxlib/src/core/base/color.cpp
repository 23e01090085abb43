#include "core/base/color.h"

namespace {

// Written so that a NaN channel falls into the first test and gives 0: a
// float-to-integer conversion of NaN is undefined.
unsigned ChannelByte(float value)
{
    float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<unsigned>(scaled);
}

} // namespace

TColor32::TColor32(const TColor& c)
    : argb(ChannelByte(c.a) << 24 | ChannelByte(c.r) << 16 | ChannelByte(c.g) << 8 | ChannelByte(c.b))
{
}
