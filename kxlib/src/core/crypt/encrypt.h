#pragma once
// TEncrypt: Blowfish keyed from a configured key text, encrypting and
// decrypting byte blocks, optionally carried as Base64 text.
//
// This is obfuscation, not security. The key text is built into the game,
// only 9 of its characters count (54 bits), ECB mode shows repeated blocks,
// and nothing authenticates the data beyond the padding check. Never keep
// secrets with it, and never write the key text to the log.
//
// Key derivation: the key text is padded with kEncryptFill or cut to 12
// characters, characters 9 to 11 are forced to kEncryptSuffix, and the 12
// characters are Base64-decoded into the 9-byte Blowfish key. Both values
// are a permanent part of the preferences file format: a file written with
// one pair can only be read with the same pair, so they never change.
//
// Sizes follow a two-call protocol: called without an output buffer (or
// with one too small) a function writes nothing and returns the size it
// needs; called with a buffer large enough it fills it, records the size as
// GetLastSize() and returns 0.

#include "core/base/str.h"
#include "core/crypt/blowfish.h"

#include <vector>

// Pads key texts shorter than 12 characters.
constexpr char kEncryptFill = 'Q';
// Replaces characters 9 to 11 of the padded key text.
constexpr char kEncryptSuffix[] = "kX0";

class TEncrypt {
public:
    explicit TEncrypt(str key);
    ~TEncrypt();
    TEncrypt(const TEncrypt&) = delete;
    TEncrypt& operator=(const TEncrypt&) = delete;

    // Without base64 the output is the padded cipher text, (length & ~7) + 8
    // bytes; with base64 it is that text in Base64 plus a NUL.
    unsigned EncryptBinary(const void* data, unsigned length, void* out,
                           unsigned outSize, bool base64);

    // The inverse; with base64 the input is Base64 text first decoded.
    // Damaged data or a wrong key (bad padding) decrypts to zero bytes.
    unsigned DecryptBinary(const void* data, unsigned length, void* out,
                           unsigned outSize, bool base64);

    unsigned GetLastSize() const { return mLastSize; }

    // Base64 text decrypted, up to the first NUL of the plain bytes; empty
    // when it does not decrypt.
    str DecryptStr(str text);

    // One-call forms for callers that hold their data in vectors.
    std::vector<unsigned char> Encrypt(const void* data, unsigned length) const;
    // False for damaged data or a wrong key; `out` is then empty.
    bool Decrypt(const void* data, unsigned length, std::vector<unsigned char>* out) const;

    // The padded 12-character text the Blowfish key is decoded from.
    static str DeriveKeyText(str key);

private:
    unsigned Deliver(const std::vector<unsigned char>& bytes, void* out, unsigned outSize);

    TBlowfish mCipher;
    unsigned mLastSize = 0;
};
