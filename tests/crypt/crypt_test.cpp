/*
 * Checks three layers that build on each other: Base64 coding, the Blowfish cipher with its
 * padding, and TEncrypt, which derives a key from text and gives raw or Base64 output. The lower
 * layers are compared with published vectors, then checked by round trips and by damaged input.
 * TEncrypt is driven the way a caller uses it: ask for the size, supply a buffer, then read the
 * last size. Small helpers turn hex text into bytes and produce sample ciphertext.
 */
#include "core/crypt/base64.h"
#include "core/crypt/blowfish.h"
#include "core/crypt/encrypt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Encode64(const std::string& in)
{
    // '?' is not in the Base64 alphabet, so a character left unwritten would show up in the
    // comparison.
    std::string out(Base64EncodeGetLength(in.size()), '?');
    unsigned long n = Base64Encode(&out[0], in.data(), in.size());
    EXPECT_EQ(out.size(), n);
    return out;
}

TEST(Base64, EncodesTheRfcVectors)
{
    struct Case { const char* plain; const char* coded; };
    // "f" is 01100110: the first six bits give 25, 'Z', and the last two filled up with zeros give
    // 32, 'g'; two '=' complete the group of four.
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"}, {"ab", "YWI="}, {"\xff\xfe\x00", "//4A"},
    };
    for (const Case& c : cases) {
        // strlen stops at the zero byte of the FF FE 00 case, so one is added there to encode all
        // three bytes.
        std::string plain(c.plain, strlen(c.plain) + (c.plain[0] == '\xff' ? 1 : 0));
        EXPECT_EQ(c.coded, Encode64(plain)) << c.plain;
    }
}

TEST(Base64, DecodesWholeGroupsAndCountsPadding)
{
    // count is how many bytes are real data, written is how many the decoder stores. They differ
    // for padded input: "YQ==" holds 1 byte but fills 3, so a buffer must be sized by written.
    struct Case { const char* coded; unsigned long count; const char* bytes; unsigned long written; };
    const Case cases[] = {
        {"YWJj", 3, "abc", 3},
        {"YWI=", 2, "ab\0", 3},     // the padded group still writes 3 bytes
        {"YWI", 2, "ab\0", 3},      // a short input reads as padded
        {"YQ==", 1, "a\0\0", 3},
        {"Zm9vYmFy", 6, "foobar", 6},
        {"", 0, "", 0},
        {"*A==", 1, "\0\0\0", 3},   // outside the alphabet: the value 0
    };
    for (const Case& c : cases) {
        unsigned long n = strlen(c.coded);
        // Stops the test on a mismatch, because the buffer below is sized from the expected
        // length.
        ASSERT_EQ(c.written, Base64DecodeGetLength(n)) << c.coded;
        // One extra byte marked AA stands behind the output and must still be AA after decoding.
        std::vector<unsigned char> out(c.written + 1, 0xAA);
        EXPECT_EQ(c.count, Base64Decode(out.data(), c.coded, n)) << c.coded;
        EXPECT_EQ(0, memcmp(out.data(), c.bytes, c.written)) << c.coded;
        EXPECT_EQ(0xAA, out[c.written]) << c.coded << ": wrote past its length";
    }
}

std::vector<unsigned char> Hex(const char* hex)
{
    std::vector<unsigned char> bytes;
    // Takes two digits at a time; a single digit left at the end is ignored.
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        unsigned v;
        sscanf(hex + i, "%2x", &v);
        bytes.push_back(static_cast<unsigned char>(v));
    }
    return bytes;
}

// Published vectors for Blowfish (the algorithm's reference test set).
TEST(Blowfish, MatchesPublishedVectors)
{
    struct Case { const char* key; const char* plain; const char* cipher; };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> key = Hex(c.key), plain = Hex(c.plain), want = Hex(c.cipher);
        TBlowfish bf;
        bf.Init(key.data(), static_cast<int>(key.size()));
        // Blocks are read with the highest byte first: 0123456789ABCDEF becomes l = 0x01234567 and
        // r = 0x89ABCDEF. The cast matters because a byte of 0x80 or more, promoted to int, does
        // not fit when shifted by 24.
        uint32_t l = uint32_t(plain[0]) << 24 | plain[1] << 16 | plain[2] << 8 | plain[3];
        uint32_t r = uint32_t(plain[4]) << 24 | plain[5] << 16 | plain[6] << 8 | plain[7];
        // Both block calls work in place, so the plain halves are kept to compare after
        // decrypting.
        uint32_t l0 = l, r0 = r;
        bf.EncryptBlock(&l, &r);
        uint32_t wl = uint32_t(want[0]) << 24 | want[1] << 16 | want[2] << 8 | want[3];
        uint32_t wr = uint32_t(want[4]) << 24 | want[5] << 16 | want[6] << 8 | want[7];
        EXPECT_EQ(wl, l) << c.key;
        EXPECT_EQ(wr, r) << c.key;
        bf.DecryptBlock(&l, &r);
        EXPECT_EQ(l0, l);
        EXPECT_EQ(r0, r);
    }
}

