// TLuaParticleSystem: loading effects, the pool and its spawning rules, the
// bound globals, the library's helpers and the refusals of bad layouts.
#include "particle_fixture.h"

#include "core/base/random.h"
#include "core/render/animated_texture.h"
#include "core/render/particles/particle_library.h"
#include "core/render/particles/particle_renderer.h"
#include "core/render/texture.h"
#include "texture/cpu_surface.h"
#include "texture/image_fixtures.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using Particles = ParticleFixture;

// Each member starts where the one before it ends, so the offsets 0, 2, 4, 5 and 9 follow from the
// sizes 2, 2, 1, 4 and 1, and add up to a record of ten floats.
TEST_F(Particles, LibraryLaysOutTheStandardMembers)
{
    TLuaParticleSystem system(nullptr);
    EXPECT_EQ(10, system.GetRecordSize());
    EXPECT_EQ((std::vector<uint8_t>{2, 2, 1, 4, 1}), system.GetMemberSizes());
    const std::pair<const char*, std::pair<int, int>> members[] = {
        {"pPosition", {0, 2}}, {"pUp", {2, 2}}, {"pScale", {4, 1}}, {"pColor", {5, 4}}, {"pFrame", {9, 1}},
    };
    for (const auto& m : members) {
        std::string name = m.first;
        // GetParticleMemberParts returns two values and Eval reads the last one. The extra
        // parentheses cut the result to the first, the offset; the table in the next check
        // collects both so that [2] gives the size.
        EXPECT_EQ(m.second.first, Eval(system, "(GetParticleMemberParts(" + name + "))")) << name;
        EXPECT_EQ(m.second.second, Eval(system, "({GetParticleMemberParts(" + name + ")})[2]"))
            << name;
    }
    EXPECT_EQ(2, Eval(system, "kBlendAdditiveAlpha"));
    EXPECT_TRUE(system.GetInitStream().empty());
    EXPECT_TRUE(system.GetAnimStream().empty());

    // A new member goes at the end, so it starts at float 10 and the standard members keep their
    // places.
    Run(system, "pExtra = Allocate(2)");
    EXPECT_EQ(12, system.GetRecordSize());
    EXPECT_EQ(10, Eval(system, "(GetParticleMemberParts(pExtra))"));
    EXPECT_EQ(2, Eval(system, "({GetParticleMemberParts(pExtra)})[2]"));
}

// The library exists twice, as a Lua file and as text built into the program. This fails as soon
// as one is edited without the other.
TEST_F(Particles, EmbeddedLibraryMatchesItsSource)
{
    // KX_SOURCE_DIR must be a string literal from the build, as it is joined to the path here.
    // Binary mode keeps line endings as they are on disk, so the comparison is exact.
    std::ifstream in(KX_SOURCE_DIR "/kxlib/src/core/render/particles/particle_library.lua", std::ios::binary);
    ASSERT_TRUE(in) << "particle_library.lua not found";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), std::string(kParticleLibraryText))
        << "the program's copy of the library differs from its source";
}

// Init returns false when a file cannot be found or does not parse, but true once the script has
// started, even if it then fails. The same system is used after three failed loads, so a failure
// must not spoil a later Init.
TEST_F(Particles, InitTellsFilesFromText)
{
    WriteAsset("fx/ok.lua", "SetNumParticles(4)\n");
    WriteAsset("fx/broken.lua", "SetNumParticles(\n");
    TLuaParticleSystem system(nullptr);
    EXPECT_FALSE(system.Init("fx/absent.lua"));
    EXPECT_FALSE(system.Init("x = 'a.lua'")) << "text that merely holds .lua is taken for a file name";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(system.Init("fx/broken.lua"));
    // The text is thrown away, but the call is needed: only one capture of stderr can be open at a
    // time, and another starts further down.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(system.Init("fx/ok.lua"));
    EXPECT_STREQ("fx/", system.GetFolder().c_str());
    EXPECT_EQ(4, system.GetCollection().GetCapacity());

    TLuaParticleSystem text(nullptr);
    EXPECT_TRUE(text.Init("SetNumParticles(3); answer = 42"));
    EXPECT_EQ(42, Eval(text, "answer"));
    EXPECT_STREQ("", text.GetFolder().c_str());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(text.Init("error('half-made effect')")) << "a script that fails while running still loads";
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("half-made effect"));
}

