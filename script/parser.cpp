/*
 * Compiles source text to a function prototype in one pass, emitting instructions while it reads
 * tokens and building no syntax tree. luaY_parser opens the main function and runs Chunk, which
 * takes statements one by one; these call the expression routines, whose results stay pending in
 * an expdesc until the consumer decides where the value goes. The lexer state points to the
 * innermost open function, which links to its enclosing one and to its open blocks. Active locals
 * fill the lowest registers and temporaries lie above them, so locals must be declared, given
 * their values and made active in that order.
 */
#include "script/parser.h"

#include <cmath>
#include <cstring>

#include "script/call.h"
#include "script/code.h"
#include "script/func.h"
#include "script/intern.h"
#include "script/table.h"

// One open block. Loops are a block of their own (isbreakable) around the
// ordinary block of their body; break and continue lists live on the loop.
struct BlockCnt {
    BlockCnt* previous;
    int breaklist;     // jumps to the first instruction after the loop
    int continuelist;  // jumps to the loop's continue point
    int nactvar;       // active locals when the block opened
    bool upval;        // a local of this block is captured by a closure
    bool isbreakable;  // the block of a loop
};

namespace {

// Largest count of `break n` and `continue n`.
constexpr int kMaxLoopCount = 100;

// SubExpr takes an operator when its left priority exceeds the current limit, then reads the right
// operand with the right priority as the new limit. A left value above the right one therefore
// groups to the right: in a ^ b ^ c the second ^ has 10 against a limit of 9 and joins b. In a - b
// - c it has 6 against 6, so a - b is finished first.
struct Priority {
    lu_byte left;
    lu_byte right;
};

// By BinOpr: + - * / & | << >> ^ .. ~= == < <= > >= and or
const Priority kPriority[] = {
    {6, 6}, {6, 6}, {7, 7}, {7, 7}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {10, 9},
    {5, 4}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {2, 2}, {1, 1},
};
// Above multiplication and below power: -a * b is (-a) * b, while -a ^ b is -(a ^ b).
constexpr int kUnaryPriority = 8;

void Chunk(LexState* ls);
void Expr(LexState* ls, expdesc* v);
void Body(LexState* ls, expdesc* e, bool needself, int line);
void Constructor(LexState* ls, expdesc* t);

// --- tokens -------------------------------------------------------------------

void Next(LexState* ls)
{
    // Remembers the line of the token being left. FuncArgs compares it with the current line to
    // spot a parenthesis that starts a new line.
    ls->lastline = ls->linenumber;
    // TK_EOS in the lookahead slot means that it is empty. A token already read ahead must be used
    // before the lexer is asked for another.
    if (ls->lookahead.token != TK_EOS) {
        ls->t = ls->lookahead;
        ls->lookahead.token = TK_EOS;
    } else {
        ls->t.token = luaX_lex(ls, &ls->t.seminfo);
    }
}

// There is one slot, so a second call before Next would lose a token. The lexer's line number may
// afterwards belong to the token read ahead.
void Lookahead(LexState* ls)
{
    ls->lookahead.token = luaX_lex(ls, &ls->lookahead.seminfo);
}

// Does not return, which Check relies on: it would otherwise step over the wrong token.
[[noreturn]] void ErrorExpected(LexState* ls, int token)
{
    luaX_syntaxerror(ls, luaO_pushfstring(ls->L, "`%s' expected", luaX_token2str(ls, token)));
}

bool TestNext(LexState* ls, int c)
{
    if (ls->t.token != c)
        return false;
    Next(ls);
    return true;
}

void Check(LexState* ls, int c)
{
    if (ls->t.token != c)
        ErrorExpected(ls, c);
    Next(ls);
}

void CheckCondition(LexState* ls, bool ok, const char* msg)
{
    if (!ok)
        luaX_syntaxerror(ls, msg);
}

// where is the line of the opening token. If the error is on that same line, the short message is
// enough; otherwise the message names the opener and its line.
void CheckMatch(LexState* ls, int what, int who, int where)
{
    if (TestNext(ls, what))
        return;
    if (where == ls->linenumber)
        ErrorExpected(ls, what);
    luaX_syntaxerror(ls, luaO_pushfstring(ls->L, "`%s' expected (to close `%s' at line %d)",
                                          luaX_token2str(ls, what), luaX_token2str(ls, who),
                                          where));
}

TString* CheckName(LexState* ls)
{
    CheckCondition(ls, ls->t.token == TK_NAME, "<name> expected");
    // Taken before Next, which overwrites the current token.
    TString* ts = ls->t.seminfo.ts;
    Next(ls);
    return ts;
}

// These tokens end a block without being consumed: whoever opened the block checks for the one it
// needs. The end of input is among them, so that Chunk stops on an unclosed block.
bool BlockFollow(int token)
{
    switch (token) {
        case TK_ELSE:
        case TK_ELSEIF:
        case TK_END:
        case TK_UNTIL:
        case TK_EOS:
            return true;
        default:
            return false;
    }
}

// Bounds the native recursion of nested blocks, expressions and target lists. Each successful path
// must call LeaveLevel once for it.
void EnterLevel(LexState* ls)
{
    if (++ls->nestlevel > MAXPARSERLEVEL)
        luaX_syntaxerror(ls, "too many syntax levels");
}

void LeaveLevel(LexState* ls) { --ls->nestlevel; }

// --- expressions descriptions -------------------------------------------------

void InitExp(expdesc* e, expkind k, int info)
{
    // No pending jumps when true or false yet. The jump lists must start out empty, since later
    // code appends to them and patches them.
    e->f = e->t = NO_JUMP;
    e->k = k;
    e->info = info;
    e->aux = 0;
}

void CodeString(LexState* ls, expdesc* e, TString* s)
{
    InitExp(e, VK, luaK_stringK(ls->fs, s));
}

void CheckNameAsKey(LexState* ls, expdesc* e) { CodeString(ls, e, CheckName(ls)); }

// --- locals and upvalues ------------------------------------------------------

LocVar& GetLocVar(FuncState* fs, int i) { return fs->f->locvars[fs->actvar[i]]; }

// Appends a debug record and returns its index. Records stay until the function ends, whereas
// actvar maps the position of an active local, which is also its register, to its record. Locals
// of two successive blocks can thus share a register and still have separate records.
int RegisterLocalVar(LexState* ls, TString* name)
{
    FuncState* fs = ls->fs;
    Proto* f = fs->f;
    int oldsize = f->sizelocvars;
    luaM_growvector(ls->L, f->locvars, fs->nlocvars, f->sizelocvars, MAX_INT,
                    "too many local variables");
    // The slots gained by growing hold no names yet. The prototype is already anchored on the
    // stack, so they must not contain stray pointers.
    for (int i = oldsize; i < f->sizelocvars; ++i)
        f->locvars[i].varname = nullptr;
    f->locvars[fs->nlocvars].varname = name;
    f->locvars[fs->nlocvars].startpc = 0;
    f->locvars[fs->nlocvars].endpc = 0;
    return fs->nlocvars++;
}

// Declares local n (counting from the active ones); AdjustLocalVars makes it
// visible.
void NewLocalVar(LexState* ls, TString* name, int n)
{
    FuncState* fs = ls->fs;
    luaX_checklimit(ls, fs->nactvar + n + 1, MAXVARS, "local variables");
    // The offset lets a list declare several names before any is visible: with three active
    // locals, local a, b fills positions 3 and 4.
    fs->actvar[fs->nactvar + n] = RegisterLocalVar(ls, name);
}

void NewLocalVarLiteral(LexState* ls, const char* name, int n)
{
    NewLocalVar(ls, luaX_newstring(ls, name, strlen(name)), n);
}

// The locals become visible from the next instruction on. Their values must already be in, or
// reserved for, the registers that follow the earlier locals.
void AdjustLocalVars(LexState* ls, int nvars)
{
    FuncState* fs = ls->fs;
    fs->nactvar += nvars;
    for (int i = fs->nactvar - nvars; i < fs->nactvar; ++i)
        GetLocVar(fs, i).startpc = fs->pc;
}

// Ends the debug range of the dropped locals at the current instruction. It emits nothing and
// frees no registers; LeaveBlock does that.
void RemoveVars(LexState* ls, int tolevel)
{
    FuncState* fs = ls->fs;
    while (fs->nactvar > tolevel)
        GetLocVar(fs, --fs->nactvar).endpc = fs->pc;
}

int IndexUpvalue(FuncState* fs, TString* name, const expdesc* v)
{
    Proto* f = fs->f;
    for (int i = 0; i < f->nups; ++i) {
        // v says where the enclosing function keeps the variable: in a register or among its own
        // upvalues. The kind must match too, since register 2 and upvalue 2 are different
        // variables. A repeated use gets the same index, so one closure holds a variable once.
        if (fs->upvalues[i].k == v->k && fs->upvalues[i].info == v->info)
            return i;
    }
    luaX_checklimit(fs->ls, f->nups + 1, MAXUPVALUES, "upvalues");
    int oldsize = f->sizeupvalues;
    luaM_growvector(fs->L, f->upvalues, f->nups, f->sizeupvalues, MAX_INT, "");
    for (int i = oldsize; i < f->sizeupvalues; ++i)
        f->upvalues[i] = nullptr;
    f->upvalues[f->nups] = name;
    fs->upvalues[f->nups] = *v;
    return f->nups++;
}

int SearchVar(FuncState* fs, TString* name)
{
    // Searches from the newest local down, so an inner declaration hides an outer one of the same
    // name. Names are compared by pointer.
    for (int i = fs->nactvar - 1; i >= 0; --i) {
        if (GetLocVar(fs, i).varname == name)
            return i;
    }
    return -1;
}

// The block declaring local `level' keeps it in a register a closure uses.
void MarkUpval(FuncState* fs, int level)
{
    BlockCnt* bl = fs->bl;
    // Skips the blocks opened after the local was declared. With blocks opened at 0, 2 and 5
    // active locals, local 3 belongs to the one opened at 2.
    while (bl && bl->nactvar > level)
        bl = bl->previous;
    // Null for a local at the outermost level of its function, where no block is open to emit
    // OP_CLOSE.
    if (bl)
        bl->upval = true;
}

// Resolves a name as a local of fs, an upvalue, or a global. base is true
// for the function where the name is used.
void SingleVarAux(FuncState* fs, TString* name, expdesc* var, bool base)
{
    // The search has passed the outermost function, so the name is global. The base call replaces
    // NO_REG with the index of the name constant.
    if (fs == nullptr) {
        InitExp(var, VGLOBAL, NO_REG);
        return;
    }
    int v = SearchVar(fs, name);
    if (v >= 0) {
        InitExp(var, VLOCAL, v);
        if (!base)
            MarkUpval(fs, v);
        return;
    }
    // The search goes outward, and on the way back each function between the declaration and the
    // use adds an upvalue of its own. If h inside g uses a local of f, g captures the register of
    // f and h captures the upvalue of g.
    SingleVarAux(fs->prev, name, var, false);
    if (var->k == VGLOBAL) {
        if (base)
            var->info = luaK_stringK(fs, name);
    } else {
        var->info = IndexUpvalue(fs, name, var);
        var->k = VUPVAL;
    }
}

void SingleVar(LexState* ls, expdesc* var)
{
    SingleVarAux(ls->fs, CheckName(ls), var, true);
}

// Makes nexps values (e the last) fill nvars places.
void AdjustAssign(LexState* ls, int nvars, int nexps, expdesc* e)
{
    FuncState* fs = ls->fs;
    // For local a, b, c = f() this is 2, which the call raises to 3. FuncArgs has already counted
    // the first result in freereg, so only two more registers are reserved. With more expressions
    // than variables the call is asked for no result.
    int extra = nvars - nexps;
    if (e->k == VCALL) {
        extra++;  // the call itself provides the missing values
        if (extra <= 0)
            extra = 0;
        else
            luaK_reserveregs(fs, extra - 1);
        luaK_setcallreturns(fs, e, extra);
    } else {
        if (e->k != VVOID)
            luaK_exp2nextreg(fs, e);
        if (extra > 0) {
            // The missing values lie right behind the last one, so a single instruction can set
            // the whole run to nil.
            int reg = fs->freereg;
            luaK_reserveregs(fs, extra);
            luaK_nil(fs, reg, extra);
        }
    }
}

// --- blocks -------------------------------------------------------------------

void EnterBlock(FuncState* fs, BlockCnt* bl, bool isbreakable)
{
    bl->breaklist = NO_JUMP;
    bl->continuelist = NO_JUMP;
    bl->isbreakable = isbreakable;
    bl->nactvar = fs->nactvar;
    bl->upval = false;
    // The record lives in the caller's stack frame. LeaveBlock must unlink it before that frame
    // ends.
    bl->previous = fs->bl;
    fs->bl = bl;
}

void LeaveBlock(FuncState* fs)
{
    BlockCnt* bl = fs->bl;
    fs->bl = bl->previous;
    RemoveVars(fs->ls, bl->nactvar);
    if (bl->upval)
        luaK_codeABC(fs, OP_CLOSE, bl->nactvar, 0, 0);
    fs->freereg = fs->nactvar;
    // Breaks land behind the OP_CLOSE above, because JumpStat emits one of its own whenever it
    // leaves captured locals.
    luaK_patchtohere(fs, bl->breaklist);
}

void Block(LexState* ls)
{
    BlockCnt bl;
    EnterBlock(ls->fs, &bl, false);
    Chunk(ls);
    LeaveBlock(ls->fs);
}

// --- functions ------------------------------------------------------------------

// Pushes an anchor for obj so the collector sees it while the parse runs.
void Anchor(lua_State* L, GCObject* obj, int tag)
{
    setgcvalue(L->top, obj, tag);
    incr_top(L);
}

// Leaves two anchors on the stack, the prototype and the constant map, which CloseFunc pops by
// count. Everything pushed in between must be gone by then.
void OpenFunc(LexState* ls, FuncState* fs)
{
    lua_State* L = ls->L;
    Proto* f = luaF_newproto(L);
    // Anchored at once, since creating the table below may run the collector.
    Anchor(L, f, LUA_TPROTO);
    fs->f = f;
    fs->prev = ls->fs;
    fs->ls = ls;
    fs->L = L;
    fs->pc = 0;
    fs->lasttarget = 0;
    fs->jpc = NO_JUMP;
    fs->freereg = 0;
    fs->nk = 0;
    fs->np = 0;
    fs->nlocvars = 0;
    fs->nactvar = 0;
    fs->bl = nullptr;
    fs->h = luaH_new(L, 0, 0);
    Anchor(L, fs->h, LUA_TTABLE);
    f->source = ls->source;
    f->maxstacksize = 2;
    // Linked last, when every field is set, because luaY_anchorstring uses the constant map of the
    // current function.
    ls->fs = fs;
}

template <typename T>
void TrimVector(lua_State* L, T*& v, int& size, int used)
{
    v = luaM_reallocvector(L, v, size_t(size), size_t(used));
    size = used;
}

// Ends the function, cuts its vectors to the used length and makes the enclosing function current
// again. The FuncState itself stays readable, and Body still needs its upvalue list for
// PushClosure.
void CloseFunc(LexState* ls)
{
    lua_State* L = ls->L;
    FuncState* fs = ls->fs;
    Proto* f = fs->f;
    RemoveVars(ls, 0);
    luaK_codeABC(fs, OP_RETURN, 0, 1, 0);  // every function ends with a return
    TrimVector(L, f->code, f->sizecode, fs->pc);
    TrimVector(L, f->lineinfo, f->sizelineinfo, fs->pc);
    TrimVector(L, f->k, f->sizek, fs->nk);
    TrimVector(L, f->p, f->sizep, fs->np);
    TrimVector(L, f->locvars, f->sizelocvars, fs->nlocvars);
    TrimVector(L, f->upvalues, f->sizeupvalues, int(f->nups));
    ls->fs = fs->prev;
    L->top -= 2;  // the prototype and the constant map
}

void PushClosure(LexState* ls, FuncState* func, expdesc* v)
{
    FuncState* fs = ls->fs;
    Proto* f = fs->f;
    int oldsize = f->sizep;
    luaM_growvector(ls->L, f->p, fs->np, f->sizep, MAXARG_Bx, "constant table overflow");
    for (int i = oldsize; i < f->sizep; ++i)
        f->p[i] = nullptr;
    f->p[fs->np++] = func->f;
    InitExp(v, VRELOCABLE, luaK_codeABx(fs, OP_CLOSURE, 0, fs->np - 1));
    // One instruction per upvalue follows OP_CLOSURE and tells it where to capture from: OP_MOVE
    // names a register of the enclosing function, OP_GETUPVAL one of its upvalues. They must come
    // directly after it and in upvalue order.
    for (int i = 0; i < func->f->nups; ++i) {
        OpCode op = (func->upvalues[i].k == VLOCAL) ? OP_MOVE : OP_GETUPVAL;
        luaK_codeABC(fs, op, 0, func->upvalues[i].info, 0);
    }
}

void CodeParams(LexState* ls, int nparams, bool dots)
{
    FuncState* fs = ls->fs;
    AdjustLocalVars(ls, nparams);
    luaX_checklimit(ls, fs->nactvar, MAXPARAMS, "parameters");
    // Set before arg is added, so arg has a register but does not count as a parameter. self is
    // already active and does count: function t:f(a) has two.
    fs->f->numparams = lu_byte(fs->nactvar);
    fs->f->is_vararg = lu_byte(dots);
    if (dots) {
        NewLocalVarLiteral(ls, "arg", 0);
        AdjustLocalVars(ls, 1);
    }
    // Covers self, the parameters and arg together; none of them has reserved a register before.
    luaK_reserveregs(fs, fs->nactvar);
}

void ParList(LexState* ls)
{
    int nparams = 0;
    bool dots = false;
    if (ls->t.token != ')') {
        do {
            switch (ls->t.token) {
                case TK_DOTS:
                    dots = true;
                    Next(ls);
                    break;
                case TK_NAME:
                    NewLocalVar(ls, CheckName(ls), nparams++);
                    break;
                default:
                    luaX_syntaxerror(ls, "<name> or `...' expected");
            }
        } while (!dots && TestNext(ls, ','));
    }
    CodeParams(ls, nparams, dots);
}

void Body(LexState* ls, expdesc* e, bool needself, int line)
{
    // Lives in this call's frame, so nested functions form a chain through the native stack.
    FuncState fs;
    OpenFunc(ls, &fs);
    fs.f->lineDefined = line;
    Check(ls, '(');
    if (needself) {
        NewLocalVarLiteral(ls, "self", 0);
        AdjustLocalVars(ls, 1);
    }
    ParList(ls);
    Check(ls, ')');
    Chunk(ls);
    CheckMatch(ls, TK_END, TK_FUNCTION, line);
    CloseFunc(ls);
    PushClosure(ls, &fs, e);
}

// --- expressions ----------------------------------------------------------------

int ExpList1(LexState* ls, expdesc* v)
{
    int n = 1;
    Expr(ls, v);
    while (TestNext(ls, ',')) {
        // All values but the last go into successive registers. The last stays pending, so that
        // the caller can still ask a call for more or fewer results.
        luaK_exp2nextreg(ls->fs, v);
        Expr(ls, v);
        n++;
    }
    return n;
}

void Field(LexState* ls, expdesc* v)
{
    // The table must be in a register before the key is read, as OP_GETTABLE takes it from there.
    luaK_exp2anyreg(ls->fs, v);
    Next(ls);  // the dot or colon
    expdesc key;
    CheckNameAsKey(ls, &key);
    luaK_indexed(ls->fs, v, &key);
}

void Index(LexState* ls, expdesc* v)
{
    Next(ls);  // [
    Expr(ls, v);
    luaK_exp2val(ls->fs, v);
    Check(ls, ']');
}

void FuncArgs(LexState* ls, expdesc* f)
{
    FuncState* fs = ls->fs;
    expdesc args;
    int line = ls->linenumber;
    switch (ls->t.token) {
        case '(':
            // Without this test, a line starting with a parenthesis would silently become a call
            // of the expression that ends the line before.
            if (line != ls->lastline)
                luaX_syntaxerror(ls, "ambiguous syntax (function call x new statement)");
            Next(ls);
            if (ls->t.token == ')') {
                args.k = VVOID;
            } else {
                ExpList1(ls, &args);
                // If the last argument is a call, all its results are passed on.
                luaK_setcallreturns(fs, &args, LUA_MULTRET);
            }
            CheckMatch(ls, ')', '(', line);
            break;
        case '{':
            Constructor(ls, &args);
            break;
        case TK_STRING:
        case TK_WSTRING:
            // A lone literal of either kind is the one argument.
            CodeString(ls, &args, ls->t.seminfo.ts);
            Next(ls);
            break;
        default:
            luaX_syntaxerror(ls, "function arguments expected");
    }
    int base = f->info;
    int nparams;
    if (args.k == VCALL) {
        nparams = LUA_MULTRET;
    } else {
        if (args.k != VVOID)
            luaK_exp2nextreg(fs, &args);
        // The function sits at base and its arguments directly behind it. For f(a, b) with base 5,
        // freereg is 8 and the count 2, so operand B becomes 3. An open argument list gives
        // LUA_MULTRET + 1 = 0. Operand C of 2 asks for one result.
        nparams = fs->freereg - (base + 1);
    }
    InitExp(f, VCALL, luaK_codeABC(fs, OP_CALL, base, nparams + 1, 2));
    // Reports the call on the line where its arguments begin, not where they end.
    luaK_fixline(fs, line);
    fs->freereg = base + 1;  // the call leaves one result unless told otherwise
}

void PrefixExp(LexState* ls, expdesc* v)
{
    switch (ls->t.token) {
        case '(': {
            int line = ls->linenumber;
            Next(ls);
            Expr(ls, v);
            CheckMatch(ls, ')', '(', line);
            // Turns a variable or call into a plain value, so (f()) yields exactly one result and
            // (a) is refused as an assignment target.
            luaK_dischargevars(ls->fs, v);
            return;
        }
        case TK_NAME:
            SingleVar(ls, v);
            return;
        default:
            luaX_syntaxerror(ls, "unexpected symbol");
    }
}

void PrimaryExp(LexState* ls, expdesc* v)
{
    FuncState* fs = ls->fs;
    PrefixExp(ls, v);
    for (;;) {
        switch (ls->t.token) {
            case '.':
                Field(ls, v);
                break;
            case '[': {
                expdesc key;
                // Fixes the table in a register first, since compiling the key may emit code and
                // use further registers.
                luaK_exp2anyreg(fs, v);
                Index(ls, &key);
                luaK_indexed(fs, v, &key);
                break;
            }
            case ':': {
                expdesc key;
                Next(ls);
                CheckNameAsKey(ls, &key);
                // Puts the method at base and the object behind it. FuncArgs then counts the
                // object as the first argument simply by looking at freereg.
                luaK_self(fs, v, &key);
                FuncArgs(ls, v);
                break;
            }
            case '(':
            case TK_STRING:
            case TK_WSTRING:
            case '{':
                // Moves the function to the top of the used registers, as the arguments have to
                // follow it without a gap.
                luaK_exp2nextreg(fs, v);
                FuncArgs(ls, v);
                break;
            default:
                return;
        }
    }
}

// --- table constructors -----------------------------------------------------------

struct ConsControl {
    expdesc v;     // last list item read, not yet stored
    expdesc* t;    // the table
    int nh;        // name = value records
    int na;        // list items
    int tostore;   // list items not yet flushed
};

void RecField(LexState* ls, ConsControl* cc)
{
    FuncState* fs = ls->fs;
    // Key and value may need temporaries; they are all released together at the end of the field.
    int reg = fs->freereg;
    expdesc key, val;
    if (ls->t.token == TK_NAME) {
        luaX_checklimit(ls, cc->nh, MAX_INT, "items in a constructor");
        cc->nh++;
        CheckNameAsKey(ls, &key);
    } else {
        Index(ls, &key);
    }
    Check(ls, '=');
    // Settles the key before the value is compiled, so it is evaluated first. The repeated call
    // below then only yields its operand and emits nothing, so the order of the two argument calls
    // there does not matter.
    luaK_exp2RK(fs, &key);
    Expr(ls, &val);
    luaK_codeABC(fs, OP_SETTABLE, cc->t->info, luaK_exp2RK(fs, &key), luaK_exp2RK(fs, &val));
    fs->freereg = reg;
}

// Stores the previous item only when another field follows. The item that ends the constructor
// thus stays pending, and LastListField can keep all its results if it is a call.
void CloseListField(FuncState* fs, ConsControl* cc)
{
    if (cc->v.k == VVOID)
        return;
    luaK_exp2nextreg(fs, &cc->v);
    cc->v.k = VVOID;
    if (cc->tostore == LFIELDS_PER_FLUSH) {
        // Bx is the index of the last item less one. After 32 items it is 31, and OP_SETLIST fills
        // keys 1 to 32; with 40 items the last flush has 39, so it starts after key 32 and stores
        // eight.
        luaK_codeABx(fs, OP_SETLIST, cc->t->info, cc->na - 1);
        cc->tostore = 0;
        fs->freereg = cc->t->info + 1;
    }
}

void LastListField(FuncState* fs, ConsControl* cc)
{
    if (cc->tostore == 0)
        return;
    if (cc->v.k == VCALL) {
        luaK_setcallreturns(fs, &cc->v, LUA_MULTRET);
        luaK_codeABx(fs, OP_SETLISTO, cc->t->info, cc->na - 1);
    } else {
        // Nothing is pending if a keyed field came last, but earlier items may still wait in their
        // registers.
        if (cc->v.k != VVOID)
            luaK_exp2nextreg(fs, &cc->v);
        luaK_codeABx(fs, OP_SETLIST, cc->t->info, cc->na - 1);
    }
    fs->freereg = cc->t->info + 1;
}

void ListField(LexState* ls, ConsControl* cc)
{
    Expr(ls, &cc->v);
    luaX_checklimit(ls, cc->na, MAXARG_Bx, "items in a constructor");
    cc->na++;
    cc->tostore++;
}

// A size hint after "&": a numeral, truncated toward zero; a negative or
// unrepresentable value asks for nothing.
int SizeHint(LexState* ls)
{
    if (ls->t.token != TK_NUMBER) {
        luaX_syntaxerror(ls, luaO_pushfstring(ls->L, "size expected following & (line %d)",
                                              ls->linenumber));
    }
    int hint = luaO_num2int(ls->t.seminfo.r);
    Next(ls);
    return hint > 0 ? hint : 0;
}

void Constructor(LexState* ls, expdesc* t)
{
    FuncState* fs = ls->fs;
    int line = ls->linenumber;
    // Emitted with empty sizes, which are filled in below once the fields are counted. The
    // position is kept rather than a pointer, as the code vector can move while it grows.
    int pc = luaK_codeABC(fs, OP_NEWTABLE, 0, 0, 0);
    ConsControl cc;
    cc.na = cc.nh = cc.tostore = 0;
    cc.t = t;
    InitExp(t, VRELOCABLE, pc);
    InitExp(&cc.v, VVOID, 0);
    // The table needs a fixed register, because list items are collected in the registers right
    // behind it.
    luaK_exp2nextreg(fs, t);
    Check(ls, '{');
    int hashHint = 0;
    int arrayHint = 0;
    if (TestNext(ls, '&')) {
        hashHint = SizeHint(ls);
        if (TestNext(ls, '&'))
            arrayHint = SizeHint(ls);
    }
    do {
        TestNext(ls, ';');
        // Also reached after a last separator, so {1, 2,} is valid.
        if (ls->t.token == '}')
            break;
        CloseListField(fs, &cc);
        switch (ls->t.token) {
            case TK_NAME:
                // A name can start a keyed field or an expression such as x + 1. Only the token
                // after it tells.
                Lookahead(ls);
                if (ls->lookahead.token != '=')
                    ListField(ls, &cc);
                else
                    RecField(ls, &cc);
                break;
            case '[':
                RecField(ls, &cc);
                break;
            default:
                ListField(ls, &cc);
                break;
        }
    } while (TestNext(ls, ',') || TestNext(ls, ';'));
    CheckMatch(ls, '}', '{', line);
    LastListField(fs, &cc);
    // A hint can raise the size but not lower it below the number of fields written out.
    int arraySize = cc.na > arrayHint ? cc.na : arrayHint;
    int hashSize = cc.nh > hashHint ? cc.nh : hashHint;
    SetArgB(fs->f->code[pc], luaO_int2fb(unsigned(arraySize)));
    // No keyed fields give -1 + 1 = 0, which stands for no hash part; one field gives 1.
    SetArgC(fs->f->code[pc], luaO_log2(unsigned(hashSize)) + 1);
}

void SimpleExp(LexState* ls, expdesc* v)
{
    switch (ls->t.token) {
        case TK_NUMBER:
            InitExp(v, VK, luaK_numberK(ls->fs, ls->t.seminfo.r));
            break;
        case TK_STRING:
        case TK_WSTRING:
            CodeString(ls, v, ls->t.seminfo.ts);
            break;
        case TK_NIL:
            InitExp(v, VNIL, 0);
            break;
        case TK_TRUE:
            InitExp(v, VTRUE, 0);
            break;
        case TK_FALSE:
            InitExp(v, VFALSE, 0);
            break;
        case '{':
            Constructor(ls, v);
            return;
        case TK_FUNCTION:
            Next(ls);
            Body(ls, v, false, ls->linenumber);
            return;
        default:
            PrimaryExp(ls, v);
            return;
    }
    // Steps over the single token of a literal. The cases that return early have consumed their
    // own tokens.
    Next(ls);
}

UnOpr GetUnaryOp(int token)
{
    switch (token) {
        case TK_NOT: return OPR_NOT;
        case '-': return OPR_MINUS;
        default: return OPR_NOUNOPR;
    }
}

BinOpr GetBinaryOp(int token)
{
    switch (token) {
        case '+': return OPR_ADD;
        case '-': return OPR_SUB;
        case '*': return OPR_MULT;
        case '/': return OPR_DIV;
        case '&': return OPR_BAND;
        case '|': return OPR_BOR;
        case TK_SHL: return OPR_SHL;
        case TK_SHR: return OPR_SHR;
        case '^': return OPR_POW;
        case TK_CONCAT: return OPR_CONCAT;
        case TK_NE: return OPR_NE;
        case TK_EQ: return OPR_EQ;
        case '<': return OPR_LT;
        case TK_LE: return OPR_LE;
        case '>': return OPR_GT;
        case TK_GE: return OPR_GE;
        case TK_AND: return OPR_AND;
        case TK_OR: return OPR_OR;
        default: return OPR_NOBINOPR;
    }
}

// Reads operators while they bind tighter than limit; returns the first
// operator it did not take.
BinOpr SubExpr(LexState* ls, expdesc* v, int limit)
{
    EnterLevel(ls);
    UnOpr uop = GetUnaryOp(ls->t.token);
    if (uop != OPR_NOUNOPR) {
        Next(ls);
        // The operand takes in operators that bind tighter than the unary one before the operator
        // is applied.
        SubExpr(ls, v, kUnaryPriority);
        luaK_prefix(ls->fs, uop, v);
    } else {
        SimpleExp(ls, v);
    }
    BinOpr op = GetBinaryOp(ls->t.token);
    while (op != OPR_NOBINOPR && kPriority[op].left > limit) {
        expdesc v2;
        Next(ls);
        // Has to run before the right operand is compiled: it puts the left operand in place, or
        // emits the jump that lets and and or skip the right one.
        luaK_infix(ls->fs, op, v);
        // In a + b * c - d the operand of + is read with limit 6. It takes *, whose priority is 7,
        // and hands back -, whose 6 is not above the limit. The loop here then takes - against the
        // original limit of 0.
        BinOpr nextop = SubExpr(ls, &v2, kPriority[op].right);
        luaK_posfix(ls->fs, op, v, &v2);
        op = nextop;
    }
    LeaveLevel(ls);
    return op;
}

void Expr(LexState* ls, expdesc* v) { SubExpr(ls, v, 0); }

// --- statements -------------------------------------------------------------------

struct LHSAssign {
    // Targets form a chain through the native stack, the newest first.
    LHSAssign* prev;
    expdesc v;
};

// In a, t[a] = ..., the table or key register of an earlier target may be
// the local assigned later; those targets read a copy made now.
void CheckConflict(LexState* ls, LHSAssign* lh, const expdesc* v)
{
    FuncState* fs = ls->fs;
    // The register the copy will get, if one is needed. In t[i], i = 1, 2 the key of the first
    // target is redirected here, so it still sees the old i after i has been assigned.
    int extra = fs->freereg;
    bool conflict = false;
    for (; lh; lh = lh->prev) {
        if (lh->v.k != VINDEXED)
            continue;
        if (lh->v.info == v->info) {
            conflict = true;
            lh->v.info = extra;
        }
        if (lh->v.aux == v->info) {
            conflict = true;
            lh->v.aux = extra;
        }
    }
    // One copy serves every target that was redirected. It is emitted before the right-hand side
    // is evaluated.
    if (conflict) {
        luaK_codeABC(fs, OP_MOVE, fs->freereg, v->info, 0);
        luaK_reserveregs(fs, 1);
    }
}

void Assignment(LexState* ls, LHSAssign* lh, int nvars)
{
    // Relies on the assignable kinds being adjacent in expkind. A call or a plain value fails
    // here.
    CheckCondition(ls, VLOCAL <= lh->v.k && lh->v.k <= VINDEXED, "syntax error");
    expdesc e;
    if (TestNext(ls, ',')) {
        // Each further target is one level deeper: a long target list must
        // not exhaust the native stack.
        EnterLevel(ls);
        LHSAssign nv;
        nv.prev = lh;
        PrimaryExp(ls, &nv.v);
        if (nv.v.k == VLOCAL)
            CheckConflict(ls, lh, &nv.v);
        Assignment(ls, &nv, nvars + 1);
        LeaveLevel(ls);
    } else {
        Check(ls, '=');
        int nexps = ExpList1(ls, &e);
        // With matching counts the last value is stored straight from its pending form and needs
        // no register.
        if (nexps == nvars) {
            luaK_setcallreturns(ls->fs, &e, 1);
            luaK_storevar(ls->fs, &lh->v, &e);
            return;
        }
        AdjustAssign(ls, nvars, nexps, &e);
        // Drops the surplus values, so the one for the last target is on top again.
        if (nexps > nvars)
            ls->fs->freereg -= nexps - nvars;
    }
    // As the recursion returns, each target takes the value now on top and storing releases it. In
    // a, b = 1, 2 the variable b is set first and a afterwards.
    InitExp(&e, VNONRELOC, ls->fs->freereg - 1);
    luaK_storevar(ls->fs, &lh->v, &e);
}

void Cond(LexState* ls, expdesc* v)
{
    Expr(ls, v);
    // Treats nil as false, so both constants compile to the same jump.
    if (v->k == VNIL)
        v->k = VFALSE;
    luaK_goiftrue(ls->fs, v);
    // A condition that is already true enters the body here. The false jumps stay in v->f for the
    // caller to patch.
    luaK_patchtohere(ls->fs, v->t);
}

// The condition is compiled first and then moved behind the body, so each
// iteration runs one test and one backward jump.
constexpr int kMaxWhileCondition = 100;

void WhileStat(LexState* ls, int line)
{
    FuncState* fs = ls->fs;
    Next(ls);
    // Enters the loop at the condition, which will stand behind the body.
    int whileinit = luaK_jump(fs);
    int expinit = luaK_getlabel(fs);
    expdesc v;
    Expr(ls, &v);
    // Every constant counts as true here, so while 1 needs no test.
    if (v.k == VK)
        v.k = VTRUE;
    int lineexp = ls->linenumber;
    luaK_goiffalse(fs, &v);
    // Jumps waiting for the next instruction leave the loop when the condition is false. They join
    // the exit list now, because the code they would land on is about to be moved.
    luaK_concat(fs, &v.f, fs->jpc);
    fs->jpc = NO_JUMP;
    int sizeexp = fs->pc - expinit;
    // Must precede the copy, whose buffer has room for exactly this many instructions.
    if (sizeexp > kMaxWhileCondition)
        luaX_syntaxerror(ls, "`while' condition too complex");
    Instruction codeexp[kMaxWhileCondition];
    for (int i = 0; i < sizeexp; ++i)
        codeexp[i] = fs->f->code[expinit + i];
    // Discards the condition from the code; the body is written over it.
    fs->pc = expinit;
    BlockCnt bl;
    EnterBlock(fs, &bl, true);
    Check(ls, TK_DO);
    int blockinit = luaK_getlabel(fs);
    Block(ls);
    // The entry jump and every continue land on the moved condition.
    luaK_patchtohere(fs, whileinit);
    luaK_patchtohere(fs, bl.continuelist);
    // Jumps hold relative distances, so only the heads of the two lists need moving. If the
    // condition began at 5 and the body ends at 25, the shift is 20 and a head at 7 becomes 27.
    int shift = fs->pc - expinit;
    if (v.t != NO_JUMP)
        v.t += shift;
    if (v.f != NO_JUMP)
        v.f += shift;
    for (int i = 0; i < sizeexp; ++i)
        luaK_code(fs, codeexp[i], lineexp);
    CheckMatch(ls, TK_END, TK_WHILE, line);
    LeaveBlock(fs);
    // A true condition jumps back to the body. A false one ends up behind the loop, like a break.
    luaK_patchlist(fs, v.t, blockinit);
    luaK_patchtohere(fs, v.f);
}

void RepeatStat(LexState* ls, int line)
{
    FuncState* fs = ls->fs;
    int repeatinit = luaK_getlabel(fs);
    BlockCnt bl;
    EnterBlock(fs, &bl, true);
    Next(ls);
    // The body's block is closed before the condition is read, so its locals are not visible after
    // until.
    Block(ls);
    luaK_patchtohere(fs, bl.continuelist);  // continue evaluates the condition
    CheckMatch(ls, TK_UNTIL, TK_REPEAT, line);
    expdesc v;
    Cond(ls, &v);
    // A false condition starts the next round at the top of the body.
    luaK_patchlist(fs, v.f, repeatinit);
    LeaveBlock(fs);
}

int Exp1(LexState* ls)
{
    expdesc e;
    Expr(ls, &e);
    int k = e.k;
    // Forces the value into the next register, so that consecutive calls lay out the loop's
    // control values side by side.
    luaK_exp2nextreg(ls->fs, &e);
    return k;
}

void ForBody(LexState* ls, int base, int line, int nvars, bool isnum)
{
    FuncState* fs = ls->fs;
    AdjustLocalVars(ls, nvars);
    Check(ls, TK_DO);
    BlockCnt bl;
    EnterBlock(fs, &bl, true);
    // The instruction just before this label is the entry jump, emitted last by ForNum or ForList.
    // Nothing may be emitted between it and here, since prep - 1 is how it is found and patched.
    int prep = luaK_getlabel(fs);
    Block(ls);
    luaK_patchtohere(fs, prep - 1);
    luaK_patchtohere(fs, bl.continuelist);  // continue steps the loop
    int endfor = isnum ? luaK_codeAsBx(fs, OP_FORLOOP, base, NO_JUMP)
                       : luaK_codeABC(fs, OP_TFORLOOP, base, 0, nvars - 3);
    luaK_fixline(fs, line);
    // OP_FORLOOP jumps back by itself. OP_TFORLOOP needs a separate jump, which it skips when the
    // generator returns nil. For k, v there are four variables, so its operand C is 1 and two
    // results are stored.
    luaK_patchlist(fs, isnum ? endfor : luaK_jump(fs), prep);
    LeaveBlock(fs);
}

void ForNum(LexState* ls, TString* varname, int line)
{
    FuncState* fs = ls->fs;
    int base = fs->freereg;
    // The order is fixed by OP_FORLOOP: counter, limit and step in successive registers. The
    // parentheses keep scripts from naming the hidden ones.
    NewLocalVar(ls, varname, 0);
    NewLocalVarLiteral(ls, "(for limit)", 1);
    NewLocalVarLiteral(ls, "(for step)", 2);
    Check(ls, '=');
    Exp1(ls);
    Check(ls, ',');
    Exp1(ls);
    if (TestNext(ls, ',')) {
        Exp1(ls);
    } else {
        luaK_codeABx(fs, OP_LOADK, fs->freereg, luaK_numberK(fs, 1));
        luaK_reserveregs(fs, 1);
    }
    // The loop starts one step early; OP_FORLOOP adds the step back first.
    luaK_codeABC(fs, OP_SUB, fs->freereg - 3, fs->freereg - 3, fs->freereg - 1);
    // Goes to OP_FORLOOP first, so an empty range never runs the body: for i = 5, 3 starts at 4,
    // steps to 5 and fails the test.
    luaK_jump(fs);
    ForBody(ls, base, line, 3, true);
}

void ForList(LexState* ls, TString* indexname)
{
    FuncState* fs = ls->fs;
    int base = fs->freereg;
    int nvars = 0;
    NewLocalVarLiteral(ls, "(for generator)", nvars++);
    NewLocalVarLiteral(ls, "(for state)", nvars++);
    NewLocalVar(ls, indexname, nvars++);
    while (TestNext(ls, ','))
        NewLocalVar(ls, CheckName(ls), nvars++);
    Check(ls, TK_IN);
    int line = ls->linenumber;
    expdesc e;
    // The list has to fill generator, state and all named variables. In for k, v in pairs(t) the
    // one call is asked for four values.
    AdjustAssign(ls, nvars, ExpList1(ls, &e), &e);
    luaK_checkstack(fs, 3);  // room to call the generator
    luaK_codeAsBx(fs, OP_TFORPREP, base, NO_JUMP);
    ForBody(ls, base, line, nvars, false);
}

void ForStat(LexState* ls, int line)
{
    FuncState* fs = ls->fs;
    BlockCnt bl;
    // A closure that uses a loop variable marks this block, not the body's, so the variable is
    // closed when the whole loop ends and is shared by its rounds.
    EnterBlock(fs, &bl, false);  // scope of the control variables
    Next(ls);
    TString* varname = CheckName(ls);
    switch (ls->t.token) {
        case '=':
            ForNum(ls, varname, line);
            break;
        case ',':
        case TK_IN:
            ForList(ls, varname);
            break;
        default:
            luaX_syntaxerror(ls, "`=' or `in' expected");
    }
    CheckMatch(ls, TK_END, TK_FOR, line);
    LeaveBlock(fs);
}

void TestThenBlock(LexState* ls, expdesc* v)
{
    Next(ls);
    Cond(ls, v);
    Check(ls, TK_THEN);
    Block(ls);
}

void IfStat(LexState* ls, int line)
{
    FuncState* fs = ls->fs;
    expdesc v;
    // Collects the jumps that leave each finished branch for the end of the statement.
    int escapelist = NO_JUMP;
    TestThenBlock(ls, &v);
    while (ls->t.token == TK_ELSEIF) {
        // The jump comes before the patch, so a false condition lands behind it, at the next test.
        luaK_concat(fs, &escapelist, luaK_jump(fs));
        luaK_patchtohere(fs, v.f);
        TestThenBlock(ls, &v);
    }
    if (ls->t.token == TK_ELSE) {
        luaK_concat(fs, &escapelist, luaK_jump(fs));
        luaK_patchtohere(fs, v.f);
        Next(ls);  // after the patch, so the line information is right
        Block(ls);
    } else {
        luaK_concat(fs, &escapelist, v.f);
    }
    luaK_patchtohere(fs, escapelist);
    CheckMatch(ls, TK_END, TK_IF, line);
}

void LocalFunc(LexState* ls)
{
    FuncState* fs = ls->fs;
    NewLocalVar(ls, CheckName(ls), 0);
    expdesc v, b;
    InitExp(&v, VLOCAL, fs->freereg);
    luaK_reserveregs(fs, 1);
    // Active before the body is compiled, so the function can refer to itself by name.
    AdjustLocalVars(ls, 1);
    Body(ls, &b, false, ls->linenumber);
    luaK_storevar(fs, &v, &b);
    // Debug information sees the variable only once it holds the function.
    GetLocVar(fs, fs->nactvar - 1).startpc = fs->pc;
}

void LocalStat(LexState* ls)
{
    int nvars = 0;
    do {
        NewLocalVar(ls, CheckName(ls), nvars++);
    } while (TestNext(ls, ','));
    expdesc e;
    int nexps;
    if (TestNext(ls, '=')) {
        nexps = ExpList1(ls, &e);
    } else {
        e.k = VVOID;
        nexps = 0;
    }
    // The names become active only afterwards, so in local x = x the right side still means the
    // outer x.
    AdjustAssign(ls, nvars, nexps, &e);
    AdjustLocalVars(ls, nvars);
}

bool FuncName(LexState* ls, expdesc* v)
{
    SingleVar(ls, v);
    while (ls->t.token == '.')
        Field(ls, v);
    if (ls->t.token == ':') {
        // A method name ends the path. The result makes Body declare self.
        Field(ls, v);
        return true;
    }
    return false;
}

void FuncStat(LexState* ls, int line)
{
    Next(ls);
    expdesc v, b;
    bool needself = FuncName(ls, &v);
    Body(ls, &b, needself, line);
    luaK_storevar(ls->fs, &v, &b);
    luaK_fixline(ls->fs, line);  // the definition happens on its first line
}

void ExprStat(LexState* ls)
{
    LHSAssign v;
    PrimaryExp(ls, &v.v);
    // Anything else must be an assignment, so a lone variable fails for want of an equals sign.
    if (v.v.k == VCALL) {
        luaK_setcallreturns(ls->fs, &v.v, 0);  // a call statement keeps no result
    } else {
        v.prev = nullptr;
        Assignment(ls, &v, 1);
    }
}

void RetStat(LexState* ls)
{
    FuncState* fs = ls->fs;
    Next(ls);
    int first = 0;
    int nret = 0;
    if (!BlockFollow(ls->t.token) && ls->t.token != ';') {
        expdesc e;
        nret = ExpList1(ls, &e);
        if (e.k == VCALL) {
            luaK_setcallreturns(fs, &e, LUA_MULTRET);
            // A single call in return position becomes a tail call by changing its opcode. The
            // OP_RETURN below is still emitted after it.
            if (nret == 1)
                SetOpCode(getcode(fs, &e), OP_TAILCALL);
            first = fs->nactvar;
            nret = LUA_MULTRET;
        } else if (nret == 1) {
            // A single value can be returned from the register it is already in, without a move.
            first = luaK_exp2anyreg(fs, &e);
        } else {
            luaK_exp2nextreg(fs, &e);
            first = fs->nactvar;
        }
    }
    // A bare return has operand B of 1, two values give 3, and LUA_MULTRET gives 0 for everything
    // up to the stack top.
    luaK_codeABC(fs, OP_RETURN, first, nret + 1, 0);
}

// The loop count written directly after break or continue: 1 without one.
// Anything but a numeral is no count (and must end the block).
int LoopCount(LexState* ls)
{
    if (ls->t.token != TK_NUMBER)
        return 1;
    lua_Number n = ls->t.seminfo.r;
    // NaN fails here, as it differs from itself. Infinity passes and is caught by the range test.
    if (n != std::floor(n))
        luaX_syntaxerror(ls, "loop block number must be integer");
    if (n < 1 || n > kMaxLoopCount)
        luaX_syntaxerror(ls, "loop block number out of range");
    Next(ls);
    return int(n);
}

// The count-th enclosing loop of the current function, or null. Sets
// *captured when a block passed on the way has a local a closure uses.
BlockCnt* FindLoop(FuncState* fs, int count, bool* captured)
{
    *captured = false;
    // Starts at the innermost block, so a count of 2 finds the loop around the nearest one. The
    // chain ends at the function, so no jump can leave it.
    for (BlockCnt* bl = fs->bl; bl; bl = bl->previous) {
        if (bl->isbreakable) {
            if (--count == 0)
                return bl;
        } else if (bl->upval) {
            *captured = true;
        }
    }
    return nullptr;
}

// break [n] and continue [n]. Both close the captured locals of the loops
// they leave: a continue that kept them open would let the closures of one
// iteration share the variables of the next.
void JumpStat(LexState* ls, bool isContinue)
{
    FuncState* fs = ls->fs;
    Next(ls);
    int count = LoopCount(ls);
    bool captured;
    BlockCnt* target = FindLoop(fs, count, &captured);
    if (!target)
        luaX_syntaxerror(ls, isContinue ? "no loop to continue" : "no loop to break");
    if (captured)
        luaK_codeABC(fs, OP_CLOSE, target->nactvar, 0, 0);
    int* list = isContinue ? &target->continuelist : &target->breaklist;
    // The target is not known yet. The loop patches its continue list at its continue point, and
    // LeaveBlock patches the breaks.
    luaK_concat(fs, list, luaK_jump(fs));
}

// Returns true for statements that must end their block.
bool Statement(LexState* ls)
{
    // Saved before any token is consumed, so that a missing end can be reported with the line that
    // opened the statement.
    int line = ls->linenumber;
    switch (ls->t.token) {
        case TK_IF:
            IfStat(ls, line);
            return false;
        case TK_WHILE:
            WhileStat(ls, line);
            return false;
        case TK_DO:
            Next(ls);
            Block(ls);
            CheckMatch(ls, TK_END, TK_DO, line);
            return false;
        case TK_FOR:
            ForStat(ls, line);
            return false;
        case TK_REPEAT:
            RepeatStat(ls, line);
            return false;
        case TK_FUNCTION:
            FuncStat(ls, line);
            return false;
        case TK_LOCAL:
            Next(ls);
            if (TestNext(ls, TK_FUNCTION))
                LocalFunc(ls);
            else
                LocalStat(ls);
            return false;
        case TK_RETURN:
            RetStat(ls);
            return true;
        case TK_BREAK:
            JumpStat(ls, false);
            return true;
        case TK_CONTINUE:
            JumpStat(ls, true);
            return true;
        default:
            ExprStat(ls);
            return false;
    }
}

void Chunk(LexState* ls)
{
    EnterLevel(ls);
    bool islast = false;
    // After a return, break or continue the loop stops. Any further statement in the block then
    // fails the caller's check for the closing token.
    while (!islast && !BlockFollow(ls->t.token)) {
        islast = Statement(ls);
        TestNext(ls, ';');
        // Temporaries do not outlive a statement; only the registers of active locals stay in use.
        ls->fs->freereg = ls->fs->nactvar;
    }
    LeaveLevel(ls);
}

}  // namespace

