#include "compile_fixture.h"

#include <string>
#include <vector>

#include "script/intern.h"
#include "script/lexer.h"

namespace {

// One token as the tests compare it: code plus a printable value.
struct Tok {
    int token;
    std::string value;  // numbers in %.14g, strings as bytes, wide strings as hex units
    bool operator==(const Tok& o) const { return token == o.token && value == o.value; }
};

std::ostream& operator<<(std::ostream& os, const Tok& t)
{
    return os << "{" << t.token << ", \"" << t.value << "\"}";
}

std::string WideHex(const TString* ts)
{
    std::string out;
    char buf[8];
    for (uint32_t i = 0; i < ts->len; ++i) {
        snprintf(buf, sizeof buf, "%s%04x", i ? " " : "", getwstr(ts)[i]);
        out += buf;
    }
    return out;
}

struct LexRun {
    LexState* ls;
    std::vector<Tok>* out;
};

class Lexer : public CompileFixture {
protected:
    // Every token of text up to the end; in a wide stream text holds the
    // raw UTF-16 bytes without the byte-order mark.
    std::vector<Tok> Tokens(const std::string& text, bool wide = false)
    {
        BlockReader reader{text};
        ZIO z;
        luaZ_init(&z, BlockReader::Read, &reader, "=lex");
        z.wide = wide ? 1 : 0;
        Mbuffer buff;
        luaZ_initbuffer(L, &buff);
        LexState ls;
        ls.buff = &buff;
        std::vector<Tok> out;
        LexRun run{&ls, &out};
        mError.clear();
        luaX_setinput(L, &ls, &z, luaS_newlstr(L, "=lex", 4));
        int status = luaD_rawrunprotected(
            L,
            [](lua_State*, void* ud) {
                LexRun* r = static_cast<LexRun*>(ud);
                for (;;) {
                    SemInfo si;
                    int t = luaX_lex(r->ls, &si);
                    if (t == TK_EOS)
                        break;
                    Tok tok{t, ""};
                    if (t == TK_NUMBER) {
                        char buf[64];
                        snprintf(buf, sizeof buf, "%.14g", si.r);
                        tok.value = buf;
                    } else if (t == TK_NAME || t == TK_STRING) {
                        tok.value.assign(getstr(si.ts), si.ts->len);
                    } else if (t == TK_WSTRING) {
                        tok.value = WideHex(si.ts);
                    }
                    r->out->push_back(tok);
                }
            },
            &run);
        if (status != 0)
            mError = getstr(tsvalue(L->top - 1));
        luaZ_freebuffer(L, &buff);
        return out;
    }

    // The UTF-16 bytes (low byte first) of the units given.
    static std::string Utf16(std::initializer_list<int> units)
    {
        std::string out;
        for (int u : units) {
            out += char(u & 0xFF);
            out += char(u >> 8);
        }
        return out;
    }
    static std::string Utf16(const std::string& ascii)
    {
        std::string out;
        for (char c : ascii) {
            out += c;
            out += '\0';
        }
        return out;
    }

