#pragma once
// Little-endian fields of the stored progress records, read and written at
// fixed offsets so that the bytes are the same on every machine, whatever
// the compiler makes of a struct.

#include "core/base/str.h"

#include <cstddef>
#include <cstdint>

namespace torvik_interactive::record_bytes {

uint32_t read_u32(const uint8_t* at);
void write_u32(uint8_t* at, uint32_t value);
uint64_t read_u64(const uint8_t* at);
void write_u64(uint8_t* at, uint64_t value);

// A NUL-terminated name in a field of `size` bytes; a name without a
// terminator ends at the field's end, never beyond.
str read_name(const uint8_t* field, size_t size);
// Copies the name and clears the rest of the field. The caller makes sure
// that it fits with its terminator.
void write_name(uint8_t* field, size_t size, const str& name);

} // namespace torvik_interactive::record_bytes
