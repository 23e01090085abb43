#pragma once
// How a particle system draws. TParticleRenderer is the interface a system
// hands its live records to; T2dParticleRenderer, the only renderer, draws
// every live particle as one textured quad through TRenderer, all of a
// system's particles in one indexed draw.
//
// The first ten floats of every record are the standard members the 2D
// renderer reads: position x, y; up x, y; scale; red, green, blue, alpha;
// frame. The up vector turns the quad and its length scales it; the frame
// picks a frame of an animated texture.

#include "core/base/str.h"
#include "core/base/vec.h"
#include "core/render/vertex.h"

#include <cstdint>
#include <list>
#include <memory>

class TTexture;

class TParticleRenderer {
public:
    virtual ~TParticleRenderer() = default;

    // Draws the records of the list; capacity is the pool's size, which
    // sizes the renderer's buffers (the list never holds more).
    virtual void Draw(const TVec3& position, float alpha, const std::list<float*>& particles,
                      int capacity) = 0;
    virtual void SetTexture(std::shared_ptr<TTexture> texture) = 0;
    virtual void SetRendererOption(str name, const float (&values)[4]) = 0;
    // The values a new record starts with, and how many floats of them.
    virtual float* GetPrototypeParticle() = 0;
    virtual int GetPrototypeParticleSize() = 0;
};

class T2dParticleRenderer : public TParticleRenderer {
public:
    // Floats of the standard members a record starts with.
    static constexpr int kPrototypeSize = 10;
    // The largest pool whose quads the 16-bit indices of one draw can reach
    // (the buffers hold twice the pool).
    static constexpr int kMaxCapacity = 8192;

    T2dParticleRenderer();
    ~T2dParticleRenderer() override;
    T2dParticleRenderer(const T2dParticleRenderer&) = delete;
    T2dParticleRenderer& operator=(const T2dParticleRenderer&) = delete;

    void Draw(const TVec3& position, float alpha, const std::list<float*>& particles,
              int capacity) override;
    void SetTexture(std::shared_ptr<TTexture> texture) override;
    // "blendmode" sets the blend mode (a TRenderer::EBlendMode); other names
    // are ignored.
    void SetRendererOption(str name, const float (&values)[4]) override;
    float* GetPrototypeParticle() override { return mPrototype; }
    int GetPrototypeParticleSize() override { return kPrototypeSize; }

    // The four vertices of one particle, with the texture's corners (0, 0)
    // and the image's far corner, or with the given corners.
    void MakeQuad2di(TTransformedLitVert* vertices, const float* record, const TVec3& position,
                     float alpha);
    void MakeQuad2diuv(TTransformedLitVert* vertices, const float* record, const TVec3& position,
                       const TVec2* corners, float alpha);

    unsigned GetBlendMode() const { return mBlendMode; }
    TVec2 GetTextureSize() const { return mTextureSize; }
    std::shared_ptr<TTexture> GetTexture() const { return mTexture; }

    // The buffers shared by every 2D particle renderer (for tests).
    static int GetVertBufferSize() { return mVertBufferSize; }
    static const TTransformedLitVert* GetVertBuffer() { return mVertBuffer; }
    static const uint16_t* GetIndices() { return mIndices; }

private:
    static void GrowBuffers(int capacity);
    void Corners(const float* record, const TVec3& position, float alpha,
                 TTransformedLitVert* vertices, const TVec2* uv);

    uint32_t mBlendMode = 0;
    TVec2 mTextureSize{1, 1};
    // The image's far corner in texture coordinates: the image sits in the
    // top-left of a larger power-of-two allocation.
    TVec2 mImageExtent{1, 1};
    float mPrototype[kPrototypeSize] = {0, 0, 0, -1, 1, 1, 1, 1, 1, 0};
    std::shared_ptr<TTexture> mTexture;

    static TTransformedLitVert* mVertBuffer;
    static int mVertBufferSize;
    static uint16_t* mIndices;
    static int mParticleSystems;
};
