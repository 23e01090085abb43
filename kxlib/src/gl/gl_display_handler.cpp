/*
 * Draws through OpenGL fixed-function calls into the scene buffer, keeping coordinates in pixels
 * with row 0 at the top. The setters mostly store modes, which Draw turns into OpenGL state just
 * before it submits vertices, while viewport, scissor and cull changes reach OpenGL at once.
 * Nearly every row calculation depends on mDisplayHeight and on whether mRenderTarget is set, so
 * SetDisplay comes first, and opening or closing a target must recompute viewport, scissor and
 * front face. BeginRenderTarget and EndRenderTarget form a pair around the draws meant for a
 * texture, as do PushViewport and PopViewport around a temporary viewport.
 */
#include "gl/gl_display_handler.h"

#include "core/platform/platform.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "gl/gl_surfaces.h"
#include "gl/gl_texture_data.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

TGLDisplayHandler* TGLDisplayHandler::mInstance = nullptr;

namespace {

// Any type not listed, kDrawPoints included, is drawn as points.
GLenum Primitive(TRenderer::EDrawType type)
{
    switch (type) {
    case TRenderer::kDrawLines: return GL_LINES;
    case TRenderer::kDrawLineStrip: return GL_LINE_STRIP;
    case TRenderer::kDrawTriangles: return GL_TRIANGLES;
    case TRenderer::kDrawTriangleStrip: return GL_TRIANGLE_STRIP;
    case TRenderer::kDrawTriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_POINTS;
    }
}

// Points and lines ignore the current texture even when one is set; Draw takes its untextured path
// for them.
bool IsUntexturedType(TRenderer::EDrawType type)
{
    return type == TRenderer::kDrawPoints || type == TRenderer::kDrawLines
        || type == TRenderer::kDrawLineStrip;
}

// Returns 0 for a mode with no OpenGL counterpart here. ApplyTextureState takes 0 to mean that the
// bound texture keeps the wrap setting it already has.
GLint WrapMode(TRenderer::ETextureMapMode mode)
{
    switch (mode) {
    case TRenderer::kMapClamp: return GL_CLAMP_TO_EDGE;
    case TRenderer::kMapWrap: return GL_REPEAT;
    case TRenderer::kMapMirror: return GL_MIRRORED_REPEAT;
    default: return 0;
    }
}

TRect Intersection(const TRect& a, const TRect& b)
{
    TRect r;
    r.Intersect(a, b);
    return r;
}

TRect ToRect(const TURect& r)
{
    return TRect(int(r.left), int(r.top), int(r.right), int(r.bottom));
}

// A complete 1 x 1 white texture: alpha-mask targets turn texturing on for
// untextured draws so that the combiner writes the vertex alpha, and an
// incomplete texture would switch the combiner off.
GLuint WhiteTexture()
{
    // Made on first use, so a context must be current by then. That first call also leaves the
    // texture bound; callers bind the returned name themselves and so don't depend on it.
    static GLuint name = 0;
    if (!name) {
        const GLubyte white[4] = {255, 255, 255, 255};
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    return name;
}

// Leaves the given matrix mode current, so matrix calls that follow act on that stack.
void LoadIdentity(GLenum mode)
{
    glMatrixMode(mode);
    glLoadIdentity();
}

} // namespace

TGLDisplayHandler* TGLDisplayHandler::CreateInstance()
{
    return new TGLDisplayHandler();
}

TGLDisplayHandler::TGLDisplayHandler()
{
    mInstance = this;
}

// The textures are released while mInstance still points here. The pointer is cleared only if it
// still names this object, so destroying an older handler does not unhook a newer one.
TGLDisplayHandler::~TGLDisplayHandler()
{
    mRenderTarget.reset();
    mCursor.reset();
    mViewports.clear();
    if (mInstance == this)
        mInstance = nullptr;
}

// Each surface made here is a TGLTextureData, which is what the static_casts from
// TTexture::GetData() elsewhere in this class rely on.
TTextureData* TGLDisplayHandler::NewTextureData()
{
    return new TGLTextureData();
}

void TGLDisplayHandler::SetDisplay(unsigned width, unsigned height, bool, bool, bool, bool)
{
    // The size must be stored before PushViewport, because ApplyViewport clips to it and flips
    // rows with the height.
    mDisplayWidth = int(width);
    mDisplayHeight = int(height);
    PushViewport(0, 0, int(width), int(height));
    mWorld = TMat4();
    mView = TMat4();
    LoadIdentity(GL_MODELVIEW);
    glPolygonMode(GL_FRONT, GL_FILL);
    // The scissor test stays on from here, so clears as well as draws are confined to the scissor
    // box. ClearRect copes with it being switched off.
    glEnable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Any of the three pointers may be null; that value is then skipped.
void TGLDisplayHandler::GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) const
{
    if (width)
        *width = unsigned(mDisplayWidth);
    if (height)
        *height = unsigned(mDisplayHeight);
    if (fullscreen)
        *fullscreen = IsFullscreen();
}

// Reports false while there is no platform object.
bool TGLDisplayHandler::IsFullscreen() const
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->IsFullscreen();
}

