/*
 * Front end for drawing: one shared TRenderer checks the state of the frame and passes the work on
 * to the display handler it owns. A frame runs BeginDraw, Begin2d, the draws, End2d, EndDraw;
 * vertex draws outside Begin2d are logged and dropped. BeginRenderTarget and EndRenderTarget
 * bracket drawing into a texture instead, and share mInFrame with the ordinary frame so that the
 * two cannot overlap. Clipping rectangles live in a stack here, and the handler is told only the
 * top one.
 */
#include "core/render/renderer.h"

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"

TRenderer* TRenderer::mInstance = nullptr;
// Optional hook that EndDraw calls in each frame that is not discarded; null means none.
void (*gPostDrawFunc)() = nullptr;

// Created on first use, so a call after ShutDown makes a new renderer with a new handler.
TRenderer* TRenderer::GetInstance()
{
    if (!mInstance)
        mInstance = new TRenderer();
    return mInstance;
}

void TRenderer::ShutDown()
{
    delete mInstance;
    mInstance = nullptr;
}

TRenderer::TRenderer() : mHandler(TGLDisplayHandler::CreateInstance())
{
}

TRenderer::~TRenderer()
{
    // The textures go first: a texture's surface may still ask the back end
    // about the display while it is released.
    mTexture.reset();
    mCaptureTexture.reset();
    mClipStack.clear();
    delete mHandler;
}

bool TRenderer::BeginDraw(bool copyFront)
{
    // A discarded frame still reports success, so callers go through their normal drawing while
    // the platform is left alone. mFrameDiscarded records the choice for this frame, so EndDraw
    // matches its BeginDraw even if mDiscardFrames changes in between.
    if (mDiscardFrames) {
        mInFrame = true;
        mFrameDiscarded = true;
        return true;
    }
    TPlatform* platform = TPlatform::GetInstance();
    mInFrame = platform && platform->BeginDraw(copyFront);
    return mInFrame;
}

void TRenderer::EndDraw(bool drawCursor)
{
    if (mFrameDiscarded) {
        mFrameDiscarded = false;
        mInFrame = false;
        return;
    }
    // The hook runs while mInFrame is still set, so BeginRenderTarget refuses inside it.
    if (gPostDrawFunc)
        gPostDrawFunc();
    // Cleared before the platform finishes the frame, so that the capture
    // can open its render targets there.
    mInFrame = false;
    if (TPlatform* platform = TPlatform::GetInstance())
        platform->EndDraw(drawCursor);
}

bool TRenderer::Begin2d()
{
    // 2D sections do not nest: a second Begin2d fails and leaves the first open, and one End2d
    // closes it.
    if (mIn2d) {
        WriteDbg("Begin2d called when already in Begin2d state");
        return false;
    }
    mHandler->Begin2d();
    mIn2d = true;
    return true;
}

void TRenderer::End2d()
{
    if (!mIn2d) {
        WriteDbg("End2d called when not in Begin2d state");
        return;
    }
    mHandler->End2d();
    mIn2d = false;
}

void TRenderer::DrawVertices(EDrawType type, const TVertexSet& set)
{
    if (!mIn2d) {
        WriteDbg("DrawVertices called when not in Begin2d or Begin3d state");
        return;
    }
    // Tested after the state check, so a misplaced call is logged even in a discarded frame.
    if (mFrameDiscarded)
        return;
    mHandler->DrawVertices(type, set);
}

void TRenderer::DrawIndexedVertices(EDrawType type, const TVertexSet& set, const uint16_t* indices,
                                    unsigned count)
{
    if (!mIn2d) {
        WriteDbg("DrawIndexedVertices called when not in Begin2d or Begin3d state");
        return;
    }
    if (mFrameDiscarded)
        return;
    mHandler->DrawIndexedVertices(type, set, indices, int(count));
}

void TRenderer::SetBlendMode(EBlendMode mode) { mHandler->SetBlendMode(mode); }
void TRenderer::SetFilteringMode(EFilteringMode mode) { mHandler->SetFilteringMode(mode); }
void TRenderer::SetTextureMapMode(ETextureMapMode u, ETextureMapMode v) { mHandler->SetTextureMapMode(u, v); }
void TRenderer::SetCullMode(ECullMode mode) { mHandler->SetCullMode(mode); }
bool TRenderer::GetTextureSquareFlag() const { return mHandler->GetTextureSquareFlag(); }

void TRenderer::SetTexture(std::shared_ptr<TTexture> texture)
{
    // A simple texture counts as no texture: both the member and the handler receive null.
    if (texture && texture->IsSimple())
        texture.reset();
    mTexture = texture;
    mHandler->SetTexture(texture);
}

