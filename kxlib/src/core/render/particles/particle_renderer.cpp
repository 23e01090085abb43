/*
 * Turns particle records into textured quads and submits them in one indexed draw. Draw makes sure
 * the shared buffers can hold the pool, sets texture and blend mode, then has Corners write four
 * vertices per record, either with the fixed image corners or with the corners of an animated
 * frame. The vertex and index buffers are static, so every renderer overwrites the same memory and
 * the vertices hold good only until the next Draw. GrowBuffers fills in what stays the same
 * between draws; Corners writes only position, diffuse colour and texture coordinates.
 */
#include "core/render/particles/particle_renderer.h"

#include "core/render/particles/particle_number.h"

#include "core/render/animated_texture.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/texture_surface.h"

#include <algorithm>

// Shared by all instances and allocated on the first Draw that needs room. mVertBufferSize counts
// vertices, not quads or bytes, and mParticleSystems counts the living renderers.
TTransformedLitVert* T2dParticleRenderer::mVertBuffer = nullptr;
int T2dParticleRenderer::mVertBufferSize = 0;
uint16_t* T2dParticleRenderer::mIndices = nullptr;
int T2dParticleRenderer::mParticleSystems = 0;

namespace {

// The texture corner of quad vertices 0 to 3: top-left, top-right,
// bottom-left, bottom-right (the order the indices make two triangles of).
const int sOffsetsI[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

} // namespace

T2dParticleRenderer::T2dParticleRenderer()
{
    mParticleSystems++;
}

T2dParticleRenderer::~T2dParticleRenderer()
{
    // The last renderer frees the buffers. The size must return to 0 with them, or a later
    // renderer's Draw would skip GrowBuffers and write through null.
    if (--mParticleSystems == 0) {
        delete[] mVertBuffer;
        delete[] mIndices;
        mVertBuffer = nullptr;
        mIndices = nullptr;
        mVertBufferSize = 0;
    }
}

void T2dParticleRenderer::SetTexture(std::shared_ptr<TTexture> texture)
{
    mTexture = texture;
    // With a null texture the size and extent of the previous one stay, so quads keep their
    // dimensions.
    if (!texture)
        return;
    mTextureSize = TVec2(float(texture->GetWidth()), float(texture->GetHeight()));
    // Only the image is sampled, not the transparent rest of the allocation.
    mImageExtent = TVec2(1, 1);
    TTextureData* data = texture->GetData();
    // A 100x50 image in a 128x64 allocation gives an extent of (0.78125, 0.78125). Without usable
    // data the extent stays (1, 1), the whole texture.
    if (data && data->mAllocWidth > 0 && data->mAllocHeight > 0)
        mImageExtent = TVec2(float(data->mWidth) / float(data->mAllocWidth),
                             float(data->mHeight) / float(data->mAllocHeight));
}

void T2dParticleRenderer::SetRendererOption(str name, const float (&values)[4])
{
    if (name == "blendmode")
        mBlendMode = ParticleTruncUnsigned(values[0]);
}

void T2dParticleRenderer::GrowBuffers(int capacity)
{
    // Sized for twice the need, so a pool that grows a little does not
    // reallocate again.
    int vertices = 8 * capacity;
    // The old contents need not be copied, since Draw rewrites its vertices after growing. A
    // capacity of 100 gives 800 vertices and 1200 indices, enough for 200 quads.
    delete[] mVertBuffer;
    delete[] mIndices;
    mVertBuffer = new TTransformedLitVert[vertices]();
    mIndices = new uint16_t[size_t(12) * capacity];
    mVertBufferSize = vertices;
    for (int v = 0; v < vertices; v++) {
        mVertBuffer[v].rhw = 0.5f;
        mVertBuffer[v].specular = TColor32(255, 255, 255, 255);
        mVertBuffer[v].uv = TVec2(float(sOffsetsI[v % 4][0]), float(sOffsetsI[v % 4][1]));
    }
    // Two triangles that share the edge between corners 1 and 2; quad 1 gets 4, 5, 6, 5, 7, 6. At
    // kMaxCapacity the last index is 65535, the largest that 16 bits hold.
    static const int kPattern[6] = {0, 1, 2, 1, 3, 2};
    for (int q = 0; q < 2 * capacity; q++)
        for (int i = 0; i < 6; i++)
            mIndices[6 * q + i] = uint16_t(4 * q + kPattern[i]);
}

void T2dParticleRenderer::Draw(const TVec3& position, float alpha, const std::list<float*>& particles,
                               int capacity)
{
    if (capacity <= 0)
        return;
    // Past this the 16-bit indices would wrap; the particle system never
    // makes such a pool.
    capacity = std::min(capacity, kMaxCapacity);
    // Compares the vertices needed now, four per particle, with the size allocated; the buffers
    // never shrink while a renderer lives.
    if (4 * capacity > mVertBufferSize)
        GrowBuffers(capacity);

    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetTexture(mTexture);
    renderer->SetBlendMode(TRenderer::EBlendMode(mBlendMode));

    unsigned count = 0;
    TTransformedLitVert* vertices = mVertBuffer;
    if (mTexture && mTexture->IsKindOf(TAnimatedTexture::ClassId())) {
        auto* animated = static_cast<TAnimatedTexture*>(mTexture.get());
        TPoint size = animated->GetInternalSize();
        // Frame rectangles are in pixels and are divided by this size to become texture
        // coordinates; the 1 avoids a division by zero.
        float w = size.x > 0 ? float(size.x) : 1.0f;
        float h = size.y > 0 ? float(size.y) : 1.0f;
        for (const float* record : particles) {
            // Stops at the clamped capacity, so a longer list cannot write past the buffer.
            if (count == unsigned(capacity))
                break;
            TRect rect = animated->GetFrameRect(ParticleTrunc(record[9]));
            TVec2 corners[2] = {TVec2(rect.left / w, rect.top / h), TVec2(rect.right / w, rect.bottom / h)};
            MakeQuad2diuv(vertices + 4 * count, record, position, corners, alpha);
            count++;
        }
    } else {
        for (const float* record : particles) {
            if (count == unsigned(capacity))
                break;
            MakeQuad2di(vertices + 4 * count, record, position, alpha);
            count++;
        }
    }

    TVertexSet set(mVertBuffer, 4 * count);
    renderer->DrawIndexedVertices(TRenderer::kDrawTriangles, set, mIndices, 6 * count);
    // Restored so that this system's blend mode does not leak into whatever is drawn next.
    renderer->SetBlendMode(TRenderer::kBlendNormal);
}

void T2dParticleRenderer::MakeQuad2di(TTransformedLitVert* vertices, const float* record,
                                      const TVec3& position, float alpha)
{
    const TVec2 corners[2] = {TVec2(0, 0), mImageExtent};
    Corners(record, position, alpha, vertices, corners);
}

void T2dParticleRenderer::MakeQuad2diuv(TTransformedLitVert* vertices, const float* record,
                                        const TVec3& position, const TVec2* corners, float alpha)
{
    Corners(record, position, alpha, vertices, corners);
}

// Scales the texture size by the record's scale, centres the quad on the record's position and
// turns it by the up vector. With up (0, -1), scale 1, a 32x16 texture, a record at (100, 50) and
// a zero position, vertex 0 lands at (83.5, 41.5) and vertex 3 at (115.5, 57.5).
void T2dParticleRenderer::Corners(const float* record, const TVec3& position, float alpha,
                                  TTransformedLitVert* vertices, const TVec2* uv)
{
    const float px = record[0], py = record[1];
    const float ux = record[2], uy = record[3];
    const float s = record[4];
    const float sx = mTextureSize.x * s, sy = mTextureSize.y * s;

    TColor32 colour(TColor(record[5], record[6], record[7], record[8]));
    // The system's alpha multiplies the particle's own and the result is truncated: 255 at 0.5
    // gives 127.
    colour.SetAlpha(uint8_t(int(float(colour.Alpha()) * alpha)));

    for (int k = 0; k < 4; k++) {
        const int ox = sOffsetsI[k][0], oy = sOffsetsI[k][1];
        const float cx = float(ox) - 0.5f, cy = float(oy) - 0.5f;
        TTransformedLitVert& v = vertices[k];
        // The quad's horizontal edge runs along (-uy, ux), its vertical edge
        // along (-ux, -uy): with the default up (0, -1) it is axis-aligned.
        v.position.x = px - cx * sx * uy - cy * sy * ux - 0.5f + position.x;
        v.position.y = py - cy * sy * uy + cx * sx * ux - 0.5f + position.y;
        v.position.z = position.z;
        v.diffuse = colour;
        v.uv = TVec2(uv[ox].x, uv[oy].y);
    }
}
