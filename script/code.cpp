/*
 * Turns expressions into the instructions, jumps and constants of a function prototype in one
 * pass. An expdesc tells where a value is now, and its lists t and f hold the jumps that leave
 * when it is true or false; an instruction may be emitted first and given its register or target
 * later. luaK_code appends an instruction after landing the jumps pending in fs->jpc on it.
 * Temporary registers form a stack counted by fs->freereg and are freed from the top down. For a
 * binary operator, luaK_infix has to run between the two operands and luaK_posfix after both.
 */
#include "script/code.h"

#include <cstdlib>

#include "script/memory.h"
#include "script/table.h"

namespace {

// A jump belongs to one list at most, so the two heads are equal only when both are NO_JUMP.
bool HasJumps(const expdesc* e) { return e->t != e->f; }

// --- jump lists ---------------------------------------------------------------
// A list is the position of its first jump; each jump's sBx leads to the
// next, and the offset NO_JUMP ends the list.

int NextJump(FuncState* fs, int pc)
{
    // The offset counts from the instruction after the jump: sBx 4 at position 10 leads to 15.
    int offset = GetArgSBx(fs->f->code[pc]);
    return offset == NO_JUMP ? NO_JUMP : pc + 1 + offset;
}

void FixJump(FuncState* fs, int pc, int dest)
{
    int offset = dest - (pc + 1);
    if (std::abs(offset) > MAXARG_sBx)
        luaX_syntaxerror(fs->ls, "control structure too long");
    SetArgSBx(fs->f->code[pc], offset);
}

// The instruction that decides a jump: the test before it, or the jump.
Instruction* JumpControl(FuncState* fs, int pc)
{
    Instruction* jump = &fs->f->code[pc];
    if (pc >= 1 && TestOpMode(GetOpCode(jump[-1]), OPMODE_TEST))
        return jump - 1;
    return jump;
}

// True when some jump of the list does not come from an OP_TEST that keeps
// the tested value with the truth cond, i.e. a value has to be produced.
bool NeedValue(FuncState* fs, int list, int cond)
{
    for (; list != NO_JUMP; list = NextJump(fs, list)) {
        // A comparison, or a test for the other truth value, keeps no usable value, so Exp2Reg
        // then has to load a boolean.
        Instruction i = *JumpControl(fs, list);
        if (GetOpCode(i) != OP_TEST || GetArgC(i) != cond)
            return true;
    }
    return false;
}

void PatchTestRegister(Instruction* i, int reg)
{
    // Without a target register the test gets its own operand as destination, so the value stays
    // where it is. This replaces the NO_REG that JumpOnCond put there.
    SetArgA(*i, reg == NO_REG ? GetArgB(*i) : reg);
}

// Points every jump of list at its target: tests that keep a true value go to
// trueTarget (copying into trueReg), those keeping a false value to
// falseTarget (falseReg), every other jump to defaultTarget.
void PatchListTargets(FuncState* fs, int list, int trueTarget, int trueReg, int falseTarget,
                      int falseReg, int defaultTarget)
{
    while (list != NO_JUMP) {
        // FixJump overwrites the offset that links the list, so the next jump has to be read
        // first.
        int next = NextJump(fs, list);
        Instruction* control = JumpControl(fs, list);
        if (GetOpCode(*control) != OP_TEST) {
            FixJump(fs, list, defaultTarget);
        } else if (GetArgC(*control)) {
            PatchTestRegister(control, trueReg);
            FixJump(fs, list, trueTarget);
        } else {
            PatchTestRegister(control, falseReg);
            FixJump(fs, list, falseTarget);
        }
        list = next;
    }
}

// The jumps pending to the current position now land on it.
void DischargePending(FuncState* fs)
{
    PatchListTargets(fs, fs->jpc, fs->pc, NO_REG, fs->pc, NO_REG, fs->pc);
    fs->jpc = NO_JUMP;
}

int CondJump(FuncState* fs, OpCode op, int a, int b, int c)
{
    // The pair must stay adjacent, since JumpControl looks for the test just before the jump. The
    // result is the position of the jump, ready to join a list.
    luaK_codeABC(fs, op, a, b, c);
    return luaK_jump(fs);
}

// --- registers ----------------------------------------------------------------

void FreeRegister(FuncState* fs, int reg)
{
    // The number may also stand for a constant operand or an active local variable, and neither is
    // given back. With 3 active variables, register 1 stays, while register 4 lowers freereg from
    // 5 to 4.
    if (reg >= fs->nactvar && reg < MAXSTACK)
        fs->freereg--;
}

void FreeExp(FuncState* fs, expdesc* e)
{
    if (e->k == VNONRELOC)
        FreeRegister(fs, e->info);
}

// --- constants ----------------------------------------------------------------

// The index of value in the constant array, added when new. key is what the
// constant map files it under (the value itself, except for nil).
int AddConstant(FuncState* fs, const TValue* key, const TValue* value)
{
    const TValue* found = luaH_get(fs->h, key);
    if (ttisnumber(found))
        return int(nvalue(found));
    // Absent, or only anchored by the lexer (a boolean): a new constant.
    Proto* f = fs->f;
    int oldsize = f->sizek;
    luaM_growvector(fs->L, f->k, fs->nk, f->sizek, MAXARG_Bx, "constant table overflow");
    for (int i = oldsize; i < f->sizek; ++i)
        setnilvalue(&f->k[i]);
    f->k[fs->nk] = *value;
    setnvalue(luaH_set(fs->L, fs->h, key), lua_Number(fs->nk));
    return fs->nk++;
}

// Nil has no key of its own; the constant map itself stands for it, a key no
// program can produce.
int NilConstant(FuncState* fs)
{
    TValue key, value;
    sethvalue(&key, fs->h);
    setnilvalue(&value);
    return AddConstant(fs, &key, &value);
}

// --- expressions --------------------------------------------------------------

int CodeLabel(FuncState* fs, int a, int b, int jump)
{
    luaK_getlabel(fs);  // these instructions are jump targets
    return luaK_codeABC(fs, OP_LOADBOOL, a, b, jump);
}

void Discharge2Reg(FuncState* fs, expdesc* e, int reg)
{
    luaK_dischargevars(fs, e);
    switch (e->k) {
        case VNIL:
            luaK_nil(fs, reg, 1);
            break;
        case VFALSE:
        case VTRUE:
            luaK_codeABC(fs, OP_LOADBOOL, reg, e->k == VTRUE, 0);
            break;
        case VK:
            luaK_codeABx(fs, OP_LOADK, reg, e->info);
            break;
        case VRELOCABLE:
            SetArgA(getcode(fs, e), reg);
            break;
        case VNONRELOC:
            if (reg != e->info)
                luaK_codeABC(fs, OP_MOVE, reg, e->info, 0);
            break;
        default:
            return;  // VVOID or VJMP: nothing to move
    }
    e->info = reg;
    e->k = VNONRELOC;
}

void Discharge2AnyReg(FuncState* fs, expdesc* e)
{
    if (e->k != VNONRELOC) {
        luaK_reserveregs(fs, 1);
        Discharge2Reg(fs, e, fs->freereg - 1);
    }
}

// Puts the value of e, jumps included, into reg.
void Exp2Reg(FuncState* fs, expdesc* e, int reg)
{
    Discharge2Reg(fs, e, reg);
    // Discharge2Reg leaves this kind alone. The jump of a comparison is taken when the comparison
    // succeeds, so it joins the true exits.
    if (e->k == VJMP)
        luaK_concat(fs, &e->t, e->info);
    if (HasJumps(e)) {
        int loadFalse = NO_JUMP;
        int loadTrue = NO_JUMP;
        if (NeedValue(fs, e->t, 1) || NeedValue(fs, e->f, 0)) {
            // A plain value already in reg has to jump over the two loads; a failed comparison
            // falls into the first one. For a < b with its test at 10 and jump at 11, the loads
            // are at 12 and 13: success jumps to 13, while failure runs 12, which skips 13 and
            // ends at 14.
            int skip = (e->k == VJMP) ? NO_JUMP : luaK_jump(fs);
            loadFalse = CodeLabel(fs, reg, 0, 1);
            loadTrue = CodeLabel(fs, reg, 1, 0);
            luaK_patchtohere(fs, skip);
        }
        int end = luaK_getlabel(fs);
        // A test that keeps a value of the right truth copies it into reg and goes to the end; the
        // other jumps go to the load of their boolean.
        PatchListTargets(fs, e->f, loadFalse, NO_REG, end, reg, loadFalse);
        PatchListTargets(fs, e->t, end, reg, loadTrue, NO_REG, loadTrue);
    }
    e->f = e->t = NO_JUMP;
    e->info = reg;
    e->k = VNONRELOC;
}

void InvertJump(FuncState* fs, expdesc* e)
{
    // In a comparison A is the outcome that takes the jump, 0 or 1. In an OP_TEST it is a
    // register, so this suits the jump of a VJMP expression alone.
    Instruction* control = JumpControl(fs, e->info);
    SetArgA(*control, !GetArgA(*control));
}

int JumpOnCond(FuncState* fs, expdesc* e, int cond)
{
    if (e->k == VRELOCABLE) {
        Instruction ie = getcode(fs, e);
        if (GetOpCode(ie) == OP_NOT) {
            // The OP_NOT is still the last instruction, so stepping back lets the test overwrite
            // it. CodeNot has already freed the operand's register.
            fs->pc--;  // drop the OP_NOT and test its operand the other way
            return CondJump(fs, OP_TEST, NO_REG, GetArgB(ie), !cond);
        }
    }
    Discharge2AnyReg(fs, e);
    FreeExp(fs, e);
    return CondJump(fs, OP_TEST, NO_REG, e->info, cond);
}

void CodeNot(FuncState* fs, expdesc* e)
{
    luaK_dischargevars(fs, e);
    switch (e->k) {
        case VNIL:
        case VFALSE:
            e->k = VTRUE;
            break;
        case VK:
        case VTRUE:
            e->k = VFALSE;
            break;
        case VJMP:
            InvertJump(fs, e);
            break;
        case VRELOCABLE:
        case VNONRELOC:
            Discharge2AnyReg(fs, e);
            FreeExp(fs, e);
            e->info = luaK_codeABC(fs, OP_NOT, 0, e->info, 0);
            e->k = VRELOCABLE;
            break;
        default:
            break;
    }
    // The exits change roles with the value. A test that kept a false value is now on the true
    // list, where NeedValue reports it, and Exp2Reg loads a boolean instead of the old value.
    int t = e->f;
    e->f = e->t;
    e->t = t;
}

void CodeBinary(FuncState* fs, expdesc* res, BinOpr op, int o1, int o2)
{
    if (op <= OPR_POW) {
        res->info = luaK_codeABC(fs, OpCode(OP_ADD + (op - OPR_ADD)), 0, o1, o2);
        res->k = VRELOCABLE;
        return;
    }
    // Comparisons: > and >= swap their operands into < and <=.
    static const OpCode kCompare[] = {OP_EQ, OP_EQ, OP_LT, OP_LE, OP_LT, OP_LE};
    // There is no opcode for "not equal": it is OP_EQ with the jump taken on outcome 0.
    int cond = (op == OPR_NE) ? 0 : 1;
    if (op >= OPR_GT) {
        int t = o1;
        o1 = o2;
        o2 = t;
    }
    res->info = CondJump(fs, kCompare[op - OPR_NE], cond, o1, o2);
    res->k = VJMP;
}

}  // namespace

