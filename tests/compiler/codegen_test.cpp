#include "compile_fixture.h"

#include <string>

namespace {

class CodeGen : public CompileFixture {};

Instruction ABC(OpCode op, int a, int b, int c) { return CreateABC(op, a, b, c); }
Instruction ABx(OpCode op, int a, int bx) { return CreateABx(op, a, bx); }
const Instruction kReturn = ABC(OP_RETURN, 0, 1, 0);

TEST(InstructionWord, FieldsAndNumbering)
{
    // OP in bits 0..5, C in 6..14, B in 15..23, A in 24..31; the bitwise
    // opcodes sit at 16..19 and push every later opcode up by four.
    EXPECT_EQ(0xBE90u, CreateABC(OP_BAND, 0, 1, 250));
    EXPECT_EQ(0x0100801Fu, CreateABC(OP_RETURN, 1, 1, 0));
    EXPECT_EQ(38, int(OP_CLOSURE));
    EXPECT_EQ(24, int(OP_JMP));
    Instruction jump = CreateAsBx(OP_JMP, 0, -1);
    EXPECT_EQ(MAXARG_sBx - 1, GetArgBx(jump));
    EXPECT_EQ(NO_JUMP, GetArgSBx(jump));
    Instruction i = CreateABC(OP_ADD, 255, 511, 511);
    EXPECT_EQ(255, GetArgA(i));
    EXPECT_EQ(511, GetArgB(i));
    EXPECT_EQ(511, GetArgC(i));
    SetArgB(i, 3);
    EXPECT_EQ(3, GetArgB(i));
    EXPECT_EQ(511, GetArgC(i));
    EXPECT_EQ(OP_ADD, GetOpCode(i));
}

TEST(InstructionWord, ModeBytes)
{
    struct Case { OpCode op; uint8_t mode; };
    const Case cases[] = {
        {OP_MOVE, 0x24},    {OP_LOADK, 0x61},    {OP_LOADBOOL, 0x20}, {OP_GETTABLE, 0x34},
        {OP_SETGLOBAL, 0x41}, {OP_SETTABLE, 0x18}, {OP_ADD, 0x38},    {OP_SHR, 0x38},
        {OP_POW, 0x38},     {OP_CONCAT, 0x34},   {OP_JMP, 0x02},      {OP_EQ, 0x98},
        {OP_TEST, 0xA4},    {OP_CALL, 0x00},     {OP_TFORLOOP, 0x80}, {OP_SETLISTO, 0x01},
        {OP_CLOSURE, 0x21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mode, luaP_opmodes[c.op]) << OpCodeName(c.op);
    for (int op = NUM_OPCODES; op < OPCODE_SPACE; ++op)
        EXPECT_EQ(0, luaP_opmodes[op]) << op;
}

TEST_F(CodeGen, ExactEncodings)
{
    struct Case {
        const char* source;
        std::vector<Instruction> code;
    };
    const Case cases[] = {
        // The bitwise and power operators compile like arithmetic, constant
        // operands staying in RK form.
        {"local a, b; a = b & 0xFF",
         {ABC(OP_LOADNIL, 0, 1, 0), ABC(OP_BAND, 0, 1, 250), kReturn}},
        {"local a, b; a = b | 1", {ABC(OP_LOADNIL, 0, 1, 0), ABC(OP_BOR, 0, 1, 250), kReturn}},
        {"local a, b; a = b << 2", {ABC(OP_LOADNIL, 0, 1, 0), ABC(OP_SHL, 0, 1, 250), kReturn}},
        {"local a, b; a = b >> 2", {ABC(OP_LOADNIL, 0, 1, 0), ABC(OP_SHR, 0, 1, 250), kReturn}},
        {"local a, b, c; a = b ^ c",
         {ABC(OP_LOADNIL, 0, 2, 0), ABC(OP_POW, 0, 1, 2), kReturn}},
        // No folding of binary operators; unary minus of a numeral folds.
        {"local a; a = 1 + 2", {ABC(OP_LOADNIL, 0, 0, 0), ABC(OP_ADD, 0, 250, 251), kReturn}},
        {"local a; a = -5", {ABC(OP_LOADNIL, 0, 0, 0), ABx(OP_LOADK, 0, 1), kReturn}},
        // & binds tighter than +: a + (b & c).
        {"local a, b, c, d; d = a + b & c",
         {ABC(OP_LOADNIL, 0, 3, 0), ABC(OP_BAND, 4, 1, 2), ABC(OP_ADD, 3, 0, 4), kReturn}},
        // ^ binds tighter than &: (2 ^ 3) & 1.
        {"local d; d = 2 ^ 3 & 1",
         {ABC(OP_LOADNIL, 0, 0, 0), ABC(OP_POW, 1, 250, 251), ABC(OP_BAND, 0, 1, 252), kReturn}},
        // Operators of one level associate to the left: (a << b) | c.
        {"local a, b, c, d; d = a << b | c",
         {ABC(OP_LOADNIL, 0, 3, 0), ABC(OP_SHL, 4, 0, 1), ABC(OP_BOR, 3, 4, 2), kReturn}},
        // Unary minus binds as tight as &: (-a) & b.
        {"local a, b, d; d = -a & b",
         {ABC(OP_LOADNIL, 0, 2, 0), ABC(OP_UNM, 3, 0, 0), ABC(OP_BAND, 2, 3, 1), kReturn}},
        // > swaps its operands into OP_LT with A = 1.
        {"local a, b, c; c = a > b",
         {ABC(OP_LOADNIL, 0, 2, 0), ABC(OP_LT, 1, 1, 0), CreateAsBx(OP_JMP, 0, 1),
          ABC(OP_LOADBOOL, 2, 0, 1), ABC(OP_LOADBOOL, 2, 1, 0), kReturn}},
        // Size hints: hash 16 gives C = 5, array 100 gives B = int2fb(100).
        {"local t = {&16 &100}", {ABC(OP_NEWTABLE, 0, 39, 5), kReturn}},
        {"local t = {&4;}", {ABC(OP_NEWTABLE, 0, 0, 3), kReturn}},
        // Hints below the real counts do not shrink the table.
        {"local t = {&1 &1 x = 1, y = 2, z = 3, 7, 8}",
         {ABC(OP_NEWTABLE, 0, 2, 2), ABC(OP_SETTABLE, 0, 250, 251),
          ABC(OP_SETTABLE, 0, 252, 253), ABC(OP_SETTABLE, 0, 254, 255), ABx(OP_LOADK, 1, 6),
          ABx(OP_LOADK, 2, 7), ABx(OP_SETLIST, 0, 1), kReturn}},
        // A wide literal is the one argument of a call, like a byte literal.
        {"f L\"hi\"", {ABx(OP_GETGLOBAL, 0, 0), ABx(OP_LOADK, 1, 1), ABC(OP_CALL, 0, 2, 1), kReturn}},
    };
    for (const Case& c : cases) {
        std::vector<Instruction> code = Code(c.source);
        EXPECT_EQ(c.code, code) << c.source << "\n" << Listing(code);
    }
}

TEST_F(CodeGen, ByteAndWideConstantsAreDistinct)
{
    Result r = Compile("local a, b, c, d = 'x', L\"x\", L\"x\", 'x'");
    ASSERT_EQ(0, r.status) << r.error;
    ASSERT_EQ(2, r.proto->sizek);
    EXPECT_EQ(LUA_TSTRING, ttype(&r.proto->k[0]));
    EXPECT_EQ(LUA_TWSTRING, ttype(&r.proto->k[1]));
    EXPECT_EQ(1u, tsvalue(&r.proto->k[1])->len);
    EXPECT_EQ(lua_WChar('x'), getwstr(tsvalue(&r.proto->k[1]))[0]);
    std::vector<Instruction> expected = {ABx(OP_LOADK, 0, 0), ABx(OP_LOADK, 1, 1),
                                         ABx(OP_LOADK, 2, 1), ABx(OP_LOADK, 3, 0), kReturn};
    EXPECT_EQ(expected, std::vector<Instruction>(r.proto->code, r.proto->code + r.proto->sizecode));
}

TEST_F(CodeGen, FoldedNegativeConstant)
{
    // The numeral's own constant stays behind; the folded one is loaded.
    Result r = Compile("local a = -5");
    ASSERT_EQ(0, r.status) << r.error;
    ASSERT_EQ(ABx(OP_LOADK, 0, 1), r.proto->code[0]);
    ASSERT_EQ(2, r.proto->sizek);
    EXPECT_EQ(-5.0, nvalue(&r.proto->k[1]));
}

TEST_F(CodeGen, ConstantsPastRKRangeGoThroughARegister)
{
    // Constants 0 .. 261 fit an operand (261 as RK 511); 262 needs OP_LOADK.
    std::string source = "local a, b\n";
    for (int i = 0; i <= 262; ++i)
        source += "a = b + " + std::to_string(i) + "\n";
    std::vector<Instruction> code = Code(source);
    ASSERT_GE(code.size(), 4u);
    size_t n = code.size();
    EXPECT_EQ(ABC(OP_ADD, 0, 1, 511), code[n - 4]);
    EXPECT_EQ(ABx(OP_LOADK, 2, 262), code[n - 3]);
    EXPECT_EQ(ABC(OP_ADD, 0, 1, 2), code[n - 2]);
}

TEST_F(CodeGen, LineInformationFollowsInstructions)
{
    Result r = Compile("local a\n\na = a + 1\n");
    ASSERT_EQ(0, r.status) << r.error;
    ASSERT_EQ(r.proto->sizecode, r.proto->sizelineinfo);
    EXPECT_EQ(1, r.proto->lineinfo[0]);
    EXPECT_EQ(3, r.proto->lineinfo[1]);
}

TEST_F(CodeGen, NestedFunctionsCaptureThroughMoveAndGetUpval)
{
    Result r = Compile("local x\nfunction f()\n  return function() return x end\nend");
    ASSERT_EQ(0, r.status) << r.error;
    ASSERT_EQ(1, r.proto->sizep);
    const Proto* f = r.proto->p[0];
    EXPECT_EQ(2, f->lineDefined);
    EXPECT_EQ(1, f->nups);
    EXPECT_EQ(ABx(OP_CLOSURE, 1, 0), r.proto->code[1]);
    EXPECT_EQ(ABC(OP_MOVE, 0, 0, 0), r.proto->code[2]);
    ASSERT_EQ(1, f->sizep);
    EXPECT_EQ(ABC(OP_GETUPVAL, 0, 0, 0), f->code[1]);
}

}  // namespace
