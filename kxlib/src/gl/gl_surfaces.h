#pragma once
// The off-screen buffers that stand in for a window's back buffer and
// auxiliary buffers (Mesa offers none of the latter):
//   - the scene: the drawing surface of the display size, where frames and
//     render targets are drawn;
//   - the presented frame: a copy of the last frame shown, which a frame
//     that asks to keep the previous picture copies back (reading a window's
//     front buffer after a swap is undefined on X11);
//   - the scratch framebuffers, which wrap a texture for the time of one
//     pixel copy between textures or one texture fill, so that neither goes
//     through client memory and no texture is too large for them.
// Framebuffer objects come from the ARB extension (core in OpenGL 3.0); the
// platform loads their entry points once the context exists.

#include <GL/gl.h>

namespace kxgl {

using TProcLoader = void* (*)(const char* name);

// Loads the framebuffer entry points; false when the driver lacks them.
bool LoadFunctions(TProcLoader loader);

enum ESurface {
    kScene = 0,
    kPresented = 1,
    kWindow = 2, // the window's own framebuffer
};

// (Re)creates the scene and presented buffers for a display of width x height. Needs the
// context current; false when a buffer cannot be made.
bool CreateSurfaces(int width, int height);
void DestroySurfaces();
bool HaveSurfaces();

// Binds the surface for drawing and reading.
void Bind(ESurface surface);
void BindDraw(ESurface surface);
void BindRead(ESurface surface);
int SurfaceWidth(ESurface surface);
int SurfaceHeight(ESurface surface);

// Copies the whole of one display-sized buffer into another.
void CopySurface(ESurface from, ESurface to);
// Copies w x h texels of one texture at (sx, sy) to (dx, dy) of another
// (rows counted from the top of the image in both), exactly. The caller
// keeps the rectangles inside both textures.
void CopyTexture(GLuint source, int sx, int sy, int w, int h, GLuint destination, int dx, int dy);
// Replaces the texels of a rectangle of a texture with one colour.
void FillTexture(GLuint texture, int x, int y, int w, int h, float r, float g, float b, float a);

// Shows the scene in the window's framebuffer of windowWidth x windowHeight,
// scaled with its aspect kept and letterboxed in black.
void PresentScene(int windowWidth, int windowHeight);

// The letterbox rectangle of a display of width x height inside a window of
// windowWidth x windowHeight: where the picture lands, in window pixels
// counted from the top-left corner.
struct TLetterbox {
    int x = 0, y = 0, width = 0, height = 0;
};
TLetterbox Letterbox(int width, int height, int windowWidth, int windowHeight);
// A window position in pixels of a display of width x height shown in the
// box: the display pixel under the middle of the window pixel. Positions in
// the margins come out below 0 or at the size and above, never inside the
// display.
void WindowToDisplay(const TLetterbox& box, int width, int height, int* x, int* y);

} // namespace kxgl
