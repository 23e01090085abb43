/*
 * Runs luaG_checkcode over compiled prototypes to pin down what it accepts and what it refuses.
 * Code straight from the compiler must pass at every nesting level. For refusals, a chunk is
 * compiled, its main prototype is altered in place by a callback, checked once and put back. Each
 * Compile leaves its closure on the stack of L, which keeps the prototype alive while the test
 * works on it. The last test covers the decoding of table size hints on its own.
 */
#include "compile_fixture.h"

#include <functional>
#include <string>

#include "script/debug.h"
#include "script/intern.h"

namespace {

class Checker : public CompileFixture {
protected:
    // Checks f and every prototype nested in it.
    bool CheckAll(const Proto* f)
    {
        // The function itself is checked before its children, and the first refusal ends the walk;
        // a prototype with sizep 0 ends the recursion.
        if (!luaG_checkcode(f))
            return false;
        for (int i = 0; i < f->sizep; ++i) {
            if (!CheckAll(f->p[i]))
                return false;
        }
        return true;
    }

    // Compiles source, lets tamper change the main prototype, and reports
    // what the checker says about it. The changes are undone afterwards so
    // the collector frees what was allocated.
    bool CheckTampered(const char* source, const std::function<void(Proto*)>& tamper)
    {
        Result r = Compile(source);
        EXPECT_EQ(0, r.status) << r.error;
        // The failed expectation above is already recorded, so this false cannot pass unnoticed as
        // a refusal by the checker.
        if (!r.proto)
            return false;
        Proto saved = *r.proto;
        // The struct copy shares the code array that tamper writes to, so the instruction words
        // need a copy of their own.
        std::vector<Instruction> code(r.proto->code, r.proto->code + r.proto->sizecode);
        tamper(r.proto);
        bool ok = luaG_checkcode(r.proto) != 0;
        // Writes through the original pointer and length, even if tamper set sizecode to 0. Only
        // header fields and code words come back: a tamper that edits constants or line numbers in
        // place would leave them changed.
        std::copy(code.begin(), code.end(), saved.code);
        *r.proto = saved;
        return ok;
    }
};

TEST_F(Checker, CompiledCodePasses)
{
    const char* sources[] = {
        "local a, b = 1, 2; a = b & 0xFF | a << 3 >> 1 ^ 2",
        "local t = {&4 &8 1, 2, f(), x = 1, [2] = 3}; t.y = t[1] .. 'a' .. L\"b\"",
        "for i = 1, 10, 2 do if i > 3 then continue end end",
        "for k, v in pairs(t) do while v do break 2 end end",
        "local function f(a, ...) return f(a, arg) end; return f(1)",
        "repeat local x = 1; g = function() return x end; continue until x",
        "local o = {}; function o:m(a) return self, a end; print(o:m(1))",
        "a, b.c, d[1] = 1, 2, 3; local x = not (a and b or c) == (d ~= e)",
    };
    for (const char* source : sources) {
        Result r = Compile(source);
        // Stops the whole test, so CheckAll never receives a null prototype.
        ASSERT_EQ(0, r.status) << source << ": " << r.error;
        EXPECT_TRUE(CheckAll(r.proto)) << source;
    }
}

TEST_F(Checker, RejectsBadCode)
{
    struct Case {
        const char* what;
        const char* source;
        std::function<void(Proto*)> tamper;
    };
    // Each tamper should break just the rule it names; the empty-code case also clears
    // sizelineinfo so that the two lengths still agree. Jumps count from the next instruction: at
    // position 0, offset 5 leads to 6 in a two-word chunk, and -2 leads to -1. Sources with two
    // locals put an OP_LOADK after the altered word, which is neither a jump nor a taker of open
    // results.
    const Case cases[] = {
        {"empty code", "local a = 1", [](Proto* p) { p->sizecode = 0; p->sizelineinfo = 0; }},
        {"last instruction not a return", "local a = 1",
         [](Proto* p) { p->code[p->sizecode - 1] = CreateABC(OP_MOVE, 0, 0, 0); }},
        {"parameters beyond the frame", "local a = 1",
         [](Proto* p) { p->numparams = p->maxstacksize; p->is_vararg = 1; }},
        {"frame of 251 registers", "local a = 1", [](Proto* p) { p->maxstacksize = 251; }},
        {"register outside the frame", "local a = 1",
         [](Proto* p) { p->code[0] = CreateABx(OP_LOADK, p->maxstacksize, 0); }},
        {"constant index out of range", "local a = 1",
         [](Proto* p) { p->code[0] = CreateABx(OP_LOADK, 0, p->sizek); }},
        {"RK constant out of range", "local a = 1",
         [](Proto* p) { p->code[0] = CreateABC(OP_ADD, 0, 0, MAXSTACK + p->sizek); }},
        {"jump outside the code", "local a = 1",
         [](Proto* p) { p->code[0] = CreateAsBx(OP_JMP, 0, 5); }},
        {"backward jump before the start", "local a = 1",
         [](Proto* p) { p->code[0] = CreateAsBx(OP_JMP, 0, -2); }},
        {"test without a jump", "local a, b = 1, 2",
         [](Proto* p) { p->code[0] = CreateABC(OP_EQ, 0, 0, 1); }},
        {"upvalue index out of range", "local a = 1",
         [](Proto* p) { p->code[0] = CreateABC(OP_GETUPVAL, 0, 0, 0); }},
        {"closure index out of range", "local a = 1",
         [](Proto* p) { p->code[0] = CreateABx(OP_CLOSURE, 0, 0); }},
        {"concat of one register", "local a, b = 1, 2",
         [](Proto* p) { p->code[0] = CreateABC(OP_CONCAT, 0, 1, 1); }},
        {"open call not followed by a taker", "local a, b = 1, 2",
         [](Proto* p) { p->code[0] = CreateABC(OP_CALL, 0, 1, 0); }},
        {"generic-for preparation jumping outside the code", "local a = 1",
         [](Proto* p) { p->code[0] = CreateAsBx(OP_TFORPREP, 0, 100); }},
        {"generic-for preparation writing past the frame", "local a = 1",
         [](Proto* p) { p->code[0] = CreateAsBx(OP_TFORPREP, p->maxstacksize - 1, 0); }},
        {"line information of the wrong length", "local a = 1",
         [](Proto* p) { p->sizelineinfo = 1; }},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(CheckTampered(c.source, c.tamper)) << c.what;
}

TEST_F(Checker, GlobalNamesMustBeByteStrings)
{
    // x is a wide-string constant here; naming a global with it is refused.
    EXPECT_FALSE(CheckTampered("local a = L\"x\"", [](Proto* p) {
        p->code[0] = CreateABx(OP_GETGLOBAL, 0, 0);
    }));
    // The same altered instruction with a byte string as constant 0 passes, which shows that the
    // constant's type alone caused the refusal above.
    EXPECT_TRUE(CheckTampered("local a = 'x'", [](Proto* p) {
        p->code[0] = CreateABx(OP_GETGLOBAL, 0, 0);
    }));
}

TEST_F(Checker, UnknownOpcodesLoad)
{
    // Opcode values 39 .. 63 name no instruction: whatever their operands,
    // they pass and the machine skips them.
    for (int op = NUM_OPCODES; op < OPCODE_SPACE; ++op) {
        EXPECT_TRUE(CheckTampered("local a = 1", [op](Proto* p) {
            // Sets all 24 operand bits: 255 fills A, and the 18-bit value fills C and B together.
            p->code[0] = Instruction(op) | (Instruction(255) << POS_A) | (Instruction(0x3FFFF) << POS_C);
        })) << op;
    }
}

TEST(TableSizeHint, ShiftIsClamped)
{
    EXPECT_EQ(0, luaG_tablesizehint(0));
    EXPECT_EQ(7, luaG_tablesizehint(7));
    // The low three bits are shifted left by the rest: 39 is 4 * 8 + 7, giving 7 << 4.
    EXPECT_EQ(112, luaG_tablesizehint(39));  // the encoding of 100
    EXPECT_EQ(1 << 24, luaG_tablesizehint(511));
    // The shift count alone decides the clamp: here the low bits are 0, yet a shift of 22 gives
    // the limit and not 0.
    EXPECT_EQ(1 << 24, luaG_tablesizehint(22 << 3));
}

}  // namespace
