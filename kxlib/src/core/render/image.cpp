/*
 * Rounds an image's larger dimension up to a power of two and allocates the zeroed square buffer
 * both decoders fill.
 */
#include "core/render/image.h"

#include <cstdlib>

size_t kxImageSide(size_t width, size_t height)
{
    size_t largest = width > height ? width : height;
    size_t side = 1;
    while (side < largest)
        side <<= 1;
    return side;
}

unsigned char* kxAllocImage(size_t side, size_t maxSide)
{
    if (side == 0 || side > maxSide)
        return nullptr;
    return static_cast<unsigned char*>(calloc(side * side, 4));
}
