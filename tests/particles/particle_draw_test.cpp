// Particles on a real OpenGL surface: one frame drawn and probed. Plain
// textures are sampled over their image only, animated textures by frame,
// the system's alpha fades every particle, older particles cover newer
// ones, and the shared buffers grow for twice the largest pool.
#include "gl_fixture.h"

#include "core/render/particles/lua_particle_system.h"
#include "core/render/particles/particle_collection.h"
#include "core/render/particles/particle_renderer.h"
#include "core/render/renderer.h"
#include "texture/image_fixtures.h"

#include <gtest/gtest.h>
#include <png.h>

namespace {

using kxtest::ExpectScene;
using kxtest::RunWithDisplay;

const TColor kBackground(0.2f, 0.4f, 0.6f, 1.0f);
const TColor32 kBg(51, 102, 153, 255);
const TColor32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// 32 x 16: red on the left half, green on the right. Not square, so its
// allocation (32 x 32) is twice as tall as the image.
TBytes HalfAndHalf()
{
    TPngFixture f;
    f.width = 32;
    f.height = 16;
    f.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++)
            f.samples.insert(f.samples.end(), {uint8_t(x < 16 ? 255 : 0), uint8_t(x < 16 ? 0 : 255), 0, 255});
    return WritePng(f);
}

void DrawFrame(TLuaParticleSystem& system, const TVec3& at)
{
    TRenderer* renderer = TRenderer::GetInstance();
    kxtest::ClearScene(kBackground);
    ASSERT_TRUE(renderer->Begin2d());
    renderer->SetFilteringMode(TRenderer::kFilterPoint);
    system.Draw(at);
    renderer->End2d();
}

TEST(ParticleDraw, PlainTextureCoversTheQuadWithItsImage)
{
    RunWithDisplay([](TPlatform*) {
        TMemoryImage image("gl/halves.png", HalfAndHalf());
        TLuaParticleSystem system(nullptr);
        ASSERT_TRUE(system.Init("SetTexture('gl/halves.png'); SetNumParticles(4); pScale:Init(2)"));
        system.CreateParticles(1);
        // 64 x 32 pixels centred on (400, 300), half a pixel up and left.
        DrawFrame(system, TVec3(400, 300, 0));
        ExpectScene({{372, 288, kRed}, {426, 288, kGreen}, {372, 312, kRed}, {426, 312, kGreen},
                     {364, 300, kBg}, {436, 300, kBg}, {400, 281, kBg}, {400, 318, kBg}},
                    2, true);

        system.SetAlpha(0.5f);
        DrawFrame(system, TVec3(400, 300, 0));
        ExpectScene({{372, 288, TColor32(153, 51, 76, 255)}}, 2, true);
    });
}

TEST(ParticleDraw, OlderParticlesCoverNewerOnes)
{
    RunWithDisplay([](TPlatform*) {
        TMemoryImage image("gl/halves.png", HalfAndHalf());
        TLuaParticleSystem system(nullptr);
        ASSERT_TRUE(system.Init("SetTexture('gl/halves.png'); SetNumParticles(4)"));
        system.CreateParticles(2);
        const auto& live = system.GetCollection().GetLive();
        float* newest = live.front();
        float* oldest = live.back();
        newest[5] = newest[6] = 0;   // tinted blue: red texels turn black
        oldest[0] = 8;               // moved right by half its width
        DrawFrame(system, TVec3(200, 200, 0));
        // The overlap shows the older particle's red; the newer one shows
        // only where the older does not reach.
        ExpectScene({{187, 196, kBlack}, {201, 196, kRed}, {214, 196, kGreen}}, 2, true);
    });
}

TEST(ParticleDraw, AnimatedTexturesDrawTheParticlesFrame)
{
    RunWithDisplay([](TPlatform*) {
        TLuaParticleSystem system(nullptr);
        ASSERT_TRUE(system.Init("SetTexture('samples/anim/sheet.xml'); SetNumParticles(2)"));
        system.CreateParticles(1);
        float* record = system.GetCollection().GetLive().front();
        // The sheet's mask makes the right half (frame 1) half transparent.
        const TColor32 disc(230, 40, 30, 255), ring(45, 151, 106, 255), hollow(25, 51, 76, 255);
        // Frame 0, a red disc, 32 x 32 centred on (300, 300).
        DrawFrame(system, TVec3(300, 300, 0));
        ExpectScene({{300, 300, disc}, {288, 300, disc}, {320, 300, kBg}}, 2, true);
        // Frame 1 (the frame number is truncated), a green ring: hollow in
        // the middle.
        record[9] = 1.7f;
        DrawFrame(system, TVec3(300, 300, 0));
        ExpectScene({{300, 300, hollow}, {288, 300, ring}, {320, 300, kBg}}, 2, true);
    });
}

TEST(ParticleDraw, SharedBuffersGrowForTwiceTheLargestPool)
{
    RunWithDisplay([](TPlatform*) {
        const std::pair<int, int> pools[] = {{100, 800}, {300, 2400}, {50, 2400}};
        // The buffers live while any 2D particle renderer does.
        auto keeper = std::make_unique<T2dParticleRenderer>();
        for (const auto& pool : pools) {
            TLuaParticleSystem system(nullptr);
            system.SetNumParticles(pool.first);
            system.CreateParticles(1);
            DrawFrame(system, TVec3(10, 10, 0));
            EXPECT_EQ(pool.second, T2dParticleRenderer::GetVertBufferSize()) << "pool " << pool.first;
            const uint16_t* indices = T2dParticleRenderer::GetIndices();
            ASSERT_NE(nullptr, indices);
            const uint16_t second[6] = {4, 5, 6, 5, 7, 6};
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(second[i], indices[6 + i]);
            EXPECT_EQ(0.5f, T2dParticleRenderer::GetVertBuffer()[3].rhw);
        }
        keeper.reset();
        EXPECT_EQ(0, T2dParticleRenderer::GetVertBufferSize()) << "freed with the last renderer";
    });
}

} // namespace
