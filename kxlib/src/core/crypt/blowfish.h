#pragma once
// TBlowfish: the Blowfish block cipher (64-bit blocks, 16 rounds, the
// published key schedule), used in ECB mode with a padding block scheme.
//
// Each 8-byte block is enciphered by itself, its halves read and written
// big-endian. Before encryption p = 8 - (n mod 8) bytes of value p are
// appended, so the output is always (n & ~7) + 8 bytes and a decrypter can
// tell the data length from the last byte. ECB leaks equal blocks: this is
// for obfuscating stored data, not for secrets.

#include <cstdint>
#include <memory>
#include <vector>

class TBlowfish {
public:
    TBlowfish();
    ~TBlowfish();
    TBlowfish(const TBlowfish&) = delete;
    TBlowfish& operator=(const TBlowfish&) = delete;

    // The key schedule; the key bytes are used cyclically (length >= 1).
    void Init(const unsigned char* key, int length);

    // One block in place: the two halves, left first.
    void EncryptBlock(uint32_t* left, uint32_t* right) const;
    void DecryptBlock(uint32_t* left, uint32_t* right) const;

    // Pads and enciphers `length` bytes.
    std::vector<unsigned char> EncryptString(const void* data, unsigned length) const;

    // Deciphers `length` bytes (a ragged tail counts as extended with zero
    // bytes) and strips the padding. False when the padding is not 1 to 8
    // bytes all equal to their count, which is how a wrong key or damaged
    // data shows: such data yields nothing rather than garbage.
    bool DecryptString(const void* data, unsigned length,
                       std::vector<unsigned char>* out) const;

private:
    uint32_t Round(uint32_t x) const;

    // Heap blocks: 4 KiB of S-boxes have no place on the stack of a caller
    // that makes a cipher as a local.
    std::unique_ptr<uint32_t[]> mP;     // 18 words
    std::unique_ptr<uint32_t[]> mS;     // 4 x 256 words
};
