#pragma once
// Reading one character of marked-up text: UTF-8 without validation, and a
// backslash that takes the next character literally (so "\<" is a less-than
// sign, not a tag). Neither ever reads past the end: a sequence cut short by
// the end of the text, and a backslash at the very end, count as one byte of
// their own value.

namespace text {

// Decodes the character at pos (0 <= pos < length) into *code and returns
// the number of bytes it takes, at least 1.
int ReadChar(const char* text, int length, int pos, unsigned* code);

} // namespace text