TEST(Blowfish, TextKeyAndBigEndianBlocks)
{
    const char* key = "abcdefghijklmnopqrstuvwxyz";
    TBlowfish bf;
    bf.Init(reinterpret_cast<const unsigned char*>(key), static_cast<int>(strlen(key)));
    // "BLOWFISH" plus a whole block of padding: the first block is the
    // published vector.
    std::vector<unsigned char> out = bf.EncryptString("BLOWFISH", 8);
    // Text that already fills a block still gets a block of padding, so 8 bytes become 16.
    ASSERT_EQ(16u, out.size());
    EXPECT_EQ(Hex("324ED0FEF413A203"), std::vector<unsigned char>(out.begin(), out.begin() + 8));
}

TEST(Blowfish, PaddingSizesAndRoundTrip)
{
    TBlowfish bf;
    const unsigned char key[] = {1, 2, 3};
    bf.Init(key, 3);
    // The sizes lie on both sides of the 8-byte block border, and include empty input.
    for (unsigned n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 100u}) {
        std::vector<unsigned char> data(n);
        for (unsigned i = 0; i < n; ++i)
            data[i] = static_cast<unsigned char>(i * 37);
        std::vector<unsigned char> cipher = bf.EncryptString(data.data(), n);
        // The size is the next multiple of 8 strictly above n: 7 gives 8, 8 gives 16, 100 gives
        // 104.
        EXPECT_EQ((n & ~7u) + 8, cipher.size()) << n;
        std::vector<unsigned char> back;
        ASSERT_TRUE(bf.DecryptString(cipher.data(), static_cast<unsigned>(cipher.size()), &back)) << n;
        EXPECT_EQ(data, back) << n;
    }
}

TEST(Blowfish, BadPaddingIsRefused)
{
    TBlowfish right, wrong;
    const unsigned char k1[] = {'k', 'e', 'y'}, k2[] = {'y', 'e', 'k'};
    right.Init(k1, 3);
    wrong.Init(k2, 3);
    std::vector<unsigned char> back;
    // A wrong key turns the padding block to noise; over many messages at
    // most the odd one may pass by chance, so count them.
    int passed = 0;
    // Noise passes mainly when its last byte happens to be 01, about once in 256, so 200 messages
    // should give about one pass. Keys and messages are fixed, so the count is the same on each
    // run.
    for (int i = 0; i < 200; ++i) {
        std::string msg = "message number " + std::to_string(i);
        std::vector<unsigned char> cipher = right.EncryptString(msg.data(), msg.size());
        if (wrong.DecryptString(cipher.data(), cipher.size(), &back))
            ++passed;
    }
    EXPECT_LT(passed, 5);

    // A padding byte out of 1..8, or pad bytes that disagree, fails.
    for (const char* plain : {"0000000000000000", "0102030405060709", "0102030405060700",
                              "0101010101010203"}) {
        // The block is encrypted directly with EncryptBlock, since EncryptString would add correct
        // padding of its own. The last byte is the pad length: 0 and 9 are out of range, and 3
        // asks for three equal bytes where 01 02 03 stand.
        std::vector<unsigned char> block = Hex(plain);
        uint32_t l = uint32_t(block[0]) << 24 | block[1] << 16 | block[2] << 8 | block[3];
        uint32_t r = uint32_t(block[4]) << 24 | block[5] << 16 | block[6] << 8 | block[7];
        right.EncryptBlock(&l, &r);
        unsigned char cipher[8] = {
            static_cast<unsigned char>(l >> 24), static_cast<unsigned char>(l >> 16),
            static_cast<unsigned char>(l >> 8), static_cast<unsigned char>(l),
            static_cast<unsigned char>(r >> 24), static_cast<unsigned char>(r >> 16),
            static_cast<unsigned char>(r >> 8), static_cast<unsigned char>(r)};
        EXPECT_FALSE(right.DecryptString(cipher, 8, &back)) << plain;
        EXPECT_TRUE(back.empty());
    }
    // Even empty text encrypts to one block, so a ciphertext of no bytes cannot be valid.
    EXPECT_FALSE(right.DecryptString("", 0, &back));
}

