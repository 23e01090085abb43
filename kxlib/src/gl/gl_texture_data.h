#pragma once
// TGLTextureData: the OpenGL texture surface. A GPU surface keeps its
// OpenGL texture plus a CPU lock buffer of the whole allocation (read back by
// Lock, uploaded by Unlock) and the source copy of its last fill; a slow
// surface keeps only a CPU buffer. The lock buffer also holds the loaded
// image, so that the game's pixel hit tests read memory, until something
// draws into the texture on the GPU side (fills, copies, render targets):
// from then on it is stale until the next Lock. Copies between GPU textures
// and fills go through the off-screen scratch buffer (gl/gl_surfaces.h),
// never through client memory.
//
// Start-up is mostly loading images, and on a software driver mostly the
// first writes to fresh memory, so a loaded image is written once: the
// decoder's buffer becomes the source copy, serves as the lock buffer while
// neither is written, and is uploaded from there, once, when the texture is
// first used (drawn, copied, filled or read back); only then does the
// driver allocate its storage.

#include "core/render/pixel_buffer.h"
#include "core/render/texture_surface.h"

class TGLTextureData : public TTextureData {
public:
    TGLTextureData() = default;
    ~TGLTextureData() override;

    void Release() override {}
    void Restore() override {}
    bool FillSurface(unsigned w, unsigned h, TColor32* pixels) override;
    bool CreateSurface(unsigned w, unsigned h) override;
    // Keeps the buffer as its source copy, which serves as the lock buffer
    // too until either is written, and makes the OpenGL texture from it
    // when the texture is first used: one upload, straight from the
    // buffer, the rows from filledRows on cleared rather than read.
    bool CreateFilledSurface(unsigned w, unsigned h, TPixelBuffer pixels, unsigned filledRows) override;
    void CopyPixels(int x, int y, const TRect* source, std::shared_ptr<TTexture> destination) override;
    void Clear() override;
    bool Lock(TColor32** pixels, unsigned* pitch) override;
    void Unlock() override;
    // The lock buffer while it matches the texture, else null.
    const TColor32* GetMemoryPixels(unsigned* pitch) const override;
    // The texture was drawn into on the GPU side.
    void InvalidateMemoryCopy() { mMemoryCurrent = false; }
    // A GPU surface with alpha and without mipmaps stores only the block.
    void WritePixels(int x, int y, int w, int h, const TColor32* pixels, int pitch) override;

    // Fills a rectangle of the surface's own pixels; without the alpha flag
    // the fill is opaque. An empty or inverted rectangle fills nothing.
    void FillRect(int left, int top, int right, int bottom, const TColor& colour);
    // Colour key of cursor images, once: pure magenta (any alpha) becomes
    // transparent black, everything else opaque; the alpha flag is set.
    void ProcessColor();

    // The OpenGL texture, made first when the pixels still wait in memory;
    // kNoTexture for a slow surface.
    unsigned GetTextureName();
    bool IsSlow() const { return HasFlag(kSlow); }

    // The allocation of a w x h image on a square-only back end.
    static unsigned SquareSide(unsigned w, unsigned h);

    static constexpr unsigned kNoTexture = ~0u;

private:
    // A textured quad of the source rectangle with its top-left corner at
    // (x, y): on the scene, in the open render target, or upside down at the
    // bottom of the scratch buffer (toScreen false).
    void Draw(int x, int y, const TRect& source, bool toScreen);
    void CopyToTexture(int x, int y, const TRect& source, TGLTextureData* destination);
    void CopySlowToTexture(int x, int y, const TRect& source, TGLTextureData* destination);
    void CopySlowToScreen(int x, int y, const TRect& source);
    // The image and allocation sizes and offsets of a w x h image; a simple
    // image wider than the display becomes slow.
    void SetSizes(unsigned w, unsigned h);
    // Whether the driver takes textures of the allocation's size (logged
    // when not).
    bool FitsDriver() const;
    // The OpenGL texture with its parameters and its storage, uploaded from
    // `pixels` (the whole allocation) or, with null, left as the driver made
    // it. False (logged) when OpenGL refuses it.
    bool AllocateTexture(const TColor32* pixels);
    // Makes the OpenGL texture of pixels that wait in memory, if they do.
    void MakePendingTexture();
    // The memory copy of the allocation: the lock buffer, or the source copy
    // while it serves as the lock buffer.
    TColor32* MemoryCopy();
    // The lock buffer as a buffer of its own (null when it cannot be had),
    // holding what the memory copy held when `keep` is set.
    TColor32* OwnLockBuffer(bool keep);
    void Upload(const TColor32* pixels);
    // Zeroes the bound texture's rows from `first` to the bottom of the
    // allocation, from a block of zeros kept for every surface, so that no
    // buffer of the allocation's size is written or read for it.
    void ClearRows(unsigned first);

    unsigned mTextureName = kNoTexture;
    int mLevel = 0;
    TPixelBuffer mLockBuffer;
    TPixelBuffer mSlowBuffer;
    TPixelBuffer mSourceCopy;
    // The source copy is the lock buffer (they hold the same pixels).
    bool mLockIsSource = false;
    // The OpenGL texture is still to be made from the memory copy.
    bool mTexturePending = false;
    // Rows of the memory copy that may hold other pixels than transparent
    // black; the rows below are zero, and uploads clear them unread.
    unsigned mFilledRows = 0;
    bool mColourKeyed = false;
    // The lock buffer holds what the GPU texture holds.
    bool mMemoryCurrent = false;
};
