#include "script/lexer.h"

#include <cstring>

#include "script/call.h"
#include "script/intern.h"
#include "script/parser.h"
#include "script/table.h"

namespace {

// The texts of the token codes from 257 on, in code order.
const char* const kTokenText[] = {
    "and",   "break", "continue", "do",     "else",   "elseif", "end",     "false",
    "for",   "function", "if",    "in",     "local",  "nil",    "not",     "or",
    "repeat", "return", "then",   "true",   "until",  "while",  "*name",   "..",
    "...",   "==",    ">=",       "<=",     "~=",     "*number", "*string", "*wstring",
    "<<",    ">>",    "<eof>",
};
static_assert(sizeof(kTokenText) / sizeof(kTokenText[0]) == TK_EOS - FIRST_RESERVED + 1,
              "one text per token code");

// Chunk names in compile messages are cut to this many bytes.
constexpr int kChunkIdSize = 80;
// Line numbers stop here (the largest int the counters may reach safely).
constexpr int kMaxLines = 2147483645;

// ASCII classes only: the host locale must not change what is a letter, and
// units above 255 of a wide stream are never letters, digits or space.
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsAlpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsAlnum(int c) { return IsAlpha(c) || IsDigit(c); }
bool IsSpace(int c) { return (c >= 9 && c <= 13) || c == ' '; }
int HexValue(int c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Advances to the next character. A wide stream pairs two bytes into one
// unit; a missing second byte ends the stream (an odd trailing byte is lost).
void Next(LexState* ls)
{
    int c = zgetc(ls->z);
    if (c != EOZ && ls->z->wide) {
        int high = zgetc(ls->z);
        c = (high == EOZ) ? EOZ : c + 256 * high;
    }
    ls->current = c;
}

// Makes room for a few more bytes in the token buffer.
void Reserve(LexState* ls, size_t more)
{
    if (ls->nbuff + more + 5 > ls->buff->buffsize)
        luaZ_openspace(ls->L, ls->buff, ls->nbuff + more + 32);
}

// Appends one byte (the low 8 bits of c).
void Save(LexState* ls, int c)
{
    Reserve(ls, 1);
    ls->buff->buffer[ls->nbuff++] = char(c);
}

// Appends one 16-bit unit in machine order (wide-string literals only).
void SaveUnit(LexState* ls, int c)
{
    Reserve(ls, 2);
    lua_WChar unit = lua_WChar(c);
    memcpy(ls->buff->buffer + ls->nbuff, &unit, sizeof unit);
    ls->nbuff += sizeof unit;
}

void SaveAndNext(LexState* ls)
{
    Save(ls, ls->current);
    Next(ls);
}

// Ends the buffer with a zero so it reads as a C string in messages. The
// zero is not counted: text may still be appended after it.
void Terminate(LexState* ls, bool wide = false)
{
    Reserve(ls, 2);
    ls->buff->buffer[ls->nbuff] = 0;
    if (wide)
        ls->buff->buffer[ls->nbuff + 1] = 0;
}

const char* BufferText(LexState* ls)
{
    Terminate(ls);
    return ls->buff->buffer;
}

void IncLineNumber(LexState* ls)
{
    Next(ls);  // skip the newline
    ++ls->linenumber;
    luaX_checklimit(ls, ls->linenumber, kMaxLines, "lines in a chunk");
}

[[noreturn]] void ErrorNear(LexState* ls, const char* msg, const char* near)
{
    char chunk[kChunkIdSize];
    luaO_chunkid(chunk, getstr(ls->source), kChunkIdSize);
    luaO_pushfstring(ls->L, "%s:%d: %s near `%s'", chunk, ls->linenumber, msg, near);
    luaD_throw(ls->L, LUA_ERRSYNTAX);
}

// --- numerals ---------------------------------------------------------------

// Up to eight hexadecimal digits after "0x", read as an unsigned 32-bit value.
void ReadHexNumeral(LexState* ls, SemInfo* seminfo)
{
    uint32_t value = 0;
    for (int digits = 0; digits < 8; ++digits) {
        int v = HexValue(ls->current);
        if (v < 0)
            break;
        value = value * 16u + uint32_t(v);
        SaveAndNext(ls);
    }
    Terminate(ls);
    seminfo->r = lua_Number(value);
}

void SaveDigits(LexState* ls)
{
    while (IsDigit(ls->current))
        SaveAndNext(ls);
}

// A numeral; with leadingPoint the point is already in the buffer.
void ReadNumeral(LexState* ls, bool leadingPoint, SemInfo* seminfo)
{
    if (ls->current == '0') {
        Next(ls);
        if (ls->current == 'x') {  // an upper-case X starts no hexadecimal
            Save(ls, '0');
            SaveAndNext(ls);
            ReadHexNumeral(ls, seminfo);
            return;
        }
        Save(ls, '0');
    }
    bool fractional = leadingPoint;
    SaveDigits(ls);
    if (ls->current == '.') {
        fractional = true;
        SaveAndNext(ls);
        if (ls->current == '.') {
            SaveAndNext(ls);
            Terminate(ls);
            luaX_lexerror(ls, "ambiguous syntax (decimal point x string concatenation)",
                          TK_NUMBER);
        }
    }
    SaveDigits(ls);
    if (ls->current == 'e' || ls->current == 'E') {
        fractional = true;
        SaveAndNext(ls);
        if (ls->current == '+' || ls->current == '-')
            SaveAndNext(ls);
        SaveDigits(ls);
    }
    if (!luaO_str2d(BufferText(ls), &seminfo->r))
        luaX_lexerror(ls, fractional ? "malformed number" : "malformed integer", TK_NUMBER);
}

// --- string literals ----------------------------------------------------------

// Reads up to maxDigits hexadecimal digits after "\x"; -1 when none follows.
int ReadHexEscape(LexState* ls, int maxDigits)
{
    if (HexValue(ls->current) < 0)
        return -1;
    int value = 0;
    for (int i = 0; i < maxDigits && HexValue(ls->current) >= 0; ++i) {
        value = value * 16 + HexValue(ls->current);
        Next(ls);
    }
    return value;
}

// Reads up to three decimal digits; more than 255 is an error in either
// kind of literal.
int ReadDecimalEscape(LexState* ls, bool wide)
{
    int value = 0;
    for (int i = 0; i < 3 && IsDigit(ls->current); ++i) {
        value = value * 10 + (ls->current - '0');
        Next(ls);
    }
    if (value > 255) {
        Terminate(ls, wide);
        luaX_lexerror(ls, "escape sequence too large", TK_STRING);
    }
    return value;
}

// The value of the escape after a backslash (the backslash already passed),
// or -1 when nothing is to be stored (end of input, reported by the caller).
int ReadEscape(LexState* ls, bool wide)
{
    int c = ls->current;
    switch (c) {
        case 'a': Next(ls); return 7;
        case 'b': Next(ls); return 8;
        case 'f': Next(ls); return 12;
        case 'n': Next(ls); return 10;
        case 'r': Next(ls); return 13;
        case 't': Next(ls); return 9;
        case 'v': Next(ls); return 11;
        case '\n': IncLineNumber(ls); return '\n';
        case EOZ: return -1;
        case 'x': {
            Next(ls);
            int value = ReadHexEscape(ls, wide ? 4 : 2);
            // Without a digit the x itself is stored and the next character
            // is read normally by the literal loop.
            return value < 0 ? 'x' : value;
        }
        default:
            if (IsDigit(c))
                return ReadDecimalEscape(ls, wide);
            Next(ls);
            return c;  // \\, \", \' and any other character as itself
    }
}

// A quoted literal. Byte literals keep the low byte of every character;
// wide literals keep whole units, their delimiters included, so the buffer
// read as bytes shows only the opening quote in a message.
void ReadString(LexState* ls, int delimiter, bool wide, SemInfo* seminfo)
{
    auto store = [ls, wide](int c) { wide ? SaveUnit(ls, c) : Save(ls, c); };
    store(ls->current);  // the opening quote
    Next(ls);
    while (ls->current != delimiter) {
        switch (ls->current) {
            case EOZ:
                Terminate(ls, wide);
                luaX_lexerror(ls, "unfinished string", TK_EOS);
            case '\n':
                Terminate(ls, wide);
                luaX_lexerror(ls, "unfinished string", TK_STRING);
            case '\\': {
                Next(ls);
                int c = ReadEscape(ls, wide);
                if (c >= 0)
                    store(c);
                break;
            }
            default:
                store(ls->current);
                Next(ls);
        }
    }
    store(ls->current);  // the closing quote
    Next(ls);
    Terminate(ls, wide);
    if (wide) {
        size_t units = ls->nbuff / sizeof(lua_WChar) - 2;
        // The buffer comes from the allocator, so units are suitably aligned.
        const lua_WChar* text =
            reinterpret_cast<const lua_WChar*>(ls->buff->buffer + sizeof(lua_WChar));
        TString* ts = luaS_newlwstr(ls->L, text, units);
        luaY_anchorstring(ls, ts);
        seminfo->ts = ts;
    } else {
        seminfo->ts = luaX_newstring(ls, ls->buff->buffer + 1, ls->nbuff - 2);
    }
}

// A long string or (seminfo null) a long comment; the first "[" is passed
// and current is the second.
void ReadLongString(LexState* ls, SemInfo* seminfo)
{
    Save(ls, '[');
    SaveAndNext(ls);
    if (ls->current == '\n')
        IncLineNumber(ls);
    int depth = 0;
    for (;;) {
        switch (ls->current) {
            case EOZ:
                Terminate(ls);
                luaX_lexerror(ls, seminfo ? "unfinished long string" : "unfinished long comment",
                              TK_EOS);
            case '[':
                SaveAndNext(ls);
                if (ls->current == '[') {
                    ++depth;
                    SaveAndNext(ls);
                }
                break;
            case ']':
                SaveAndNext(ls);
                if (ls->current == ']') {
                    SaveAndNext(ls);
                    if (depth == 0) {
                        if (seminfo) {
                            Terminate(ls);
                            seminfo->ts = luaX_newstring(ls, ls->buff->buffer + 2, ls->nbuff - 4);
                        }
                        return;
                    }
                    --depth;
                }
                break;
            case '\n':
                Save(ls, '\n');
                IncLineNumber(ls);
                if (!seminfo)
                    ls->nbuff = 0;  // a comment keeps nothing
                break;
            default:
                SaveAndNext(ls);
        }
    }
}

// A name, a reserved word or (after a lone L) a wide-string literal.
int ReadName(LexState* ls, SemInfo* seminfo)
{
    bool loneL = ls->current == 'L';
    SaveAndNext(ls);
    if (loneL && ls->current == '"') {
        ls->nbuff = 0;
        ReadString(ls, '"', true, seminfo);
        return TK_WSTRING;
    }
    while (IsAlnum(ls->current))
        SaveAndNext(ls);
    TString* ts = luaX_newstring(ls, ls->buff->buffer, ls->nbuff);
    if (ts->reserved > 0)
        return FIRST_RESERVED - 1 + ts->reserved;
    seminfo->ts = ts;
    return TK_NAME;
}

// One character, or the two-character token when second follows.
int OneOrTwo(LexState* ls, int second, int twoToken)
{
    int first = ls->current;
    Next(ls);
    if (ls->current != second)
        return first;
    Next(ls);
    return twoToken;
}

}  // namespace

void luaX_init(lua_State* L)
{
    for (int i = 0; i < NUM_RESERVED; ++i) {
        TString* ts = luaS_new(L, kTokenText[i]);
        luaS_fix(ts);
        ts->reserved = lu_byte(i + 1);
    }
}

void luaX_setinput(lua_State* L, LexState* ls, ZIO* z, TString* source)
{
    ls->L = L;
    ls->lookahead.token = TK_EOS;
    ls->z = z;
    ls->fs = nullptr;
    ls->linenumber = 1;
    ls->lastline = 1;
    ls->source = source;
    ls->nbuff = 0;
    ls->nestlevel = 0;
    Next(ls);
    if (ls->current == '#') {
        // A first line like "#!/usr/bin/lua" is skipped; its newline stays
        // for the first token so lines keep their numbers.
        while (ls->current != '\n' && ls->current != EOZ)
            Next(ls);
    }
}

const char* luaX_token2str(LexState* ls, int token)
{
    if (token < FIRST_RESERVED)
        return luaO_pushfstring(ls->L, "%c", token);
    return kTokenText[token - FIRST_RESERVED];
}

void luaX_checklimit(LexState* ls, int val, int limit, const char* what)
{
    if (val > limit) {
        const char* msg = luaO_pushfstring(ls->L, "too many %s (limit=%d)", what, limit);
        luaX_syntaxerror(ls, msg);
    }
}

void luaX_syntaxerror(LexState* ls, const char* msg)
{
    const char* near;
    switch (ls->t.token) {
        case TK_NAME:
            near = getstr(ls->t.seminfo.ts);
            break;
        case TK_NUMBER:
        case TK_STRING:
            near = BufferText(ls);
            break;
        default:
            near = luaX_token2str(ls, ls->t.token);
    }
    ErrorNear(ls, msg, near);
}

void luaX_lexerror(LexState* ls, const char* msg, int token)
{
    if (token == TK_EOS)
        ErrorNear(ls, msg, luaX_token2str(ls, TK_EOS));
    ErrorNear(ls, msg, BufferText(ls));
}

TString* luaX_newstring(LexState* ls, const char* s, size_t len)
{
    TString* ts = luaS_newlstr(ls->L, s, len);
    luaY_anchorstring(ls, ts);
    return ts;
}

int luaX_lex(LexState* ls, SemInfo* seminfo)
{
    ls->nbuff = 0;
    for (;;) {
        switch (ls->current) {
            case '\n':
                IncLineNumber(ls);
                continue;
            case '-':
                Next(ls);
                if (ls->current != '-')
                    return '-';
                Next(ls);
                if (ls->current == '[') {
                    Next(ls);
                    if (ls->current == '[') {
                        ReadLongString(ls, nullptr);
                        ls->nbuff = 0;
                        continue;
                    }
                }
                while (ls->current != '\n' && ls->current != EOZ)
                    Next(ls);
                continue;
            case '[':
                Next(ls);
                if (ls->current != '[')
                    return '[';
                ReadLongString(ls, seminfo);
                return TK_STRING;
            case '=':
                return OneOrTwo(ls, '=', TK_EQ);
            case '<':
                Next(ls);
                if (ls->current == '<') {
                    Next(ls);
                    return TK_SHL;
                }
                if (ls->current == '=') {
                    Next(ls);
                    return TK_LE;
                }
                return '<';
            case '>':
                Next(ls);
                if (ls->current == '>') {
                    Next(ls);
                    return TK_SHR;
                }
                if (ls->current == '=') {
                    Next(ls);
                    return TK_GE;
                }
                return '>';
            case '~':
                return OneOrTwo(ls, '=', TK_NE);
            case '"':
            case '\'':
                ReadString(ls, ls->current, false, seminfo);
                return TK_STRING;
            case '.':
                SaveAndNext(ls);
                if (ls->current == '.') {
                    Next(ls);
                    if (ls->current == '.') {
                        Next(ls);
                        return TK_DOTS;
                    }
                    return TK_CONCAT;
                }
                if (!IsDigit(ls->current))
                    return '.';
                ReadNumeral(ls, true, seminfo);
                return TK_NUMBER;
            case EOZ:
                return TK_EOS;
            default:
                break;
        }
        int c = ls->current;
        if (IsSpace(c)) {
            Next(ls);
            continue;
        }
        if (IsDigit(c)) {
            ReadNumeral(ls, false, seminfo);
            return TK_NUMBER;
        }
        if (IsAlpha(c))
            return ReadName(ls, seminfo);
        if (c >= 255 || c < 32 || c == 127) {
            const char* near = luaO_pushfstring(ls->L, "char(%d)", c);
            ErrorNear(ls, c >= 255 ? "invalid wide char" : "invalid control char", near);
        }
        Next(ls);
        return c;
    }
}
