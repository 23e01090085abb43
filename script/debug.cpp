#include "script/debug.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "script/call.h"
#include "script/func.h"
#include "script/opcodes.h"
#include "script/vm.h"

namespace {

// --- symbolic execution and the code check -------------------------------------

// Register number the full check runs with: it tracks no register.
constexpr int kNoTrackedRegister = NO_REG;

bool IsRegister(const Proto* p, int64_t r) { return r >= 0 && r < p->maxstacksize; }

bool IsRK(const Proto* p, int r)
{
    return IsRegister(p, r) || (IsConstantRK(r) && RKConstantIndex(r) < p->sizek);
}

bool PreCheck(const Proto* p)
{
    if (p->sizecode <= 0 || p->code == nullptr)
        return false;
    if (p->maxstacksize > MAXSTACK)
        return false;
    // The parameters and the vararg table are the first registers the call
    // fills; they must lie inside the frame the function asks for.
    if (int(p->numparams) + (p->is_vararg ? 1 : 0) > p->maxstacksize)
        return false;
    if (p->sizelineinfo != p->sizecode && p->sizelineinfo != 0)
        return false;
    return GetOpCode(p->code[p->sizecode - 1]) == OP_RETURN;
}

// After a call that leaves all its results (C = 0), only an instruction that
// takes "up to the stack top" may follow.
bool CheckOpenOp(const Proto* p, int pc)
{
    Instruction next = p->code[pc + 1];
    switch (GetOpCode(next)) {
        case OP_CALL:
        case OP_TAILCALL:
        case OP_RETURN:
            return GetArgB(next) == 0;
        case OP_SETLISTO:
            return true;
        default:
            return false;
    }
}

struct SymbResult {
    bool ok;
    int last;  // position of the last instruction that wrote the register
};

// Walks the instructions before lastpc checking each; remembers the last
// writer of reg. With reg = kNoTrackedRegister and lastpc = sizecode this is
// the full code check.
SymbResult SymbExec(const Proto* p, int lastpc, int reg)
{
    const SymbResult fail{false, 0};
    if (!PreCheck(p))
        return fail;
    int last = p->sizecode - 1;  // the final return: a neutral answer
    if (lastpc > p->sizecode)
        lastpc = p->sizecode;
    for (int pc = 0; pc < lastpc; ++pc) {
        const Instruction i = p->code[pc];
        const int op = GetOpCode(i);
        if (op >= NUM_OPCODES)
            continue;  // no instruction: the machine skips it
        const int a = GetArgA(i);
        int b = 0;
        int c = 0;
        if (!IsRegister(p, a))
            return fail;
        switch (GetOpFormat(op)) {
            case iABC:
                b = GetArgB(i);
                c = GetArgC(i);
                if (TestOpMode(op, OPMODE_BREG) && !IsRegister(p, b))
                    return fail;
                if (TestOpMode(op, OPMODE_BRK) && !IsRK(p, b))
                    return fail;
                if (TestOpMode(op, OPMODE_CRK) && !IsRK(p, c))
                    return fail;
                break;
            case iABx:
                b = GetArgBx(i);
                if (TestOpMode(op, OPMODE_KBX) && b >= p->sizek)
                    return fail;
                break;
            case iAsBx:
                b = GetArgSBx(i);
                break;
        }
        if (TestOpMode(op, OPMODE_SETA) && a == reg)
            last = pc;
        if (TestOpMode(op, OPMODE_TEST)) {
            if (int64_t(pc) + 2 >= p->sizecode || GetOpCode(p->code[pc + 1]) != OP_JMP)
                return fail;
        }
        switch (op) {
            case OP_LOADBOOL:
                if (c != 0 && int64_t(pc) + 2 >= p->sizecode)
                    return fail;
                break;
            case OP_LOADNIL:
                if (a <= reg && reg <= b)
                    last = pc;
                break;
            case OP_GETUPVAL:
            case OP_SETUPVAL:
                if (b >= p->nups)
                    return fail;
                break;
            case OP_GETGLOBAL:
            case OP_SETGLOBAL:
                if (!ttisstring(&p->k[b]))
                    return fail;
                break;
            case OP_SELF:
                if (!IsRegister(p, int64_t(a) + 1))
                    return fail;
                if (reg == a + 1)
                    last = pc;
                break;
            case OP_CONCAT:
                if (c >= MAXSTACK || b >= c)
                    return fail;
                break;
            case OP_TFORLOOP:
            case OP_FORLOOP:
            case OP_JMP: {
                if (op == OP_TFORLOOP) {
                    if (!IsRegister(p, int64_t(a) + c + 5))
                        return fail;
                    if (reg >= a)
                        last = pc;
                }
                if (op != OP_JMP && !IsRegister(p, int64_t(a) + 2))
                    return fail;
                int64_t dest = int64_t(pc) + 1 + b;
                if (dest < 0 || dest >= p->sizecode)
                    return fail;
                // Follow a forward jump that stays before lastpc, so the
                // skipped code does not count as writing the register.
                if (reg != kNoTrackedRegister && pc < dest && dest <= lastpc)
                    pc += b;
                break;
            }
            case OP_TFORPREP: {
                // It moves R(A) to R(A+1) and jumps to its OP_TFORLOOP; a
                // crafted chunk must not send it outside the frame or the code.
                if (!IsRegister(p, int64_t(a) + 1))
                    return fail;
                int64_t dest = int64_t(pc) + 1 + b;
                if (dest < 0 || dest >= p->sizecode)
                    return fail;
                break;
            }
            case OP_CALL:
            case OP_TAILCALL: {
                if (b != 0 && !IsRegister(p, int64_t(a) + b - 1))
                    return fail;
                int results = c - 1;
                if (results == LUA_MULTRET) {
                    if (!CheckOpenOp(p, pc))
                        return fail;
                } else if (results != 0 && !IsRegister(p, int64_t(a) + results - 1)) {
                    return fail;
                }
                if (reg >= a)
                    last = pc;
                break;
            }
            case OP_RETURN:
                if (b > 1 && !IsRegister(p, int64_t(a) + b - 2))
                    return fail;
                break;
            case OP_SETLIST:
                if (!IsRegister(p, int64_t(a) + (b % LFIELDS_PER_FLUSH) + 1))
                    return fail;
                break;
            case OP_CLOSURE: {
                if (b >= p->sizep || p->p[b] == nullptr)
                    return fail;
                int nup = p->p[b]->nups;
                if (int64_t(pc) + nup >= p->sizecode)
                    return fail;
                for (int k = 1; k <= nup; ++k) {
                    OpCode pseudo = GetOpCode(p->code[pc + k]);
                    if (pseudo != OP_GETUPVAL && pseudo != OP_MOVE)
                        return fail;
                }
                break;
            }
            default:
                break;
        }
    }
    return SymbResult{true, last};
}

// --- names -----------------------------------------------------------------------

// A call record's function and position; -1 for native functions.
int CurrentPC(const CallInfo* ci)
{
    if (!ci_isLua(ci) || ci->savedpc == nullptr)
        return -1;
    int pc = ci_currentpc(ci);
    return pc < ci_proto(ci)->sizecode ? pc : -1;
}

int CurrentLine(const CallInfo* ci)
{
    int pc = CurrentPC(ci);
    if (pc < 0)
        return -1;
    const Proto* p = ci_proto(ci);
    return p->sizelineinfo > pc ? p->lineinfo[pc] : 0;
}

// Only byte-string constants name a key; anything else reads "?".
const char* ConstantName(const Proto* p, int rk)
{
    if (IsConstantRK(rk)) {
        int k = RKConstantIndex(rk);
        if (k < p->sizek && ttisstring(&p->k[k]))
            return getstr(tsvalue(&p->k[k]));
    }
    return "?";
}

// The kind of name register reg has at the current instruction of ci
// ("local", "global", "field", "method"), or null; *name gets the name.
const char* GetObjName(const CallInfo* ci, int reg, const char** name)
{
    if (!ci_isLua(ci))
        return nullptr;
    const Proto* p = ci_proto(ci);
    int pc = CurrentPC(ci);
    if (pc < 0)
        return nullptr;
    // A method call indexes the copy of the object it makes in A+1: that
    // value goes by the name of the register it was copied from.
    Instruction current = p->code[pc];
    if (GetOpCode(current) == OP_SELF && reg == GetArgA(current) + 1 && GetArgB(current) != reg)
        return GetObjName(ci, GetArgB(current), name);
    *name = luaF_getlocalname(p, reg + 1, pc);
    if (*name)
        return "local";
    SymbResult r = SymbExec(p, pc, reg);
    if (!r.ok)
        return nullptr;
    Instruction i = p->code[r.last];
    switch (GetOpCode(i)) {
        case OP_GETGLOBAL: {
            int g = GetArgBx(i);
            if (g < p->sizek && ttisstring(&p->k[g])) {
                *name = getstr(tsvalue(&p->k[g]));
                return "global";
            }
            return nullptr;
        }
        case OP_MOVE: {
            int a = GetArgA(i);
            int b = GetArgB(i);
            if (b < a)
                return GetObjName(ci, b, name);
            return nullptr;
        }
        case OP_GETTABLE:
            *name = ConstantName(p, GetArgC(i));
            return "field";
        case OP_SELF:
            *name = ConstantName(p, GetArgC(i));
            return "method";
        default:
            return nullptr;
    }
}

// How the function of ci was called, from the calling instruction.
const char* GetFuncName(lua_State* L, const CallInfo* ci, const char** name)
{
    if (ci <= L->base_ci)
        return nullptr;
    if ((ci_isLua(ci) && ci->tailcalls > 0) || !ci_isLua(ci - 1))
        return nullptr;  // the caller is native, or lost to a tail call
    const CallInfo* caller = ci - 1;
    if (caller <= L->base_ci)
        return nullptr;
    int pc = CurrentPC(caller);
    if (pc < 0)
        return nullptr;
    Instruction i = ci_proto(caller)->code[pc];
    if (GetOpCode(i) == OP_CALL || GetOpCode(i) == OP_TAILCALL)
        return GetObjName(caller, GetArgA(i), name);
    return nullptr;
}

// The first byte-string key of the global table whose value is o.
const char* FindGlobalName(lua_State* L, const TValue* o)
{
    if (!ttistable(gt(L)))
        return nullptr;
    Table* g = hvalue(gt(L));
    for (int i = sizenode(g) - 1; i >= 0; --i) {
        Node* n = &g->node[i];
        if (ttisstring(&n->i_key) && luaO_rawequalObj(o, &n->i_val))
            return getstr(tsvalue(&n->i_key));
    }
    return nullptr;
}

// --- activation records -----------------------------------------------------------

void FuncInfo(lua_Debug* ar, const TValue* func)
{
    Closure* cl = clvalue(func);
    if (cl->c.isC) {
        ar->source = "=[C]";
        ar->linedefined = -1;
        ar->what = "C";
    } else {
        const Proto* p = cl->l.p;
        ar->source = p->source ? getstr(p->source) : "=?";
        ar->linedefined = p->lineDefined;
        ar->what = (ar->linedefined == 0) ? "main" : "Lua";
    }
    luaO_chunkid(ar->short_src, ar->source, LUA_IDSIZE);
}

void TailCallInfo(lua_State* L, lua_Debug* ar)
{
    ar->name = ar->namewhat = "";
    ar->what = "tail";
    ar->linedefined = ar->currentline = -1;
    ar->source = "=(tail call)";
    luaO_chunkid(ar->short_src, ar->source, LUA_IDSIZE);
    ar->nups = 0;
    setnilvalue(L->top);
}

int GetInfo(lua_State* L, const char* what, lua_Debug* ar, const TValue* f, const CallInfo* ci)
{
    int status = 1;
    for (; *what; ++what) {
        switch (*what) {
            case 'S':
                FuncInfo(ar, f);
                break;
            case 'l':
                ar->currentline = ci ? CurrentLine(ci) : -1;
                break;
            case 'u':
                ar->nups = clvalue(f)->c.nupvalues;
                break;
            case 'n':
                ar->namewhat = ci ? GetFuncName(L, ci, &ar->name) : nullptr;
                if (ar->namewhat == nullptr) {
                    ar->name = FindGlobalName(L, f);
                    ar->namewhat = ar->name ? "global" : "";
                }
                break;
            case 'f':
                setobj(L->top, f);
                break;
            default:
                status = 0;
        }
    }
    return status;
}

bool IsInFrame(const CallInfo* ci, const TValue* o)
{
    for (StkId p = ci->base; p < ci->top; ++p) {
        if (o == p)
            return true;
    }
    return false;
}

void AddPosition(lua_State* L, const char* msg)
{
    CallInfo* ci = L->ci;
    if (!ci_isLua(ci))
        return;
    char chunk[LUA_IDSIZE];
    const Proto* p = ci_proto(ci);
    luaO_chunkid(chunk, p->source ? getstr(p->source) : "=?", LUA_IDSIZE);
    luaO_pushfstring(L, "%s:%d: %s", chunk, CurrentLine(ci), msg);
}

}  // namespace

