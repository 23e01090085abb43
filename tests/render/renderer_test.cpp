// The renderer over the OpenGL back end: state rules, blend modes, viewports,
// clipping, fills and culling, checked on the drawing surface's pixels.

#include "gl_fixture.h"

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"

#include <GL/gl.h>

namespace {

using kxtest::DrawQuad;
using kxtest::ExpectScene;
using kxtest::RunWithDisplay;

const TColor kBackground(0.2f, 0.4f, 0.6f, 1.0f);
// The same colour in bytes: 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153. Change both constants
// together, or every check for an untouched pixel fails.
const TColor32 kBackground32(51, 102, 153, 255);

TEST(Renderer, ModeBracketsRefuseMisuseAndLog)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBackground);
        // Everything logged up to GetCapturedStderr is collected, so the four misuses below are
        // checked in one string.
        testing::internal::CaptureStderr();
        // Drawing outside 2D mode draws nothing.
        DrawQuad(0, 0, 800, 600, TColor32(255, 0, 0, 255));
        EXPECT_TRUE(r->Begin2d());
        // The refused second call must not count as a nested level, which the single End2d below
        // then proves.
        EXPECT_FALSE(r->Begin2d());
        r->End2d();
        EXPECT_FALSE(r->In2d()) << "one End2d leaves 2D mode";
        r->End2d();
        // The vertices are left without positions because the call is expected to be refused
        // before it draws.
        TTransformedLitVert v[3];
        uint16_t indices[3] = {0, 1, 2};
        TVertexSet set(v, 3);
        r->DrawIndexedVertices(TRenderer::kDrawTriangles, set, indices, 3);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("DrawVertices called when not in Begin2d or Begin3d state"), std::string::npos);
        EXPECT_NE(log.find("Begin2d called when already in Begin2d state"), std::string::npos);
        EXPECT_NE(log.find("End2d called when not in Begin2d state"), std::string::npos);
        EXPECT_NE(log.find("DrawIndexedVertices called when not in Begin2d or Begin3d state"), std::string::npos);
        // The background in the middle shows that the full-size red quad from the start was
        // dropped.
        ExpectScene({{400, 300, kBackground32}});

        // A guard that could not begin never ends the outer mode.
        r->Begin2d();
        {
            TBegin2d inner;
            // Both Done and the guard's destruction at the closing brace happen before In2d is
            // checked.
            inner.Done();
        }
        EXPECT_TRUE(r->In2d());
        r->End2d();
    });
}

struct TBlendCase {
    TRenderer::EBlendMode mode;
    // The whole pixel after blending, alpha included, since the modes differ in what they do to
    // alpha.
    TColor32 expected;
};

// With a = 127/255, normal gives red 255a + 51(1 - a) = 153 and alpha 127a + 255(1 - a) = 191.
// Additive adds the source scaled by a: green 102 + 63 = 165, with alpha stopping at 255.
// Subtractive scales the surface by one minus the source: green 102 * (1 - 127/255) = 51, alpha
// 128. Multiply scales it by the source: green 102 * 127/255 = 51, alpha 127. Opaque stores the
// source as it is.
TEST(Renderer, BlendModesCombineWithTheSurface)
{
    // Source (255, 127, 0) at alpha 127 over (51, 102, 153, 255).
    const TBlendCase cases[] = {
        {TRenderer::kBlendNormal, TColor32(153, 114, 77, 191)},
        {TRenderer::kBlendOpaque, TColor32(255, 127, 0, 127)},
        {TRenderer::kBlendAdditiveAlpha, TColor32(178, 165, 153, 255)},
        {TRenderer::kBlendSubtractive, TColor32(0, 51, 153, 128)},
        {TRenderer::kBlendMultiply, TColor32(51, 51, 0, 127)},
    };
    RunWithDisplay([&](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBackground);
        r->Begin2d();
        int x = 0;
        for (const TBlendCase& c : cases) {
            r->SetBlendMode(c.mode);
            // Each case gets its own 50-pixel square, 100 apart, so no result blends with another;
            // the second loop walks the same positions and samples the centres.
            DrawQuad(float(x), 0, float(x + 50), 50, TColor32(255, 127, 0, 127));
            x += 100;
        }
        r->End2d();
        x = 0;
        for (const TBlendCase& c : cases) {
            // Names the mode in a failure message, which would otherwise show only the pixel
            // position.
            SCOPED_TRACE(testing::Message() << "blend mode " << c.mode);
            ExpectScene({{x + 25, 25, c.expected}});
            x += 100;
        }
    });
}

