#pragma once
// Row-major float matrices for row vectors: a point transforms as p' = p x M,
// and a product A x B applies A first. TMat3 is the 2D affine transform of
// sprites, text and vertex sets: rows 0 and 1 hold the linear part, row 2 the
// translation (tx, ty, 1). TMat4 serves the renderer's 3D paths; its row-major
// storage for row vectors is exactly OpenGL's column-major layout for column
// vectors, so &m[0][0] can go to glLoadMatrixf unchanged. Angles in radians.

#include "core/base/vec.h"

struct TMat3 {
    float m[3][3];

    TMat3();
    TMat3(float m00, float m01, float m02,
          float m10, float m11, float m12,
          float m20, float m21, float m22);

    // Scale and Rotate change only the linear part and apply after it, so the
    // translation stays put: a sprite turns and grows about its own position.
    TMat3& Scale(float s);
    TMat3& Scale(float sx, float sy);
    // Positive angles turn clockwise on a screen whose y grows downwards.
    TMat3& Rotate(float angle);
};

// The point transform p x m, translation from row 2.
TVec2 operator*(const TVec2& p, const TMat3& m);
// The column-vector form m x p with the translation in the third column, for
// callers that keep their matrix transposed. Not the same as p x m.
TVec2 operator*(const TMat3& m, const TVec2& p);
TMat3 operator*(const TMat3& a, const TMat3& b);
// The product of the 2x2 linear parts; the result keeps a's translation row.
TMat3 Multiply2x2(const TMat3& a, const TMat3& b);

struct TMat4 {
    float m[4][4];

    TMat4();
    TMat4(float m00, float m01, float m02, float m03,
          float m10, float m11, float m12, float m13,
          float m20, float m21, float m22, float m23,
          float m30, float m31, float m32, float m33);

    TMat4& Scale(float x, float y, float z);
    // The axis is used as given, not normalised: a longer axis also scales.
    TMat4& RotateAxis(const TVec3& axis, float angle);
    TMat4& RotateY(float angle);
    // Replaces this with a left-handed perspective (depth near..far to 0..1
    // after the divide by w = z) whose centre is shifted by offset, in units
    // of the half-viewport. An offset of magnitude 1 would divide by zero and
    // stands for a shift far off screen instead.
    TMat4& OffsetPerspective(float nearZ, float farZ, float fovY, float aspect, const TVec2& offset);
};

TVec4 operator*(const TVec4& v, const TMat4& m);
// w is taken as 1 and the result is not divided by the fourth component.
TVec3 operator*(const TVec3& v, const TMat4& m);
TMat4 operator*(const TMat4& a, const TMat4& b);
