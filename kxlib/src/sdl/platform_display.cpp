// TPlatformData: window, display modes, drawing context, frame bracket and
// cursor, on SDL2 with an OpenGL 1.x compatibility context.
//
// Where the original platform had auxiliary buffers, display fades and a
// display-mode switch, this one draws into off-screen buffers (gl/
// gl_surfaces.h), takes the refused-fade path (there are no display fades),
// and makes full screen a window covering the screen, with a window manager
// or without one, showing the drawing surface scaled and letterboxed, so the
// engine always sees the display it asked for.

#include "sdl/platform_data.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/platform/platform.h"
#include "core/render/mini_vec_draw.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"
#include "gl/gl_surfaces.h"
#include "sdl/foreign_allocations.h"
#include "sdl/system_cursor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kSystemCursorName = "__systemcursor__.png";

TGLDisplayHandler* Handler()
{
    return TRenderer::GetInstance()->GetDisplayHandler();
}

// Window titles come as Latin-1; SDL takes UTF-8.
std::string Latin1ToUtf8(const char* text)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < 0x80) {
            out += char(*p);
        } else {
            out += char(0xC0 | (*p >> 6));
            out += char(0x80 | (*p & 0x3F));
        }
    }
    return out;
}

// A drawing context that cannot be made or used ends the program, reported
// the way the engine always has: nothing could ever be shown, and a game
// running on behind a hidden window could only be killed. The window goes
// first, and nothing else is torn down on the way out.
[[noreturn]] void EndWithoutContext(SDL_Window* window, const char* error, const char* file, int line)
{
    const char* slash = strrchr(file, '/');
    fprintf(stderr, "aglGetError %s in file %s at line %d\n", error, slash ? slash + 1 : file, line);
    fflush(stderr);
    if (window)
        SDL_DestroyWindow(window);
    std::_Exit(-2);
}

} // namespace

bool TPlatformData::CreateWindowAndContext(unsigned width, unsigned height)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const char* title = mTitle.length() ? mTitle.c_str() : mBundleName.c_str();
    mWindow = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(width), int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!mWindow) {
        // The alpha channel is a wish, not a need: the window only shows the
        // off-screen surface, which has its own.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        mWindow = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   int(width), int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    mWindowWidth = int(width);
    mWindowHeight = int(height);
    if (!mWindow) {
        // Without a display (SDL's dummy driver) the game runs on unseen, as
        // it was asked to; on a real one no window means no OpenGL at all.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && strcmp(driver, "dummy") != 0)
            EndWithoutContext(nullptr, SDL_GetError(), __FILE__, __LINE__);
        WriteDbg("ERROR: cannot create the window: %s", SDL_GetError());
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext)
        EndWithoutContext(mWindow, SDL_GetError(), __FILE__, __LINE__);
    if (!kxgl::LoadFunctions(SDL_GL_GetProcAddress))
        EndWithoutContext(mWindow, "the OpenGL driver has no framebuffer objects", __FILE__, __LINE__);
    return true;
}

