/*
 * Owns a malloc block of pixels through moves, release and the three factories, which all end in
 * Adopt.
 */
#include "core/render/pixel_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

TPixelBuffer::~TPixelBuffer()
{
    free(mPixels);
}

// The source is left null and empty, so its destructor frees nothing.
TPixelBuffer::TPixelBuffer(TPixelBuffer&& other) noexcept
    : mPixels(std::exchange(other.mPixels, nullptr)), mCount(std::exchange(other.mCount, 0))
{
}

TPixelBuffer& TPixelBuffer::operator=(TPixelBuffer&& other) noexcept
{
    // Without this check a self-move would free the pixels it is about to keep.
    if (this != &other) {
        free(mPixels);
        mPixels = std::exchange(other.mPixels, nullptr);
        mCount = std::exchange(other.mCount, 0);
    }
    return *this;
}

TPixelBuffer TPixelBuffer::Zeroed(size_t count)
{
    return Adopt(count ? calloc(count, sizeof(TColor32)) : nullptr, count);
}

TPixelBuffer TPixelBuffer::Allocate(size_t count)
{
    // Guards the multiplication below, which could wrap and yield too small a block.
    const bool fits = count && count <= SIZE_MAX / sizeof(TColor32);
    return Adopt(fits ? malloc(count * sizeof(TColor32)) : nullptr, count);
}

TPixelBuffer TPixelBuffer::Adopt(void* pixels, size_t count)
{
    TPixelBuffer buffer;
    buffer.mPixels = static_cast<TColor32*>(pixels);
    // A failed allocation therefore never reports a size.
    buffer.mCount = pixels ? count : 0;
    return buffer;
}

void TPixelBuffer::reset()
{
    free(mPixels);
    mPixels = nullptr;
    mCount = 0;
}
