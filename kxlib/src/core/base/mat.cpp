/*
 * Builds and combines the 2D and 3D matrices. Scale and the rotations multiply a small matrix onto
 * the right of the current one, so steps take effect in the order they are called. The 2D steps go
 * through Multiply2x2, which leaves the translation alone, while the 3D ones use the full product.
 * OffsetPerspective instead overwrites whatever the matrix held.
 */
#include "core/base/mat.h"

#include <cmath>

TMat3::TMat3()
    : TMat3(1, 0, 0,
            0, 1, 0,
            0, 0, 1)
{
}

TMat3::TMat3(float m00, float m01, float m02,
             float m10, float m11, float m12,
             float m20, float m21, float m22)
    : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
{
}

TMat3& TMat3::Scale(float s)
{
    return Scale(s, s);
}

TMat3& TMat3::Scale(float sx, float sy)
{
    *this = Multiply2x2(*this, TMat3(sx, 0, 0, 0, sy, 0, 0, 0, 1));
    return *this;
}

TMat3& TMat3::Rotate(float angle)
{
    // A quarter turn has c = 0 and s = 1 and takes (1, 0) to (0, 1).
    float c = std::cos(angle);
    float s = std::sin(angle);
    *this = Multiply2x2(*this, TMat3(c, s, 0, -s, c, 0, 0, 0, 1));
    return *this;
}

TVec2 operator*(const TVec2& p, const TMat3& m)
{
    return TVec2(p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[2][0],
                 p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[2][1]);
}

TVec2 operator*(const TMat3& m, const TVec2& p)
{
    return TVec2(m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2],
                 m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2]);
}

TMat3 operator*(const TMat3& a, const TMat3& b)
{
    TMat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

TMat3 Multiply2x2(const TMat3& a, const TMat3& b)
{
    // With a translated by (5, 7) and b scaling by 2, row 2 stays (5, 7); the full product would
    // give (10, 14). Any translation in b is ignored.
    TMat3 r;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j];
        r.m[i][2] = 0;
    }
    for (int j = 0; j < 3; ++j)
        r.m[2][j] = a.m[2][j];
    return r;
}

TMat4::TMat4()
    : TMat4(1, 0, 0, 0,
            0, 1, 0, 0,
            0, 0, 1, 0,
            0, 0, 0, 1)
{
}

TMat4::TMat4(float m00, float m01, float m02, float m03,
             float m10, float m11, float m12, float m13,
             float m20, float m21, float m22, float m23,
             float m30, float m31, float m32, float m33)
    : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
{
}

// Takes the full product, so a translation already in row 3 is scaled too, unlike in TMat3::Scale.
TMat4& TMat4::Scale(float x, float y, float z)
{
    *this = *this * TMat4(x, 0, 0, 0,
                          0, y, 0, 0,
                          0, 0, z, 0,
                          0, 0, 0, 1);
    return *this;
}

TMat4& TMat4::RotateAxis(const TVec3& axis, float angle)
{
    float s = std::sin(angle);
    float c = std::cos(angle);
    float t = 1 - c;
    float x = axis.x, y = axis.y, z = axis.z;
    *this = *this * TMat4(t * x * x + c,     t * x * y + s * z, t * x * z - s * y, 0,
                          t * x * y - s * z, t * y * y + c,     t * y * z + s * x, 0,
                          t * x * z + s * y, t * y * z - s * x, t * z * z + c,     0,
                          0,                 0,                 0,                 1);
    return *this;
}

TMat4& TMat4::RotateY(float angle)
{
    // A quarter turn takes (1, 0, 0) to (0, 0, -1).
    return RotateAxis(TVec3(0, 1, 0), angle);
}

namespace {

// Turns an offset in half-viewports into the shear of the projection; at a
// magnitude of exactly 1 the shear is infinite, so a fixed far-off value
// stands in for it whichever the sign.
float OffsetShear(float offset)
{
    float magnitude = std::fabs(offset);
    if (magnitude == 1.0f)
        return -10000.0f;
    // 0.5 gives 1 and 0.75 gives 3; the sign of the offset is kept below magnitude 1.
    return offset / (1 - magnitude);
}

} // namespace

TMat4& TMat4::OffsetPerspective(float nearZ, float farZ, float fovY, float aspect, const TVec2& offset)
{
    // The cotangent of half the field of view; a fovY of 0 would divide by zero.
    float k = std::cos(fovY / 2) / std::sin(fovY / 2);
    // farZ must differ from nearZ. With 1 and 101, depth is 1.01 and depthOffset -1.01: z = 1
    // gives 0, and z = 101 gives 101, which the divide by w turns into 1.
    float depth = farZ / (farZ - nearZ);
    float depthOffset = -nearZ * farZ / (farZ - nearZ);
    *this = TMat4(k / aspect,           0,                    0,              0,
                  0,                    k,                    0,              0,
                  OffsetShear(offset.x), OffsetShear(offset.y), depth,        1,
                  0,                    0,                    depthOffset,    0);
    return *this;
}

TVec4 operator*(const TVec4& v, const TMat4& m)
{
    float r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + v.w * m.m[3][j];
    return TVec4(r[0], r[1], r[2], r[3]);
}

TVec3 operator*(const TVec3& v, const TMat4& m)
{
    // Column 3 of m is not read, so a projected point needs the TVec4 form to get its w.
    float r[3];
    for (int j = 0; j < 3; ++j)
        r[j] = v.x * m.m[0][j] + v.y * m.m[1][j] + v.z * m.m[2][j] + m.m[3][j];
    return TVec3(r[0], r[1], r[2]);
}

TMat4 operator*(const TMat4& a, const TMat4& b)
{
    // A separate result, since Scale and RotateAxis assign the product back to the matrix they
    // pass as a.
    TMat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j]
                      + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}