bool TGLDisplayHandler::BeginDraw(bool copyFront)
{
    kxgl::Bind(kxgl::kScene);
    if (copyFront)
        kxgl::CopySurface(kxgl::kPresented, kxgl::kScene);
    // Only the depth buffer is cleared. The scene keeps its colours, either from the previous
    // drawing or from the presented frame just copied in.
    glClearColor(0, 0, 0, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

void TGLDisplayHandler::EndDraw(bool drawCursor)
{
    if (drawCursor)
        DrawCursor();
    else
        glFlush();
}

std::vector<uint32_t> TGLDisplayHandler::ReadScene()
{
    if (!kxgl::HaveSurfaces())
        return {};
    return ReadScene(0, 0, kxgl::SurfaceWidth(kxgl::kScene), kxgl::SurfaceHeight(kxgl::kScene));
}

std::vector<uint32_t> TGLDisplayHandler::ReadScene(int left, int top, int width, int height)
{
    if (!kxgl::HaveSurfaces())
        return {};
    const int sceneWidth = kxgl::SurfaceWidth(kxgl::kScene), sceneHeight = kxgl::SurfaceHeight(kxgl::kScene);
    // The rectangle is refused whole rather than clipped, so a non-empty result always holds
    // exactly width x height pixels.
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > sceneWidth || top + height > sceneHeight)
        return {};
    std::vector<uint32_t> bottomUp(size_t(width) * size_t(height)), topDown(bottomUp.size());
    glFinish();
    kxgl::BindRead(kxgl::kScene);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // OpenGL counts rows from the bottom.
    glReadPixels(left, sceneHeight - top - height, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 bottomUp.data());
    // Reverses the row order. With a height of 3, output row 0 comes from bottomUp row 2 and
    // output row 2 from bottomUp row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[size_t(height - 1 - y) * size_t(width)], width, &topDown[size_t(y) * size_t(width)]);
    return topDown;
}

// Switches the depth test, depth writes, lighting and culling off at once. The blend, filter and
// wrap defaults are only stored, and reach OpenGL with the next Draw.
bool TGLDisplayHandler::Begin2d()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    mBlendMode = TRenderer::kBlendNormal;
    mFilteringMode = TRenderer::kFilterLinear;
    mMapU = mMapV = TRenderer::kMapClamp;
    mWorld = TMat4();
    mView = TMat4();
    LoadIdentity(GL_MODELVIEW);
    return true;
}

void TGLDisplayHandler::End2d()
{
    mWorld = TMat4();
    mView = TMat4();
    LoadIdentity(GL_MODELVIEW);
    // Depth writes must be back on before the next BeginDraw, since glClear leaves the depth
    // buffer untouched while the depth mask is false.
    glDepthMask(GL_TRUE);
}

void TGLDisplayHandler::SetCullMode(TRenderer::ECullMode mode)
{
    mCullMode = mode;
    // The projection flips y on the screen but not in render targets, so
    // the same surface winding is the opposite OpenGL winding in each.
    bool screen = RenderTargetIsScreen();
    switch (mode) {
    case TRenderer::kCullNone:
        glDisable(GL_CULL_FACE);
        break;
    case TRenderer::kCullClockwise:
        glEnable(GL_CULL_FACE);
        glFrontFace(screen ? GL_CCW : GL_CW);
        break;
    case TRenderer::kCullCounterClockwise:
        glEnable(GL_CULL_FACE);
        glFrontFace(screen ? GL_CW : GL_CCW);
        break;
    default:
        break;
    }
}

