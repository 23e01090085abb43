#pragma once
// Float-to-integer conversions for values that come from particle scripts:
// any float, NaN and infinities included, must give a defined result, since
// converting an out-of-range float is undefined behaviour in C++.

#include <climits>
#include <cstdint>

// Toward zero; NaN and values out of range give INT_MIN, as the script
// runtime's own conversion does.
inline int ParticleTrunc(float value)
{
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return INT_MIN;
    return int(value);
}

// Negative values and NaN give 0; values past the top give its maximum.
inline uint32_t ParticleTruncUnsigned(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967295.0f)
        return UINT32_MAX;
    return uint32_t(value);
}
