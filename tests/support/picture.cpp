/*
 * Decodes a PNG file with libpng into one packed 32-bit word per pixel and answers bounds-checked
 * lookups of colour and alpha.
 */
#include "support/picture.h"

#include <png.h>

namespace kxtest {

uint32_t Picture::at(unsigned x, unsigned y) const
{
    return x < width && y < height ? pixels[size_t(y) * width + x] & 0xffffff : 0;
}

unsigned Picture::alpha(unsigned x, unsigned y) const
{
    return x < width && y < height ? pixels[size_t(y) * width + x] >> 24 : 0;
}

Picture read_picture(const std::string& file)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    // The size is set only after decoding has succeeded, so both failure returns give an empty
    // picture.
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.resize(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t* p = &rgba[4 * i];
        // The bytes arrive as R, G, B, A: opaque red, FF 00 00 FF, becomes 0xFFFF0000.
        picture.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return picture;
}

} // namespace kxtest