// Keeps a bare pointer to the surface and no share in the texture, so the texture must stay alive
// for as long as draws may use it. An empty pointer makes later draws untextured.
void TGLDisplayHandler::SetTexture(std::shared_ptr<TTexture> texture)
{
    mTexture = texture ? static_cast<TGLTextureData*>(texture->GetData()) : nullptr;
}

int TGLDisplayHandler::GetRenderTargetHeight() const
{
    return mRenderTarget ? int(mRenderTarget->GetHeight()) : 0;
}

// Replaces the top of the stack instead of adding to it. The matching PopViewport therefore still
// returns to the entry below, whatever was set in between.
void TGLDisplayHandler::SetViewport(int left, int top, int right, int bottom)
{
    mViewport = TGLViewport{left, top, right - left, bottom - top};
    if (!mViewports.empty())
        mViewports.back() = mViewport;
    ApplyViewport();
}

// OpenGL gets only the part of the viewport inside the display, while mViewport keeps the full
// rectangle for LoadDrawProjection. On a 320 x 240 display, a viewport from (-10, 20) to (100, 70)
// becomes x 0, y 240 - 20 - 50 = 170, 100 wide and 50 high.
void TGLDisplayHandler::ApplyViewport()
{
    int l = std::max(0, mViewport.x);
    int t = std::max(0, mViewport.y);
    int r = std::min(mDisplayWidth, mViewport.x + mViewport.width);
    int b = std::min(mDisplayHeight, mViewport.y + mViewport.height);
    int w = r - l, h = b - t;
    // OpenGL keeps its earlier viewport when nothing is visible. LoadDrawProjection finds the same
    // empty region and returns false, which stops Draw from drawing into it.
    if (w < 1 || h < 1)
        return;
    if (RenderTargetIsScreen())
        glViewport(l, mDisplayHeight - t - h, w, h);
    else
        glViewport(l, mDisplayHeight - GetRenderTargetHeight() + t, w, h);
}

void TGLDisplayHandler::PushViewport(int left, int top, int right, int bottom)
{
    mViewports.push_back(TGLViewport{left, top, right - left, bottom - top});
    SetViewport(left, top, right, bottom);
}

// Popping the last entry leaves mViewport and the OpenGL viewport as they were, as there is
// nothing to return to; popping an empty stack does nothing.
void TGLDisplayHandler::PopViewport()
{
    if (mViewports.empty())
        return;
    mViewports.pop_back();
    if (mViewports.empty())
        return;
    const TGLViewport& v = mViewports.back();
    SetViewport(v.x, v.y, v.x + v.width, v.y + v.height);
}

void TGLDisplayHandler::GetViewport(int* left, int* top, int* right, int* bottom) const
{
    *left = mViewport.x;
    *top = mViewport.y;
    *right = mViewport.x + mViewport.width;
    *bottom = mViewport.y + mViewport.height;
}

namespace {

// The scissor for an absolute rectangle; an inverted one scissors
// everything away rather than being refused by OpenGL.
void Scissor(const TRect& r, int displayHeight, int targetHeight)
{
    // A targetHeight of 0 selects the flipped screen form. With display height 240, a rectangle
    // from top 10 to bottom 30 starts at row 240 - 30 = 210 on the screen, but at 240 - 64 + 10 =
    // 186 in a target 64 high.
    int w = std::max(0, r.right - r.left);
    int h = std::max(0, r.bottom - r.top);
    if (targetHeight)
        glScissor(r.left, displayHeight - targetHeight + r.top, w, h);
    else
        glScissor(r.left, displayHeight - r.bottom, w, h);
}

} // namespace

// The rectangle is kept in surface coordinates, not OpenGL rows, so that it can be applied again
// with mClip whenever a target opens or closes or a temporary scissor ends.
void TGLDisplayHandler::SetClipRectangle(const TURect& rect)
{
    mClip = rect;
    Scissor(ToRect(rect), mDisplayHeight, GetRenderTargetHeight());
}