// A request is added to an accumulator, and particles are made while it is above 0, each costing
// one unit. Four requests of 0.3 go 0.3 to -0.7, then -0.4, then -0.1, then 0.2 to -0.8, which
// makes two particles.
TEST_F(Particles, SpawnRequestsRoundUpAndCarryTheDifference)
{
    struct Case {
        int pool;
        std::vector<float> requests;
        int live;
        float accumulator;
    } cases[] = {
        {10, {0.5f}, 1, -0.5f},
        {10, {0.5f, 0.5f}, 1, 0.0f},
        {10, {2.5f}, 3, -0.5f},
        {2, {1, 1, 1}, 2, 0.0f},      // the third request spends its unit on an empty pool
        {10, {0.3f, 0.3f, 0.3f, 0.3f}, 2, -0.8f},
        {0, {3}, 0, 0.0f},            // no pool yet: nothing is remembered
        {10, {NAN, 1}, 1, 0.0f},      // a NaN request is ignored, not kept for ever
    };
    for (const Case& c : cases) {
        TLuaParticleSystem system(nullptr);
        // A pool of 0 means SetNumParticles is not called at all, since it would refuse 0 and log
        // an error.
        if (c.pool)
            system.SetNumParticles(c.pool);
        for (float n : c.requests)
            system.CreateParticles(n);
        EXPECT_EQ(c.live, system.GetCollection().GetCount()) << "pool " << c.pool;
        // Repeated sums of 0.3 are not exact in floats, hence the tolerance.
        EXPECT_NEAR(c.accumulator, system.GetSpawnAccumulator(), 1e-5) << "pool " << c.pool;
    }
}

// The record is filled from the prototype first and the init stream writes over it: scale goes
// from 1 to 2 and the extra member gets 7, while up stays (0, -1) and the colour stays at ones.
TEST_F(Particles, NewParticlesStartFromThePrototypeThenTheInitStream)
{
    TLuaParticleSystem system(nullptr);
    // Allocate has to come before SetNumParticles, which fixes the record size; a later Allocate
    // is refused.
    ASSERT_TRUE(system.Init("pAge = Allocate(1); SetNumParticles(3); pScale:Init(2); pAge:Init(7)"));
    system.CreateParticles(1);
    auto live = Live(system, 11);
    ASSERT_EQ(1u, live.size());
    EXPECT_EQ((std::vector<float>{0, 0, 0, -1, 2, 1, 1, 1, 1, 0, 7}), live[0]);
    // Records are handed out from the last, and the newest is live first.
    system.CreateParticles(2);
    // With the newest record first and records handed out from the end of the pool downwards, the
    // front of the list has the lowest address.
    const auto& records = system.GetCollection().GetLive();
    ASSERT_EQ(3u, records.size());
    EXPECT_LT(records.front(), records.back());
}

// The step is in milliseconds for the system and in seconds for the script. The script's Update
// runs before the anim stream, so a particle it makes is already moved in the same step.
TEST_F(Particles, UpdateCallsTheScriptThenRunsTheAnimStream)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("SetNumParticles(4); pPosition:Anim(pPosition + fTimeScale(Vec2(100, -50)))\n"
                            "function Update(dt) seconds = dt; CreateParticles(1) end"));
    system.Update(16);
    // An exact comparison on purpose: 0.016 rounded to a float is a different number, so the step
    // has to reach Lua in double precision.
    EXPECT_EQ(0.016, Eval(system, "seconds"));
    auto live = Live(system, 2);
    ASSERT_EQ(1u, live.size());
    EXPECT_FLOAT_EQ(1.6f, live[0][0]) << "spawned in the script's Update, then moved 16 ms";
    EXPECT_FLOAT_EQ(-0.8f, live[0][1]);
    system.Update(250);
    EXPECT_EQ(0.25, Eval(system, "seconds"));
    // The oldest particle is last in the list. It was at 1.6 and moves by 100 * 0.25, giving 26.6,
    // while the one made in this step is at the front.
    EXPECT_FLOAT_EQ(26.6f, Live(system, 2).back()[0]);
}

