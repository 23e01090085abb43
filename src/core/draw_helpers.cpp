/*
 * Cuts rectangles to the renderer's clipping area and fills them with a flat colour, working in
 * whole-pixel rectangles.
 */
#include "src/core/draw_helpers.h"

#include "core/base/mat.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"

namespace torvik_interactive {

TRect clip_rectangle(TRenderer* renderer, const TRect& rect)
{
    TURect current = renderer->GetClippingRectangle();
    // Converted to int so that the intersection is worked out in signed coordinates, as rect may
    // have negative edges.
    TRect clip(int(current.left), int(current.top), int(current.right), int(current.bottom));
    TRect result;
    result.Intersect(rect, clip);
    return result;
}

void fill_rectangle(TRenderer* renderer, const TRect& rect, TColor colour)
{
    // Corners run round the perimeter from the top left; a fan needs that order to cover the
    // rectangle.
    TVec2 corners[4] = {
        TVec2(float(rect.left), float(rect.top)), TVec2(float(rect.right), float(rect.top)),
        TVec2(float(rect.right), float(rect.bottom)), TVec2(float(rect.left), float(rect.bottom)),
    };
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
    TTransformedLitVert vertices[4];
    CreateVertsFromRect(TVec2(0, 0), vertices, corners, uv, TMat3(), colour.a, colour);
    TVertexSet set(vertices, 4);
    renderer->DrawVertices(TRenderer::kDrawTriangleFan, set);
}

} // namespace torvik_interactive
