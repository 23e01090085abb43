// The window and its drawing surface on SDL: presentation into the window,
// full screen as a window covering the screen with the picture scaled into
// it (on private X servers of several sizes, with and without a window
// manager), the mouse mapped back to display pixels, the software cursor
// and the frame-rate log.

#include "gl_fixture.h"

#include "core/render/renderer.h"
#include "gl/gl_display_handler.h"
#include "gl/gl_surfaces.h"
#include "sdl/platform_data.h"
#include "support/env_value.h"
#include "support/x_server.h"

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kxtest::Near;
using kxtest::RunWithDisplay;

// The pixel at (x, y) of the window's back buffer, top-left origin, in a
// window of the given height (SDL's drawable height when 0).
TColor32 WindowPixel(SDL_Window* window, int x, int y, int height = 0)
{
    int w = 0, h = height;
    if (h == 0)
        SDL_GL_GetDrawableSize(window, &w, &h);
    // Outside the window's buffer nothing is read: the colour stays this.
    TColor32 pixel(255, 0, 255, 0);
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

TEST(Display, WindowShowsTheSurface)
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

        // Unscaled, the window shows the surface pixel for pixel.
        TRenderer* r = TRenderer::GetInstance();
        ASSERT_TRUE(r->BeginDraw(false));
        r->Begin2d();
        for (int i = 0; i < 40; ++i)
            r->FillRect(TURect(i * 20, i * 15, i * 20 + 23, i * 15 + 17),
                        TColor(float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, 1));
        r->End2d();
        r->EndDraw(false);
        kxgl::PresentScene(800, 600);
        std::vector<uint32_t> scene = TGLDisplayHandler::GetInstance()->ReadScene();
        std::vector<uint32_t> shown(800 * 600);
        glFinish();
        kxgl::BindRead(kxgl::kWindow);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 800, 600, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, shown.data());
        kxgl::Bind(kxgl::kScene);
        ASSERT_EQ(scene.size(), shown.size());
        int different = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                different += (scene[size_t(y) * 800 + x] & 0xFFFFFF) != (shown[size_t(599 - y) * 800 + x] & 0xFFFFFF);
        EXPECT_EQ(different, 0) << "pixels the window shows otherwise than the surface holds";
        EXPECT_EQ(data->MapToSurface(0, 0), TPoint(0, 0));
        EXPECT_EQ(data->MapToSurface(799, 599), TPoint(799, 599));
    });
}

// Full screen on screens of other sizes, with and without a window manager
// (a bare X server or a kiosk has none): the window covers the screen, the
// 800x600 picture is scaled into it and centred between black bars, and
// the pointer at the picture's corner pixels is at the display's corners.
// Each screen is a private X server of its own.
struct TScreenCase {
    int width, height;
    bool windowManager;
    // Where the picture lands on the screen.
    int boxX, boxY, boxWidth, boxHeight;
};

const TScreenCase kScreens[] = {
    {1280, 720, false, 160, 0, 960, 720},
    {1024, 768, false, 0, 0, 1024, 768},
    {1280, 720, true, 160, 0, 960, 720},
    {1024, 768, true, 0, 0, 1024, 768},
};

const TColor kCornerColours[] = {TColor(1, 0, 0, 1), TColor(0, 1, 0, 1), TColor(0, 0, 1, 1), TColor(1, 1, 1, 1)};

// A grey frame with a 4-pixel square of its own colour in each corner:
// top-left, top-right, bottom-left, bottom-right.
void DrawCornerFrame()
{
    TRenderer* r = TRenderer::GetInstance();
    ASSERT_TRUE(r->BeginDraw(false));
    r->Begin2d();
    r->FillRect(TURect(0, 0, 800, 600), TColor(0.5f, 0.5f, 0.5f, 1));
    r->FillRect(TURect(0, 0, 4, 4), kCornerColours[0]);
    r->FillRect(TURect(796, 0, 800, 4), kCornerColours[1]);
    r->FillRect(TURect(0, 596, 4, 600), kCornerColours[2]);
    r->FillRect(TURect(796, 596, 800, 600), kCornerColours[3]);
    r->End2d();
    r->EndDraw(false);
}

// Hands out the platform's events until none has come for a while: a
// window manager answers a switch in its own time.
std::vector<TEvent> Settle(TPlatform* platform)
{
    std::vector<TEvent> events;
    const unsigned start = platform->Timer();
    unsigned last = start;
    while (platform->Timer() - last < 300 && platform->Timer() - start < 5000) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type != TEvent::kEventIdle) {
            events.push_back(event);
            last = platform->Timer();
        }
    }
    return events;
}

