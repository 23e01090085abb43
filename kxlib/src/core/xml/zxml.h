#pragma once
// The compressed "ZXML" block used by XML files and string tables:
//   "ZXML", u32 compressed length, u32 inflated length (little-endian),
//   then a zlib stream.
// The header is not trusted: the stream must lie within the bytes held,
// the inflated length is capped, and only what zlib returned is used.

#include <cstddef>
#include <vector>

// The largest inflated text accepted; a header asking for more is damaged.
constexpr unsigned long kZxmlMaxInflated = 64ul << 20;

// True when the bytes begin with the "ZXML" magic.
bool kxIsZxml(const void* data, size_t size);

// Inflates a block into *out (exactly the bytes zlib produced). False, with
// an "ERROR: " line naming `what`, when the block is damaged; *out is then
// empty.
bool kxInflateZxml(const void* data, size_t size, std::vector<char>* out, const char* what);
