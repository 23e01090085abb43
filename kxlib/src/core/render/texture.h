#pragma once
// TTexture: the shared image object of the whole system. Window bitmaps,
// sprites, item images, glyph caches, particles, cursors and render targets
// are all textures. A texture is an asset, always held by shared_ptr, and
// cached in the asset manager under a handle string made from its image
// name and load flags: asking twice for the same image while the first
// texture lives returns the same object, and once nobody holds it the next
// request loads it again.
//
// A texture owns one surface (TTextureData) that holds the pixels; the
// surface knows how to load an image file into itself (texture_load.cpp).
//
// Image names: "name[.png|.jpg][?options]". The options are words found
// anywhere after the last "?": "slow" (a CPU-only surface, also simple),
// "simple" (shown only by pixel copies and as the cursor), "alpha",
// "mipmap". A name without an extension tries ".png", then ".jpg".
//
// Nothing here writes to the debug log: callers report missing images.

#include "core/asset/asset.h"
#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"

#include <memory>

class TTextureData;
struct TDrawSpec;

class TTexture : public TAsset {
public:
    // The flags of Get and GetMerged.
    enum EGetFlags : unsigned {
        kGetMipmap = 1,
        kGetAlpha = 2,     // the texture has transparency
        kGetNoAlpha = 4,   // it has none; with neither, a PNG decides
    };

    ~TTexture() override;

    static TClassId ClassId();
    const char* GetTypeName() const override;
    bool IsKindOf(TClassId classId) const override;

    // --- The cache ---

    // The cached texture of the image, or a new one loaded from its file;
    // empty when it cannot be loaded. A live texture is returned as it is,
    // whatever flags it was made with.
    static std::shared_ptr<TTexture> Get(str name, unsigned flags = 0);
    // As Get, for a simple texture with alpha decided by the image.
    static std::shared_ptr<TTexture> GetSimple(str name);
    // The image with the mask's red channel as its alpha; only kGetMipmap
    // counts among the flags. A mask without an extension tries ".jpg",
    // then ".png".
    static std::shared_ptr<TTexture> GetMerged(str image, str mask, unsigned flags = 0);
    // A blank (transparent black) texture for render targets, captures and
    // picking; empty when the surface cannot be allocated. No size limit.
    static std::shared_ptr<TTexture> Create(unsigned width, unsigned height, bool alpha);

    // A new texture registered under the handle (an empty handle stands for
    // "%lx:tex:r" of the texture's address).
    static std::shared_ptr<TTexture> InternalNew(str handle);
    // The live texture under the handle, else empty.
    static std::shared_ptr<TTexture> InternalGet(str handle);

    // --- Drawing and pixels ---

    void Release() override;
    void Restore() override;
    // A draw record at (x, y) with the alpha, scaled by scale and turned by
    // rotation (radians) about that point; then the draw-record form.
    virtual void DrawSprite(float x, float y, float alpha, float scale, float rotation,
                            unsigned flags);
    // One quad of the draw record's source rectangle (else the whole image) through
    // the renderer, in 2D mode only; simple textures are never drawn.
    virtual void DrawSprite(const TDrawSpec& drawSpec);
    // Copies the source rectangle (null: the whole image), clamped to the
    // image, to (x, y) of the destination (empty: the drawing surface).
    // Refused inside a frame or a render target.
    virtual void CopyPixels(int x, int y, const TRect* source,
                            std::shared_ptr<TTexture> destination = std::shared_ptr<TTexture>());
    virtual unsigned GetWidth();
    virtual unsigned GetHeight();
    // The allocation's size for loaded images: image size plus the margins,
    // each rounded up to an even number.
    TPoint GetInternalSize() const;

    bool Lock(TColor32** pixels, unsigned* pitch);
    void Unlock();
    // The pixels kept in memory, for readers that must not wait for the
    // GPU (the game's hit tests read them on every mouse move); null when
    // the surface keeps none that match what it shows. Alpha is as stored:
    // a texture without alpha draws opaque whatever its pixels hold.
    const TColor32* PeekPixels(unsigned* pitch) const;
    bool IsSimple() const;
    bool HasAlpha() const;
    TTextureData* GetData() const { return mData.get(); }

    // The maker of new surfaces. Null (the default) is the display
    // handler's; tests put a CPU-only surface here to exercise the cache and
    // the loader without a graphics context.
    using TSurfaceFactory = TTextureData* (*)();
    static void SetSurfaceFactory(TSurfaceFactory factory);

protected:
    TTexture();
    // Registers a texture made by a subclass under the handle.
    static void Register(const std::shared_ptr<TTexture>& texture, str handle);
    // The handle of an unnamed texture: its own address.
    str AddressHandle() const;

private:
    std::unique_ptr<TTextureData> mData;
};