// --- emitting -------------------------------------------------------------------

int luaK_code(FuncState* fs, Instruction i, int line)
{
    Proto* f = fs->f;
    // This comes before fs->pc moves, because the pending jumps must land on the instruction about
    // to be written.
    DischargePending(fs);
    luaM_growvector(fs->L, f->code, fs->pc, f->sizecode, MAX_INT, "code size overflow");
    f->code[fs->pc] = i;
    luaM_growvector(fs->L, f->lineinfo, fs->pc, f->sizelineinfo, MAX_INT, "code size overflow");
    f->lineinfo[fs->pc] = line;
    return fs->pc++;
}

int luaK_codeABC(FuncState* fs, OpCode o, int a, int b, int c)
{
    return luaK_code(fs, CreateABC(o, a, b, c), fs->ls->lastline);
}

int luaK_codeABx(FuncState* fs, OpCode o, int a, int bx)
{
    return luaK_code(fs, CreateABx(o, a, bx), fs->ls->lastline);
}

void luaK_fixline(FuncState* fs, int line)
{
    fs->f->lineinfo[fs->pc - 1] = line;
}

void luaK_nil(FuncState* fs, int from, int n)
{
    // Widen the OP_LOADNIL just before, unless a jump lands between the two.
    if (fs->pc > fs->lasttarget && fs->pc > 0) {
        Instruction& previous = fs->f->code[fs->pc - 1];
        if (GetOpCode(previous) == OP_LOADNIL) {
            int pfrom = GetArgA(previous);
            int pto = GetArgB(previous);
            // Ranges that overlap or touch can be merged: after a load of 2 to 4, a request for 5
            // and 6 moves the end to 6, and a request for 3 needs nothing.
            if (pfrom <= from && from <= pto + 1) {
                if (from + n - 1 > pto)
                    SetArgB(previous, from + n - 1);
                return;
            }
        }
    }
    luaK_codeABC(fs, OP_LOADNIL, from, from + n - 1, 0);
}

