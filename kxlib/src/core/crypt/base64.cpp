/*
 * Converts bytes to Base64 text and back, group by group: 3 bytes pass through a 24-bit integer as
 * four 6-bit values. The conversions check no output bounds, so a caller sizes its buffer with the
 * matching length function first. Nothing is kept between calls.
 */
#include "core/crypt/base64.h"

#include <cstdint>

namespace {

const char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned SixBits(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;  // "=" and anything outside the alphabet
}

} // namespace

unsigned long Base64EncodeGetLength(unsigned long n)
{
    // Rounds up to whole groups: 16 bytes give 18 / 3 * 4 = 24 characters.
    return (n + 2) / 3 * 4;
}

unsigned long Base64Encode(void* out, const void* in, unsigned long n)
{
    const unsigned char* src = static_cast<const unsigned char*>(in);
    char* dst = static_cast<char*>(out);
    unsigned long written = 0;
    for (unsigned long i = 0; i < n; i += 3) {
        unsigned long left = n - i;
        uint32_t group = src[i] << 16;
        if (left > 1)
            group |= src[i + 1] << 8;
        if (left > 2)
            group |= src[i + 2];
        dst[written++] = kAlphabet[(group >> 18) & 63];
        dst[written++] = kAlphabet[(group >> 12) & 63];
        // One left-over byte reaches only into the second character, so two "=" follow; two
        // left-over bytes reach into the third, so one follows.
        dst[written++] = left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        dst[written++] = left > 2 ? kAlphabet[group & 63] : '=';
    }
    return written;
}

unsigned long Base64DecodeGetLength(unsigned long n)
{
    return (n + 3) / 4 * 3;
}

unsigned long Base64Decode(void* out, const void* in, unsigned long n)
{
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    unsigned long written = 0;
    for (unsigned long i = 0; i < n; i += 4) {
        // Characters past the end stand for the "=" the input lacks.
        unsigned char c[4];
        for (unsigned k = 0; k < 4; ++k)
            c[k] = i + k < n ? src[i + k] : '=';
        uint32_t group = SixBits(c[0]) << 18 | SixBits(c[1]) << 12 |
                         SixBits(c[2]) << 6 | SixBits(c[3]);
        // All three bytes are stored even for a padded group, so the buffer needs room for whole
        // groups although the count grows by less.
        dst[written] = static_cast<unsigned char>(group >> 16);
        dst[written + 1] = static_cast<unsigned char>(group >> 8);
        dst[written + 2] = static_cast<unsigned char>(group);
        // "TQ==" has padding 2 and yields one byte, 77. A "=" in third place counts only when the
        // fourth is "=" too.
        unsigned padding = c[3] != '=' ? 0 : c[2] != '=' ? 1 : 2;
        written += 3 - padding;
    }
    return written;
}
