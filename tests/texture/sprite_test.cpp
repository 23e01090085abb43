// Sprite trees without drawing: draw-record composition, layer order, covered
// rectangles, child removal and the bounding-box hit test.
#include "core/asset/asset_manager.h"
#include "core/render/sprite.h"
#include "core/render/texture.h"

#include "cpu_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SpriteTree : public testing::Test {
protected:
    std::shared_ptr<TTexture> Texture(unsigned w, unsigned h) { return TTexture::Create(w, h, true); }

    // A new fixture is built for each test. Both members exist before the test body runs and
    // outlive the sprites and textures local to it.
    TAssetManager mAssets;
    TCpuSurfaces mSurfaces;
};

// A spec that just moves to (x, y), with alpha 1 and scale 1. Blend -1 means none of its own, so
// composition may take the parent's.
TDrawSpec At(float x, float y, unsigned flags = 0, int blend = -1)
{
    TDrawSpec drawSpec(TVec2(x, y), 1, 1, flags);
    drawSpec.mBlend = blend;
    return drawSpec;
}

TEST_F(SpriteTree, ComposesWithTheParentSpec)
{
    // The flip bits 1 and 2 combine by exclusive or, so 1 with 1 gives 0. Other bits come from the
    // sprite alone: its own 4 stays, the parent's 4 and 8 are ignored.
    struct {
        const char* what;
        unsigned ownFlags, parentFlags, flags;
        int ownBlend, parentBlend, blend;
    } cases[] = {
        {"flips cancel", 1, 1, 0, -1, -1, -1},
        {"flips combine", 2 | 4, 1, 1 | 2 | 4, -1, -1, -1},
        {"parent's other flags stay out", 0, 4 | 8, 0, -1, -1, -1},
        {"blend inherited", 0, 0, 0, -1, 2, 2},
        {"own blend kept", 0, 0, 0, 4, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<TSprite> s = TSprite::Create(0);
        s->GetSpec().mFlags = c.ownFlags;
        s->GetSpec().mBlend = c.ownBlend;
        TDrawSpec composed = s->Compose(At(0, 0, c.parentFlags, c.parentBlend));
        EXPECT_EQ(composed.mFlags, c.flags);
        EXPECT_EQ(composed.mBlend, c.blend);
    }

    // The own matrix applies first: scale 2 about the sprite's origin, then
    // the parent's translation; alpha multiplies, colour stays the sprite's.
    std::shared_ptr<TSprite> s = TSprite::Create(0);
    s->GetSpec() = TDrawSpec(TVec2(10, 0), 0.5f, 2, 0);
    s->GetSpec().mColor = TColor(1, 0, 0, 1);
    TDrawSpec parent = At(100, 50);
    parent.mAlpha = 0.5f;
    parent.mColor = TColor(0, 1, 0, 1);
    TDrawSpec composed = s->Compose(parent);
    // (1, 1) doubles to (2, 2), moves by (10, 0) to (12, 2), and the parent takes it to (112, 52).
    // Scaling after the parent's move would give other numbers.
    TVec2 p = TVec2(1, 1) * composed.mMatrix;
    EXPECT_FLOAT_EQ(p.x, 112);
    EXPECT_FLOAT_EQ(p.y, 52);
    EXPECT_FLOAT_EQ(composed.mAlpha, 0.25f);
    // The parent's tint has g = 1, so 0 shows that it did not replace the sprite's red.
    EXPECT_FLOAT_EQ(composed.mColor.g, 0);
}

TEST_F(SpriteTree, ChildrenStayInStableLayerOrder)
{
    std::shared_ptr<TSprite> root = TSprite::Create(0);
    std::vector<std::shared_ptr<TSprite>> made;
    for (int layer : {2, -1, 0, 2, -3, 0}) {
        made.push_back(TSprite::Create(layer));
        root->AddChild(made.back());
    }
    std::vector<TSprite*> order;
    for (const auto& child : root->GetChildren())
        order.push_back(child.get());
    // Layers ascend as -3, -1, 0, 0, 2, 2. Children 2 and 5 share layer 0, and 0 and 3 share layer
    // 2; each pair keeps the order in which it was added.
    std::vector<TSprite*> expected = {made[4].get(), made[1].get(), made[2].get(),
                                      made[5].get(), made[0].get(), made[3].get()};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(made[0]->GetParent(), root.get());

    EXPECT_TRUE(root->RemoveChild(made[2]));
    // The vector still owns the removed sprite, so its parent pointer can be read; it must be
    // cleared, or it could outlive the parent.
    EXPECT_EQ(made[2]->GetParent(), nullptr);
    EXPECT_FALSE(root->RemoveChild(made[2]));
    EXPECT_EQ(root->GetChildren().size(), 5u);
    root->RemoveChildren();
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_EQ(made[0]->GetParent(), nullptr);
}

TEST_F(SpriteTree, CoveredRectangles)
{
    std::shared_ptr<TSprite> s = TSprite::Create(0, Texture(20, 10));
    struct {
        const char* what;
        TDrawSpec own;
        TRect rect;
    } cases[] = {
        {"centred", TDrawSpec(TVec2(100, 100), 1, 1, 0), TRect(90, 95, 110, 105)},
        {"scaled", TDrawSpec(TVec2(100, 100), 1, 2, 0), TRect(80, 90, 120, 110)},
        {"with a centre", TDrawSpec(TVec2(100, 100), 1, 1, TDrawSpec::kUseCenter), TRect(100, 100, 120, 110)},
        {"source rectangle", TDrawSpec(TVec2(0, 0), 1, 1, TDrawSpec::kUseSource | TDrawSpec::kUseCenter),
         TRect(0, 0, 4, 6)},
        {"turned a quarter", TDrawSpec(TVec2(100, 100), 1, 1, 0), TRect(95, 90, 105, 110)},
    };
    // The centre is the point of the image that lands on the position: with (0, 0) the 20 x 10
    // texture extends right and down from (100, 100).
    cases[2].own.mCenter = TVec2(0, 0);
    // The size comes from the source, not the texture: 6 - 2 = 4 wide and 8 - 2 = 6 high.
    cases[3].own.mSource = TRect(2, 2, 6, 8);
    // The turn is about the sprite's own position, so 20 x 10 becomes 10 x 20 around the same
    // (100, 100).
    cases[4].own.mMatrix.Rotate(float(M_PI / 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s->GetSpec() = c.own;
        TRect r = s->GetRect(TDrawSpec(), 0);
        // Rotation leaves float dust: compare within a pixel.
        EXPECT_NEAR(r.left, c.rect.left, 1);
        EXPECT_NEAR(r.top, c.rect.top, 1);
        EXPECT_NEAR(r.right, c.rect.right, 1);
        EXPECT_NEAR(r.bottom, c.rect.bottom, 1);
    }
}

TEST_F(SpriteTree, RectanglesOfTreesFollowTheDepth)
{
    // A root without a texture, a child of 10 x 10 at (0, 0) and, below it,
    // a hidden grandchild of 10 x 10 centred at (55, 55) of the child.
    std::shared_ptr<TSprite> root = TSprite::Create(0);
    // Left lies beyond right here, which stands for nothing covered: the minimum or maximum of
    // such an edge with a real one gives the real one.
    EXPECT_EQ(root->GetRect(TDrawSpec(), -1), TRect(10000000, 10000000, -10000000, -10000000));
    std::shared_ptr<TSprite> child = TSprite::Create(0, Texture(10, 10));
    child->GetSpec() = TDrawSpec(TVec2(5, 5), 1, 1, 0);
    std::shared_ptr<TSprite> grandchild = TSprite::Create(1, Texture(10, 10));
    grandchild->GetSpec() = TDrawSpec(TVec2(55, 55), 1, 1, 0);
    grandchild->SetVisible(false);
    root->AddChild(child);
    child->AddChild(grandchild);

    TDrawSpec parent = At(100, 0);
    EXPECT_EQ(root->GetRect(parent, 0), TRect(10000000, 10000000, -10000000, -10000000));
    EXPECT_EQ(root->GetRect(parent, 1), TRect(100, 0, 110, 10));
    // The grandchild's centre is 100 + 5 + 55 = 160 across and 5 + 55 = 60 down, so it reaches to
    // (165, 65). It counts although it is hidden.
    EXPECT_EQ(root->GetRect(parent, 2), TRect(100, 0, 165, 65));
    // Depth -1 sets no limit, while 0 stops at the sprite itself and each further step admits one
    // more generation.
    EXPECT_EQ(root->GetRect(parent, -1), TRect(100, 0, 165, 65));
    EXPECT_EQ(child->GetRect(parent, 0), TRect(100, 0, 110, 10));
}

TEST_F(SpriteTree, BoundingBoxHitTest)
{
    std::shared_ptr<TSprite> s = TSprite::Create(0, Texture(20, 10));
    s->GetSpec() = TDrawSpec(TVec2(100, 100), 1, 1, 0);
    // The box runs from (90, 95) to (110, 105). Left and top edges belong to it, right and bottom
    // edges do not.
    struct {
        int x, y;
        bool hit;
    } cases[] = {{90, 95, true}, {109, 104, true}, {110, 100, false}, {100, 105, false}, {89, 100, false}};
    for (const auto& c : cases)
        EXPECT_EQ(s->HitTest(TPoint(c.x, c.y), TDrawSpec(), -1, -1), c.hit) << c.x << ", " << c.y;

    s->SetVisible(false);
    // Hiding stops the hit test, unlike GetRect, which still counts hidden sprites.
    EXPECT_FALSE(s->HitTest(TPoint(100, 100), TDrawSpec(), -1, -1));
    std::shared_ptr<TSprite> bare = TSprite::Create(0);
    EXPECT_FALSE(bare->HitTest(TPoint(0, 0), TDrawSpec(), -1, -1));
}

TEST_F(SpriteTree, LiveCountAndIdentity)
{
    // Counting from the present value keeps the test independent of sprites alive elsewhere.
    int before = gSpriteCount;
    {
        std::shared_ptr<TSprite> root = TSprite::Create(0);
        // The root holds the sole reference to this child, so leaving the block must release both.
        root->AddChild(TSprite::Create(1));
        EXPECT_EQ(gSpriteCount, before + 2);
        EXPECT_TRUE(root->IsKindOf(TSprite::ClassId()));
        EXPECT_STREQ(root->GetTypeName(), "TSprite");
    }
    EXPECT_EQ(gSpriteCount, before);
}

} // namespace
