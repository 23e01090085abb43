/*
 * Checks vectors, matrices, rectangles and packed colours against values worked out by hand.
 * Points stand on the left of the matrix, except in the test of the column form, so translation
 * sits in the last row and the left matrix of a product acts first. Near allows for the rounding
 * that rotations bring and prints both vectors when they differ. The tests share constants and
 * helpers but no changing state.
 */
#include "core/base/color.h"
#include "core/base/mat.h"
#include "core/base/rect.h"
#include "core/base/vec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float kPi = 3.14159265358979f;
const float kTolerance = 1e-5f;

// Expected and actual in one message, for vectors compared with a tolerance.
testing::AssertionResult Near(const TVec3& want, const TVec3& got)
{
    // A NaN makes these comparisons false, so it is reported as a failure and cannot slip through.
    if (std::fabs(want.x - got.x) <= kTolerance && std::fabs(want.y - got.y) <= kTolerance
        && std::fabs(want.z - got.z) <= kTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected (" << want.x << ", " << want.y << ", " << want.z
                                       << "), got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

testing::AssertionResult Near(const TVec2& want, const TVec2& got)
{
    return Near(TVec3(want, 0), TVec3(got, 0));
}

TMat3 Translation(float x, float y)
{
    return TMat3(1, 0, 0, 0, 1, 0, x, y, 1);
}

TEST(Vec, Arithmetic)
{
    TVec2 a(3, 4);
    EXPECT_FLOAT_EQ(5, a.Length());
    EXPECT_EQ(TVec2(4, 6), a + TVec2(1, 2));
    EXPECT_EQ(TVec2(2, 2), a - TVec2(1, 2));
    EXPECT_EQ(TVec2(-3, -4), -a);
    EXPECT_EQ(TVec2(6, 8), a * 2);
    EXPECT_EQ(TVec2(6, 8), 2 * a);
    EXPECT_EQ(TVec2(1.5f, 2), a / 2);
    a += TVec2(1, 1);
    EXPECT_EQ(TVec2(4, 5), a);

    TVec3 b(1, 2, 2);
    EXPECT_FLOAT_EQ(3, b.Length());
    EXPECT_FLOAT_EQ(1 * 4 + 2 * 5 + 2 * 6, DotProduct(b, TVec3(4, 5, 6)));
    EXPECT_TRUE(Near(TVec3(-3, -3, -4), b - TVec3(4, 5, 6)));
    EXPECT_TRUE(Near(TVec3(-1, -2, -2), -b));

    TVec4 c(TVec3(TVec2(1, 2), 3), 4);
    EXPECT_EQ(4, c.w);
    EXPECT_TRUE(Near(TVec3(1, 2, 3), TVec3(c)));
}

TEST(Vec, NanNeverEqual)
{
    TVec2 v(std::numeric_limits<float>::quiet_NaN(), 0);
    // Equality has to compare as floats do; comparing bytes would call the same NaN equal to
    // itself.
    EXPECT_FALSE(v == v);
    EXPECT_TRUE(v != v);
}

TEST(Mat3, PointTransforms)
{
    struct Case { const char* name; TMat3 m; TVec2 in; TVec2 want; };
    // Rotate and Scale on a TMat3 leave its translation alone: 1 scaled by 2 and moved by 5 gives
    // 7, where scaling the offset too would give 12. In the last case (1, 0) turns to (0, 1) and y
    // is then tripled.
    const Case cases[] = {
        {"identity", TMat3(), TVec2(3, 4), TVec2(3, 4)},
        {"quarter turn", TMat3().Rotate(kPi / 2), TVec2(1, 0), TVec2(0, 1)},
        {"turn keeps position", Translation(10, 20).Rotate(kPi / 2), TVec2(1, 0), TVec2(10, 21)},
        {"scale keeps position", Translation(5, 5).Scale(2), TVec2(1, 1), TVec2(7, 7)},
        {"scale per axis", Translation(5, 5).Scale(2, 3), TVec2(1, 1), TVec2(7, 8)},
        // Scale after a turn scales along the turned axes.
        {"turn then scale", TMat3().Rotate(kPi / 2).Scale(2, 3), TVec2(1, 0), TVec2(0, 3)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.want, c.in * c.m)) << c.name;
}

TEST(Mat3, ColumnFormTakesTranslationFromThirdColumn)
{
    // The two products read different entries: v * m adds the third row, 1 + 5 and 2 + 6, and m *
    // v adds the third column, 1 + 7 and 2 + 8.
    TMat3 m(1, 0, 7, 0, 1, 8, 5, 6, 1);
    EXPECT_TRUE(Near(TVec2(6, 8), TVec2(1, 2) * m));
    EXPECT_TRUE(Near(TVec2(8, 10), m * TVec2(1, 2)));
    TMat3 identity;
    EXPECT_TRUE(Near(TVec2(1, 2), identity * TVec2(1, 2)));
}

TEST(Mat3, ProductsComposeLeftToRight)
{
    TMat3 a = Translation(10, 0);
    TMat3 b = TMat3().Rotate(kPi / 2);
    TVec2 p(1, 0);
    // Translate first, then turn about the origin.
    EXPECT_TRUE(Near(TVec2(0, 11), p * (a * b)));
    EXPECT_TRUE(Near(TVec2(10, 1), p * (b * a)));
}

TEST(Mat3, Multiply2x2KeepsFirstTranslation)
{
    // Just the upper 2x2 parts are multiplied, giving 1 * 2 = 2 and 2 * 3 = 6 in the first row.
    // The 5 and 6 of a are kept, b's 7s are ignored, and the third column is reset to 0, 0, 1.
    TMat3 a(1, 2, 9, 3, 4, 9, 5, 6, 1);
    TMat3 b(2, 0, 0, 0, 3, 0, 7, 7, 1);
    TMat3 r = Multiply2x2(a, b);
    const float want[3][3] = {{2, 6, 0}, {6, 12, 0}, {5, 6, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(want[i][j], r.m[i][j]) << i << "," << j;
}

TEST(Mat4, Transforms)
{
    TMat4 translated(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1);
    struct Case { const char* name; TMat4 m; TVec3 in; TVec3 want; };
    // Unlike on a TMat3, Scale here also scales the translation, so (1, 2, 3) becomes (2, 6, 12).
    // It is applied to a copy, which keeps translated unscaled for the direction check below. In
    // the last case c = cos(pi) = -1 and t = 1 - c = 2.
    const Case cases[] = {
        {"translation", translated, TVec3(1, 1, 1), TVec3(2, 3, 4)},
        // Scaling applies after the translation, so it scales that too.
        {"scale after", TMat4(translated).Scale(2, 3, 4), TVec3(0, 0, 0), TVec3(2, 6, 12)},
        {"turn about z", TMat4().RotateAxis(TVec3(0, 0, 1), kPi / 2), TVec3(1, 0, 0), TVec3(0, 1, 0)},
        {"turn about y", TMat4().RotateY(kPi / 2), TVec3(1, 0, 0), TVec3(0, 0, -1)},
        // A long axis is not normalised: t * z * z + c = 2 * 4 - 1.
        {"unnormalised axis", TMat4().RotateAxis(TVec3(0, 0, 2), kPi), TVec3(0, 0, 1), TVec3(0, 0, 7)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.want, c.in * c.m)) << c.name;

    TVec4 v = TVec4(1, 1, 1, 0) * translated;  // w 0: a direction, not moved
    EXPECT_FLOAT_EQ(1, v.x);
    EXPECT_FLOAT_EQ(1, v.z);
    EXPECT_FLOAT_EQ(0, v.w);
}

TEST(Mat4, OffsetPerspective)
{
    struct Case { TVec2 offset; float row2col0; float row2col1; };
    // The third row is multiplied by z and later divided by w = z, so these entries become a
    // constant shift on screen. At an offset of 1 or -1 the expected entry is -10000 for either
    // sign.
    const Case cases[] = {
        {TVec2(0, 0), 0, 0},
        {TVec2(0.5f, 0), 1, 0},
        {TVec2(0, -0.5f), 0, -1},
        {TVec2(1, 0), -10000, 0},
        {TVec2(-1, 1), -10000, -10000},
    };
    for (const Case& c : cases) {
        TMat4 m;
        m.OffsetPerspective(1, 101, kPi / 2, 2, c.offset);
        EXPECT_FLOAT_EQ(c.row2col0, m.m[2][0]) << c.offset.x << "," << c.offset.y;
        EXPECT_FLOAT_EQ(c.row2col1, m.m[2][1]) << c.offset.x << "," << c.offset.y;
    }

    TMat4 m;
    m.OffsetPerspective(1, 101, kPi / 2, 2, TVec2(0, 0));
    EXPECT_NEAR(0.5f, m.m[0][0], kTolerance);  // k = 1 at a right-angled field
    EXPECT_NEAR(1, m.m[1][1], kTolerance);
    EXPECT_FLOAT_EQ(1, m.m[2][3]);
    EXPECT_FLOAT_EQ(0, m.m[3][3]);
    // Depth maps near..far to 0..1 after the divide by w = z.
    for (float z : {1.0f, 101.0f}) {
        // Depth a * z + b must give 0 at z = 1 and 101 at z = 101, hence a = 1.01 and b = -1.01.
        TVec4 p = TVec4(0, 0, z, 1) * m;
        EXPECT_NEAR(z == 1 ? 0 : 1, p.z / p.w, kTolerance) << z;
    }
}

TEST(Rect, UnionAndIntersect)
{
    struct Case { TRect a, b, unite, intersect; };
    // Union takes the smaller left and top and the larger right and bottom; Intersect does the
    // reverse without checking that anything is left.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 20, 20}, {5, 5, 10, 10}},
        // Disjoint: the intersection comes out inverted, not normalised.
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 30, 30}, {20, 20, 10, 10}},
        // An empty rectangle still counts with its corners.
        {{0, 0, 0, 0}, {5, 5, 6, 6}, {0, 0, 6, 6}, {5, 5, 0, 0}},
        {{-10, -5, 3, 4}, {-2, -8, 1, 9}, {-10, -8, 3, 9}, {-2, -5, 1, 4}},
    };
    for (const Case& c : cases) {
        TRect r;
        r.Union(c.a, c.b);
        EXPECT_EQ(c.unite, r);
        r.Intersect(c.a, c.b);
        EXPECT_EQ(c.intersect, r);
    }
}

TEST(Color, FromFloats)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { TColor in; unsigned want; };
    // Channels are scaled by 255 and truncated: 0.999 gives 254.745, hence FE, and an alpha of 0.5
    // gives 127, hence 7F in the top byte.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, 0xFFFF7F00u},  // 127.5 truncates
        {{2, -1, 0, 1}, 0xFFFF0000u},    // clamped both ways
        {{0, 0, 0, 0}, 0x00000000u},
        {{0.999f, 0.004f, 1, 0.5f}, 0x7FFE01FFu},
        {{nan, 1, 1, 1}, 0xFF00FFFFu},   // a NaN channel is 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, TColor32(c.in).argb)
            << c.in.r << " " << c.in.g << " " << c.in.b << " " << c.in.a;
}

TEST(Color, BytesAndPacking)
{
    // The arguments run red, green, blue, alpha, but alpha is packed on top: 40 is 0x28.
    TColor32 c(10, 20, 30, 40);
    EXPECT_EQ(0x280A141Eu, c.argb);
    EXPECT_EQ(40, c.Alpha());
    EXPECT_EQ(10, c.Red());
    EXPECT_EQ(20, c.Green());
    EXPECT_EQ(30, c.Blue());
    c.SetAlpha(0xFF);
    EXPECT_EQ(0xFF0A141Eu, c.argb);
    EXPECT_EQ(0x80FF4020u, TColor32(0x80FF4020u).argb);
}

} // namespace