TEST(Renderer, ViewportsPlaceVerticesAndClampToTheDisplay)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBackground);
        const TColor32 red(255, 0, 0, 255), green(0, 255, 0, 255);
        r->Begin2d();
        // The origin lies off the display and must stay there: the quad at (50, 20) lands on (0,
        // 0). Were the origin moved to the display's corner, the red pixel would appear at (50,
        // 20) instead.
        r->PushViewport(TRect(-50, -20, 200, 100));
        DrawQuad(50, 20, 51, 21, red);
        r->PopViewport();
        r->PushViewport(TRect(100, 100, 300, 200));
        DrawQuad(0, 0, 1, 1, green);
        // The last pixel inside the 200 by 100 viewport: (199, 99) lands on (299, 199), while
        // (300, 200) is already outside.
        DrawQuad(199, 99, 200, 100, green);
        TRect current;
        r->GetViewport(&current);
        EXPECT_EQ(current, TRect(100, 100, 300, 200));
        r->PopViewport();
        r->End2d();
        // With the stack back at its bottom, the viewport is the whole display.
        r->GetViewport(&current);
        EXPECT_EQ(current, TRect(0, 0, 800, 600));
        ExpectScene({{0, 0, red}, {1, 1, kBackground32}, {100, 100, green}, {299, 199, green},
                     {101, 101, kBackground32}, {300, 200, kBackground32}});
    });
}

TEST(Renderer, ClippingStackAndScissor)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        // The display's rectangle is the bottom entry after SetDisplay.
        EXPECT_EQ(r->GetClippingRectangle().right, 800u);
        r->PushClippingRectangle(TURect(100, 100, 200, 200));
        // A rectangle larger than the top is applied unchanged.
        r->PushClippingRectangle(TURect(10, 20, 110, 70));
        GLint box[4];
        // OpenGL gives x, y, width and height with y counted from the bottom, so the rectangle
        // (10, 20, 110, 70) becomes x 10, y 600 - 70 = 530, width 100 and height 50.
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(box[0], 10);
        EXPECT_EQ(box[1], 530);
        EXPECT_EQ(box[2], 100);
        EXPECT_EQ(box[3], 50);

        // Paints the whole surface although a small clip is active, and leaves the scissor test on
        // for the draw that follows.
        kxtest::ClearScene(kBackground);
        const TColor32 red(255, 0, 0, 255);
        r->Begin2d();
        DrawQuad(0, 0, 800, 600, red);
        r->End2d();
        // Right and bottom edges are exclusive: (109, 69) is the last red pixel. (150, 150) lies
        // in the lower entry's rectangle but not in the top one, so it stays background.
        ExpectScene({{10, 20, red}, {109, 69, red}, {9, 20, kBackground32}, {110, 69, kBackground32},
                     {10, 70, kBackground32}, {150, 150, kBackground32}});

        r->SetClippingRectangle(TURect(0, 0, 50, 50));
        EXPECT_EQ(r->GetClippingRectangle().right, 50u);
        r->PopClippingRectangle();
        EXPECT_EQ(r->GetClippingRectangle().left, 100u) << "Set changes only the top";
        r->PopClippingRectangle();
        // The stack is already down to the display's rectangle here. This pop and the next must
        // leave that last entry in place.
        r->PopClippingRectangle();
        r->PopClippingRectangle();
        TURect bottom = r->GetClippingRectangle();
        EXPECT_EQ(bottom.left, 0u);
        EXPECT_EQ(bottom.right, 800u);
        EXPECT_EQ(bottom.bottom, 600u);
        // The pops must reach OpenGL too, not just the renderer's own stack.
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(box[2], 800);
        EXPECT_EQ(box[3], 600);
    });
}

