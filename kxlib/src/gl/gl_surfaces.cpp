#include "gl/gl_surfaces.h"

#include "core/base/debug.h"

#include <GL/glext.h>

#include <algorithm>

namespace kxgl {

namespace {

PFNGLGENFRAMEBUFFERSPROC pGenFramebuffers;
PFNGLDELETEFRAMEBUFFERSPROC pDeleteFramebuffers;
PFNGLBINDFRAMEBUFFERPROC pBindFramebuffer;
PFNGLFRAMEBUFFERTEXTURE2DPROC pFramebufferTexture2D;
PFNGLCHECKFRAMEBUFFERSTATUSPROC pCheckFramebufferStatus;
PFNGLBLITFRAMEBUFFERPROC pBlitFramebuffer;

// One off-screen buffer: a colour texture. Nothing in the engine draws with
// the depth test, so there is no depth buffer: it would only be memory for
// the driver to clear at every frame.
struct TSurface {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    int width = 0;
    int height = 0;
};

TSurface gSurfaces[2];
bool gHave = false;
// The scratch framebuffers: the reading and the drawing side of a copy.
GLuint gScratch[2] = {0, 0};

template <class T>
bool Load(TProcLoader loader, T& function, const char* name)
{
    function = reinterpret_cast<T>(loader(name));
    if (!function)
        WriteDbg("ERROR: OpenGL entry point %s is missing", name);
    return function != nullptr;
}

void Destroy(TSurface& s)
{
    if (s.framebuffer)
        pDeleteFramebuffers(1, &s.framebuffer);
    if (s.colour)
        glDeleteTextures(1, &s.colour);
    s = TSurface();
}

bool Create(TSurface& s, int width, int height)
{
    s.width = width;
    s.height = height;
    glGenTextures(1, &s.colour);
    glBindTexture(GL_TEXTURE_2D, s.colour);
    // Sampled only texel for texel (blits choose their own filter).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);

    pGenFramebuffers(1, &s.framebuffer);
    pBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    pFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.colour, 0);
    GLenum status = pCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        WriteDbg("ERROR: off-screen buffer of %dx%d incomplete (0x%x)", width, height, status);
        return false;
    }
    // A fresh buffer starts transparent black, like a cleared back buffer.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

GLuint FramebufferOf(ESurface surface)
{
    return surface == kWindow || !gHave ? 0 : gSurfaces[surface].framebuffer;
}

} // namespace

bool LoadFunctions(TProcLoader loader)
{
    bool ok = Load(loader, pGenFramebuffers, "glGenFramebuffers")
        && Load(loader, pDeleteFramebuffers, "glDeleteFramebuffers")
        && Load(loader, pBindFramebuffer, "glBindFramebuffer")
        && Load(loader, pFramebufferTexture2D, "glFramebufferTexture2D")
        && Load(loader, pCheckFramebufferStatus, "glCheckFramebufferStatus")
        && Load(loader, pBlitFramebuffer, "glBlitFramebuffer");
    return ok;
}

bool CreateSurfaces(int width, int height)
{
    DestroySurfaces();
    if (!pGenFramebuffers)
        return false;
    bool ok = Create(gSurfaces[kScene], width, height)
        && Create(gSurfaces[kPresented], width, height);
    if (ok)
        pGenFramebuffers(2, gScratch);
    gHave = ok;
    if (!ok)
        DestroySurfaces();
    Bind(kScene);
    return ok;
}

void DestroySurfaces()
{
    if (!pDeleteFramebuffers)
        return;
    pBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (TSurface& s : gSurfaces)
        Destroy(s);
    if (gScratch[0])
        pDeleteFramebuffers(2, gScratch);
    gScratch[0] = gScratch[1] = 0;
    gHave = false;
}

bool HaveSurfaces()
{
    return gHave;
}

void Bind(ESurface surface)
{
    if (pBindFramebuffer)
        pBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(surface));
}

void BindDraw(ESurface surface)
{
    if (pBindFramebuffer)
        pBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferOf(surface));
}

void BindRead(ESurface surface)
{
    if (pBindFramebuffer)
        pBindFramebuffer(GL_READ_FRAMEBUFFER, FramebufferOf(surface));
}

int SurfaceWidth(ESurface surface)
{
    return surface == kWindow ? 0 : gSurfaces[surface].width;
}

int SurfaceHeight(ESurface surface)
{
    return surface == kWindow ? 0 : gSurfaces[surface].height;
}

void CopySurface(ESurface from, ESurface to)
{
    if (!gHave)
        return;
    int w = gSurfaces[kScene].width, h = gSurfaces[kScene].height;
    glDisable(GL_SCISSOR_TEST);
    BindRead(from);
    BindDraw(to);
    pBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    Bind(kScene);
}