bool TGLDisplayHandler::InAlphaMaskTarget() const
{
    return mRenderTarget && mRenderTargetMode == TRenderer::kRenderTargetAlphaMask;
}

// Sets the blend function from the stored mode and the kind of target. In an alpha-mask target the
// normal mode adds to what is there instead of covering it, so overlapping draws build up
// coverage. A mode not listed leaves the previous blend state in force.
void TGLDisplayHandler::ApplyBlendMode()
{
    bool mask = InAlphaMaskTarget();
    switch (mBlendMode) {
    case TRenderer::kBlendNormal:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, mask ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        break;
    case TRenderer::kBlendOpaque:
        glDisable(GL_BLEND);
        break;
    case TRenderer::kBlendAdditiveAlpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case TRenderer::kBlendSubtractive:
        glEnable(GL_BLEND);
        if (mask)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
        break;
    case TRenderer::kBlendMultiply:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        break;
    default:
        break;
    }
}

// These parameters belong to the texture object bound at the time, so Draw binds mTexture first;
// mTexture must not be null. Mipmap filters are chosen only for surfaces flagged with mipmaps,
// since sampling missing levels would make the texture incomplete.
void TGLDisplayHandler::ApplyTextureState()
{
    bool mipmap = mTexture->HasFlag(TTextureData::kMipmap);
    if (mFilteringMode == TRenderer::kFilterPoint) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmap ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (mFilteringMode == TRenderer::kFilterLinear) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    if (GLint u = WrapMode(mMapU))
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, u);
    if (GLint v = WrapMode(mMapV))
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, v);
}

// Makes one vertex unit one pixel. Pre-scaled vertices count from the corner of the whole surface,
// others from the viewport's corner. The offsets account for a viewport that starts off the
// display: with left -10 and right 100 the visible width is 100 and x runs from 10 to 110, so a
// vertex at x 10 falls on display column 0.
bool TGLDisplayHandler::LoadDrawProjection(int vertexType)
{
    TRect region;
    int offsetX = 0, offsetY = 0;
    if (vertexType == TVertexSet::kPreScaled) {
        int h = mRenderTarget ? int(mRenderTarget->GetHeight()) : mDisplayHeight;
        int w = mRenderTarget ? int(mRenderTarget->GetWidth()) : mDisplayWidth;
        region = TRect(0, 0, w, h);
    } else {
        TRect viewport(mViewport.x, mViewport.y, mViewport.x + mViewport.width, mViewport.y + mViewport.height);
        offsetX = viewport.left < 0 ? -viewport.left : 0;
        offsetY = viewport.top < 0 ? -viewport.top : 0;
        region = Intersection(viewport, TRect(0, 0, mDisplayWidth, mDisplayHeight));
    }
    int w = region.right - region.left, h = region.bottom - region.top;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (w <= 0 || h <= 0)
        return false;
    if (RenderTargetIsScreen())
        glOrtho(offsetX, offsetX + w, offsetY + h, offsetY, 1, -1);
    else
        glOrtho(offsetX, offsetX + w, offsetY, offsetY + h, 1, -1);
    return true;
}

// Null indices tell Draw to take the vertices in order.
void TGLDisplayHandler::DrawVertices(TRenderer::EDrawType type, const TVertexSet& set)
{
    Draw(type, set, nullptr, int(set.GetCount()));
}

void TGLDisplayHandler::DrawIndexedVertices(TRenderer::EDrawType type, const TVertexSet& set,
                                            const uint16_t* indices, int count)
{
    if (!indices)
        return;
    Draw(type, set, indices, count);
}

