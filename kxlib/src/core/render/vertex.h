#pragma once
// The small value types everything is drawn with: the pre-transformed vertex
// and its whole-surface twin, the vertex-set handle the renderer's draw calls
// take, the quad builder, the sprite drawing record and the 2D-mode guard.

#include "core/base/color.h"
#include "core/base/mat.h"
#include "core/base/rect.h"
#include "core/base/vec.h"

// A vertex in pixels relative to the current viewport's top-left corner.
// The back end reads it with a stride of 32 bytes, so the layout is fixed.
struct TTransformedLitVert {
    TVec3 position;   // z must stay within -1..1
    float rhw = 0;    // not used in drawing
    TColor32 diffuse; // multiplied with the texel
    TColor32 specular;
    TVec2 uv;         // 0..1 across the texture's allocation, v = 0 at the top
};

// The same layout, in pixels of the whole drawing surface (display or render
// target) rather than of the viewport; still clipped to the viewport.
struct TPreScaledTransformedLitVert : TTransformedLitVert {
};

static_assert(sizeof(TTransformedLitVert) == 32, "the back end reads vertices with a stride of 32");
static_assert(sizeof(TPreScaledTransformedLitVert) == 32, "the back end reads vertices with a stride of 32");

// A handle on a caller-owned vertex array for one draw. Not copyable: it is
// made on the stack around the draw, and the array must outlive it.
class TVertexSet {
public:
    enum EVertexType {
        kTransformed = 2,
        kPreScaled = 3,
    };

    TVertexSet(TTransformedLitVert* vertices, unsigned count)
        : mType(kTransformed), mVertices(vertices), mCount(count) {}
    TVertexSet(TPreScaledTransformedLitVert* vertices, unsigned count)
        : mType(kPreScaled), mVertices(vertices), mCount(count) {}
    TVertexSet(const TVertexSet&) = delete;
    TVertexSet& operator=(const TVertexSet&) = delete;

    void SetCount(unsigned count) { mCount = count; }

    int GetType() const { return mType; }
    const TTransformedLitVert* GetVertices() const { return mVertices; }
    unsigned GetCount() const { return mCount; }

private:
    int mType;
    TTransformedLitVert* mVertices;
    unsigned mCount;
};

// Fills the four vertices of a quad. The corners (top-left, top-right,
// bottom-right, bottom-left) are transformed by the matrix in place, so the
// caller's array holds the transformed corners afterwards; uv[0] is the
// top-left and uv[1] the bottom-right texture corner. The result is a
// triangle fan. Alpha is clamped to 0..1; the colour's channels are not (an
// out-of-range channel keeps the low 8 bits of its scaled value).
void CreateVertsFromRect(const TVec2& offset, TTransformedLitVert* vertices, TVec2* corners,
                         const TVec2* uv, const TMat3& matrix, float alpha, const TColor& colour);

// How one sprite is placed and coloured.
struct TDrawSpec {
    enum EFlags {
        kFlipX = 1,
        kFlipY = 2,
        kUseSource = 4, // draw mSource of the image, else the whole image
        kUseCenter = 8, // mCenter maps to the matrix's origin, else the middle
    };

    TMat3 mMatrix;      // corners transform as row vectors; translation in row 2
    TVec2 mCenter;      // in source-rectangle pixels from its top-left corner
    TColor mColor{1, 1, 1, 1}; // r, g, b tint the texels; a is not used
    float mAlpha = 1;
    TRect mSource;      // image pixels
    unsigned mFlags = 0;
    int mBlend = -1;    // a TRenderer::EBlendMode, or -1 to leave it unchanged

    TDrawSpec() = default;
    // Identity scaled by scale (the translation stays unscaled), placed at
    // position.
    TDrawSpec(const TVec2& position, float alpha, float scale, unsigned flags);
};

// Enters the renderer's 2D mode for a scope. When 2D mode was already on,
// the guard's own Begin2d fails and it never ends the outer mode.
class TBegin2d {
public:
    TBegin2d();
    ~TBegin2d() { Done(); }
    TBegin2d(const TBegin2d&) = delete;
    TBegin2d& operator=(const TBegin2d&) = delete;

    // Ends 2D mode if this guard began it; a second call does nothing.
    void Done();

private:
    bool mBegan;
};
