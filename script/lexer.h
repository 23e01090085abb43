#pragma once
// The lexer: turns the text of a chunk into tokens for the parser.
//
// Text comes from a ZIO either as bytes or, when the stream is marked wide
// (the chunk began with FF FE), as UTF-16 units with the low byte first.
// Character classes are plain ASCII in both cases. Every error is a syntax
// error ("%s:%d: %s near `%s'") thrown through luaD_throw; the parse that
// owns the LexState is then abandoned.

#include "script/object.h"
#include "script/zio.h"

// Token codes past the single characters (which stand for themselves).
// Error messages show these codes through luaX_token2str.
enum RESERVED {
    // Reserved words; a name whose interned string has reserved byte r is
    // the token FIRST_RESERVED - 1 + r.
    TK_AND = 257,
    TK_BREAK,
    TK_CONTINUE,
    TK_DO,
    TK_ELSE,
    TK_ELSEIF,
    TK_END,
    TK_FALSE,
    TK_FOR,
    TK_FUNCTION,
    TK_IF,
    TK_IN,
    TK_LOCAL,
    TK_NIL,
    TK_NOT,
    TK_OR,
    TK_REPEAT,
    TK_RETURN,
    TK_THEN,
    TK_TRUE,
    TK_UNTIL,
    TK_WHILE,
    // Other multi-character tokens.
    TK_NAME,
    TK_CONCAT,
    TK_DOTS,
    TK_EQ,
    TK_GE,
    TK_LE,
    TK_NE,
    TK_NUMBER,
    TK_STRING,
    TK_WSTRING,
    TK_SHL,
    TK_SHR,
    TK_EOS,
};

constexpr int FIRST_RESERVED = TK_AND;
constexpr int NUM_RESERVED = TK_WHILE - FIRST_RESERVED + 1;  // 22

union SemInfo {
    lua_Number r;
    TString* ts;  // names, byte-string and wide-string literals
};

struct Token {
    int token;
    SemInfo seminfo;
};

struct FuncState;

struct LexState {
    int current;     // current character (byte or 16-bit unit), EOZ at the end
    int linenumber;  // line of current
    int lastline;    // line of the last token consumed by the parser
    Token t;         // current token
    Token lookahead; // token read ahead, TK_EOS when none
    FuncState* fs;   // function being compiled
    lua_State* L;
    ZIO* z;
    Mbuffer* buff;   // token text
    size_t nbuff;    // bytes used in buff
    TString* source; // chunk name
    int nestlevel;   // syntax nesting depth (parser)
};

// Interns the reserved words once per state and fixes them.
void luaX_init(lua_State* L);
void luaX_setinput(lua_State* L, LexState* ls, ZIO* z, TString* source);
int luaX_lex(LexState* ls, SemInfo* seminfo);
// Text of a token code as error messages show it.
const char* luaX_token2str(LexState* ls, int token);
void luaX_checklimit(LexState* ls, int val, int limit, const char* what);
[[noreturn]] void luaX_syntaxerror(LexState* ls, const char* msg);
[[noreturn]] void luaX_lexerror(LexState* ls, const char* msg, int token);
// Anchors a string made during the parse so no collection can take it
// before the parser has stored it in a prototype.
TString* luaX_newstring(LexState* ls, const char* s, size_t len);