void TGLDisplayHandler::Draw(TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
                             int count)
{
    const unsigned vertexCount = set.GetCount();
    const TTransformedLitVert* vertices = set.GetVertices();
    // This check and the index check come before any state is changed, so a refused draw leaves
    // OpenGL and the viewport stack as they were.
    if (!vertices || vertexCount == 0 || count <= 0)
        return;
    // An indexed draw that points past the set would read outside the
    // caller's array.
    if (indices) {
        for (int i = 0; i < count; ++i)
            if (indices[i] >= vertexCount)
                return;
    }

    ApplyBlendMode();
    const bool mask = InAlphaMaskTarget();
    const bool untextured = IsUntexturedType(type) || !mTexture || mTexture->IsSlow();
    if (untextured) {
        if (mask) {
            // With GL_REPLACE the combiner outputs the vertex alpha alone, without multiplying by
            // a texel. GL_MODULATE is put back at the end of the draw, for textured draws in the
            // same target.
            glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, WhiteTexture());
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, mTexture->GetTextureName());
        ApplyTextureState();
    }

    // TColor32 is A, R, G, B from the top byte down; OpenGL wants the bytes
    // red, green, blue, alpha.
    mColours.resize(size_t(vertexCount) * 4);
    for (unsigned i = 0; i < vertexCount; ++i) {
        const TColor32 c = vertices[i].diffuse;
        unsigned char* out = &mColours[size_t(i) * 4];
        out[0] = c.Red();
        out[1] = c.Green();
        out[2] = c.Blue();
        out[3] = c.Alpha();
    }

    const bool preScaled = set.GetType() == TVertexSet::kPreScaled;
    if (preScaled) {
        // Whole-surface coordinates, still clipped to the viewport.
        TRect viewport(mViewport.x, mViewport.y, mViewport.x + mViewport.width, mViewport.y + mViewport.height);
        // Must be worked out before PushViewport, which overwrites mViewport with the whole
        // surface. The push does not touch the scissor, so this box holds during the draw.
        Scissor(Intersection(viewport, ToRect(mClip)), mDisplayHeight, GetRenderTargetHeight());
        int w = mRenderTarget ? int(mRenderTarget->GetWidth()) : mDisplayWidth;
        int h = mRenderTarget ? int(mRenderTarget->GetHeight()) : mDisplayHeight;
        PushViewport(0, 0, w, h);
    }

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // A viewport wholly off the display has nothing to show; its draw
    // would otherwise land in whatever viewport OpenGL still has.
    const bool visible = LoadDrawProjection(set.GetType());

    glDisable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The arrays are read when the draw call is made, so the set's vertices and mColours must not
    // move before then. Position and uv step through the caller's structs; a stride of 0 means the
    // colours are packed four bytes apiece.
    glVertexPointer(3, GL_FLOAT, sizeof(TTransformedLitVert), &vertices[0].position);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TTransformedLitVert), &vertices[0].uv);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, mColours.data());
    // An invisible draw skips just the draw call; the matrix, viewport, scissor and client arrays
    // are still restored below.
    if (visible && indices)
        glDrawElements(Primitive(type), count, GL_UNSIGNED_SHORT, indices);
    else if (visible)
        glDrawArrays(Primitive(type), 0, count);
    glDisableClientState(GL_COLOR_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();

    if (preScaled) {
        PopViewport();
        SetClipRectangle(mClip);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (mask)
        glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
}

bool TGLDisplayHandler::BeginRenderTarget(std::shared_ptr<TTexture> texture, TRenderer::ERenderTargetMode mode)
{
    // The target is stored before PushViewport because ApplyViewport picks the unflipped form by
    // looking at mRenderTarget. The texture must not be null.
    mRenderTarget = texture;
    mRenderTargetMode = mode;
    kxgl::Bind(kxgl::kScene);
    PushViewport(0, 0, int(texture->GetWidth()), int(texture->GetHeight()));
    if (mode == TRenderer::kRenderTargetAlphaMask) {
        // Colour written = vertex alpha x texel alpha in all three channels,
        // alpha written = 1: blending then accumulates coverage.
        const GLfloat one[4] = {1, 1, 1, 1};
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, one);
        // Still the screen form of the scissor here, as the target's own
        // clipping is applied below.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
        // Depends on the order of the enumerators: modes from this one upwards start from the
        // texture's present pixels. EndRenderTarget's <= test relies on the same order.
        if (mode >= TRenderer::kRenderTargetFromTextureOpaque) {
            TRect whole(0, 0, int(texture->GetWidth()), int(texture->GetHeight()));
            texture->GetData()->CopyPixels(0, 0, &whole, std::shared_ptr<TTexture>());
        }
    }
    // The clip itself is unchanged, but its OpenGL rows differ inside a target, so the scissor box
    // is computed again.
    SetClipRectangle(mClip);
    // Keep the meaning of the cull mode: the target has no y flip.
    if (mCullMode == TRenderer::kCullClockwise || mCullMode == TRenderer::kCullCounterClockwise)
        glFrontFace((mCullMode == TRenderer::kCullClockwise) ? GL_CW : GL_CCW);
    return true;
}