// The age grows before it is tested. After 50 ms it is 0.05 and all three stay; after 60 ms more
// it is 0.11, above the limit of 0.1, and all three go in that same step.
TEST_F(Particles, ExpiredParticlesReturnToThePool)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("pAge = Allocate(1); SetNumParticles(3)\n"
                            "pAge:Init(0); pAge:Anim(pAge + fTimeScale(1)); Anim(fExpire(fGreater(pAge, 0.1)))"));
    system.CreateParticles(3);
    system.Update(50);
    EXPECT_EQ(3, system.GetCollection().GetCount());
    // A full pool costs the request one unit and then stops it, so 4 of the 5 units remain. The
    // later request for one makes 5, enough to fill the three free places at once.
    system.CreateParticles(5);
    EXPECT_EQ(3, system.GetCollection().GetCount()) << "the pool is full";
    system.Update(60);
    EXPECT_EQ(0, system.GetCollection().GetCount());
    EXPECT_EQ(3u, system.GetCollection().GetFree().size());
    system.CreateParticles(1);
    EXPECT_EQ(3, system.GetCollection().GetCount()) << "the four units the full pool left over still count";
}

// A refused call logs a line and leaves the layout and pool as they were. The limits are tried
// from both sides: 10 + 245 floats fill a record to exactly 255, and 8192 particles are accepted
// where 8193 are not.
TEST_F(Particles, BadLayoutsAreRefusedWithALogLine)
{
    struct Case {
        const char* script;
        const char* logged;
        int recordSize;
        int capacity;
    } cases[] = {
        {"SetNumParticles(4); late = Allocate(1)", "ERROR: Allocate(1) after SetNumParticles", 10, 4},
        {"big = Allocate(245); over = Allocate(1)", "ERROR: Allocate(1): a particle record holds at most 255",
         255, 0},
        {"SetNumParticles(0)", "ERROR: SetNumParticles(0)", 10, 0},
        {"SetNumParticles(-5)", "ERROR: SetNumParticles(-5)", 10, 0},
        {"SetNumParticles(8193)", "ERROR: SetNumParticles(8193)", 10, 0},
        {"SetNumParticles(8); SetNumParticles(100000)", "ERROR: SetNumParticles(100000)", 10, 8},
    };
    for (const Case& c : cases) {
        TLuaParticleSystem system(nullptr);
        testing::internal::CaptureStderr();
        // Init still succeeds, because a refusal is reported in the log and not as a failed load.
        EXPECT_TRUE(system.Init(c.script));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find(c.logged)) << c.script << "\n" << log;
        EXPECT_EQ(c.recordSize, system.GetRecordSize()) << c.script;
        EXPECT_EQ(c.capacity, system.GetCollection().GetCapacity()) << c.script;
    }
    // A refused member is nil to the script, so using it is a script error,
    // not a write outside the records.
    TLuaParticleSystem system(nullptr);
    testing::internal::CaptureStderr();
    system.Init("SetNumParticles(2); late = Allocate(4); late:Init(Color(1, 2, 3, 4))");
    testing::internal::GetCapturedStderr();
    // Eval gives a number, so the and/or form turns nil into 0 and a member into 1.
    EXPECT_EQ(0, Eval(system, "late and 1 or 0"));
    EXPECT_TRUE(system.GetInitStream().empty());
    EXPECT_EQ(8192, [] {
        TLuaParticleSystem most(nullptr);
        most.SetNumParticles(8192);
        return most.GetCollection().GetCapacity();
    }());
}

// A new pool replaces the records, so no live particle may still point into the old ones. All
// places of the new pool must be free afterwards.
TEST_F(Particles, SecondPoolDropsTheLiveParticles)
{
    TLuaParticleSystem system(nullptr);
    system.SetNumParticles(5);
    system.CreateParticles(4);
    system.SetNumParticles(2);
    EXPECT_EQ(0, system.GetCollection().GetCount());
    EXPECT_EQ(2u, system.GetCollection().GetFree().size());
}

