#pragma once
// The XML tokenizer and reference decoder, shared by the XML reader and the
// string tables.
//
// Input is read in units following the UTF-8 lead byte (a byte of 192 and
// above carries 1 to 3 further bytes, unchecked); only a unit's first byte
// is ever classified, so multi-byte characters pass through whole and
// Latin-1 bytes are kept as they are. Tokens are "<", ">", "=", a double-
// quoted text (quotes dropped, blanks kept) or a run of other units ended
// by white space or one of "<>=". A NUL byte counts as white space: the
// engine's strings end at NUL, so no token may hold one.

#include "core/base/str.h"

class TGetChar;

// Reads the next token. On return *quoted tells whether it was written in
// double quotes, *startsWithReference whether its first byte came from a
// decoded reference (so "&lt;b" is content, not a tag), and *length holds
// its byte count (0 at the end of input).
str kxGetToken(TGetChar* in, bool* quoted, bool* startsWithReference, int* length);

// Decodes references in the first *length bytes of text in place, updating
// *length: the five named entities and the numeric forms "&#N;" and "&#xH;".
// Numeric values of 128 and above are written as UTF-8 (texts are UTF-8);
// the value 0, surrogates, values past U+10FFFF and malformed forms stay as
// written, as does any other "&". The flag, when given, tells whether a
// reference was decoded at the first position.
void removeXMLEscapeChars(str& text, int* length, bool* startsWithReference);
