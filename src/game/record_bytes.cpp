/*
 * Builds integers out of single bytes by shifting, lowest byte first, so neither the machine's
 * byte order nor the alignment of the address matters.
 */
#include "src/game/record_bytes.h"

#include <algorithm>
#include <cstring>

namespace torvik_interactive::record_bytes {

uint32_t read_u32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void write_u32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

uint64_t read_u64(const uint8_t* at)
{
    return uint64_t(read_u32(at)) | uint64_t(read_u32(at + 4)) << 32;
}

void write_u64(uint8_t* at, uint64_t value)
{
    write_u32(at, uint32_t(value));
    write_u32(at + 4, uint32_t(value >> 32));
}

str read_name(const uint8_t* field, size_t size)
{
    const char* text = reinterpret_cast<const char*>(field);
    // strnlen stops at `size`, so a field without a terminator yields exactly `size` characters.
    return str(text, strnlen(text, size));
}

void write_name(uint8_t* field, size_t size, const str& name)
{
    // Clearing first supplies the terminator and wipes the tail of a longer earlier name.
    memset(field, 0, size);
    memcpy(field, name.c_str(), std::min<size_t>(name.length(), size));
}

} // namespace torvik_interactive::record_bytes
