#pragma once
// Numbers stored little-endian in the engine's files (pack indexes, ZXML
// headers, preferences, fonts, animations), read from bytes.

#include <cstdint>

inline uint32_t kxReadLittle32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline unsigned kxReadLittle16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}
