#pragma once
// TGLDisplayHandler: the only drawing back end. Turns the renderer's
// operations into OpenGL 1.x fixed-function calls. It owns the display size,
// the viewport stack, the scissor, the render state applied at each draw,
// the projections that make vertex coordinates pixels, render targets, the
// software cursor, and it makes the texture surfaces.
//
// The drawing surface is the off-screen scene buffer of the display size
// (gl/gl_surfaces.h), standing for a window back buffer: the platform shows
// it at the end of each frame. Every viewport, scissor and projection here
// flips y, since OpenGL counts rows from the bottom. A render target of
// w x h is drawn into the rows of the scene buffer whose lowest OpenGL row
// is displayHeight - h, without the flip, so that reading that region back
// bottom-up gives the texture's rows top-down.

#include "core/base/mat.h"
#include "core/base/rect.h"
#include "core/render/renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

class TTexture;
class TTextureData;
class TGLTextureData;
class TVertexSet;

struct TGLViewport {
    int x = 0, y = 0, width = 0, height = 0;
};

class TGLDisplayHandler {
public:
    // The renderer's constructor makes the one instance.
    static TGLDisplayHandler* CreateInstance();
    static TGLDisplayHandler* GetInstance() { return mInstance; }
    ~TGLDisplayHandler();
    TGLDisplayHandler(const TGLDisplayHandler&) = delete;
    TGLDisplayHandler& operator=(const TGLDisplayHandler&) = delete;

    // Needs the drawing context current. The four flags are not used.
    void SetDisplay(unsigned width, unsigned height, bool fullscreen = false, bool = false,
                    bool = false, bool = false);
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) const;
    unsigned GetDisplayWidth() const { return unsigned(mDisplayWidth); }
    unsigned GetDisplayHeight() const { return unsigned(mDisplayHeight); }
    bool IsFullscreen() const;
    // Nothing to rebuild: the context outlives display changes here.
    void RebuildDisplay() {}

    // copyFront copies the last presented frame back into the scene first.
    bool BeginDraw(bool copyFront);
    // true draws the software cursor; false only flushes.
    void EndDraw(bool drawCursor);
    bool Begin2d();
    void End2d();
    // The drawing surface as it stands (the last frame drawn), one 32-bit
    // A, R, G, B value per pixel, row 0 at the top; empty without a display.
    std::vector<uint32_t> ReadScene();
    // The same for the rectangle of the surface from (left, top), width x
    // height pixels, which must lie inside it (empty otherwise).
    std::vector<uint32_t> ReadScene(int left, int top, int width, int height);

    void SetBlendMode(TRenderer::EBlendMode mode) { mBlendMode = mode; }
    TRenderer::EBlendMode GetBlendMode() const { return mBlendMode; }
    void SetFilteringMode(TRenderer::EFilteringMode mode) { mFilteringMode = mode; }
    TRenderer::EFilteringMode GetFilteringMode() const { return mFilteringMode; }
    void SetTextureMapMode(TRenderer::ETextureMapMode u, TRenderer::ETextureMapMode v)
    {
        mMapU = u;
        mMapV = v;
    }
    void SetCullMode(TRenderer::ECullMode mode);
    TRenderer::ECullMode GetCullMode() const { return mCullMode; }
    void SetTexture(std::shared_ptr<TTexture> texture);
    // Draws from this surface without a texture object around it (the
    // surface copies draw themselves with it).
    void SetTextureData(TGLTextureData* data) { mTexture = data; }
    TGLTextureData* GetTextureData() const { return mTexture; }
    bool GetTextureSquareFlag() const { return mSquareOnly; }
    bool IsSquareOnly() const { return mSquareOnly; }
    TTextureData* NewTextureData();

    void SetViewport(int left, int top, int right, int bottom);
    void PushViewport(int left, int top, int right, int bottom);
    void PopViewport();
    void GetViewport(int* left, int* top, int* right, int* bottom) const;
    void SetClipRectangle(const TURect& rect);
    const TURect& GetClipRectangle() const { return mClip; }

    bool RenderTargetIsScreen() const { return !mRenderTarget; }
    // The target texture's height while a render target is open, else 0.
    int GetRenderTargetHeight() const;
    bool BeginRenderTarget(std::shared_ptr<TTexture> texture, TRenderer::ERenderTargetMode mode);
    void EndRenderTarget();

    void DrawVertices(TRenderer::EDrawType type, const TVertexSet& set);
    void DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set,
                             const uint16_t* indices, int count);
    // Absolute surface pixels (or the texture's own pixels with a texture).
    // An empty or inverted rectangle fills nothing.
    void FillRect(int left, int top, int right, int bottom, const TColor& colour,
                  std::shared_ptr<TTexture> texture = std::shared_ptr<TTexture>());

    // The image is colour-keyed once (magenta becomes transparent); an empty
    // pointer removes the software cursor.
    void SetCursor(std::shared_ptr<TTexture> texture, TPoint hotSpot, bool hardware = false);
    void DrawCursor();
    // The mouse in drawing-surface pixels.
    TPoint GetMouse() const;

    void SetOptionX(int x) { mOptionX = x; }
    void SetOptionY(int y) { mOptionY = y; }

private:
    // FillRect on the scene: a scissored clear of what the rectangle covers.
    void ClearRect(const TRect& rect, const TColor& colour);
    TGLDisplayHandler();

    void ApplyViewport();
    void ApplyBlendMode();
    void ApplyTextureState();
    // The projection of a draw of the given vertex type (see the class
    // comment); false when its region is empty. Indexed and plain draws
    // both use the viewport's part inside the display, which is also what
    // the OpenGL viewport covers, so neither is ever scaled.
    bool LoadDrawProjection(int vertexType);
    void Draw(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices, int count);
    bool InAlphaMaskTarget() const;

    static TGLDisplayHandler* mInstance;

    int mOptionX = 0, mOptionY = 0;
    std::vector<TGLViewport> mViewports;
    TGLViewport mViewport{0, 0, 320, 240};
    int mDisplayWidth = 320, mDisplayHeight = 240;
    TGLTextureData* mTexture = nullptr;
    std::shared_ptr<TTexture> mCursor;
    TPoint mHotSpot;
    TRenderer::ECullMode mCullMode = TRenderer::kCullNone;
    TMat4 mWorld, mView;
    bool mSquareOnly = true;
    TRenderer::EBlendMode mBlendMode = TRenderer::kBlendNormal;
    TRenderer::EFilteringMode mFilteringMode = TRenderer::kFilterLinear;
    TRenderer::ETextureMapMode mMapU = TRenderer::kMapClamp, mMapV = TRenderer::kMapClamp;
    TURect mClip;
    std::shared_ptr<TTexture> mRenderTarget;
    TRenderer::ERenderTargetMode mRenderTargetMode = TRenderer::kRenderTargetOpaque;
    // Colours converted for OpenGL, kept between draws so a frame of many
    // small draws does not allocate for each.
    std::vector<unsigned char> mColours;
};
