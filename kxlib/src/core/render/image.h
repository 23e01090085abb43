#pragma once
// Decoded images: the pixel buffers the PNG and JPEG decoders hand to the
// texture loader. A decoder produces one square buffer of side x side
// TColor32 pixels (side = the smallest power of two that holds the image),
// with the image in its top-left corner and the margin zeroed, so the
// buffer can be uploaded as it is.
//
// The side is computed and checked before anything is allocated: a header
// may claim any size, and an image that could never become a texture must
// not cost gigabytes (or overflow a 32-bit product) on its way to failing.

#include <cstddef>

// The largest side of an image that becomes a GPU texture.
constexpr unsigned kImageMaxSide = 1024;
// The largest side of a CPU-only ("slow") image: 64 MiB of pixels.
constexpr unsigned kImageMaxSlowSide = 4096;

// The smallest power of two >= max(width, height); 1 when both are <= 1.
size_t kxImageSide(size_t width, size_t height);

// A side x side buffer of 4-byte pixels, zeroed, from malloc; null when the
// side exceeds maxSide or the allocation fails.
unsigned char* kxAllocImage(size_t side, size_t maxSide);
