// The sample effects of data/assets/fx run as the game will run them: a
// seeded generator and a fixed frame count give a fixed particle count and
// the same particles every time.
#include "core/asset/asset_manager.h"
#include "core/base/random.h"
#include "core/file/file.h"
#include "core/render/animated_texture.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/particles/particle_collection.h"
#include "core/render/particles/particle_renderer.h"
#include "texture/cpu_surface.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        mCwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
        ASSERT_EQ(0, chdir(KX_DATA_DIR));
        mAssets = new TAssetManager();
        TFile::ScanForResources();
    }
    void TearDown() override
    {
        delete mAssets;
        TFile::ShutDownFileSystem();
        if (chdir(mCwd.c_str()) != 0)
            perror("chdir");
    }

    struct Run {
        int count = 0;
        std::vector<std::vector<float>> particles;   // first 10 floats, newest first
        bool done = false;
    };

    static Run Play(const char* effect, int frames)
    {
        TLuaParticleSystem system(nullptr);
        gRandom->Seed(20240611);
        Run run;
        EXPECT_TRUE(system.Init(effect)) << effect;
        for (int i = 0; i < frames; i++)
            system.Update(16);
        run.count = system.GetCollection().GetCount();
        for (const float* record : system.GetCollection().GetLive())
            run.particles.emplace_back(record, record + 10);
        run.done = system.IsDone();
        return run;
    }

    std::string mCwd;
    TAssetManager* mAssets = nullptr;
    TCpuSurfaces mSurfaces;
};

TEST_F(Effects, SeededRunsRepeatExactly)
{
    const struct {
        const char* effect;
        int frames;
        int count;
    } cases[] = {
        // 80 drops a second for 0.96 s (the generator rounds the time it
        // keeps down, so a few more); none has lived its 1.8 s yet.
        {"fx/fountain.lua", 60, 78},
        // 12 puffs a second for 4.8 s, each living 3 s.
        {"fx/smoke.lua", 300, 36},
        // 40 sparks a second, each living 0.6 s.
        {"fx/sparkle.lua", 60, 24},
    };
    for (const auto& c : cases) {
        Run first = Play(c.effect, c.frames);
        Run second = Play(c.effect, c.frames);
        EXPECT_EQ(c.count, first.count) << c.effect;
        EXPECT_EQ(first.particles, second.particles) << c.effect;
        ASSERT_FALSE(first.particles.empty()) << c.effect;
        for (const auto& p : first.particles) {
            EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1])) << c.effect;
            EXPECT_LT(std::fabs(p[0]), 200.0f) << c.effect;
            EXPECT_LT(std::fabs(p[1]), 300.0f) << c.effect;
        }
    }
}

TEST_F(Effects, FountainDropsRiseThenFall)
{
    Run run = Play("fx/fountain.lua", 60);
    ASSERT_GE(run.particles.size(), 2u);
    // The oldest drop has climbed and is on its way back down; the newest
    // has only just left the spout.
    const std::vector<float>& oldest = run.particles.back();
    const std::vector<float>& newest = run.particles.front();
    EXPECT_LT(oldest[1], -60.0f);
    EXPECT_GT(newest[1], -10.0f);
    EXPECT_FLOAT_EQ(1.0f, oldest[8]) << "opaque until 1.2 s";
    EXPECT_FLOAT_EQ(0.6f, newest[5]);
}

TEST_F(Effects, SparkleUsesItsFramesAndFinishes)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("fx/sparkle.lua"));
    auto* renderer = static_cast<T2dParticleRenderer*>(system.GetRenderer());
    ASSERT_TRUE(renderer->GetTexture());
    EXPECT_TRUE(renderer->GetTexture()->IsKindOf(TAnimatedTexture::ClassId()));
    EXPECT_EQ(TVec2(16, 16), renderer->GetTextureSize()) << "one frame";
    EXPECT_EQ(2u, renderer->GetBlendMode());
    int frames = 0;
    while (!system.IsDone() && frames < 1000) {
        system.Update(16);
        frames++;
    }
    // 2 - 125 x 0.016 is not quite 0 in doubles: the 126th call finds the
    // countdown below zero.
    EXPECT_EQ(126, frames) << "done on the first update after two seconds";
    for (const float* record : system.GetCollection().GetLive()) {
        EXPECT_GE(record[9], 0.0f);
        EXPECT_LT(record[9], 4.0f);
        EXPECT_LE(std::hypot(record[0], record[1]), 24.001f);
    }
}

} // namespace
