/*
 * Keeps a text's drawn pixels in the atlas, so that a text drawn again unchanged costs one batch
 * of textured triangles instead of its segments. Draw replays what is kept; after it fails,
 * Repeats tells whether the same key has come twice in a row, which makes Keep worthwhile. Keep
 * sorts overlapping segments into layers, has Place find atlas room for them and writes their
 * pixels. Drop gives the pixels up but leaves the key known, so they can be made again.
 */
#include "core/render/text_cache.h"

#include "core/render/renderer.h"
#include "core/render/text_atlas.h"
#include "core/render/texture.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Plain text needs two to four layers (neighbouring glyphs share edge
// pixels), pens add more; a text needing more than this is drawn directly.
const size_t kMaxLayers = 8;

void Extend(TRect* box, int x0, int x1, int y)
{
    box->left = std::min(box->left, x0);
    box->right = std::max(box->right, x1);
    box->top = std::min(box->top, y);
    box->bottom = std::max(box->bottom, y + 1);
}

// Inverted, so the first Extend sets every edge and an untouched box shows right <= left.
const TRect kNoBox(INT_MAX, INT_MAX, INT_MIN, INT_MIN);

// The two triangles of a layer: its surface rectangle showing its atlas
// rectangle texel for pixel.
void AddQuad(std::vector<TPreScaledTransformedLitVert>* vertices, const TRect& surface, const TRect& atlas)
{
    const float side = TTextAtlas::kSide;
    const int corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners) {
        TPreScaledTransformedLitVert v;
        v.position = TVec3(float(corner[0] ? surface.right : surface.left),
                           float(corner[1] ? surface.bottom : surface.top), 0.1f);
        v.rhw = 0.5f;
        v.diffuse = TColor32(255, 255, 255, 255);
        v.specular = TColor32(0u);
        v.uv = TVec2((corner[0] ? atlas.right : atlas.left) / side, (corner[1] ? atlas.bottom : atlas.top) / side);
        vertices->push_back(v);
    }
}

} // namespace

bool TTextCache::TKey::operator==(const TKey& o) const
{
    // The surface size is not part of the key; Draw compares it separately.
    return left == o.left && top == o.top && height == o.height && scale == o.scale && lineGap == o.lineGap &&
           alpha == o.alpha && scroll == o.scroll && hoveredLink == o.hoveredLink;
}

TTextCache::~TTextCache()
{
    ReleaseArea();
}

bool TTextCache::Applies()
{
    TRenderer* renderer = TRenderer::GetInstance();
    TGLDisplayHandler* handler = renderer->GetDisplayHandler();
    if (!renderer->In2d() || !handler || !handler->RenderTargetIsScreen())
        return false;
    if (handler->GetCullMode() != TRenderer::kCullNone)
        return false;
    // A layer's rectangle can hold transparent texels between its glyphs, so the blend mode must
    // leave the surface unchanged at alpha 0.
    TRenderer::EBlendMode blend = handler->GetBlendMode();
    if (blend != TRenderer::kBlendNormal && blend != TRenderer::kBlendAdditiveAlpha)
        return false;
    return TKxMiniVecDraw::GetInstance()->IsCalibrated();
}

bool TTextCache::Draw(const TKey& key)
{
    if (!mKept || !(key == mKey))
        return false;
    TRenderer* renderer = TRenderer::GetInstance();
    TGLDisplayHandler* handler = renderer->GetDisplayHandler();
    if (TPoint(int(handler->GetDisplayWidth()), int(handler->GetDisplayHeight())) != mSurface)
        return false;   // kept as the old surface cut it
    // Tested before the generation, because a text without layers may never have asked for the
    // atlas.
    if (mLayers.empty()) {
        // Nothing of it shows on the surface.
        if (mDrewLines)
            renderer->SetTexture(std::shared_ptr<TTexture>());
        return true;
    }
    if (mAtlas->GetGeneration() != mGeneration) {
        // The atlas was emptied for room: the pixels must be made again.
        Drop();
        return false;
    }
    static std::vector<TPreScaledTransformedLitVert> vertices;
    vertices.clear();
    // Layers go in the order of their numbers, so overlapping pixels blend in the order of the
    // segments.
    for (const TLayer& layer : mLayers)
        AddQuad(&vertices, layer.surface, layer.atlas);

    // Texel for pixel whatever the caller's filtering; the segments would
    // have left no texture current.
    TRenderer::EFilteringMode filtering = handler->GetFilteringMode();
    renderer->SetFilteringMode(TRenderer::kFilterPoint);
    renderer->SetTexture(mAtlas->GetTexture());
    TVertexSet set(vertices.data(), unsigned(vertices.size()));
    renderer->DrawVertices(TRenderer::kDrawTriangles, set);
    renderer->SetTexture(std::shared_ptr<TTexture>());
    renderer->SetFilteringMode(filtering);
    return true;
}

bool TTextCache::Repeats(const TKey& key)
{
    // A new key is only remembered, so a text that changes at every draw is not rasterised. The
    // same key again returns true unless Keep has refused it, and a refusal lasts until the key
    // changes or Forget is called.
    if (mSeen && key == mKey)
        return !mRefused;
    Drop();
    mRefused = false;
    mSeen = true;
    mKey = key;
    return false;
}

