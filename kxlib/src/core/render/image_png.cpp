/*
 * Decodes a PNG from a logical file into a square BGRA buffer. EzPngLoadImage checks the
 * signature, creates the libpng structures and calls Decode, which reads the header, lets
 * SetTransforms fix the output format, then allocates and reads the rows. Errors raised in libpng,
 * PngRead or Decode go through PngError to the setjmp in Decode. PngDecode releases what it still
 * owns when the loader returns.
 */
#include "core/render/image_png.h"

#include "core/file/file.h"

#include <png.h>

#include <cstdlib>
#include <vector>

namespace {

// libpng's default error handler prints and then longjmps; ours only
// unwinds, since a bad image is an ordinary failed load.
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp)
{
}

void PngRead(png_structp png, png_bytep data, png_size_t length)
{
    TFile* file = static_cast<TFile*>(png_get_io_ptr(png));
    if (kx_read(file, data, length) != length)
        png_error(png, "Read Error");
}

// Everything the decode owns, kept outside the function that calls setjmp so
// that a longjmp never meets a stale register copy of it.
struct PngDecode {
    TFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* pixels = nullptr;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    size_t side = 0;
    bool hasAlpha = false;

    ~PngDecode()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        free(pixels);
        kx_close(file);
    }
};

// Sets the transformations that turn any PNG into 8-bit B, G, R, A.
void SetTransforms(PngDecode* d)
{
    png_structp png = d->png;
    png_infop info = d->info;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &d->width, &d->height, &depth, &colourType, nullptr, nullptr, nullptr);

    bool keyed = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    d->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || keyed;

    if (depth == 16)
        png_set_strip_16(png);
    // Expansion turns palette entries into RGB, greys below 8 bits into full bytes and tRNS
    // transparency into an alpha channel.
    if (colourType == PNG_COLOR_TYPE_PALETTE || depth < 8 || keyed)
        png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Rows that already carry alpha by now are left alone; only plain RGB rows gain the 255 byte,
    // so both end at four bytes a pixel.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
    png_set_interlace_handling(png);
    // Has to come after the last transformation: it updates the row size that Decode checks next.
    png_read_update_info(png, info);
}

bool Decode(PngDecode* d, unsigned maxSide)
{
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_set_read_fn(d->png, d->file, PngRead);
    // The loader has already consumed the 8 signature bytes, so libpng must not look for them
    // again.
    png_set_sig_bytes(d->png, 8);
    png_read_info(d->png, d->info);
    SetTransforms(d);
    if (png_get_rowbytes(d->png, d->info) != size_t(d->width) * 4)
        png_error(d->png, "unexpected row size");

    d->side = kxImageSide(d->width, d->height);
    d->pixels = kxAllocImage(d->side, maxSide);
    if (!d->pixels)
        png_error(d->png, "Visual PNG: out of memory");
    d->rows.resize(d->height);
    // Rows are side pixels apart, not width: a 300 x 200 image gets side 512, so row 1 starts at
    // byte 2048 and libpng fills 1200 bytes of it.
    for (png_uint_32 y = 0; y < d->height; y++)
        d->rows[y] = d->pixels + size_t(y) * d->side * 4;
    png_read_image(d->png, d->rows.data());
    // Reads on to the end chunk, so a file cut off after its pixel data still fails the load.
    png_read_end(d->png, nullptr);
    return true;
}

} // namespace

bool EzPngLoadImage(const char* name, unsigned char** pixels, int* width, int* height,
                    int* side, unsigned long* colour, int* hasAlpha, unsigned maxSide)
{
    if (!pixels)
        return false;
    *pixels = nullptr;
    if (colour)
        *colour = 0;

    PngDecode d;
    d.file = kx_open(name, kFileRead);
    if (!d.file)
        return false;
    png_byte signature[8];
    if (kx_read(d.file, signature, 8) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return false;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!d.png)
        return false;
    d.info = png_create_info_struct(d.png);
    if (!d.info || !Decode(&d, maxSide))
        return false;

    *pixels = d.pixels;
    d.pixels = nullptr;
    if (width)
        *width = int(d.width);
    if (height)
        *height = int(d.height);
    if (side)
        *side = int(d.side);
    if (hasAlpha)
        *hasAlpha = d.hasAlpha;
    return true;
}

void EzPngFreeImage(unsigned char* pixels)
{
    free(pixels);
}
