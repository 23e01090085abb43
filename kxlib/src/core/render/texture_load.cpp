// Loading an image file into a texture surface, and the cache handles of
// loaded textures. The surface's back end supplies the storage
// (CreateSurface, FillSurface); this file decides what goes into it.
#include "core/render/texture_surface.h"

#include "core/file/file.h"
#include "core/render/image_jpeg.h"
#include "core/render/image_png.h"
#include "core/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool Contains(const str& text, const char* what)
{
    return strstr(text.c_str(), what) != nullptr;
}

bool HasImageExtension(const str& name)
{
    return Contains(name, ".png") || Contains(name, ".jpg");
}

// One decoded image, freed by the decoder that made it unless a surface
// takes its pixels over.
struct TDecodedImage {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0, side = 0;
    bool png = false;

    TDecodedImage() = default;
    TDecodedImage(const TDecodedImage&) = delete;
    TDecodedImage& operator=(const TDecodedImage&) = delete;
    ~TDecodedImage()
    {
        if (png)
            EzPngFreeImage(pixels);
        else
            EzJpegFreeImage(pixels);
    }

    // The side x side pixels as a buffer of their own. Both decoders
    // allocate with kxAllocImage, from calloc, so the buffer frees them.
    TPixelBuffer Take()
    {
        size_t count = size_t(side) * size_t(side);
        return TPixelBuffer::Adopt(std::exchange(pixels, nullptr), count);
    }
};

// Decodes by the name's extension; *hasAlpha is set for PNGs only. False
// for a name with neither extension and for a decoder failure.
bool Decode(const str& name, unsigned maxSide, TDecodedImage* image, bool* hasAlpha)
{
    if (Contains(name, ".png")) {
        image->png = true;
        int alpha = 0;
        unsigned long colour = 0;
        if (!EzPngLoadImage(name.c_str(), &image->pixels, &image->width, &image->height,
                            &image->side, &colour, &alpha, maxSide))
            return false;
        if (hasAlpha)
            *hasAlpha = alpha != 0;
        return true;
    }
    if (Contains(name, ".jpg"))
        return EzJpegLoadImage(name.c_str(), &image->pixels, &image->width, &image->height,
                               &image->side, maxSide);
    return false;
}

} // namespace

str TTextureData::TextureHandle(str name, bool alpha, bool mipmap, bool simple)
{
    name.replace("\\", "/", kStrReplaceAll);
    if (alpha)
        name += ":a";
    if (mipmap)
        name += ":m";
    if (simple)
        name += ":s";
    return name + ":tex";
}

str TTextureData::TextureHandle(str image, str mask, bool mipmap, bool simple)
{
    str handle = image + ":" + mask;
    if (mipmap)
        handle += ":m";
    if (simple)
        handle += ":s";
    return handle + ":tex";
}

bool TTextureData::LoadFile(const char* file, const char* mask)
{
    if (!file)
        return false;
    str name(file), options;
    if (const char* question = strrchr(file, '?')) {
        options = str(question);
        name = str(file, static_cast<unsigned long>(question - file));
    }
    if (Contains(options, "slow"))
        SetFlag(kSlow | kSimple, true);
    if (Contains(options, "simple"))
        SetFlag(kSimple, true);
    if (Contains(options, "alpha")) {
        SetFlag(kAlpha, true);
        SetFlag(kAlphaFromImage, false);
    }
    if (Contains(options, "mipmap"))
        SetFlag(kMipmap, true);

    if (!TFile::Exists(name)) {
        if (HasImageExtension(name))
            return false;
        return LoadFile((name + ".png" + options).c_str(), mask) ||
               LoadFile((name + ".jpg" + options).c_str(), mask);
    }

    str maskName(mask ? mask : "");
    bool withMask = maskName.length() != 0;
    if (withMask && !TFile::Exists(maskName)) {
        if (HasImageExtension(maskName))
            return false;
        return LoadFile(name.c_str(), (maskName + ".jpg").c_str()) ||
               LoadFile(name.c_str(), (maskName + ".png").c_str());
    }

    // The decoders refuse anything that could never become a surface before
    // they allocate for it.
    unsigned maxSide = HasFlag(kSlow) ? kImageMaxSlowSide : kImageMaxSide;
    TDecodedImage image;
    bool hasAlpha = false;
    if (!Decode(name, maxSide, &image, &hasAlpha))
        return false;
    if (image.png && HasFlag(kAlphaFromImage))
        SetFlag(kAlpha, hasAlpha);

    if (withMask && HasImageExtension(maskName)) {
        TDecodedImage maskImage;
        if (!Decode(maskName, maxSide, &maskImage, nullptr))
            return false;
        // Below both images both buffers hold zeros, which the merge would
        // only copy onto zeros: those rows are left alone, unread.
        if (maskImage.side == image.side) {
            size_t count = size_t(image.side) * size_t(std::max(image.height, maskImage.height));
            for (size_t i = 0; i < count; i++)
                image.pixels[i * 4 + 3] = maskImage.pixels[i * 4 + 2];
        }
    }

    unsigned width = unsigned(image.side);
    unsigned height = !HasFlag(kSimple) && TRenderer::GetInstance()->GetTextureSquareFlag()
                          ? unsigned(image.side)
                          : unsigned(kxImageSide(image.height, 1));
    if ((width > kImageMaxSide || height > kImageMaxSide) && !HasFlag(kSlow))
        return false;
    // The decoded buffer is the whole allocation (a simple image's is at
    // least as tall): the surface takes it as it is, its rows below the
    // image zero.
    const unsigned imageHeight = unsigned(image.height);
    if (!CreateFilledSurface(width, height, image.Take(), imageHeight))
        return false;
    mOffsetX = (width - unsigned(image.width)) / 2;
    mOffsetY = (height - imageHeight) / 2;
    mWidth = unsigned(image.width);
    mHeight = imageHeight;
    mMaskName = maskName;
    mFileName = str(file);
    return true;
}
