#include "core/window/image_window.h"

#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"
#include "core/window/window_style.h"

namespace {

// A quarter turn, as the sprite matrix takes it.
const float kQuarterTurn = 1.5707964f;

// An image extent at a scale from a description: never negative, and small
// enough for any rectangle sum.
unsigned ScaledExtent(unsigned extent, float scale)
{
    const float scaled = float(extent) * scale + 0.5f;
    if (!(scaled >= 1.0f))
        return 0;
    return scaled >= float(TWindow::kLayoutLimit) ? unsigned(TWindow::kLayoutLimit) : unsigned(scaled);
}

} // namespace

TWindow* TImageDynamicCreate()
{
    return new TImage(true);
}

TImage::TImage(bool cacheable)
{
    if (cacheable)
        mFlags |= kFlagCacheable;
    // Through SetFlags, so that a modal window this image covers learns it.
    SetFlags(GetFlags() | kFlagOpaque);
}

TImage::~TImage() = default;

TClassId TImage::ClassId()
{
    static const TClassId id = RegisterFactory(&TImageDynamicCreate);
    return id;
}

bool TImage::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

void TImage::Init(TWindowStyle& style)
{
    const str image = style.GetString("image", str());
    const str mask = style.GetString("mask", str());
    const float scale = float(style.GetNumber("scale", 1.0));
    const bool alpha = style.GetBool("alpha", false);
    const bool mipmap = style.GetBool("mipmap", false);
    mDrawFlags = (style.GetBool("hflip", false) ? kMirrorX : 0u) | (style.GetBool("vflip", false) ? kMirrorY : 0u);
    mRotated = style.GetBool("rotate", false);

    unsigned flags = 0;
    if (alpha) {
        flags |= TTexture::kGetAlpha;
        SetFlags(GetFlags() & ~unsigned(kFlagOpaque));
    }
    if (mipmap)
        flags |= TTexture::kGetMipmap;
    std::shared_ptr<TTexture> texture;
    if (image.length() && mask.length())
        texture = TTexture::GetMerged(image, mask, flags);
    else if (image.length())
        texture = TTexture::Get(image, flags);
    SetTexture(texture, scale);

    // The layout keeps a size a window already has; a size the description
    // gives must win over the texture's, so that axis starts again from 0.
    const bool width = style.Has("w");
    const bool height = style.Has("h");
    if (width || height)
        SetWindowSize(width ? 0 : GetWindowWidth(), height ? 0 : GetWindowHeight());
    TWindow::Init(style);
}

void TImage::Draw()
{
    if (!mTexture)
        return;
    TWindowRenderer* renderer = TWindowManager::CurrentRenderer();
    TDrawSpec spec(TVec2(0, 0), mAlpha, mScale, mDrawFlags | TDrawSpec::kUseCenter);
    if (mRotated) {
        // The image's bottom-left corner goes to the window's top-left, and
        // the turn brings the rest into the swapped rectangle.
        spec.mCenter = TVec2(0, float(mTexture->GetHeight()));
        spec.mMatrix.Rotate(kQuarterTurn);
    }
    renderer->DrawSprite(mTexture, spec);
}

void TImage::SetTexture(std::shared_ptr<TTexture> texture, float scale)
{
    mTexture = std::move(texture);
    mScale = scale;
    SizeToTexture();
    TWindowManager::RequestRedraw();
}

void TImage::SetRotate(bool rotate)
{
    if (rotate == mRotated)
        return;
    mRotated = rotate;
    SizeToTexture();
    TWindowManager::RequestRedraw();
}

void TImage::SetDrawFlags(unsigned flags)
{
    mDrawFlags = flags;
    TWindowManager::RequestRedraw();
}

void TImage::SizeToTexture()
{
    if (!mTexture)
        return;
    const unsigned width = ScaledExtent(mTexture->GetWidth(), mScale);
    const unsigned height = ScaledExtent(mTexture->GetHeight(), mScale);
    if (mRotated)
        SetWindowSize(height, width);
    else
        SetWindowSize(width, height);
}