int luaG_checkcode(const Proto* f)
{
    return SymbExec(f, f->sizecode, kNoTrackedRegister).ok ? 1 : 0;
}

int luaG_tablesizehint(int b)
{
    int mantissa = b & 7;
    int exponent = b >> 3;
    // Beyond 2^24 no array part can be made anyway (the table code refuses
    // it); clamping here keeps the shift defined for every 9-bit operand.
    constexpr int kMaxExponent = 21;
    if (exponent > kMaxExponent)
        return 1 << 24;
    return mantissa << exponent;
}

int lua_getstack(lua_State* L, int level, lua_Debug* ar)
{
    CallInfo* ci = L->ci;
    for (; level > 0 && ci > L->base_ci; --ci) {
        --level;
        if (ci_isLua(ci))
            level -= ci->tailcalls;  // lost tail calls count as levels
    }
    if (level > 0 || ci == L->base_ci)
        return 0;
    ar->i_ci = (level < 0) ? 0 : int(ci - L->base_ci);
    return 1;
}

int lua_getinfo(lua_State* L, const char* what, lua_Debug* ar)
{
    int status = 1;
    if (*what == '>') {
        StkId f = L->top - 1;
        if (!ttisfunction(f))
            luaG_runerror(L, "value for `lua_getinfo' is not a function");
        status = GetInfo(L, what + 1, ar, f, nullptr);
        L->top--;
    } else if (ar->i_ci != 0) {
        CallInfo* ci = L->base_ci + ar->i_ci;
        status = GetInfo(L, what, ar, ci->base - 1, ci);
    } else {
        TailCallInfo(L, ar);
    }
    if (strchr(what, 'f'))
        incr_top(L);
    return status;
}

