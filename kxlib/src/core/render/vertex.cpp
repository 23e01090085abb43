#include "core/render/vertex.h"

#include "core/render/renderer.h"

#include <cmath>
#include <cstring>

namespace {

// Scaled and truncated, then only the low byte kept: the quad builder
// trusts its colours to be in range and never clamps them. The byte is
// taken from the truncated value itself, not an int cast of it: a colour
// animated far past 1 (or to NaN, which gives 0) is no undefined cast.
unsigned char ChannelByte(float c)
{
    double low = std::fmod(std::trunc(double(c * 255.0f)), 256.0);
    if (std::isnan(low))
        return 0;
    return static_cast<unsigned char>(low < 0 ? low + 256 : low);
}

// Clamped; a NaN gives 0.
unsigned char AlphaByte(float alpha)
{
    float a = alpha * 255.0f;
    if (!(a > 0))
        return 0;
    return a >= 255.0f ? 255 : static_cast<unsigned char>(a);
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
