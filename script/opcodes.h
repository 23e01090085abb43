#pragma once
// The instruction word of the script dialect and its 39 opcodes.
//
// An instruction is one unsigned 32-bit word:
//
//   bits  0 ..  5   OP   opcode
//   bits  6 .. 14   C    9 bits
//   bits 15 .. 23   B    9 bits
//   bits 24 .. 31   A    8 bits
//   bits  6 .. 23   Bx   C and B read as one 18-bit field
//                   sBx  Bx minus 131071
//
// The bitwise instructions sit right after OP_DIV, so every later opcode is
// four above its place in the stock 5.0 machine: chunks of that machine do not
// load here (the code checker rejects them), and ours do not load there.
//
// Shared by the code generator, the code checker, the chunk loader and the
// virtual machine.

#include <cstdint>

typedef uint32_t Instruction;

enum OpCode {
    OP_MOVE,       // A B     R(A) := R(B)
    OP_LOADK,      // A Bx    R(A) := K(Bx)
    OP_LOADBOOL,   // A B C   R(A) := (bool)B; if C skip the next instruction
    OP_LOADNIL,    // A B     R(A) .. R(B) := nil
    OP_GETUPVAL,   // A B     R(A) := UpValue[B]
    OP_GETGLOBAL,  // A Bx    R(A) := Globals[K(Bx)]
    OP_GETTABLE,   // A B C   R(A) := R(B)[RK(C)]
    OP_SETGLOBAL,  // A Bx    Globals[K(Bx)] := R(A)
    OP_SETUPVAL,   // A B     UpValue[B] := R(A)
    OP_SETTABLE,   // A B C   R(A)[RK(B)] := RK(C)
    OP_NEWTABLE,   // A B C   R(A) := {} (array size fb2int(B), hash 2^(C-1))
    OP_SELF,       // A B C   R(A+1) := R(B); R(A) := R(B)[RK(C)]
    OP_ADD,        // A B C   R(A) := RK(B) + RK(C)
    OP_SUB,        // A B C   R(A) := RK(B) - RK(C)
    OP_MUL,        // A B C   R(A) := RK(B) * RK(C)
    OP_DIV,        // A B C   R(A) := RK(B) / RK(C)
    OP_BAND,       // A B C   R(A) := RK(B) & RK(C)
    OP_BOR,        // A B C   R(A) := RK(B) | RK(C)
    OP_SHL,        // A B C   R(A) := RK(B) << RK(C)
    OP_SHR,        // A B C   R(A) := RK(B) >> RK(C)
    OP_POW,        // A B C   R(A) := RK(B) ^ RK(C)
    OP_UNM,        // A B     R(A) := -R(B)
    OP_NOT,        // A B     R(A) := not R(B)
    OP_CONCAT,     // A B C   R(A) := R(B) .. ... .. R(C)
    OP_JMP,        // sBx     pc += sBx
    OP_EQ,         // A B C   if ((RK(B) == RK(C)) ~= A) then pc++
    OP_LT,         // A B C   if ((RK(B) <  RK(C)) ~= A) then pc++
    OP_LE,         // A B C   if ((RK(B) <= RK(C)) ~= A) then pc++
    OP_TEST,       // A B C   if (truth(R(B)) == C) then R(A) := R(B) else pc++
    OP_CALL,       // A B C   R(A) .. R(A+C-2) := R(A)(R(A+1) .. R(A+B-1))
    OP_TAILCALL,   // A B C   return R(A)(R(A+1) .. R(A+B-1))
    OP_RETURN,     // A B     return R(A) .. R(A+B-2)
    OP_FORLOOP,    // A sBx   R(A) += R(A+2); if R(A) <= R(A+1) then pc += sBx
    OP_TFORLOOP,   // A C     R(A+2) .. R(A+2+C) := R(A)(R(A+1), R(A+2));
                   //         if R(A+2) == nil then pc++ (past the jump back)
    OP_TFORPREP,   // A sBx   if type(R(A)) == table then R(A+1) := R(A),
                   //         R(A) := next; pc += sBx
    OP_SETLIST,    // A Bx    R(A)[Bx-Bx%32+i] := R(A+i), 1 <= i <= Bx%32+1
    OP_SETLISTO,   // A Bx    as OP_SETLIST, up to the stack top
    OP_CLOSE,      // A       close every upvalue >= R(A)
    OP_CLOSURE,    // A Bx    R(A) := closure(KPROTO[Bx], R(A), ..., R(A+n))
};

// Opcodes 39 .. 63 fit the field but name no instruction: the checker lets
// them through and the machine does nothing for them.
constexpr int NUM_OPCODES = OP_CLOSURE + 1;
constexpr int OPCODE_SPACE = 64;

