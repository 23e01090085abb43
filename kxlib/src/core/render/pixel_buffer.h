#pragma once
// TPixelBuffer: an owned block of TColor32 pixels from malloc, the storage
// of a texture surface's memory copies and of decoded images.
//
// Why not a vector: a vector writes every element when it is made, and the
// first write to a page of fresh memory costs a page fault, which on a
// virtual machine can cost more than copying the page. A zeroed buffer here
// comes from calloc, whose large blocks are fresh pages that the system
// hands out as zeros without anyone writing them, so only the pages the
// caller touches are ever paid for. A decoder's buffer can be taken over
// as it is, without a copy.

#include "core/base/color.h"

#include <cstddef>

class TPixelBuffer {
public:
    TPixelBuffer() = default;
    ~TPixelBuffer();
    TPixelBuffer(TPixelBuffer&& other) noexcept;
    TPixelBuffer& operator=(TPixelBuffer&& other) noexcept;
    TPixelBuffer(const TPixelBuffer&) = delete;
    TPixelBuffer& operator=(const TPixelBuffer&) = delete;

    // count transparent black pixels; empty when the allocation fails (or
    // count is 0).
    static TPixelBuffer Zeroed(size_t count);
    // count pixels left as they come, for a buffer written whole at once;
    // empty when the allocation fails.
    static TPixelBuffer Allocate(size_t count);
    // Takes over count pixels allocated with malloc (or calloc); they are
    // freed with free. Null gives an empty buffer.
    static TPixelBuffer Adopt(void* pixels, size_t count);

    TColor32* data() { return mPixels; }
    const TColor32* data() const { return mPixels; }
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    TColor32& operator[](size_t i) { return mPixels[i]; }
    const TColor32& operator[](size_t i) const { return mPixels[i]; }

    // Frees the pixels; the buffer is empty afterwards.
    void reset();

private:
    TColor32* mPixels = nullptr;
    size_t mCount = 0;
};
