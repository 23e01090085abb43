#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks and no
// terminating NUL. Used to carry encrypted bytes inside text (configuration
// values, the old XML preferences).
//
// The decoder is deliberately lenient: it never rejects input. A length that
// is not a multiple of 4 is read as if padded with "=", and a character
// outside the alphabet decodes as the value 0 (as "A" does).

// Characters Base64Encode writes for n bytes: 4 * ceil(n / 3).
unsigned long Base64EncodeGetLength(unsigned long n);

// Encodes n bytes of `in` into `out`, which must hold
// Base64EncodeGetLength(n) characters. Returns the characters written.
unsigned long Base64Encode(void* out, const void* in, unsigned long n);

// Bytes Base64Decode writes for n characters: 3 per group of 4, counting a
// last short group as a whole one.
unsigned long Base64DecodeGetLength(unsigned long n);

// Decodes n characters of `in` into `out`, which must hold
// Base64DecodeGetLength(n) bytes: every group writes all 3 bytes, padding
// included. Returns the meaningful bytes: 3 per group, less one per "=" at
// the end of a group.
unsigned long Base64Decode(void* out, const void* in, unsigned long n);
