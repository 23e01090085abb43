#pragma once
// TGLTextureData: the OpenGL texture surface. A GPU surface keeps its
// OpenGL texture plus a CPU lock buffer of the whole allocation (read back by
// Lock, uploaded by Unlock); a slow surface keeps only a CPU buffer. The lock
// buffer also holds the loaded image, so that the game's pixel hit tests read
// memory, until something draws into the texture on the GPU side (fills,
// copies, render targets): from then on it is stale until the next Lock. Copies between GPU textures and fills go
// through the off-screen scratch buffer (gl/gl_surfaces.h), never through
// client memory.

#include "core/render/texture_surface.h"

#include <vector>

class TGLTextureData : public TTextureData {
public:
    TGLTextureData() = default;
    ~TGLTextureData() override;

    void Release() override {}
    void Restore() override {}
    bool FillSurface(unsigned w, unsigned h, TColor32* pixels) override;
    bool CreateSurface(unsigned w, unsigned h) override;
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

    // The OpenGL texture, kNoTexture for a slow surface.
    unsigned GetTextureName() const { return mTextureName; }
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
    void Upload(const TColor32* pixels);

    unsigned mTextureName = kNoTexture;
    int mLevel = 0;
    std::vector<TColor32> mLockBuffer;
    std::vector<TColor32> mSlowBuffer;
    std::vector<TColor32> mSourceCopy;
    bool mColourKeyed = false;
    // The lock buffer holds what the GPU texture holds.
    bool mMemoryCurrent = false;
};
