// Fuzzes the image decoders: the input is read as a PNG and as a JPEG
// through a logical memory file. A decode either fails cleanly or gives a
// side x side buffer that holds the image, whose every pixel is touched.
#include "core/file/file.h"
#include "core/render/image_jpeg.h"
#include "core/render/image_png.h"

#include <cstddef>
#include <cstdint>

static void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

static unsigned Touch(const unsigned char* pixels, int width, int height, int side)
{
    Check(width > 0 && height > 0 && width <= side && height <= side);
    Check(side <= int(kImageMaxSide) && (side & (side - 1)) == 0);
    unsigned sum = 0;
    for (size_t i = 0; i < size_t(side) * size_t(side) * 4; i++)
        sum += pixels[i];
    return sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static uint8_t none;
    void* bytes = const_cast<uint8_t*>(data ? data : &none);
    TFile::AddMemoryFile("fuzz.png", bytes, unsigned(size));
    TFile::AddMemoryFile("fuzz.jpg", bytes, unsigned(size));

    unsigned char* pixels = nullptr;
    int width = 0, height = 0, side = 0, alpha = 0;
    unsigned long colour = 0;
    if (EzPngLoadImage("fuzz.png", &pixels, &width, &height, &side, &colour, &alpha)) {
        Touch(pixels, width, height, side);
        EzPngFreeImage(pixels);
    } else {
        Check(pixels == nullptr);
    }
    pixels = nullptr;
    if (EzJpegLoadImage("fuzz.jpg", &pixels, &width, &height, &side)) {
        Touch(pixels, width, height, side);
        EzJpegFreeImage(pixels);
    } else {
        Check(pixels == nullptr);
    }

    TFile::AddMemoryFile("fuzz.png", nullptr, 0);
    TFile::AddMemoryFile("fuzz.jpg", nullptr, 0);
    return 0;
}
