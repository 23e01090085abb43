// The quad builder, the sprite drawing record and the vertex-set handle: no
// drawing context needed.

#include "core/render/vertex.h"
#include "gl/gl_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TAlphaCase {
    float alpha;
    unsigned char expected;
};

TEST(Vertices, AlphaIsTruncatedAndClamped)
{
    const TAlphaCase cases[] = {{1.2f, 255}, {-0.1f, 0}, {0.5f, 127}, {1.0f, 255}, {0.0f, 0},
                                  // Animated far out of range: clamped all the same.
                                  {1e10f, 255}, {-1e38f, 0}, {NAN, 0}, {INFINITY, 255}};
    for (const TAlphaCase& c : cases) {
        TTransformedLitVert v[4];
        TVec2 corners[4] = {TVec2(0, 0), TVec2(1, 0), TVec2(1, 1), TVec2(0, 1)};
        const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
        CreateVertsFromRect(TVec2(), v, corners, uv, TMat3(), c.alpha, TColor(1, 1, 1, 1));
        for (const TTransformedLitVert& vertex : v)
            EXPECT_EQ(vertex.diffuse.Alpha(), c.expected) << "alpha " << c.alpha;
    }
}

TEST(Vertices, QuadPositionsTextureCornersAndFixedFields)
{
    TTransformedLitVert v[4];
    TVec2 corners[4] = {TVec2(0, 0), TVec2(4, 0), TVec2(4, 2), TVec2(0, 2)};
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(0.5f, 0.25f)};
    CreateVertsFromRect(TVec2(10, 20), v, corners, uv, TMat3(), 1.0f, TColor(1, 0.5f, 0, 1));

    const float positions[4][2] = {{10, 20}, {14, 20}, {14, 22}, {10, 22}};
    const float texture[4][2] = {{0, 0}, {0.5f, 0}, {0.5f, 0.25f}, {0, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position.x, positions[i][0]) << i;
        EXPECT_EQ(v[i].position.y, positions[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].position.z, 0.1f);
        EXPECT_FLOAT_EQ(v[i].rhw, 0.5f);
        EXPECT_EQ(v[i].uv.x, texture[i][0]) << i;
        EXPECT_EQ(v[i].uv.y, texture[i][1]) << i;
        EXPECT_EQ(v[i].specular.argb, TColor32(0, 0, 0, 255).argb);
        EXPECT_EQ(v[i].diffuse.argb, TColor32(255, 127, 0, 255).argb);
    }
    // The identity leaves the caller's corners as they were.
    EXPECT_EQ(corners[2], TVec2(4, 2));
}

TEST(Vertices, CornersAreTransformedInPlaceAndColoursWrap)
{
    TTransformedLitVert v[4];
    TVec2 corners[4] = {TVec2(0, 0), TVec2(1, 0), TVec2(1, 1), TVec2(0, 1)};
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
    TMat3 matrix;
    matrix.Scale(2);
    matrix.m[2][0] = 5;
    // A channel above 1 keeps the low byte of its scaled value: 1.5 -> 382 & 255.
    CreateVertsFromRect(TVec2(1, 1), v, corners, uv, matrix, 1.0f, TColor(1.5f, 0, 0, 1));
    EXPECT_EQ(corners[2], TVec2(7, 2));
    EXPECT_EQ(v[2].position.x, 8);
    EXPECT_EQ(v[2].position.y, 3);
    EXPECT_EQ(v[0].diffuse.Red(), 126);
    // Far past int's range, the low byte of the value still (a float that
    // large is a multiple of 256); a negative value wraps as well (-0.5 ->
    // -127 -> 129); NaN and infinity give 0.
    struct {
        float channel;
        unsigned char expected;
    } const wrapped[] = {{1e10f, 0}, {-1e10f, 0}, {-0.5f, 129}, {NAN, 0}, {-INFINITY, 0}};
    for (const auto& c : wrapped) {
        CreateVertsFromRect(TVec2(), v, corners, uv, TMat3(), 1.0f, TColor(c.channel, 0, 0, 1));
        EXPECT_EQ(v[0].diffuse.Red(), c.expected) << c.channel;
    }
}

