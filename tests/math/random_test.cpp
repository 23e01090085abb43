/*
 * Checks the generator against Mersenne Twister reference outputs and std::mt19937, then the steps
 * that turn a raw 32-bit word into a float below 1 and into an integer range, and last the reading
 * of a machine value and the ids built from it. The generator tests use fixed seeds and repeat
 * exactly, while the id test depends on the clock and on the machine it runs on.
 */
#include "core/base/random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(Random, SingleWordSeedMatchesReference)
{
    TRandom r;
    r.Seed(5489);
    const uint32_t want[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (uint32_t w : want)
        EXPECT_EQ(w, r.Rand32());
    // Five outputs are already taken, so drawing for i = 6 to 9999 brings the total to 9999.
    for (int i = 6; i < 10000; ++i)
        r.Rand32();
    EXPECT_EQ(4123659995u, r.Rand32()) << "the 10000th output";
}

TEST(Random, SingleWordSeedAgreesWithStandardEngine)
{
    // Past 624 outputs, so the state has been regenerated more than once.
    for (uint32_t seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
        TRandom r;
        r.Seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(reference(), r.Rand32()) << "seed " << seed << " output " << i;
    }
}

TEST(Random, ArraySeedMatchesReference)
{
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    TRandom r;
    r.SeedArray(key, 4);
    const uint32_t want[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u,
                             3344332714u, 3355579695u, 227628506u, 810200273u, 2591290167u};
    for (uint32_t w : want)
        EXPECT_EQ(w, r.Rand32());
}

TEST(Random, DefaultAndCopiesRepeat)
{
    TRandom a, b;
    // An unseeded generator starts as if seeded with this key, so it repeats from run to run. 700
    // draws go past the 624-word state, and the copy made afterwards continues from the same
    // point.
    const uint32_t defaultKey[] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};
    TRandom keyed;
    keyed.SeedArray(defaultKey, 4);
    for (int i = 0; i < 700; ++i) {
        uint32_t v = a.Rand32();
        ASSERT_EQ(v, b.Rand32());
        ASSERT_EQ(v, keyed.Rand32());
    }
    TRandom copy = a;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Rand32(), copy.Rand32());
}

TEST(Random, ArraySeedEdges)
{
    // A key longer than the state cycles through every word.
    std::vector<uint32_t> longKey(1000);
    for (size_t i = 0; i < longKey.size(); ++i)
        longKey[i] = uint32_t(i * 2654435761u);
    TRandom a, b;
    a.SeedArray(longKey.data(), 1000);
    // One bit in the last word is flipped; a seeding that stopped after 624 words would miss it.
    longKey[999] ^= 1;
    b.SeedArray(longKey.data(), 1000);
    EXPECT_NE(a.Rand32(), b.Rand32()) << "the last key word must count";

    // An empty key is refused and seeds like the single word 0.
    const uint32_t zero[] = {0};
    TRandom empty, zeroKey;
    empty.SeedArray(nullptr, 0);
    zeroKey.SeedArray(zero, 1);
    EXPECT_EQ(zeroKey.Rand32(), empty.Rand32());
}

TEST(Random, UnitFloatStaysBelowOne)
{
    EXPECT_EQ(0.0f, TRandom::UnitFloat(0));
    // 0xFFFFFFFF rounds up to 2^32 as a float, so a plain division would give 1.0; the result must
    // stay at the largest float below 1.
    EXPECT_EQ(0.99999994f, TRandom::UnitFloat(0xFFFFFFFFu));
    EXPECT_LT(TRandom::UnitFloat(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(0.5f, TRandom::UnitFloat(0x80000000u));
}

TEST(Random, ScaleToRange)
{
    const float top = 0.99999994f;
    struct Case { float unit; uint32_t lo, hi, want; };
    // For 0..9 the span is 10, so 0.5 gives 5 and top gives 9. Over the full range top gives 2^32
    // - 256 = 0xFFFFFF00.
    const Case cases[] = {
        {0, 3, 3, 3},
        {top, 3, 3, 3},
        {top, 0, 9, 9},
        {0.5f, 0, 9, 5},
        // The full range has a 33-bit span; it must not wrap to 0.
        {0.5f, 0, 0xFFFFFFFFu, 0x80000000u},
        {top, 0, 0xFFFFFFFFu, 0xFFFFFF00u},
        // A reversed range means the range between the two.
        {0, 9, 2, 2},
        {top, 9, 2, 9},
        // lo + 0.99999994 would round up past hi this high.
        {top, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFEu},
        {top, 4000000000u, 4000000001u, 4000000001u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, TRandom::ScaleToRange(c.unit, c.lo, c.hi))
            << c.unit << " in " << c.lo << ".." << c.hi;
}

TEST(Random, RandRangeCoversItsRange)
{
    TRandom r;
    std::set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        uint32_t v = r.RandRange(0, 9);
        ASSERT_LE(v, 9u);
        seen.insert(v);
        ASSERT_EQ(3u, r.RandRange(3, 3));
        uint32_t reversed = r.RandRange(20, 10);
        ASSERT_GE(reversed, 10u);
        ASSERT_LE(reversed, 20u);
    }
    EXPECT_EQ(10u, seen.size());

    // Draws from the full range have to reach the upper half, which a span wrapped to 0 would
    // prevent.
    uint32_t highest = 0;
    for (int i = 0; i < 100; ++i)
        highest = std::max(highest, r.RandRange(0, 0xFFFFFFFFu));
    EXPECT_GT(highest, 0x80000000u);
}

std::string WriteTemp(const char* text)
{
    // mkstemp writes the real name over the X's, so path has to be a writable array. fclose also
    // closes fd, and the caller removes the file.
    char path[] = "/tmp/kx_machine_id_XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    FILE* file = fdopen(fd, "w");
    fputs(text, file);
    fclose(file);
    return path;
}

TEST(Random, MachineValue)
{
    struct Case { const char* text; uint32_t want0, want1; };
    // The first 16 hex digits fill two words, 8 digits each, and the rest is ignored. Empty,
    // non-hex or missing input gives zeros; out starts at 1 so that untouched words would show.
    const Case cases[] = {
        {"0123456789abcdefFEDCBA9876543210\n", 0x01234567u, 0x89ABCDEFu},
        {"", 0, 0},
        {"zz0123", 0, 0},
    };
    for (const Case& c : cases) {
        std::string path = WriteTemp(c.text);
        uint32_t out[2] = {1, 1};
        kxReadMachineValue(path.c_str(), out);
        EXPECT_EQ(c.want0, out[0]) << c.text;
        EXPECT_EQ(c.want1, out[1]) << c.text;
        remove(path.c_str());
    }
    uint32_t out[2] = {1, 1};
    kxReadMachineValue("/nonexistent/machine-id", out);
    EXPECT_EQ(0u, out[0]);
    EXPECT_EQ(0u, out[1]);
}

TEST(Random, GuidHoldsMachineTimeAndRand)
{
    uint32_t machine[2];
    kxReadMachineValue("/etc/machine-id", machine);
    // The clock may tick between the calls, so the time word is checked against a range rather
    // than one value.
    uint32_t before = uint32_t(time(nullptr));
    uint32_t a[4], b[4];
    kxGenerateGUID(a);
    kxGenerateGUID(b);
    uint32_t after = uint32_t(time(nullptr));
    for (const uint32_t* id : {a, b}) {
        EXPECT_EQ(machine[0], id[0]);
        EXPECT_EQ(machine[1], id[1]);
        EXPECT_GE(id[2], before);
        EXPECT_LE(id[2], after);
    }
}

} // namespace
