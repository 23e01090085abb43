#pragma once
// TRandom: the engine's pseudo-random generator, the Mersenne Twister MT19937
// with its published single-word and word-array seedings, so a seed gives the
// same sequence as every other MT19937. Every word is 32 bits on every
// platform: results must not change between 32- and 64-bit builds.
//
// An unseeded generator starts from a fixed key, so every run repeats the
// same sequence until someone seeds it; the platform reseeds its own at
// start-up. Copyable by value (a copy continues the same sequence).

#include <cstdint>

class TRandom {
public:
    static const int kStateWords = 624;

    TRandom();

    void Seed(uint32_t seed);
    // Mixes every key word into the state; count 0 or a null key is refused
    // with a log line and seeds from the single word 0 instead.
    void SeedArray(const uint32_t* key, unsigned count);

    uint32_t Rand32();
    // In [0, 1): never 1.0, even for the largest output.
    float RandFloat();
    // A value in the closed range between lo and hi, whichever is larger.
    uint32_t RandRange(uint32_t lo, uint32_t hi);

    // The conversion RandFloat applies to one output: divides by 2^32 + 128
    // rather than 2^32 so that rounding to float cannot reach 1.0.
    static float UnitFloat(uint32_t value);
    // The mapping RandRange applies to one RandFloat result.
    static uint32_t ScaleToRange(float unit, uint32_t lo, uint32_t hi);

private:
    void Regenerate();

    uint32_t mState[kStateWords];
    int mIndex;
};

// Fills 16 bytes of seed material: words 0 and 1 the machine's value (see
// kxReadMachineValue), word 2 the time in seconds since 1970, word 3 one
// value of the C library's rand.
void kxGenerateGUID(uint32_t out[4]);

// The per-machine value of the identifier, from the hex text of a
// machine-id file (the first 16 hex digits, 8 per word); zero words when the
// file is missing or does not start with hex digits.
void kxReadMachineValue(const char* path, uint32_t out[2]);
