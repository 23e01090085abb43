// The window and its drawing surface on SDL: presentation into the window,
// full screen as a scaled desktop-sized window, the mouse mapped back to
// display pixels, the software cursor and the frame-rate log.

#include "gl_fixture.h"

#include "core/render/renderer.h"
#include "gl/gl_display_handler.h"
#include "gl/gl_surfaces.h"
#include "sdl/platform_data.h"

#include <GL/gl.h>

#include <cstdlib>

namespace {

using kxtest::Near;
using kxtest::RunWithDisplay;

// The pixel at (x, y) of the window's back buffer, top-left origin.
TColor32 WindowPixel(SDL_Window* window, int x, int y)
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    TColor32 pixel;
    glFinish();
    kxgl::BindRead(kxgl::kWindow);
    glReadBuffer(GL_BACK);
    glReadPixels(x, h - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    kxgl::Bind(kxgl::kScene);
    return pixel;
}

void DrawFrame(const TColor& colour)
{
    TRenderer* r = TRenderer::GetInstance();
    ASSERT_TRUE(r->BeginDraw(false));
    r->Begin2d();
    r->FillRect(TURect(0, 0, 800, 600), colour);
    r->FillRect(TURect(0, 0, 100, 100), TColor(1, 1, 1, 1));
    r->End2d();
    r->EndDraw(false);
}

TEST(Display, WindowShowsTheSurfaceAndFullScreenScalesIt)
{
    RunWithDisplay([](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        ASSERT_TRUE(data->mWindow);
        unsigned w = 0, h = 0;
        bool fullscreen = true;
        platform->GetDisplay(&w, &h, &fullscreen);
        EXPECT_EQ(w, 800u);
        EXPECT_EQ(h, 600u);
        EXPECT_FALSE(fullscreen);

        DrawFrame(TColor(0, 0, 1, 1));
        kxgl::PresentScene(800, 600);
        EXPECT_TRUE(Near(WindowPixel(data->mWindow, 50, 50), TColor32(255, 255, 255, 255), 2, true));
        EXPECT_TRUE(Near(WindowPixel(data->mWindow, 700, 500), TColor32(0, 0, 255, 255), 2, true));
        EXPECT_EQ(data->MapToSurface(799, 599), TPoint(799, 599));

        // Full screen is the desktop-sized window; the engine still sees
        // an 800 x 600 display.
        EXPECT_TRUE(platform->SetFullscreen(true));
        EXPECT_TRUE(platform->IsFullscreen());
        EXPECT_TRUE(platform->SetFullscreen(true));
        platform->GetDisplay(&w, &h, &fullscreen);
        EXPECT_EQ(w, 800u);
        EXPECT_EQ(h, 600u);
        EXPECT_TRUE(fullscreen);
        SDL_Event event;
        SDL_DisplayMode desktop;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        int ww = 0, wh = 0;
        for (int i = 0; i < 100 && (ww != desktop.w || wh != desktop.h); ++i) {
            SDL_Delay(10);
            while (SDL_PollEvent(&event)) {
            }
            SDL_GetWindowSize(data->mWindow, &ww, &wh);
        }
        if (ww != desktop.w || wh != desktop.h)
            GTEST_SKIP() << "the window manager kept the window at " << ww << "x" << wh;
        kxgl::TLetterbox box = kxgl::Letterbox(800, 600, ww, wh);
        // A window position inside the picture maps back to display pixels;
        // the letterbox margins lie outside the display.
        EXPECT_EQ(data->MapToSurface(box.x, box.y), TPoint(0, 0));
        EXPECT_EQ(data->MapToSurface(box.x + box.width - 1, box.y + box.height - 1), TPoint(799, 599));
        if (box.x > 0) {
            EXPECT_LT(data->MapToSurface(box.x - 1, box.y).x, 0);
        }

        EXPECT_TRUE(platform->SetFullscreen(false));
        EXPECT_FALSE(platform->IsFullscreen());
        while (SDL_PollEvent(&event)) {
        }
        SDL_GetWindowSize(data->mWindow, &ww, &wh);
        EXPECT_EQ(ww, 800);
        EXPECT_EQ(wh, 600);
    });
}

TEST(Display, LaterDisplaysKeepTheWindowSize)
{
    // The window keeps the size it was made with; the engine sees the
    // display it asked for, drawn scaled into the window.
    struct Case {
        unsigned width, height;
        TPoint centre;   // the window's centre in display pixels
    };
    const Case cases[] = {{640, 480, TPoint(320, 240)}, {1024, 768, TPoint(512, 384)}, {800, 600, TPoint(400, 300)}};
    RunWithDisplay([&](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        for (const Case& c : cases) {
            platform->SetDisplay(c.width, c.height, false);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            int w = 0, h = 0;
            SDL_GetWindowSize(data->mWindow, &w, &h);
            EXPECT_EQ(800, w) << c.width << "x" << c.height;
            EXPECT_EQ(600, h) << c.width << "x" << c.height;
            unsigned dw = 0, dh = 0;
            bool fullscreen = true;
            platform->GetDisplay(&dw, &dh, &fullscreen);
            EXPECT_EQ(c.width, dw);
            EXPECT_EQ(c.height, dh);
            EXPECT_FALSE(fullscreen);
            EXPECT_EQ(c.centre, data->MapToSurface(400, 300)) << c.width << "x" << c.height;
        }
    });
}

TEST(Display, ContextThatCannotBeMadeEndsTheProgram)
{
    // A fresh process, so that the driver reads the limit before its first
    // context; Mesa then refuses the context the engine asks for.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "1.3", 1);
            RunWithDisplay([](TPlatform*) {});
        },
        ::testing::ExitedWithCode(-2 & 0xFF), "aglGetError .+ in file platform_display\\.cpp at line [0-9]+");
}