TEST(Vertices, DrawSpecScalesOnlyTheLinearPart)
{
    TDrawSpec plain(TVec2(3, 4), 0.5f, 1.0f, TDrawSpec::kFlipX);
    EXPECT_EQ(plain.mMatrix.m[0][0], 1);
    EXPECT_EQ(plain.mMatrix.m[1][1], 1);
    EXPECT_EQ(plain.mMatrix.m[0][1], 0);
    EXPECT_EQ(plain.mBlend, -1);
    EXPECT_EQ(plain.mFlags, unsigned(TDrawSpec::kFlipX));

    TDrawSpec scaled(TVec2(3, 4), 1.0f, 2.0f, 0);
    EXPECT_EQ(scaled.mMatrix.m[0][0], 2);
    EXPECT_EQ(scaled.mMatrix.m[1][1], 2);
    EXPECT_EQ(scaled.mMatrix.m[2][0], 3);
    EXPECT_EQ(scaled.mMatrix.m[2][1], 4);
    EXPECT_EQ(scaled.mMatrix.m[2][2], 1);
}

TEST(Vertices, SetsKnowTheirType)
{
    TTransformedLitVert relative[3];
    TPreScaledTransformedLitVert absolute[2];
    TVertexSet a(relative, 3), b(absolute, 2);
    EXPECT_EQ(a.GetType(), TVertexSet::kTransformed);
    EXPECT_EQ(b.GetType(), TVertexSet::kPreScaled);
    a.SetCount(0);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetVertices(), relative);
}

struct TBoxCase {
    int windowWidth, windowHeight;
    int x, y, width, height;
};

// Full screen shows the 800x600 surface scaled with its aspect kept and
// centred; mouse positions are mapped back through the same box.
TEST(Letterbox, PictureIsScaledAndCentred)
{
    const TBoxCase cases[] = {
        {800, 600, 0, 0, 800, 600},
        {1920, 1080, 240, 0, 1440, 1080},
        {1024, 1280, 0, 256, 1024, 768},
        {1600, 1200, 0, 0, 1600, 1200},
        {0, 600, 0, 0, 0, 0},
    };
    for (const TBoxCase& c : cases) {
        kxgl::TLetterbox box = kxgl::Letterbox(800, 600, c.windowWidth, c.windowHeight);
        EXPECT_EQ(box.x, c.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.y, c.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.width, c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(box.height, c.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

struct TMouseCase {
    int windowWidth, windowHeight, x, y, expectedX, expectedY;
};

TEST(Letterbox, WindowPositionsMapBackToDisplayPixels)
{
    const TMouseCase cases[] = {
        {800, 600, 123, 456, 123, 456},
        {1920, 1080, 240, 0, 0, 0},         // the picture's top-left corner
        {1920, 1080, 1679, 1079, 799, 599}, // its bottom-right pixel
        {1920, 1080, 960, 540, 400, 300},
        {1920, 1080, 239, 10, -1, 5},       // left margin: outside the display
        {1920, 1080, 1680, 10, 800, 5},     // right margin
        {1024, 1280, 100, 255, 78, -1},     // top margin of a tall window
        // At 1.2 times, window column 1031 covers display columns 725.8 to
        // 726.7 and row 361 rows 300.8 to 301.7: its middle, and most of
        // what it shows, is at (726, 301).
        {1280, 720, 1031, 361, 726, 301},
        {1280, 720, 160, 0, 0, 0},
        {1280, 720, 1119, 719, 799, 599},
    };
    for (const TMouseCase& c : cases) {
        kxgl::TLetterbox box = kxgl::Letterbox(800, 600, c.windowWidth, c.windowHeight);
        int x = c.x, y = c.y;
        kxgl::WindowToDisplay(box, 800, 600, &x, &y);
        EXPECT_EQ(x, c.expectedX) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << ", " << c.y;
        EXPECT_EQ(y, c.expectedY) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << ", " << c.y;
    }
}

} // namespace
