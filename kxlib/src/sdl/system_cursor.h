#pragma once
// The built-in cursor image: a 32x32 PNG of an arrow with its tip at (1, 1)
// on magenta, made by tools/make_cursor.py. The first SetDisplay registers it
// as a memory file and loads it as the cursor.

extern const unsigned char kSystemCursorPng[];
extern const unsigned kSystemCursorPngSize;
