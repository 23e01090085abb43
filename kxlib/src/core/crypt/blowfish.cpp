/*
 * Implements Blowfish on pairs of 32-bit halves, and a padded byte-string form on top of it. Init
 * mixes the key into the tables and then enciphers with those same tables to replace them, so it
 * has to run before any data meant for that key. After that, encryption and decryption only read
 * the tables. The string methods work on a private copy, block by block.
 */
#include "core/crypt/blowfish.h"

#include "core/crypt/blowfish_tables.h"

#include <cstring>
#include <utility>

namespace {

const int kRounds = 16;
const unsigned kBlock = 8;

uint32_t ReadBig(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void WriteBig(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

} // namespace

TBlowfish::TBlowfish()
    : mP(new uint32_t[kRounds + 2]), mS(new uint32_t[4 * 256])
{
    // Unkeyed, the cipher still works as with the published start state.
    memcpy(mP.get(), kBlowfishInitP, sizeof kBlowfishInitP);
    memcpy(mS.get(), kBlowfishInitS, sizeof kBlowfishInitS);
}

TBlowfish::~TBlowfish() = default;

// Each byte of x picks a word from its own 256-word table; the four words are joined by add, xor,
// add, with sums wrapping at 32 bits. The function needs no inverse, because decryption calls it
// with the same inputs and xors the result away.
uint32_t TBlowfish::Round(uint32_t x) const
{
    const uint32_t* s = mS.get();
    uint32_t h = s[x >> 24] + s[256 + ((x >> 16) & 0xFF)];
    return (h ^ s[512 + ((x >> 8) & 0xFF)]) + s[768 + (x & 0xFF)];
}

void TBlowfish::EncryptBlock(uint32_t* left, uint32_t* right) const
{
    uint32_t l = *left, r = *right;
    for (int i = 0; i < kRounds; ++i) {
        l ^= mP[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    // Takes back the swap of the last round, so that the two remaining words meet the halves they
    // belong to.
    std::swap(l, r);
    r ^= mP[kRounds];
    l ^= mP[kRounds + 1];
    *left = l;
    *right = r;
}

void TBlowfish::DecryptBlock(uint32_t* left, uint32_t* right) const
{
    uint32_t l = *left, r = *right;
    // The same network with the words of mP taken in reverse, 17 down to 2 here and then 1 and 0,
    // which is all it takes to undo EncryptBlock.
    for (int i = kRounds + 1; i > 1; --i) {
        l ^= mP[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= mP[1];
    l ^= mP[0];
    *left = l;
    *right = r;
}

void TBlowfish::Init(const unsigned char* key, int length)
{
    // Starting again from the initial tables keeps an earlier key from influencing this one.
    memcpy(mP.get(), kBlowfishInitP, sizeof kBlowfishInitP);
    memcpy(mS.get(), kBlowfishInitS, sizeof kBlowfishInitS);
    // Without a key the tables stay in their initial state; leaving here also keeps the modulo
    // below from dividing by zero.
    if (!key || length < 1)
        return;
    int k = 0;
    for (int i = 0; i < kRounds + 2; ++i) {
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            // The key wraps around: with 9 bytes, word 0 takes bytes 0 to 3 and word 2 takes bytes
            // 8, 0, 1 and 2.
            word = word << 8 | key[k];
            k = (k + 1) % length;
        }
        mP[i] ^= word;
    }
    // 521 encryptions: each output pair replaces the next two table words.
    uint32_t l = 0, r = 0;
    // l and r are carried from one encryption to the next and through both loops, and each call
    // already uses the words replaced so far. The order of these steps is therefore part of the
    // key schedule.
    for (int i = 0; i < kRounds + 2; i += 2) {
        EncryptBlock(&l, &r);
        mP[i] = l;
        mP[i + 1] = r;
    }
    for (int i = 0; i < 4 * 256; i += 2) {
        EncryptBlock(&l, &r);
        mS[i] = l;
        mS[i + 1] = r;
    }
}

std::vector<unsigned char> TBlowfish::EncryptString(const void* data, unsigned length) const
{
    // Always 1 to 8: 5 bytes get 3 more, while 8 bytes get a whole extra block, so the last byte
    // is a count in every case.
    unsigned padding = kBlock - length % kBlock;
    std::vector<unsigned char> out(length + padding, static_cast<unsigned char>(padding));
    if (length)
        memcpy(out.data(), data, length);
    for (size_t at = 0; at < out.size(); at += kBlock) {
        uint32_t l = ReadBig(&out[at]), r = ReadBig(&out[at + 4]);
        EncryptBlock(&l, &r);
        WriteBig(&out[at], l);
        WriteBig(&out[at + 4], r);
    }
    return out;
}

bool TBlowfish::DecryptString(const void* data, unsigned length,
                              std::vector<unsigned char>* out) const
{
    out->clear();
    if (length == 0)
        return false;  // not even the padding block
    // Rounds up to whole blocks: 13 bytes are deciphered as 16, the last three being zero.
    std::vector<unsigned char> plain((length + kBlock - 1) / kBlock * kBlock, 0);
    memcpy(plain.data(), data, length);
    for (size_t at = 0; at < plain.size(); at += kBlock) {
        uint32_t l = ReadBig(&plain[at]), r = ReadBig(&plain[at + 4]);
        DecryptBlock(&l, &r);
        WriteBig(&plain[at], l);
        WriteBig(&plain[at + 4], r);
    }
    // The count sits at the last byte of the original length, so a ragged
    // input reads its count where the writer would have put it.
    unsigned padding = plain[length - 1];
    // The test against length keeps the subtraction below from wrapping: with 3 input bytes, a
    // count of 5 is refused.
    if (padding < 1 || padding > kBlock || padding > length)
        return false;
    for (unsigned i = length - padding; i < length; ++i)
        if (plain[i] != padding)
            return false;
    plain.resize(length - padding);
    out->swap(plain);
    return true;
}