// Where the platform puts the pointer when the X server moves it to the
// point of the screen: the mouse move it hands out (none when the point
// lies outside the window).
TPoint PointerAt(TPlatform* platform, int x, int y)
{
    SDL_WarpMouseGlobal(x, y);
    const unsigned start = platform->Timer();
    while (platform->Timer() - start < 2000) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type == TEvent::kEventMouseMove)
            return event.point;
    }
    return TPoint(-10000, -10000);
}

std::string Describe(const TScreenCase& c)
{
    return std::to_string(c.width) + "x" + std::to_string(c.height) +
           (c.windowManager ? " with a window manager" : " without a window manager");
}

TEST(Display, FullScreenFillsTheScreenWithOrWithoutAWindowManager)
{
    std::string skipped;
    for (const TScreenCase& c : kScreens) {
        SCOPED_TRACE(Describe(c));
        kxtest::PrivateXServer server(c.width, c.height, c.windowManager);
        if (!server.ok() && c.windowManager) {
            skipped += Describe(c) + ": " + server.problem() + "\n";
            continue;
        }
        ASSERT_TRUE(server.ok()) << server.problem();
        EnvValue display("DISPLAY", server.display().c_str());
        EnvValue wayland("WAYLAND_DISPLAY", nullptr);
        RunWithDisplay([&](TPlatform* platform) {
            TPlatformData* data = platform->GetData();
            ASSERT_TRUE(data->mWindow);
            EXPECT_TRUE(platform->SetFullscreen(true));
            EXPECT_TRUE(platform->SetFullscreen(true)) << "a second switch does nothing";
            Settle(platform);
            unsigned w = 0, h = 0;
            bool fullscreen = false;
            platform->GetDisplay(&w, &h, &fullscreen);
            EXPECT_EQ(TPoint(int(w), int(h)), TPoint(800, 600)) << "the game still sees 800x600";
            EXPECT_TRUE(fullscreen);
            int ww = 0, wh = 0;
            SDL_GetWindowSize(data->mWindow, &ww, &wh);
            EXPECT_EQ(TPoint(ww, wh), TPoint(c.width, c.height));

            // The picture, read from the window's own buffer at the screen's
            // size: its corners at the box's corners, black bars beside it.
            DrawCornerFrame();
            kxgl::PresentScene(c.width, c.height);
            const int right = c.boxX + c.boxWidth - 1, bottom = c.boxY + c.boxHeight - 1;
            const TPoint corners[] = {{c.boxX, c.boxY}, {right, c.boxY}, {c.boxX, bottom}, {right, bottom}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(Near(WindowPixel(data->mWindow, corners[i].x, corners[i].y, c.height),
                                 TColor32(kCornerColours[i]), 2, true))
                    << "corner " << i << " at " << corners[i].x << ", " << corners[i].y;
            }
            if (c.boxX > 0) {
                EXPECT_TRUE(Near(WindowPixel(data->mWindow, c.boxX - 1, c.height / 2, c.height),
                                 TColor32(0, 0, 0, 255), 2, true));
                EXPECT_TRUE(Near(WindowPixel(data->mWindow, right + 1, c.height / 2, c.height),
                                 TColor32(0, 0, 0, 255), 2, true));
            }

            // The pointer, moved by the X server: the picture's corner
            // pixels are the display's; a point in a bar lies outside the
            // display, on its side.
            EXPECT_EQ(PointerAt(platform, c.boxX, c.boxY), TPoint(0, 0));
            EXPECT_EQ(PointerAt(platform, right, bottom), TPoint(799, 599));
            EXPECT_EQ(PointerAt(platform, c.width / 2, c.height / 2), TPoint(400, 300));
            if (c.boxX > 0) {
                EXPECT_LT(PointerAt(platform, 0, c.height / 2).x, 0);
                EXPECT_GE(PointerAt(platform, c.width - 1, c.height / 2).x, 800);
            }

            EXPECT_TRUE(platform->SetFullscreen(false));
            EXPECT_FALSE(platform->IsFullscreen());
            Settle(platform);
            SDL_GetWindowSize(data->mWindow, &ww, &wh);
            EXPECT_EQ(TPoint(ww, wh), TPoint(800, 600)) << "back to the window's own size";
        });
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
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
