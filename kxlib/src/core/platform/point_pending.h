#pragma once
// Stand-in until the math types land.
#include <cstdint>
struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
};