void TRenderer::FillRect(const TURect& rect, const TColor& colour, std::shared_ptr<TTexture> texture)
{
    // With a texture the rectangle goes to the handler as given, without the viewport offset and
    // cut applied below.
    if (texture) {
        mHandler->FillRect(int(rect.left), int(rect.top), int(rect.right), int(rect.bottom), colour, texture);
        return;
    }
    TRect viewport;
    GetViewport(&viewport);
    // The rectangle is relative to the viewport. With a viewport from (100, 50) to (300, 250), a
    // rectangle from (150, 10) to (250, 40) moves to (250, 60)-(350, 90) and is cut to (250,
    // 60)-(300, 90).
    TRect moved(int(rect.left) + viewport.left, int(rect.top) + viewport.top,
                int(rect.right) + viewport.left, int(rect.bottom) + viewport.top);
    TRect cut;
    cut.Intersect(moved, viewport);
    // An inverted rectangle would make the back end fill the strip between
    // its edges, outside the viewport.
    if (cut.right <= cut.left || cut.bottom <= cut.top || mFrameDiscarded)
        return;
    mHandler->FillRect(cut.left, cut.top, cut.right, cut.bottom, colour);
}

void TRenderer::PushViewport(const TRect& rect)
{
    mHandler->PushViewport(rect.left, rect.top, rect.right, rect.bottom);
}

void TRenderer::PopViewport()
{
    mHandler->PopViewport();
}

void TRenderer::GetViewport(TRect* rect) const
{
    mHandler->GetViewport(&rect->left, &rect->top, &rect->right, &rect->bottom);
}

// Needs a non-empty stack, since back() on an empty one is undefined; each caller makes sure an
// entry is left.
void TRenderer::ApplyClipping()
{
    mHandler->SetClipRectangle(mClipStack.back());
}

void TRenderer::PushClippingRectangle(const TURect& rect)
{
    mClipStack.push_back(rect);
    ApplyClipping();
}

void TRenderer::PopClippingRectangle()
{
    // The bottom entry is never popped, so there is still a rectangle to apply; a surplus pop does
    // nothing.
    if (mClipStack.size() < 2)
        return;
    mClipStack.pop_back();
    ApplyClipping();
}

TURect TRenderer::GetClippingRectangle() const
{
    return mClipStack.empty() ? TURect() : mClipStack.back();
}

// Replaces the top entry without changing the depth, so pushes and pops stay paired. On an empty
// stack it becomes the bottom entry.
void TRenderer::SetClippingRectangle(const TURect& rect)
{
    if (mClipStack.empty())
        mClipStack.push_back(rect);
    else
        mClipStack.back() = rect;
    ApplyClipping();
}

bool TRenderer::BeginRenderTarget(std::shared_ptr<TTexture> texture, ERenderTargetMode mode)
{
    // Refused within a frame or another target, and for a null or simple texture, which leaves all
    // state untouched.
    if (!texture || texture->IsSimple() || mInFrame || mInRenderTarget)
        return false;
    // A target is drawn through the display's own rows: a larger one would
    // be kept only in part.
    unsigned width = texture->GetWidth(), height = texture->GetHeight();
    unsigned displayWidth = mHandler->GetDisplayWidth(), displayHeight = mHandler->GetDisplayHeight();
    if (width > displayWidth || height > displayHeight) {
        WriteDbg("BeginRenderTarget refused: a %ux%u target is larger than the %ux%u display", width, height,
                 displayWidth, displayHeight);
        return false;
    }
    bool began = mHandler->BeginRenderTarget(texture, mode);
    // Marking the target as a frame makes a nested BeginRenderTarget fail. If the handler refuses,
    // both flags stay false and no EndRenderTarget is due.
    mInFrame = began;
    mInRenderTarget = began;
    return began;
}

// Belongs after a BeginRenderTarget that returned true: it clears both flags without looking at
// them, so within an ordinary frame it would also clear that frame's mark.
void TRenderer::EndRenderTarget()
{
    mHandler->EndRenderTarget();
    mInFrame = false;
    mInRenderTarget = false;
}

void TRenderer::SetCaptureTexture(std::shared_ptr<TTexture> texture)
{
    if (texture) {
        // The root screen always has the display's size.
        unsigned width = 0, height = 0;
        bool fullscreen = false;
        mHandler->GetDisplay(&width, &height, &fullscreen);
        // A texture of another size is ignored and the previous capture texture stays; passing
        // null is the way to clear it.
        if (texture->GetWidth() != width || texture->GetHeight() != height)
            return;
    }
    mCaptureTexture = texture;
}

// Values arrive as text and are read as integers; for "fps" any non-zero number turns the display
// on. Unknown keys are ignored.
void TRenderer::SetOption(str key, str value)
{
    if (key == str("fps"))
        mShowFps = value.to_int() != 0;
    else if (key == str("x"))
        mHandler->SetOptionX(value.to_int());
    else if (key == str("y"))
        mHandler->SetOptionY(value.to_int());
}
