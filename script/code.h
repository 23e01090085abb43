#pragma once
// The code generator: emits instructions for the parser, keeps the jump
// lists threaded through the jumps' own sBx fields, allocates registers and
// builds the constant array.
//
// No binary operation is folded at compile time; only unary minus of a
// numeric constant is (so -5 is one constant, 1 + 2 is an OP_ADD).

#include "script/opcodes.h"
#include "script/parser.h"

// Binary operators in the order of their opcodes: OPR_ADD .. OPR_POW map to
// OP_ADD .. OP_POW.
enum BinOpr {
    OPR_ADD,
    OPR_SUB,
    OPR_MULT,
    OPR_DIV,
    OPR_BAND,
    OPR_BOR,
    OPR_SHL,
    OPR_SHR,
    OPR_POW,
    OPR_CONCAT,
    OPR_NE,
    OPR_EQ,
    OPR_LT,
    OPR_LE,
    OPR_GT,
    OPR_GE,
    OPR_AND,
    OPR_OR,
    OPR_NOBINOPR,
};

enum UnOpr { OPR_MINUS, OPR_NOT, OPR_NOUNOPR };

inline Instruction& getcode(FuncState* fs, const expdesc* e) { return fs->f->code[e->info]; }

int luaK_code(FuncState* fs, Instruction i, int line);
int luaK_codeABC(FuncState* fs, OpCode o, int a, int b, int c);
int luaK_codeABx(FuncState* fs, OpCode o, int a, int bx);
inline int luaK_codeAsBx(FuncState* fs, OpCode o, int a, int sbx)
{
    return luaK_codeABx(fs, o, a, sbx + MAXARG_sBx);
}
void luaK_fixline(FuncState* fs, int line);
void luaK_nil(FuncState* fs, int from, int n);

int luaK_jump(FuncState* fs);
void luaK_concat(FuncState* fs, int* l1, int l2);
void luaK_patchlist(FuncState* fs, int list, int target);
void luaK_patchtohere(FuncState* fs, int list);
int luaK_getlabel(FuncState* fs);

void luaK_checkstack(FuncState* fs, int n);
void luaK_reserveregs(FuncState* fs, int n);

int luaK_numberK(FuncState* fs, lua_Number r);
// A byte-string or wide-string constant (the string's tag decides).
int luaK_stringK(FuncState* fs, TString* s);
inline int luaK_wstringK(FuncState* fs, TString* s) { return luaK_stringK(fs, s); }

void luaK_dischargevars(FuncState* fs, expdesc* e);
int luaK_exp2anyreg(FuncState* fs, expdesc* e);
void luaK_exp2nextreg(FuncState* fs, expdesc* e);
void luaK_exp2val(FuncState* fs, expdesc* e);
int luaK_exp2RK(FuncState* fs, expdesc* e);
void luaK_self(FuncState* fs, expdesc* e, expdesc* key);
void luaK_indexed(FuncState* fs, expdesc* t, expdesc* k);
void luaK_goiftrue(FuncState* fs, expdesc* e);
void luaK_goiffalse(FuncState* fs, expdesc* e);
void luaK_storevar(FuncState* fs, expdesc* var, expdesc* e);
void luaK_setcallreturns(FuncState* fs, expdesc* e, int nresults);

void luaK_prefix(FuncState* fs, UnOpr op, expdesc* e);
void luaK_infix(FuncState* fs, BinOpr op, expdesc* v);
void luaK_posfix(FuncState* fs, BinOpr op, expdesc* v1, expdesc* v2);
