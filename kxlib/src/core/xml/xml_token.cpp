#include "core/xml/xml_token.h"

#include "core/xml/getchar.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

const size_t kTokenStart = 256;

// One character unit. `real` counts the bytes actually read from the
// source; a unit cut off by the end is padded with 0xFF up to `size`.
struct Unit {
    unsigned char bytes[4];
    int size = 0;
    int real = 0;
    bool end = false;
    unsigned char first() const { return bytes[0]; }
};

Unit ReadUnit(TGetChar* in)
{
    Unit u;
    int c = in->DoGetChar();
    if (c < 0) {
        u.end = true;
        return u;
    }
    u.bytes[0] = static_cast<unsigned char>(c);
    u.size = c < 192 ? 1 : c < 224 ? 2 : c < 240 ? 3 : 4;
    u.real = 1;
    for (int i = 1; i < u.size; ++i) {
        int next = u.real == i ? in->DoGetChar() : -1;
        if (next < 0) {
            u.bytes[i] = 0xFF;
        } else {
            u.bytes[i] = static_cast<unsigned char>(next);
            ++u.real;
        }
    }
    return u;
}

// Only the bytes really read go back, last first; padding never does.
void GiveBack(TGetChar* in, const Unit& u)
{
    for (int i = u.real - 1; i >= 0; --i)
        if (in->UngetChar(u.bytes[i]) < 0)
            return;
}

bool IsBlank(unsigned char c)
{
    return c == 0 || isspace(c);
}

bool IsDelimiter(unsigned char c)
{
    return c == '<' || c == '>' || c == '=';
}

struct NamedEntity {
    const char* name;   // what follows the "&", ";" included
    char byte;
};

const NamedEntity kNamedEntities[] = {
    {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''},
};

// Writes code point cp as UTF-8 to out; returns the bytes written.
int EncodeUtf8(unsigned long cp, char* out)
{
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Reads "#123;" or "#x7B;" at text[at] (just after the "&"). On success
// returns the bytes the reference spans after the "&" and sets *cp.
int ReadNumericReference(const char* text, int at, int end, unsigned long* cp)
{
    int i = at;
    if (i >= end || text[i] != '#')
        return 0;
    ++i;
    bool hex = i < end && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    int digitsStart = i;
    unsigned long value = 0;
    while (i < end && (hex ? isxdigit(static_cast<unsigned char>(text[i]))
                           : isdigit(static_cast<unsigned char>(text[i])))) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int digit = isdigit(c) ? c - '0' : tolower(c) - 'a' + 10;
        // Past U+10FFFF the value is refused anyway; stop it from wrapping.
        if (value <= 0x10FFFF)
            value = value * (hex ? 16 : 10) + digit;
        ++i;
    }
    if (i == digitsStart || i >= end || text[i] != ';')
        return 0;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *cp = value;
    return i + 1 - at;
}

} // namespace

void removeXMLEscapeChars(str& text, int* length, bool* startsWithReference)
{
    if (startsWithReference)
        *startsWithReference = false;
    int end = *length;
    if (end <= 0 || !memchr(text.c_str(), '&', end))
        return;
    // Every reference is at least as long as what it decodes to, so the
    // text can be rewritten in place from left to right.
    std::string bytes(text.c_str(), end);
    int read = 0, write = 0;
    bool decoded = false;
    while (read < end) {
        if (bytes[read] == '&') {
            int skip = 0;
            char out[4];
            int outLength = 0;
            for (const NamedEntity& e : kNamedEntities) {
                int n = static_cast<int>(strlen(e.name));
                if (read + 1 + n <= end && memcmp(&bytes[read + 1], e.name, n) == 0) {
                    skip = n;
                    out[0] = e.byte;
                    outLength = 1;
                    break;
                }
            }
            unsigned long cp;
            if (!skip && (skip = ReadNumericReference(bytes.data(), read + 1, end, &cp)) > 0)
                outLength = EncodeUtf8(cp, out);
            if (skip) {
                if (read == 0 && startsWithReference)
                    *startsWithReference = true;
                memcpy(&bytes[write], out, outLength);
                write += outLength;
                read += 1 + skip;
                decoded = true;
                continue;
            }
        }
        bytes[write++] = bytes[read++];
    }
    if (decoded) {
        text = str(bytes.data(), write);
        *length = write;
    }
}

str kxGetToken(TGetChar* in, bool* quoted, bool* startsWithReference, int* length)
{
    *quoted = false;
    *length = 0;
    Unit u;
    do {
        u = ReadUnit(in);
        if (u.end)
            return str();
    } while (IsBlank(u.first()));

    std::string token;
    token.reserve(kTokenStart);
    if (IsDelimiter(u.first())) {
        token.push_back(static_cast<char>(u.first()));
    } else {
        bool inQuotes = u.first() == '"';
        *quoted = inQuotes;
        if (!inQuotes)
            GiveBack(in, u);
        for (;;) {
            u = ReadUnit(in);
            if (u.end)
                break;
            if (inQuotes && u.first() == '"')
                break;
            if (!inQuotes && (IsBlank(u.first()) || IsDelimiter(u.first()))) {
                GiveBack(in, u);
                // "name/>" splits into "name", "/" and ">", so an empty
                // element reads the same with or without a blank.
                if (u.first() == '>' && token.size() >= 2 && token.back() == '/') {
                    if (in->UngetChar('/') >= 0)
                        token.pop_back();
                }
                break;
            }
            // A NUL inside quotes ends nothing but cannot be kept either.
            for (int i = 0; i < u.size; ++i)
                if (u.bytes[i])
                    token.push_back(static_cast<char>(u.bytes[i]));
        }
    }
    str result(token.data(), token.size());
    *length = static_cast<int>(token.size());
    removeXMLEscapeChars(result, length, startsWithReference);
    return result;
}
