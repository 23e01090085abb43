#pragma once
// The vector font built into the program: DejaVu Sans converted to MVC4 by
// tools/mvec_from_ttf.py (see tools/make_fonts.py). It stands for the font
// name "__DEFAULT" and for every font file that cannot be had. Its licence
// is in builtin_font_LICENSE.txt beside this file.

extern const unsigned char kDefaultFont[];
extern const unsigned kDefaultFontSize;
