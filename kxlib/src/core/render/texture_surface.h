#pragma once
// TTextureData: the surface every texture owns, holding its pixels. Either a
// GPU surface (a power-of-two texture, square in the OpenGL back end, with
// the image in its top-left corner) or a slow surface (a CPU buffer only, for
// simple images wider than the display and images loaded "slow"). The back
// end makes the concrete surface (TGLDisplayHandler::NewTextureData).
//
// Pixels are TColor32 words, row 0 at the top. An image pixel (px, py) has
// the texture coordinates (px / allocated width, py / allocated height).

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/render/pixel_buffer.h"

#include <memory>

class TTexture;

class TTextureData {
public:
    enum EFlags : unsigned char {
        // Carries transparency. Without it Unlock makes the image opaque,
        // fills are opaque, and render targets neither force nor copy alpha.
        kAlpha = 0x02,
        // The alpha flag is decided by the image when it loads.
        kAlphaFromImage = 0x04,
        kMipmap = 0x08,
        // Shown only by pixel copies and as the cursor; never a sprite or a
        // render target.
        kSimple = 0x10,
        // CPU buffer only, no GPU texture.
        kSlow = 0x20,
    };

    TTextureData() = default;
    virtual ~TTextureData() = default;
    TTextureData(const TTextureData&) = delete;
    TTextureData& operator=(const TTextureData&) = delete;

    // Nothing to do in the OpenGL back end: its textures survive.
    virtual void Release() = 0;
    virtual void Restore() = 0;
    // Stores w x h pixels (pitch w) at the top-left of the surface.
    virtual bool FillSurface(unsigned w, unsigned h, TColor32* pixels) = 0;
    // Allocates the storage for a w x h image, cleared to transparent black.
    virtual bool CreateSurface(unsigned w, unsigned h) = 0;
    // CreateSurface(w, h) and then FillSurface(w, h) with these w x h pixels,
    // as one step: storage filled at once need not be cleared first, nor
    // uploaded twice. The rows from filledRows on are known to be zero (a
    // decoder's margin), so a back end may clear them rather than read
    // them. The surface may keep the buffer as its copy of the fill.
    virtual bool CreateFilledSurface(unsigned w, unsigned h, TPixelBuffer pixels, unsigned filledRows);
    // Copies the source rectangle (null: the whole image) so that its
    // top-left corner lands at (x, y) of the destination (empty: the drawing
    // surface). Copies into slow textures do nothing.
    virtual void CopyPixels(int x, int y, const TRect* source, std::shared_ptr<TTexture> destination) = 0;
    virtual void Clear() = 0;
    // Direct pixel access; the pitch is the allocated width. False only when
    // an out pointer is null.
    virtual bool Lock(TColor32** pixels, unsigned* pitch) = 0;
    virtual void Unlock() = 0;
    // The pixels as kept in memory (pitch in pixels), read without a lock
    // and never fetched from the GPU; null when the surface keeps no copy
    // that matches what it shows. Nothing is uploaded afterwards.
    virtual const TColor32* GetMemoryPixels(unsigned* pitch) const
    {
        (void)pitch;
        return nullptr;
    }
    // Stores a w x h block of pixels (pitch in pixels) with its top-left
    // corner at (x, y) of the allocation, cut to the allocation. This form
    // locks and unlocks the whole surface; a back end may store only the
    // block.
    virtual void WritePixels(int x, int y, int w, int h, const TColor32* pixels, int pitch);

    bool HasFlag(unsigned flag) const { return (mFlags & flag) != 0; }
    void SetFlag(unsigned flag, bool on)
    {
        mFlags = static_cast<unsigned char>(on ? (mFlags | flag) : (mFlags & ~flag));
    }

    // Defined with the texture loader (the texture cache's handles and image
    // loading), not by the back end.
    static str TextureHandle(str name, bool alpha, bool mipmap, bool simple);
    static str TextureHandle(str image, str mask, bool mipmap, bool simple);
    bool LoadFile(const char* file, const char* mask);

    str mFileName;  // with its "?" options; empty for created textures
    str mMaskName;
    unsigned mWidth = 0, mHeight = 0;           // the image
    unsigned mAllocWidth = 0, mAllocHeight = 0; // the storage; row pitch
    // Half the spare width and height of the allocation; the image is not
    // moved by them (they serve TTexture::GetInternalSize).
    unsigned mOffsetX = 0, mOffsetY = 0;
    unsigned char mFlags = 0;
};
