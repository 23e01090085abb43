#include "core/render/vertex.h"

#include "core/render/renderer.h"

#include <cstring>

namespace {

// Scaled and truncated, then only the low byte kept: the quad builder
// trusts its colours to be in range and never clamps them.
unsigned char ChannelByte(float c)
{
    return static_cast<unsigned char>(static_cast<int>(c * 255.0f) & 0xFF);
}

unsigned char AlphaByte(float alpha)
{
    int a = static_cast<int>(alpha * 255.0f);
    return static_cast<unsigned char>(a < 0 ? 0 : a > 255 ? 255 : a);
}

} // namespace

void CreateVertsFromRect(const TVec2& offset, TTransformedLitVert* vertices, TVec2* corners,
                         const TVec2* uv, const TMat3& matrix, float alpha, const TColor& colour)
{
    memset(static_cast<void*>(vertices), 0, 4 * sizeof(TTransformedLitVert));
    const unsigned char a = AlphaByte(alpha);
    const TColor32 diffuse(ChannelByte(colour.r), ChannelByte(colour.g), ChannelByte(colour.b), a);
    const TColor32 specular(0, 0, 0, 255);
    // Corner order top-left, top-right, bottom-right, bottom-left.
    const TVec2 texture[4] = {
        TVec2(uv[0].x, uv[0].y), TVec2(uv[1].x, uv[0].y),
        TVec2(uv[1].x, uv[1].y), TVec2(uv[0].x, uv[1].y),
    };
    for (int i = 0; i < 4; ++i) {
        corners[i] = corners[i] * matrix;
        TTransformedLitVert& v = vertices[i];
        v.diffuse = diffuse;
        v.specular = specular;
        v.position = TVec3(corners[i].x + offset.x, corners[i].y + offset.y, 0.1f);
        v.rhw = 0.5f;
        v.uv = texture[i];
    }
}

TDrawSpec::TDrawSpec(const TVec2& position, float alpha, float scale, unsigned flags)
    : mAlpha(alpha), mFlags(flags)
{
    if (scale != 1.0f)
        mMatrix.Scale(scale);
    mMatrix.m[2][0] = position.x;
    mMatrix.m[2][1] = position.y;
    mMatrix.m[2][2] = 1.0f;
}

TBegin2d::TBegin2d() : mBegan(TRenderer::GetInstance()->Begin2d())
{
}

void TBegin2d::Done()
{
    if (!mBegan)
        return;
    mBegan = false;
    TRenderer::GetInstance()->End2d();
}
