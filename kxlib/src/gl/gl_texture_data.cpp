/*
 * Keeps an image either as an OpenGL texture with a copy in memory or, for surfaces flagged kSlow,
 * as a plain pixel buffer that is never uploaded as a texture of its own. The creation methods
 * first settle the storage size, then fill memory and either make the texture at once or leave it
 * pending until GetTextureName or MakePendingTexture is called. Three flags tie the two copies
 * together: mTexturePending says the pixels exist only in memory, mLockIsSource says mSourceCopy
 * doubles as the lock buffer, and mMemoryCurrent says memory matches the texture. Writes on the
 * GPU side drop mMemoryCurrent, and Lock reads the texture back to restore it. CopyPixels picks
 * among four copy routes by whether the source is slow and whether a destination texture is given.
 */
#include "gl/gl_texture_data.h"

#include "core/base/debug.h"
#include "core/render/image.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"
#include "gl/gl_surfaces.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>

namespace {

// Gives 1 for 0, and 512 for 300.
unsigned NextPowerOfTwo(unsigned n)
{
    unsigned p = 1;
    // The upper bound stops the shift at the top bit. Without it p would wrap to 0 for a larger n
    // and the loop would never end.
    while (p < n && p < 0x80000000u)
        p <<= 1;
    return p;
}

// May give null, which callers have to allow for: SetSizes then assumes square storage and
// CopyPixels does nothing.
TGLDisplayHandler* Handler()
{
    return TGLDisplayHandler::GetInstance();
}

// Restores the scissor of the standing clipping rectangle after a copy or
// fill that moved it.
void RestoreScissor()
{
    if (TGLDisplayHandler* handler = Handler())
        handler->SetClipRectangle(handler->GetClipRectangle());
    glEnable(GL_SCISSOR_TEST);
}

// The source rectangle cut to an image of w x h.
TRect CutToImage(const TRect& r, unsigned w, unsigned h)
{
    // A rectangle wholly outside the image comes out inverted rather than empty: left 700 and
    // right 800 on a width of 512 give left 700 and right 512. Callers must therefore test for
    // right <= left and bottom <= top.
    return TRect(std::max(0, r.left), std::max(0, r.top), std::min(r.right, int(w)), std::min(r.bottom, int(h)));
}

} // namespace

TGLTextureData::~TGLTextureData()
{
    if (mTextureName != kNoTexture)
        glDeleteTextures(1, &mTextureName);
}

// The side of the square storage that holds w x h: 300x200 gives max(512, 256) = 512.
unsigned TGLTextureData::SquareSide(unsigned w, unsigned h)
{
    // A power-of-two square stays as it is (0 included).
    if (w == h && (h & (h - 1)) == 0)
        return h;
    return std::max(NextPowerOfTwo(w), NextPowerOfTwo(h));
}

// Decides between slow and texture storage and sets the allocation, so it has to run before
// anything that uses mAllocWidth or mAllocHeight. With square storage a 300x200 image gets 512x512
// and offsets of 106 and 156; a slow surface is allocated at its exact size with no offset.
void TGLTextureData::SetSizes(unsigned w, unsigned h)
{
    mLevel = 0;
    TGLDisplayHandler* handler = Handler();
    // Only the width is compared with the display. The flag set here is tested again just below,
    // so the surface takes the slow path in this same call.
    if (HasFlag(kSimple) && handler && handler->GetDisplayWidth() < w)
        SetFlag(kSlow, true);
    mWidth = w;
    mHeight = h;
    if (HasFlag(kSlow)) {
        mAllocWidth = w;
        mAllocHeight = h;
        mOffsetX = mOffsetY = 0;
        return;
    }
    bool square = !handler || handler->IsSquareOnly();
    mAllocWidth = square ? SquareSide(w, h) : w;
    mAllocHeight = square ? mAllocWidth : h;
    mOffsetX = (mAllocWidth - w) / 2;
    mOffsetY = (mAllocHeight - h) / 2;
}