// NaN has to be caught as well as the two ends, because it compares false with both limits and
// could slip through a plain clamp. The values used are exact in a float, so they can be compared
// for equality.
TEST_F(Particles, AlphaIsClamped)
{
    TLuaParticleSystem system(nullptr);
    const std::pair<float, float> cases[] = {{-3, 0}, {7, 1}, {0.25f, 0.25f}, {NAN, 0}};
    for (const auto& c : cases) {
        system.SetAlpha(c.first);
        EXPECT_EQ(c.second, system.GetAlpha()) << c.first;
    }
}

// Done sets a flag for the owner to read and stops nothing: the second Update still calls the
// script, which makes a second particle.
TEST_F(Particles, DoneOnlyInforms)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("SetNumParticles(2); function Update() CreateParticles(1); Done() end"));
    EXPECT_FALSE(system.IsDone());
    system.Update(16);
    EXPECT_TRUE(system.IsDone());
    system.Update(16);
    EXPECT_EQ(2, system.GetCollection().GetCount()) << "updating goes on";
}

// A generator takes particles per second and a step in milliseconds. At 10 per second one is due
// every 100 ms: 40 and 80 give none, 120 gives one and keeps 20, and those 20 with the next 80
// give another.
TEST_F(Particles, LibraryHelpers)
{
    TLuaParticleSystem system(nullptr);
    Run(system, "gen = NewParticleGenerator(); a = gen(10, 40); b = gen(10, 40); c = gen(10, 40)\n"
                "d = gen(10, 80); zero = gen(0, 1000)\n"
                "late = NewTimeout(1); t1 = late(0.5); t2 = late(0.5); t3 = late(0.5); t4 = late(0.5)");
    EXPECT_EQ(0, Eval(system, "a"));
    EXPECT_EQ(0, Eval(system, "b"));
    EXPECT_EQ(1, Eval(system, "c"));
    EXPECT_EQ(1, Eval(system, "d")) << "the 20 ms remainder was kept";
    EXPECT_EQ(0, Eval(system, "zero"));
    EXPECT_EQ(1, Eval(system, "gen == ParticlesPerSecond and 1 or 0"));
    // Lua booleans are not numbers and would be read as 0, so both checks turn them into 1 or 0.
    // With a limit of 1 and steps of 0.5, the first three calls are false and the fourth is true.
    EXPECT_EQ(0, Eval(system, "(t1 or t2 or t3) and 1 or 0"));
    EXPECT_EQ(1, Eval(system, "t4 and 1 or 0"));

    // The second call must find the existing member. Allocating again would make the record 14
    // floats long and leave the first handle on a different member.
    Run(system, "RequireVelocity(); first = pVelocity; RequireVelocity()");
    EXPECT_EQ(12, system.GetRecordSize()) << "the velocity is allocated once";
    EXPECT_EQ(1, Eval(system, "first == pVelocity and 1 or 0"));

    Run(system, "Color(1, 2, 3, 4); SetBlendMode(kBlendAdditiveAlpha)");
    // The cast is unchecked and relies on the system having created a T2dParticleRenderer.
    EXPECT_EQ(2u, static_cast<T2dParticleRenderer*>(system.GetRenderer())->GetBlendMode());
    testing::internal::CaptureStderr();
    Run(system, "Spawn(1)");
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("Lua error:"))
        << "Spawn without a Create is a script error";
}

// SetUpGravity comes before SetNumParticles because it adds the velocity member, which then sits
// at floats 10 and 11. In 16 ms the y part grows by 100 * 0.016, from -10 to -8.4.
TEST_F(Particles, GravityAcceleratesTheVelocity)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("SetUpGravity(100); SetNumParticles(2); pVelocity:Init(Vec2(3, -10))"));
    system.CreateParticles(1);
    system.Update(16);
    auto live = Live(system, 12);
    ASSERT_EQ(1u, live.size());
    EXPECT_FLOAT_EQ(3.0f, live[0][10]);
    EXPECT_FLOAT_EQ(-8.4f, live[0][11]) << "grows by 1.6 in a 16 ms step";
    EXPECT_FLOAT_EQ(0.0f, live[0][1]) << "the library moves nothing by the velocity";
}