bool TTextCache::Keep(const TKey& key, const std::vector<TKxMiniVecDraw::TScreenSegment>& segments,
                      bool drewLines)
{
    Drop();
    mSeen = true;
    mKey = key;
    mDrewLines = drewLines;
    // The failing returns below leave this set, so Repeats does not ask for the same work at the
    // next draw.
    mRefused = true;   // until the pixels are kept

    // What reaches the surface: the surface cuts the segments, and a
    // transparent segment changes nothing under the blend modes that apply.
    TGLDisplayHandler* handler = TRenderer::GetInstance()->GetDisplayHandler();
    const int surfaceWidth = int(handler->GetDisplayWidth()), surfaceHeight = int(handler->GetDisplayHeight());
    mSurface = TPoint(surfaceWidth, surfaceHeight);
    // Cuts the segment to the surface, with x1 exclusive: -5 to 12 becomes 0 to 12.
    auto visible = [&](const TKxMiniVecDraw::TScreenSegment& s, int* x0, int* x1) {
        *x0 = std::max(s.x0, 0);
        *x1 = std::min(s.x1, surfaceWidth);
        return *x0 < *x1 && s.y >= 0 && s.y < surfaceHeight && s.colour.Alpha() != 0;
    };
    TRect box = kNoBox;
    int x0 = 0, x1 = 0;
    for (const auto& s : segments) {
        if (visible(s, &x0, &x1))
            Extend(&box, x0, x1, s.y);
    }
    // Nothing visible counts as kept, with no layers: Draw then succeeds without drawing.
    if (box.right <= box.left) {
        mKept = true;
        mRefused = false;
        return true;
    }
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (w > TTextAtlas::kSide || h > TTextAtlas::kSide)
        return false;

    // The n-th segment to reach a pixel goes into layer n.
    std::vector<uint8_t> depth(size_t(w) * h, 0);
    std::vector<std::vector<TColor32>> layers;
    std::vector<TRect> bounds;
    for (const auto& s : segments) {
        if (!visible(s, &x0, &x1))
            continue;
        size_t row = size_t(s.y - box.top) * w;
        for (int x = x0; x < x1; ++x) {
            size_t at = row + size_t(x - box.left);
            // A pixel's count never exceeds the number of layers, so a new layer is needed just
            // when they are equal. The third segment over a pixel reads 2 and goes to layer 2.
            size_t layer = depth[at]++;
            if (layer == layers.size()) {
                if (layer == kMaxLayers)
                    return false;
                layers.emplace_back(size_t(w) * h, TColor32(0u));
                bounds.push_back(kNoBox);
            }
            layers[layer][at] = s.colour;
            Extend(&bounds[layer], x, x + 1, s.y);
        }
    }
    if (!Place(bounds))
        return false;

    TTextureData* atlas = mAtlas->GetTexture()->GetData();
    for (size_t k = 0; k < mLayers.size(); ++k) {
        const TRect& b = mLayers[k].surface;
        const TRect& place = mLayers[k].atlas;
        // Steps from the corner of the whole box to that of the layer, with w as the row length.
        // For a box at (10, 20), 50 wide, and bounds at (14, 22) this is 2 * 50 + 4 = 104.
        const TColor32* first = layers[k].data() + size_t(b.top - box.top) * w + size_t(b.left - box.left);
        atlas->WritePixels(place.left, place.top, place.right - place.left, place.bottom - place.top, first, w);
    }
    mKept = true;
    mRefused = false;
    return true;
}

// Finds atlas room for every layer, emptying the atlas once if it asks for
// that.
bool TTextCache::Place(const std::vector<TRect>& bounds)
{
    if (!mAtlas)
        mAtlas = TTextAtlas::Get();
    if (!mAtlas)
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned generation = mAtlas->GetGeneration();
        // Set before the first allocation, since a Drop after a partial placing releases its area
        // under this generation.
        mGeneration = generation;
        bool placed = true;
        for (const TRect& b : bounds) {
            TRect place;
            if (!mAtlas->Allocate(b.right - b.left, b.bottom - b.top, &place)) {
                placed = false;
                break;
            }
            mLayers.push_back(TLayer{b, place});
            mArea += (b.right - b.left) * (b.bottom - b.top);
        }
        if (placed)
            return true;
        // Gives back the layers already placed. If the atlas was emptied meanwhile, the generation
        // has moved on and the second attempt starts from an empty texture.
        Drop();
        if (mAtlas->GetGeneration() == generation)
            return false;   // full of pixels still drawn
    }
    return false;
}

void TTextCache::Forget()
{
    Drop();
    mSeen = false;
    mRefused = false;
}

// Leaves mSeen, mKey and mRefused alone, so Repeats still recognises the text and a refusal
// stands.
void TTextCache::Drop()
{
    ReleaseArea();
    mLayers.clear();
    mKept = false;
}

void TTextCache::ReleaseArea()
{
    if (mAtlas && mArea)
        mAtlas->Release(mArea, mGeneration);
    // Zeroed so that a second call does not release the same area twice.
    mArea = 0;
}
