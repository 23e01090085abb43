#pragma once
// TImage: the window that shows one texture. Descriptions create it as
// "Bitmap"; buttons use it for the images of their layers and sliders for
// their thumb. The window takes the texture's size times its scale (width
// and height exchanged while it is turned a quarter turn), unless the
// description gives a size of its own.
//
// An image is opaque unless its description says it has transparency
// ("alpha"): a full-size opaque image makes its modal window opaque, and
// the window manager then skips what lies beneath.

#include "core/window/window.h"

#include <memory>

class TTexture;

class TImage;
TWindow* TImageDynamicCreate();

class TImage : public TWindow {
public:
    // Draw flags: the image mirrored.
    enum EDrawFlags : unsigned {
        kMirrorX = 1,
        kMirrorY = 2,
    };

    // A cacheable image carries kFlagCacheable; every image starts opaque.
    explicit TImage(bool cacheable);
    ~TImage() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TImage"; }
    bool IsKindOf(TClassId id) const override;

    // "image", "mask", "scale", "alpha", "mipmap", "hflip", "vflip",
    // "rotate", then the window's own keys; "w" and "h" beat the texture.
    void Init(TWindowStyle& style) override;
    void Draw() override;

    // Sizes the window to the texture at that scale; an empty texture shows
    // nothing and leaves the size alone.
    void SetTexture(std::shared_ptr<TTexture> texture, float scale);
    const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }
    // Turned a quarter turn clockwise, filling the window from its top-left.
    void SetRotate(bool rotate);
    bool IsRotated() const { return mRotated; }
    void SetDrawFlags(unsigned flags);
    unsigned GetDrawFlags() const { return mDrawFlags; }
    float GetScale() const { return mScale; }

private:
    void SizeToTexture();

    std::shared_ptr<TTexture> mTexture;
    float mScale = 1.0f;
    float mAlpha = 1.0f;
    unsigned mDrawFlags = 0;
    bool mRotated = false;
};
