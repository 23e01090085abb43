#include "compile_fixture.h"

#include <string>

namespace {

class Parser : public CompileFixture {};

TEST_F(Parser, CompileErrorTexts)
{
    struct Case {
        std::string source;
        const char* error;
    };
    std::string manyLocals = "local a0";
    for (int i = 1; i <= 200; ++i)
        manyLocals += ", a" + std::to_string(i);
    std::string complexWhile = "while x";
    for (int i = 0; i < 60; ++i)
        complexWhile += " and x";
    complexWhile += " do end";
    const Case cases[] = {
        {"x = = 1", "test:1: unexpected symbol near `='"},
        {"x = 1 +", "test:1: unexpected symbol near `<eof>'"},
        {"local 1", "test:1: <name> expected near `1'"},
        {"f()\n(g)()", "test:2: ambiguous syntax (function call x new statement) near `('"},
        {"x = a:b", "test:1: function arguments expected near `<eof>'"},
        {"(a) = 1", "test:1: syntax error near `='"},
        {"do\nx = 1\n", "test:3: `end' expected (to close `do' at line 1) near `<eof>'"},
        {"if x then y = 1", "test:1: `end' expected near `<eof>'"},
        {"function f(a, 1) end", "test:1: <name> or `...' expected near `1'"},
        {"for x do end", "test:1: `=' or `in' expected near `do'"},
        {"return 1 x = 2", "test:1: <eof> expected near `x'"},
        {"x = (L\"a\" L\"b\")", "test:1: `)' expected near `*wstring'"},
        {manyLocals, "test:1: too many local variables (limit=200) near `<eof>'"},
        {complexWhile, "test:1: `while' condition too complex near `do'"},
        {"x = {&}", "test:1: size expected following & (line 1) near `}'"},
        {"x = {&1 &y}", "test:1: size expected following & (line 1) near `y'"},
        {std::string(300, '(') + "x", "test:1: too many syntax levels near `('"},
        // A skipped first line still counts.
        {"#!/usr/bin/lua\nx = = 1", "test:2: unexpected symbol near `='"},
        // The chunk name is cut to fit its 80-byte field (63 bytes of text).
        {"x = = 1", "[string \"a long chunk name that is a source text itself, kept to its fir...\"]:1: unexpected symbol near `='"},
    };
    for (size_t n = 0; n < sizeof cases / sizeof cases[0]; ++n) {
        const Case& c = cases[n];
        const char* name = (n + 1 == sizeof cases / sizeof cases[0])
                               ? "a long chunk name that is a source text itself, kept to its first line\nand more"
                               : "=test";
        EXPECT_EQ(c.error, Error(c.source, name)) << c.source;
    }
}

TEST_F(Parser, LoopCountErrors)
{
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"while x do break 0 end", "test:1: loop block number out of range near `0'"},
        {"while x do continue 101 end", "test:1: loop block number out of range near `101'"},
        {"while x do break 1.5 end", "test:1: loop block number must be integer near `1.5'"},
        {"while x do while y do break 3 end end", "test:1: no loop to break near `end'"},
        {"break", "test:1: no loop to break near `<eof>'"},
        {"continue", "test:1: no loop to continue near `<eof>'"},
        {"repeat do continue 2 end until x", "test:1: no loop to continue near `end'"},
        // A function inside a loop cannot continue the loop around it.
        {"while x do local function f() continue end end",
         "test:1: no loop to continue near `end'"},
        // break and continue end their block, like return.
        {"while x do continue y = 1 end", "test:1: `end' expected near `y'"},
        {"while x do\nbreak\ny = 1\nend", "test:3: `end' expected (to close `while' at line 1) near `y'"},
        // A token other than a numeral is no count and must end the block.
        {"while x do break (f)() end", "test:1: `end' expected near `('"},
        {"while x do break -1 end", "test:1: `end' expected near `-'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error, Error(c.source)) << c.source;
}

TEST_F(Parser, LoopCountsAccepted)
{
    for (const char* source : {"while x do break end", "while x do break; end",
                               "while x do continue 1; end", "for i = 1, 2 do break 1 end",
                               "for k in x do while y do continue 2 end end"}) {
        Result r = Compile(source);
        EXPECT_EQ(0, r.status) << source << ": " << r.error;
    }
    // Nesting 100 loops, the innermost may leave all of them.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += "while x do ";
    deep += "break 100 ";
    for (int i = 0; i < 100; ++i)
        deep += "end ";
    Result r = Compile(deep);
    EXPECT_EQ(0, r.status) << r.error;
}

// Position of the first instruction with opcode op at or after from.
int Find(const std::vector<Instruction>& code, OpCode op, int from = 0)
{
    for (int pc = from; pc < int(code.size()); ++pc) {
        if (GetOpCode(code[pc]) == op)
            return pc;
    }
    return -1;
}

int JumpTarget(const std::vector<Instruction>& code, int pc)
{
    return pc + 1 + GetArgSBx(code[pc]);
}

TEST_F(Parser, ContinueTargets)
{
    // while: continue lands on the condition, moved behind the body.
    std::vector<Instruction> code = Code("while x do if y then continue end z() end");
    int test = Find(code, OP_GETGLOBAL, 1);
    ASSERT_GE(test, 0) << Listing(code);
    // The first instruction jumps to the condition: x is loaded last.
    int condition = JumpTarget(code, 0);
    EXPECT_EQ(CreateABx(OP_GETGLOBAL, 0, 0), code[condition]) << Listing(code);
    int cont = Find(code, OP_JMP, test + 3);  // the jump of continue, after the test of y
    ASSERT_GE(cont, 0);
    EXPECT_EQ(condition, JumpTarget(code, cont)) << Listing(code);

    // numeric for: continue lands on OP_FORLOOP.
    code = Code("for i = 1, 3 do if i then continue end f() end");
    int forloop = Find(code, OP_FORLOOP);
    ASSERT_GE(forloop, 0);
    int jump = Find(code, OP_JMP, Find(code, OP_TEST));
    EXPECT_EQ(forloop, JumpTarget(code, jump + 1)) << Listing(code);

    // repeat: continue lands on the condition after the body.
    code = Code("repeat if a then continue end b() until c");
    int until = Find(code, OP_GETGLOBAL, Find(code, OP_CALL));
    int cj = Find(code, OP_JMP, Find(code, OP_TEST) + 2);
    EXPECT_EQ(until, JumpTarget(code, cj)) << Listing(code);

    // continue 2 from an inner loop goes to the outer loop's condition.
    code = Code("while a do for i = 1, 2 do continue 2 end end");
    condition = JumpTarget(code, 0);
    forloop = Find(code, OP_FORLOOP);
    int inner = Find(code, OP_JMP, Find(code, OP_SUB) + 2);
    EXPECT_LT(inner, forloop);
    EXPECT_EQ(condition, JumpTarget(code, inner)) << Listing(code);
}

TEST_F(Parser, BreakAndContinueCloseCapturedLocals)
{
    // The closure captures x, declared in the body of the loop; leaving the
    // body by continue or break must close it first.
    for (const char* source : {"while a do local x; f = function() return x end; continue end",
                               "while a do local x; f = function() return x end; break end",
                               "while a do while b do local x; f = function() return x end; "
                               "continue 2 end end"}) {
        std::vector<Instruction> code = Code(source);
        int close = Find(code, OP_CLOSE);
        ASSERT_GE(close, 0) << source << "\n" << Listing(code);
        EXPECT_EQ(0, GetArgA(code[close])) << source;
        EXPECT_EQ(OP_JMP, GetOpCode(code[close + 1])) << source;
    }
    // Nothing captured: no OP_CLOSE.
    std::vector<Instruction> code = Code("while a do local x; continue end");
    EXPECT_EQ(-1, Find(code, OP_CLOSE)) << Listing(code);
}

TEST_F(Parser, BreakTwoLeavesBothLoops)
{
    // x is the third constant (after a and b); loading it is the first
    // instruction after both loops, and the jump of break 2 lands there.
    std::vector<Instruction> code = Code("while a do while b do break 2 end end x()");
    int afterLoops = -1;
    for (int pc = 0; pc < int(code.size()); ++pc) {
        if (code[pc] == CreateABx(OP_GETGLOBAL, 0, 2))
            afterLoops = pc;
    }
    ASSERT_GE(afterLoops, 0) << Listing(code);
    int inner = Find(code, OP_JMP, 1);  // the inner loop's entry jump
    int brk = Find(code, OP_JMP, inner + 1);
    EXPECT_EQ(afterLoops, JumpTarget(code, brk)) << Listing(code);
}

}  // namespace