// --- jumps ------------------------------------------------------------------------

int luaK_jump(FuncState* fs)
{
    // Jumps pending to here would be resolved by emitting this jump; keep
    // them pending behind it instead, so they follow it to its target.
    int pending = fs->jpc;
    // The list is emptied before the jump is emitted, or luaK_code would land the pending jumps on
    // it.
    fs->jpc = NO_JUMP;
    int j = luaK_codeAsBx(fs, OP_JMP, 0, NO_JUMP);
    luaK_concat(fs, &j, pending);
    return j;
}

void luaK_concat(FuncState* fs, int* l1, int l2)
{
    if (l2 == NO_JUMP)
        return;
    if (*l1 == NO_JUMP) {
        *l1 = l2;
        return;
    }
    // The end mark of the last jump becomes the offset to l2, which may be negative: from a tail
    // at 20 to a list at 7 it is 7 - 21 = -14.
    int last = *l1;
    for (int next; (next = NextJump(fs, last)) != NO_JUMP;)
        last = next;
    FixJump(fs, last, l2);
}

void luaK_patchlist(FuncState* fs, int list, int target)
{
    // Nothing is emitted at fs->pc yet, so such jumps wait in fs->jpc, where a luaK_jump that
    // follows can still take them along to its own target.
    if (target == fs->pc)
        luaK_patchtohere(fs, list);
    else
        PatchListTargets(fs, list, target, NO_REG, target, NO_REG, target);
}

