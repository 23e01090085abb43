/*
 * Decodes one character of a text into its code and its byte count. ReadChar settles the backslash
 * and the end of the text, then Utf8 reads the sequence from its lead byte.
 */
#include "core/render/text_decode.h"

namespace text {

namespace {

int Utf8(const unsigned char* s, int left, unsigned* code)
{
    unsigned lead = s[0];
    // A stray continuation byte, below 0xC0, also counts as one byte. 0xC3 0xA9 gives 3 << 6 |
    // 0x29, which is 0xE9.
    int n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (n > left)
        n = 1;   // cut short by the end: the lead byte stands alone
    switch (n) {
    case 1: *code = lead; break;
    case 2: *code = (lead & 0x1F) << 6 | (s[1] & 0x3F); break;
    case 3: *code = (lead & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F); break;
    default:
        *code = (lead & 0x07) << 18 | (s[1] & 0x3F) << 12 | (s[2] & 0x3F) << 6 | (s[3] & 0x3F);
        break;
    }
    return n;
}

} // namespace

int ReadChar(const char* text, int length, int pos, unsigned* code)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text) + pos;
    int left = length - pos;
    if (left <= 0) {
        *code = 0;
        return 1;
    }
    if (s[0] == '\\' && left > 1)
        return 1 + Utf8(s + 1, left - 1, code);
    return Utf8(s, left, code);
}

} // namespace text