// Field widths and positions.
constexpr int SIZE_OP = 6;
constexpr int SIZE_A = 8;
constexpr int SIZE_B = 9;
constexpr int SIZE_C = 9;
constexpr int SIZE_Bx = SIZE_B + SIZE_C;
constexpr int POS_C = SIZE_OP;
constexpr int POS_B = POS_C + SIZE_C;
constexpr int POS_Bx = POS_C;
constexpr int POS_A = POS_B + SIZE_B;

constexpr int MAXARG_A = (1 << SIZE_A) - 1;     // 255
constexpr int MAXARG_B = (1 << SIZE_B) - 1;     // 511
constexpr int MAXARG_C = (1 << SIZE_C) - 1;     // 511
constexpr int MAXARG_Bx = (1 << SIZE_Bx) - 1;   // 262143
constexpr int MAXARG_sBx = MAXARG_Bx >> 1;      // 131071

// A register number that names no register (the largest A).
constexpr int NO_REG = MAXARG_A;

// End marker of a jump list threaded through the sBx fields.
constexpr int NO_JUMP = -1;

// Registers are below MAXSTACK; a B or C operand of MAXSTACK or more names the
// constant (operand - MAXSTACK), so constants 0 .. MAXINDEXRK fit an operand.
constexpr int MAXSTACK = 250;
constexpr int MAXINDEXRK = MAXARG_B - MAXSTACK;  // 261

inline bool IsConstantRK(int operand) { return operand >= MAXSTACK; }
inline int RKConstantIndex(int operand) { return operand - MAXSTACK; }
inline int ConstantAsRK(int index) { return index + MAXSTACK; }

// List items of a table constructor are stored in blocks of this many.
constexpr int LFIELDS_PER_FLUSH = 32;

// Reading fields.
inline OpCode GetOpCode(Instruction i) { return OpCode(i & 0x3Fu); }
inline int GetArgA(Instruction i) { return int(i >> POS_A); }
inline int GetArgB(Instruction i) { return int((i >> POS_B) & unsigned(MAXARG_B)); }
inline int GetArgC(Instruction i) { return int((i >> POS_C) & unsigned(MAXARG_C)); }
inline int GetArgBx(Instruction i) { return int((i >> POS_Bx) & unsigned(MAXARG_Bx)); }
inline int GetArgSBx(Instruction i) { return GetArgBx(i) - MAXARG_sBx; }

// Changing one field in place.
inline void SetField(Instruction& i, unsigned value, int pos, unsigned mask)
{
    i = (i & ~(mask << pos)) | ((value & mask) << pos);
}
inline void SetOpCode(Instruction& i, OpCode op) { SetField(i, unsigned(op), 0, 0x3Fu); }
inline void SetArgA(Instruction& i, int a) { SetField(i, unsigned(a), POS_A, unsigned(MAXARG_A)); }
inline void SetArgB(Instruction& i, int b) { SetField(i, unsigned(b), POS_B, unsigned(MAXARG_B)); }
inline void SetArgC(Instruction& i, int c) { SetField(i, unsigned(c), POS_C, unsigned(MAXARG_C)); }
inline void SetArgBx(Instruction& i, int bx) { SetField(i, unsigned(bx), POS_Bx, unsigned(MAXARG_Bx)); }
inline void SetArgSBx(Instruction& i, int sbx) { SetArgBx(i, sbx + MAXARG_sBx); }

// Building whole words.
constexpr Instruction CreateABC(OpCode op, int a, int b, int c)
{
    return Instruction(op) | (Instruction(c) << POS_C) | (Instruction(b) << POS_B) |
           (Instruction(a) << POS_A);
}
constexpr Instruction CreateABx(OpCode op, int a, int bx)
{
    return Instruction(op) | (Instruction(bx) << POS_Bx) | (Instruction(a) << POS_A);
}
constexpr Instruction CreateAsBx(OpCode op, int a, int sbx)
{
    return CreateABx(op, a, sbx + MAXARG_sBx);
}

// Operand modes, one byte per opcode value 0 .. 63 (zero past the last opcode).
enum OpFormat { iABC = 0, iABx = 1, iAsBx = 2 };
enum : uint8_t {
    OPMODE_FORMAT = 0x03,  // an OpFormat
    OPMODE_BREG = 0x04,    // B is a register
    OPMODE_BRK = 0x08,     // B is a register or a constant
    OPMODE_CRK = 0x10,     // C is a register or a constant
    OPMODE_SETA = 0x20,    // the instruction writes register A
    OPMODE_KBX = 0x40,     // Bx is a constant index
    OPMODE_TEST = 0x80,    // a test: the next instruction is a jump
};
extern const uint8_t luaP_opmodes[OPCODE_SPACE];

inline OpFormat GetOpFormat(int op) { return OpFormat(luaP_opmodes[op & 0x3F] & OPMODE_FORMAT); }
inline bool TestOpMode(int op, uint8_t bit) { return (luaP_opmodes[op & 0x3F] & bit) != 0; }

// Opcode names for listings and test messages; "?" past the last opcode.
const char* OpCodeName(int op);