// Moves the finished region of the scene into the texture, then returns to screen drawing. Calling
// it with no target open does nothing.
void TGLDisplayHandler::EndRenderTarget()
{
    std::shared_ptr<TTexture> texture = mRenderTarget;
    if (!texture)
        return;
    TGLTextureData* data = static_cast<TGLTextureData*>(texture->GetData());
    const int w = int(texture->GetWidth()), h = int(texture->GetHeight());
    // The lowest OpenGL row of the target's region, which holds the texture's top row. A 64-high
    // target on a 240-high display starts at row 176.
    const int bottom = mDisplayHeight - h;
    const bool alpha = data->HasFlag(TTextureData::kAlpha);
    kxgl::BindRead(kxgl::kScene);
    if (mRenderTargetMode <= TRenderer::kRenderTargetFromTexture && !data->IsSlow()) {
        glBindTexture(GL_TEXTURE_2D, data->GetTextureName());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, bottom, w, h);
        data->InvalidateMemoryCopy();
        // Without the alpha flag a texture stays opaque whatever the scene
        // held; the opaque modes force it for textures with alpha too.
        bool keepAlpha = alpha && (mRenderTargetMode == TRenderer::kRenderTargetKeepAlpha
                                   || mRenderTargetMode == TRenderer::kRenderTargetFromTexture);
        if (!keepAlpha) {
            TColor32* pixels = nullptr;
            unsigned pitch = 0;
            // The pitch counts pixels, not bytes, as it indexes TColor32 values. If Lock fails,
            // the copied alpha stays as it is.
            if (data->Lock(&pixels, &pitch)) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        pixels[size_t(y) * pitch + size_t(x)].SetAlpha(255);
                data->Unlock();
            }
        }
    } else if (mRenderTargetMode == TRenderer::kRenderTargetAlphaMask && alpha && w > 0 && h > 0) {
        std::vector<TColor32> read(size_t(w) * size_t(h));
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, bottom, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, read.data());
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        if (data->Lock(&pixels, &pitch)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels[size_t(y) * pitch + size_t(x)].SetAlpha(read[size_t(y) * size_t(w) + size_t(x)].Blue());
            data->Unlock();
        }
    }
    const bool wasMask = mRenderTargetMode == TRenderer::kRenderTargetAlphaMask;
    // The target must be dropped before the clip and viewport are applied again, or both would
    // still be computed in the target's unflipped form.
    mRenderTarget.reset();
    if (wasMask)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetClipRectangle(mClip);
    PopViewport();
    // Returns to the screen windings that SetCullMode uses, undoing the swap made in
    // BeginRenderTarget.
    if (mCullMode == TRenderer::kCullClockwise || mCullMode == TRenderer::kCullCounterClockwise)
        glFrontFace((mCullMode == TRenderer::kCullClockwise) ? GL_CCW : GL_CW);
}