// Compares the allocated sides, not the image's: padding to a square can push an image over the
// limit. It asks the driver, so the context must be current.
bool TGLTextureData::FitsDriver() const
{
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (mAllocWidth > unsigned(maxSide) || mAllocHeight > unsigned(maxSide)) {
        WriteDbg("ERROR: texture of %ux%u is larger than the driver allows", mWidth, mHeight);
        return false;
    }
    return true;
}

// Makes the texture name on first use, reuses it afterwards, and gives it storage of the allocated
// size. Null pixels leave the contents undefined, so the caller must clear or fill them. The
// texture stays bound on return, and the row uploads that follow in CreateSurface and
// MakePendingTexture depend on that.
bool TGLTextureData::AllocateTexture(const TColor32* pixels)
{
    if (mTextureName == kNoTexture)
        glGenTextures(1, &mTextureName);
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, HasFlag(kAlpha) ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Drops an error left by earlier calls, so that it is not taken for a failure of the upload
    // below.
    glGetError();
    Upload(pixels);
    if (glGetError() != GL_NO_ERROR) {
        WriteDbg("ERROR: cannot allocate a texture of %ux%u", mAllocWidth, mAllocHeight);
        return false;
    }
    return true;
}

// Makes a cleared surface with its texture at once, unlike CreateFilledSurface, which defers it.
// An empty size counts as success even though its buffer is empty.
bool TGLTextureData::CreateSurface(unsigned w, unsigned h)
{
    SetSizes(w, h);
    const size_t count = size_t(mAllocWidth) * size_t(mAllocHeight);
    if (HasFlag(kSlow)) {
        mSlowBuffer = TPixelBuffer::Zeroed(count);
        return count == 0 || !mSlowBuffer.empty();
    }
    if (!FitsDriver() || !AllocateTexture(nullptr))
        return false;
    // The texture and its memory copy start cleared, alike; the memory copy
    // costs nothing until it is written.
    mLockIsSource = false;
    mLockBuffer = TPixelBuffer::Zeroed(count);
    if (count && mLockBuffer.empty())
        return false;
    ClearRows(0);
    mMemoryCurrent = true;
    return true;
}

// Takes over the pixels, w to a row, without touching the driver's storage when the row length
// already matches the allocation; other cases go to the base class. Only the first filledRows rows
// are taken to hold the image.
bool TGLTextureData::CreateFilledSurface(unsigned w, unsigned h, TPixelBuffer pixels, unsigned filledRows)
{
    SetSizes(w, h);
    // Mipmaps are built from the fill by an upload of their own, and a
    // slow buffer or storage of another pitch takes the pixels row by row.
    if (HasFlag(kMipmap) || IsSlow() || mAllocWidth != w || mAllocHeight < h ||
        pixels.size() < size_t(w) * size_t(h))
        return TTextureData::CreateFilledSurface(w, h, std::move(pixels), filledRows);

    if (!FitsDriver())
        return false;
    // The pixels wait in memory, where the hit tests read them, until the
    // texture is first drawn, copied, filled or read back: a texture that is
    // loaded ahead and never shown costs no storage in the driver. The
    // source copy is the lock buffer too, until someone writes into either.
    mFilledRows = std::min(filledRows, h);
    mSourceCopy = std::move(pixels);
    // The source can serve as the lock buffer only if it covers the whole allocation. An image of
    // 256x100 in square storage has 25600 pixels against 65536, so it gets a zeroed lock buffer
    // with its rows copied to the top.
    mLockIsSource = mSourceCopy.size() >= size_t(mAllocWidth) * size_t(mAllocHeight);
    if (!mLockIsSource) {
        mLockBuffer = TPixelBuffer::Zeroed(size_t(mAllocWidth) * size_t(mAllocHeight));
        if (mLockBuffer.empty())
            return false;
        std::copy_n(mSourceCopy.data(), size_t(w) * mFilledRows, mLockBuffer.data());
    }
    mTexturePending = true;
    mMemoryCurrent = true;
    return true;
}