void luaY_anchorstring(LexState* ls, TString* ts)
{
    FuncState* fs = ls->fs;
    // Before the first function is open there is no map to hold the string.
    if (!fs)
        return;
    TValue key;
    setsvalue(&key, ts);
    // A string used as a key of the anchored constant map stays alive while the function is
    // compiled. An entry that already has a value keeps it.
    TValue* slot = luaH_set(ls->L, fs->h, &key);
    if (ttisnil(slot))
        setbvalue(slot, 1);
}

Proto* luaY_parser(lua_State* L, ZIO* z, Mbuffer* buff)
{
    LexState lexstate;
    FuncState funcstate;
    lexstate.buff = buff;
    TString* source = luaS_new(L, z->name ? z->name : "?");
    // Must stay on the stack until the end, below the two anchors of the main function.
    Anchor(L, source, source->tt);
    luaX_setinput(L, &lexstate, z, source);
    OpenFunc(&lexstate, &funcstate);
    Next(&lexstate);
    Chunk(&lexstate);
    // Chunk also stops at a stray end or else, which is reported here.
    CheckCondition(&lexstate, lexstate.t.token == TK_EOS, "<eof> expected");
    CloseFunc(&lexstate);
    L->top--;  // the source name
    // The prototype is off the stack by now, so the caller must make it reachable before the
    // collector can run.
    return funcstate.f;
}