void luaK_patchtohere(FuncState* fs, int list)
{
    luaK_getlabel(fs);
    luaK_concat(fs, &fs->jpc, list);
}

int luaK_getlabel(FuncState* fs)
{
    fs->lasttarget = fs->pc;
    return fs->pc;
}

// --- registers and constants --------------------------------------------------

void luaK_checkstack(FuncState* fs, int n)
{
    int needed = fs->freereg + n;
    if (needed > fs->f->maxstacksize) {
        if (needed >= MAXSTACK)
            luaX_syntaxerror(fs->ls, "function or expression too complex");
        fs->f->maxstacksize = lu_byte(needed);
    }
}

void luaK_reserveregs(FuncState* fs, int n)
{
    luaK_checkstack(fs, n);
    fs->freereg += n;
}

int luaK_numberK(FuncState* fs, lua_Number r)
{
    TValue o;
    setnvalue(&o, r);
    return AddConstant(fs, &o, &o);
}

int luaK_stringK(FuncState* fs, TString* s)
{
    TValue o;
    setsvalue(&o, s);
    return AddConstant(fs, &o, &o);
}

// --- expressions ----------------------------------------------------------------

void luaK_setcallreturns(FuncState* fs, expdesc* e, int nresults)
{
    if (e->k != VCALL)
        return;
    // C holds the count plus one, so LUA_MULTRET, which is -1, is stored as 0. resume takes the
    // one off again.
    SetArgC(getcode(fs, e), nresults + 1);
    if (nresults == 1) {
        e->k = VNONRELOC;
        e->info = GetArgA(getcode(fs, e));
    }
}

void luaK_dischargevars(FuncState* fs, expdesc* e)
{
    switch (e->k) {
        case VLOCAL:
            e->k = VNONRELOC;
            break;
        case VUPVAL:
            e->info = luaK_codeABC(fs, OP_GETUPVAL, 0, e->info, 0);
            e->k = VRELOCABLE;
            break;
        case VGLOBAL:
            e->info = luaK_codeABx(fs, OP_GETGLOBAL, 0, e->info);
            e->k = VRELOCABLE;
            break;
        case VINDEXED:
            FreeRegister(fs, e->aux);
            FreeRegister(fs, e->info);
            e->info = luaK_codeABC(fs, OP_GETTABLE, 0, e->info, e->aux);
            e->k = VRELOCABLE;
            break;
        case VCALL:
            luaK_setcallreturns(fs, e, 1);
            break;
        default:
            break;  // the value is already somewhere
    }
}

