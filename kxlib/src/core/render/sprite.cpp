/*
 * Draws, measures and hit-tests a tree of sprites by recursion: a node composes its own record
 * with the one handed down and passes the result on with depth lowered by one. Draw relies on the
 * child list being sorted by layer, an order that AddChild restores. HitTest builds on the other
 * two, first rejecting by GetRect, then drawing the tree into the shared pick target and reading
 * one pixel back.
 */
#include "core/render/sprite.h"

#include "core/render/renderer.h"
#include "core/render/texture.h"

#include <algorithm>

int gSpriteCount = 0;
std::shared_ptr<TTexture> gPickTarget;

namespace {

// What an empty subtree measures: the union with anything is that thing.
const TRect kNoRect(10000000, 10000000, -10000000, -10000000);

} // namespace

TSprite::TSprite(int layer) : mLayer(layer)
{
    gSpriteCount++;
}

TSprite::~TSprite()
{
    // Children held elsewhere outlive this sprite, so their back pointers are cleared before it
    // goes.
    RemoveChildren();
    mTexture.reset();
    if (--gSpriteCount == 0)
        gPickTarget.reset();
}

std::shared_ptr<TSprite> TSprite::Create(int layer, std::shared_ptr<TTexture> texture)
{
    std::shared_ptr<TSprite> sprite(new TSprite(layer));
    if (texture)
        sprite->SetTexture(texture);
    return sprite;
}

TClassId TSprite::ClassId()
{
    return KxClassIdOf(&TSprite::ClassId);
}

const char* TSprite::GetTypeName() const
{
    return "TSprite";
}

bool TSprite::IsKindOf(TClassId classId) const
{
    return classId == ClassId();
}

void TSprite::SetTexture(std::shared_ptr<TTexture> texture)
{
    mTexture = texture;
}

void TSprite::AddChild(const std::shared_ptr<TSprite>& child)
{
    if (!child || child.get() == this)
        return;
    // Leaving the old parent first keeps the child out of two lists; adding it again to the same
    // parent moves it behind its equals in layer.
    if (child->mParent)
        child->mParent->RemoveChild(child);
    child->mParent = this;
    mChildren.push_back(child);
    ResortSprites();
}

bool TSprite::RemoveChild(const std::shared_ptr<TSprite>& child)
{
    auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found == mChildren.end())
        return false;
    (*found)->mParent = nullptr;
    // Keep the child alive until the list no longer refers to it.
    std::shared_ptr<TSprite> keep = *found;
    mChildren.erase(found);
    return true;
}

void TSprite::RemoveChildren()
{
    for (const std::shared_ptr<TSprite>& child : mChildren)
        child->mParent = nullptr;
    mChildren.clear();
}

void TSprite::ResortSprites()
{
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [](const std::shared_ptr<TSprite>& a, const std::shared_ptr<TSprite>& b) {
                         return a->mLayer < b->mLayer;
                     });
}

TDrawSpec TSprite::Compose(const TDrawSpec& parent) const
{
    const unsigned flips = TDrawSpec::kFlipX | TDrawSpec::kFlipY;
    TDrawSpec drawSpec = mSpec;
    // Points are row vectors, so the left matrix acts first: own placement, then the parent's.
    drawSpec.mMatrix = mSpec.mMatrix * parent.mMatrix;
    drawSpec.mAlpha = mSpec.mAlpha * parent.mAlpha;
    // Equal flips cancel: own X with a parent's X and Y leaves Y. The other flags are the sprite's
    // own.
    drawSpec.mFlags = (mSpec.mFlags & ~flips) | ((mSpec.mFlags ^ parent.mFlags) & flips);
    if (mSpec.mBlend == -1)
        drawSpec.mBlend = parent.mBlend;
    return drawSpec;
}

void TSprite::Draw(const TDrawSpec& parent, int depth)
{
    if (!mVisible)
        return;
    TDrawSpec drawSpec = Compose(parent);
    // One iterator serves both loops: the second goes on where the first met a layer of 0 or more.
    // In an unsorted list a negative layer behind that place would be drawn above the texture.
    auto child = mChildren.begin();
    if (depth != 0)
        for (; child != mChildren.end() && (*child)->mLayer < 0; ++child)
            (*child)->Draw(drawSpec, depth - 1);
    if (mTexture)
        mTexture->DrawSprite(drawSpec);
    if (depth != 0)
        for (; child != mChildren.end(); ++child)
            (*child)->Draw(drawSpec, depth - 1);
}

TRect TSprite::GetRect(const TDrawSpec& parent, int depth)
{
    TDrawSpec drawSpec = Compose(parent);
    TRect rect = kNoRect;
    if (mTexture) {
        TVec2 size = drawSpec.mFlags & TDrawSpec::kUseSource
                         ? TVec2(float(drawSpec.mSource.right - drawSpec.mSource.left),
                                 float(drawSpec.mSource.bottom - drawSpec.mSource.top))
                         : TVec2(float(mTexture->GetWidth()), float(mTexture->GetHeight()));
        // The offset puts the pivot at the origin. A 10 x 4 texture without centre or source spans
        // (-5, -2) to (5, 2) before the matrix.
        TVec2 offset = drawSpec.mFlags & TDrawSpec::kUseCenter ? -drawSpec.mCenter : size * -0.5f;
        const TVec2 corners[4] = {offset, offset + TVec2(size.x, 0), offset + TVec2(0, size.y),
                                  offset + size};
        TVec2 first = corners[0] * drawSpec.mMatrix;
        float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
        for (const TVec2& corner : corners) {
            TVec2 p = corner * drawSpec.mMatrix;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // The casts cut toward zero: 2.7 becomes 2 and -2.7 becomes -2.
        rect = TRect(int(minX), int(minY), int(maxX), int(maxY));
    }
    if (depth != 0)
        for (const std::shared_ptr<TSprite>& child : mChildren)
            rect.Union(rect, child->GetRect(drawSpec, depth - 1));
    return rect;
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parent, int threshold, int depth)
{
    if (!mTexture || !mVisible)
        return false;
    // Hidden children widen this rectangle, but the pixel test does not draw them.
    TRect rect = GetRect(parent, depth);
    if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom)
        return false;
    if (threshold < 0)
        return true;

    // The tree is drawn so that the point lands on pixel (1, 1) of the
    // target, whose alpha then tells how opaque the tree is there.
    if (!gPickTarget)
        gPickTarget = TTexture::Create(4, 4, true);
    TRenderer* renderer = TRenderer::GetInstance();
    if (!gPickTarget || !renderer->BeginRenderTarget(gPickTarget, TRenderer::kRenderTargetAlphaMask))
        return false;
    renderer->FillRect(TURect(1, 1, 2, 2), TColor(0, 0, 0, 0));
    {
        TBegin2d twoD;
        TDrawSpec shifted = parent;
        // The shift goes into the parent's translation, after the scaling and rotation, so it
        // counts in surface pixels. A point at x = 120 adds -119, which brings it to 1.
        shifted.mMatrix.m[2][0] += 1.0f - float(point.x);
        shifted.mMatrix.m[2][1] += 1.0f - float(point.y);
        Draw(shifted, depth);
    }
    renderer->EndRenderTarget();

    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!gPickTarget->Lock(&pixels, &pitch))
        return false;
    // Row 1, column 1: the pitch counts pixels here, not bytes.
    int alpha = pixels[pitch + 1].Alpha();
    gPickTarget->Unlock();
    // A threshold of 0 accepts even alpha 0, so it hits anywhere in the rectangle; 1 asks for some
    // opacity.
    return threshold <= alpha;
}