void luaG_errormsg(lua_State* L)
{
    if (L->errfunc != 0) {
        luaD_checkstack(L, 2);
        StkId errfunc = restorestack(L, L->errfunc);
        if (!ttisfunction(errfunc))
            luaD_throw(L, LUA_ERRERR);
        setobj(L->top, L->top - 1);      // the message becomes the argument
        setobj(L->top - 1, errfunc);     // below it, the handler
        incr_top(L);
        luaD_call(L, L->top - 2, 1);
    }
    luaD_throw(L, LUA_ERRRUN);
}

void luaG_runerror(lua_State* L, const char* fmt, ...)
{
    va_list argp;
    va_start(argp, fmt);
    const char* msg = luaO_pushvfstring(L, fmt, argp);
    va_end(argp);
    AddPosition(L, msg);
    luaG_errormsg(L);
}

void luaG_typeerror(lua_State* L, const TValue* o, const char* op)
{
    const char* type = luaT_typenames[ttype(o)];
    const char* name = nullptr;
    const char* kind = IsInFrame(L->ci, o) ? GetObjName(L->ci, int(o - L->base), &name) : nullptr;
    if (kind)
        luaG_runerror(L, "attempt to %s %s `%s' (a %s value)", op, kind, name, type);
    luaG_runerror(L, "attempt to %s a %s value", op, type);
}

void luaG_concaterror(lua_State* L, StkId p1, StkId p2)
{
    // A byte string on the left is fine, so the right operand is at fault;
    // a wide string on the left is named itself.
    luaG_typeerror(L, ttisstring(p1) ? p2 : p1, "concatenate");
}

void luaG_aritherror(lua_State* L, const TValue* p1, const TValue* p2)
{
    TValue temp;
    luaG_typeerror(L, luaV_tonumber(p1, &temp) == nullptr ? p1 : p2, "perform arithmetic on");
}

void luaG_ordererror(lua_State* L, const TValue* p1, const TValue* p2)
{
    const char* t1 = luaT_typenames[ttype(p1)];
    const char* t2 = luaT_typenames[ttype(p2)];
    if (strcmp(t1, t2) == 0)
        luaG_runerror(L, "attempt to compare two %s values", t1);
    luaG_runerror(L, "attempt to compare %s with %s", t1, t2);
}
