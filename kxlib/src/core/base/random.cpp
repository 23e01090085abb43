/*
 * Produces random numbers in blocks of 624 words. Seeding fills the state and marks the block as
 * used up, so the next Rand32 runs Regenerate first and then hands out one tempered word per call.
 * RandFloat and RandRange each consume exactly one such word, which keeps sequences in step
 * whichever of them is called. Two free functions at the end gather seed material from the machine
 * and the clock.
 */
#include "core/base/random.h"

#include "core/base/debug.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

const int kShift = 397;  // the middle word's distance in the recurrence
const uint32_t kMatrixA = 0x9908B0DFu;
const uint32_t kUpperBit = 0x80000000u;
const uint32_t kLowerBits = 0x7FFFFFFFu;
// The fixed start of every seeding from a word array.
const uint32_t kArraySeedBase = 19650218u;

const uint32_t kDefaultKey[] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};

// Scrambles a copy for output only; the recurrence goes on working with the untempered state.
uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t shifted)
{
    uint32_t y = (upper & kUpperBit) | (lower & kLowerBits);
    return shifted ^ (y >> 1) ^ ((y & 1) ? kMatrixA : 0);
}

const char* kMachineIdPath = "/etc/machine-id";

} // namespace

TRandom::TRandom()
{
    SeedArray(kDefaultKey, sizeof kDefaultKey / sizeof kDefaultKey[0]);
}

void TRandom::Seed(uint32_t seed)
{
    mState[0] = seed;
    for (int i = 1; i < kStateWords; ++i) {
        uint32_t prev = mState[i - 1];
        mState[i] = 1812433253u * (prev ^ (prev >> 30)) + uint32_t(i);
    }
    // An index past the last word makes the next Rand32 regenerate, so raw seed words are never
    // handed out.
    mIndex = kStateWords;
}

void TRandom::SeedArray(const uint32_t* key, unsigned count)
{
    static const uint32_t kZeroKey[] = {0};
    if (!key || count == 0) {
        WriteDbg("ERROR: TRandom::SeedArray needs at least one key word");
        key = kZeroKey;
        count = 1;
    }
    Seed(kArraySeedBase);
    int i = 1;
    unsigned j = 0;
    // Runs at least 624 steps, and more for a longer key, so each key word is used; a 4-word key
    // is cycled 156 times.
    for (unsigned k = count > unsigned(kStateWords) ? count : kStateWords; k > 0; --k) {
        uint32_t prev = mState[i - 1];
        mState[i] = (mState[i] ^ ((prev ^ (prev >> 30)) * 1664525u)) + key[j] + j;
        if (++i >= kStateWords) {
            // Word 0 takes the last word's value, so that the step at i = 1 continues the chain.
            mState[0] = mState[kStateWords - 1];
            i = 1;
        }
        if (++j >= count)
            j = 0;
    }
    for (int k = kStateWords - 1; k > 0; --k) {
        uint32_t prev = mState[i - 1];
        mState[i] = (mState[i] ^ ((prev ^ (prev >> 30)) * 1566083941u)) - uint32_t(i);
        if (++i >= kStateWords) {
            mState[0] = mState[kStateWords - 1];
            i = 1;
        }
    }
    // Guarantees a non-zero state whatever the key.
    mState[0] = kUpperBit;
}

void TRandom::Regenerate()
{
    // Works in place, so the order matters. Words 0 to 226 mix in old words 397 to 623; from word
    // 227 on, k + kShift - kStateWords points at words already renewed. The last word pairs with
    // the new word 0.
    int k = 0;
    for (; k < kStateWords - kShift; ++k)
        mState[k] = Twist(mState[k], mState[k + 1], mState[k + kShift]);
    for (; k < kStateWords - 1; ++k)
        mState[k] = Twist(mState[k], mState[k + 1], mState[k + kShift - kStateWords]);
    mState[k] = Twist(mState[k], mState[0], mState[kShift - 1]);
    mIndex = 0;
}

uint32_t TRandom::Rand32()
{
    if (mIndex >= kStateWords)
        Regenerate();
    return Temper(mState[mIndex++]);
}

float TRandom::UnitFloat(uint32_t value)
{
    // The largest input gives about 1 - 3.004e-8, just nearer to 0.99999994 than to 1.0 when
    // rounded to float.
    return static_cast<float>(static_cast<double>(value) * 2.3283063671497593e-10);
}

float TRandom::RandFloat()
{
    return UnitFloat(Rand32());
}

uint32_t TRandom::RandRange(uint32_t lo, uint32_t hi)
{
    return ScaleToRange(RandFloat(), lo, hi);
}

uint32_t TRandom::ScaleToRange(float unit, uint32_t lo, uint32_t hi)
{
    if (hi < lo) {
        uint32_t swap = lo;
        lo = hi;
        hi = swap;
    }
    // The span needs 33 bits for the full range. The offset is truncated
    // before lo is added: adding a large lo first would round lo + 0.99999994
    // up to the next integer and step past hi.
    uint64_t span = uint64_t(hi) - lo + 1;
    // For unit 0.5 and the range 10 to 13, span is 4 and scaled 2, giving 12. A NaN or negative
    // unit gives lo, and 1 or more gives hi.
    double scaled = static_cast<double>(unit) * static_cast<double>(span);
    uint64_t offset;
    if (!(scaled > 0))
        offset = 0;
    else if (scaled >= static_cast<double>(span))
        offset = span - 1;
    else
        offset = static_cast<uint64_t>(scaled);
    return lo + static_cast<uint32_t>(offset);
}

void kxReadMachineValue(const char* path, uint32_t out[2])
{
    out[0] = out[1] = 0;
    FILE* file = fopen(path, "r");
    if (!file)
        return;
    char text[17] = {0};
    size_t got = fread(text, 1, 16, file);
    fclose(file);
    // Stops at the first character that is not a hex digit: "1a2b" gives 0x1A2B in word 0 and
    // leaves word 1 zero.
    for (size_t i = 0; i < got && isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        char c = text[i];
        uint32_t digit = isdigit(static_cast<unsigned char>(c)) ? c - '0' : (tolower(c) - 'a' + 10);
        out[i / 8] = out[i / 8] << 4 | digit;
    }
}

void kxGenerateGUID(uint32_t out[4])
{
    kxReadMachineValue(kMachineIdPath, out);
    out[2] = static_cast<uint32_t>(time(nullptr));
    out[3] = static_cast<uint32_t>(rand());
}