// A member's Init writes to the init stream, but the global Init, which has no member, adds to the
// anim stream. Both kinds of statement must leave nothing pending.
TEST_F(Particles, StatementsGoToTheirStreams)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("Init(fExpire(0))"));
    EXPECT_EQ(0u, system.GetInitStream().size());
    EXPECT_EQ(2u, system.GetAnimStream().size()) << "the global Init runs every step";
    Run(system, "Anim(fExpire(0))");
    EXPECT_EQ(4u, system.GetAnimStream().size());
    Run(system, "pScale:Init(fRange(0.5, 1.5))");
    // Three instructions make the ranged value and three the assignment: base, size and FAssign.
    ASSERT_EQ(6u, system.GetInitStream().size());
    EXPECT_STREQ("FAssign", system.GetInitStream().back().node->GetTypeName());
    EXPECT_TRUE(system.GetPendingStream().empty());
}

// Tests the limits and also the spread, since a constant 1.0 would pass the first two checks. With
// 200 even draws, the chance that none falls below 0.6 is 0.9 to the power 200, under one in a
// billion.
TEST_F(Particles, RangedScaleStaysInItsRange)
{
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("SetNumParticles(200); pScale:Init(fRange(0.5, 1.5))"));
    system.CreateParticles(200);
    // Both start outside the range on the wrong side, so an empty list of particles fails the
    // spread checks instead of passing.
    float low = 2, high = 0;
    for (const auto& record : Live(system, 5)) {
        low = std::min(low, record[4]);
        high = std::max(high, record[4]);
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LT(high, 1.5f);
    EXPECT_LT(low, 0.6f) << "200 draws spread over the range";
    EXPECT_GT(high, 1.4f);
}

// The script names a bare dot.png while the image is registered as fx/dot.png, so the load works
// only if the name is looked up in the folder of the effect file.
TEST_F(Particles, TexturesAreFoundInTheEffectsFolder)
{
    // Declared first so that it is destroyed last, after the system and the texture its renderer
    // holds.
    TCpuSurfaces surfaces;
    WriteAsset("fx/textured.lua", "SetTexture('dot.png'); SetNumParticles(1)\n");
    TMemoryImage plain("fx/dot.png", WriteSolidPng(32, 16, 0xFFFFFFFFu));
    TLuaParticleSystem system(nullptr);
    ASSERT_TRUE(system.Init("fx/textured.lua"));
    auto* renderer = static_cast<T2dParticleRenderer*>(system.GetRenderer());
    // An assertion rather than an expectation, because the lines after it use the texture and
    // would crash on an empty one.
    ASSERT_TRUE(renderer->GetTexture());
    EXPECT_EQ(TVec2(32, 16), renderer->GetTextureSize());
    EXPECT_FALSE(renderer->GetTexture()->IsKindOf(TAnimatedTexture::ClassId()));

    testing::internal::CaptureStderr();
    // A failed load drops the old texture instead of keeping it, yet the size stays at 32 by 16.
    Run(system, "SetTexture('missing.png')");
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("ERROR: particle texture fx/missing.png"));
    EXPECT_FALSE(renderer->GetTexture());
    EXPECT_EQ(TVec2(32, 16), renderer->GetTextureSize()) << "an empty texture keeps the size";
}

// The generator is one global shared by the living systems and counted by them. The counts are
// compared as absolute numbers, so no other particle system may be alive while this runs.
TEST_F(Particles, LastSystemTakesTheGeneratorWithIt)
{
    {
        TLuaParticleSystem a(nullptr);
        TRandom* shared = gRandom;
        ASSERT_NE(nullptr, shared);
        {
            TLuaParticleSystem b(nullptr);
            EXPECT_EQ(shared, gRandom);
            EXPECT_EQ(2, gRandomCount);
        }
        // The inner system is gone, but the first still uses the generator, so it must be the same
        // object and not a new one.
        EXPECT_EQ(shared, gRandom);
    }
    EXPECT_EQ(nullptr, gRandom);
    EXPECT_EQ(0, gRandomCount);
    // A system made after the count has dropped to 0 must create the generator afresh.
    TLuaParticleSystem c(nullptr);
    EXPECT_NE(nullptr, gRandom);
    double r = Eval(c, "RandomFloat()");
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 1);
    // Both ends belong to the range, so 5 is a valid result, whereas RandomFloat never reaches 1.
    double k = Eval(c, "RandomRange(3, 5)");
    EXPECT_TRUE(k == 3 || k == 4 || k == 5) << k;
}

} // namespace
