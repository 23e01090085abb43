#pragma once
// TRenderer: the one drawing entry point of the engine and the game. A thin
// facade: it keeps the state that does not depend on the graphics interface
// (which brackets are open, the current and capture textures, the clipping
// stack) and hands every drawing operation to the OpenGL display handler,
// which it creates and owns.
//
// Coordinates are pixels of the drawing surface, origin top-left, y down:
// the display while drawing to the screen, the texture while drawing into a
// render target. Viewports and clipping rectangles are absolute; ordinary
// vertices are relative to the current viewport. Only the back end knows
// that OpenGL counts rows from the bottom.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"

#include <cstdint>
#include <memory>
#include <vector>

class TTexture;
class TVertexSet;
class TGLDisplayHandler;

// Called first by every EndDraw when a program sets it.
extern void (*gPostDrawFunc)();

class TRenderer {
public:
    // The numbers are fixed: game data and the particle library pass them
    // as plain integers. The enumerations are int-sized so that any value
    // passed in, in range or not, is a valid value of its type.
    enum EBlendMode : int {
        kBlendNormal = 0,
        kBlendOpaque = 1,
        kBlendAdditiveAlpha = 2,
        kBlendSubtractive = 3,
        kBlendMultiply = 4,
    };
    // 0 and anything above 6 draw points; 1 to 3 never use the texture.
    enum EDrawType : int {
        kDrawPoints = 1,
        kDrawLines = 2,
        kDrawLineStrip = 3,
        kDrawTriangles = 4,
        kDrawTriangleStrip = 5,
        kDrawTriangleFan = 6,
    };
    enum ETextureMapMode : int {
        kMapClamp = 0,
        kMapWrap = 1,
        kMapMirror = 2,
    };
    enum EFilteringMode : int {
        kFilterPoint = 0,
        kFilterLinear = 1,
    };
    // Windings as seen on the drawing surface (x right, y down).
    enum ECullMode : int {
        kCullNone = 1,
        kCullClockwise = 2,
        kCullCounterClockwise = 3,
    };
    enum ERenderTargetMode : int {
        kRenderTargetOpaque = 0,
        kRenderTargetKeepAlpha = 1,
        kRenderTargetFromTextureOpaque = 2,
        kRenderTargetFromTexture = 3,
        kRenderTargetAlphaMask = 4,
    };

    // Creates the renderer and its back end on the first call.
    static TRenderer* GetInstance();
    // Destroys the renderer and its back end; the next GetInstance makes new
    // ones.
    static void ShutDown();

    // The frame bracket. BeginDraw starts a frame through the platform (which
    // copies the presented frame back first when asked) and returns whether a
    // frame is open; EndDraw finishes it: capture, software cursor when
    // drawCursor, presentation.
    bool BeginDraw(bool copyFront);
    void EndDraw(bool drawCursor);
    // Frames without pixels: while set, BeginDraw opens a frame that leaves
    // the platform alone, every drawing of the frame is dropped and EndDraw
    // presents nothing. The windows' drawing code runs as in any frame (some
    // of it keeps state, a hub's flash for one) at none of the rasteriser's
    // cost. Render targets and fills of textures still draw. A program that
    // steps the game without watching it (the scene driver) sets it, and
    // clears it for the frames it reads back.
    void SetDiscardingFrames(bool on) { mDiscardFrames = on; }
    bool In2d() const { return mIn2d; }
    // Inside a frame or a render target.
    bool InDraw() const { return mInFrame || mInRenderTarget; }

    // 2D mode resets blend, filtering and texture addressing to their 2D
    // defaults; there is no nesting: a second Begin2d fails and logs.
    bool Begin2d();
    void End2d();

    // Only in 2D mode; elsewhere they log and draw nothing.
    void DrawVertices(EDrawType type, const TVertexSet& set);
    void DrawIndexedVertices(EDrawType type, const TVertexSet& set, const uint16_t* indices,
                             unsigned count);

    // Stored, applied at the next draw (the cull mode at once). Values
    // outside an enumeration leave that state as it is.
    void SetBlendMode(EBlendMode mode);
    void SetFilteringMode(EFilteringMode mode);
    void SetTextureMapMode(ETextureMapMode u, ETextureMapMode v);
    void SetCullMode(ECullMode mode);

    // An empty pointer or a simple texture makes the next draws untextured.
    void SetTexture(std::shared_ptr<TTexture> texture);
    std::shared_ptr<TTexture> GetTexture() const { return mTexture; }
    // Always true here: every GPU texture allocation is square.
    bool GetTextureSquareFlag() const;

    // With a texture: fills that rectangle of the texture's own pixels.
    // Without: the rectangle is relative to the current viewport and cut to
    // it, then replaces the surface's pixels (alpha included, no blending);
    // the clipping rectangle still applies. Nothing is drawn when the cut
    // leaves an empty rectangle.
    void FillRect(const TURect& rect, const TColor& colour,
                  std::shared_ptr<TTexture> texture = std::shared_ptr<TTexture>());

    void PushViewport(const TRect& rect);
    void PopViewport();
    void GetViewport(TRect* rect) const;

    // The clipping stack. Push does not intersect with the previous top;
    // callers that nest intersect themselves. Pop never removes the bottom
    // entry.
    void PushClippingRectangle(const TURect& rect);
    void PopClippingRectangle();
    // The top entry, all zero when the stack is empty.
    TURect GetClippingRectangle() const;
    // Replaces the top entry (pushes onto an empty stack).
    void SetClippingRectangle(const TURect& rect);

    // Redirects drawing into the texture. Refused for a simple texture and
    // while a frame or another target is open. EndRenderTarget belongs to a
    // BeginRenderTarget that returned true.
    bool BeginRenderTarget(std::shared_ptr<TTexture> texture, ERenderTargetMode mode);
    void EndRenderTarget();

    // The texture that the end of every frame fills with the finished frame.
    // Accepted only at the size of the display; an empty pointer clears it.
    void SetCaptureTexture(std::shared_ptr<TTexture> texture);
    std::shared_ptr<TTexture> GetCaptureTexture() const { return mCaptureTexture; }

    // "fps" (an integer flag) and "x", "y" (stored in the back end) are kept;
    // other keys are ignored. No option changes what is drawn.
    void SetOption(str key, str value);
    bool GetShowFps() const { return mShowFps; }

    TGLDisplayHandler* GetDisplayHandler() const { return mHandler; }

private:
    TRenderer();
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    void ApplyClipping();

    static TRenderer* mInstance;

    TGLDisplayHandler* mHandler;
    std::shared_ptr<TTexture> mTexture;
    std::shared_ptr<TTexture> mCaptureTexture;
    std::vector<TURect> mClipStack;
    bool mIn2d = false;
    bool mInFrame = false;
    bool mInRenderTarget = false;
    bool mDiscardFrames = false;
    // The open frame is one of them.
    bool mFrameDiscarded = false;
    bool mShowFps = true;
};