// A nonzero return is the buffer size needed, with nothing written; 0 means the work was done and
// GetLastSize() tells how much was stored.
TEST(Encrypt, SizeProtocol)
{
    TEncrypt enc("secretkey");
    const char data[] = "twelve bytes";
    // Size queries write nothing and keep the last size.
    EXPECT_EQ(16u, enc.EncryptBinary(data, 12, nullptr, 0, false));
    EXPECT_EQ(0u, enc.GetLastSize());
    unsigned b64 = enc.EncryptBinary(data, 12, nullptr, 0, true);
    // 12 bytes are padded to 16, which take 24 Base64 characters, plus one for the terminating
    // zero: 25.
    EXPECT_EQ(Base64EncodeGetLength(16) + 1, b64);
    // One byte too small; the 'z' filling shows that a refused call leaves the buffer untouched.
    std::vector<char> small(b64 - 1, 'z');
    EXPECT_EQ(b64, enc.EncryptBinary(data, 12, small.data(), b64 - 1, true));
    EXPECT_EQ(std::vector<char>(b64 - 1, 'z'), small);
    EXPECT_EQ(0u, enc.GetLastSize());

    for (bool base64 : {false, true}) {
        unsigned need = enc.EncryptBinary(data, 12, nullptr, 0, base64);
        std::vector<char> cipher(need);
        EXPECT_EQ(0u, enc.EncryptBinary(data, 12, cipher.data(), need, base64));
        EXPECT_EQ(need, enc.GetLastSize());
        if (base64) {
            EXPECT_EQ('\0', cipher.back());
        }
        // The terminating zero is counted in the Base64 size but is not part of the text to
        // decode.
        unsigned len = base64 ? need - 1 : need;
        unsigned plainNeed = enc.DecryptBinary(cipher.data(), len, nullptr, 0, base64);
        // The size query already gives the true length of 12, not the padded 16.
        EXPECT_EQ(12u, plainNeed);
        std::vector<char> plain(plainNeed);
        EXPECT_EQ(0u, enc.DecryptBinary(cipher.data(), len, plain.data(), plainNeed, base64));
        EXPECT_EQ(12u, enc.GetLastSize());
        EXPECT_EQ(0, memcmp(data, plain.data(), 12));
    }
}

// Encrypts one fixed text, so two results are equal when the key texts lead to the same cipher
// key.
std::vector<unsigned char> CipherOf(const char* key)
{
    TEncrypt enc(key);
    return enc.Encrypt("same plain text", 15);
}

TEST(Encrypt, KeyDerivation)
{
    // Only characters 0 to 8 of the key text count.
    EXPECT_EQ(CipherOf("abcdefghiXYZ"), CipherOf("abcdefghi123"));
    EXPECT_EQ(CipherOf("abcdefghijkl"), CipherOf("abcdefghijklmnop"));
    // A short key is filled up to nine characters. "abc" with nine fill characters is twelve long,
    // but just the first six of them count, which makes it the same key as "abc".
    EXPECT_EQ(CipherOf("abc"), CipherOf(("abc" + std::string(9, kEncryptFill)).c_str()));
    // The ninth character is the last that counts, so a change there must alter the result.
    EXPECT_NE(CipherOf("abcdefghi"), CipherOf("abcdefghj"));
    EXPECT_NE(CipherOf(""), CipherOf("a"));
    EXPECT_STREQ((std::string("ab") + std::string(7, kEncryptFill) + kEncryptSuffix).c_str(),
                 TEncrypt::DeriveKeyText("ab").c_str());
}

TEST(Encrypt, DecryptStrAndDamage)
{
    TEncrypt enc("gamekey");
    const char text[] = "hello\0tail";
    // sizeof takes in the inner zero and the terminator, 11 bytes in all, so the whole array is
    // encrypted.
    unsigned need = enc.EncryptBinary(text, sizeof text, nullptr, 0, true);
    std::vector<char> b64(need);
    enc.EncryptBinary(text, sizeof text, b64.data(), need, true);
    // The returned text ends at the first zero byte, so "tail" is not seen.
    EXPECT_STREQ("hello", enc.DecryptStr(b64.data()).c_str());

    TEncrypt other("otherkey");
    // Empty or unreadable input gives an empty string.
    EXPECT_STREQ("", other.DecryptStr("").c_str());
    EXPECT_STREQ("", other.DecryptStr("not base64 at all!").c_str());
}

} // namespace
