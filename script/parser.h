#pragma once
// The parser: reads the tokens of one chunk and drives the code generator
// (script/code.h) to build the chunk's function prototypes in one pass.
//
// Beyond the stock 5.0 grammar it knows `continue`, counted `break n` and
// `continue n`, the bitwise operators & | << >>, wide-string literals as
// constants and call arguments, and size hints in table constructors.

#include "script/lexer.h"

// Kinds of expression descriptions passed between parser and generator.
enum expkind {
    VVOID,       // no value
    VNIL,
    VTRUE,
    VFALSE,
    VK,          // info = constant index
    VLOCAL,      // info = register
    VUPVAL,      // info = upvalue index
    VGLOBAL,     // info = index of the name constant
    VINDEXED,    // info = table register, aux = key (RK)
    VJMP,        // info = position of the jump
    VRELOCABLE,  // info = instruction whose A is still to be set
    VNONRELOC,   // info = register holding the value
    VCALL,       // info = position of the call
};

struct expdesc {
    expkind k;
    int info;
    int aux;
    int t;  // jumps taken when the value is true
    int f;  // jumps taken when the value is false
};

constexpr int MAXVARS = 200;      // active locals per function
constexpr int MAXUPVALUES = 32;   // upvalues per function
constexpr int MAXPARAMS = 100;    // parameters, self included
constexpr int MAXPARSERLEVEL = 200;

struct BlockCnt;

// One function being compiled; lives on the parser's stack.
struct FuncState {
    Proto* f;
    Table* h;           // constant value -> index (also anchors parse strings)
    FuncState* prev;    // enclosing function
    LexState* ls;
    lua_State* L;
    BlockCnt* bl;       // innermost open block
    int pc;             // next instruction
    int lasttarget;     // last position that is a jump target
    int jpc;            // jumps pending to pc
    int freereg;        // first free register
    int nk;             // constants used
    int np;             // nested prototypes used
    int nlocvars;       // local-variable records used
    int nactvar;        // active locals
    expdesc upvalues[MAXUPVALUES];
    int actvar[MAXVARS];  // active local -> local-variable record
};

// Compiles the text of z into the main function of a chunk; the chunk name
// is z->name. Raises a syntax error on bad text.
Proto* luaY_parser(lua_State* L, ZIO* z, Mbuffer* buff);

// Keeps a string made during the parse reachable until a prototype holds it.
void luaY_anchorstring(LexState* ls, TString* ts);