void luaK_exp2nextreg(FuncState* fs, expdesc* e)
{
    luaK_dischargevars(fs, e);
    // Freed first, a temporary on top gets the same register back and needs no OP_MOVE: register 4
    // is released, reserved again and found in place.
    FreeExp(fs, e);
    luaK_reserveregs(fs, 1);
    Exp2Reg(fs, e, fs->freereg - 1);
}

int luaK_exp2anyreg(FuncState* fs, expdesc* e)
{
    luaK_dischargevars(fs, e);
    if (e->k == VNONRELOC) {
        if (!HasJumps(e))
            return e->info;
        if (e->info >= fs->nactvar) {  // a temporary may take the jumps' value
            Exp2Reg(fs, e, e->info);
            return e->info;
        }
    }
    luaK_exp2nextreg(fs, e);
    return e->info;
}

void luaK_exp2val(FuncState* fs, expdesc* e)
{
    // Jumps have to be settled in a register; without them the value may stay a constant or an
    // instruction whose destination is still open.
    if (HasJumps(e))
        luaK_exp2anyreg(fs, e);
    else
        luaK_dischargevars(fs, e);
}

int luaK_exp2RK(FuncState* fs, expdesc* e)
{
    luaK_exp2val(fs, e);
    switch (e->k) {
        case VNIL:
            if (fs->nk <= MAXINDEXRK) {
                e->info = NilConstant(fs);
                e->k = VK;
                return ConstantAsRK(e->info);
            }
            break;
        case VK:
            if (e->info <= MAXINDEXRK)
                return ConstantAsRK(e->info);
            break;
        default:
            break;
    }
    return luaK_exp2anyreg(fs, e);
}

void luaK_storevar(FuncState* fs, expdesc* var, expdesc* ex)
{
    switch (var->k) {
        case VLOCAL:
            // The value is built straight in the variable's register, so x = a + b with local x
            // needs no move: the addition gets x as its A.
            FreeExp(fs, ex);
            Exp2Reg(fs, ex, var->info);
            return;
        case VUPVAL: {
            int e = luaK_exp2anyreg(fs, ex);
            luaK_codeABC(fs, OP_SETUPVAL, e, var->info, 0);
            break;
        }
        case VGLOBAL: {
            int e = luaK_exp2anyreg(fs, ex);
            luaK_codeABx(fs, OP_SETGLOBAL, e, var->info);
            break;
        }
        case VINDEXED: {
            int e = luaK_exp2RK(fs, ex);
            luaK_codeABC(fs, OP_SETTABLE, var->info, var->aux, e);
            break;
        }
        default:
            break;  // the parser stores only into variables
    }
    FreeExp(fs, ex);
}

void luaK_self(FuncState* fs, expdesc* e, expdesc* key)
{
    luaK_exp2anyreg(fs, e);
    FreeExp(fs, e);
    int func = fs->freereg;
    // The function and the object take two neighbouring registers. They are reserved before the
    // key becomes an operand, so a key that needs a register goes above them.
    luaK_reserveregs(fs, 2);
    luaK_codeABC(fs, OP_SELF, func, e->info, luaK_exp2RK(fs, key));
    FreeExp(fs, key);
    e->info = func;
    e->k = VNONRELOC;
}

void luaK_indexed(FuncState* fs, expdesc* t, expdesc* k)
{
    // Nothing is emitted for the access yet: luaK_dischargevars makes it a read, luaK_storevar a
    // write. t->info must already be the table's register.
    t->aux = luaK_exp2RK(fs, k);
    t->k = VINDEXED;
}

void luaK_goiftrue(FuncState* fs, expdesc* e)
{
    // Code that follows runs when e is true; the jump for false joins e->f. Nil is tested rather
    // than folded like false, since "nil and x" has to give nil, not false.
    luaK_dischargevars(fs, e);
    int pc;
    switch (e->k) {
        case VK:
        case VTRUE:
            pc = NO_JUMP;  // always true: fall through
            break;
        case VFALSE:
            pc = luaK_jump(fs);  // always false: always leave
            break;
        case VJMP:
            InvertJump(fs, e);
            pc = e->info;
            break;
        default:
            pc = JumpOnCond(fs, e, 0);
            break;
    }
    luaK_concat(fs, &e->f, pc);
}