    std::string mError;
};

const int N = TK_NUMBER;
const int S = TK_STRING;
const int W = TK_WSTRING;
const int NAME = TK_NAME;

TEST_F(Lexer, TokenSequences)
{
    struct Case {
        const char* text;
        std::vector<Tok> tokens;
    };
    const Case cases[] = {
        {"0xFFFFFFFF 0x10", {{N, "4294967295"}, {N, "16"}}},
        // Only a lower-case x makes a hexadecimal numeral.
        {"0XFF", {{N, "0"}, {NAME, "XFF"}}},
        // At most eight digits: the ninth starts the next numeral.
        {"0x123456789", {{N, "305419896"}, {N, "9"}}},
        {"0x)", {{N, "0"}, {')', ""}}},
        {".0x10 .5 3e2", {{N, "16"}, {N, "0.5"}, {N, "300"}}},
        {"a<<b>>c", {{NAME, "a"}, {TK_SHL, ""}, {NAME, "b"}, {TK_SHR, ""}, {NAME, "c"}}},
        {"a&b|c", {{NAME, "a"}, {'&', ""}, {NAME, "b"}, {'|', ""}, {NAME, "c"}}},
        {"a <= b >= c ~= d == e .. f ...",
         {{NAME, "a"}, {TK_LE, ""}, {NAME, "b"}, {TK_GE, ""}, {NAME, "c"}, {TK_NE, ""},
          {NAME, "d"}, {TK_EQ, ""}, {NAME, "e"}, {TK_CONCAT, ""}, {NAME, "f"}, {TK_DOTS, ""}}},
        {"continue break Continue", {{TK_CONTINUE, ""}, {TK_BREAK, ""}, {NAME, "Continue"}}},
        // An L directly before a double quote opens a wide literal; before
        // anything else it is a name.
        {"L'x' L \"y\"", {{NAME, "L"}, {S, "x"}, {NAME, "L"}, {S, "y"}}},
        {"L\"ab\"", {{W, "0061 0062"}}},
        {"\"\\x41\\x4\" '\\xg' '\\65\\066x'", {{S, std::string("A\x04", 2)}, {S, "xg"}, {S, "ABx"}}},
        {"'\\n\\t\\\\\\'\\\"'", {{S, "\n\t\\'\""}}},
        {"L\"\\x263A\\x\" L\"\\xFFFFF\"", {{W, "263a 0078"}, {W, "ffff 0046"}}},
        {"[[\nline1\n[[inner]]]] x", {{S, "line1\n[[inner]]"}, {NAME, "x"}}},
        {"-- comment\n--[[ long\ncomment ]] y --[ not long\nz",
         {{NAME, "y"}, {NAME, "z"}}},
        // Bytes 128 .. 254 come back as single-character tokens.
        {"\x80\xfe", {{0x80, ""}, {0xFE, ""}}},
        // A first line starting with # is skipped.
        {"#!/bin/lua\nq", {{NAME, "q"}}},
    };
    for (const Case& c : cases) {
        std::vector<Tok> tokens = Tokens(c.text);
        EXPECT_EQ("", mError) << c.text;
        EXPECT_EQ(c.tokens, tokens) << c.text;
    }
}

TEST_F(Lexer, WideStream)
{
    // Names and operators come from whole units; a wide literal keeps units
    // above 255, a byte literal keeps only their low byte.
    std::string text = Utf16("x = L\"") + Utf16({0x263A, 0x41}) + Utf16("\" .. '") +
                       Utf16({0x20AC}) + Utf16("'");
    std::vector<Tok> expected = {{NAME, "x"}, {'=', ""}, {W, "263a 0041"}, {TK_CONCAT, ""},
                                 {S, "\xAC"}};
    EXPECT_EQ(expected, Tokens(text, true));
    EXPECT_EQ("", mError);

    // The unit 0x0122 has the low byte of a double quote: after an L it is
    // no wide literal but an invalid character.
    Tokens(Utf16({'L', 0x0122}), true);
    EXPECT_EQ("lex:1: invalid wide char near `char(290)'", mError);

    // An odd trailing byte is dropped.
    std::vector<Tok> odd = {{NAME, "ab"}};
    EXPECT_EQ(odd, Tokens(Utf16("ab") + "c", true));
}

TEST_F(Lexer, Errors)
{
    struct Case {
        std::string text;
        bool wide;
        const char* error;
    };
    const Case cases[] = {
        {"1..2", false, "lex:1: ambiguous syntax (decimal point x string concatenation) near `1..'"},
        {"1e", false, "lex:1: malformed number near `1e'"},
        {"'\\256'", false, "lex:1: escape sequence too large near `''"},
        {"L\"\\300\"", false, "lex:1: escape sequence too large near `\"'"},
        {"\"abc", false, "lex:1: unfinished string near `<eof>'"},
        {"\n\"abc\nx\"", false, "lex:2: unfinished string near `\"abc'"},
        {"L\"abc\n\"", false, "lex:1: unfinished string near `\"'"},
        {"x = [[abc", false, "lex:1: unfinished long string near `<eof>'"},
        {"--[[ abc\n\n", false, "lex:3: unfinished long comment near `<eof>'"},
        {"x \x01", false, "lex:1: invalid control char near `char(1)'"},
        {"x \x7f", false, "lex:1: invalid control char near `char(127)'"},
        {"x \xff", false, "lex:1: invalid wide char near `char(255)'"},
        {std::string("x ") + char(0x3A) + char(0x26), true,
         "lex:1: invalid wide char near `char(9786)'"},
    };
    for (const Case& c : cases) {
        std::string text = c.wide ? Utf16(c.text.substr(0, 2)) + c.text.substr(2) : c.text;
        Tokens(text, c.wide);
        EXPECT_EQ(c.error, mError) << c.text;
    }
}

}  // namespace