TEST(Renderer, WholeSurfaceVerticesAreClippedToViewportAndClip)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBackground);
        const TColor32 blue(0, 0, 255, 255);
        r->Begin2d();
        r->PushViewport(TRect(100, 100, 200, 200));
        r->PushClippingRectangle(TURect(150, 0, 800, 600));
        // Pre-scaled vertices use surface coordinates, so the quad covers the whole display before
        // cutting. Viewport and clip overlap in x 150 to 199 and y 100 to 199, and only that part
        // turns blue.
        DrawQuad(0, 0, 800, 600, blue, true);
        // Afterwards viewport and scissor are as before the draw.
        TRect viewport;
        r->GetViewport(&viewport);
        EXPECT_EQ(viewport, TRect(100, 100, 200, 200));
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(box[0], 150);
        // From the clip's left edge to its right: 800 - 150 = 650.
        EXPECT_EQ(box[2], 650);
        r->PopClippingRectangle();
        r->PopViewport();
        r->End2d();
        // Two pixels lie in the overlap. (125, 150) is in the viewport but left of the clip; (175,
        // 250) and (175, 50) are in the clip but below and above the viewport.
        ExpectScene({{175, 150, blue}, {199, 199, blue}, {125, 150, kBackground32}, {175, 250, kBackground32},
                     {175, 50, kBackground32}});
    });
}

TEST(Renderer, FillRectIsViewportRelativeCutAndReplacesPixels)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        kxtest::ClearScene(kBackground);
        const TColor red(1, 0, 0, 1), half(0, 1, 0, 0.5f);
        r->Begin2d();
        r->PushViewport(TRect(100, 50, 300, 300));
        r->FillRect(TURect(0, 0, 10, 10), red);
        // Reaching outside the viewport: cut at its edge.
        r->FillRect(TURect(190, 20, 400, 30), red);
        // No blending: the colour's alpha is written as it is.
        r->FillRect(TURect(50, 50, 60, 60), half);
        r->PopViewport();
        // Cut to nothing (the rectangle lies beyond the viewport): an inverted
        // rectangle must not paint the strip between its edges.
        r->PushViewport(TRect(400, 400, 500, 500));
        // The left edge lands on 550 and the right is cut to 500, so left exceeds right. (525,
        // 525) sits in the strip between them and must stay background.
        r->FillRect(TURect(150, 150, 300, 300), red);
        // Zero width: left and right are both 20, so column 420 stays background.
        r->FillRect(TURect(20, 20, 20, 40), red);
        r->PopViewport();
        r->End2d();
        ExpectScene({{100, 50, TColor32(255, 0, 0, 255)}, {109, 59, TColor32(255, 0, 0, 255)},
                     {110, 60, kBackground32}, {295, 75, TColor32(255, 0, 0, 255)},
                     {300, 75, kBackground32}, {155, 105, TColor32(0, 255, 0, 127)},
                     {525, 525, kBackground32}, {475, 475, kBackground32}, {420, 430, kBackground32}});
    });
}

TEST(Renderer, CullModesKeepTheirMeaningOnScreenAndInTargets)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        const TColor32 red(255, 0, 0, 255);
        // Clockwise as seen on the surface (y down): right, then down-left.
        auto triangle = [&](bool clockwise, float x) {
            // The two windings share the same three corners and swap the last two, so (x + 5, 5)
            // is inside either triangle and only culling decides whether it is red.
            TTransformedLitVert v[3];
            v[0].position = TVec3(x, 0, 0.1f);
            v[1].position = clockwise ? TVec3(x + 40, 0, 0.1f) : TVec3(x, 40, 0.1f);
            v[2].position = clockwise ? TVec3(x, 40, 0.1f) : TVec3(x + 40, 0, 0.1f);
            for (TTransformedLitVert& vertex : v)
                vertex.diffuse = red;
            TVertexSet set(v, 3);
            r->DrawVertices(TRenderer::kDrawTriangles, set);
        };
        kxtest::ClearScene(kBackground);
        r->Begin2d();
        // The mode names the winding that is dropped: the triangle at 0 vanishes and the one at
        // 100 is drawn. The opposite mode below reverses this at 200 and 300.
        r->SetCullMode(TRenderer::kCullClockwise);
        triangle(true, 0);
        triangle(false, 100);
        r->SetCullMode(TRenderer::kCullCounterClockwise);
        triangle(true, 200);
        triangle(false, 300);
        // A value outside the enum is kept and handed back as it is, not replaced by a default.
        r->SetCullMode(TRenderer::ECullMode(5));
        EXPECT_EQ(int(r->GetDisplayHandler()->GetCullMode()), 5);
        r->SetCullMode(TRenderer::kCullNone);
        r->End2d();
        ExpectScene({{5, 5, kBackground32}, {105, 5, red}, {205, 5, red}, {305, 5, kBackground32}});

        // The same in a render target, whose rows are not flipped.
        std::shared_ptr<TTexture> target = TTexture::Create(64, 64, true);
        ASSERT_TRUE(target);
        ASSERT_TRUE(r->BeginRenderTarget(target, TRenderer::kRenderTargetKeepAlpha));
        r->Begin2d();
        // Opaque black as a known base: if the clockwise triangle is culled, pixel (5, 5) is still
        // black at the end.
        r->FillRect(TURect(0, 0, 64, 64), TColor(0, 0, 0, 1));
        r->SetCullMode(TRenderer::kCullClockwise);
        TTransformedLitVert v[3];
        const float cw[3][2] = {{0, 0}, {40, 0}, {0, 40}};
        for (int i = 0; i < 3; ++i) {
            v[i].position = TVec3(cw[i][0], cw[i][1], 0.1f);
            v[i].diffuse = red;
        }
        TVertexSet set(v, 3);
        r->DrawVertices(TRenderer::kDrawTriangles, set);
        r->SetCullMode(TRenderer::kCullNone);
        r->End2d();
        r->EndRenderTarget();
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(target->Lock(&pixels, &pitch));
        // The pitch counts pixels, so row 5 starts at 5 * pitch whatever the allocated width.
        EXPECT_TRUE(kxtest::Near(pixels[5 * pitch + 5], TColor32(0, 0, 0, 255)));
        target->Unlock();
    });
}

