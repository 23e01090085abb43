#include "script/opcodes.h"

namespace {

constexpr uint8_t Mode(OpFormat format, uint8_t bits)
{
    return uint8_t(format | bits);
}

const char* const kOpNames[NUM_OPCODES] = {
    "MOVE",   "LOADK",  "LOADBOOL", "LOADNIL",  "GETUPVAL", "GETGLOBAL", "GETTABLE", "SETGLOBAL",
    "SETUPVAL", "SETTABLE", "NEWTABLE", "SELF", "ADD",     "SUB",       "MUL",      "DIV",
    "BAND",   "BOR",    "SHL",      "SHR",      "POW",      "UNM",       "NOT",      "CONCAT",
    "JMP",    "EQ",     "LT",       "LE",       "TEST",     "CALL",      "TAILCALL", "RETURN",
    "FORLOOP", "TFORLOOP", "TFORPREP", "SETLIST", "SETLISTO", "CLOSE",   "CLOSURE",
};

}  // namespace

// The values past OP_CLOSURE stay zero: an unknown opcode claims no operand,
// so the checker has nothing to test and nothing to read out of range.
const uint8_t luaP_opmodes[OPCODE_SPACE] = {
    Mode(iABC, OPMODE_BREG | OPMODE_SETA),                  // OP_MOVE       0x24
    Mode(iABx, OPMODE_KBX | OPMODE_SETA),                   // OP_LOADK      0x61
    Mode(iABC, OPMODE_SETA),                                // OP_LOADBOOL   0x20
    Mode(iABC, OPMODE_BREG | OPMODE_SETA),                  // OP_LOADNIL    0x24
    Mode(iABC, OPMODE_SETA),                                // OP_GETUPVAL   0x20
    Mode(iABx, OPMODE_KBX | OPMODE_SETA),                   // OP_GETGLOBAL  0x61
    Mode(iABC, OPMODE_BREG | OPMODE_CRK | OPMODE_SETA),     // OP_GETTABLE   0x34
    Mode(iABx, OPMODE_KBX),                                 // OP_SETGLOBAL  0x41
    Mode(iABC, 0),                                          // OP_SETUPVAL   0x00
    Mode(iABC, OPMODE_BRK | OPMODE_CRK),                    // OP_SETTABLE   0x18
    Mode(iABC, OPMODE_SETA),                                // OP_NEWTABLE   0x20
    Mode(iABC, OPMODE_BREG | OPMODE_CRK | OPMODE_SETA),     // OP_SELF       0x34
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_ADD        0x38
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_SUB
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_MUL
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_DIV
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_BAND
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_BOR
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_SHL
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_SHR
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_SETA),      // OP_POW
    Mode(iABC, OPMODE_BREG | OPMODE_SETA),                  // OP_UNM        0x24
    Mode(iABC, OPMODE_BREG | OPMODE_SETA),                  // OP_NOT        0x24
    Mode(iABC, OPMODE_BREG | OPMODE_CRK | OPMODE_SETA),     // OP_CONCAT     0x34
    Mode(iAsBx, 0),                                         // OP_JMP        0x02
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_TEST),      // OP_EQ         0x98
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_TEST),      // OP_LT
    Mode(iABC, OPMODE_BRK | OPMODE_CRK | OPMODE_TEST),      // OP_LE
    Mode(iABC, OPMODE_BREG | OPMODE_SETA | OPMODE_TEST),    // OP_TEST       0xA4
    Mode(iABC, 0),                                          // OP_CALL       0x00
    Mode(iABC, 0),                                          // OP_TAILCALL
    Mode(iABC, 0),                                          // OP_RETURN
    Mode(iAsBx, 0),                                         // OP_FORLOOP    0x02
    Mode(iABC, OPMODE_TEST),                                // OP_TFORLOOP   0x80
    Mode(iAsBx, 0),                                         // OP_TFORPREP   0x02
    Mode(iABx, 0),                                          // OP_SETLIST    0x01
    Mode(iABx, 0),                                          // OP_SETLISTO   0x01
    Mode(iABC, 0),                                          // OP_CLOSE      0x00
    Mode(iABx, OPMODE_SETA),                                // OP_CLOSURE    0x21
};

const char* OpCodeName(int op)
{
    return (op >= 0 && op < NUM_OPCODES) ? kOpNames[op] : "?";
}
