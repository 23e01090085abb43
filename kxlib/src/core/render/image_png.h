#pragma once
// PNG decoding over libpng, reading through the engine's logical files.
//
// The result is a kxAllocImage buffer of TColor32 pixels (bytes blue, green,
// red, alpha): 16-bit channels stripped, palettes and small depths expanded,
// grey turned into equal red, green and blue, alpha 255 where the file has
// none, gamma corrected to a 2.2 screen when the file states its gamma.
// Every libpng error, a short read and a side above maxSide fail the load
// with everything freed and the file closed; nothing is logged (callers
// report missing images themselves).

#include "core/render/image.h"

// On success *pixels owns the buffer (free it with EzPngFreeImage), *width
// and *height are the image's, *side the buffer's, *colour is always 0 and
// *hasAlpha tells whether the image carries transparency (an alpha channel,
// or a transparent palette entry or colour key). On failure *pixels is null.
bool EzPngLoadImage(const char* name, unsigned char** pixels, int* width, int* height,
                    int* side, unsigned long* colour, int* hasAlpha,
                    unsigned maxSide = kImageMaxSide);
void EzPngFreeImage(unsigned char* pixels);