TEST(Renderer, RenderTargetsAreRefusedInsideFramesForSimpleTexturesAndBeyondTheDisplay)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        std::shared_ptr<TTexture> target = TTexture::Create(16, 16, true);
        ASSERT_TRUE(target);
        ASSERT_TRUE(r->BeginDraw(false));
        // A frame is already open, and a render target counts as one too, which is why the nested
        // call further down is refused as well.
        EXPECT_FALSE(r->BeginRenderTarget(target, TRenderer::kRenderTargetOpaque));
        r->EndDraw(false);
        EXPECT_FALSE(r->InDraw());
        ASSERT_TRUE(r->BeginRenderTarget(target, TRenderer::kRenderTargetOpaque));
        EXPECT_TRUE(r->InDraw());
        EXPECT_FALSE(r->BeginRenderTarget(target, TRenderer::kRenderTargetOpaque));
        r->EndRenderTarget();
        EXPECT_FALSE(r->InDraw());

        // The flag is set on a texture that was accepted a moment ago, so the refusal can only
        // come from the flag.
        target->GetData()->SetFlag(TTextureData::kSimple, true);
        EXPECT_FALSE(r->BeginRenderTarget(target, TRenderer::kRenderTargetOpaque));
        // A simple texture never becomes the current texture either.
        r->SetTexture(target);
        EXPECT_FALSE(r->GetTexture());

        // A target is drawn through the display's rows: one larger than the
        // 800x600 display is refused with a logged line.
        struct {
            unsigned width, height;
            bool accepted;
        } sizes[] = {{800, 600, true}, {801, 16, false}, {16, 601, false}, {1024, 1024, false}};
        for (const auto& size : sizes) {
            std::shared_ptr<TTexture> sized = TTexture::Create(size.width, size.height, true);
            ASSERT_TRUE(sized);
            testing::internal::CaptureStderr();
            bool began = r->BeginRenderTarget(sized, TRenderer::kRenderTargetOpaque);
            std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(size.accepted, began) << size.width << "x" << size.height;
            // The logged line must be missing exactly when the target was accepted.
            EXPECT_EQ(size.accepted, log.find("larger than the 800x600 display") == std::string::npos) << log;
            if (began)
                r->EndRenderTarget();
        }
        // Refused attempts must not leave the renderer in a drawing state.
        EXPECT_FALSE(r->InDraw());
    });
}

TEST(Renderer, OptionsChangeNothingDrawn)
{
    RunWithDisplay([](TPlatform*) {
        TRenderer* r = TRenderer::GetInstance();
        r->SetOption("new_subtractive", "1");
        r->SetOption("fps", "0");
        EXPECT_FALSE(r->GetShowFps());
        // Any check for "1" alone would miss this: "2" switches the display on as well.
        r->SetOption("fps", "2");
        EXPECT_TRUE(r->GetShowFps());
        EXPECT_TRUE(r->GetTextureSquareFlag());
    });
}

} // namespace
