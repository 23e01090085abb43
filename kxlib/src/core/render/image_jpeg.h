#pragma once
// JPEG decoding over libjpeg (6b interface), fed by a data source that reads
// the engine's logical files.
//
// The result is a kxAllocImage buffer of TColor32 pixels (bytes blue, green,
// red, alpha 255), grey images expanded to equal red, green and blue. A
// corrupt or empty file fails the load through an error manager that
// unwinds to the loader, instead of the library's default exit; a file cut
// short after its first block is completed with an end-of-image marker and
// decodes (the missing rows stay as decoded so far). Nothing is logged.

#include "core/render/image.h"

struct jpeg_decompress_struct;
class TFile;

// On success *pixels owns the buffer (free it with EzJpegFreeImage); *width
// and *height are the image's and *side the buffer's. On failure *pixels is
// null.
bool EzJpegLoadImage(const char* name, unsigned char** pixels, int* width, int* height,
                     int* side, unsigned maxSide = kImageMaxSide);
void EzJpegFreeImage(unsigned char* pixels);

// Makes the decompressor read from an open logical file through a 4096-byte
// buffer. The source lives in the decompressor's permanent pool.
void jpeg_stdio_src_tfile(jpeg_decompress_struct* cinfo, TFile* file);
