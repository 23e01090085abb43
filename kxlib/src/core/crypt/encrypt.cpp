/*
 * Adds key derivation, Base64 transport and the two-call size protocol to the block cipher. The
 * constructor turns the key text into the cipher's key; EncryptBinary and DecryptBinary then build
 * their whole result in a vector and hand it to Deliver, which copies it or reports its size.
 * Asking for a size thus costs as much as the real call.
 */
#include "core/crypt/encrypt.h"

#include "core/crypt/base64.h"

#include <cstring>

namespace {

const unsigned kKeyTextLength = 12;
const unsigned kSuffixStart = 9;

std::vector<unsigned char> FromBase64(const void* text, unsigned length)
{
    std::vector<unsigned char> bytes(Base64DecodeGetLength(length));
    // The buffer is sized for whole groups; this cuts it to the meaningful bytes, as padding bytes
    // would otherwise reach the cipher as data.
    bytes.resize(Base64Decode(bytes.data(), text, length));
    return bytes;
}

} // namespace

str TEncrypt::DeriveKeyText(str key)
{
    if (key.length() != kKeyTextLength) {
        // Twelve fill characters are enough even for an empty key, and the cut removes the
        // surplus. "abc" becomes "abcQQQQQQQQQ", then "abcQQQQQQkX0" once the suffix is set.
        for (unsigned i = 0; i < kKeyTextLength; ++i)
            key = key + kEncryptFill;
        key = key.substr(0, kKeyTextLength);
    }
    return key.substr(0, kSuffixStart) + str(kEncryptSuffix);
}

TEncrypt::TEncrypt(str key)
{
    str text = DeriveKeyText(key);
    unsigned char raw[9];
    static_assert(sizeof raw == (kKeyTextLength / 4) * 3, "12 Base64 characters make 9 bytes");
    Base64Decode(raw, text.c_str(), kKeyTextLength);
    mCipher.Init(raw, sizeof raw);
}

TEncrypt::~TEncrypt() = default;

unsigned TEncrypt::Deliver(const std::vector<unsigned char>& bytes, void* out, unsigned outSize)
{
    unsigned size = static_cast<unsigned>(bytes.size());
    // Returns before mLastSize changes, so a size query leaves the last size as it was. An empty
    // result returns 0 here as well.
    if (!out || outSize < size)
        return size;
    if (size)
        memcpy(out, bytes.data(), size);
    mLastSize = size;
    return 0;
}

unsigned TEncrypt::EncryptBinary(const void* data, unsigned length, void* out,
                                 unsigned outSize, bool base64)
{
    std::vector<unsigned char> cipher = mCipher.EncryptString(data, length);
    if (!base64)
        return Deliver(cipher, out, outSize);
    std::vector<unsigned char> text(Base64EncodeGetLength(cipher.size()) + 1);
    text.resize(Base64Encode(text.data(), cipher.data(), cipher.size()));
    // The NUL counts towards the size: 16 cipher bytes make 24 characters, so the caller needs 25
    // bytes.
    text.push_back(0);
    return Deliver(text, out, outSize);
}

unsigned TEncrypt::DecryptBinary(const void* data, unsigned length, void* out,
                                 unsigned outSize, bool base64)
{
    std::vector<unsigned char> plain;
    if (base64) {
        std::vector<unsigned char> cipher = FromBase64(data, length);
        // The result can be ignored because a failed decryption leaves plain empty, which is
        // delivered as zero bytes.
        mCipher.DecryptString(cipher.data(), static_cast<unsigned>(cipher.size()), &plain);
    } else {
        mCipher.DecryptString(data, length, &plain);
    }
    return Deliver(plain, out, outSize);
}

str TEncrypt::DecryptStr(str text)
{
    unsigned needed = DecryptBinary(text.c_str(), text.length(), nullptr, 0, true);
    // Zero stands both for text that does not decrypt and for an empty plain text.
    if (needed < 1)
        return str();
    std::vector<char> plain(needed);
    DecryptBinary(text.c_str(), text.length(), plain.data(), needed, true);
    // The plain bytes need not contain a NUL, so the scan is bounded by the vector's size.
    size_t end = 0;
    while (end < plain.size() && plain[end])
        ++end;
    return str(plain.data(), end);
}

std::vector<unsigned char> TEncrypt::Encrypt(const void* data, unsigned length) const
{
    return mCipher.EncryptString(data, length);
}

bool TEncrypt::Decrypt(const void* data, unsigned length, std::vector<unsigned char>* out) const
{
    return mCipher.DecryptString(data, length, out);
}
