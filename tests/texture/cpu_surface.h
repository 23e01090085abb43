#pragma once
// A texture surface in plain memory, put behind TTexture by the tests of the
// cache and the loader so that they run without a graphics context. It
// allocates exactly what it is asked for and remembers the fills.

#include "core/render/texture.h"
#include "core/render/texture_surface.h"

#include <ostream>
#include <vector>

// Readable rectangles in test failures.
inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

class TCpuSurface : public TTextureData {
public:
    TCpuSurface() { sLive++; }
    ~TCpuSurface() override { sLive--; }

    void Release() override {}
    void Restore() override {}
    bool CreateSurface(unsigned w, unsigned h) override
    {
        if (w > sMaxAlloc || h > sMaxAlloc)
            return false;
        mWidth = mAllocWidth = w;
        mHeight = mAllocHeight = h;
        mPixels.assign(size_t(w) * h, TColor32());
        return true;
    }
    bool FillSurface(unsigned w, unsigned h, TColor32* pixels) override
    {
        mFillWidth = w;
        mFillHeight = h;
        for (unsigned y = 0; y < h && y < mAllocHeight; y++)
            for (unsigned x = 0; x < w && x < mAllocWidth; x++)
                mPixels[size_t(y) * mAllocWidth + x] = pixels[size_t(y) * w + x];
        return true;
    }
    void CopyPixels(int, int, const TRect* source, std::shared_ptr<TTexture>) override
    {
        mCopied = *source;
        mCopies++;
    }
    void Clear() override { mPixels.assign(mPixels.size(), TColor32()); }
    bool Lock(TColor32** pixels, unsigned* pitch) override
    {
        if (!pixels || !pitch)
            return false;
        *pixels = mPixels.data();
        *pitch = mAllocWidth;
        return true;
    }
    void Unlock() override
    {
        if (HasFlag(kAlpha))
            return;
        for (unsigned y = 0; y < mHeight; y++)
            for (unsigned x = 0; x < mWidth; x++)
                mPixels[size_t(y) * mAllocWidth + x].SetAlpha(255);
    }
    // Off with sNoMemory, as for a surface whose pixels live only on the
    // GPU.
    const TColor32* GetMemoryPixels(unsigned* pitch) const override
    {
        if (sNoMemory || !pitch)
            return nullptr;
        *pitch = mAllocWidth;
        return mPixels.data();
    }

    TColor32 At(unsigned x, unsigned y) const { return mPixels[size_t(y) * mAllocWidth + x]; }

    static TTextureData* Make() { return new TCpuSurface(); }
    static TCpuSurface* Of(const std::shared_ptr<TTexture>& t)
    {
        return static_cast<TCpuSurface*>(t->GetData());
    }

    std::vector<TColor32> mPixels;
    unsigned mFillWidth = 0, mFillHeight = 0;
    TRect mCopied;
    int mCopies = 0;

    static inline int sLive = 0;
    static inline unsigned sMaxAlloc = 1u << 16;
    static inline bool sNoMemory = false;
};

// Installs the memory surface for a test's lifetime.
struct TCpuSurfaces {
    TCpuSurfaces() { TTexture::SetSurfaceFactory(TCpuSurface::Make); }
    ~TCpuSurfaces() { TTexture::SetSurfaceFactory(nullptr); }
};