// Not a plain getter: it may allocate and upload. Code that is about to use mTextureName directly
// calls this first, as the copies and FillRect do.
unsigned TGLTextureData::GetTextureName()
{
    MakePendingTexture();
    return mTextureName;
}

// Turns the pixels waiting in memory into a texture. For 100 filled rows in a 256x256 allocation
// it allocates without data, uploads rows 0 to 99 and clears the other 156; when all rows are
// filled, a single upload does it.
void TGLTextureData::MakePendingTexture()
{
    if (!mTexturePending)
        return;
    // Cleared before the attempt, so a failed allocation is reported once and not tried again at
    // each use.
    mTexturePending = false;
    // The filled rows go up straight from memory, the rest is cleared.
    const TColor32* memory = MemoryCopy();
    const bool whole = mFilledRows == mAllocHeight;
    // Leaves on failure, and also when the allocation itself already carried all the rows.
    if (!AllocateTexture(whole ? memory : nullptr) || whole)
        return;
    if (mFilledRows) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, mLevel, 0, 0, GLsizei(mAllocWidth), GLsizei(mFilledRows), GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, memory);
    }
    ClearRows(mFilledRows);
}

// The pointer lasts only until the buffer behind it is replaced, which OwnLockBuffer, FillSurface
// and Clear can do.
TColor32* TGLTextureData::MemoryCopy()
{
    return mLockIsSource ? mSourceCopy.data() : mLockBuffer.data();
}

// Separates the lock buffer from the source copy before someone writes to it. With keep, the
// filled rows are copied over zeroes; without it the contents are unspecified and the caller must
// overwrite them all. If memory runs out it returns null and mLockIsSource stays set, so
// MemoryCopy still finds the pixels.
TColor32* TGLTextureData::OwnLockBuffer(bool keep)
{
    if (!mLockIsSource)
        return mLockBuffer.data();
    const size_t count = size_t(mAllocWidth) * size_t(mAllocHeight);
    mLockBuffer = keep ? TPixelBuffer::Zeroed(count) : TPixelBuffer::Allocate(count);
    if (mLockBuffer.empty())
        return nullptr;
    if (keep)
        std::copy_n(mSourceCopy.data(), size_t(mAllocWidth) * mFilledRows, mLockBuffer.data());
    mLockIsSource = false;
    return mLockBuffer.data();
}

// Specifies the whole storage anew. No row length is set here, so the pixels must lie mAllocWidth
// to a row, and GL_UNPACK_ROW_LENGTH must be 0 on entry; hence the resets after partial uploads.
void TGLTextureData::Upload(const TColor32* pixels)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, mLevel, GL_RGBA, GLsizei(mAllocWidth), GLsizei(mAllocHeight), 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
}

