#pragma once
// The glyph byte code of MVC4 fonts: each instruction is an opcode byte and
// its operands (u8 colour or style numbers, i16 little-endian coordinates in
// 1/128 font units). Shared by the font reader, which checks programs, the
// rasterizer, which runs them, and the text drawing, which builds bars.

#include <cstddef>
#include <cstdint>

namespace glyph {

// Coordinates and metrics are stored in steps of 1/128 of a font unit.
constexpr float kUnit = 1.0f / 128.0f;

enum EOpcode : unsigned char {
    kStyleGroup = 1, // new style group: fill layer up one, styles reset
    kFillStyle0 = 2, // u8 n
    kFillStyle1 = 3, // u8 n
    kMove = 4,       // i16 x, y
    kLine = 5,       // i16 x, y
    kCurve = 6,      // i16 cx, cy, x, y
    kColor = 7,      // u8 r, g, b
    kEnd = 8,
};

// The size of the instruction with this opcode, operands included; 0 for a
// byte that is no opcode.
inline size_t InstructionSize(unsigned char op)
{
    static const unsigned char kSizes[9] = {0, 1, 2, 2, 5, 5, 9, 4, 1};
    return op < 9 ? kSizes[op] : 0;
}

inline int16_t ReadI16(const unsigned char* p)
{
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

} // namespace glyph