void luaK_goiffalse(FuncState* fs, expdesc* e)
{
    // The mirror of luaK_goiftrue, with the exits in e->t. A constant goes through the test
    // because "5 or x" has to give 5, while a plain jump would lead to a loaded true.
    luaK_dischargevars(fs, e);
    int pc;
    switch (e->k) {
        case VNIL:
        case VFALSE:
            pc = NO_JUMP;
            break;
        case VTRUE:
            pc = luaK_jump(fs);
            break;
        case VJMP:
            pc = e->info;
            break;
        default:
            pc = JumpOnCond(fs, e, 1);
            break;
    }
    luaK_concat(fs, &e->t, pc);
}

// --- operators ------------------------------------------------------------------

void luaK_prefix(FuncState* fs, UnOpr op, expdesc* e)
{
    if (op == OPR_NOT) {
        CodeNot(fs, e);
        return;
    }
    luaK_exp2val(fs, e);
    // Negated at compile time: for -5 the constant 5 stays in the array, and -5 is found or added.
    if (e->k == VK && ttisnumber(&fs->f->k[e->info])) {
        e->info = luaK_numberK(fs, -nvalue(&fs->f->k[e->info]));
        return;
    }
    luaK_exp2anyreg(fs, e);
    FreeExp(fs, e);
    e->info = luaK_codeABC(fs, OP_UNM, 0, e->info, 0);
    e->k = VRELOCABLE;
}

void luaK_infix(FuncState* fs, BinOpr op, expdesc* v)
{
    switch (op) {
        case OPR_AND:
            luaK_goiftrue(fs, v);
            // In "a and b" the true exits of a continue at b, so they are resolved here; the false
            // exits skip b and stay in v->f for luaK_posfix.
            luaK_patchtohere(fs, v->t);
            v->t = NO_JUMP;
            break;
        case OPR_OR:
            luaK_goiffalse(fs, v);
            luaK_patchtohere(fs, v->f);
            v->f = NO_JUMP;
            break;
        case OPR_CONCAT:
            luaK_exp2nextreg(fs, v);  // concatenation works on consecutive registers
            break;
        default:
            // The left operand gets its register or constant now, before the code of the right one
            // is emitted.
            luaK_exp2RK(fs, v);
            break;
    }
}

void luaK_posfix(FuncState* fs, BinOpr op, expdesc* e1, expdesc* e2)
{
    switch (op) {
        case OPR_AND:
            luaK_dischargevars(fs, e2);
            // luaK_infix has emptied e1->t, so the result is e2 with the false exits of both
            // operands.
            luaK_concat(fs, &e1->f, e2->f);
            e1->k = e2->k;
            e1->info = e2->info;
            e1->aux = e2->aux;
            e1->t = e2->t;
            break;
        case OPR_OR:
            luaK_dischargevars(fs, e2);
            luaK_concat(fs, &e1->t, e2->t);
            e1->k = e2->k;
            e1->info = e2->info;
            e1->aux = e2->aux;
            e1->f = e2->f;
            break;
        case OPR_CONCAT:
            luaK_exp2val(fs, e2);
            if (e2->k == VRELOCABLE && GetOpCode(getcode(fs, e2)) == OP_CONCAT) {
                // a .. (b .. c): widen the right concatenation down to a
                FreeExp(fs, e1);
                // With a, b and c in registers 3, 4 and 5, the inner instruction joins 4 to 5;
                // setting B to 3 makes it one OP_CONCAT over 3 to 5.
                SetArgB(getcode(fs, e2), e1->info);
                e1->k = e2->k;
                e1->info = e2->info;
            } else {
                luaK_exp2nextreg(fs, e2);
                FreeExp(fs, e2);
                FreeExp(fs, e1);
                e1->info = luaK_codeABC(fs, OP_CONCAT, 0, e1->info, e2->info);
                e1->k = VRELOCABLE;
            }
            break;
        default: {
            int o1 = luaK_exp2RK(fs, e1);
            int o2 = luaK_exp2RK(fs, e2);
            // Both operands are freed before CodeBinary emits, so the result may later take over
            // one of their registers.
            FreeExp(fs, e2);
            FreeExp(fs, e1);
            CodeBinary(fs, e1, op, o1, o2);
        }
    }
}
