/*
 * Euclidean lengths: the square root of the summed squared components.
 */
#include "core/base/vec.h"

#include <cmath>

float TVec2::Length() const
{
    return std::sqrt(x * x + y * y);
}

float TVec3::Length() const
{
    return std::sqrt(DotProduct(*this, *this));
}
