#pragma once
// What the window system asks of the platform and of the renderer, behind
// two small interfaces. The engine's window manager uses the real platform
// and renderer; tests hand it a fake platform (a clock stepped by hand,
// events injected one by one) and a renderer that records what it is asked,
// so that routing, modal stacks and drawing traversal run without SDL or
// OpenGL.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"

#include <memory>

class TStringTable;
class TTaskList;
class TTextGraphic;
class TTexture;
struct TDrawSpec;
struct TTransformedLitVert;

class TWindowPlatform {
public:
    virtual ~TWindowPlatform() = default;

    virtual unsigned Timer() = 0;
    virtual bool IsForeground() = 0;
    virtual bool IsFullscreen() = 0;
    virtual bool GetDisplayReady() = 0;
    // 0 normal, 1 relative mouse (deltas).
    virtual int GetCursorMode() = 0;
    // Asks the game to end: the next platform event is the quit event.
    virtual void Exit() = 0;
    // The platform task list, whose draw-pass tasks run before each frame.
    // Null when there is none.
    virtual TTaskList* GetTaskList() = 0;
    // The loaded texts that text windows look their labels up in. Null when
    // there are none.
    virtual TStringTable* GetStringTable() = 0;
    // The text on the system clipboard (the engine keeps none: empty).
    virtual str StringFromClipboard() = 0;
    // Hands a web address to the system's URL opener as one argument, never
    // to a shell; an empty address opens nothing.
    virtual void OpenBrowser(const char* url) = 0;

    // The engine's platform (TPlatform), for a manager given none.
    static TWindowPlatform* Engine();
};

class TWindowRenderer {
public:
    virtual ~TWindowRenderer() = default;

    virtual bool BeginDraw(bool copyFront) = 0;
    virtual void EndDraw(bool present) = 0;
    virtual void PushViewport(const TRect& rect) = 0;
    virtual void PopViewport() = 0;
    virtual void GetViewport(TRect* rect) = 0;
    // Push applies the rectangle as it is, without intersecting; pop never
    // removes the bottom entry.
    virtual void PushClippingRectangle(const TURect& rect) = 0;
    virtual void PopClippingRectangle() = 0;
    virtual TURect GetClippingRectangle() = 0;
    // Untextured, relative to the current viewport.
    virtual void FillRect(const TURect& rect, const TColor& colour) = 0;
    // The widgets' drawing, relative to the current viewport, each in a 2D
    // pass of its own unless one is open: laid-out text (with its line gap,
    // a text window's padding), the texture as a sprite, and a triangle list
    // over the texture with normal blending and no culling.
    virtual void DrawText(TTextGraphic& text, const TRect& rect, float scale, int lineGap, float alpha) = 0;
    virtual void DrawSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec) = 0;
    virtual void DrawTriangles(const std::shared_ptr<TTexture>& texture, TTransformedLitVert* vertices,
                               unsigned count) = 0;

    // The engine's renderer (TRenderer), for a manager given none.
    static TWindowRenderer* Engine();
};

// The label's text from the platform's string table, its placeholders
// filled from the arguments; "#####" when there are no texts or the label is
// unknown (then the table logs it).
str KxWindowString(str label, unsigned n = 0, const str* args = nullptr);