TEST(Display, SoftwareCursorIsDrawnAtTheMouseAfterTheFrameIsKept)
{
    RunWithDisplay([](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        SDL_WarpMouseInWindow(data->mWindow, 400, 300);
        SDL_Event event;
        for (int i = 0; i < 20 && !platform->IsMouseInContent(); ++i) {
            SDL_Delay(10);
            while (SDL_PollEvent(&event)) {
            }
        }
        if (!platform->IsMouseInContent())
            GTEST_SKIP() << "the display server gave the window no mouse focus";
        TPoint mouse = platform->GetMouse();
        TRenderer* r = TRenderer::GetInstance();
        ASSERT_TRUE(r->BeginDraw(false));
        r->Begin2d();
        r->FillRect(TURect(0, 0, 800, 600), TColor(0, 0, 0, 1));
        r->End2d();
        r->EndDraw(true);
        if (!platform->IsMouseInContent() || !(platform->GetMouse() == mouse))
            GTEST_SKIP() << "another window took the mouse meanwhile";
        // The image's top-left corner lands one pixel past mouse - hot spot;
        // its magenta background is keyed out.
        const int left = mouse.x - 1 + 1, top = mouse.y - 1 + 1;
        EXPECT_TRUE(Near(kxtest::ScenePixel(left, top), TColor32(0, 0, 0, 255), 2, true));
        TColor32 tip = kxtest::ScenePixel(left + 1, top + 1);
        EXPECT_TRUE(Near(tip, TColor32(16, 24, 96, 255), 2, true)) << "the arrow's outline at its tip";
        EXPECT_TRUE(Near(kxtest::ScenePixel(left + 4, top + 8), TColor32(255, 255, 255, 255), 2, true));

        // The next frame that keeps its picture starts from the frame without
        // the cursor.
        ASSERT_TRUE(r->BeginDraw(true));
        r->EndDraw(false);
        EXPECT_TRUE(Near(kxtest::ScenePixel(left + 1, top + 1), TColor32(0, 0, 0, 255), 2, true));

        platform->ShowCursor(false);
        ASSERT_TRUE(r->BeginDraw(true));
        r->EndDraw(true);
        EXPECT_TRUE(Near(kxtest::ScenePixel(left + 1, top + 1), TColor32(0, 0, 0, 255), 2, true));
    });
}

TEST(Display, FrameRateIsLoggedOnlyWhenAsked)
{
    for (bool asked : {false, true}) {
        if (asked)
            setenv("FROLICUM_SHOWFPS", "", 1);
        else
            unsetenv("FROLICUM_SHOWFPS");
        std::string log;
        RunWithDisplay([&](TPlatform* platform) {
            testing::internal::CaptureStderr();
            TRenderer* r = TRenderer::GetInstance();
            // The ring reports on every 15th frame once a second has passed:
            // 60 frames and 2.5 s guarantee such a frame however slow the
            // machine's frames are.
            const unsigned start = platform->Timer();
            for (int frames = 0; frames < 60 || platform->Timer() - start < 2500; ++frames) {
                if (r->BeginDraw(false))
                    r->EndDraw(true);
                SDL_Delay(20);
            }
            log = testing::internal::GetCapturedStderr();
        });
        EXPECT_EQ(log.find("fps: ") != std::string::npos, asked) << log;
    }
    unsetenv("FROLICUM_SHOWFPS");
}

} // namespace
