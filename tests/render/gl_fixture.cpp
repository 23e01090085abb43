/*
 * Runs a test body inside the engine with a fixed-size display, then reads the drawn scene back
 * through OpenGL to compare pixels or write a PNG. RunWithDisplay parks the body in a global and
 * starts the engine, whose callback sets the display, checks the context and calls the body. The
 * drawing and reading helpers need that live context, so they belong inside the body. OpenGL
 * counts rows from the bottom, so the readers turn them into top-down order.
 */
#include "gl_fixture.h"

#include "core/platform/entry.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "gl/gl_surfaces.h"

#include <GL/gl.h>
#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kxtest {

namespace {

// Set before QuorvantExec and emptied after it. There is one slot, so a body must not call
// RunWithDisplay itself.
std::function<void(TPlatform*)> gBody;
// The folder the test started in: the engine moves into the data folder.
std::string gOutputFolder = "render-output";

std::string TestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "frame";
}

bool WritePng(const std::string& path, int width, int height, const std::vector<TColor32>& rows)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call jumps back to this point with a non-zero result, so the
    // structs and the file are released here and the caller gets false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            TColor32 c = rows[size_t(y) * width + x];
            row[x * 4 + 0] = c.Red();
            row[x * 4 + 1] = c.Green();
            row[x * 4 + 2] = c.Blue();
            row[x * 4 + 3] = c.Alpha();
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return true;
}

} // namespace

void RunWithDisplay(const std::function<void(TPlatform*)>& body)
{
    gBody = body;
    char cwd[4096];
    // If getcwd fails, the relative default stays in place and is resolved against whatever folder
    // is current when saving.
    if (getcwd(cwd, sizeof cwd))
        gOutputFolder = std::string(cwd) + "/render-output";
    char name[] = "render-test";
    char* argv[] = {name};
    // The lambda captures nothing, which is why the body travels through gBody.
    QuorvantExec(1, argv, [](TPlatform* platform, const char*) {
        platform->SetDisplay(kWidth, kHeight, false);
        // A failed ASSERT returns from the lambda only, so the body is skipped when there is no
        // context.
        ASSERT_NE(glGetString(GL_VERSION), nullptr) << "no OpenGL context";
        gBody(platform);
    }, false);
    gBody = nullptr;
}

TColor32 ScenePixel(int x, int y)
{
    TColor32 pixel;
    glFinish();
    kxgl::BindRead(kxgl::kScene);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Row y from the top is row 599 - y for OpenGL: y = 0 reads row 599. BGRA with the reversed
    // 8888 type packs a pixel as 0xAARRGGBB.
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    return pixel;
}

::testing::AssertionResult Near(TColor32 actual, TColor32 expected, int tolerance, bool ignoreAlpha)
{
    // With a tolerance of 2, an expected 51 accepts 49 to 53.
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.Red(), expected.Red()) && close(actual.Green(), expected.Green())
        && close(actual.Blue(), expected.Blue()) && (ignoreAlpha || close(actual.Alpha(), expected.Alpha())))
        return ::testing::AssertionSuccess();
    char text[160];
    snprintf(text, sizeof text, "expected (r %d, g %d, b %d, a %d), got (r %d, g %d, b %d, a %d)",
             expected.Red(), expected.Green(), expected.Blue(), expected.Alpha(), actual.Red(), actual.Green(),
             actual.Blue(), actual.Alpha());
    return ::testing::AssertionFailure() << text;
}

void ExpectScene(const std::vector<TExpectedPixel>& pixels, int tolerance, bool ignoreAlpha)
{
    bool saved = false;
    for (const TExpectedPixel& p : pixels) {
        ::testing::AssertionResult result = Near(ScenePixel(p.x, p.y), p.colour, tolerance, ignoreAlpha);
        EXPECT_TRUE(result) << "at (" << p.x << ", " << p.y << ")";
        // Later mismatches are still reported, but they would only save the same frame again.
        if (!result && !saved) {
            SaveScene();
            saved = true;
        }
    }
}

std::vector<TColor32> ReadScene()
{
    std::vector<TColor32> bottomUp(size_t(kWidth) * kHeight), topDown(bottomUp.size());
    glFinish();
    kxgl::BindRead(kxgl::kScene);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(&bottomUp[size_t(kHeight - 1 - y) * kWidth], kWidth, &topDown[size_t(y) * kWidth]);
    return topDown;
}

void SaveScene(const std::string& suffix)
{
    std::vector<TColor32> topDown = ReadScene();
    // The result is ignored because the folder may exist already; if it cannot be made, WritePng
    // fails to open the file and no line is printed.
    mkdir(gOutputFolder.c_str(), 0755);
    std::string path = gOutputFolder + "/" + TestName() + suffix + ".png";
    if (WritePng(path, kWidth, kHeight, topDown))
        printf("frame saved as %s\n", path.c_str());
    fflush(stdout);
}

void ClearScene(const TColor& colour)
{
    kxgl::Bind(kxgl::kScene);
    // glClear obeys the scissor rectangle, so the test is off during the clear. It is switched on
    // afterwards whatever its earlier state, and the box itself is unchanged.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void DrawQuad(float left, float top, float right, float bottom, TColor32 colour, bool preScaled)
{
    TPreScaledTransformedLitVert v[4];
    const float xy[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = TVec3(xy[i][0], xy[i][1], 0.1f);
        v[i].diffuse = colour;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    if (preScaled) {
        TVertexSet set(v, 4);
        renderer->DrawVertices(TRenderer::kDrawTriangleFan, set);
    } else {
        // The cast passes the same four vertices as their base type, so they are placed relative
        // to the viewport.
        TVertexSet set(static_cast<TTransformedLitVert*>(v), 4);
        renderer->DrawVertices(TRenderer::kDrawTriangleFan, set);
    }
}

} // namespace kxtest