// With a texture given, the surface fills itself and the handler's state plays no part. On the
// screen the fill is a clear; inside a render target a rectangle is drawn, unblended except in an
// alpha-mask target, where its alpha is added to the coverage.
void TGLDisplayHandler::FillRect(int left, int top, int right, int bottom, const TColor& colour,
                                 std::shared_ptr<TTexture> texture)
{
    if (texture) {
        static_cast<TGLTextureData*>(texture->GetData())->FillRect(left, top, right, bottom, colour);
        return;
    }
    if (right <= left || bottom <= top)
        return;
    if (RenderTargetIsScreen() && !InAlphaMaskTarget()) {
        ClearRect(TRect(left, top, right, bottom), colour);
        return;
    }
    const bool mask = InAlphaMaskTarget();
    const TRenderer::EBlendMode savedBlend = mBlendMode;
    if (mask) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, WhiteTexture());
        // ApplyBlendMode reads mBlendMode, so the member is changed for the fill and the caller's
        // mode is put back afterwards.
        mBlendMode = TRenderer::kBlendNormal;
        ApplyBlendMode();
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }
    // The fill needs plain pixel coordinates, so both matrices are saved and replaced. Each push
    // is matched by a pop at the end, which also leaves GL_MODELVIEW current.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    if (RenderTargetIsScreen()) {
        glOrtho(0, mDisplayWidth, 0, mDisplayHeight, 1, -1);
        PushViewport(0, 0, mDisplayWidth, mDisplayHeight);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        glRecti(left, mDisplayHeight - top, right, mDisplayHeight - bottom);
    } else {
        const int w = int(mRenderTarget->GetWidth()), h = int(mRenderTarget->GetHeight());
        glOrtho(0, w, h, 0, 1, -1);
        PushViewport(0, 0, w, h);
        if (mask)
            glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        // The projection runs from h at the bottom to 0 at the top, so h - top lands exactly top
        // rows above the target's lowest row. With h 64 and top 10, y is 54, which maps to row 10
        // of the region.
        glRecti(left, h - top, right, h - bottom);
    }
    PopViewport();
    if (mask) {
        mBlendMode = savedBlend;
        ApplyBlendMode();
        glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void TGLDisplayHandler::ClearRect(const TRect& rect, const TColor& colour)
{
    // What an untextured, unblended rectangle would cover: the part inside
    // the display and, while the scissor test is on, inside the clipping
    // rectangle. A scissored clear writes the same pixels with the same
    // colour, and needs no shader from the driver (a software one compiles
    // one for each kind of draw it meets).
    TRect area = Intersection(rect, TRect(0, 0, mDisplayWidth, mDisplayHeight));
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored)
        area = Intersection(area, ToRect(mClip));
    // The state the drawn rectangle would have left.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    // The clear colour is shared state, so it is saved here and restored once the rectangle has
    // been filled.
    GLfloat saved[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    // glClear ignores the viewport and is bounded by the scissor alone, so the test must be on
    // even if the caller had it off. The caller's setting and the clip box are restored
    // afterwards.
    glEnable(GL_SCISSOR_TEST);
    Scissor(area, mDisplayHeight, 0);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(saved[0], saved[1], saved[2], saved[3]);
    SetClipRectangle(mClip);
    if (!scissored)
        glDisable(GL_SCISSOR_TEST);
}

void TGLDisplayHandler::SetCursor(std::shared_ptr<TTexture> texture, TPoint hotSpot, bool)
{
    if (texture)
        static_cast<TGLTextureData*>(texture->GetData())->ProcessColor();
    mCursor = texture;
    mHotSpot = hotSpot;
}

// Gives a default TPoint when there is no platform object.
TPoint TGLDisplayHandler::GetMouse() const
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetMouse() : TPoint();
}

// Draws nothing unless a cursor image is set, the platform shows the cursor, the window is in the
// foreground and the mouse is over the content.
void TGLDisplayHandler::DrawCursor()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!mCursor || !platform || !platform->IsCursorShown() || !platform->IsForeground()
        || !platform->IsMouseInContent())
        return;
    TPoint mouse = GetMouse();
    TBegin2d begin2d;
    TDrawSpec drawSpec;
    // Places the image so that its hot spot, not its corner, follows the mouse.
    drawSpec.mMatrix.m[2][0] = float(mouse.x - mHotSpot.x + 1);
    drawSpec.mMatrix.m[2][1] = float(mouse.y - mHotSpot.y + 1);
    drawSpec.mFlags = TDrawSpec::kUseCenter;
    drawSpec.mCenter = TVec2(0, 0);
    // The cursor image is simple, which sprite drawing refuses everywhere
    // else.
    TTextureData* data = mCursor->GetData();
    const bool simple = data->HasFlag(TTextureData::kSimple);
    // The flag is lifted just for this one sprite and then returned to its earlier value, so other
    // users of the texture see no change.
    data->SetFlag(TTextureData::kSimple, false);
    mCursor->DrawSprite(drawSpec);
    data->SetFlag(TTextureData::kSimple, simple);
}
