#pragma once
// TSprite: a node of a sprite tree. Each sprite draws its texture with its
// own draw record composed with the record its parent hands down (matrix
// applied before the parent's, alpha multiplied, flips combined, blend
// inherited when its own is -1; colour, centre and source stay its own),
// and keeps children ordered by layer: negative layers are drawn under the
// sprite's texture, the others above it.
//
// The tree answers the rectangle it covers on screen and whether a point
// hits a non-transparent pixel of it; the pixel test draws the tree into a
// tiny render target shared by all sprites, so it works only outside a
// frame.
//
// Sprites are always held by shared pointers (Create); a parent holds its
// children, a child knows its parent by a plain back pointer that removal
// clears.

#include "core/base/classid.h"
#include "core/base/rect.h"
#include "core/render/vertex.h"

#include <memory>
#include <vector>

class TTexture;

class TSprite : public std::enable_shared_from_this<TSprite> {
public:
    static std::shared_ptr<TSprite> Create(int layer, std::shared_ptr<TTexture> texture = nullptr);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    static TClassId ClassId();
    virtual const char* GetTypeName() const;
    virtual bool IsKindOf(TClassId classId) const;

    // Draws the sprite and, while depth is not 0, its children to depth - 1
    // (a negative depth has no limit). Nothing when hidden.
    virtual void Draw(const TDrawSpec& parent, int depth);
    // The covered rectangle, children included (hidden ones too). Without
    // a texture and children it is the inverted {1e7, 1e7, -1e7, -1e7}.
    virtual TRect GetRect(const TDrawSpec& parent, int depth);
    // Whether the point hits the tree: inside the rectangle (half-open) and,
    // for a threshold of 0 or more, over a pixel whose alpha is at least the
    // threshold. A negative threshold tests the rectangle alone. False
    // without a texture, when hidden, or when the pick target is refused.
    bool HitTest(const TPoint& point, const TDrawSpec& parent, int threshold, int depth);

    virtual void SetTexture(std::shared_ptr<TTexture> texture);
    std::shared_ptr<TTexture> GetTexture() const { return mTexture; }

    // Appends the child, makes this its parent and restores layer order.
    void AddChild(const std::shared_ptr<TSprite>& child);
    // Found by identity: its parent is cleared and the list lets it go.
    virtual bool RemoveChild(const std::shared_ptr<TSprite>& child);
    void RemoveChildren();
    // Stable: children of equal layers keep their order.
    virtual void ResortSprites();
    // Owners may change the list directly; ResortSprites afterwards.
    std::vector<std::shared_ptr<TSprite>>& GetChildren() { return mChildren; }
    TSprite* GetParent() const { return mParent; }

    // This sprite's draw record composed with its parent's.
    TDrawSpec Compose(const TDrawSpec& parent) const;

    TDrawSpec& GetSpec() { return mSpec; }
    int GetLayer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }

protected:
    explicit TSprite(int layer);

private:
    TSprite* mParent = nullptr;
    bool mVisible = true;
    int mLayer;
    std::shared_ptr<TTexture> mTexture;
    TDrawSpec mSpec;
    std::vector<std::shared_ptr<TSprite>> mChildren;
};

// The number of live sprites, and the 4 x 4 render target their pixel
// tests share: made at the first test, let go with the last sprite.
extern int gSpriteCount;
extern std::shared_ptr<TTexture> gPickTarget;