namespace {

void AttachScratch(GLenum target, GLuint framebuffer, GLuint texture)
{
    pBindFramebuffer(target, framebuffer);
    pFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void DetachScratch()
{
    for (GLenum target : {GL_READ_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER})
        pFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glEnable(GL_SCISSOR_TEST);
    Bind(kScene);
}

} // namespace

void CopyTexture(GLuint source, int sx, int sy, int w, int h, GLuint destination, int dx, int dy)
{
    if (!gHave || w <= 0 || h <= 0)
        return;
    glDisable(GL_SCISSOR_TEST);
    AttachScratch(GL_READ_FRAMEBUFFER, gScratch[0], source);
    AttachScratch(GL_DRAW_FRAMEBUFFER, gScratch[1], destination);
    // A texture's row 0 is the top of its image and the framebuffer's row 0
    // alike, so the rows go across unflipped.
    pBlitFramebuffer(sx, sy, sx + w, sy + h, dx, dy, dx + w, dy + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    DetachScratch();
}

void FillTexture(GLuint texture, int x, int y, int w, int h, float r, float g, float b, float a)
{
    if (!gHave || w <= 0 || h <= 0)
        return;
    AttachScratch(GL_FRAMEBUFFER, gScratch[1], texture);
    // A scissored clear replaces the texels, alpha included, with no
    // blending: exactly a fill.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLfloat saved[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(saved[0], saved[1], saved[2], saved[3]);
    pFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    Bind(kScene);
}

TLetterbox Letterbox(int width, int height, int windowWidth, int windowHeight)
{
    TLetterbox box;
    if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return box;
    // The larger scale that still fits both ways; integer arithmetic keeps
    // the picture's edges on whole pixels.
    if (int64_t(windowWidth) * height <= int64_t(windowHeight) * width) {
        box.width = windowWidth;
        box.height = int(int64_t(height) * windowWidth / width);
    } else {
        box.height = windowHeight;
        box.width = int(int64_t(width) * windowHeight / height);
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

namespace {

// The display pixel under the middle of the window pixel v: a scaled
// window pixel overlaps two display pixels, and its middle lies in the one
// the picture shows there most. Floor division, so that positions left of
// or above the picture stay negative instead of rounding to 0.
int ScaleDown(int v, int offset, int size, int target)
{
    long long n = (2LL * (v - offset) + 1) * target;
    long long d = 2LL * size;
    long long q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return int(q);
}

} // namespace

void WindowToDisplay(const TLetterbox& box, int width, int height, int* x, int* y)
{
    if (box.width <= 0 || box.height <= 0)
        return;
    *x = ScaleDown(*x, box.x, box.width, width);
    *y = ScaleDown(*y, box.y, box.height, height);
}

namespace {

// The scene, unscaled, at (x, y) of the bound draw framebuffer of
// windowWidth x windowHeight (rows from the bottom), as a quad textured with
// it: texel for pixel, like a blit.
// A software driver copies a blit into a window through shaders of its
// own, which it compiles on first use; the quad needs no more than any
// textured drawing does. The OpenGL state it changes is given back.
void DrawScene(int x, int y, int w, int h, int windowWidth, int windowHeight)
{
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, gSurfaces[kScene].colour);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GLfloat corners[8] = {GLfloat(x), GLfloat(y), GLfloat(x + w), GLfloat(y),
                                GLfloat(x + w), GLfloat(y + h), GLfloat(x), GLfloat(y + h)};
    const GLfloat uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace

void PresentScene(int windowWidth, int windowHeight)
{
    if (!gHave)
        return;
    int w = gSurfaces[kScene].width, h = gSurfaces[kScene].height;
    TLetterbox box = Letterbox(w, h, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    BindDraw(kWindow);
    // Setting a viewport makes the driver look at the window's size again,
    // so a window that just changed size is drawn whole; the drawing
    // viewport is put back afterwards.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, windowWidth, windowHeight);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    // OpenGL rows count from the bottom in both buffers, so the box's top
    // margin is its bottom margin too when centred.
    const int bottom = windowHeight - box.y - box.height;
    if (box.width == w && box.height == h) {
        DrawScene(box.x, bottom, w, h, windowWidth, windowHeight);
    } else {
        BindRead(kScene);
        pBlitFramebuffer(0, 0, w, h, box.x, bottom, box.x + box.width, bottom + box.height, GL_COLOR_BUFFER_BIT,
                         GL_LINEAR);
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glEnable(GL_SCISSOR_TEST);
    Bind(kScene);
}

} // namespace kxgl