// Zeroes the rows from first to the end of the texture currently bound; it does not bind one
// itself.
void TGLTextureData::ClearRows(unsigned first)
{
    // 256 KiB, 64 rows of the widest loaded image: made once, and read
    // from memory that stays mapped for every surface after.
    static const TPixelBuffer zeros = TPixelBuffer::Zeroed(size_t(64) * kImageMaxSide);
    if (first >= mAllocHeight || mAllocWidth == 0)
        return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Besides needing a larger block, such a width would make step 0 below, and the loop would
    // never advance.
    if (mAllocWidth > zeros.size()) {
        // Wider than any loaded image: a created texture, cleared from a
        // block of its own.
        TPixelBuffer rows = TPixelBuffer::Zeroed(size_t(mAllocWidth) * (mAllocHeight - first));
        if (!rows.empty())
            glTexSubImage2D(GL_TEXTURE_2D, mLevel, 0, GLint(first), GLsizei(mAllocWidth),
                            GLsizei(mAllocHeight - first), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
        return;
    }
    // As many whole rows as the zero block holds. Its 256 KiB are 65536 pixels, so a width of 300
    // gives 218 rows, and a height of 500 is cleared in bands of 218, 218 and 64.
    const unsigned step = unsigned(zeros.size() / mAllocWidth);
    for (unsigned y = first; y < mAllocHeight; y += step) {
        const unsigned rows = std::min(step, mAllocHeight - y);
        glTexSubImage2D(GL_TEXTURE_2D, mLevel, 0, GLint(y), GLsizei(mAllocWidth), GLsizei(rows), GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, zeros.data());
    }
}

// Replaces the top-left w x h of the surface with pixels packed w to a row, keeping a copy in
// mSourceCopy. Null pixels succeed without changing anything.
bool TGLTextureData::FillSurface(unsigned w, unsigned h, TColor32* pixels)
{
    if (!pixels)
        return true;
    // What the fill leaves alone stays as it was, on the GPU and in memory.
    MakePendingTexture();
    // Must come before mSourceCopy is replaced further down: while it doubles as the lock buffer,
    // the old pixels and the full allocation size exist only there.
    if (!HasFlag(kSlow) && mLockIsSource && !OwnLockBuffer(true))
        return false;
    const size_t count = size_t(w) * size_t(h);
    TPixelBuffer copy = TPixelBuffer::Allocate(count);
    if (count && copy.empty())
        return false;
    // The new copy is complete before the old one is released, so pixels may point into the old
    // source copy.
    std::copy_n(pixels, count, copy.data());
    mSourceCopy = std::move(copy);
    TPixelBuffer& memory = HasFlag(kSlow) ? mSlowBuffer : mLockBuffer;
    const unsigned rows = std::min(h, mAllocHeight), columns = std::min(w, mAllocWidth);
    if (memory.size() >= size_t(mAllocWidth) * size_t(mAllocHeight)) {
        // The two buffers differ in pitch: a 300-wide fill of a 256-wide allocation copies 256
        // pixels a row, stepping 300 in the source and 256 in the target.
        for (unsigned r = 0; r < rows; ++r)
            std::copy_n(&mSourceCopy[size_t(r) * w], columns, &memory[size_t(r) * mAllocWidth]);
    }
    if (HasFlag(kSlow) || mTextureName == kNoTexture)
        return true;
    mMemoryCurrent = true;
    if (HasFlag(kMipmap)) {
        // The texture gets a new name here, so a name obtained before a mipmapped fill must not be
        // kept.
        glDeleteTextures(1, &mTextureName);
        glGenTextures(1, &mTextureName);
        glBindTexture(GL_TEXTURE_2D, mTextureName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, GLint(w), GLint(h), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                          mSourceCopy.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    if (w == mAllocWidth && h == mAllocHeight) {
        Upload(mSourceCopy.data());
        return true;
    }
    // Only what fits the allocation; the rest of it stays as cleared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Makes OpenGL step w pixels from row to row even when fewer columns are taken. It is global
    // state, so it goes back to 0 before other uploads assume packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(w));
    glTexSubImage2D(GL_TEXTURE_2D, mLevel, 0, 0, GLsizei(columns), GLsizei(rows), GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, mSourceCopy.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

// Hands out the whole allocation from its first pixel, padding included, with the pitch in pixels
// rather than bytes. A normal texture is read back first; a pending or slow one is served from
// memory. Changes reach an existing texture only through Unlock.
bool TGLTextureData::Lock(TColor32** pixels, unsigned* pitch)
{
    if (!pixels || !pitch)
        return false;
    *pitch = mAllocWidth;
    if (HasFlag(kSlow)) {
        *pixels = mSlowBuffer.data();
        return true;
    }
    if (mTexturePending) {
        // The pixels are still only in memory: nothing to read back, and
        // the caller may write anywhere.
        *pixels = OwnLockBuffer(true);
        // Set only after OwnLockBuffer has used the old count to copy the filled rows. From now on
        // all rows count as filled, so the later upload includes whatever the caller writes below
        // the image.
        mFilledRows = mAllocHeight;
        // An empty allocation yields a null buffer without this being a failure.
        return *pixels || mAllocWidth == 0 || mAllocHeight == 0;
    }
    if (mTextureName != kNoTexture && mAllocWidth && mAllocHeight) {
        // Read back whole, so what the buffer held before does not matter.
        TColor32* buffer = OwnLockBuffer(false);
        if (!buffer)
            return false;
        glFinish();
        glBindTexture(GL_TEXTURE_2D, mTextureName);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, buffer);
        glFinish();
        mMemoryCurrent = true;
    }
    *pixels = MemoryCopy();
    return true;
}

// Never reads back from the driver: after FillRect, WritePixels or a copy into the texture it
// returns null until the memory is brought up to date, for instance by Lock. Slow surfaces need no
// such test, since their buffer is the only copy.
const TColor32* TGLTextureData::GetMemoryPixels(unsigned* pitch) const
{
    const TPixelBuffer& memory = HasFlag(kSlow) ? mSlowBuffer : mLockIsSource ? mSourceCopy : mLockBuffer;
    if (!pitch || memory.empty() || !(HasFlag(kSlow) || mMemoryCurrent))
        return nullptr;
    *pitch = mAllocWidth;
    return memory.data();
}

// Ends a Lock by sending memory to the texture. Without kAlpha the image's pixels are first made
// opaque, whatever alpha the caller wrote.
void TGLTextureData::Unlock()
{
    TColor32* pixels = HasFlag(kSlow) ? mSlowBuffer.data() : MemoryCopy();
    if (!HasFlag(kAlpha) && pixels) {
        // Never into the source copy.
        if (!HasFlag(kSlow) && mLockIsSource)
            pixels = OwnLockBuffer(true);
        // Only the image is made opaque, not its padding: 200 rows of 300 pixels in a 512x512
        // allocation.
        const unsigned rows = std::min(mHeight, mAllocHeight), columns = std::min(mWidth, mAllocWidth);
        for (unsigned y = 0; pixels && y < rows; ++y)
            for (unsigned x = 0; x < columns; ++x)
                pixels[size_t(y) * mAllocWidth + x].SetAlpha(255);
    }
    // A texture not made yet takes the pixels from memory when it is.
    if (HasFlag(kSlow) || mTexturePending || !pixels || mTextureName == kNoTexture)
        return;
    glFinish();
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    if (HasFlag(kMipmap)) {
        // The smaller levels follow the new pixels too.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, GLint(mAllocWidth), GLint(mAllocHeight), GL_BGRA,
                          GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    } else {
        Upload(pixels);
    }
    glFinish();
    mMemoryCurrent = true;
}

// Sends a block straight to the texture without the read-back of a Lock. This route passes alpha
// on unchanged and touches a single level, so opaque and mipmapped textures use the base class, as
// do slow surfaces and those without a texture name. The pitch is in pixels.
void TGLTextureData::WritePixels(int x, int y, int w, int h, const TColor32* pixels, int pitch)
{
    if (HasFlag(kSlow) || !HasFlag(kAlpha) || HasFlag(kMipmap) || mTextureName == kNoTexture) {
        TTextureData::WritePixels(x, y, w, h, pixels, pitch);
        return;
    }
    TRect block;
    block.Intersect(TRect(x, y, x + w, y + h), TRect(0, 0, int(mAllocWidth), int(mAllocHeight)));
    if (block.right <= block.left || block.bottom <= block.top)
        return;
    // Skips what the cut removed: with x = -5 the block starts at column 0 and reading starts 5
    // pixels into each row.
    const TColor32* first = pixels + size_t(block.top - y) * pitch + (block.left - x);
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glTexSubImage2D(GL_TEXTURE_2D, mLevel, block.left, block.top, block.right - block.left, block.bottom - block.top,
                    GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The lock buffer was bypassed, so it no longer matches the texture.
    mMemoryCurrent = false;
}

// Zeroes both copies of the surface. If the texture is still pending, only memory is touched and
// the texture stays unmade.
void TGLTextureData::Clear()
{
    if (HasFlag(kSlow)) {
        std::fill_n(mSlowBuffer.data(), mSlowBuffer.size(), TColor32());
        return;
    }
    if (mTextureName == kNoTexture && !mTexturePending)
        return;
    // The source copy must not be wiped, so a shared buffer is replaced by a zeroed one instead.
    if (mLockIsSource) {
        mLockBuffer = TPixelBuffer::Zeroed(size_t(mAllocWidth) * size_t(mAllocHeight));
        mLockIsSource = false;
    } else {
        std::fill_n(mLockBuffer.data(), mLockBuffer.size(), TColor32());
    }
    // With no filled rows, a pending texture is later made by clearing alone, with no pixels
    // uploaded.
    mFilledRows = 0;
    mMemoryCurrent = true;
    if (mTexturePending)
        return;
    glBindTexture(GL_TEXTURE_2D, mTextureName);
    ClearRows(0);
}

// Replaces pixels without blending; right and bottom are exclusive. A slow surface is filled in
// memory, a texture on the GPU only, which leaves its memory copy out of date.
void TGLTextureData::FillRect(int left, int top, int right, int bottom, const TColor& colour)
{
    TColor fill = colour;
    if (!HasFlag(kAlpha))
        fill.a = 1.0f;
    // Bad rectangles come from callers' arithmetic: cut them to the storage
    // rather than write outside it.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, int(mAllocWidth));
    bottom = std::min(bottom, int(mAllocHeight));
    if (right <= left || bottom <= top)
        return;
    if (HasFlag(kSlow)) {
        const TColor32 c(fill);
        for (int y = top; y < bottom; ++y)
            std::fill_n(&mSlowBuffer[size_t(y) * mAllocWidth + size_t(left)], right - left, c);
        return;
    }
    // Makes a pending texture first, since the fill has to land on top of the pixels waiting in
    // memory.
    if (GetTextureName() == kNoTexture)
        return;
    kxgl::FillTexture(mTextureName, left, top, right - left, bottom - top, fill.r, fill.g, fill.b, fill.a);
    mMemoryCurrent = false;
    RestoreScissor();
}

// Turns pure magenta (255, 0, 255) into the cleared pixel value and makes all other pixels opaque,
// overwriting any partial alpha they had. It works on the whole allocation, padding included.
void TGLTextureData::ProcessColor()
{
    if (mColourKeyed)
        return;
    // Set before the work, so later calls return at once, even if Lock fails below.
    mColourKeyed = true;
    // Has to precede Unlock, which would otherwise set alpha to 255 across the image and undo the
    // keying.
    SetFlag(kAlpha, true);
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!Lock(&pixels, &pitch) || !pixels)
        return;
    const size_t count = size_t(mAllocWidth) * size_t(mAllocHeight);
    for (size_t i = 0; i < count; ++i) {
        TColor32& p = pixels[i];
        if (p.Red() == 255 && p.Green() == 0 && p.Blue() == 255)
            p = TColor32();
        else
            p.SetAlpha(255);
    }
    Unlock();
}

// Copies a rectangle of this image, or all of it when source is null, with its top-left corner at
// (x, y) of the destination texture, or of the screen or open render target when there is none.
// Pixels are replaced, not blended. A slow surface cannot be a destination.
void TGLTextureData::CopyPixels(int x, int y, const TRect* source, std::shared_ptr<TTexture> destination)
{
    TGLTextureData* target = destination ? static_cast<TGLTextureData*>(destination->GetData()) : nullptr;
    if (target && target->IsSlow())
        return;
    TGLDisplayHandler* handler = Handler();
    if (!handler)
        return;
    TRect from = source ? *source : TRect(0, 0, int(mWidth), int(mHeight));

    if (target)
        glDisable(GL_SCISSOR_TEST);
    else
        glEnable(GL_SCISSOR_TEST);
    // Blending is turned off for the copy both through the handler and in OpenGL directly; the
    // handler's mode is put back at the end.
    const TRenderer::EBlendMode savedBlend = handler->GetBlendMode();
    handler->SetBlendMode(TRenderer::kBlendOpaque);
    glDisable(GL_BLEND);

    if (!IsSlow() && !target)
        Draw(x, y, from, true);
    else if (!IsSlow())
        CopyToTexture(x, y, from, target);
    else if (!target)
        CopySlowToScreen(x, y, from);
    else
        CopySlowToTexture(x, y, from, target);

    handler->SetBlendMode(savedBlend);
    RestoreScissor();
}

// Draws the source rectangle as a textured quad through the handler. Viewport, clipping rectangle,
// current texture and 2D mode are each saved and given back, so it can be called in the middle of
// other drawing.
void TGLTextureData::Draw(int x, int y, const TRect& source, bool toScreen)
{
    TGLDisplayHandler* handler = Handler();
    TRenderer* renderer = TRenderer::GetInstance();
    const bool began2d = !renderer->In2d();
    const TRenderer::EBlendMode blend = handler->GetBlendMode();
    if (began2d)
        handler->Begin2d();
    // Set again after Begin2d, so that the caller's mode holds whatever Begin2d does to it.
    handler->SetBlendMode(blend);

    const float w = float(source.right - source.left), h = float(source.bottom - source.top);
    const float displayWidth = float(handler->GetDisplayWidth());
    const float displayHeight = float(handler->GetDisplayHeight());
    // The image's top-left corner lands at (x, y) of the scene or of the open
    // render target (toScreen), or upside down on the bottom row.
    TVec2 corners[4] = {TVec2(0, 0), TVec2(w, 0), TVec2(w, h), TVec2(0, h)};
    const TVec2 offset{float(x), float(y)};
    // Upside down, the image's top edge goes to displayHeight: with a display 600 high and h =
    // 100, the top lies at 600 and the bottom at 500, before the offset is added.
    if (!toScreen) {
        corners[0] = TVec2(0, displayHeight);
        corners[1] = TVec2(w, displayHeight);
        corners[2] = TVec2(w, displayHeight - h);
        corners[3] = TVec2(0, displayHeight - h);
    }
    // Texture coordinates are fractions of the allocation, not of the image: the right edge of a
    // 300-wide image in 512 is at about 0.586. The 1 avoids a division by zero.
    const float aw = float(mAllocWidth ? mAllocWidth : 1), ah = float(mAllocHeight ? mAllocHeight : 1);
    const TVec2 uv[2] = {TVec2(float(source.left) / aw, float(source.top) / ah),
                         TVec2(float(source.right) / aw, float(source.bottom) / ah)};
    TTransformedLitVert vertices[4];
    CreateVertsFromRect(offset, vertices, corners, uv, TMat3(), 1.0f, TColor(1, 1, 1, 1));

    handler->PushViewport(0, 0, int(displayWidth), int(displayHeight));
    renderer->PushClippingRectangle(TURect(0, 0, unsigned(displayWidth), unsigned(displayHeight)));
    TGLTextureData* saved = handler->GetTextureData();
    handler->SetTextureData(this);
    TVertexSet set(vertices, 4);
    handler->DrawVertices(TRenderer::kDrawTriangleFan, set);
    handler->SetTextureData(saved);
    renderer->PopClippingRectangle();
    handler->PopViewport();
    if (began2d)
        handler->End2d();
}

void TGLTextureData::CopyToTexture(int x, int y, const TRect& source, TGLTextureData* destination)
{
    // Cut to both images so that the copy never reads or writes outside a
    // texture; the source rectangle itself is not clamped by the caller.
    TRect from = CutToImage(source, mAllocWidth, mAllocHeight);
    // The target moves by what the cut took off: source.left = -4 with x = 10 starts reading at 0
    // and writing at 14.
    int dx = x + (from.left - source.left), dy = y + (from.top - source.top);
    int w = from.right - from.left, h = from.bottom - from.top;
    // A target left of the texture gives up its hidden columns: dx = -6 moves from.left right by 6
    // and narrows w by 6.
    if (dx < 0) { from.left -= dx; w += dx; dx = 0; }
    if (dy < 0) { from.top -= dy; h += dy; dy = 0; }
    w = std::min(w, int(destination->mAllocWidth) - dx);
    h = std::min(h, int(destination->mAllocHeight) - dy);
    // The GetTextureName calls also make both textures if they are pending, which the direct use
    // of mTextureName below needs.
    if (w <= 0 || h <= 0 || destination->GetTextureName() == kNoTexture || GetTextureName() == kNoTexture)
        return;
    kxgl::CopyTexture(mTextureName, from.left, from.top, w, h, destination->mTextureName, dx, dy);
    destination->mMemoryCurrent = false;
}

// Uploads part of the slow buffer directly into the destination, cut to the destination's image,
// not its padding.
void TGLTextureData::CopySlowToTexture(int x, int y, const TRect& source, TGLTextureData* destination)
{
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    TRect t;
    t.Intersect(TRect(x, y, x + sw, y + sh), TRect(0, 0, int(destination->mWidth), int(destination->mHeight)));
    // The source pixel that matches the cut target corner: x = -8 with source.left = 0 gives
    // t.left = 0 and sx = 8.
    int sx = source.left + t.left - x, sy = source.top + t.top - y;
    // Keep the read inside this surface's buffer.
    if (sx < 0) { t.left -= sx; sx = 0; }
    if (sy < 0) { t.top -= sy; sy = 0; }
    t.right = std::min(t.right, t.left + int(mAllocWidth) - sx);
    t.bottom = std::min(t.bottom, t.top + int(mAllocHeight) - sy);
    if (t.right <= t.left || t.bottom <= t.top || destination->GetTextureName() == kNoTexture)
        return;
    glBindTexture(GL_TEXTURE_2D, destination->mTextureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length and skips let OpenGL pick the rectangle out of the whole buffer, so no packed
    // temporary copy is needed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(mAllocWidth));
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, sx);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, sy);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.left, t.top, t.right - t.left, t.bottom - t.top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, mSlowBuffer.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    destination->mMemoryCurrent = false;
}

// Draws the slow buffer with glDrawPixels, needing no texture, so the surface's size is not bound
// by the driver's texture limit.
void TGLTextureData::CopySlowToScreen(int x, int y, const TRect& source)
{
    TGLDisplayHandler* handler = Handler();
    const TRect from = CutToImage(source, mWidth, mHeight);
    if (from.right <= from.left || from.bottom <= from.top)
        return;
    // Where the source's top-left corner lands, moved by what the cut took
    // off its top and left.
    const int px = x + (from.left - source.left), py = y + (from.top - source.top);
    const int displayWidth = int(handler->GetDisplayWidth()), displayHeight = int(handler->GetDisplayHeight());
    const int targetHeight = handler->GetRenderTargetHeight();

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, displayWidth, 0, displayHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, displayWidth, displayHeight);
    // OpenGL would otherwise apply the bound texture to the drawn pixels as well.
    glDisable(GL_TEXTURE_2D);

    // Rows go top-down on the scene (flipped) and bottom-up in a render
    // target, where texture row 0 is the lowest row. The raster position
    // starts valid at the origin and is moved by a bitmap of no size, which
    // may take it off the surface without invalidating it.
    int rasterY;
    // A height other than 0 means a render target is open. With a display 600 high and py = 10, a
    // target 256 high starts at 600 - 256 + 10 = 354 and goes up, while the scene starts at 590
    // and goes down.
    if (targetHeight) {
        glPixelZoom(1.0f, 1.0f);
        rasterY = displayHeight - targetHeight + py;
    } else {
        glPixelZoom(1.0f, -1.0f);
        rasterY = displayHeight - py;
    }
    glRasterPos2i(0, 0);
    glBitmap(0, 0, 0, 0, float(px), float(rasterY), nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(mAllocWidth));
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, from.left);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, from.top);
    glDrawPixels(from.right - from.left, from.bottom - from.top, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 mSlowBuffer.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelZoom(1.0f, 1.0f);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Back to the handler's viewport.
    int l, t, r, b;
    // glViewport was called above without telling the handler, so its own record still holds the
    // earlier rectangle and can be applied again.
    handler->GetViewport(&l, &t, &r, &b);
    handler->SetViewport(l, t, r, b);
}