void TPlatformData::SetDisplay(unsigned width, unsigned height, bool fullscreen)
{
    const bool first = !mWindow;
    if (first) {
        HideCursorIfInside();
        if (!CreateWindowAndContext(width, height))
            return;
    }
    if (!mContext)
        return;

    // There are no display fades to reserve here: the fade is refused and
    // skipped, as the design allows.
    mFullscreenSuspended = false;
    if (fullscreen) {
        EnterFullscreen();
    } else {
        // The window keeps the size it was made with, also on its way back
        // from full screen (which not every window manager restores, and
        // which a bare X server never left); another display size is drawn
        // scaled into it.
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_SetWindowSize(mWindow, mWindowWidth, mWindowHeight);
        SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(mWindow);
    SDL_RaiseWindow(mWindow);
    if (fullscreen)
        HideCursorIfInside();
    BuildMouseTracker();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    SDL_WarpMouseInWindow(mWindow, windowWidth / 2, windowHeight / 2);
    mFullscreen = fullscreen;

    if (SDL_GL_MakeCurrent(mWindow, mContext) != 0)
        EndWithoutContext(mWindow, SDL_GetError(), __FILE__, __LINE__);
    // Frames wait for the display's refresh where the driver can.
    SDL_GL_SetSwapInterval(1);
    if (mSurfaceWidth != int(width) || mSurfaceHeight != int(height) || !kxgl::HaveSurfaces()) {
        if (!kxgl::CreateSurfaces(int(width), int(height)))
            WriteDbg("ERROR: cannot create the %ux%u drawing surface", width, height);
        mSurfaceWidth = int(width);
        mSurfaceHeight = int(height);
    }

    TRenderer* renderer = TRenderer::GetInstance();
    Handler()->SetDisplay(width, height, fullscreen, false, false, false);
    renderer->SetClippingRectangle(TURect(0, 0, width, height));

    if (!mFirstDisplayFilled) {
        mFirstDisplayFilled = true;
        TPlatform::GetInstance()->ShowCursor(false);
        {
            // The first draw of the process sets up the driver's code
            // generator, whose lifetime state is not ours.
            TForeignAllocations foreign;
            renderer->BeginDraw(false);
            renderer->Begin2d();
            renderer->FillRect(TURect(0, 0, width, height), TColor(0, 0, 0, 0));
            renderer->End2d();
        }
        renderer->EndDraw(true);
        TPlatform::GetInstance()->ShowCursor(true);

        TFile::AddMemoryFile(kSystemCursorName, const_cast<unsigned char*>(kSystemCursorPng),
                             unsigned(kSystemCursorPngSize));
        std::shared_ptr<TTexture> cursor = TTexture::GetSimple(kSystemCursorName);
        if (cursor)
            SetCursor(cursor, TPoint(1, 1), false);
        else
            WriteDbg("ERROR: the built-in cursor image does not load");
    }

    renderer->PopClippingRectangle();
    renderer->SetClippingRectangle(TURect(0, 0, width, height));

    if (first)
        TKxMiniVecDraw::GetInstance()->Calibrate();
}

void TPlatformData::EnterFullscreen()
{
    // A window manager grows a full-screen window to the screen itself.
    // Where none runs (a bare X server, a kiosk) nobody carries the request
    // out, yet SDL (2.26) takes the screen's size for the window's from then
    // on, window and drawable size alike, and the picture and the pointer
    // would be scaled for a window the server never made. Covering the
    // screen first makes what SDL says true either way: without a window
    // manager the server moves and sizes the window at once; with one, the
    // window goes full screen from there as before.
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mWindow), &screen) == 0) {
        SDL_SetWindowPosition(mWindow, screen.x, screen.y);
        SDL_SetWindowSize(mWindow, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool TPlatformData::SetFullscreen(bool fullscreen)
{
    unsigned width = 0, height = 0;
    bool current = false;
    Handler()->GetDisplay(&width, &height, &current);
    if (current == fullscreen)
        return true;
    if (!mWindow) {
        // Remembered for the window the first SetDisplay makes.
        mFullscreen = fullscreen;
        return true;
    }
    SetDisplay(width, height, fullscreen);
    return true;
}

void TPlatformData::SwapDisplayMode()
{
    if (!mFullscreen || !mWindow)
        return;
    if (!mFullscreenSuspended) {
        SDL_SetWindowFullscreen(mWindow, 0);
        SDL_HideWindow(mWindow);
        mFullscreenSuspended = true;
    } else {
        EnterFullscreen();
        SDL_ShowWindow(mWindow);
        mFullscreenSuspended = false;
        HideCursorIfInside();
    }
}

TPoint TPlatformData::MapToSurface(int x, int y) const
{
    if (!mWindow || mSurfaceWidth <= 0 || mSurfaceHeight <= 0)
        return TPoint(x, y);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(mWindow, &windowWidth, &windowHeight);
    kxgl::TLetterbox box = kxgl::Letterbox(mSurfaceWidth, mSurfaceHeight, windowWidth, windowHeight);
    kxgl::WindowToDisplay(box, mSurfaceWidth, mSurfaceHeight, &x, &y);
    return TPoint(x, y);
}

TPoint TPlatformData::GetMouse() const
{
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return MapToSurface(x, y);
}

bool TPlatformData::IsMouseInContent() const
{
    if (!mWindow || SDL_GetMouseFocus() != mWindow)
        return false;
    TPoint p = GetMouse();
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    Handler()->GetDisplay(&width, &height, &fullscreen);
    return p.x >= 0 && p.x < int(width) && p.y >= 0 && p.y < int(height);
}

bool TPlatformData::GetViewPortScale(float* scale) const
{
    if (scale)
        *scale = mViewportScale;
    return false;
}

void TPlatformData::SetCursor(std::shared_ptr<TTexture> image, TPoint hotSpot, bool hardware)
{
    if (hardware || !image)
        return;
    HideCursorIfInside();
    Handler()->SetCursor(image, hotSpot, false);
}

void TPlatformData::ShowCursor(bool show)
{
    mCursorShown = show;
    if (show)
        ShowCursorIfOutside();
    else
        HideCursorIfInside();
}

void TPlatformData::SetWindowTitle(const char* title)
{
    mTitle = title ? title : "";
    if (mWindow)
        SDL_SetWindowTitle(mWindow, Latin1ToUtf8(mTitle.c_str()).c_str());
}

bool TPlatformData::BeginDraw(bool copyFront)
{
    if (!mContext)
        return false;
    SDL_GL_MakeCurrent(mWindow, mContext);
    return Handler()->BeginDraw(copyFront);
}

void TPlatformData::FillRect(int x, int y, int w, int h, const TColor& colour, std::shared_ptr<TTexture> texture)
{
    Handler()->FillRect(x, y, x + w, y + h, colour, texture);
}

void TPlatformData::CaptureFrame()
{
    TRenderer* renderer = TRenderer::GetInstance();
    std::shared_ptr<TTexture> capture = renderer->GetCaptureTexture();
    if (!capture)
        return;
    // The first target copies the frame into the texture bottom row first;
    // the second draws it back upside down and copies again, which leaves
    // the texture's row 0 at the top of the screen.
    if (renderer->BeginRenderTarget(capture, TRenderer::kRenderTargetOpaque))
        renderer->EndRenderTarget();
    if (!renderer->BeginRenderTarget(capture, TRenderer::kRenderTargetFromTextureOpaque))
        return;
    // The capture borrows the current texture and blend mode; the frame's
    // own drawing state is given back afterwards.
    std::shared_ptr<TTexture> savedTexture = renderer->GetTexture();
    const TRenderer::EBlendMode savedBlend = Handler()->GetBlendMode();
    const float w = float(capture->GetWidth()), h = float(capture->GetHeight());
    const TPoint internal = capture->GetInternalSize();
    const float iw = float(internal.x > 0 ? internal.x : 1), ih = float(internal.y > 0 ? internal.y : 1);
    {
        TBegin2d begin2d;
        TVec2 corners[4] = {TVec2(0, 0), TVec2(w, 0), TVec2(w, h), TVec2(0, h)};
        const TVec2 uv[2] = {TVec2(0, h / ih), TVec2(w / iw, 0)};
        TTransformedLitVert vertices[4];
        CreateVertsFromRect(TVec2(0, 0), vertices, corners, uv, TMat3(), 1.0f, TColor(1, 1, 1, 1));
        TVertexSet set(vertices, 4);
        renderer->SetTexture(capture);
        renderer->SetBlendMode(TRenderer::kBlendOpaque);
        renderer->DrawVertices(TRenderer::kDrawTriangleFan, set);
    }
    renderer->EndRenderTarget();
    renderer->SetTexture(savedTexture);
    renderer->SetBlendMode(savedBlend);
    renderer->SetCaptureTexture(std::shared_ptr<TTexture>());
}

void TPlatformData::EndDraw(bool swap)
{
    if (!mContext)
        return;
    // The frame as drawn is kept before the capture turns the scene over
    // and before the cursor goes on it: it is what the next frame that
    // keeps its picture starts from.
    const bool capturing = TRenderer::GetInstance()->GetCaptureTexture() != nullptr;
    if (swap || capturing)
        kxgl::CopySurface(kxgl::kScene, kxgl::kPresented);
    CaptureFrame();
    if (capturing)
        kxgl::CopySurface(kxgl::kPresented, kxgl::kScene);
    Handler()->EndDraw(swap);
    if (swap) {
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(mWindow, &drawableWidth, &drawableHeight);
        kxgl::PresentScene(drawableWidth, drawableHeight);
        SDL_GL_SwapWindow(mWindow);
    }
    LogFrameRate();
}

void TPlatformData::LogFrameRate()
{
    if (mShowFps < 0)
        mShowFps = getenv("FROLICUM_SHOWFPS") != nullptr ? 1 : 0;
    if (!mShowFps)
        return;
    const unsigned now = Timer();
    mFrameTimes[mFrameIndex] = now;
    mFrameIndex = (mFrameIndex + 1) % 15;
    if (mFrameIndex == 0 && now - mLastFpsReport > 1000) {
        const unsigned span = now - mFrameTimes[0];
        WriteDbg("fps: %f", span ? 15000.0f / float(span) : 0.0f);
        mLastFpsReport = now;
    }
}

void TPlatformData::ShutDownDisplay()
{
    if (!mContext)
        return;
    SDL_GL_MakeCurrent(mWindow, mContext);
    kxgl::DestroySurfaces();
    SDL_GL_DeleteContext(mContext);
    mContext = nullptr;
}
